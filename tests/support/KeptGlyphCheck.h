#pragma once
#include <gtest/gtest.h>

#include <cstdint>

namespace testsupport {

// The glyph a face keeps for each code of `codes` is the one its own lookup gives, field by field,
// and a code the lookup does not know is not kept either. `Face` exposes findGlyph and keptGlyph.
template <typename Face, typename Codes>
void ExpectKeptGlyphsAsLookedUp(Face& face, const Codes& codes, const char* when) {
    for (int32_t c : codes) {
        typename Face::Glyph direct, scratch;
        const bool has = face.findGlyph(c, direct);
        const typename Face::Glyph* kept = face.keptGlyph(c, scratch);
        ASSERT_EQ(kept != nullptr, has) << when << ", code " << c;
        if (!has) continue;
        EXPECT_EQ(kept->page, direct.page) << when << ", code " << c;
        EXPECT_EQ(kept->pageIndex, direct.pageIndex) << when << ", code " << c;
        EXPECT_EQ(kept->srcLeft, direct.srcLeft) << when << ", code " << c;
        EXPECT_EQ(kept->srcTop, direct.srcTop) << when << ", code " << c;
        EXPECT_EQ(kept->srcRight, direct.srcRight) << when << ", code " << c;
        EXPECT_EQ(kept->srcBottom, direct.srcBottom) << when << ", code " << c;
        EXPECT_EQ(kept->advance, direct.advance) << when << ", code " << c;
        EXPECT_EQ(kept->kerning, direct.kerning) << when << ", code " << c;
        EXPECT_EQ(kept->leftOffset, direct.leftOffset) << when << ", code " << c;
        EXPECT_EQ(kept->topOffset, direct.topOffset) << when << ", code " << c;
    }
}

} // namespace testsupport
