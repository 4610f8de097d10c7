/*
 * Converts path text through TextCodec without touching the disk.
 */
#include "platform/GamePath.h"

#include "platform/TextCodec.h"

namespace platform {

std::string GamePath::toFileSystem(const std::wstring& gamePath) {
    std::string path = TextCodec::toUtf8(gamePath);
    // Works on UTF-8 bytes, where no byte of a multi-byte character equals a backslash.
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::string GamePath::toFileSystem(const wchar_t* gamePath) {
    // Constructing a wstring from null is undefined, so null becomes an empty path.
    return gamePath ? toFileSystem(std::wstring(gamePath)) : std::string();
}

std::wstring GamePath::fromFileSystem(const std::string& path) {
    return TextCodec::fromUtf8(path, Utf8Policy::Replace);
}

} // namespace platform
