#pragma once
#include "engine/KImage.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <string>

namespace testsupport {

// Writes a small bitmap font: "<name>.xml" (a "ZevezFont" description) and its glyph page
// "page0.png" beside it. The page is 64 x 8 opaque white; the glyphs "abcd^xyz " sit side by side,
// glyph i at x = 4i, 3 pixels wide and 8 high, each advancing 4 pixels. Metrics: ascent 20 (22
// once read), descent 5, height 30, size 12, kerning as given.
inline void writeBitmapFont(const TempDir& dir, const std::string& name, int kerning = 0,
                            const std::string& extraPlanes = {}, const std::string& extraChars = {}) {
    KImage page;
    if (page.allocatePixels(64, 8)) {
        for (int i = 0; i < 64 * 8; ++i)
            page.getPixels()[i] = KImage::makePixel(255, 255, 255, 255);
        page.setHasAlpha(true);
        unsigned char* bytes = nullptr;
        size_t count = 0;
        if (KImage::encode(K_IMAGE_PNG, &page, &bytes, &count)) {
            dir.write("page0.png", std::string(reinterpret_cast<char*>(bytes), count));
            delete[] bytes;
        }
    }
    std::string xml =
        "<?xml version=\"1.0\"?>\n<ZevezFont name=\"Test Face\" style=\"Bold\" size=\"12\" ascent=\"20\" "
        "descent=\"5\" height=\"30\" kerning=\"" +
        std::to_string(kerning) + "\">\n  <ImagePlanes>\n    <Plane id=\"0\" path=\"page0.png\"/>\n" +
        extraPlanes + "  </ImagePlanes>\n  <FontTable>\n";
    const std::string glyphs = "abcd^xyz ";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        char line[256];
        std::snprintf(
            line, sizeof line,
            "    <Char code=\"%c\" graphic_id=\"0\" sx1=\"%d\" sy1=\"0\" sx2=\"%d\" sy2=\"7\" advance=\"4\" "
            "x_offset=\"0\" y_offset=\"0\"/>\n",
            glyphs[i], int(i) * 4, int(i) * 4 + 2);
        xml += line;
    }
    xml += extraChars + "  </FontTable>\n</ZevezFont>\n";
    dir.write(name + ".xml", xml);
}

} // namespace testsupport
