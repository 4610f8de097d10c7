/*
 * Gives tests a throwaway folder and a throwaway home. TempHome changes the environment of the
 * whole process, so two of them alive together must end in reverse order of their start.
 */
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <cstdlib>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tide-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

void TempDir::write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(m_path) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A file that cannot be opened reads as an empty string.
std::string TempDir::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempHome::TempHome() : TempHome(std::string()) {}

TempHome::TempHome(const std::string& keptHome)
    : m_path(keptHome.empty() ? m_dir.path() : keptHome),
      m_saved{{"HOME", "", false}, {"XDG_DATA_HOME", "", false}, {"XDG_CONFIG_HOME", "", false},
              {"XDG_CACHE_HOME", "", false}} {
    for (Saved& s : m_saved) {
        // Remembers set apart from the value, so a variable that was set but empty comes back
        // empty, not unset.
        if (const char* v = std::getenv(s.name)) s.value = v, s.set = true;
        unsetenv(s.name);
    }
    setenv("HOME", m_path.c_str(), 1);
}

TempHome::~TempHome() {
    for (Saved& s : m_saved) {
        if (s.set) setenv(s.name, s.value.c_str(), 1);
        else unsetenv(s.name);
    }
}

} // namespace testsupport
