#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// Makes a folder the current one for its lifetime; the game reads "res/..." and its other files
// relative to the current folder, as start-up makes the executable's folder current.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::string& folder) : m_previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentDir() {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
    }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    std::filesystem::path m_previous;
};

} // namespace testsupport
