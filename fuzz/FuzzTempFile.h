#pragma once
// The readers of property files and profiles take file names, so each input goes to a file first.
// The folder is made once per run, in memory-backed storage where there is some, and removed at
// the end of the run. The fuzz stage of the tests names it in TIDE_FUZZ_FOLDER instead: a path that
// is the same on every run keeps the run itself the same, as the readers see the same names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzsupport {

// Removes the folder when the run ends.
struct FolderGuard {
    std::string path;
    ~FolderGuard() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline const std::string& folder() {
    static const FolderGuard guard{[] {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (const char* named = std::getenv("TIDE_FUZZ_FOLDER"); named && *named) {
            fs::create_directories(named, ec);
            if (ec) std::abort();
            return std::string(named);
        }
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "tide-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }()};
    return guard.path;
}

// Writes the input to a file of that name in the folder; answers the full path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = folder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

inline std::wstring wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

} // namespace fuzzsupport
