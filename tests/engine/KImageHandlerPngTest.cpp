/*
 * Checks KImage's PNG decoding and encoding against reference pixels, by round trips and with
 * damaged files. Inputs come from three places: the PngSuite folder, whose tests are skipped when
 * it is absent, encodePng on generated pictures, and files assembled with chunk(). toCgbi rewrites
 * a plain PNG into the CgBI form and cgbiExpected works out the pixels it should then decode to,
 * so both must follow the same colour rules. Refusal tests expect false and look for null pixels
 * or a log line starting with "PNG: ".
 */
#include "engine/KImage.h"
#include "engine/KImageHandlerPng.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

namespace fs = std::filesystem;

bool decodePng(const std::string& bytes, KImage& image) {
    return KImage::decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          &image);
}

std::string encodePng(const KImage& image) {
    unsigned char* bytes = nullptr;
    size_t count = 0;
    if (!KImage::encode(K_IMAGE_PNG, &image, &bytes, &count)) return {};
    std::string out(reinterpret_cast<const char*>(bytes), count);
    delete[] bytes;
    return out;
}

// An image without pixels gives an empty vector, so the pointer arithmetic never starts from null.
std::vector<uint32_t> pngPixelsOf(const KImage& image) {
    if (!image.getPixels()) return {};
    return {image.getPixels(), image.getPixels() + size_t(image.getWidth()) * size_t(image.getHeight())};
}

// The numbers of a JSON array of integers; the expected-pixel files hold nothing else.
std::vector<int> readNumbers(const std::string& path) {
    const std::string text = TempDir::read(path);
    std::vector<int> numbers;
    for (size_t i = 0; i < text.size();) {
        if (isdigit((unsigned char)text[i])) {
            size_t end = i;
            while (end < text.size() && isdigit((unsigned char)text[end]))
                end++;
            numbers.push_back(std::atoi(text.substr(i, end - i).c_str()));
            i = end;
        } else {
            i++;
        }
    }
    return numbers;
}

std::vector<int> channelsOf(const KImage& image) {
    std::vector<int> out;
    for (uint32_t p : pngPixelsOf(image))
        for (int c = 0; c < 4; c++)
            out.push_back(int((p >> (8 * c)) & 0xFF));
    return out;
}

std::string pngSuiteDir() {
    const std::string shared = testsupport::sharedTestData();
    return shared.empty() ? std::string() : shared + "/pngsuite";
}

// Returns the names without extension that start with x when corrupt is true, and the others when
// it is false. Call it only when pngSuiteDir() is not empty, because directory_iterator throws for
// a folder that does not exist.
std::vector<std::string> pngSuiteNames(bool corrupt) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(pngSuiteDir() + "/png")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".png" && (name[0] == 'x') == corrupt) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// ---- PNG chunk surgery, for the CgBI fixtures and the lying headers ----

uint32_t readBigEndian32(const std::string& s, size_t at) {
    // Going through uint8_t stops a byte such as 0x89 from being sign-extended into the upper
    // bits. The caller must make sure that at + 3 is inside the string.
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

std::string bigEndian32(uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

// The length field counts the data alone, while the checksum covers type and data. A chunk is
// therefore 12 bytes longer than its data, and an empty IEND is exactly 12 bytes.
std::string chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return bigEndian32(uint32_t(data.size())) + body + bigEndian32(uint32_t(crc));
}

struct Chunk {
    std::string type, data;
};

std::vector<Chunk> chunksOf(const std::string& png) {
    std::vector<Chunk> chunks;
    // Starts after the eight signature bytes and stops when fewer than 12 bytes, the smallest
    // chunk, remain. Each step is 12 plus the data length, so 25 for an IHDR with its 13 bytes.
    // Checksums are not looked at.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = readBigEndian32(png, at);
        chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// Turns a PNG of the stored colours into Apple's CgBI form: a CgBI chunk first, the zlib wrapper
// stripped from the image data (two header bytes, four checksum bytes), every checksum redone.
// `idatPieces` splits the raw deflate stream over that many IDAT chunks.
std::string toCgbi(const std::string& png, int idatPieces = 1) {
    // The zlib stream runs on across IDAT chunks, so they are joined before its header and
    // checksum are cut off: 100 joined bytes leave 94, taken from offset 2.
    std::string zlibData;
    for (const Chunk& c : chunksOf(png))
        if (c.type == "IDAT") zlibData += c.data;
    const std::string raw = zlibData.substr(2, zlibData.size() - 6);
    // The explicit length keeps the zero byte inside the data. The chunk stands right after the
    // signature, which puts its type at offset 12 of the file.
    std::string out = kSignature + chunk("CgBI", std::string("\x50\x00\x20\x02", 4));
    bool idatDone = false;
    for (const Chunk& c : chunksOf(png)) {
        if (c.type != "IDAT") {
            out += chunk(c.type, c.data);
            continue;
        }
        // The first IDAT already wrote the whole stream, so later ones are dropped.
        if (idatDone) continue;
        // Rounded up so that no more than idatPieces chunks come out: 100 bytes in 3 pieces give
        // 34, 34 and 32. A short stream may give fewer.
        const size_t piece = (raw.size() + size_t(idatPieces) - 1) / size_t(idatPieces);
        for (size_t at = 0; at < raw.size(); at += piece)
            out += chunk("IDAT", raw.substr(at, piece));
        idatDone = true;
    }
    return out;
}

// A minimal PNG whose header says anything: 8-bit RGB, given size, one small IDAT.
std::string pngWithHeader(uint32_t width, uint32_t height, int depth = 8, int colourType = 2) {
    std::string header = bigEndian32(width) + bigEndian32(height);
    header += {char(depth), char(colourType), 0, 0, 0};
    // One filter byte and one RGB pixel, enough for a 1 x 1 picture, so a header that claims more
    // is short of data.
    const std::string rawRow(1 + 3, '\0');
    // compress reads size as the room available and sets it to the bytes used, so packed starts at
    // the worst case and is trimmed afterwards.
    uLongf size = compressBound(uLong(rawRow.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rawRow.data()),
             uLong(rawRow.size()));
    packed.resize(size);
    return kSignature + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

// Blue and alpha wrap at 256, which gives abrupt steps that a lossless format must keep. Alpha
// starts at 0 in the top left corner, so clear pixels occur too.
void fillGradient(KImage& image, int width, int height, bool alpha) {
    ASSERT_TRUE(image.allocatePixels(width, height));
    image.setHasAlpha(alpha);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            image.getPixels()[y * width + x] = KImage::makePixel(
                x * 255 / width, y * 255 / height, (x * y) & 0xFF, alpha ? (x + y) * 7 & 0xFF : 255);
}

} // namespace

TEST(KImageHandlerPng, DecodesEveryValidPngSuiteFileToItsReferencePixels) {
    if (pngSuiteDir().empty())
        GTEST_SKIP() << "shared test data (../shared/testdata/pngsuite) is absent: skipped";
    const std::string dir = pngSuiteDir();
    int checked = 0;
    for (const std::string& name : pngSuiteNames(false)) {
        SCOPED_TRACE(name);
        KImage image;
        ASSERT_TRUE(decodePng(TempDir::read(dir + "/png/" + name + ".png"), image));
        // PngSuite names end in the bit depth, so "basi4a16" is a 16-bit file.
        const bool sixteenBit = name.size() >= 2 && name.substr(name.size() - 2) == "16";
        const std::string to8 = dir + "/json/" + name + "_to8.json";
        const bool hasTo8 = fs::exists(to8);
        std::vector<int> expected = readNumbers(hasTo8 ? to8 : dir + "/json/" + name + ".json");
        // Scales 0..65535 to 0..255 with rounding, since half the divisor is added first: 32768
        // becomes 128 and 65535 becomes 255. A _to8 file is used as it stands.
        if (sixteenBit && !hasTo8)
            for (int& v : expected)
                v = (v * 255 + 32767) / 65535;
        const std::vector<int> got = channelsOf(image);
        ASSERT_EQ(got.size(), expected.size());
        // 16-bit samples are cut to their high byte, the references rounded: one apart at most.
        // The gamma-tagged files ("g*") are held to the same rule: the engine applies no gamma, and
        // their references hold the stored values, not gamma-converted ones.
        int worst = 0;
        for (size_t i = 0; i < got.size(); i++)
            worst = std::max(worst, std::abs(got[i] - expected[i]));
        // A 16-bit sample of 255 shows the allowed step: its high byte is 0, while rounding gives
        // 1. Other depths must match exactly.
        EXPECT_LE(worst, sixteenBit ? 1 : 0);
        checked++;
    }
    // Keeps the test from passing on an empty or half-filled folder.
    EXPECT_GT(checked, 150);
}

TEST(KImageHandlerPng, RefusesEveryCorruptPngSuiteFile) {
    if (pngSuiteDir().empty())
        GTEST_SKIP() << "shared test data (../shared/testdata/pngsuite) is absent: skipped";
    for (const std::string& name : pngSuiteNames(true)) {
        SCOPED_TRACE(name);
        LogCapture log;
        KImage image;
        EXPECT_FALSE(decodePng(TempDir::read(pngSuiteDir() + "/png/" + name + ".png"), image));
        EXPECT_EQ(image.getPixels(), nullptr);
        EXPECT_FALSE(log.linesStartingWith("PNG: ").empty());
    }
}

namespace {

// What a CgBI file of these stored pixels must decode to: blue and red swapped back and, with
// alpha, each colour divided by alpha (integer division; as stored where alpha is 0; a colour
// above its alpha is corrupt and clamps to 255).
std::vector<uint32_t> cgbiExpected(const std::vector<uint32_t>& stored, bool alpha) {
    std::vector<uint32_t> out;
    for (uint32_t p : stored) {
        unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        const unsigned a = p >> 24;
        // Alpha 0 is left out because it would divide by zero; the colours are then only swapped.
        if (alpha && a) {
            r = std::min(255u, r * 255 / a);
            g = std::min(255u, g * 255 / a);
            b = std::min(255u, b * 255 / a);
        }
        out.push_back(KImage::makePixel(r, g, b, a));
    }
    return out;
}

} // namespace

TEST(KImageHandlerPng, DecodesCgbiWithColoursSwappedBackAndUnpremultiplied) {
    // Stored bytes B, G, R, A, premultiplied: a half-transparent orange, an opaque blue, a clear
    // pixel with colour left in it, and a corrupt colour above its alpha.
    KImage stored;
    ASSERT_TRUE(stored.allocatePixels(4, 1));
    stored.setHasAlpha(true);
    uint32_t* p = stored.getPixels();
    p[0] = KImage::makePixel(0, 64, 128, 128); // R 255, G 127, B 0 after un-premultiplying
    p[1] = KImage::makePixel(255, 0, 0, 255);  // blue
    p[2] = KImage::makePixel(9, 8, 7, 0);      // alpha 0: colours stay, only swapped
    // The swap makes red 10 * 255 / 100 = 25 and green 25, while blue comes to 200 * 255 / 100 =
    // 510 and is held at 255.
    p[3] = KImage::makePixel(200, 10, 10, 100);
    const std::string cgbi = toCgbi(encodePng(stored));
    ASSERT_FALSE(cgbi.empty());

    KImage image;
    ASSERT_TRUE(decodePng(cgbi, image));
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_EQ(pngPixelsOf(image),
              (std::vector<uint32_t>{KImage::makePixel(255, 127, 0, 128), KImage::makePixel(0, 0, 255),
                                     KImage::makePixel(7, 8, 9, 0), KImage::makePixel(25, 25, 255, 100)}));

    // A stock libpng refuses the file as it stands; the CgBI chunk is what the handler acts on.
    std::string unmarked = cgbi;
    // Offset 12 is the type of the first chunk, after eight signature bytes and four length bytes.
    // The rest of the file is the same as the one decoded above.
    unmarked.replace(12, 4, "CgBJ");
    LogCapture log;
    EXPECT_FALSE(decodePng(unmarked, image));
}

TEST(KImageHandlerPng, DecodesCgbiWithoutAlphaAndWithSplitImageData) {
    KImage stored;
    fillGradient(stored, 37, 23, false);
    const std::string png = encodePng(stored);
    // One chunk, a few, and many small ones: the deflate data may break off anywhere, so the
    // decoder has to carry its state from one chunk to the next.
    for (int pieces : {1, 3, 50}) {
        SCOPED_TRACE(pieces);
        KImage image;
        ASSERT_TRUE(decodePng(toCgbi(png, pieces), image));
        EXPECT_FALSE(image.hasAlpha());
        EXPECT_EQ(pngPixelsOf(image), cgbiExpected(pngPixelsOf(stored), false));
    }
}

TEST(KImageHandlerPng, DecodesCgbiFormsOfPngSuiteFiles) {
    if (pngSuiteDir().empty())
        GTEST_SKIP() << "shared test data (../shared/testdata/pngsuite) is absent: skipped";
    // Interlaced, paletted with transparency, grey with alpha, 16-bit: each decoded normally and as
    // CgBI must differ by exactly the CgBI colour rules.
    for (const char* name : {"basi6a08", "basn2c08", "tbrn2c08", "basi4a16", "s09i3p02", "basn0g01"}) {
        SCOPED_TRACE(name);
        const std::string png = TempDir::read(pngSuiteDir() + "/png/" + name + ".png");
        KImage plain, cgbi;
        // The plain decode stands for the stored colours, since toCgbi leaves the sample data as
        // it is. No reference files are needed.
        ASSERT_TRUE(decodePng(png, plain));
        ASSERT_TRUE(decodePng(toCgbi(png), cgbi));
        EXPECT_EQ(cgbi.hasAlpha(), plain.hasAlpha());
        EXPECT_EQ(pngPixelsOf(cgbi), cgbiExpected(pngPixelsOf(plain), plain.hasAlpha()));
    }
}

TEST(KImageHandlerPng, RefusesCorruptCgbiFiles) {
    KImage stored;
    fillGradient(stored, 16, 16, true);
    const std::string good = toCgbi(encodePng(stored));
    // find lands on the type, so going back 4 bytes gives the length field where the chunk starts.
    // toCgbi wrote a single IDAT here, so replacing that chunk replaces all the image data.
    const size_t idatAt = good.find("IDAT") - 4;
    const uint32_t idatLength = readBigEndian32(good, idatAt);

    // Same length and a correct checksum, so only the deflate decoder can object. A first byte of
    // 0xFF names the reserved block type 3.
    std::string badDeflate = good.substr(0, idatAt) + chunk("IDAT", std::string(idatLength, '\xFF')) +
                             good.substr(idatAt + 12 + idatLength);
    std::string badChecksum = good;
    badChecksum[idatAt + 8 + idatLength] ^= 1;
    std::string hugeHeader = good;
    const size_t ihdrAt = good.find("IHDR") - 4;
    // A whole IHDR chunk is 25 bytes, 12 plus 13 of data. chunk() gives the new one a valid
    // checksum, so the file is not refused for that instead of its size.
    hugeHeader.replace(
        ihdrAt, 25,
        chunk("IHDR", bigEndian32(30000) + bigEndian32(30000) + std::string("\x08\x06\0\0\0", 5)));

    // The "chunk cut" case keeps 20 bytes of the IDAT chunk: 8 of length and type, and 12 of data.
    // The "end missing" case drops just the 12-byte IEND.
    const struct {
        const char* name;
        std::string bytes;
        std::string line; // empty: any "PNG: " line will do (libpng's own wording)
    } cases[] = {
        {"bad deflate data", badDeflate, "PNG: corrupt CgBI data: bad deflate data"},
        {"chunk cut", good.substr(0, idatAt + 20),
         "PNG: corrupt CgBI data: a chunk runs past the end of the data"},
        {"bad checksum", badChecksum, "PNG: corrupt CgBI data: bad chunk checksum"},
        {"too large", hugeHeader, "PNG: cannot allocate an image of 30000 x 30000 pixels"},
        {"image data missing", good.substr(0, idatAt), ""},
        {"end missing", good.substr(0, good.size() - 12), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        KImage image;
        EXPECT_FALSE(decodePng(c.bytes, image));
        EXPECT_EQ(image.getPixels(), nullptr);
        const auto lines = log.linesStartingWith("PNG: ");
        ASSERT_FALSE(lines.empty());
        if (!c.line.empty()) {
            // The first line has to name the cause; later lines are not compared.
            EXPECT_EQ(lines.front(), c.line);
        }
    }
}

TEST(KImageHandlerPng, RoundTripsThroughTheReader) {
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "RGBA" : "RGB");
        KImage original;
        fillGradient(original, 61, 17, alpha);
        const std::string png = encodePng(original);
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png.substr(0, 8), kSignature);
        // Index 25: 8 signature bytes, 8 of length and type, 8 of width and height, and one of
        // depth come before it. 6 is RGBA and 2 is RGB.
        EXPECT_EQ(png[8 + 8 + 9], alpha ? 6 : 2); // IHDR colour type
        EXPECT_EQ(png[8 + 8 + 8], 8);             // IHDR bit depth
        KImage decoded;
        ASSERT_TRUE(decodePng(png, decoded));
        EXPECT_EQ(decoded.getWidth(), 61);
        EXPECT_EQ(decoded.getHeight(), 17);
        EXPECT_EQ(decoded.hasAlpha(), alpha);
        EXPECT_EQ(pngPixelsOf(decoded), pngPixelsOf(original));
    }
}

// The output array is sized once; a PNG that does not fit must fail, not come out cut.
TEST(KImageHandlerPng, EncodeThatDoesNotFitFailsInsteadOfCuttingTheFile) {
    KImage image;
    fillGradient(image, 40, 30, true);
    const std::string whole = encodePng(image);
    ASSERT_FALSE(whole.empty());

    // Exactly the size of the file, so a perfect fit must still succeed.
    std::vector<unsigned char> buffer(whole.size());
    size_t written = 12345;
    ASSERT_TRUE(KImageHandlerPng::encodeToBuffer(image, buffer.data(), buffer.size(), &written));
    EXPECT_EQ(written, whole.size());
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), whole);

    for (size_t capacity : {whole.size() - 1, whole.size() / 2, size_t(10), size_t(0)}) {
        SCOPED_TRACE(capacity);
        LogCapture log;
        EXPECT_FALSE(KImageHandlerPng::encodeToBuffer(image, buffer.data(), capacity, &written));
        EXPECT_EQ(written, 0u);
        EXPECT_TRUE(log.contains("PNG: library error: output buffer is full"));
    }
}

TEST(KImageHandlerPng, RefusesCutFilesAndLyingHeadersWithALogLine) {
    KImage original;
    fillGradient(original, 20, 20, true);
    const std::string png = encodePng(original);
    // The lengths fall in chosen places: 7 cuts the signature, 8 ends right after it, 20 lies
    // inside IHDR, 33 right after it, and the last two drop IEND or its final byte.
    for (size_t length : {size_t(0), size_t(7), size_t(8), size_t(20), size_t(33), png.size() / 2,
                          png.size() - 12, png.size() - 1}) {
        SCOPED_TRACE(length);
        LogCapture log;
        KImage image;
        EXPECT_FALSE(decodePng(png.substr(0, length), image));
        EXPECT_EQ(image.getPixels(), nullptr);
        EXPECT_FALSE(log.linesStartingWith("PNG: library error: ").empty());
    }

    // pngWithHeader supplies data for a single pixel, so 300 x 300 gets past the size checks and
    // fails on the data. 40000 x 1 needs little memory, so there the side length is what counts.
    // Widths of 0 and 3000000 are turned down by libpng itself, whose default limit is 1000000 a
    // side.
    const struct {
        uint32_t width, height;
        std::string line;
    } sizes[] = {
        {100000, 100000, "PNG: cannot allocate an image of 100000 x 100000 pixels"},
        {20000, 20000, "PNG: cannot allocate an image of 20000 x 20000 pixels"},
        {40000, 1, "PNG: cannot allocate an image of 40000 x 1 pixels"},
        {3000000, 1, "PNG: library error: Invalid IHDR data"},
        {0, 5, "PNG: library error: Invalid IHDR data"},
        {300, 300, "PNG: library error: Not enough image data"},
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.line);
        LogCapture log;
        KImage image;
        EXPECT_FALSE(decodePng(pngWithHeader(s.width, s.height), image));
        EXPECT_EQ(image.getPixels(), nullptr);
        const auto lines = log.linesStartingWith("PNG: ");
        // Other lines may be logged as well, so the wanted one may stand anywhere.
        EXPECT_NE(std::find(lines.begin(), lines.end(), s.line), lines.end())
            << ::testing::PrintToString(lines);
    }
}
