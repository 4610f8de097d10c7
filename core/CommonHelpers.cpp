#include "core/CommonHelpers.h"

#include "core/MTRand.h"
#include "platform/Clipboard.h"
#include "platform/FileSystem.h"
#include "platform/GamePath.h"
#include "platform/TextCodec.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <type_traits>
#include <vector>

namespace Tide {

namespace {

// ---- Formatting ----

// The first attempt formats into this many characters. A longer text doubles the room while it
// does not fit and the room is below the growth limit, so the last room tried is 1,310,720
// characters; a text longer than that is cut there.
constexpr size_t kFormatFirstSize = 160;
constexpr size_t kFormatGrowthLimit = 1000000;
constexpr size_t kFormatLastSize = 1310720;
static_assert([] {
    size_t size = kFormatFirstSize;
    while (size < kFormatGrowthLimit)
        size *= 2;
    return size;
}() == kFormatLastSize);

enum class Length { None, Char, Short, Long, LongLong, LongDouble, IntMax, Size, PtrDiff, Wide };

// The length of a text argument; a precision stops the reading, so a text need not end in a zero
// then.
template <typename Char> size_t textLength(const Char* s, bool hasPrecision, size_t precision) {
    if (!hasPrecision) return std::char_traits<Char>::length(s);
    size_t n = 0;
    while (n < precision && s[n] != 0)
        ++n;
    return n;
}

// A character in the result's width: narrow text widens byte by byte; wide text in a narrow
// result keeps Latin-1 and shows '?' for what has no byte.
template <typename Char> Char toTarget(uint32_t code) {
    if constexpr (std::is_same_v<Char, char>) return code > 0xFF ? '?' : char(code);
    return Char(code);
}

// Formats one game format into `out`, keeping at most `limit` characters, and answers the length
// of the whole text (counted up to a little past the last room, which is all the growth needs to
// know). A text longer than `limit` leaves its first `limit` characters in `out`, like the Windows
// bounded formatters.
//
// Strings and characters are converted here by the game's rule (a byte widens to the unit of the
// same value) because the C library converts them through the classic locale, which rejects every
// byte above 0x7F. Numbers go through the C library's narrow formatter with a translated,
// single-conversion format and their ASCII result is widened when needed.
template <typename Char>
size_t formatBounded(const Char* format, va_list args, size_t limit, std::basic_string<Char>& out) {
    constexpr bool kWideFormat = std::is_same_v<Char, wchar_t>;
    out.clear();
    size_t total = 0;

    auto append = [&](const Char* s, size_t n) {
        if (out.size() < limit) out.append(s, std::min(n, limit - out.size()));
        total += n;
    };
    auto appendRepeated = [&](Char c, size_t n) {
        if (out.size() < limit) out.append(std::min(n, limit - out.size()), c);
        total += n;
    };
    auto appendAscii = [&](const char* s, size_t n) {
        std::basic_string<Char> wide(n, Char(0));
        for (size_t i = 0; i < n; ++i)
            wide[i] = Char(static_cast<unsigned char>(s[i]));
        append(wide.data(), wide.size());
    };
    // The C library's narrow formatter, for one conversion and one argument.
    auto appendNumber = [&](const std::string& oneConversion, auto value) {
        char small[128];
        const int n = std::snprintf(small, sizeof small, oneConversion.c_str(), value);
        if (n < 0) return;
        if (size_t(n) < sizeof small) {
            appendAscii(small, size_t(n));
            return;
        }
        std::vector<char> big(size_t(n) + 1);
        std::snprintf(big.data(), big.size(), oneConversion.c_str(), value);
        appendAscii(big.data(), size_t(n));
    };

    va_list ap;
    va_copy(ap, args);
    const Char* p = format;
    while (*p && total <= kFormatLastSize) {
        if (*p != Char('%')) {
            const Char* start = p;
            while (*p && *p != Char('%'))
                ++p;
            append(start, size_t(p - start));
            continue;
        }
        const Char* conversionStart = p++;

        bool leftAlign = false;
        std::string flags;
        for (;; ++p) {
            const Char c = *p;
            if (c == Char('-')) {
                leftAlign = true;
            } else if (c != Char('+') && c != Char(' ') && c != Char('#') && c != Char('0')) {
                break;
            }
            flags += char(c);
        }

        // A width or precision past the longest text can only be cut, so both are clamped just
        // above it and never make the C library allocate more.
        const size_t clampTo = kFormatLastSize + 1;
        size_t width = 0;
        if (*p == Char('*')) {
            const int w = va_arg(ap, int);
            if (w < 0) {
                leftAlign = true;
                flags += '-';
            }
            width = w < 0 ? size_t(-int64_t(w)) : size_t(w);
            ++p;
        } else {
            while (*p >= Char('0') && *p <= Char('9'))
                width = std::min(width * 10 + size_t(*p++ - Char('0')), clampTo);
        }
        width = std::min(width, clampTo);
        bool hasPrecision = false;
        size_t precision = 0;
        if (*p == Char('.')) {
            ++p;
            hasPrecision = true;
            if (*p == Char('*')) {
                const int v = va_arg(ap, int);
                hasPrecision = v >= 0; // a negative precision counts as none
                precision = v >= 0 ? size_t(v) : 0;
                ++p;
            } else {
                while (*p >= Char('0') && *p <= Char('9'))
                    precision = std::min(precision * 10 + size_t(*p++ - Char('0')), clampTo);
            }
            precision = std::min(precision, clampTo);
        }

        Length length = Length::None;
        switch (*p) {
        case Char('h'):
            ++p;
            length = Length::Short;
            if (*p == Char('h')) ++p, length = Length::Char;
            break;
        case Char('l'):
            ++p;
            length = Length::Long;
            if (*p == Char('l')) ++p, length = Length::LongLong;
            break;
        case Char('q'):
            ++p, length = Length::LongLong;
            break;
        case Char('L'):
            ++p, length = Length::LongDouble;
            break;
        case Char('j'):
            ++p, length = Length::IntMax;
            break;
        case Char('z'):
            ++p, length = Length::Size;
            break;
        case Char('t'):
            ++p, length = Length::PtrDiff;
            break;
        case Char('w'):
            ++p, length = Length::Wide;
            break;
        case Char('I'):
            // Windows sizes: I64 is 64 bits, I32 is 32 bits, a bare I is pointer sized.
            if (p[1] == Char('6') && p[2] == Char('4')) {
                p += 3, length = Length::LongLong;
            } else if (p[1] == Char('3') && p[2] == Char('2')) {
                p += 3, length = Length::None;
            } else {
                ++p, length = Length::Size;
            }
            break;
        default:
            break;
        }

        const Char conv = *p;
        if (conv == 0) {
            // A format ending inside a conversion: show what is there.
            append(conversionStart, size_t(p - conversionStart));
            break;
        }
        ++p;

        std::string numberFormat = "%" + flags;
        if (width > 0) numberFormat += std::to_string(width);
        if (hasPrecision) numberFormat += "." + std::to_string(precision);
        auto pad = [&](size_t used) {
            if (width > used) appendRepeated(Char(' '), width - used);
        };

        switch (conv) {
        case Char('%'):
            append(p - 1, 1);
            break;
        case Char('c'):
        case Char('C'):
        case Char('s'):
        case Char('S'): {
            // Which kind of text the argument is: the lower-case letter names the format's own
            // kind and the capital the other one; h and l (or w) name it outright.
            bool wideArg = (conv == Char('c') || conv == Char('s')) == kWideFormat;
            if (length == Length::Short) wideArg = false;
            if (length == Length::Long || length == Length::Wide) wideArg = true;
            // Puts n characters of another width: only the part that is kept is converted.
            auto appendConverted = [&](const auto* s, size_t n) {
                if (!leftAlign) pad(n);
                using Source = std::remove_cv_t<std::remove_pointer_t<decltype(s)>>;
                if constexpr (std::is_same_v<Source, Char>) {
                    append(s, n);
                } else {
                    const size_t keep = out.size() < limit ? std::min(n, limit - out.size()) : 0;
                    for (size_t i = 0; i < keep; ++i)
                        out.push_back(toTarget<Char>(uint32_t(std::make_unsigned_t<Source>(s[i]))));
                    total += n;
                }
                if (leftAlign) pad(n);
            };
            if (conv == Char('c') || conv == Char('C')) {
                const uint32_t code =
                    wideArg ? uint32_t(va_arg(ap, wint_t)) : uint32_t(uint8_t(va_arg(ap, int)));
                const Char c = toTarget<Char>(code);
                appendConverted(&c, 1);
            } else if (wideArg) {
                const wchar_t* s = va_arg(ap, const wchar_t*);
                if (!s) s = L"(null)";
                appendConverted(s, textLength(s, hasPrecision, precision));
            } else {
                const char* s = va_arg(ap, const char*);
                if (!s) s = "(null)";
                appendConverted(s, textLength(s, hasPrecision, precision));
            }
            break;
        }
        case Char('d'):
        case Char('i'): {
            long long v = 0;
            switch (length) {
            case Length::Char:
                v = static_cast<signed char>(va_arg(ap, int));
                break;
            case Length::Short:
                v = static_cast<short>(va_arg(ap, int));
                break;
            case Length::Long:
                v = va_arg(ap, long);
                break;
            case Length::LongLong:
            case Length::LongDouble:
                v = va_arg(ap, long long);
                break;
            case Length::IntMax:
                v = va_arg(ap, intmax_t);
                break;
            case Length::Size:
                v = va_arg(ap, std::make_signed_t<size_t>);
                break;
            case Length::PtrDiff:
                v = va_arg(ap, ptrdiff_t);
                break;
            default:
                v = va_arg(ap, int);
                break;
            }
            appendNumber(numberFormat + "ll" + char(conv), v);
            break;
        }
        case Char('u'):
        case Char('o'):
        case Char('x'):
        case Char('X'): {
            unsigned long long v = 0;
            switch (length) {
            case Length::Char:
                v = static_cast<unsigned char>(va_arg(ap, unsigned));
                break;
            case Length::Short:
                v = static_cast<unsigned short>(va_arg(ap, unsigned));
                break;
            case Length::Long:
                v = va_arg(ap, unsigned long);
                break;
            case Length::LongLong:
            case Length::LongDouble:
                v = va_arg(ap, unsigned long long);
                break;
            case Length::IntMax:
                v = va_arg(ap, uintmax_t);
                break;
            case Length::Size:
                v = va_arg(ap, size_t);
                break;
            case Length::PtrDiff:
                v = static_cast<unsigned long long>(va_arg(ap, ptrdiff_t));
                break;
            default:
                v = va_arg(ap, unsigned);
                break;
            }
            appendNumber(numberFormat + "ll" + char(conv), v);
            break;
        }
        case Char('e'):
        case Char('E'):
        case Char('f'):
        case Char('F'):
        case Char('g'):
        case Char('G'):
        case Char('a'):
        case Char('A'):
            if (length == Length::LongDouble)
                appendNumber(numberFormat + "L" + char(conv), va_arg(ap, long double));
            else
                appendNumber(numberFormat + char(conv), va_arg(ap, double));
            break;
        case Char('p'):
            appendNumber(numberFormat + "p", va_arg(ap, void*));
            break;
        case Char('n'):
            // Never write through a pointer a format asks for; the argument is only skipped.
            (void)va_arg(ap, void*);
            break;
        default:
            // Not a conversion: the text stands as written.
            append(conversionStart, size_t(p - conversionStart));
            break;
        }
    }
    va_end(ap);
    return total;
}

template <typename Char> std::basic_string<Char> formatGrowing(const Char* format, va_list args) {
    std::basic_string<Char> out;
    if (!format) return out;
    size_t size = kFormatFirstSize;
    const size_t needed = formatBounded(format, args, size, out);
    if (needed > size) {
        // The walker knows the whole length, so the doubling is done on numbers and the text is
        // formatted once more, into the room the doubling ends with.
        while (needed > size && size < kFormatGrowthLimit)
            size *= 2;
        out.reserve(std::min(needed, size));
        formatBounded(format, args, size, out);
    }
    // The text ends at its first zero (a %c of 0 included), as a C string would.
    const size_t zero = out.find(Char(0));
    if (zero != std::basic_string<Char>::npos) out.resize(zero);
    return out;
}

// ---- Case and numbers ----

template <typename Char> Char asciiUpper(Char c) {
    return (c >= Char('a') && c <= Char('z')) ? Char(c - 32) : c;
}
template <typename Char> Char asciiLower(Char c) {
    return (c >= Char('A') && c <= Char('Z')) ? Char(c + 32) : c;
}

template <typename Char> bool parseInt(const std::basic_string<Char>& text, int& out) {
    out = 0;
    if (text.empty()) return false;
    // Unsigned arithmetic: the value wraps instead of overflowing.
    uint32_t value = 0;
    bool hex = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (i == 0 && c == Char('-')) continue;
        if (i == 1 && value == 0 && !hex && (c == Char('x') || c == Char('X'))) {
            hex = true;
            continue;
        }
        uint32_t digit;
        if (c >= Char('0') && c <= Char('9')) {
            digit = uint32_t(c - Char('0'));
        } else if (hex && c >= Char('a') && c <= Char('f')) {
            digit = uint32_t(c - Char('a') + 10);
        } else if (hex && c >= Char('A') && c <= Char('F')) {
            digit = uint32_t(c - Char('A') + 10);
        } else {
            out = 0;
            return false;
        }
        value = value * (hex ? 16u : 10u) + digit;
    }
    if (text[0] == Char('-')) value = 0u - value;
    out = static_cast<int>(value);
    return true;
}

// ---- Paths ----

template <typename Char> size_t lastSeparator(const std::basic_string<Char>& path) {
    const size_t slash = path.rfind(Char('/'));
    const size_t backslash = path.rfind(Char('\\'));
    if (slash == std::basic_string<Char>::npos) return backslash;
    if (backslash == std::basic_string<Char>::npos) return slash;
    return std::max(slash, backslash);
}

template <typename Char>
std::basic_string<Char> fileName(const std::basic_string<Char>& path, bool withoutExtension) {
    const size_t sep = lastSeparator(path);
    const size_t start = sep == std::basic_string<Char>::npos ? 0 : sep + 1;
    size_t end = path.size();
    if (withoutExtension) {
        const size_t dot = path.rfind(Char('.'));
        if (dot != std::basic_string<Char>::npos && dot >= start) end = dot;
    }
    return path.substr(start, end - start);
}

template <typename Char> std::basic_string<Char> fileExtension(const std::basic_string<Char>& path) {
    const std::basic_string<Char> name = fileName(path, false);
    const size_t dot = name.rfind(Char('.'));
    if (dot == std::basic_string<Char>::npos) return {};
    return name.substr(dot + 1);
}

template <typename Char> std::basic_string<Char> withoutTrailingSlash(const std::basic_string<Char>& path) {
    if (!path.empty() && (path.back() == Char('/') || path.back() == Char('\\')))
        return path.substr(0, path.size() - 1);
    return path;
}

// ---- Process-wide values ----

const wchar_t* const kCompanyFolderName = L"QuenGames";
const wchar_t* const kInitialAppDataFolderName = L"EmptyProject";
// Stands in for the Windows fonts folder, which Linux does not have.
const wchar_t* const kSystemFontsFolder = L"/usr/share/fonts/";

std::wstring& appDataFolderName() {
    static std::wstring name = kInitialAppDataFolderName;
    return name;
}
std::wstring g_appDataFolderCache;
std::wstring g_fontsFolderCache;

std::wstring userFolder(const std::string& folder) {
    if (folder.empty()) return {};
    return platform::GamePath::fromFileSystem(withoutTrailingSlash(folder)) + L"/";
}

} // namespace

// ---- Formatting ----

std::string StrFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = VStrFormat(format, args);
    va_end(args);
    return out;
}

std::string VStrFormat(const char* format, va_list args) {
    return formatGrowing(format, args);
}

std::wstring StrFormatW(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring out = VStrFormatW(format, args);
    va_end(args);
    return out;
}

std::wstring VStrFormatW(const wchar_t* format, va_list args) {
    return formatGrowing(format, args);
}

// ---- Conversions and case ----

std::wstring StringToWString(const std::string& text) {
    std::wstring out;
    StringToWStringInto(text, out);
    return out;
}

void StringToWStringInto(const std::string& text, std::wstring& out) {
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = wchar_t(static_cast<unsigned char>(text[i]));
}

std::string WStringToString(const std::wstring& text) {
    std::string out;
    WStringToStringInto(text, out);
    return out;
}

void WStringToStringInto(const std::wstring& text, std::string& out) {
    out.clear();
    for (wchar_t c : text)
        if (uint32_t(c) > 0xFF) return;
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = char(static_cast<unsigned char>(text[i]));
}

std::string StringToUpper(const std::string& text) {
    std::string out(text);
    for (char& c : out)
        c = asciiUpper(c);
    return out;
}

std::wstring StringToUpperW(const std::wstring& text) {
    std::wstring out(text);
    for (wchar_t& c : out)
        c = asciiUpper(c);
    return out;
}

std::wstring StringToLowerW(const std::wstring& text) {
    std::wstring out(text);
    for (wchar_t& c : out)
        c = asciiLower(c);
    return out;
}

std::wstring UpperCaseCopyW(const std::wstring& text) {
    return StringToUpperW(text);
}
std::wstring LowerCaseCopyW(const std::wstring& text) {
    return StringToLowerW(text);
}

// ---- Numbers ----

bool StringToInt(const std::string& text, int& out) {
    return parseInt(text, out);
}
bool StringToIntW(const std::wstring& text, int& out) {
    return parseInt(text, out);
}

bool StringToDoubleW(const std::wstring& text, double& out) {
    out = 0.0;
    if (text.empty()) return false;
    double value = 0.0;
    double scale = 0.1;
    bool fraction = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (i == 0 && c == L'-') continue;
        if (c == L'.' && !fraction) {
            fraction = true;
        } else if (c >= L'0' && c <= L'9') {
            if (fraction) {
                value += double(c - L'0') * scale;
                scale /= 10.0;
            } else {
                value = value * 10.0 + double(c - L'0');
            }
        } else {
            return false;
        }
    }
    out = text[0] == L'-' ? -value : value;
    return true;
}

bool StringToFloatW(const std::wstring& text, float& out) {
    std::wstring copy(text);
    for (wchar_t& c : copy)
        if (c == L',') c = L'.';
    double value = 0.0;
    const bool ok = StringToDoubleW(copy, value);
    out = float(value);
    return ok;
}

// ---- Paths ----

std::string GetFileName(const std::string& path, bool withoutExtension) {
    return fileName(path, withoutExtension);
}
std::wstring GetFileNameW(const std::wstring& path, bool withoutExtension) {
    return fileName(path, withoutExtension);
}

std::wstring GetFileDirW(const std::wstring& path, bool keepSeparator) {
    const size_t sep = lastSeparator(path);
    if (sep == std::wstring::npos) return {};
    return path.substr(0, keepSeparator ? sep + 1 : sep);
}

std::string GetFileExtension(const std::string& path) {
    return fileExtension(path);
}
std::wstring GetFileExtensionW(const std::wstring& path) {
    return fileExtension(path);
}
std::string RemoveTrailingSlash(const std::string& path) {
    return withoutTrailingSlash(path);
}
std::wstring RemoveTrailingSlashW(const std::wstring& path) {
    return withoutTrailingSlash(path);
}
std::string AddTrailingSlash(const std::string& path) {
    return path + "/";
}

bool FileExists(const std::string& path) {
    return !path.empty() && platform::FileSystem::exists(path);
}

void MakeDirectories(const std::wstring& path) {
    if (path.empty()) return;
    platform::UserFolders::makeDirectories(platform::GamePath::toFileSystem(path));
}

// ---- Per-user folders ----

std::wstring GetAppDataFolder() {
    if (!g_appDataFolderCache.empty()) return g_appDataFolderCache;
    const std::wstring dataHome = userFolder(platform::UserFolders::dataHome());
    if (dataHome.empty()) return g_appDataFolderCache;
    g_appDataFolderCache = dataHome + kCompanyFolderName + L"/" + appDataFolderName() + L"/";
    MakeDirectories(g_appDataFolderCache);
    GrantEveryoneAccess(g_appDataFolderCache);
    return g_appDataFolderCache;
}

std::wstring GetDocumentsFolder() {
    return userFolder(platform::UserFolders::documents());
}
std::wstring GetDesktopFolder() {
    return userFolder(platform::UserFolders::desktop());
}

std::wstring GetFontsFolder() {
    if (g_fontsFolderCache.empty()) g_fontsFolderCache = kSystemFontsFolder;
    return g_fontsFolderCache;
}

void SetAppDataFolderNameGlobal(const std::wstring& name) {
    appDataFolderName() = name;
}
std::wstring GetAppDataFolderNameGlobal() {
    return appDataFolderName();
}

bool GrantEveryoneAccess(const std::wstring& /*path*/) {
    // Saved games stay the user's own: opening them to every account would let others tamper.
    return false;
}

void ResetFolderCaches() {
    g_appDataFolderCache.clear();
    g_fontsFolderCache.clear();
}

// ---- Other ----

std::wstring XmlEncodeW(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    wchar_t previous = 0;
    for (wchar_t c : text) {
        switch (c) {
        case L' ':
            out += previous == L' ' ? L"&nbsp;" : L" ";
            break;
        case L'\n':
            out += L"&cr;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'&':
            out += L"&amp;";
            break;
        case L'\'':
            out += L"&apos;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        default:
            out += c;
            break;
        }
        previous = c;
    }
    return out;
}

void CopyTextToClipboard(const std::wstring& text, void* /*window*/) {
    // The clipboard speaks UTF-8; each byte of the narrowed text is a Latin-1 character.
    const std::string narrow = WStringToString(text);
    platform::Clipboard::setText(platform::TextCodec::toUtf8(StringToWString(narrow)));
}

std::wstring GetTextFromClipboard(void* /*window*/) {
    std::string utf8;
    if (!platform::Clipboard::getText(utf8)) return {};
    // What the game reads is single-byte text: characters outside Latin-1 have no byte there.
    std::wstring text = platform::TextCodec::fromUtf8(utf8, platform::Utf8Policy::Replace);
    for (wchar_t& c : text)
        if (uint32_t(c) > 0xFF) c = L'?';
    return text;
}

float RandFloat(float x) {
    return float(double(x) * (MTRand::Next() / 2147483647.0));
}

} // namespace Tide
