// Feeds outside bytes to the bitmap-font description reader as a whole "ZevezFont" file. Without
// an image cache the glyph pages are not looked up, so the run never touches the disk; the
// metrics and every character record must come out whatever the bytes.
#include "framework/TideFont.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TideFont font;
    const bool ok = font.ParseXMLData(data, size, L"fuzz/");
    (void)ok;
    // Read every value; the sums are in double, since the file may hold any number and adding
    // them is the harness's doing, not the reader's.
    volatile double sink = double(font.GetAscent()) + font.GetDescent() + font.GetLeading() + font.GetHeight();
    for (const TideFont::Glyph& g : font.GetGlyphs())
        sink = sink + double(g.codePoint) + double(g.advance) + double(g.left) + double(g.right) + double(g.page);
    for (int i = 0; i < TideFont::kMaxPages; ++i) {
        if (font.GetPage(i)) std::abort(); // nothing can load without a cache
    }
    (void)font.GetName().size();
    return 0;
}
