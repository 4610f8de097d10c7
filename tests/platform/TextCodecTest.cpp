#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using platform::TextCodec;

TEST(TextCodec, Utf8RoundTripsEveryPlane) {
    const std::wstring text = L"a\u00e9\u0416\u20ac\U0001F600";
    EXPECT_EQ(TextCodec::toUtf8(text), "a\xc3\xa9\xd0\x96\xe2\x82\xac\xf0\x9f\x98\x80");
    EXPECT_EQ(TextCodec::fromUtf8(TextCodec::toUtf8(text)), text);
}

TEST(TextCodec, InvalidUtf8BecomesReplacementCharacter) {
    struct Case {
        std::string in;
        std::wstring out;
    } cases[] = {
        {"\xff", L"\xFFFD"},
        {"a\xc3", L"a\xFFFD"},           // cut sequence
        {"\xc0\xaf", L"\xFFFD"},         // overlong
        {"\xed\xa0\x80x", L"\xFFFDx"},   // encoded surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(TextCodec::fromUtf8(c.in), c.out) << c.in;
}

TEST(TextCodec, Utf16UsesSurrogatePairsAboveBmp) {
    const std::wstring text = L"x\U0001F600";
    std::u16string u = TextCodec::toUtf16(text);
    ASSERT_EQ(u.size(), 3u);
    EXPECT_EQ(u[1], 0xD83D);
    EXPECT_EQ(u[2], 0xDE00);
    EXPECT_EQ(TextCodec::fromUtf16(u), text);
}
