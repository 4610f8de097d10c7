// Feeds outside text (attribute values, paths, string-table texts used as formats) to the common
// helpers. Checks the round trips the rest of the program relies on.
#include "core/CommonHelpers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Every pointer argument points here: an empty text both as narrow and as wide characters.
const wchar_t kEmpty[4] = {0, 0, 0, 0};

// A format may consume up to three arguments a conversion (width, precision, value; a long double
// takes two slots and an alignment slot). Formats with more conversions than the arguments below
// can feed are skipped, so the walker never reads past what the call passed.
constexpr size_t kMaxConversions = 16;

template <typename Char> size_t conversions(const std::basic_string<Char>& format) {
    size_t n = 0;
    for (Char c : format)
        n += c == Char('%');
    return n;
}

#define TIDE_ARGS8 kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty
#define TIDE_ARGS64                                                                                          \
    TIDE_ARGS8, TIDE_ARGS8, TIDE_ARGS8, TIDE_ARGS8, TIDE_ARGS8, TIDE_ARGS8, TIDE_ARGS8, TIDE_ARGS8

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string narrow(reinterpret_cast<const char*>(data), size);
    const std::wstring wide = Tide::StringToWString(narrow);
    if (Tide::WStringToString(wide) != narrow) std::abort();

    int i = 0;
    double d = 0;
    float f = 0;
    Tide::StringToInt(narrow, i);
    Tide::StringToIntW(wide, i);
    Tide::StringToDoubleW(wide, d);
    Tide::StringToFloatW(wide, f);

    const std::string name = Tide::GetFileName(narrow, true);
    if (name.size() > narrow.size()) std::abort();
    const std::wstring dir = Tide::GetFileDirW(wide, true);
    if (wide.compare(0, dir.size(), dir) != 0) std::abort();
    Tide::GetFileNameW(wide, false);
    Tide::GetFileExtension(narrow);
    Tide::GetFileExtensionW(wide);
    Tide::RemoveTrailingSlash(narrow);
    Tide::StringToUpper(narrow);
    Tide::StringToLowerW(wide);
    if (Tide::XmlEncodeW(wide).size() < wide.size()) std::abort();

    // As data, texts come back unchanged.
    if (Tide::StrFormatW(L"%S", narrow.c_str()) != wide.substr(0, wide.find(L'\0'))) std::abort();

    // As formats, texts must not crash the walker whatever they ask for.
    const std::string format = narrow.substr(0, narrow.find('\0'));
    if (conversions(format) <= kMaxConversions) {
        Tide::StrFormat(format.c_str(), 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, TIDE_ARGS64);
        const std::wstring wideFormat = Tide::StringToWString(format);
        Tide::StrFormatW(wideFormat.c_str(), 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, TIDE_ARGS64);
    }
    return 0;
}

#undef TIDE_ARGS64
#undef TIDE_ARGS8
