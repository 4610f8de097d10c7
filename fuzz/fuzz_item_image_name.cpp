// Feeds outside bytes, as a file name of the item-picture folder, to the rule that reads an item
// and its picture size from the name. Whatever the name, only PNG files are taken; the image is
// named after the whole name in capitals, and the id with its size suffix gives that name back.
#include "hud/LoadInventoryItemImages.h"
#include "platform/TextCodec.h"

#include <cstdlib>
#include <cwctype>
#include <string>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring file =
        platform::TextCodec::fromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    std::wstring image, id;
    int pictureSize = -1;
    const bool taken = ReadItemImageName(file, image, id, pictureSize);
    const size_t dot = file.rfind(L'.');
    if (!taken) {
        if (!image.empty() || !id.empty() || pictureSize != 0) std::abort();
        return 0;
    }
    if (dot == std::wstring::npos || file.size() - dot != 4) std::abort();
    if (image.compare(0, 6, L"IMAGE_") != 0 || image.size() != dot + 6) std::abort();
    const std::wstring stem = image.substr(6);
    for (size_t i = 0; i < stem.size(); ++i)
        if (stem[i] != wchar_t(std::towupper(wint_t(file[i])))) std::abort();
    if (pictureSize == 0) {
        if (!id.empty()) std::abort();
    } else {
        if (pictureSize != 64 && pictureSize != 128) std::abort();
        if (id + std::to_wstring(pictureSize) != stem) std::abort();
    }
    return 0;
}
