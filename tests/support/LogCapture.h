#pragma once
#include "engine/KLog.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// Sends the engine log to a temporary file for its lifetime, so that a test can check the lines
// a piece of code wrote. Lines are read back without their "HH:MM:SS: " time prefix. Lines the log
// held back while no file was open (an earlier test's, in the same process) are written when the
// file opens; they are not this capture's and are skipped.
class LogCapture {
public:
    LogCapture() {
        openLogFile(std::wstring(m_path.begin(), m_path.end()), "capture", "");
        m_heldBack = TempDir::read(m_path).size();
    }
    ~LogCapture() { closeLogFile(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line logged since the capture began (each line is flushed as it is written).
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        const std::string text = TempDir::read(m_path);
        std::istringstream in(text.size() >= m_heldBack ? text.substr(m_heldBack) : text);
        for (std::string line; std::getline(in, line);) {
            const std::string body = line.size() >= 10 ? line.substr(10) : line;
            if (body.rfind("Start log: ", 0) == 0) continue;
            out.push_back(body);
        }
        return out;
    }

    bool contains(const std::string& line) const {
        const std::vector<std::string> all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

    // Lines beginning with `prefix`, for checks that only care about one codec's lines.
    std::vector<std::string> linesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : lines())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

private:
    TempDir m_dir;
    std::string m_path = m_dir.file("log.txt");
    size_t m_heldBack = 0;
};

} // namespace testsupport
