#pragma once
#include <string>

namespace platform {

// The one rule between the paths the game builds and the paths the file system opens. Game paths
// are wide text (one code point per unit) with '\' or '/' between their parts; file-system paths
// are UTF-8 with '/'. Every loader turns a game path into a file-system path here and nowhere
// else, so a file with a non-ASCII name is found by every layer alike. Letter case is left alone:
// `FileSystem` resolves it when the file is opened.
class GamePath {
public:
    // '\' becomes '/' and the text becomes UTF-8 (a unit past U+10FFFF becomes U+FFFD).
    static std::string toFileSystem(const std::wstring& gamePath);
    static std::string toFileSystem(const wchar_t* gamePath);
    // The way back, for names that come from the file system or from a narrow path: UTF-8 decoded
    // with malformed bytes as U+FFFD; separators are kept as they are.
    static std::wstring fromFileSystem(const std::string& path);
};

} // namespace platform
