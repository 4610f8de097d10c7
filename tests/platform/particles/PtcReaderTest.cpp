/*
 * Checks the particle text reader from both sides: texts it must turn into emitters and texts it
 * must refuse with an exact message. Two tables drive most of the work. The entries of the first
 * carry a function that inspects the parsed EffectFile, and those of the second carry the expected
 * error text. Both go through a small Read helper that hands the reader a pointer and a length.
 * Separate tests at the end cover the limits on file size and emitter count, and the promise to
 * stop at the given length. No file on disk is needed.
 */
#include <gtest/gtest.h>

#include "platform/particles/PtcReader.h"

#include <functional>
#include <string>

using particles::EffectFile;
using particles::EmitterDesc;
using particles::EmitterShape;
using particles::FrameChoice;
using particles::PtcReader;

namespace {

// Passes the length along with the pointer, so a text with a zero byte inside reaches the reader
// whole instead of ending there.
bool Read(const std::string& text, EffectFile& out, std::string& error) {
    return PtcReader::Read(text.data(), text.size(), out, error);
}

// ---- Files that read ----

struct GoodCase {
    const char* name;
    std::string text;
    // Runs after the read has succeeded, so it may look straight at the emitters.
    std::function<void(const EffectFile&)> check;
};

// GoogleTest finds this by argument lookup and prints the case name in failures; without it the
// parameter would be shown as raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.name;
}

class PtcReaderGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(PtcReaderGood, ReadsTheFile) {
    EffectFile file;
    // Starts with text in it, so the later comparison with an empty string proves that a
    // successful read clears the old message.
    std::string error = "untouched";
    // Must be an ASSERT: going on after a failed read would let the check index an empty emitter
    // list.
    ASSERT_TRUE(Read(GetParam().text, file, error)) << error;
    EXPECT_EQ(error, "");
    GetParam().check(file);
}

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, PtcReaderGood,
    ::testing::Values(
        GoodCase{"EveryValue",
                 "# a camp fire\n"
                 "ptc 1\n"
                 "emitter \"fire big\"   # the name may hold spaces\n"
                 "  position 512 600\n  seed 17\n  duration 2000\n  loop 0\n  interval1 1500\n"
                 "  rate 120\n  max 300\n  life 900 300\n  speed 80 20\n  direction -90 15\n"
                 "  size 24 8\n  grow 0.5\n  rotation 10 180\n  spin 90 45\n  gravity 0 -40\n"
                 "  shape rect 40 10\n  blend additive\n"
                 "  color 0 255 220 120\n  color 1 255 60 0\n  alpha 0 0\n  alpha 0.2 255\n  alpha 1 0\n"
                 "  texture flame1.png 32 32\n  texture sub/flame2.png 16 64\n  animate random\n"
                 "end\n",
                 [](const EffectFile& f) {
                     // An ASSERT inside this function leaves just the function, which is enough
                     // here because nothing follows the call in the test body.
                     ASSERT_EQ(f.emitters.size(), 1u);
                     const EmitterDesc& e = *f.emitters[0];
                     EXPECT_EQ(e.name, "fire big");
                     EXPECT_FLOAT_EQ(e.x, 512);
                     EXPECT_FLOAT_EQ(e.y, 600);
                     EXPECT_EQ(e.seed, 17u);
                     EXPECT_FLOAT_EQ(e.duration, 2000);
                     // The default is 1, as the next case shows, so 0 proves that the value was
                     // read from the file.
                     EXPECT_EQ(e.loop, 0);
                     EXPECT_FLOAT_EQ(e.interval1, 1500);
                     EXPECT_FLOAT_EQ(e.rate, 120);
                     EXPECT_EQ(e.maxParticles, 300);
                     EXPECT_FLOAT_EQ(e.life, 900);
                     EXPECT_FLOAT_EQ(e.lifeSpread, 300);
                     EXPECT_FLOAT_EQ(e.speed, 80);
                     EXPECT_FLOAT_EQ(e.direction, -90);
                     EXPECT_FLOAT_EQ(e.directionSpread, 15);
                     EXPECT_FLOAT_EQ(e.size, 24);
                     EXPECT_FLOAT_EQ(e.grow, 0.5f);
                     EXPECT_FLOAT_EQ(e.rotationSpread, 180);
                     EXPECT_FLOAT_EQ(e.spin, 90);
                     EXPECT_FLOAT_EQ(e.gravityY, -40);
                     EXPECT_EQ(e.shape, EmitterShape::Rect);
                     EXPECT_FLOAT_EQ(e.shapeWidth, 40);
                     EXPECT_FLOAT_EQ(e.shapeHeight, 10);
                     EXPECT_TRUE(e.additive);
                     // Green runs from 220 at time 0 to 60 at time 1, so halfway it is (220 + 60)
                     // / 2 = 140.
                     EXPECT_FLOAT_EQ(e.green.At(0.5f), 140);
                     // Time 0.1 lies halfway between the keys at 0 (value 0) and 0.2 (value 255),
                     // which gives 127.5. Taking the keys as evenly spread would give another
                     // value.
                     EXPECT_FLOAT_EQ(e.alpha.At(0.1f), 127.5f);
                     EXPECT_FLOAT_EQ(e.alpha.At(1.0f), 0);
                     ASSERT_EQ(e.frames.size(), 2u);
                     // A subfolder is allowed in a texture name; leaving the texture folder with
                     // ".." or a leading slash is refused in the error cases.
                     EXPECT_EQ(e.frames[1].file, "sub/flame2.png");
                     EXPECT_EQ(e.frames[1].width, 16);
                     EXPECT_EQ(e.frames[1].height, 64);
                     EXPECT_EQ(e.frameChoice, FrameChoice::Random);
                 }},
        GoodCase{"DefaultsAndWhiteOpaqueColour", "ptc 1\r\nemitter a\r\ntexture a.png 8 8\r\nend",
                 [](const EffectFile& f) {
                     // This text has CRLF line ends and no line end after the last "end", so it
                     // also covers both of those.
                     ASSERT_EQ(f.emitters.size(), 1u);
                     const EmitterDesc& e = *f.emitters[0];
                     EXPECT_EQ(e.loop, 1);
                     EXPECT_EQ(e.seed, 1u);
                     EXPECT_FALSE(e.additive);
                     EXPECT_EQ(e.shape, EmitterShape::Point);
                     // With no colour or alpha keys in the file the curves still give 255 at any
                     // sampled time, not 0, which would make the particles black or invisible.
                     EXPECT_FLOAT_EQ(e.red.At(0.3f), 255);
                     EXPECT_FLOAT_EQ(e.alpha.At(0.9f), 255);
                 }},
        GoodCase{"EmittersInFileOrder",
                 "ptc 1\nemitter second\ntexture a.png 8 8\nend\nemitter first\ntexture a.png 8 8\nend\n",
                 [](const EffectFile& f) {
                     // The names are chosen so that sorting them would swap the two emitters and
                     // fail the test.
                     ASSERT_EQ(f.emitters.size(), 2u);
                     EXPECT_EQ(f.emitters[0]->name, "second");
                     EXPECT_EQ(f.emitters[1]->name, "first");
                 }},
        // A file may hold no emitter; the effect that opens it deals with that.
        GoodCase{"NoEmitter", "# nothing yet\nptc 1\n\n",
                 [](const EffectFile& f) { EXPECT_TRUE(f.emitters.empty()); }},
        GoodCase{"CircleAndLineShapes",
                 "ptc 1\nemitter c\nshape circle 12\ntexture a.png 8 8\nend\n"
                 "emitter l\nshape line 30\ntexture a.png 8 8\nend\n",
                 [](const EffectFile& f) {
                     ASSERT_EQ(f.emitters.size(), 2u);
                     EXPECT_EQ(f.emitters[0]->shape, EmitterShape::Circle);
                     EXPECT_FLOAT_EQ(f.emitters[0]->shapeWidth, 12);
                     EXPECT_EQ(f.emitters[1]->shape, EmitterShape::Line);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Files that do not ----

struct BadCase {
    const char* name;
    std::string text;
    // Compared in full, line number included, so rewording a message in the reader means changing
    // it here too.
    const char* message;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class PtcReaderBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(PtcReaderBad, FailsWithItsMessageAndNoEmitters) {
    EffectFile file;
    // Leaves an entry from before the call, so the last check shows that a failed read empties the
    // list and does not merely add nothing to it.
    file.emitters.push_back(nullptr);
    std::string error;
    EXPECT_FALSE(Read(GetParam().text, file, error));
    EXPECT_EQ(error, GetParam().message);
    EXPECT_TRUE(file.emitters.empty());
}

const std::string kOpen = "ptc 1\nemitter a\n";

INSTANTIATE_TEST_SUITE_P(
    Errors, PtcReaderBad,
    ::testing::Values(
        BadCase{"Empty", "", "line 1: the file does not begin with \"ptc 1\""},
        BadCase{"OtherHeader", "\n# comment\nparticles 1\n",
                "line 3: the file does not begin with \"ptc 1\""},
        BadCase{"NewerVersion", "ptc 2\n", "line 1: version 2 is not supported (this reader knows 1)"},
        BadCase{"VersionNotANumber", "ptc one\n", "line 1: \"one\" is not a whole number"},
        BadCase{"UnknownKeyword", kOpen + "colour 0 1 2 3\n", "line 3: unknown keyword \"colour\""},
        BadCase{"PropertyOutsideEmitter", "ptc 1\nrate 5\n", "line 2: \"rate\" outside an emitter"},
        BadCase{"TooFewValues", kOpen + "life 900\n",
                "line 3: \"life\" takes 2 values, not 1 (milliseconds and spread)"},
        BadCase{"NotANumber", kOpen + "rate lots\n", "line 3: \"lots\" is not a number"},
        BadCase{"NotFinite", kOpen + "rate inf\n", "line 3: \"inf\" is not a number"},
        BadCase{"OutOfRange", kOpen + "rate 1e9\n", "line 3: rate 1e9 is out of range 0..20000"},
        BadCase{"LoopOutOfRange", kOpen + "loop 3\n", "line 3: loop 3 is out of range 0..2"},
        BadCase{"GivenTwice", kOpen + "rate 5\nrate 6\n", "line 4: \"rate\" is given twice in emitter \"a\""},
        BadCase{"KeysOutOfOrder", kOpen + "alpha 0.5 10\nalpha 0.2 20\n",
                "line 4: alpha keys must come in increasing time order"},
        BadCase{"UnknownShape", kOpen + "shape star 3\n",
                "line 3: unknown shape \"star\" (point, rect, circle or line)"},
        BadCase{"UnknownBlend", kOpen + "blend screen\n",
                "line 3: unknown blend \"screen\" (additive or alpha)"},
        BadCase{
            "TextureOutsideFolder", kOpen + "texture ../../secret.png 8 8\n",
            "line 3: texture name \"../../secret.png\" must be a relative path inside the texture folder"},
        BadCase{"AbsoluteTexture", kOpen + "texture /etc/a.png 8 8\n",
                "line 3: texture name \"/etc/a.png\" must be a relative path inside the texture folder"},
        BadCase{"TextureTooBig", kOpen + "texture a.png 4096 8\n",
                "line 3: texture width 4096 is out of range 1..1024"},
        BadCase{"NoTexture", kOpen + "rate 5\nend\n", "line 4: emitter \"a\" names no texture"},
        BadCase{"NoEnd", kOpen + "texture a.png 8 8\n", "line 3: emitter \"a\" (line 2) has no \"end\""},
        BadCase{"NestedEmitter", kOpen + "emitter b\n",
                "line 3: \"emitter\" inside emitter \"a\" (missing \"end\")"},
        BadCase{"EndWithoutEmitter", "ptc 1\nend\n", "line 2: \"end\" without an emitter"},
        BadCase{"SameNameTwice", kOpen + "texture a.png 8 8\nend\nemitter a\n",
                "line 5: a second emitter named \"a\""},
        BadCase{"UnclosedQuote", "ptc 1\nemitter \"a\n", "line 2: a quoted word has no closing quote"},
        BadCase{"ControlCharacter", std::string("ptc 1\nemitter a\0b\n", 16),
                "line 2: control character 0x00"},
        BadCase{"LongLine", "ptc 1\n# " + std::string(5000, 'x') + "\n", "line 2: longer than 4096 bytes"},
        BadCase{"EmptyName", "ptc 1\nemitter \"\"\n", "line 2: an emitter name must have 1 to 255 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PtcReader, RefusesFilesLargerThanItsLimit) {
    // Six bytes over the limit. The header is valid and blank lines are allowed, so size is the
    // one reason left to refuse the text, and the message carries no line number.
    const std::string text = "ptc 1\n" + std::string(PtcReader::kMaxFileBytes, '\n');
    EffectFile file;
    std::string error;
    EXPECT_FALSE(Read(text, file, error));
    EXPECT_EQ(error, "the file is larger than 1048576 bytes");
}

TEST(PtcReader, RefusesMoreEmittersThanItsLimit) {
    std::string text = "ptc 1\n";
    // Running to i == kMaxEmitters writes one emitter too many. The numbered names keep the error
    // for a repeated name from coming first.
    for (size_t i = 0; i <= PtcReader::kMaxEmitters; ++i)
        text += "emitter e" + std::to_string(i) + "\ntexture a.png 8 8\nend\n";
    EffectFile file;
    std::string error;
    EXPECT_FALSE(Read(text, file, error));
    EXPECT_EQ(error, "line 194: more than 64 emitters");
}

TEST(PtcReader, ReadsNoByteBeyondTheSizeItIsGiven) {
    // The buffer goes on past the size with a line that would be an error.
    const std::string text = "ptc 1\nemitter a\ntexture a.png 8 8\nend\nrate 5\n";
    // The offset of "rate" is also the count of bytes before it, so the given part ends just after
    // the line feed of "end".
    const size_t size = text.find("rate");
    EffectFile file;
    std::string error;
    EXPECT_TRUE(PtcReader::Read(text.data(), size, file, error)) << error;
    EXPECT_EQ(file.emitters.size(), 1u);
}

} // namespace
