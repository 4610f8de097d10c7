// The scene media of the sample scenes: their statements in the description, the nodes and files
// they become, and the sample tree's media read back with the game's own readers.
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KImage.h"
#include "engine/KResource.h"
#include "engine/KVideo.h"
#include "platform/FileSystem.h"
#include "platform/particles/PtcReader.h"
#include "engine/KModel_ext.h"
#include "scenes/SceneFileReader.h"
#include "scenes/VaoAnimation.h"
#include "scenes/VertexAnimationManager.h"
#include "tools/SampleDataWriter.h"
#include "tools/SampleParticleEffects.h"
#include "tools/SampleSceneDescription.h"
#include "tools/SampleSceneWriter.h"
#include "tools/SampleVertexAnimations.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using sampledata::SampleDataWriter;
using sampledata::SampleParticleEffects;
using sampledata::SampleSceneDescription;
using sampledata::SampleSceneWriter;
using sampledata::SampleVertexAnimations;
using testsupport::narrow;
using testsupport::TempDir;
using testsupport::wide;

namespace {

using Object = SampleSceneDescription::Object;
using Tide::SceneNodeRecord;

// Reads the whole font in binary mode, so no byte is translated. The scene writer takes these
// bytes when it writes; a file that does not open gives an empty string.
std::string fontBytes() {
    std::ifstream in(SampleDataWriter::defaultFontFile(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The image ids of a folder's resources.xml (the folder in any letter case) with the paths of their
// pictures.
std::map<std::string, std::string> imagesOf(const std::string& folder) {
    // Stays empty when the file does not open, so a caller finds no picture and its own assertion
    // names the missing id.
    std::map<std::string, std::string> images;
    Tide::XMLParser parser;
    if (!parser.OpenFileNarrow(platform::FileSystem::resolve(folder + "/resources.xml"))) return images;
    std::string prefix;
    Tide::XMLElement e;
    while (parser.NextElement(&e)) {
        if (e.type != Tide::XMLElement::kStartTag) continue;
        // The prefix holds for the Image elements that follow, until another SetDefaults replaces
        // it. With the prefix "P_" an id "lamp" is stored as "P_lamp", the form in which nodes
        // name their pictures.
        if (e.value == L"SetDefaults") prefix = narrow(e.GetAttribute(L"idprefix", L""));
        if (e.value == L"Image")
            images[prefix + narrow(e.GetAttribute(L"id", L""))] = narrow(e.GetAttribute(L"path", L""));
    }
    return images;
}

// Decodes a PNG of the tree; its size, or (0, 0) when it does not decode.
std::pair<int, int> pictureSize(const std::string& path) {
    std::vector<unsigned char> bytes;
    KImage image;
    // Reading comes first and decoding is skipped when it fails. Both failures give (0, 0), which
    // no expected size equals, so callers need no separate check for a missing file.
    if (!platform::FileSystem::readFile(path, bytes) ||
        !KImage::decode(K_IMAGE_PNG, bytes.data(), bytes.size(), &image))
        return {0, 0};
    return {image.getWidth(), image.getHeight()};
}

// Returns the first node of that name, or null. The pointer leads into the caller's vector and
// holds only as long as that vector is neither changed nor destroyed.
const SceneNodeRecord* nodeNamed(const std::vector<SceneNodeRecord>& nodes, const std::string& name) {
    for (const SceneNodeRecord& node : nodes)
        if (node.objectName == name) return &node;
    return nullptr;
}

// ---- Reading the statements ----

TEST(SampleSceneMedia, ReadsEachMediaStatementWithItsOptions) {
    const std::string text =
        "scene A \"A\" #000000\n"
        "    vertexanim door door\n"
        "    vertexanim arrow ARROW at 100 200 play firstframe looped layer 4\n"
        "    particles spray sample_spray\n"
        "    particles glow hint_maiage at 5 6 playAlways looped scale 0.5 jump 1.5 layer 3\n"
        "    lightmap lamp 10 20 30 40 #ffd080\n"
        "    lightmap fire 1 2 3 4 #ff0000 flicker 200 50 2 0.25 layer 6\n"
        "    lightmap star 1 2 3 4 #ffffff random 180 30 paused\n"
        "    movie sea 640 600 1280 336 waves\n"
        "    movie tv 1 2 3 4 news playAlways looped layer 2\n"
        "    frames buoy 300 620 70 70 #d04030 4\n"
        "    frames sign 1 2 3 4 #102030 1 order \"0^3\" fps 12 play none looped layer 9\n"
        "    vertexanim turtle turtle flicker 200 100 0.5 0.25\n"
        "    crossfade window 470 270 70 60 #ffe0a0 #ff9040\n"
        "    crossfade sky 1 2 3 4 #000000 #ffffff range1 60 230 range2 40 200 times 0.8 1.6 instant\n";
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse(text, "m.txt")) << description.errorText();
    const auto& objects = description.scenes()[0].objects;
    // Fatal, because the checks below reach the objects by name through pointers, and a name that
    // was not read would give a null one.
    ASSERT_EQ(objects.size(), 14u);
    // Points into the description's own objects, which stay in place because nothing is parsed
    // after this.
    std::map<std::string, const Object*> by;
    for (const Object& object : objects)
        by[object.name] = &object;

    // Vertex animations: their own place unless "at"; play "always" unless given.
    EXPECT_EQ(by["door"]->kind, Object::kVertexAnimation);
    // The name and the animation are separate words: the arrow below is an object "arrow" that
    // plays "ARROW".
    EXPECT_EQ(by["door"]->media, "door");
    EXPECT_FALSE(by["door"]->ownPosition);
    EXPECT_EQ(by["door"]->playType, "always");
    EXPECT_FALSE(by["door"]->looped);
    // 10 is the layer of an object that gives none.
    EXPECT_EQ(by["door"]->layer, 10);
    EXPECT_TRUE(by["arrow"]->ownPosition);
    EXPECT_FLOAT_EQ(by["arrow"]->x, 100.0f);
    EXPECT_FLOAT_EQ(by["arrow"]->y, 200.0f);
    EXPECT_EQ(by["arrow"]->playType, "firstframe");
    EXPECT_TRUE(by["arrow"]->looped);
    EXPECT_EQ(by["arrow"]->layer, 4);

    // Particle effects: their own scale (-1) and no jump unless given.
    EXPECT_EQ(by["spray"]->kind, Object::kParticles);
    // Effects have no play type; whether they start by themselves is this flag, set by the word
    // playAlways.
    EXPECT_FALSE(by["spray"]->playAlways);
    EXPECT_FLOAT_EQ(by["spray"]->scale, -1.0f);
    EXPECT_FLOAT_EQ(by["spray"]->timeJump, 0.0f);
    EXPECT_EQ(by["glow"]->media, "hint_maiage");
    EXPECT_TRUE(by["glow"]->ownPosition && by["glow"]->playAlways && by["glow"]->looped);
    EXPECT_FLOAT_EQ(by["glow"]->scale, 0.5f);
    EXPECT_FLOAT_EQ(by["glow"]->timeJump, 1.5f);
    EXPECT_EQ(by["glow"]->layer, 3);

    // Light maps: a regular flicker 250 / 20 every 1.3 to 1.8 s unless given.
    struct LightCase {
        // One row for each way to write a light: without options, with "flicker" and its four
        // numbers, and with "random" and its two.
        const char* name;
        bool regular;
        int high, low;
        float time, extra;
        bool paused;
    };
    // The star gives only its alphas, 180 and 30, so it keeps the default times 1.3 and 0.5. The
    // second time is an addition to the first: 1.3 + 0.5 is the 1.8 s at the upper end.
    for (const LightCase& c : {LightCase{"lamp", true, 250, 20, 1.3f, 0.5f, false},
                               LightCase{"fire", true, 200, 50, 2.0f, 0.25f, false},
                               LightCase{"star", false, 180, 30, 1.3f, 0.5f, true}}) {
        SCOPED_TRACE(c.name);
        const Object& light = *by[c.name];
        EXPECT_EQ(light.kind, Object::kLightMap);
        EXPECT_EQ(light.regular, c.regular);
        EXPECT_EQ(light.highAlpha, c.high);
        EXPECT_EQ(light.lowAlpha, c.low);
        EXPECT_FLOAT_EQ(light.time, c.time);
        EXPECT_FLOAT_EQ(light.extraTime, c.extra);
        EXPECT_EQ(light.paused, c.paused);
    }
    // The colour is split into its bytes: #ffd080 has the green part d0.
    EXPECT_EQ(by["lamp"]->colour.g, 0xd0);
    EXPECT_FLOAT_EQ(by["lamp"]->height, 40.0f);

    EXPECT_EQ(by["sea"]->kind, Object::kMovie);
    EXPECT_EQ(by["sea"]->media, "waves");
    // The sea gives neither word and the tv gives both, so each flag is seen in both states.
    EXPECT_FALSE(by["sea"]->playAlways || by["sea"]->looped);
    EXPECT_TRUE(by["tv"]->playAlways && by["tv"]->looped);
    EXPECT_FLOAT_EQ(by["sea"]->width, 1280.0f);

    // Frame players: all frames in turn at 8 a second unless given.
    EXPECT_EQ(by["buoy"]->kind, Object::kFramePlayer);
    EXPECT_EQ(by["buoy"]->frameCount, 4);
    // Without an order the player gets the range over its frames, counted from 0: four frames give
    // "0-3".
    EXPECT_EQ(by["buoy"]->order, "0-3");
    EXPECT_EQ(by["buoy"]->fps, 8);
    EXPECT_EQ(by["buoy"]->playType, "always");
    EXPECT_EQ(by["sign"]->order, "0^3");
    EXPECT_EQ(by["sign"]->fps, 12);
    EXPECT_EQ(by["sign"]->playType, "none");
    EXPECT_TRUE(by["sign"]->looped);
    EXPECT_EQ(by["sign"]->layer, 9);
    // The line is kept for later error messages and counts from 1; the sign is the twelfth line of
    // the text.
    EXPECT_EQ(by["sign"]->line, 12);
    // A flickering vertex animation and the cross-fades: phases of 1 to 2 s and the whole alpha
    // range unless given.
    EXPECT_FALSE(by["door"]->flicker);
    // The four numbers after "flicker" are read as for a light: high alpha 200, low alpha 100,
    // time 0.5 and extra time 0.25.
    EXPECT_TRUE(by["turtle"]->flicker);
    EXPECT_EQ(by["turtle"]->highAlpha, 200);
    EXPECT_FLOAT_EQ(by["turtle"]->extraTime, 0.25f);
    // The lamp has the default flicker values and still says false here: the flag records that the
    // option was written, as it was for the fire, and not whether the light changes.
    EXPECT_FALSE(by["lamp"]->flicker);
    EXPECT_TRUE(by["fire"]->flicker);
    const Object& window = *by["window"];
    EXPECT_EQ(window.kind, Object::kCrossFade);
    EXPECT_EQ(window.colour.g, 0xe0);
    EXPECT_EQ(window.colour2.b, 0x40);
    // The window gives no ranges, so one end of each is compared with the default span of 20 to
    // 250. The sky below gives both ranges, and all four of its ends are checked.
    EXPECT_EQ(window.range1[0], 20);
    EXPECT_EQ(window.range2[1], 250);
    // For a cross-fade the two fields hold the shorter and the longer length of a phase, 1 and 2
    // s. The second is not added to the first as it is for a light.
    EXPECT_FLOAT_EQ(window.time, 1.0f);
    EXPECT_FLOAT_EQ(window.extraTime, 2.0f);
    EXPECT_FALSE(window.instant);
    const Object& sky = *by["sky"];
    EXPECT_EQ(sky.range1[0], 60);
    EXPECT_EQ(sky.range1[1], 230);
    EXPECT_EQ(sky.range2[0], 40);
    EXPECT_EQ(sky.range2[1], 200);
    EXPECT_FLOAT_EQ(sky.time, 0.8f);
    EXPECT_FLOAT_EQ(sky.extraTime, 1.6f);
    EXPECT_TRUE(sky.instant);
    for (const Object& object : objects)
        EXPECT_TRUE(object.isMedia()) << object.name;
}

// A piece of description and the complete error text it must lead to. The parser's mistakes and
// the writer's refusals further down both use it.
struct MistakeCase {
    const char* text;
    const char* message;
};

class SampleSceneMediaMistake : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(SampleSceneMediaMistake, StopsWithTheFileAndLine) {
    SampleSceneDescription description;
    EXPECT_FALSE(description.parse(std::string("scene A x #000000\n") + GetParam().text, "m.txt"));
    EXPECT_EQ(description.errorText(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, SampleSceneMediaMistake,
    ::testing::Values(
        MistakeCase{"vertexanim door\n", "m.txt:2: vertexanim takes: NAME ANIMATION"},
        MistakeCase{"particles spray\n", "m.txt:2: particles takes: NAME EFFECT"},
        MistakeCase{"vertexanim a ../door\n", "m.txt:2: \"../door\" cannot be a file name"},
        MistakeCase{"vertexanim a door at 1\n", "m.txt:2: unknown option at"},
        MistakeCase{"vertexanim a door at 1 x\n", "m.txt:2: bad number x"},
        MistakeCase{"vertexanim a door play loop\n",
                    "m.txt:2: play is always, firstframe, lastframe or none, not loop"},
        MistakeCase{"vertexanim a door playAlways\n", "m.txt:2: unknown option playAlways"},
        MistakeCase{"particles a spray scale 0\n", "m.txt:2: scale is above 0 and at most 100, not 0"},
        MistakeCase{"particles a spray jump -1\n", "m.txt:2: jump is 0 .. 600 seconds, not -1"},
        MistakeCase{"particles a spray play always\n", "m.txt:2: unknown option play"},
        MistakeCase{"lightmap a 1 2 3 4\n", "m.txt:2: lightmap takes: NAME X Y W H #colour"},
        MistakeCase{"lightmap a 1 2 3 4 #ffffff flicker 256 20 1 1\n",
                    "m.txt:2: flicker alphas are 0 .. 255, not 256 20"},
        MistakeCase{"lightmap a 1 2 3 4 #ffffff flicker 250 20 0 1\n",
                    "m.txt:2: flicker times are above 0 and 0 or more seconds (at most 600), not 0 1"},
        MistakeCase{"lightmap a 1 2 3 4 #ffffff random 250 -1\n",
                    "m.txt:2: random alphas are 0 .. 255, not 250 -1"},
        MistakeCase{"lightmap a 1 2 3 4 #ffffff looped\n", "m.txt:2: unknown option looped"},
        MistakeCase{"lightmap a 1 2 0 4 #ffffff\n", "m.txt:2: an object needs a width and a height above 0"},
        MistakeCase{"movie a 1 2 3 4\n", "m.txt:2: movie takes: NAME X Y W H MOVIE"},
        MistakeCase{"movie a 1 2 3 4 sea/waves\n", "m.txt:2: \"sea/waves\" cannot be a file name"},
        MistakeCase{"frames a 1 2 3 4 #ffffff\n", "m.txt:2: frames takes: NAME X Y W H #colour COUNT"},
        MistakeCase{"frames a 1 2 3 4 #ffffff 0\n", "m.txt:2: a frame player has 1 .. 32 frames, not 0"},
        MistakeCase{"frames a 1 2 3 4 #ffffff 33\n", "m.txt:2: a frame player has 1 .. 32 frames, not 33"},
        MistakeCase{"frames a 1 2 3 4 #ffffff 4 order 0-4\n",
                    "m.txt:2: order plays frames 0 .. 3 (joined by ',', '-' and '^'), not \"0-4\""},
        MistakeCase{"frames a 1 2 3 4 #ffffff 4 fps 0\n", "m.txt:2: fps is 1 .. 100, not 0"},
        MistakeCase{"vertexanim a door flicker 250 20 1\n", "m.txt:2: unknown option flicker"},
        MistakeCase{"particles a spray flicker 250 20 1 1\n", "m.txt:2: unknown option flicker"},
        MistakeCase{"crossfade a 1 2 3 4 #ffffff\n",
                    "m.txt:2: crossfade takes: NAME X Y W H #colour #colour"},
        MistakeCase{"crossfade a 1 2 3 4 #ffffff white\n", "m.txt:2: bad colour white"},
        MistakeCase{"crossfade a 1 2 3 4 #ffffff #000000 range1 200 100\n",
                    "m.txt:2: range1 is two alphas 0 .. 255, the lower first, not 200 100"},
        MistakeCase{"crossfade a 1 2 3 4 #ffffff #000000 range2 0 300\n",
                    "m.txt:2: range2 is two alphas 0 .. 255, the lower first, not 0 300"},
        MistakeCase{
            "crossfade a 1 2 3 4 #ffffff #000000 times 2 1\n",
            "m.txt:2: times are two lengths in seconds above 0 (at most 600), the shorter first, not 2 1"},
        MistakeCase{
            "crossfade a 1 2 3 4 #ffffff #000000 times 0 1\n",
            "m.txt:2: times are two lengths in seconds above 0 (at most 600), the shorter first, not 0 1"},
        MistakeCase{"crossfade a 1 2 3 4 #ffffff #000000 looped\n", "m.txt:2: unknown option looped"},
        MistakeCase{"closeup cu x #000000 10 10\ncrossfade a 1 2 3 4 #ffffff #000000\n",
                    "m.txt:3: crossfade belongs to a scene, not to the close-up cu"},
        MistakeCase{"closeup cu x #000000 10 10\nmovie a 1 2 3 4 waves\n",
                    "m.txt:3: movie belongs to a scene, not to the close-up cu"},
        MistakeCase{"closeup cu x #000000 10 10\nlightmap a 1 2 3 4 #ffffff\n",
                    "m.txt:3: lightmap belongs to a scene, not to the close-up cu"}));

TEST(SampleSceneMedia, ACloseUpHoldsItsAnimationsEffectsAndFramePlayers) {
    // Each is read into the close-up it follows, not into the scene, with its options; a mistake on a
    // later line stops the reading but leaves what was read before.
    struct Case {
        // The statement as written in the close-up, and below it the kind it must be read as.
        const char* statement;
        Object::Kind kind;
    };
    // All three ask for layer 20, which differs from the default 10, so the check shows that the
    // option was read within a close-up.
    const Case cases[] = {
        {"vertexanim lid door play firstframe layer 20", Object::kVertexAnimation},
        {"particles spray sample_spray layer 20", Object::kParticles},
        {"frames buoy 300 620 70 70 #d04030 4 order 0-3-0 fps 6 play lastframe looped layer 20",
         Object::kFramePlayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        SampleSceneDescription description;
        EXPECT_FALSE(description.parse(std::string("scene A \"A\" #102030\n"
                                                   "    closeup cu \"cu\" #000000 400 300 circle\n"
                                                   "        catcher JAR 1 2 3 4\n"
                                                   "        ") +
                                           c.statement + "\n    closeup cu \"x\" #000000 10 10\n",
                                       "m.txt"));
        EXPECT_EQ(description.errorText(), "m.txt:5: close-up cu is in scene A already");
        ASSERT_EQ(description.scenes().size(), 1u);
        const SampleSceneDescription::Scene& scene = description.scenes()[0];
        // The scene's own list must stay empty; a medium put there would show in the scene and not
        // in its close-up.
        EXPECT_TRUE(scene.objects.empty());
        ASSERT_EQ(scene.closeUps.size(), 1u);
        // The catcher comes first and the medium second, in the order written. The count is
        // asserted because the second one is taken by its index.
        ASSERT_EQ(scene.closeUps[0].objects.size(), 2u);
        const Object& medium = scene.closeUps[0].objects[1];
        EXPECT_EQ(medium.kind, c.kind);
        EXPECT_EQ(medium.layer, 20);
        EXPECT_EQ(medium.line, 4);
        // Only this case carries the frame options, so the other two stop at kind, layer and line.
        if (c.kind == Object::kFramePlayer) {
            EXPECT_EQ(medium.frameCount, 4);
            EXPECT_EQ(medium.order, "0-3-0");
            EXPECT_EQ(medium.fps, 6);
            EXPECT_EQ(medium.playType, "lastframe");
            EXPECT_TRUE(medium.looped);
        }
    }
}

// The check is tried directly, apart from a whole description. The parser refuses a bad order with
// its own message, and the test of the written tree puts the order of each node through the same
// function.
TEST(SampleSceneMedia, AFrameOrderNamesOnlyThePlayersFrames) {
    struct Case {
        const char* order;
        int count;
        bool good;
    };
    // With 4 frames the highest index is 3, so "0-3" passes and "0-4" does not. Ranges may fall
    // ("3-0"), and spaces around a comma are allowed. The number after '^' is no frame index:
    // "0^12" is good for a single frame. An empty order, commas alone, letters and ';' are
    // refused, and with no frames even "0" names nothing.
    const Case cases[] = {
        {"0-3", 4, true},      {"0-3-0", 4, true}, {"3-0", 4, true},  {"0-3,2^2", 4, true},
        {"0 , 1", 2, true},    {"0^12", 1, true},  {"0-4", 4, false}, {"4", 4, false},
        {"", 4, false},        {"a-b", 4, false},  {",,", 4, false},  {"0;1", 4, false},
        {"1000000", 4, false}, {"0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " of " + std::to_string(c.count));
        EXPECT_EQ(SampleSceneDescription::isFrameOrder(c.order, c.count), c.good);
    }
    // A single frame gives "0" and not a range from 0 to 0.
    EXPECT_EQ(SampleSceneDescription::wholeOrder(1), "0");
    EXPECT_EQ(SampleSceneDescription::wholeOrder(5), "0-4");
}

// ---- Nodes and files of a scene ----

TEST(SampleSceneMedia, AnimationsAndEffectsTheTreeLacksAreRefusedWithTheirLine) {
    // Each text parses without error, since the parser looks only at the form of a name. Whether
    // the tree has such an animation or effect is decided by the writer's collect.
    const MistakeCase cases[] = {
        {"scene A x #000000\n    vertexanim a window\n", "v.txt:2: the vertex animation a of A plays window, "
                                                         "which is none of the tree's (arrow, turtle, door, "
                                                         "flag, steps-1 .. steps-20, nod-201 .. nod-299)"},
        {"scene A x #000000\n    object b 1 2 3 4 #000000 b\n    particles a smoke\n",
         "v.txt:3: the particle effect a of A plays smoke, which has no file in res/particles/"},
        {"scene A x #000000\n    closeup cu x #000000 10 10\n        vertexanim lid box\n",
         "v.txt:3: the vertex animation lid of A plays box, which is none of the tree's (arrow, turtle, "
         "door, "
         "flag, steps-1 .. steps-20, nod-201 .. nod-299)"},
        {"scene A x #000000\n    vertexanim mask nod-12\n",
         "v.txt:2: the vertex animation mask of A plays nod-12, "
         "which is none of the tree's (arrow, turtle, door, "
         "flag, steps-1 .. steps-20, nod-201 .. nod-299)"},
    };
    for (const MistakeCase& c : cases) {
        SampleSceneDescription description;
        // Asserted, so that the refusal below can come only from the writer.
        ASSERT_TRUE(description.parse(c.text, "v.txt")) << description.errorText();
        SampleSceneWriter writer;
        // The message gives the line of the statement: 3 when an object or a close-up stands
        // before it. For a medium in a close-up it names the scene A, not the close-up.
        EXPECT_FALSE(writer.collect(description));
        EXPECT_EQ(writer.errorText(), c.message);
    }
}

// A nodding animation raises its event once a play: on every frame but its last.
TEST(SampleSceneMedia, ANoddingAnimationRaisesItsEventOnceAPlay) {
    struct Case {
        const char* name;
        int event;
    };
    // Letter case does not matter, and the numbers run from 201 to 299: 200 and 300 lie just
    // outside. The rest must be exactly such a number, so "2x1", nothing at all and "2111" give 0,
    // which stands for no event.
    const Case cases[] = {{"nod-211", 211}, {"NOD-250", 250}, {"nod-201", 201}, {"nod-299", 299},
                          {"nod-200", 0},   {"nod-300", 0},   {"nod-2x1", 0},   {"nod-", 0},
                          {"door", 0},      {"nod-2111", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(sampledata::SampleVertexAnimations::nodEventOf(c.name), c.event) << c.name;
    // Built in memory and looked at directly, with no file written or read.
    const sampledata::VaoFile file = sampledata::SampleVertexAnimations::animation("nod-211");
    ASSERT_EQ(file.trackCount, 1);
    // With two or more points the loop below runs at least once, and back() is another point than
    // the ones it checks.
    ASSERT_GE(file.tracks.size(), 2u);
    // The event is stored as its negated number in z: event 211 is -211. Adding 1 to f, instead of
    // taking 1 from the size, keeps the bound right for an unsigned size.
    for (size_t f = 0; f + 1 < file.tracks.size(); ++f)
        EXPECT_EQ(file.tracks[f].z, -211.0f) << f;
    EXPECT_EQ(file.tracks.back().z, sampledata::SampleVertexAnimations::kNoEvent);
    // There is one track, so the points and the frames must be equal in number.
    EXPECT_EQ(file.frames.size(), file.tracks.size());
}

// Runs the whole way: the text is parsed, collected, written to a temporary folder and read again
// with the game's scene reader. Comparing the records read back checks the writer and the file
// format together.
TEST(SampleSceneMedia, EachStatementIsWrittenAsTheNodeTheFactoryBuildsItFrom) {
    SampleSceneDescription description;
    ASSERT_TRUE(
        description.parse("scene A \"A\" #000000\n"
                          "    vertexanim door Door play firstframe layer 4\n"
                          "    vertexanim arrow arrow at 10 20 looped\n"
                          "    particles spray sample_spray at 5 6 playAlways scale 2 jump 0.5 layer 3\n"
                          "    lightmap lamp 10 20 30 40 #ffd080 flicker 200 50 2 0.25\n"
                          "    lightmap star 1 2 3 4 #ffffff random 180 30 paused\n"
                          "    movie sea 640 600 128 64 waves playAlways\n"
                          "    frames buoy 300 620 70 60 #d04030 3 order 0-2-0 fps 6 looped layer 7\n"
                          "    vertexanim turtle turtle flicker 200 100 0.5 0.25 play lastframe\n"
                          "    crossfade window 470 270 70 60 #ffe0a0 #ff9040 range1 60 230 range2 40 200 "
                          "times 0.8 1.6 instant layer 19\n",
                          "n.txt"))
        << description.errorText();
    SampleSceneWriter writer;
    ASSERT_TRUE(writer.collect(description)) << writer.errorText();
    // Made before the change of directory, so it is destroyed after it: the current directory's
    // guard goes first, then the folder.
    TempDir dir;
    ASSERT_TRUE(writer.write(dir.path(), fontBytes())) << writer.errorText();

    // Read back as the game reads it, from the game's path in any letter case.
    testsupport::ScopedCurrentDir current(dir.path());
    // The paths below are relative to the directory just entered, so lookups remembered from an
    // earlier one must not answer for them.
    platform::FileSystem::clearCache();
    std::vector<SceneNodeRecord> nodes;
    ASSERT_TRUE(Tide::SceneFileReader::ReadSceneFile(Tide::SceneFileReader::SceneFilePath("A", ""), nodes));

    struct Case {
        // The first two name the node and the type the factory goes by. For an animation, effect
        // or movie the image is the name of the medium; for a light or a glow it is a picture id.
        const char* name;
        const char* type;
        const char* image;
        const char* playType;
        bool looped, playAtOnce, ownPosition, additive;
        int layer;
    };
    // Nine statements become eleven nodes, because the cross-fade gives two glow sprites besides
    // itself. A vertex animation with a flicker has the type VertexAnimObjLm. The word playAlways
    // turns into playAtOnce, and the play type stays "none" for kinds that have no such option.
    // Lights and glows are additive. "Door" keeps the case it was written in.
    const Case cases[] = {
        {"door", "VertexAnimObj", "Door", "firstframe", false, false, false, false, 4},
        {"arrow", "VertexAnimObj", "arrow", "always", true, false, true, false, 10},
        {"spray", "MagicParticleObj", "sample_spray", "none", false, true, true, false, 3},
        {"lamp", "LightMap", "IMAGE_SAMPLE_A_lamp", "none", false, false, false, true, 10},
        {"star", "LightMap", "IMAGE_SAMPLE_A_star", "none", false, false, false, true, 10},
        {"sea", "MovieObj", "waves", "none", false, true, false, false, 10},
        {"buoy", "ImageAnim", "UNKNOWN", "always", true, false, false, false, 7},
        {"turtle", "VertexAnimObjLm", "turtle", "lastframe", false, false, false, false, 10},
        {"window-1_sm", "Sprite", "IMAGE_SAMPLE_A_window-1_sm", "none", false, false, false, true, 19},
        {"window-2_sm", "Sprite", "IMAGE_SAMPLE_A_window-2_sm", "none", false, false, false, true, 19},
        {"window", "CrossFadeObj", "UNKNOWN", "none", false, false, false, false, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SceneNodeRecord* node = nodeNamed(nodes, c.name);
        // Fatal, because the node is read on the following lines, and because the later checks
        // take nodes by name without looking for null.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->nodeType, c.type);
        EXPECT_EQ(node->imageId, c.image);
        EXPECT_EQ(node->playType, c.playType);
        EXPECT_EQ(node->looped, c.looped);
        EXPECT_EQ(node->playAtOnce, c.playAtOnce);
        EXPECT_EQ(node->ownPosition, c.ownPosition);
        EXPECT_EQ(node->additive, c.additive);
        EXPECT_EQ(node->layer, c.layer);
    }
    const SceneNodeRecord& arrow = *nodeNamed(nodes, "arrow");
    // The place given with "at" goes into x and y; ownPosition in the table above tells that it is
    // to be used.
    EXPECT_FLOAT_EQ(arrow.x, 10.0f);
    EXPECT_FLOAT_EQ(arrow.y, 20.0f);
    const SceneNodeRecord& spray = *nodeNamed(nodes, "spray");
    EXPECT_FLOAT_EQ(spray.particleScale, 2.0f);
    EXPECT_FLOAT_EQ(spray.particleTimeJump, 0.5f);
    EXPECT_FLOAT_EQ(spray.x, 5.0f);
    const SceneNodeRecord& lamp = *nodeNamed(nodes, "lamp");
    // "lm2" marks the regular flicker; the star, written with "random", must have another type.
    EXPECT_EQ(lamp.lightMapType, "lm2");
    // The four flicker numbers move to fields of other names: high alpha to baseAlpha, low alpha
    // to flickedAlpha, time to flickerTime and extra time to tickTime. The turtle's 200, 100, 0.5
    // and 0.25 take the same way.
    EXPECT_EQ(lamp.baseAlpha, 200);
    EXPECT_EQ(lamp.flickedAlpha, 50);
    EXPECT_FLOAT_EQ(lamp.flickerTime, 2.0f);
    EXPECT_FLOAT_EQ(lamp.tickTime, 0.25f);
    EXPECT_FLOAT_EQ(lamp.width, 30.0f);
    EXPECT_FALSE(lamp.lightMapPaused);
    const SceneNodeRecord& star = *nodeNamed(nodes, "star");
    EXPECT_NE(star.lightMapType, "lm2");
    EXPECT_TRUE(star.lightMapPaused);
    EXPECT_EQ(star.baseAlpha, 180);
    const SceneNodeRecord& sea = *nodeNamed(nodes, "sea");
    // A movie keeps the box of its statement; the size of the film itself plays no part in the
    // node.
    EXPECT_FLOAT_EQ(sea.width, 128.0f);
    EXPECT_FLOAT_EQ(sea.y, 600.0f);
    const SceneNodeRecord& turtle = *nodeNamed(nodes, "turtle");
    EXPECT_EQ(turtle.baseAlpha, 200);
    EXPECT_EQ(turtle.flickedAlpha, 100);
    EXPECT_FLOAT_EQ(turtle.flickerTime, 0.5f);
    EXPECT_FLOAT_EQ(turtle.tickTime, 0.25f);
    EXPECT_EQ(nodeNamed(nodes, "door")->baseAlpha, 250); // no flicker: the defaults
    const SceneNodeRecord& window = *nodeNamed(nodes, "window");
    // The statement's two ranges and two lengths go in order into the first pair of alphas, the
    // second pair and the times: 60 and 230, 40 and 200, 0.8 and 1.6.
    EXPECT_FLOAT_EQ(window.minAlpha1, 60.0f);
    EXPECT_FLOAT_EQ(window.maxAlpha1, 230.0f);
    EXPECT_FLOAT_EQ(window.minAlpha2, 40.0f);
    EXPECT_FLOAT_EQ(window.maxAlpha2, 200.0f);
    EXPECT_FLOAT_EQ(window.minTime, 0.8f);
    EXPECT_FLOAT_EQ(window.maxTime, 1.6f);
    EXPECT_TRUE(window.instantMode);
    // Its glows lie over its box, in the two colours, with the names the scene pairs it by.
    const SceneNodeRecord& glow = *nodeNamed(nodes, "window-2_sm");
    EXPECT_FLOAT_EQ(glow.x, 470.0f);
    EXPECT_FLOAT_EQ(glow.height, 60.0f);
    // The glows count from 1, while the frames of a player count from 0.
    EXPECT_EQ(SampleSceneWriter::crossFadeImageName("window", 1), "window-1_sm");
    const SceneNodeRecord& buoy = *nodeNamed(nodes, "buoy");
    // Two similar names with different content: frameAnimationName is the player whose file lists
    // the pictures, animationName is the order in which they play.
    EXPECT_EQ(buoy.frameAnimationName, "buoy");
    EXPECT_EQ(buoy.animationName, "0-2-0");
    EXPECT_EQ(buoy.fps, 6);

    // The frame player's animation file lists its three pictures, each at the player's place.
    std::vector<Tide::SceneAnimationFrame> frames;
    ASSERT_TRUE(Tide::SceneFileReader::ReadAnimationFile(
        Tide::SceneFileReader::AnimationFilePath("A", "buoy"), frames));
    ASSERT_EQ(frames.size(), 3u);
    // Read once for both the frames and the glows, since these are pictures of the same scene.
    const std::map<std::string, std::string> images = imagesOf("Res/Scenes/A");
    std::set<uint32_t> middles;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Tide::SceneAnimationFrame& frame = frames[size_t(i)];
        // The file lists the pictures in frame order, so the indexes in the order "0-2-0" point at
        // the right ones.
        EXPECT_EQ(frame.name, SampleSceneWriter::frameImageId("A", "buoy", i));
        // The first pair of numbers is the place of the frame, the second its width and height.
        EXPECT_FLOAT_EQ(frame.first[0], 300.0f);
        EXPECT_FLOAT_EQ(frame.first[1], 620.0f);
        EXPECT_FLOAT_EQ(frame.second[0], 70.0f);
        EXPECT_FLOAT_EQ(frame.second[1], 60.0f);
        const auto it = images.find(frame.name);
        ASSERT_NE(it, images.end());
        // The picture is decoded and must have exactly the size of the player, 70 by 60.
        EXPECT_EQ(pictureSize("Res/Scenes/A/" + it->second), std::make_pair(70, 60));
    }
    EXPECT_EQ(SampleSceneWriter::frameImageId("A", "buoy", 2), "IMAGE_SAMPLE_A_buoy_2");
    // A glow's picture has the size of the cross-fade's box, the same 70 by 60.
    for (const char* glowId : {"IMAGE_SAMPLE_A_window-1_sm", "IMAGE_SAMPLE_A_window-2_sm"}) {
        const auto it = images.find(glowId);
        ASSERT_NE(it, images.end()) << glowId;
        EXPECT_EQ(pictureSize("Res/Scenes/A/" + it->second), std::make_pair(70, 60));
    }

    // The movie and the location's own animations beside the scene file; no close-up or common
    // animation is written into the scene's folder.
    for (const char* file : {"Res/Scenes/A/video/waves.ogv", "Res/Scenes/A/VAO/door.vao",
                             "Res/Scenes/A/VAO/flag.vao", "Res/Scenes/A/VAO/textures/door.png"})
        EXPECT_TRUE(platform::FileSystem::exists(file)) << file;
    // The arrow is one of the common animations, which lie in a folder of their own. The flag,
    // found above, was named by no statement: one location animation in a scene brings the whole
    // set into its folder.
    EXPECT_FALSE(platform::FileSystem::exists("Res/Scenes/A/VAO/arrow.vao"));
}

// Two scenes are written to show both outcomes: the close-up of A plays a location animation and
// that of B a common one. Both use the object name LID_VAO, so only the animation's name can make
// the difference.
TEST(SampleSceneMedia, ACloseUpPlaysTheAnimationsOfItsLocationsFolder) {
    // A close-up loads with its location, whose animation group is the location's folder "VAO/":
    // a close-up naming one of the location's own animations gets that folder written, though the
    // scene itself names none, and its node is the one the factory builds a vertex animation from.
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse("scene A \"A\" #000000\n"
                                  "    vertexanim arrow arrow\n"
                                  "    closeup cu \"cu\" #000000 400 390\n"
                                  "        object box 700 300 200 100 #5a3a1a box layer 20\n"
                                  "        vertexanim LID_VAO door at 700 300 play firstframe layer 15\n"
                                  "scene B \"B\" #000000\n"
                                  "    closeup cu \"cu\" #000000 400 390\n"
                                  "        vertexanim LID_VAO turtle\n",
                                  "c.txt"))
        << description.errorText();
    SampleSceneWriter writer;
    ASSERT_TRUE(writer.collect(description)) << writer.errorText();
    TempDir dir;
    ASSERT_TRUE(writer.write(dir.path(), fontBytes())) << writer.errorText();

    testsupport::ScopedCurrentDir current(dir.path());
    platform::FileSystem::clearCache();
    std::vector<SceneNodeRecord> nodes;
    // The second argument names the close-up, so its own file is read and not that of the scene.
    ASSERT_TRUE(Tide::SceneFileReader::ReadSceneFile(Tide::SceneFileReader::SceneFilePath("A", "cu"), nodes));
    const SceneNodeRecord* lid = nodeNamed(nodes, "LID_VAO");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->nodeType, "VertexAnimObj");
    EXPECT_EQ(lid->imageId, "door");
    // The options of the statement must arrive in a close-up's node as they do in a scene's: the
    // play type, the place given with "at" and the layer.
    EXPECT_EQ(lid->playType, "firstframe");
    EXPECT_TRUE(lid->ownPosition);
    EXPECT_FLOAT_EQ(lid->x, 700.0f);
    EXPECT_EQ(lid->layer, 15);
    Tide::VaoAnimation record;
    // Read in full with the game's reader, as a file that is merely there could still be unusable.
    EXPECT_TRUE(Tide::ReadVaoBinary(record, L"Res/Scenes/A/VAO/door.vao"));
    EXPECT_TRUE(platform::FileSystem::exists("Res/Scenes/A/VAO/textures/door.png"));
    // Nothing for the close-up's own folder, and nothing for a close-up of a common animation.
    EXPECT_FALSE(platform::FileSystem::exists("Res/Scenes/A/closeups/cu/VAO/door.vao"));
    // Looks for the lower-case path as it was written, straight on the disk, without the game's
    // search in any letter case.
    EXPECT_FALSE(std::filesystem::exists(dir.file("res/scenes/B/VAO")));
}

// The scene has a player as well, "buoy", so the test also shows that the two animation files lie
// side by side in one folder without one replacing the other.
TEST(SampleSceneMedia, ACloseUpsFramePlayerAndParticleEffectAreItsOwnNodes) {
    // A close-up's frame player shows the close-up's pictures, listed in an animation file of its
    // location's folder (the location reads them all when it loads); its particle effect is a node
    // of the close-up's file like a scene's.
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse("scene A \"A\" #000000\n"
                                  "    frames buoy 300 620 70 60 #204060 2\n"
                                  "    closeup cu \"cu\" #000000 400 390\n"
                                  "        frames gate 600 300 90 50 #406080 3 play none layer 12\n"
                                  "        particles sparks sample_spray at 610 320 layer 9\n",
                                  "c.txt"))
        << description.errorText();
    SampleSceneWriter writer;
    // The names differ, gate and buoy, which collect requires; the next test gives both the same
    // one.
    ASSERT_TRUE(writer.collect(description)) << writer.errorText();
    TempDir dir;
    ASSERT_TRUE(writer.write(dir.path(), fontBytes())) << writer.errorText();

    testsupport::ScopedCurrentDir current(dir.path());
    platform::FileSystem::clearCache();
    std::vector<SceneNodeRecord> nodes;
    ASSERT_TRUE(Tide::SceneFileReader::ReadSceneFile(Tide::SceneFileReader::SceneFilePath("A", "cu"), nodes));
    const SceneNodeRecord* gate = nodeNamed(nodes, "gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->nodeType, "ImageAnim");
    // The node names only the player. The folder follows from the scene, so nothing here tells
    // that the player belongs to a close-up.
    EXPECT_EQ(gate->frameAnimationName, "gate");
    EXPECT_EQ(gate->playType, "none");
    const SceneNodeRecord* sparks = nodeNamed(nodes, "sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->nodeType, "MagicParticleObj");
    EXPECT_EQ(sparks->imageId, "sample_spray");
    EXPECT_FLOAT_EQ(sparks->x, 610.0f);
    // The effect is drawn over the close-up's objects and must not take the clicks meant for them.
    EXPECT_TRUE(sparks->closeUpNoBlockMouse) << "the clicks go through to what lies under it";

    std::vector<Tide::SceneAnimationFrame> frames;
    // Asked for with the scene and the player alone, as for a player of the scene itself.
    ASSERT_TRUE(Tide::SceneFileReader::ReadAnimationFile(
        Tide::SceneFileReader::AnimationFilePath("A", "gate"), frames));
    ASSERT_EQ(frames.size(), 3u);
    // The pictures come from the close-up's own resources, although the list naming them lies with
    // the location.
    const std::map<std::string, std::string> pictures = imagesOf("Res/Scenes/A/closeups/cu");
    for (const Tide::SceneAnimationFrame& frame : frames) {
        SCOPED_TRACE(frame.name);
        // A search that may match only at position 0 tests for the beginning. The close-up's id is
        // part of the picture's name, which keeps it apart from a picture of the scene.
        EXPECT_EQ(frame.name.rfind("IMAGE_SAMPLE_A_cu_gate", 0), 0u) << "a picture of the close-up";
        const auto it = pictures.find(frame.name);
        ASSERT_NE(it, pictures.end());
        EXPECT_EQ(pictureSize("Res/Scenes/A/closeups/cu/" + it->second), std::make_pair(90, 50));
    }
    // The scene's own player keeps its file beside it.
    EXPECT_TRUE(platform::FileSystem::exists("Res/Scenes/A/Animations/buoy.btl"));
}

// The animation files of a scene and its close-ups share one folder and are named after the
// player. Two players called "gate" would need the same file, so the second is refused.
TEST(SampleSceneMedia, ACloseUpsFramePlayerNamedAsAnotherOfItsSceneIsRefused) {
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse("scene A \"A\" #000000\n"
                                  "    frames gate 300 620 70 60 #204060 2\n"
                                  "    closeup cu \"cu\" #000000 400 390\n"
                                  "        frames gate 600 300 90 50 #406080 3\n",
                                  "c.txt"))
        << description.errorText();
    SampleSceneWriter writer;
    // The parser accepts the text, as the objects belong to different lists; only collect sees
    // them together. The line it reports is that of the second player, 4.
    EXPECT_FALSE(writer.collect(description));
    EXPECT_EQ(writer.errorText(),
              "c.txt:4: the frame player gate of A has the name of another frame player of the scene or its "
              "close-ups");
}

// The folders for own animations, movies and frame players are made only when something goes into
// them. The arrow is a common animation and needs none of them.
TEST(SampleSceneMedia, AScenePlayingOnlyCommonAnimationsGetsNoAnimationFolder) {
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse("scene A \"A\" #000000\n    vertexanim arrow arrow\n", "c.txt"));
    SampleSceneWriter writer;
    ASSERT_TRUE(writer.collect(description));
    TempDir dir;
    ASSERT_TRUE(writer.write(dir.path(), fontBytes())) << writer.errorText();
    // Shows first that the scene was written; without it, the three missing folders would prove
    // nothing.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("res/scenes/A/scene_base.btl")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("res/scenes/A/VAO")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("res/scenes/A/video")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("res/scenes/A/Animations")));
}

// ---- The sample tree ----

// The sample tree, written once from the descriptions kept in the repository, read from its own
// folder as the game reads it.
class SampleMediaTree : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because writing the tree is the costly part.
    // The error string is created before the call that fills it.
    static void SetUpTestSuite() {
        KResource::createFileSystemArchive();
        s_error = new std::string();
        s_written = testsupport::SharedSampleTree("default", {}, s_own, s_path, *s_error);
        s_description = new SampleSceneDescription();
        // The same descriptions are parsed a second time, so the tests can go through what was
        // asked for and look for it in the tree.
        s_description->parseFolder(SampleDataWriter::defaultSceneFolder());
    }
    // Runs once after the last test. Until then the tree and the description are shared, so the
    // tests only read them.
    static void TearDownTestSuite() {
        s_own.reset();
        delete s_error;
        delete s_description;
    }
    // A fatal failure here skips the body, so after a failed writing each test reports the reason
    // and does not search a tree that is not there.
    void SetUp() override {
        ASSERT_TRUE(s_written) << *s_error;
        platform::FileSystem::clearCache();
    }

    // Owns the temporary folder, if one was made for this suite. It is static because a new
    // fixture object is built for each test while the tree has to last through all of them.
    inline static std::unique_ptr<TempDir> s_own;
    // The root of the tree. Each test that reads files makes it the current directory, so that the
    // game's relative paths work.
    inline static std::string s_path;
    static bool s_written;
    static std::string* s_error;
    static SampleSceneDescription* s_description;
};
// These three are only declared in the class and need a definition here; the two above them are
// inline and have theirs in place.
bool SampleMediaTree::s_written = false;
std::string* SampleMediaTree::s_error = nullptr;
SampleSceneDescription* SampleMediaTree::s_description = nullptr;

// Reads a vertex animation of the tree and checks that it can be drawn: frames, faces that name
// vertices of a frame, a box to scale from and its texture beside it.
void expectDrawableAnimation(const std::string& folder, const std::string& name, Tide::VaoAnimation& record) {
    SCOPED_TRACE(folder + name);
    // A fatal failure leaves only this function, not the test that called it. The record stays
    // with the caller, which looks at its tracks afterwards.
    ASSERT_TRUE(Tide::ReadVaoBinary(record, wide(folder + name + ".vao")));
    EXPECT_EQ(record.version, L"1.1");
    // A single frame would be a still picture, so at least two are asked for.
    EXPECT_GT(record.frameCount, 1);
    EXPECT_GT(record.fps, 0);
    EXPECT_GT(record.worldWidth, 0.0f);
    EXPECT_GT(record.worldHeight, 0.0f);
    // Without a face the loop below would pass with nothing checked.
    ASSERT_GT(record.faceCount, 0);
    // The corners are indexes into the vertices of a frame, valid from 0 to one below vertexCount.
    // One outside would make the drawing read past the frame.
    for (const Tide::VaoFace& face : record.faces)
        for (int corner : face.vertex) {
            EXPECT_GE(corner, 0);
            EXPECT_LT(corner, record.vertexCount);
        }
    for (float alpha : record.frameAlpha)
        EXPECT_FLOAT_EQ(alpha, 1.0f);
    // The texture's name is taken from the animation file and looked for in the folder "textures"
    // beside it. A width of 0 means that the picture is missing or does not decode.
    const std::pair<int, int> size = pictureSize(folder + "textures/" + narrow(record.textureName));
    EXPECT_GT(size.first, 0) << narrow(record.textureName);
}

// Takes the nodes each description gives, picks the reader by node type and opens the files named.
// A wrong name in a description or a file that was not written is thus found here, with the scene
// and the node in the trace.
TEST_F(SampleMediaTree, EveryFileAMediaNodeNamesIsThereAndReadsWithItsReader) {
    testsupport::ScopedCurrentDir current(s_path);
    // Counts the nodes by type, those of close-ups under the type with "close-up " in front, for
    // the check at the end.
    std::map<std::string, int> seen;
    for (const auto& scene : s_description->scenes()) {
        SCOPED_TRACE(scene.id);
        const std::string folder = "Res/Scenes/" + scene.id;
        const std::map<std::string, std::string> images = imagesOf(folder);
        // The nodes are computed from the description again and not read from the scene file, so
        // they tell what the tree has to contain.
        for (const SceneNodeRecord& node : SampleSceneWriter::nodesOf(scene)) {
            SCOPED_TRACE(node.objectName);
            ++seen[node.nodeType];
            if (node.nodeType == "VertexAnimObj" || node.nodeType == "VertexAnimObjLm") {
                // Decides the folder: a common animation lies in one place for the whole tree,
                // another one in the folder of its scene.
                const bool common = SampleVertexAnimations::isCommon(node.imageId);
                Tide::VaoAnimation record;
                expectDrawableAnimation(common ? "res/vertexanimation/COMMON/" : folder + "/VAO/",
                                        node.imageId, record);
            } else if (node.nodeType == "MagicParticleObj") {
                std::vector<unsigned char> bytes;
                // Where an effect lies comes from the writer's own function, so the rule for its
                // path is not repeated here.
                ASSERT_TRUE(platform::FileSystem::readFile(SampleParticleEffects::path(node.imageId), bytes));
                particles::EffectFile effect;
                std::string error;
                ASSERT_TRUE(particles::PtcReader::Read(reinterpret_cast<const char*>(bytes.data()),
                                                       bytes.size(), effect, error))
                    << error;
                // Fatal, because the next line takes the first emitter. Only the textures of that
                // one are opened.
                ASSERT_FALSE(effect.emitters.empty());
                for (const particles::TextureFrame& frame : effect.emitters[0]->frames)
                    EXPECT_GT(pictureSize("res/particles/textures/" + frame.file).first, 0) << frame.file;
            } else if (node.nodeType == "LightMap") {
                const auto it = images.find(node.imageId);
                ASSERT_NE(it, images.end());
                // The light's picture must be as large as its node, in whole pixels; the
                // conversion to int drops a fraction.
                EXPECT_EQ(pictureSize(folder + "/" + it->second),
                          std::make_pair(int(node.width), int(node.height)));
            } else if (node.nodeType == "MovieObj") {
                KVideo video;
                const std::string path = folder + "/video/" + node.imageId + ".ogv";
                ASSERT_TRUE(video.openVideo(path.c_str(), nullptr, false, true)) << path;
                EXPECT_TRUE(video.hasVideo());
                // The sample films are 64 by 48 with 16 frames whatever the size of the node that
                // shows them, so these are fixed numbers and not the node's width and height.
                EXPECT_EQ(video.getFrameWidth(), 64);
                EXPECT_EQ(video.getFrameHeight(), 48);
                EXPECT_EQ(video.getScannedFrameCount(), 16);
                video.closeVideo();
            } else if (node.nodeType == "CrossFadeObj") {
                // Its two glows are pictures of the scene, as the pairing after the load finds them.
                for (int i = 1; i <= 2; ++i) {
                    // The node itself has no picture. Its glows are found by its name with a
                    // number, and the picture id is then built from the scene and that name.
                    const std::string name = SampleSceneWriter::crossFadeImageName(node.objectName, i);
                    const auto it = images.find(SampleSceneWriter::imageId(scene.id, name));
                    ASSERT_NE(it, images.end()) << name;
                    EXPECT_GT(pictureSize(folder + "/" + it->second).first, 0) << name;
                }
            } else if (node.nodeType == "ImageAnim") {
                std::vector<Tide::SceneAnimationFrame> frames;
                ASSERT_TRUE(Tide::SceneFileReader::ReadAnimationFile(
                    Tide::SceneFileReader::AnimationFilePath(scene.id, node.frameAnimationName), frames));
                ASSERT_FALSE(frames.empty());
                for (const Tide::SceneAnimationFrame& frame : frames) {
                    const auto it = images.find(frame.name);
                    ASSERT_NE(it, images.end()) << frame.name;
                    // Each frame is compared with the size in its own entry, so the animation file
                    // and the picture must agree.
                    EXPECT_EQ(pictureSize(folder + "/" + it->second),
                              std::make_pair(int(frame.second[0]), int(frame.second[1])));
                }
                // The order must fit the number of frames found in the file, or the player would
                // ask for a picture that is not there.
                EXPECT_TRUE(SampleSceneDescription::isFrameOrder(node.animationName, int(frames.size())));
            }
        }
        // A close-up's vertex animations come from its location's group, its frame players' files
        // lie beside the location's and show the close-up's pictures, its effects are the tree's.
        for (const auto& closeUp : scene.closeUps) {
            const std::string closeUpFolder = folder + "/closeups/" + closeUp.id;
            const std::map<std::string, std::string> closeUpImages = imagesOf(closeUpFolder);
            // This form of nodesOf takes the scene as well, since the nodes of a close-up depend
            // on the location that holds it.
            for (const SceneNodeRecord& node : SampleSceneWriter::nodesOf(scene, closeUp)) {
                SCOPED_TRACE(closeUp.id + "/" + node.objectName);
                if (node.nodeType == "VertexAnimObj" || node.nodeType == "VertexAnimObjLm") {
                    ++seen["close-up " + node.nodeType];
                    const bool common = SampleVertexAnimations::isCommon(node.imageId);
                    Tide::VaoAnimation record;
                    // The folder is the scene's and not the close-up's: no animations are written
                    // below "closeups".
                    expectDrawableAnimation(common ? "res/vertexanimation/COMMON/" : folder + "/VAO/",
                                            node.imageId, record);
                } else if (node.nodeType == "ImageAnim") {
                    ++seen["close-up ImageAnim"];
                    std::vector<Tide::SceneAnimationFrame> frames;
                    ASSERT_TRUE(Tide::SceneFileReader::ReadAnimationFile(
                        Tide::SceneFileReader::AnimationFilePath(scene.id, node.frameAnimationName), frames));
                    ASSERT_FALSE(frames.empty());
                    for (const Tide::SceneAnimationFrame& frame : frames) {
                        // The reverse of the vertex animations: the list lies with the scene, the
                        // pictures with the close-up.
                        const auto it = closeUpImages.find(frame.name);
                        ASSERT_NE(it, closeUpImages.end()) << frame.name;
                        EXPECT_GT(pictureSize(closeUpFolder + "/" + it->second).first, 0) << frame.name;
                    }
                } else if (node.nodeType == "MagicParticleObj") {
                    ++seen["close-up MagicParticleObj"];
                    // Only the presence of the file is checked here; reading an effect in full is
                    // done for the nodes of scenes above.
                    EXPECT_TRUE(platform::FileSystem::exists(SampleParticleEffects::path(node.imageId)));
                }
            }
        }
    }
    // The sample world shows every kind of medium somewhere, and vertex animations, frame players
    // and particle effects in close-ups.
    for (const char* type : {"close-up VertexAnimObj", "close-up ImageAnim", "close-up MagicParticleObj"})
        EXPECT_GE(seen[type], 1) << type;
    // A type that never came up is added with a count of 0 by the lookup and fails the comparison.
    // This guards the loops above, which would pass in silence if the descriptions lost their last
    // medium of a kind.
    for (const char* type : {"VertexAnimObj", "VertexAnimObjLm", "MagicParticleObj", "LightMap", "MovieObj",
                             "ImageAnim", "CrossFadeObj"})
        EXPECT_GE(seen[type], 1) << type;
}

TEST_F(SampleMediaTree, TheCommonAnimationsAreThereForTheStartUpScan) {
    testsupport::ScopedCurrentDir current(s_path);
    // The list comes from the sample animations themselves, so a common one added later is checked
    // without a change here.
    for (const std::string& name : SampleVertexAnimations::commonNames()) {
        Tide::VaoAnimation record;
        expectDrawableAnimation("Res/VertexAnimation/COMMON/", name, record);
        // Common animations carry no event track, in contrast to those of a location, which have
        // one.
        EXPECT_EQ(record.eventTrackCount, 0);
    }
}

// The tests above read the files with the plain reader; this one lets the manager find them by
// folder and build the models and textures.
TEST_F(SampleMediaTree, TheAnimationManagerLoadsTheCommonAndTheHarboursOwnAnimationsWithTheirTextures) {
    testsupport::ScopedCurrentDir current(s_path);
    // The back end and the message box recorder are created before the manager and outlive it, so
    // they also catch what happens while it is destroyed.
    testsupport::RecordingBackEnd pictures;
    testsupport::RecordingMessageBoxSink boxes;
    {
        // As the start-up scans the extras menu's folder, the common one and the screens' one, and
        // the harbour adds its own while it is loaded.
        Tide::VertexAnimationManager manager;
        manager.ScanAll();
        // The whole list is compared, so a further group or another order fails as well.
        EXPECT_EQ(manager.GetGroups(), (std::vector<std::wstring>{L"CE-MENU", L"COMMON", L"SCREENS"}));
        // The group is added only now: the start-up scan covers the three folders above, and the
        // door and the flag are found through this one.
        manager.AddGroup(L"SceneVAO", L"Res/Scenes/SAMPLE-Harbour/VAO/");
        struct Case {
            const wchar_t* name;
            float centreX, centreY, width, height;
            int tracks;
        };
        // Two common animations without a track and two of the harbour with one. The centre and
        // the size are those of the drawn box, so the door covers x 360 to 440 and y 360 to 510.
        for (const Case& c : {Case{L"arrow", 640, 220, 128, 64, 0}, Case{L"turtle", 560, 520, 128, 64, 0},
                              Case{L"door", 400, 435, 80, 150, 1}, Case{L"flag", 985, 225, 150, 90, 1}}) {
            SCOPED_TRACE(narrow(c.name));
            // Asked for by name alone, without the group, as the scene nodes do not say where an
            // animation comes from.
            Tide::VaoEntry* entry = manager.GetAnimation(c.name);
            ASSERT_NE(entry, nullptr);
            EXPECT_TRUE(entry->loaded);
            ASSERT_NE(entry->model, nullptr);
            // The model built from the file must have as many frames as the entry read from it.
            EXPECT_EQ(entry->model->getFrameCount(), entry->frameCount);
            EXPECT_GT(entry->frameCount, 1);
            EXPECT_NE(entry->texture, nullptr);
            // Compared exactly and not within a tolerance; whole numbers of this size have an
            // exact float value.
            EXPECT_EQ(manager.GetAnimationCentre(c.name), std::make_pair(c.centreX, c.centreY));
            EXPECT_EQ(manager.GetAnimationSize(c.name), std::make_pair(c.width, c.height));
            EXPECT_EQ(entry->eventTrackCount, c.tracks);
        }
        manager.ReleaseGroup(L"SceneVAO");
    }
    // Reached after the manager is gone, so a complaint raised while it was being destroyed counts
    // too. Each box becomes a failure with its caption and text.
    for (const auto& box : boxes.boxes)
        ADD_FAILURE() << box.caption << ": " << box.text;
}

// The track holds one point for each frame, whose z carries an event number. Here the number is
// the same in every frame, unlike a nodding animation, whose last frame has none.
TEST_F(SampleMediaTree, TheLocationAnimationsCarryAMarkerTrackThroughEveryFrame) {
    testsupport::ScopedCurrentDir current(s_path);
    const std::string folder = "Res/Scenes/SAMPLE-Harbour/VAO/";
    for (const std::string& name : SampleVertexAnimations::locationNames()) {
        SCOPED_TRACE(name);
        Tide::VaoAnimation record;
        expectDrawableAnimation(folder, name, record);
        // Fatal, because track 0 is read for each frame in the loop below.
        ASSERT_EQ(record.eventTrackCount, 1);
        for (int frame = 0; frame < record.frameCount; ++frame)
            EXPECT_EQ(int(record.TrackRecord(frame, 0).z), -210) << frame;
    }
    // The door swings open: its handle comes nearer the hinge frame by frame.
    Tide::VaoAnimation door;
    // Read again into a record of its own, as the loop's record lasts for one animation only.
    ASSERT_TRUE(Tide::ReadVaoBinary(door, wide(folder + "door.vao")));
    // Starts at frame 1, so that there is always one before it. Each x must be strictly smaller,
    // so two equal frames in a row would fail.
    for (int frame = 1; frame < door.frameCount; ++frame)
        EXPECT_LT(door.TrackRecord(frame, 0).x, door.TrackRecord(frame - 1, 0).x) << frame;
}

// Looks only at the parsed descriptions and opens no file, so it does not change the directory.
TEST_F(SampleMediaTree, TheHarbourIsWalkedToFromTheDefaultSceneAndBack) {
    const SampleSceneDescription::Scene* harbour = s_description->find("SAMPLE-Harbour");
    const SampleSceneDescription::Scene* home = s_description->find("SCENE_DEFAULT");
    ASSERT_NE(harbour, nullptr);
    ASSERT_NE(home, nullptr);
    // True when at least one teleport of the scene leads to the target, however many there are and
    // whatever other objects stand around it.
    auto leadsTo = [](const SampleSceneDescription::Scene& scene, const std::string& target) {
        for (const Object& object : scene.objects)
            if (object.kind == Object::kTeleport && object.target == target) return true;
        return false;
    };
    EXPECT_TRUE(leadsTo(*home, "SAMPLE-Harbour"));
    EXPECT_TRUE(leadsTo(*harbour, "SCENE_DEFAULT"));
    // A set, so several objects of one kind count once and the check below asks only whether the
    // kind occurs.
    std::set<Object::Kind> kinds;
    for (const Object& object : harbour->objects)
        kinds.insert(object.kind);
    for (Object::Kind kind : {Object::kVertexAnimation, Object::kParticles, Object::kLightMap, Object::kMovie,
                              Object::kFramePlayer, Object::kCrossFade})
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    // Both play types of the vertex animations, the location's own and the common ones.
    std::set<std::string> playTypes, animations;
    // Only the scene's own objects are gathered; animations in its close-ups do not count here.
    for (const Object& object : harbour->objects)
        if (object.kind == Object::kVertexAnimation) {
            playTypes.insert(object.playType);
            animations.insert(object.media);
        }
    // The sets must match exactly. A harbour animation with another play type, or a fifth
    // animation, fails here and needs these lists extended.
    EXPECT_EQ(playTypes, (std::set<std::string>{"always", "firstframe"}));
    EXPECT_EQ(animations, (std::set<std::string>{"arrow", "door", "flag", "turtle"}));
}

} // namespace
