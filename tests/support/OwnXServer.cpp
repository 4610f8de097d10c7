/*
 * Runs an Xvfb process for a test and learns its display name from what it prints. The constructor
 * polls the output file until the number is there; if the start fails, the server exits or the
 * time runs out, the name stays empty and ready() is false. Later calls signal the process only
 * while it runs.
 */
#include "tests/support/OwnXServer.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {

// Bounds on the server's start and end: generous, no measure of speed.
constexpr int kServerMs = 30000;

} // namespace

OwnXServer::OwnXServer(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // With -displayfd 1 the server picks a free display and writes its number to standard output.
    if (!m_server.start(findProgram("Xvfb"), {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"},
                        {}, m_dir.path(), m_dir.file("xvfb.txt")))
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kServerMs);
    while (std::chrono::steady_clock::now() < deadline && m_server.running()) {
        const std::string text = output();
        const size_t end = text.find('\n');
        // The newline shows that the number is complete: "12" followed by a newline gives ":12",
        // while a half-written number is read again.
        if (end != std::string::npos && end > 0) {
            m_name = ":" + text.substr(0, end);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

OwnXServer::~OwnXServer() {
    if (m_server.running()) {
        ::kill(m_server.pid(), SIGTERM);
        // A paused server acts on the request only once resumed.
        ::kill(m_server.pid(), SIGCONT);
        // Asks politely first and kills the server only when the wait returns -2.
        if (m_server.wait(kServerMs) == -2) m_server.kill();
    }
}

void OwnXServer::end() {
    if (m_server.running()) m_server.kill();
}

void OwnXServer::pause() {
    if (m_server.running()) ::kill(m_server.pid(), SIGSTOP);
}

void OwnXServer::resume() {
    if (m_server.running()) ::kill(m_server.pid(), SIGCONT);
}

std::string OwnXServer::output() const {
    return TempDir::read(m_dir.file("xvfb.txt"));
}

std::string OwnXServer::findProgram(const std::string& name) {
    namespace fs = std::filesystem;
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty entry in PATH means the current folder.
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

} // namespace testsupport
