/*
 * Checks the text, number, path, folder, XML, random and clipboard helpers, mostly by running
 * tables of inputs through a call and comparing with literal answers. Where a helper has a narrow
 * and a wide form, one table often serves both, its rows widened with StringToWString. Output
 * parameters start with junk, so a call that fails without writing its result is noticed. The
 * folder tests share process-wide state, the folder name and the remembered folders, which
 * FolderNameGuard restores around a temporary home. Clipboard tests that expect text to arrive
 * must first start the video subsystem.
 */
#include "core/CommonHelpers.h"
#include "core/MTRand.h"
#include "platform/Clipboard.h"
#include "platform/TextCodec.h"
#include "platform/UserFolders.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/VideoSubsystem.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace Tide;
using testsupport::wideFromUtf8;

namespace {

// Both fields hold finished strings, since a variadic call can't be stored as table data. The
// formatting therefore runs while the list is being built, before the first comparison.
struct NarrowCase {
    std::string got;
    std::string want;
};
struct WideCase {
    std::wstring got;
    std::wstring want;
};

// The element type picks the overload, so a braced list of narrow strings lands here and a wide
// one in the next function. EXPECT rather than ASSERT lets later rows run after a mismatch; the
// printed index counts from zero.
void expectCases(const std::vector<NarrowCase>& cases) {
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}
void expectCases(const std::vector<WideCase>& cases) {
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// The cut-off in characters, the same for narrow and wide text. It equals the first buffer of 160
// doubled thirteen times: 160 * 8192 = 1310720.
constexpr size_t kLongestFormatted = 1310720;

// Restores the app-data folder name and forgets the remembered folders when a test ends.
class FolderNameGuard {
public:
    // Clearing the caches on entry matters as much as on exit: a folder remembered by an earlier
    // test would otherwise answer for this one.
    FolderNameGuard() : m_name(GetAppDataFolderNameGlobal()) { ResetFolderCaches(); }
    // The name goes back first and the caches are dropped after it, so the next lookup starts from
    // the restored name and not from a path in a temporary home.
    ~FolderNameGuard() {
        SetAppDataFolderNameGlobal(m_name);
        ResetFolderCaches();
    }

private:
    std::wstring m_name;
};

// Used for failure messages, which need narrow text, and for handing wide paths to
// std::filesystem.
std::string utf8(const std::wstring& text) {
    return platform::TextCodec::toUtf8(text);
}

} // namespace

// ---- Formatting ----

TEST(StrFormat, NarrowFormatsFollowTheWindowsConventions) {
    const char unterminated[3] = {'a', 'b', 'c'};
    // A marker whose address is passed to %n; the check after the table shows that it keeps its
    // value.
    int untouched = 99;
    // In a narrow format %s and %c take narrow arguments, %S and %C wide ones. Size prefixes
    // truncate: %hhd turns 300 into 300 - 256 = 44, and %hd turns 70000 into 70000 - 65536 = 4464.
    // A negative star width aligns left, and a negative star precision counts as none, so 0.5
    // prints with six decimals. The unknown %y is copied out and uses up no argument, so the %d
    // behind it still receives 3.
    expectCases({
        {StrFormat("%s=%d %S", "key", 5, L"wide"), "key=5 wide"},
        // Wide text in a narrow result keeps Latin-1 and shows '?' for the rest.
        {StrFormat("%S|%ls|%ws|%hs|%C|%c|%lc", L"caf\u00e9\u0416", L"b", L"c", "d", L'\u00e9', 'x',
                   L'\u0416'),
         "caf\xe9?|b|c|d|\xe9|x|?"},
        {StrFormat("%5.1f|%-6x|%+d|%05d|%#o|%X", 3.14159, 255u, 7, 42, 8u, 0xABCu),
         "  3.1|ff    |+7|00042|010|ABC"},
        {StrFormat("%I64u|%I64d|%I32d|%Iu", 18446744073709551615ULL, -5000000000LL, -3, size_t(12)),
         "18446744073709551615|-5000000000|-3|12"},
        {StrFormat("%hhd|%hd|%hu|%ld|%lld|%zu", 300, 70000, 70000u, -9L, LLONG_MIN, size_t(77)),
         "44|4464|4464|-9|-9223372036854775808|77"},
        {StrFormat("%.3s|%-4s|%4s|%.0s|", "abcdef", "ab", "ab", "gone"), "abc|ab  |  ab||"},
        // A precision stops reading a text that has no terminating zero.
        {StrFormat("%.3s", unterminated), "abc"},
        {StrFormat("[%*d][%-*d][%.*f][%.*f]", 4, 7, 3, 7, 2, 1.0, -1, 0.5), "[   7][7  ][1.00][0.500000]"},
        {StrFormat("[%*d]", -4, 7), "[7   ]"},
        {StrFormat("%s|%S", static_cast<const char*>(nullptr), static_cast<const wchar_t*>(nullptr)),
         "(null)|(null)"},
        {StrFormat("100%%|%y|%d", 3), "100%|%y|3"},
        {StrFormat("ab%ncd", &untouched), "abcd"},
        {StrFormat("end%"), "end%"},
        {StrFormat("end%-5"), "end%-5"},
        {StrFormat("%.2f|%g", 1234.5, 0.25), "1234.50|0.25"},
        {StrFormat(""), ""},
    });
    EXPECT_EQ(untouched, 99) << "%n must not write through its argument";
}

TEST(StrFormat, WideFormatsTakeWideStringsForLowerCaseConversions) {
    int untouched = 99;
    // The meaning of the bare letters is swapped here: %s and %c take wide arguments, %S and %C
    // narrow ones. A prefix overrides the letter's case, so %hS still reads narrow text and %lS
    // wide text. The sign counts towards the width, which is why %+05d turns 42 into +0042, five
    // characters.
    expectCases({
        {StrFormatW(L"%s=%d %S", L"key", 5, "narrow"), L"key=5 narrow"},
        {StrFormatW(L"[%c%C]", L'\u0416', 'n'), L"[\u0416n]"},
        {StrFormatW(L"%hs|%ls|%ws|%hS|%lS|%wS", "a", L"b", L"c", "d", L"e", L"f"), L"a|b|c|d|e|f"},
        {StrFormatW(L"%hc%lc%wc%hC%lC", 'v', L'w', L'x', 'y', L'z'), L"vwxyz"},
        {StrFormatW(L"[%6s][%-6S][%.2s][%*.*S]", L"ab", "cd", L"xyz", 4, 1, "pq"),
         L"[    ab][cd    ][xy][   p]"},
        // Narrow text widens byte by byte, whatever the locale says about bytes above 0x7F.
        {StrFormatW(L"%S|%hs|%C", "caf\xe9", "\xff", '\xe9'), L"caf\u00e9|\u00ff|\u00e9"},
        {StrFormatW(L"%s", L"\u0416\U0001F600"), L"\u0416\U0001F600"},
        {StrFormatW(L"%I64d %I32d %Iu %lld %llu", 5000000000LL, 7, size_t(9), -1LL, 1ULL << 63),
         L"5000000000 7 9 -1 9223372036854775808"},
        {StrFormatW(L"%.2f %e %g %x %X %o %%", 1.5, 1000.0, 0.5, 255u, 255u, 8u),
         L"1.50 1.000000e+03 0.5 ff FF 10 %"},
        {StrFormatW(L"%hhd %hd %hu %+05d", 300, 70000, 70000u, 42), L"44 4464 4464 +0042"},
        {StrFormatW(L"%s and %S and %d", static_cast<const wchar_t*>(nullptr),
                    static_cast<const char*>(nullptr), 3),
         L"(null) and (null) and 3"},
        {StrFormatW(L"100%% %y%d", 4), L"100% %y4"},
        {StrFormatW(L"ab%ncd", &untouched), L"abcd"},
        {StrFormatW(L"tail %"), L"tail %"},
        // Arguments after converted strings still line up.
        {StrFormatW(L"%S %d %s %d %c %f", "x", 1, L"y", 2, L'z', 0.25), L"x 1 y 2 z 0.250000"},
        {StrFormatW(L"__zevez_wclass_%ws__", L"Game"), L"__zevez_wclass_Game__"},
    });
    EXPECT_EQ(untouched, 99);
}

TEST(StrFormat, NullFormatGivesEmptyText) {
    // A null format is answered with empty text in both forms, not with an error or the "(null)"
    // shown for null string arguments.
    EXPECT_EQ(StrFormat(nullptr), "");
    EXPECT_EQ(StrFormatW(nullptr), L"");
}

TEST(StrFormat, TextsAroundTheFirstBufferAndEachDoublingComeBackWhole) {
    // 160 characters fit the first buffer; 161 and more take the growing path.
    for (size_t n : {0u, 1u, 159u, 160u, 161u, 319u, 320u, 321u, 641u, 5000u, 700000u}) {
        // The sizes sit on and around 160 and 320 and just past 640. 700000 exceeds 655360, the
        // twelfth doubling, so it can only fit in the last buffer.
        const std::string text(n, 'a');
        EXPECT_EQ(StrFormat("%s", text.c_str()), text) << n;
        // The argument list is walked again on each attempt; later arguments must survive that.
        EXPECT_EQ(StrFormat("%s|%d|%S", text.c_str(), 7, L"end"), text + "|7|end") << n;
        // Length is counted in wide characters, not bytes, so the same sizes hit the same buffer
        // edges as in the narrow calls.
        const std::wstring wtext(n, L'\u0416');
        EXPECT_EQ(StrFormatW(L"%s", wtext.c_str()), wtext) << n;
        EXPECT_EQ(StrFormatW(L"%s|%d|%S", wtext.c_str(), 7, "end"), wtext + L"|7|end") << n;
    }
    // The edge is also reached by padding alone: width 160 fits the first buffer exactly, while
    // 161 needs 160 spaces and the digit.
    EXPECT_EQ(StrFormat("%160d", 5).size(), 160u);
    EXPECT_EQ(StrFormat("%161d", 5), std::string(160, ' ') + "5");
    EXPECT_EQ(StrFormatW(L"%-161d|", 5), L"5" + std::wstring(160, L' ') + L"|");
}

TEST(StrFormat, TextsLongerThanTheLastBufferAreCutThere) {
    // Even the smallest size fills the whole buffer, so the '!' is the first character to be lost:
    // 1310720 + 1 is cut to 1310720, and the search for anything but 'b' finds nothing.
    for (size_t n : {kLongestFormatted, kLongestFormatted + 1, kLongestFormatted + 1000}) {
        const std::string text(n, 'b');
        const std::string got = StrFormat("%s!", text.c_str());
        // A wrong length ends the test here, before the checks that depend on where the text was
        // cut.
        ASSERT_EQ(got.size(), std::min(n + 1, kLongestFormatted)) << n;
        EXPECT_EQ(got.find_first_not_of('b'), n + 1 <= kLongestFormatted ? n : std::string::npos) << n;
        const std::wstring wtext(n, L'b');
        EXPECT_EQ(StrFormatW(L"%s!", wtext.c_str()).size(), std::min(n + 1, kLongestFormatted)) << n;
    }
    // A huge width is cut the same way instead of being handed to the C library.
    EXPECT_EQ(StrFormat("%2000000d", 1), std::string(kLongestFormatted, ' '));
    // The number is right-aligned, so its digit would come after INT_MAX - 1 spaces; the cut
    // leaves nothing but spaces.
    EXPECT_EQ(StrFormatW(L"%*d", INT_MAX, 1), std::wstring(kLongestFormatted, L' '));
    // A large precision obeys the same limit: "1." and 2000000 zeros would be longer than the
    // buffer.
    EXPECT_EQ(StrFormat("%.2000000f", 1.0).size(), kLongestFormatted);
}

TEST(StrFormat, AFormattedZeroEndsTheText) {
    // The zero is written into the buffer like any other character, but the result is taken only
    // up to the first zero, so the 'b' behind it disappears.
    EXPECT_EQ(StrFormat("a%cb", 0), "a");
    EXPECT_EQ(StrFormatW(L"a%cb", L'\0'), L"a");
    // 200 characters don't fit the first buffer, so this checks that the same rule holds on the
    // growing path.
    EXPECT_EQ(StrFormat("%s%c%s", std::string(200, 'x').c_str(), 0, "tail"), std::string(200, 'x'));
}

namespace {
// VStrFormatW takes a va_list, which only a variadic function can make from its own arguments. The
// result is kept in a local so that va_end runs before the return.
std::wstring callVStrFormatW(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring out = VStrFormatW(format, args);
    va_end(args);
    return out;
}
// The narrow twin of the wrapper above, with the same start, use and end of the argument list.
std::string callVStrFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = VStrFormat(format, args);
    va_end(args);
    return out;
}
} // namespace

TEST(StrFormat, ArgumentListFormsTakeTheSameFormats) {
    EXPECT_EQ(callVStrFormatW(L"%s-%S-%d", L"w", "n", 3), L"w-n-3");
    EXPECT_EQ(callVStrFormat("%s-%S-%d", "n", L"w", 3), "n-w-3");
    // 400 characters outgrow buffers of 160 and 320, so the caller's list has to serve more than
    // one formatting attempt, and the 1 after the long text must still be read correctly.
    const std::string longText(400, 'q');
    EXPECT_EQ(callVStrFormat("%s%d", longText.c_str(), 1), longText + "1");
}

// ---- Conversions and case ----

TEST(TextConversion, NarrowBytesWidenToTheSameValue) {
    EXPECT_EQ(StringToWString("caf\xe9"), L"caf\u00e9");
    // The explicit length of 4 keeps the zero and the 'z' in the input; built from the bare
    // literal, the string would end before the zero.
    EXPECT_EQ(StringToWString(std::string("\x80\xff\0z", 4)), std::wstring(L"\u0080\u00ff\0z", 4));
    EXPECT_EQ(StringToWString(""), L"");
    // The Into form must replace what the target held, not append to it.
    std::wstring into = L"previous contents";
    StringToWStringInto("ab", into);
    EXPECT_EQ(into, L"ab");
}

TEST(TextConversion, WideNarrowsOnlyWhenEveryUnitFitsAByte) {
    // A single unit above 0xFF empties the whole result; nothing is dropped or replaced one by
    // one. The limit lies between the rows for U+00FF, which still fits a byte, and U+0100, which
    // doesn't.
    const struct {
        std::wstring in;
        std::string want;
    } cases[] = {
        {L"caf\u00e9", "caf\xe9"}, {L"\u00ff\u0001", "\xff\x01"}, {L"x\u0416y", ""},
        {L"\u0100", ""},           {L"ok\U0001F600", ""},         {L"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WStringToString(c.in), c.want) << utf8(c.in);
        // Old text in the target must go even when the conversion fails, so a caller can't mistake
        // it for a result.
        std::string into = "previous";
        WStringToStringInto(c.in, into);
        EXPECT_EQ(into, c.want) << utf8(c.in);
    }
    // Four bytes for four characters: the accented letter takes one byte, where UTF-8 would take
    // two.
    EXPECT_EQ(WStringToString(L"caf\u00e9").size(), 4u);
}

TEST(TextConversion, CaseChangesTouchAsciiLettersOnly) {
    // '[' and '{' directly follow 'Z' and 'z' in ASCII, and '@' and '`' directly precede 'A' and
    // 'a'. A range check that is off by one would change one of them.
    EXPECT_EQ(StringToUpper("abc\xe9z1_[{"), "ABC\xe9Z1_[{");
    EXPECT_EQ(StringToUpperW(L"stra\u00dfe \u00e9\u0436 az@`"), L"STRA\u00dfE \u00e9\u0436 AZ@`");
    EXPECT_EQ(StringToLowerW(L"\u00c0BC\u0416 AZ@["), L"\u00c0bc\u0416 az@[");
    EXPECT_EQ(UpperCaseCopyW(L".png\u00e9"), L".PNG\u00e9");
    EXPECT_EQ(LowerCaseCopyW(L"RES/Image.PNG"), L"res/image.png");
}

// ---- Numbers ----

TEST(StringToInt, ReadsDecimalAndTheHexadecimalForms) {
    // An x is accepted as the second character after a leading 0 or a minus, so "0x10" is 16 and
    // "-x1F" is -(16 + 15) = -31, while "-0x1F", "00x1" and "x1" fail. A prefix with no digits,
    // "-" or "0x", succeeds with 0, but empty text fails. A failure also stores 0.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},
        {"-7", true, -7},
        {"0x10", true, 16},
        {"0X1f", true, 31},
        {"-x1F", true, -31},
        {"-0x1F", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {"-", true, 0},
        {"0", true, 0},
        {"007", true, 7},
        {"0x", true, 0},
        {"x1", false, 0},
        {"5x1", false, 0},
        {"00x1", false, 0},
        {"0xg", false, 0},
        {"ff", false, 0},
        {"+1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1-", false, 0},
        {"--1", false, 0},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        // No overflow check: the value wraps.
        {"2147483648", true, INT_MIN},
        {"4294967295", true, -1},
        {"0xFFFFFFFF", true, -1},
    };
    for (const auto& c : cases) {
        // A value found in no row, so a call that returns without storing anything fails the
        // check.
        int value = 12345;
        EXPECT_EQ(StringToInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // The same row goes through the wide parser, which must agree on the answer and on the
        // stored value.
        int wideValue = 12345;
        EXPECT_EQ(StringToIntW(StringToWString(c.text), wideValue), c.ok) << c.text;
        EXPECT_EQ(wideValue, c.value) << c.text;
    }
}

TEST(StringToInt, WideTextRejectsNonAsciiDigits) {
    int value = 5;
    // Arabic-Indic one, and a fullwidth one: digits to Unicode, not to the game.
    EXPECT_FALSE(StringToIntW(L"\u0661", value));
    // The failed call has replaced the earlier 5 with 0.
    EXPECT_EQ(value, 0);
    // A valid first digit doesn't help: one bad character later on still rejects the whole text.
    EXPECT_FALSE(StringToIntW(L"1\uff11", value));
    // A unit whose low byte is a digit must not pass for one.
    EXPECT_FALSE(StringToIntW(L"\u0131", value));
}

TEST(StringToDouble, ReadsOnlyPlainDecimals) {
    // Digits may be missing on either side of the point, or altogether: "-" and "." both read as
    // 0, while empty text fails. A minus counts only in front, and a second point, an exponent, a
    // plus sign, a space or a comma rejects the text and stores 0.
    const struct {
        const wchar_t* text;
        bool ok;
        double value;
    } cases[] = {
        {L"3.25", true, 3.25},  {L"-0.5", true, -0.5},  {L".5", true, 0.5},      {L"5.", true, 5.0},
        {L"42", true, 42.0},    {L"-", true, 0.0},      {L".", true, 0.0},       {L"", false, 0.0},
        {L"1.2.3", false, 0.0}, {L"1e3", false, 0.0},   {L"+1", false, 0.0},     {L" 1", false, 0.0},
        {L"1,5", false, 0.0},   {L"-.25", true, -0.25}, {L"0.001", true, 0.001}, {L"1-", false, 0.0},
    };
    for (const auto& c : cases) {
        double value = 99.0;
        EXPECT_EQ(StringToDoubleW(c.text, value), c.ok) << utf8(c.text);
        EXPECT_DOUBLE_EQ(value, c.value) << utf8(c.text);
    }
}

TEST(StringToFloat, AcceptsCommaAsDecimalPoint) {
    // Comma and point count as the same sign, so a text may hold one of them in total: "1,5" reads
    // as 1.5, but "1,2,3" and "1,2.3" fail. StringToDoubleW rejects the comma altogether.
    const struct {
        const wchar_t* text;
        bool ok;
        float value;
    } cases[] = {
        {L"3,25", true, 3.25f}, {L"1,5", true, 1.5f},    {L"1.5", true, 1.5f},    {L"-0.5", true, -0.5f},
        {L"1e3", false, 0.0f},  {L"1,2,3", false, 0.0f}, {L"1,2.3", false, 0.0f}, {L",5", true, 0.5f},
        {L"", false, 0.0f},     {L"abc", false, 0.0f},
    };
    for (const auto& c : cases) {
        float value = 99.0f;
        EXPECT_EQ(StringToFloatW(c.text, value), c.ok) << utf8(c.text);
        EXPECT_FLOAT_EQ(value, c.value) << utf8(c.text);
    }
}

// ---- Paths ----

TEST(Paths, FileNameWithAndWithoutExtension) {
    // Both slash styles separate folders, and whichever comes last starts the name. The extension
    // is cut at the last dot of the name, so "c.tar.gz" leaves "c.tar" and ".hidden" leaves
    // nothing; a dot in a folder name has no effect.
    const struct {
        std::string path;
        bool withoutExtension;
        std::string want;
    } cases[] = {
        {"a/b\\c.txt", true, "c"},
        {"a/b\\c.txt", false, "c.txt"},
        {"a.b/c", true, "c"},
        {"a\\b.c/d.e", true, "d"},
        {"a/b/c.tar.gz", true, "c.tar"},
        {"c.png", true, "c"},
        {"c", true, "c"},
        {"dir/", false, ""},
        {"dir/.hidden", true, ""},
        {"", true, ""},
        {"/", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileName(c.path, c.withoutExtension), c.want) << c.path << " " << c.withoutExtension;
        // The paths are plain ASCII, so widening them gives the same text for the wide form.
        EXPECT_EQ(GetFileNameW(StringToWString(c.path), c.withoutExtension), StringToWString(c.want))
            << c.path;
    }
}

TEST(Paths, DirectoryPart) {
    // The flag keeps the last separator just as it was written, '/' or a backslash. A path without
    // one gives empty text either way; no separator is made up for it.
    const struct {
        const wchar_t* path;
        bool keep;
        const wchar_t* want;
    } cases[] = {
        {L"a/b/c.png", false, L"a/b"}, {L"a/b/c.png", true, L"a/b/"},
        {L"c.png", false, L""},        {L"c.png", true, L""},
        {L"a\\b/c", false, L"a\\b"},   {L"a/b\\c", true, L"a/b\\"},
        {L"/c", false, L""},           {L"/c", true, L"/"},
        {L"a/b/", false, L"a/b"},      {L"", true, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileDirW(c.path, c.keep), c.want) << utf8(c.path) << " " << c.keep;
}

TEST(Paths, ExtensionComesFromTheFileNameOnly) {
    // The result comes without its dot. A dot in a folder name doesn't count, and a name that
    // starts with its only dot is all extension, so ".bashrc" gives "bashrc".
    const struct {
        std::string path;
        std::string want;
    } cases[] = {
        {"dir.old/file", ""},  {"x.tar.gz", "gz"}, {"a/b.PNG", "PNG"}, {"dir.old\\file", ""},
        {".bashrc", "bashrc"}, {"a/b.", ""},       {"", ""},           {"a.b/c.d\\e", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileExtension(c.path), c.want) << c.path;
        EXPECT_EQ(GetFileExtensionW(StringToWString(c.path)), StringToWString(c.want)) << c.path;
    }
}

TEST(Paths, TrailingSlashes) {
    // One separator at most is removed: "a//" becomes "a/". A lone "/" therefore becomes empty,
    // which no longer names the root.
    const struct {
        std::string path;
        std::string removed;
    } cases[] = {
        {"a/", "a"}, {"a\\", "a"}, {"a//", "a/"}, {"a", "a"}, {"/", ""}, {"", ""}, {"a/b", "a/b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoveTrailingSlash(c.path), c.removed) << c.path;
        EXPECT_EQ(RemoveTrailingSlashW(StringToWString(c.path)), StringToWString(c.removed)) << c.path;
    }
    EXPECT_EQ(AddTrailingSlash("a"), "a/");
    // A slash is added without looking at what is already there, so callers must not pass a path
    // that ends in one.
    EXPECT_EQ(AddTrailingSlash("a/"), "a//");
    EXPECT_EQ(AddTrailingSlash(""), "/");
}

TEST(Paths, FileExistsIgnoresLetterCaseAndSeparators) {
    testsupport::TempDir dir;
    dir.write("Res/Images/Logo.PNG", "x");
    // Folders count as existing, not only files. The third row mixes backslashes and other letter
    // cases, both of which have to be resolved on a file system that may tell them apart.
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {dir.file("Res/Images/Logo.PNG"), true},
        {dir.file("res/images/logo.png"), true},
        {dir.path() + "\\RES\\images\\LOGO.png", true},
        {dir.file("res/images"), true},
        {dir.file("res"), true},
        {dir.file("res/images/missing.png"), false},
        {dir.file("nothing/logo.png"), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

TEST(Paths, MakeDirectoriesCreatesEveryLevel) {
    testsupport::TempDir dir;
    const std::wstring base = wideFromUtf8(dir.path());
    // Four missing levels in one call, with both separators mixed. The checks look at the disk
    // instead of at a result.
    MakeDirectories(base + L"/a/b\\c/d");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b/c/d")));
    // Again, and with a trailing separator: existing folders are no error.
    MakeDirectories(base + L"/a/b/c/d/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b/c/d")));
    // Non-ASCII names are UTF-8 on disk.
    MakeDirectories(base + L"/caf\u00e9/\u0416");
    // The expected name is spelled in bytes: U+00E9 becomes C3 A9 and U+0416 becomes D0 96.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("caf\xc3\xa9/\xd0\x96")));
    // A file in the way stops the chain quietly.
    dir.write("file", "x");
    MakeDirectories(base + L"/file/sub");
    EXPECT_FALSE(std::filesystem::exists(dir.file("file/sub")));
    // Nothing is compared after this: an empty path only has to be accepted.
    MakeDirectories(L"");
}

// ---- Per-user folders ----

TEST(UserFolders, AppDataFolderNameStartsAsEmptyProject) {
    // Holds only while tests that change the name put it back, so any new one needs a
    // FolderNameGuard.
    EXPECT_EQ(GetAppDataFolderNameGlobal(), L"EmptyProject");
}

TEST(UserFolders, AppDataFolderIsCreatedUnderTheDataHome) {
    // Declared before the temporary home and so destroyed after it: by the time the caches are
    // cleared, that home's own cleanup has run. Keep this order in the tests that use both.
    FolderNameGuard guard;
    testsupport::TempHome home;
    SetAppDataFolderNameGlobal(L"Hollow Runes");
    EXPECT_EQ(GetAppDataFolderNameGlobal(), L"Hollow Runes");
    const std::wstring folder = GetAppDataFolder();
    EXPECT_EQ(folder, wideFromUtf8(home.path()) + L"/.local/share/QuenGames/Hollow Runes/");
    EXPECT_TRUE(std::filesystem::is_directory(utf8(folder)));
}

TEST(UserFolders, AppDataFolderFollowsXdgDataHome) {
    FolderNameGuard guard;
    testsupport::TempHome home;
    // The value ends in a slash on purpose; the expected path has a single one there.
    // XDG_DATA_HOME also takes the place of .local/share under the home.
    setenv("XDG_DATA_HOME", (home.path() + "/xdg/").c_str(), 1);
    SetAppDataFolderNameGlobal(L"Caf\u00e9");
    EXPECT_EQ(GetAppDataFolder(), wideFromUtf8(home.path()) + L"/xdg/QuenGames/Caf\u00e9/");
    EXPECT_TRUE(std::filesystem::is_directory(home.path() + "/xdg/QuenGames/Caf\xc3\xa9"));
}

TEST(UserFolders, AppDataFolderIsNotOpenToOtherUsers) {
    FolderNameGuard guard;
    testsupport::TempHome home;
    const std::wstring folder = GetAppDataFolder();
    // An empty path has no permissions to look at, so the test stops here instead of reporting
    // confusing modes.
    ASSERT_FALSE(folder.empty());
    using std::filesystem::perms;
    // Both the game's folder and the shared parent are checked, since write access to the parent
    // would be enough to rename or replace the folder inside it.
    for (const std::string& path : {utf8(folder), home.path() + "/.local/share/QuenGames"}) {
        const perms mode = std::filesystem::status(path).permissions();
        EXPECT_EQ(mode & perms::others_write, perms::none) << path;
        EXPECT_EQ(mode & perms::group_write, perms::none) << path;
    }
    // The call that would open it to everyone refuses and changes nothing.
    const perms before = std::filesystem::status(utf8(folder)).permissions();
    EXPECT_FALSE(GrantEveryoneAccess(folder));
    EXPECT_EQ(std::filesystem::status(utf8(folder)).permissions(), before);
}

TEST(UserFolders, AppDataFolderIsRememberedAfterTheFirstAnswer) {
    FolderNameGuard guard;
    testsupport::TempHome home;
    SetAppDataFolderNameGlobal(L"First");
    const std::wstring first = GetAppDataFolder();
    // Changing the name alone has no effect once a folder has been answered; ResetFolderCaches has
    // to follow. That "Second" isn't on disk shows that the remembered answer also skips creating
    // the folder.
    SetAppDataFolderNameGlobal(L"Second");
    EXPECT_EQ(GetAppDataFolder(), first);
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/.local/share/QuenGames/Second"));
    ResetFolderCaches();
    EXPECT_EQ(GetAppDataFolder(), wideFromUtf8(home.path()) + L"/.local/share/QuenGames/Second/");
}

TEST(UserFolders, DocumentsDesktopAndFontsEndWithASeparator) {
    testsupport::TempHome home;
    EXPECT_EQ(GetDocumentsFolder(), wideFromUtf8(home.path()) + L"/Documents/");
    EXPECT_EQ(GetDesktopFolder(), wideFromUtf8(home.path()) + L"/Desktop/");
    testsupport::TempDir config;
    // The file moves the desktop to another folder: $HOME has to be expanded, and the slash at the
    // end of the entry must not be doubled.
    config.write("user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau/\"\n");
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    // The desktop was already asked for above, so this also shows that its first answer isn't kept
    // for good, unlike the app-data folder.
    EXPECT_EQ(GetDesktopFolder(), wideFromUtf8(home.path()) + L"/Bureau/");
    // Nothing is created for them.
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/Documents"));
    EXPECT_EQ(GetFontsFolder(), L"/usr/share/fonts/");
}

// ---- Other ----

TEST(XmlEncode, EscapesMarkupLineFeedsAndSpaceRuns) {
    // The first space of a run stays and each further one becomes &nbsp;, so three spaces give one
    // space and two entities. A line feed ends the run, so the spaces around it both stay plain.
    // An ampersand is escaped even when it already starts an entity: "&amp;" becomes "&amp;amp;".
    const struct {
        const wchar_t* in;
        const wchar_t* want;
    } cases[] = {
        {L"a<b & \"c\"", L"a&lt;b &amp; &quot;c&quot;"},
        {L"a   b", L"a &nbsp;&nbsp;b"},
        {L" x  ", L" x &nbsp;"},
        {L"one\ntwo", L"one&cr;two"},
        {L"\r\t", L"\r\t"},
        {L"it's >", L"it&apos;s &gt;"},
        {L" \n ", L" &cr; "},
        {L"&amp;", L"&amp;amp;"},
        {L"\u0416\U0001F600", L"\u0416\U0001F600"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlEncodeW(c.in), c.want) << utf8(c.in);
}

TEST(RandFloat, ScalesTheGeneratorIntoZeroToX) {
    EXPECT_EQ(RandFloat(0.0f), 0.0f);
    for (uint32_t seed : {1u, 4357u, 99u}) {
        // The draws are recorded first, then the same seed replays them through RandFloat. This
        // works only if each call takes exactly one number from the generator; another draw would
        // shift all later comparisons.
        MTRand::SetSeed(seed);
        std::vector<int> draws;
        for (int i = 0; i < 200; ++i)
            draws.push_back(MTRand::Next());
        MTRand::SetSeed(seed);
        for (int draw : draws) {
            const float x = 7.5f;
            const float value = RandFloat(x);
            // Exact equality is intended: the product is formed in double and rounded to float
            // once. A draw of 2147483647 gives x itself, so the upper end belongs to the range.
            EXPECT_EQ(value, float(double(x) * (draw / 2147483647.0)));
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, x);
        }
    }
    MTRand::SetSeed(4357);
    // A negative x mirrors the range, so the result lies from -2 up to 0.
    const float negative = RandFloat(-2.0f);
    EXPECT_LE(negative, 0.0f);
    EXPECT_GE(negative, -2.0f);
}

// ---- Clipboard ----

TEST(Clipboard, CopyOffersLatin1TextAsUtf8) {
    testsupport::VideoSubsystem video;
    ASSERT_TRUE(video.started());
    CopyTextToClipboard(L"caf\u00e9 \u00ff", nullptr);
    std::string raw;
    // Reads the stored bytes below the helper layer. The round trip further down would still pass
    // if both helpers agreed on a wrong encoding.
    ASSERT_TRUE(platform::Clipboard::getText(raw));
    EXPECT_EQ(raw, "caf\xc3\xa9 \xc3\xbf");
    EXPECT_EQ(GetTextFromClipboard(nullptr), L"caf\u00e9 \u00ff");
}

TEST(Clipboard, TextThatCannotBeNarrowedEmptiesTheClipboard) {
    testsupport::VideoSubsystem video;
    ASSERT_TRUE(video.started());
    // Gives the clipboard something to lose: without it, an empty result couldn't tell an emptied
    // clipboard from one that was left alone.
    CopyTextToClipboard(L"old", nullptr);
    CopyTextToClipboard(L"\u0416 text", nullptr);
    EXPECT_EQ(GetTextFromClipboard(nullptr), L"");
}

TEST(Clipboard, ReadingShowsCharactersBeyondLatin1AsQuestionMarks) {
    testsupport::VideoSubsystem video;
    ASSERT_TRUE(video.started());
    // Stored directly through the platform layer, because CopyTextToClipboard would refuse these
    // characters. The last one takes four bytes in UTF-8 but must come back as a single '?'.
    ASSERT_TRUE(platform::Clipboard::setText("\xd0\x96 ok \xc3\xa9 \xf0\x9f\x98\x80"));
    EXPECT_EQ(GetTextFromClipboard(nullptr), L"? ok \u00e9 ?");
}

TEST(Clipboard, NothingHappensWithoutTheVideoSubsystem) {
    // No VideoSubsystem object is created here; copying must do nothing and reading must give
    // empty text.
    CopyTextToClipboard(L"unseen", nullptr);
    EXPECT_EQ(GetTextFromClipboard(nullptr), L"");
}
