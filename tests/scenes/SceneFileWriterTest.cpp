/*
 * Checks SceneFileWriter in two ways: by reading its output back through SceneFileReader, and by
 * comparing its bytes with a stream that BtlBuilder puts together. A round trip shows only that
 * writer and reader agree, so a mistake made alike on both sides would pass; the byte comparison
 * pins the layout itself. Most checks work on bytes in memory, and the last test goes through real
 * files in a temporary folder. Field defaults matter throughout, because a field equal to its
 * default is left out of the output.
 */
#include "scenes/SceneFileWriter.h"

#include "scenes/SceneFileAlphabet.h"
#include "scenes/SceneFileReader.h"
#include "tests/support/BtlBuilder.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tide;
using testsupport::BtlBuilder;
using testsupport::RecordingMessageBoxSink;
using testsupport::TempDir;

namespace {

std::vector<SceneNodeRecord> ReadBack(const std::string& bytes) {
    std::vector<SceneNodeRecord> nodes;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so needs a void
    // function. After a failed read the list may be short, so callers check its size before they
    // index it.
    EXPECT_TRUE(SceneFileReader::ReadSceneData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                               bytes.size(), "written.btl", nodes));
    return nodes;
}

// A record in which every field differs from its default.
SceneNodeRecord EveryFieldSet() {
    SceneNodeRecord r;
    r.textId = "TT_NOTE";
    r.fontId = "FONT_HAND";
    r.nodeType = "TextObj";
    r.objectName = "note_text";
    r.imageId = "IMAGE_NOTE";
    r.x = 640.0f;
    r.y = 384.0f;
    r.width = 1280.0f;
    r.height = 768.0f;
    r.layer = 31;
    r.blocksMouse = true;
    r.hitPolygon = "1,2,3,4,5,6";
    r.glintX = -0.5f;
    r.glintY = 0.75f;
    r.zoom = r.take = r.goTo = r.hidden = r.noFrame = true;
    r.walkDirection = 9;
    r.targetSceneId = "CH2-Cave";
    r.closeUpId = "altar";
    r.opensHintPassage = r.additive = true;
    r.lightMapType = "lm1";
    // A negative number here and a very large one below: neither would survive being stored in a
    // single byte.
    r.baseAlpha = -7;
    r.flickedAlpha = 1 << 30;
    r.flickerTime = 0.1f;
    r.tickTime = 0.2f;
    r.lightMapPaused = r.locked = r.closeUpNoBlockMouse = true;
    r.frameType = "round";
    r.inContainer = r.indoor = r.playAtOnce = true;
    r.playType = "always";
    r.looped = r.ownPosition = true;
    r.minAlpha1 = 1.0f;
    r.maxAlpha1 = 2.0f;
    r.minAlpha2 = 3.0f;
    r.maxAlpha2 = 4.0f;
    r.minTime = 5.0f;
    r.maxTime = 6.0f;
    r.instantMode = true;
    r.rotation = -45.0f;
    r.fontSize = 32.0f;
    r.letterSpacing = 0.5f;
    r.lineSpacing = 1.25f;
    // Four different values, so that swapped channels would show up in the comparison.
    r.colorR = 1;
    r.colorG = 2;
    r.colorB = 3;
    r.colorA = 4;
    // Zero counts as a set value here: the alphabet check in the first test requires it to differ
    // from the default.
    r.alignment = 0;
    r.particleScale = 0.5f;
    r.particleTimeJump = 10.0f;
    r.frameAnimationName = "waves";
    r.animationName = "swing";
    r.fps = 30;
    r.rotateCenterX = 1.0f;
    r.rotateCenterY = -2.0f;
    return r;
}

} // namespace

TEST(SceneFileWriter, RecordsReadBackEqualToTheRecordsWritten) {
    SceneNodeRecord odd;
    odd.nodeType = "CatcherTeleport";
    odd.objectName = "to_pier";
    odd.x = -0.0f; // its own bits, not the default's
    odd.y = std::numeric_limits<float>::infinity();
    odd.glintX = std::numeric_limits<float>::denorm_min();
    odd.hitPolygon = "";
    // The default record follows a full one on purpose: a value the reader carried over from node
    // 0 would make node 1 unequal.
    const std::vector<SceneNodeRecord> nodes = {EveryFieldSet(), SceneNodeRecord(), odd, EveryFieldSet()};
    // The first record carries every code of the alphabet.
    for (const SceneFileAttribute& a : SceneFileAlphabet::Attributes())
        ASSERT_FALSE(SceneFileAlphabet::SameValue(a, nodes[0], SceneNodeRecord())) << "code " << int(a.code);

    RecordingMessageBoxSink boxes;
    const std::vector<SceneNodeRecord> back = ReadBack(SceneFileWriter::SceneFileBytes(nodes));
    ASSERT_EQ(back.size(), nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(back[i], nodes[i]) << "node " << i;
    // Float comparison treats -0.0 and 0.0 as equal, so the sign is checked on its own.
    EXPECT_TRUE(std::signbit(back[2].x));
    EXPECT_TRUE(boxes.boxes.empty());

    // NaN survives bit for bit too.
    SceneNodeRecord nan;
    nan.rotation = std::numeric_limits<float>::quiet_NaN();
    const std::vector<SceneNodeRecord> nanBack = ReadBack(SceneFileWriter::SceneFileBytes({nan}));
    ASSERT_EQ(nanBack.size(), 1u);
    // Passes only if record equality accepts a NaN as equal to itself, which a plain float ==
    // never does.
    EXPECT_EQ(nanBack[0], nan);
    EXPECT_TRUE(std::isnan(nanBack[0].rotation));
}

TEST(SceneFileWriter, WritesOnlyWhatDiffersFromTheDefaultsInCodeOrder) {
    EXPECT_EQ(SceneFileWriter::SceneFileBytes({}), BtlBuilder().bytes());
    // An all-default record still costs its end marker; without it the node would vanish and the
    // later ones would move up.
    EXPECT_EQ(SceneFileWriter::SceneFileBytes({SceneNodeRecord()}), BtlBuilder().EndNode().bytes());

    // Fields are set out of order, while the expected codes rise: 0, 1, 3, 34, 49, 56.
    SceneNodeRecord r;
    r.looped = true;
    r.objectName = "boat";
    r.nodeType = "MovieObj";
    r.x = 10.0f;
    // One changed channel writes the whole quad, 0, 0, 0, 128; likewise the x of the rotation
    // centre below brings its unchanged y along.
    r.colorA = 128;
    r.rotateCenterX = 1.0f;
    const std::string expected = BtlBuilder()
                                     .String(0, "MovieObj")
                                     .String(1, "boat")
                                     .Float(3, 10.0f)
                                     .Flag(34)
                                     .ByteQuad(49, 0, 0, 0, 128)
                                     .FloatPair(56, 1.0f, 0.0f)
                                     .EndNode()
                                     .bytes();
    EXPECT_EQ(SceneFileWriter::SceneFileBytes({r}), expected);
}

TEST(SceneFileWriter, ValuesTheFormatCannotHoldAreWrittenTheNearestWay) {
    SceneNodeRecord r;
    // The explicit length of 8 keeps the zero byte and "here" in the string; the text read back
    // ends before that zero.
    r.objectName = std::string("cut\0here", 8);
    // Channels are clamped to a byte, not wrapped: 300 becomes 255 (wrapping would give 44) and -5
    // becomes 0. The other two sit exactly on the limits and stay as they are.
    r.colorR = 300;
    r.colorG = -5;
    r.colorB = 255;
    r.colorA = 0;
    const std::vector<SceneNodeRecord> back = ReadBack(SceneFileWriter::SceneFileBytes({r}));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].objectName, "cut");
    EXPECT_EQ(back[0].colorR, 255);
    EXPECT_EQ(back[0].colorG, 0);
    EXPECT_EQ(back[0].colorB, 255);
    EXPECT_EQ(back[0].colorA, 0);
}

TEST(SceneFileWriter, FilesOnDiskReadBack) {
    TempDir dir;
    // Written only so that the Animations folder exists: the writer reports failure for a missing
    // folder, as the last check shows.
    dir.write("Res/Scenes/Hall/Animations/.keep", "");
    const std::string scenePath = dir.file("Res/Scenes/Hall/scene_base.btl");
    const std::string animPath = dir.file("Res/Scenes/Hall/Animations/waves.btl");
    const std::vector<SceneNodeRecord> nodes = {EveryFieldSet(), SceneNodeRecord()};
    SceneAnimationFrame f1;
    f1.name = "IMAGE_WAVE_1";
    f1.first[0] = 1.0f;
    f1.first[1] = 2.0f;
    f1.second[0] = -3.0f;
    f1.second[1] = 4.5f;
    // The default frame in the middle must keep its place between its neighbours and take nothing
    // from the one before.
    const std::vector<SceneAnimationFrame> frames = {f1, SceneAnimationFrame(), f1};

    ASSERT_TRUE(SceneFileWriter::WriteSceneFile(scenePath, nodes));
    ASSERT_TRUE(SceneFileWriter::WriteAnimationFile(animPath, frames));
    std::vector<SceneNodeRecord> nodesBack;
    std::vector<SceneAnimationFrame> framesBack;
    ASSERT_TRUE(SceneFileReader::ReadSceneFile(scenePath, nodesBack));
    ASSERT_TRUE(SceneFileReader::ReadAnimationFile(animPath, framesBack));
    EXPECT_EQ(nodesBack, nodes);
    EXPECT_EQ(framesBack, frames);

    // A folder that does not exist is a failure, not a crash.
    EXPECT_FALSE(SceneFileWriter::WriteSceneFile(dir.file("no/such/folder/scene_base.btl"), nodes));
}
