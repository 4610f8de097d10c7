#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

using platform::TextCodec;
using platform::Utf8Char;
using platform::Utf8Policy;

namespace {

using Kind = Utf8Char::Kind;

const char* nameOf(Utf8Policy policy) {
    switch (policy) {
    case Utf8Policy::Replace:
        return "Replace";
    case Utf8Policy::Skip:
        return "Skip";
    case Utf8Policy::Stop:
        return "Stop";
    case Utf8Policy::Latin1:
        return "Latin1";
    }
    return "?";
}

const char* nameOf(Kind kind) {
    switch (kind) {
    case Kind::Character:
        return "Character";
    case Kind::Malformed:
        return "Malformed";
    case Kind::End:
        return "End";
    }
    return "?";
}

struct Step {
    Kind kind;
    char32_t codePoint;
    size_t length;
};

std::string describe(const Step& s) {
    return std::string(nameOf(s.kind)) + " U+" + std::to_string(uint32_t(s.codePoint)) + " /" +
           std::to_string(s.length);
}

constexpr Utf8Policy kPolicies[] = {Utf8Policy::Replace, Utf8Policy::Skip, Utf8Policy::Stop,
                                    Utf8Policy::Latin1};

} // namespace

TEST(TextCodec, Utf8RoundTripsEveryPlane) {
    const std::wstring text = L"a\u00e9\u0416\u20ac\U0001F600";
    EXPECT_EQ(TextCodec::toUtf8(text), "a\xc3\xa9\xd0\x96\xe2\x82\xac\xf0\x9f\x98\x80");
    for (Utf8Policy policy : kPolicies) {
        SCOPED_TRACE(nameOf(policy));
        EXPECT_EQ(TextCodec::fromUtf8(TextCodec::toUtf8(text), policy), text);
    }
}

TEST(TextCodec, InvalidUtf8BecomesReplacementCharacter) {
    struct Case {
        std::string in;
        std::wstring out;
    } cases[] = {
        {"\xff", L"\xFFFD"},
        {"a\xc3", L"a\xFFFD"},         // cut sequence
        {"\xc0\xaf", L"\xFFFD"},       // overlong
        {"\xed\xa0\x80x", L"\xFFFDx"}, // encoded surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextCodec::fromUtf8(c.in, Utf8Policy::Replace), c.out) << c.in;
}

// Expected steps, short: a character with its length, malformed bytes, the end.
static Step C(char32_t codePoint, size_t length) {
    return {Kind::Character, codePoint, length};
}
static Step M(size_t length) {
    return {Kind::Malformed, 0xFFFD, length};
}
static Step E(size_t length) {
    return {Kind::End, 0, length};
}

// One step of the decoder on each kind of input, under every policy. The expected results are
// given per policy in the order Replace, Skip, Stop, Latin1.
TEST(TextCodec, EveryPolicyDecidesEachKindOfSequence) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t count; // bytes the decoder may read
        Step expected[4];
    };
    const Case cases[] = {
        // Well-formed sequences of every length, and the last character there is.
        {"one byte", "A", 1, {C('A', 1), C('A', 1), C('A', 1), C('A', 1)}},
        {"two bytes", "\xC3\xA9!", 3, {C(0xE9, 2), C(0xE9, 2), C(0xE9, 2), C(0xE9, 2)}},
        {"three bytes", "\xE2\x82\xAC", 3, {C(0x20AC, 3), C(0x20AC, 3), C(0x20AC, 3), C(0x20AC, 3)}},
        {"four bytes", "\xF0\x9F\x98\x80", 4, {C(0x1F600, 4), C(0x1F600, 4), C(0x1F600, 4), C(0x1F600, 4)}},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", 4, {C(0x10FFFF, 4), C(0x10FFFF, 4), C(0x10FFFF, 4), C(0x10FFFF, 4)}},
        // Overlong forms of '/': refused by the strict policies, decoded by the forgiving one.
        {"overlong two bytes", "\xC0\xAF", 2, {M(2), M(2), M(2), C('/', 2)}},
        {"overlong three bytes", "\xE0\x80\xAF", 3, {M(3), M(3), M(3), C('/', 3)}},
        {"overlong four bytes", "\xF0\x80\x80\xAF", 4, {M(4), M(4), M(4), C('/', 4)}},
        // Encoded surrogate halves.
        {"high surrogate", "\xED\xA0\x80", 3, {M(3), M(3), M(3), C(0xD800, 3)}},
        {"low surrogate", "\xED\xBF\xBF", 3, {M(3), M(3), M(3), C(0xDFFF, 3)}},
        // Beyond U+10FFFF.
        {"U+110000", "\xF4\x90\x80\x80", 4, {M(4), M(4), M(4), C(0x110000, 4)}},
        {"lead F7", "\xF7\xBF\xBF\xBF", 4, {M(4), M(4), M(4), C(0x1FFFFF, 4)}},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", 5, {M(1), M(1), M(1), C(0xF8, 1)}},
        {"byte FF", "\xFF", 1, {M(1), M(1), M(1), C(0xFF, 1)}},
        // Continuation bytes where a lead belongs.
        {"stray continuation", "\x80\x41", 2, {M(1), M(1), M(1), C(0x80, 1)}},
        {"last continuation value", "\xBF", 1, {M(1), M(1), M(1), C(0xBF, 1)}},
        // Sequences cut short: by the end of the bytes, by the count, by a zero byte.
        {"cut after two of three", "\xE2\x82", 2, {M(2), M(2), M(2), E(2)}},
        {"lone four-byte lead", "\xF0", 1, {M(1), M(1), M(1), E(1)}},
        {"cut by the count", "\xC3\xA9", 1, {M(1), M(1), M(1), E(1)}},
        {"cut by a zero byte", std::string("\xE2\x00\xAC", 3), 3, {M(1), M(1), M(1), E(1)}},
        // A byte that is no continuation where one belongs: only the forgiving policy takes it.
        {"letter as second byte", "\xE2\x41\xAC", 3, {M(1), M(1), M(1), C(0x206C, 3)}},
        {"letter as third byte", "\xE2\x82\x41", 3, {M(2), M(2), M(2), C(0x2081, 3)}},
        // The two noncharacters of the basic plane end a string only where our files are read.
        {"U+FFFF", "\xEF\xBF\xBF", 3, {C(0xFFFF, 3), C(0xFFFF, 3), M(3), C(0xFFFF, 3)}},
        {"U+FFFE", "\xEF\xBF\xBE", 3, {C(0xFFFE, 3), C(0xFFFE, 3), M(3), C(0xFFFE, 3)}},
        {"nothing", "", 0, {E(0), E(0), E(0), E(0)}},
    };
    for (const Case& c : cases) {
        for (size_t p = 0; p < 4; ++p) {
            SCOPED_TRACE(std::string(c.name) + " / " + nameOf(kPolicies[p]));
            const Utf8Char got = TextCodec::decodeUtf8(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                                       c.count, kPolicies[p]);
            EXPECT_EQ(describe({got.kind, got.codePoint, got.length}), describe(c.expected[p]));
        }
    }
}

// Whole texts: what each policy makes of the bytes after a bad sequence.
TEST(TextCodec, EveryPolicyDecodesAWholeText) {
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring expected[4]; // Replace, Skip, Stop, Latin1
    };
    const Case cases[] = {
        {"well-formed",
         "x\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {L"x\u00e9\u20ac\U0001F600", L"x\u00e9\u20ac\U0001F600", L"x\u00e9\u20ac\U0001F600",
          L"x\u00e9\u20ac\U0001F600"}},
        {"cut at the end", "a\xC3", {L"a\xFFFD", L"a", L"a", L"a"}},
        {"stray continuation first",
         "\x80x\xE2\x82\xACy",
         {L"\xFFFDx\u20acy", L"x\u20acy", L"", L"\x80x\u20acy"}},
        {"surrogate inside",
         "x\xED\xA0\x80y",
         {L"x\xFFFDy", L"xy", L"x", std::wstring(L"x") + wchar_t(0xD800) + L"y"}},
        {"letter where a continuation belongs", "\xE2\x41z", {L"\xFFFD\x41z", L"Az", L"", L"\x207A"}},
        {"noncharacter", "ok\xEF\xBF\xBF!", {L"ok\xFFFF!", L"ok\xFFFF!", L"ok", L"ok\xFFFF!"}},
        {"zero byte inside a sequence",
         std::string("a\xE2\x00\x62", 4),
         {std::wstring(L"a\xFFFD\0b", 4), std::wstring(L"a\0b", 3), L"a", L"a"}},
        {"overlong slash", "..\xC0\xAF..", {L"..\xFFFD..", L"....", L"..", L"../.."}},
    };
    for (const Case& c : cases) {
        for (size_t p = 0; p < 4; ++p) {
            SCOPED_TRACE(std::string(c.name) + " / " + nameOf(kPolicies[p]));
            EXPECT_EQ(TextCodec::fromUtf8(c.bytes, kPolicies[p]), c.expected[p]);
        }
    }
}

TEST(TextCodec, DecodingNeverReadsPastTheCount) {
    // Every prefix of a buffer whose bytes past the count are poison: the result may only depend
    // on the bytes the decoder was given.
    const std::string full = "\xF0\x9F\x98\x80";
    for (Utf8Policy policy : kPolicies) {
        for (size_t count = 0; count <= full.size(); ++count) {
            SCOPED_TRACE(std::string(nameOf(policy)) + " count " + std::to_string(count));
            std::string a = full.substr(0, count) + std::string(8, '\x80');
            std::string b = full.substr(0, count) + std::string(8, 'A');
            const Utf8Char x =
                TextCodec::decodeUtf8(reinterpret_cast<const unsigned char*>(a.data()), count, policy);
            const Utf8Char y =
                TextCodec::decodeUtf8(reinterpret_cast<const unsigned char*>(b.data()), count, policy);
            EXPECT_EQ(describe({x.kind, x.codePoint, x.length}), describe({y.kind, y.codePoint, y.length}));
            EXPECT_LE(x.length, count);
            if (count == full.size()) {
                EXPECT_EQ(x.codePoint, U'\U0001F600');
            }
        }
    }
}

TEST(TextCodec, Utf16UsesSurrogatePairsAboveBmp) {
    const std::wstring text = L"x\U0001F600";
    std::u16string u = TextCodec::toUtf16(text);
    ASSERT_EQ(u.size(), 3u);
    EXPECT_EQ(u[1], 0xD83D);
    EXPECT_EQ(u[2], 0xDE00);
    EXPECT_EQ(TextCodec::fromUtf16(u), text);
}
