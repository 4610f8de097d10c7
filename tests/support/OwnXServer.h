#pragma once
#include "tests/support/ProgramProcess.h"
#include "tests/support/TempDir.h"

#include <string>

namespace testsupport {

// An X server of a test's own (Xvfb) with one screen of the given size and no window manager, as
// the tests that play the real program on a real X server use. It picks a free display number
// itself and says which; it is ended when the object goes.
class OwnXServer {
public:
    OwnXServer(int width, int height);
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    bool ready() const { return !m_name.empty(); }
    // The display name (":N").
    const std::string& name() const { return m_name; }
    // Ends the server at once (SIGKILL), as a server that crashes goes: its clients lose their
    // connections.
    void end();
    // Stops the server (SIGSTOP) as a machine too busy to run it does: it takes connections and
    // answers nothing until resumed (SIGCONT).
    void pause();
    void resume();
    // What the server printed, for a failure's message.
    std::string output() const;

    // The path of a program found on PATH; empty when none is there.
    static std::string findProgram(const std::string& name);

private:
    TempDir m_dir;
    ProgramProcess m_server;
    std::string m_name;
};

} // namespace testsupport
