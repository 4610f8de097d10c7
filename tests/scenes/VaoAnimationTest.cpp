/*
 * Builds small vertex animation files in memory, reads them back and checks the resulting
 * VaoAnimation record. Most tests take the bytes of SmallFile, vary one thing such as the version,
 * a count or the length, and pass them to ReadVaoBytes through Read; the last test goes through
 * the disk with ReadVaoBinary. An accepted file replaces what the record held, while a refused one
 * must leave it alone. A cut file ends in a log line without a message box, and a file that cannot
 * be opened shows one.
 */
#include <gtest/gtest.h>

#include "engine/KResource.h"
#include "scenes/VaoAnimation.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/VaoWriter.h"

#include <string>
#include <vector>

using testsupport::VaoFile;
using Tide::ReadVaoBytes;
using Tide::VaoAnimation;

namespace {

// Two frames of one triangle, three vertices, one face; with `prefix` "VERSION:1.1" or "1.2" one
// event track of two records (codes -210 and -2000) and frame alphas 0.5 and 0.75.
VaoFile SmallFile(const std::string& prefix) {
    // With a single track, tracks[0] belongs to frame 0 and tracks[1] to frame 1. Alphas and
    // rotations are set whatever the prefix, but not all versions carry them: an unversioned file
    // reads back alpha 1.0 and no tracks, and 1.1 reads back rotation 0.
    VaoFile file = testsupport::triangleAnimation(2, 10.0f, prefix, 1, {-210.0f, -2000.0f});
    file.alphas = {0.5f, 0.75f};
    file.tracks[0].rotation = 30.0f;
    file.tracks[1].rotation = 45.0f;
    return file;
}

bool Read(VaoAnimation& record, const std::string& bytes, const std::string& name = "test.vao") {
    return ReadVaoBytes(record, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), name);
}

class VaoAnimationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    testsupport::RecordingMessageBoxSink m_boxes;
};

TEST_F(VaoAnimationTest, FileSizesAndWhatEachVersionYields) {
    struct Case {
        std::string prefix;
        size_t size;
        std::wstring version;
        std::vector<float> alphas;
        int tracks;
        bool rotation;
    };
    // The sizes add up from the parts. Unversioned: 44 bytes for the face, 2 frames x 3 vertices x
    // 12 = 72 for the positions and 82 for the rest, 198 in all. Version 1.1 adds 47: 11 for the
    // prefix, 8 for two alphas, 4 for the track count and 24 for two records of three floats.
    // Version 1.2 adds 8 more, one rotation float per record.
    const std::vector<Case> cases = {
        {"", 198, L"", {1.0f, 1.0f}, 0, false},
        {"VERSION:1.1", 245, L"1.1", {0.5f, 0.75f}, 1, false},
        {"VERSION:1.2", 253, L"1.2", {0.5f, 0.75f}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const std::string bytes = SmallFile(c.prefix).bytes();
        ASSERT_EQ(bytes.size(), c.size);
        VaoAnimation record;
        ASSERT_TRUE(Read(record, bytes));
        EXPECT_EQ(record.version, c.version);
        EXPECT_EQ(record.fps, 25);
        EXPECT_EQ(record.frameCount, 2);
        EXPECT_EQ(record.vertexCount, 3);
        EXPECT_EQ(record.faceCount, 1);
        ASSERT_EQ(record.faces.size(), 1u);
        EXPECT_EQ(record.faces[0].vertex[2], 2);
        EXPECT_EQ(record.faces[0].uv[4], 1.0f);
        ASSERT_EQ(record.frames.size(), 2u);
        ASSERT_EQ(record.frames[1].size(), 9u);
        EXPECT_EQ(record.frames[1][0], -40.0f) << "frame 1 is moved right by 10";
        EXPECT_EQ(record.frameAlpha, c.alphas);
        EXPECT_EQ(record.worldCentreX, 50.0f);
        EXPECT_EQ(record.worldHeight, 80.0f);
        EXPECT_EQ(record.textureName, L"tex.png");
        EXPECT_EQ(record.eventTrackCount, c.tracks);
        EXPECT_EQ(record.hasRotation, c.rotation);
        ASSERT_EQ(record.eventTracks.size(), size_t(2 * c.tracks));
        if (c.tracks == 1) {
            EXPECT_EQ(record.TrackRecord(0, 0).z, -210.0f);
            EXPECT_EQ(record.TrackRecord(1, 0).z, -2000.0f);
            EXPECT_EQ(record.TrackRecord(1, 0).x, 1.0f);
            EXPECT_EQ(record.TrackRecord(1, 0).rotation, c.rotation ? 45.0f : 0.0f);
        }
    }
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(VaoAnimationTest, VersionTwoIsAnEmptyAnimationWithoutAMessage) {
    VaoFile file = SmallFile("VERSION:2.0");
    VaoAnimation record;
    // The stale value shows that a successful read of an empty animation resets fields instead of
    // leaving old ones in place.
    record.fps = 99;
    ASSERT_TRUE(Read(record, file.bytes()));
    EXPECT_EQ(record.fps, 0);
    EXPECT_EQ(record.frameCount, 0);
    EXPECT_TRUE(record.faces.empty());
    EXPECT_TRUE(record.textureName.empty());
    EXPECT_TRUE(record.version.empty());
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(VaoAnimationTest, TextureNamesFillTheFieldUpToFiftyBytes) {
    struct Case {
        size_t length;
        size_t kept;
    };
    // At 50 characters the name fills its field with no room for a closing zero, so the reader has
    // to stop at the field's length.
    for (const Case& c : {Case{49, 49}, Case{50, 50}, Case{0, 0}}) {
        VaoFile file = SmallFile("");
        file.texture = std::string(c.length, 'n');
        VaoAnimation record;
        ASSERT_TRUE(Read(record, file.bytes()));
        EXPECT_EQ(record.textureName, std::wstring(c.kept, L'n')) << c.length;
    }
}

TEST_F(VaoAnimationTest, EveryTruncatedCopyIsRefusedWithALogLineAndLeavesTheRecordAlone) {
    const std::string whole = SmallFile("VERSION:1.1").bytes();
    ASSERT_EQ(whole.size(), 245u);
    testsupport::LogCapture log;
    // Sizes run from 0 to 244, so the cuts fall inside the prefix, the header and the data. That
    // makes 245 refusals and 245 log lines, and fps must still be 7 after a late cut, not just an
    // early one.
    for (size_t size = 0; size < whole.size(); ++size) {
        VaoAnimation record;
        record.fps = 7;
        EXPECT_FALSE(Read(record, whole.substr(0, size), "cut.vao")) << size << " bytes";
        EXPECT_EQ(record.fps, 7) << size << " bytes";
    }
    EXPECT_EQ(log.linesStartingWith("Tide::ReadVaoBinary: ERROR : cut.vao: ").size(), whole.size());
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(VaoAnimationTest, CountsThatTheBytesCannotHoldAreRefused) {
    // Header fields of an unversioned file: face count at 4, frame count at 8, vertex count at 12.
    struct Case {
        const char* what;
        size_t offset;
        int32_t value;
        std::string logged;
    };
    // The byte counts follow from the parts: 1000 faces x 44 = 44000; 3 frames x 3 vertices x 12 =
    // 108 where the file has 72; 2^30 vertices x 2 frames x 12 = 25769803776, which does not fit
    // 32 bits, so the size must be computed in a wider type.
    const std::vector<Case> cases = {
        {"negative faces", 4, -1, "face count -1"},
        {"negative frames", 8, -2, "frame count -2"},
        {"negative vertices", 12, -5, "vertex count -5"},
        {"too many frames", 8, VaoAnimation::kMaxFrames + 1, "frame count 100001"},
        {"faces past the end", 4, 1000, "the faces needs 44000 bytes"},
        {"frames past the end", 8, 3, "the vertices needs 108 bytes"},
        {"vertices past the end", 12, 1 << 30, "the vertices needs 25769803776 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = SmallFile("").bytes();
        // Shifting an unsigned copy is well defined for negative counts too. The lowest byte goes
        // first, so -2 is stored as FE FF FF FF.
        const uint32_t v = static_cast<uint32_t>(c.value);
        for (size_t i = 0; i < 4; ++i)
            bytes[c.offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        testsupport::LogCapture log;
        VaoAnimation record;
        EXPECT_FALSE(Read(record, bytes, "bad.vao"));
        const std::vector<std::string> lines =
            log.linesStartingWith("Tide::ReadVaoBinary: ERROR : bad.vao: ");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
}

TEST_F(VaoAnimationTest, TrackCountsAreCheckedAndAFileWithoutFramesKeepsNoTracks) {
    // A track count above the limit is refused even when the frames hold no records.
    VaoFile many = SmallFile("VERSION:1.1");
    many.trackCount = VaoAnimation::kMaxTracks + 1;
    many.tracks.clear();
    VaoAnimation record;
    EXPECT_FALSE(Read(record, many.bytes()));

    VaoFile none = testsupport::triangleAnimation(0, 0, "VERSION:1.2");
    // 500 tracks over 0 frames make 0 records, so the file is accepted and the record reports 0
    // tracks to match its empty list.
    none.trackCount = 500;
    ASSERT_TRUE(Read(record, none.bytes()));
    EXPECT_EQ(record.frameCount, 0);
    EXPECT_EQ(record.eventTrackCount, 0);
    EXPECT_TRUE(record.eventTracks.empty());
}

TEST_F(VaoAnimationTest, FilesAreReadWholeAndAnUnreadableOneShowsItsBox) {
    testsupport::TempDir dir;
    dir.write("door.vao", SmallFile("VERSION:1.1").bytes());
    VaoAnimation record;
    ASSERT_TRUE(Tide::ReadVaoBinary(record, testsupport::wide(dir.file("door.vao"))));
    EXPECT_EQ(record.eventTrackCount, 1);
    EXPECT_TRUE(m_boxes.boxes.empty());

    const std::string missing = dir.file("gone.vao");
    record.fps = 3;
    EXPECT_FALSE(Tide::ReadVaoBinary(record, testsupport::wide(missing)));
    EXPECT_EQ(record.fps, 3);
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].caption, "Error");
    EXPECT_EQ(m_boxes.boxes[0].text, "Cant open vertex animation: " + missing + ".bin");
}

} // namespace
