#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// The start of the log line every message box of the game writes, shown or not.
inline constexpr const char* kMessageBoxLogMark = "System: message box '";

// The message boxes a game program raised, as the log files under `folder` (its home and game
// folders) tell them: one line each. Links are not followed, so a linked data tree is not read.
inline std::vector<std::string> MessageBoxLogLines(const std::string& folder) {
    std::vector<std::string> lines;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() != "log.txt" || !it->is_regular_file(ec)) continue;
        std::ifstream log(it->path());
        for (std::string line; std::getline(log, line);)
            if (line.find(kMessageBoxLogMark) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

} // namespace testsupport
