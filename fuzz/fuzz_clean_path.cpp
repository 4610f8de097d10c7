// Resource paths come from data files (manifests, scene files, property files), so the path
// clean-up must hold up against any text: no crash, no growth, no '\' left, and a second pass
// must change nothing.
#include "engine/KMiscTools.h"
#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path(reinterpret_cast<const char*>(data), size);
    path.erase(path.find('\0') == std::string::npos ? path.size() : path.find('\0'));

    std::string cleaned = path;
    KMiscTools::cleanPath(cleaned);
    if (cleaned.size() > path.size()) __builtin_trap();
    if (cleaned.find('\\') != std::string::npos) __builtin_trap();
    std::string again = cleaned;
    KMiscTools::cleanPath(again);
    if (again != cleaned) __builtin_trap();

    std::vector<char> buffer(path.begin(), path.end());
    buffer.push_back('\0');
    KMiscTools::cleanPath(buffer.data());
    if (cleaned != buffer.data()) __builtin_trap();

    std::wstring wide = platform::TextCodec::fromUtf8(path, platform::Utf8Policy::Replace);
    const size_t length = KMiscTools::convertSlashesW(wide);
    if (length != wide.size() || wide.find(L'\\') != std::wstring::npos) __builtin_trap();
    return 0;
}
