/*
 * Checks the table that leads from animation names to .vao files, through scanning, loading on
 * request, unloading and scene groups that hide global ones. Scanning only lists names;
 * GetAnimation() loads an entry the first time it is asked for, while PeekAnimation() looks
 * without loading. Group and animation names are kept in upper case and found in any case.
 * Textures come from an image cache that counts its users, so many tests end by checking that the
 * counts are back where they belong. Managers are local to the tests, so they are gone before the
 * fixture's folder and recorders.
 */
#include <gtest/gtest.h>

#include "engine/KModel_ext.h"
#include "engine/KResource.h"
#include "platform/FileSystem.h"
#include "scenes/DreamImageManager.h"
#include "scenes/VertexAnimationManager.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/VaoWriter.h"

#include <string>
#include <vector>

using Tide::VaoEntry;
using Tide::VertexAnimationManager;

namespace {

using AnimationStrings = std::vector<std::wstring>;

// Four pixels of one colour, returned as a string because the temporary folder writes strings. The
// content does not matter as long as the picture loads.
std::string TextureBytes() {
    const testsupport::BmpBuilder::Bytes bytes =
        testsupport::BmpBuilder(2, 2, 24).rows({0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}).build();
    return std::string(bytes.begin(), bytes.end());
}

// A game folder made current for the test, with the vertex-animation groups it writes.
class VertexAnimationManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    // Tests reuse paths such as "doors/door.vao" under different temporary folders, so cached
    // knowledge of files must not pass from one test to the next.
    void SetUp() override { platform::FileSystem::clearCache(); }
    void TearDown() override { platform::FileSystem::clearCache(); }

    // An animation file of `frames` frames whose texture is "<texture>" in the folder's "textures/".
    void Animation(const std::string& path, int frames, const std::string& texture = "tex.bmp",
                   const std::string& prefix = "VERSION:1.1", int tracks = 0) {
        testsupport::VaoFile file = testsupport::triangleAnimation(frames, 5.0f, prefix, tracks);
        file.texture = texture;
        m_tree.write(path, file.bytes());
        // Keeps everything up to and including the last slash:
        // "res/vertexanimation/doors/door.vao" gives "res/vertexanimation/doors/", and the texture
        // goes to "textures/tex.bmp" below it. A path without a slash gives an empty folder.
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        m_tree.write(folder + "textures/" + texture, TextureBytes());
    }

    // Pictures for the textures, recorded instead of drawn.
    testsupport::RecordingBackEnd m_pictures;
    testsupport::TempDir m_tree;
    // Needs the path of m_tree and so stays below it; on destruction the old folder is current
    // again before the temporary one goes.
    testsupport::ScopedCurrentDir m_current{m_tree.path()};
    testsupport::RecordingMessageBoxSink m_boxes;
};

TEST_F(VertexAnimationManagerTest, EverySubFolderButSvnBecomesAnUpperCaseGroupOfItsNames) {
    // Three names come out of these files: DOOR, GULL and B. The two door files count once,
    // "gull.XML" shows that the extension's case does not matter, and the text file, the .svn
    // folder and the file lying directly in the root are passed over.
    m_tree.write("res/vertexanimation/waves/Door.vao", "x");
    m_tree.write("res/vertexanimation/waves/door.xml", "<x/>");
    m_tree.write("res/vertexanimation/waves/gull.XML", "<x/>");
    m_tree.write("res/vertexanimation/waves/notes.txt", "not an animation");
    m_tree.write("res/vertexanimation/birds/b.vao", "x");
    m_tree.write("res/vertexanimation/.svn/entries.vao", "x");
    m_tree.write("res/vertexanimation/loose.vao", "x");
    VertexAnimationManager manager;
    manager.AddCompileFolder(L"Res/Scenes/CH1-Beach/VAO");
    manager.ScanAll();
    // The groups come back sorted by name, although "waves" was written first.
    EXPECT_EQ(manager.GetGroups(), (AnimationStrings{L"BIRDS", L"WAVES"}));
    EXPECT_TRUE(manager.GetCompileFolders().empty()) << "the compile pass is switched off";
    ASSERT_NE(manager.FindGroup(L"waves"), nullptr);
    EXPECT_EQ(manager.FindGroup(L"waves")->nameCount, 2) << "Door.vao and door.xml are one name";
    EXPECT_EQ(manager.GetAnimationCount(), 3u);
    // PeekAnimation is used because GetAnimation would load the entry and spoil the check that
    // scanning reads no file.
    const VaoEntry* door = manager.PeekAnimation(L"dOoR");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->group, L"WAVES");
    // The path is built from the upper-case group name and not from the spelling on disk, so
    // opening files has to work without regard to case.
    EXPECT_EQ(door->folder, L"res/vertexanimation/WAVES/");
    EXPECT_FALSE(door->loaded) << "nothing is read at start-up";
    EXPECT_EQ(manager.PeekAnimation(L"ENTRIES"), nullptr);
}

TEST_F(VertexAnimationManagerTest, WithoutTheRootFolderThereAreNoGroups) {
    VertexAnimationManager manager;
    // A missing root folder is a normal state: it leaves the manager empty and brings no box.
    manager.ScanAll();
    EXPECT_TRUE(manager.GetGroups().empty());
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(VertexAnimationManagerTest, TheFirstRequestLoadsTheFileModelTracksAndTexture) {
    Animation("res/vertexanimation/doors/door.vao", 3, "tex.bmp", "VERSION:1.2", 2);
    VertexAnimationManager manager;
    manager.ScanAll();
    VaoEntry* entry = manager.GetAnimation(L"Door");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->loaded);
    ASSERT_NE(entry->model, nullptr);
    EXPECT_EQ(entry->model->getFrameCount(), 3);
    EXPECT_EQ(entry->frameCount, 3);
    EXPECT_EQ(entry->fps, 25);
    EXPECT_EQ(entry->worldCentreX, 50.0f);
    EXPECT_EQ(entry->worldWidth, 100.0f);
    EXPECT_EQ(entry->textureName, L"tex.bmp");
    EXPECT_TRUE(entry->hasRotation);
    ASSERT_EQ(entry->eventTrackCount, 2);
    // The outer index is the track and the inner one the frame. The sizes are asserted first
    // because the lines below index into both.
    ASSERT_EQ(entry->eventTracks.size(), 2u) << "track-major";
    ASSERT_EQ(entry->eventTracks[1].size(), 3u);
    // A tracked point's x equals its frame number, so 2 here proves that the second index really
    // is the frame.
    EXPECT_EQ(entry->eventTracks[1][2].x, 2.0f) << "track 1, frame 2";
    EXPECT_NE(entry->texture, nullptr);
    EXPECT_EQ(manager.FindGroup(L"DOORS")->loadedCount, 1);
    // Asking again loads nothing more.
    EXPECT_EQ(manager.GetAnimation(L"DOOR"), entry);
    EXPECT_EQ(manager.FindGroup(L"DOORS")->loadedCount, 1);
    EXPECT_EQ(manager.GetAnimationCentre(L"door"), std::make_pair(50.0f, 40.0f));
    EXPECT_EQ(manager.GetAnimationSize(L"door"), std::make_pair(100.0f, 80.0f));
    EXPECT_TRUE(m_boxes.boxes.empty());

    // Unloading empties the entry but leaves it in the table, so the pointer obtained before can
    // still be read and the name can be loaded again later.
    manager.UnloadGroupAnimations(L"doors");
    EXPECT_FALSE(entry->loaded);
    EXPECT_EQ(entry->model, nullptr);
    EXPECT_TRUE(entry->eventTracks.empty());
    EXPECT_EQ(manager.FindGroup(L"DOORS")->loadedCount, 0);
    // This entry was the texture's last user, so the image cache must have let the picture go as
    // well.
    EXPECT_EQ(Tide::DreamImageManager::GetImageCount(), 0u);
    EXPECT_EQ(manager.PeekAnimation(L"DOOR"), entry) << "the name stays";
}

TEST_F(VertexAnimationManagerTest, AnimationsSharingATextureLoadItOnce) {
    Animation("res/vertexanimation/doors/a.vao", 2, "shared.bmp");
    Animation("res/vertexanimation/doors/b.vao", 2, "shared.bmp");
    VertexAnimationManager manager;
    manager.ScanAll();
    VaoEntry* a = manager.GetAnimation(L"a");
    VaoEntry* b = manager.GetAnimation(L"b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->texture, b->texture);
    // The cache knows the picture by its path with the upper-case group name, so the lower-case
    // folder written above would not do here.
    const std::string path = "res/vertexanimation/DOORS/textures/shared.bmp";
    EXPECT_EQ(Tide::DreamImageManager::GetRefCount(path), 2);
    manager.UnloadAnimation(*a);
    EXPECT_EQ(Tide::DreamImageManager::GetRefCount(path), 1) << "b still holds it";
    // `a` is already unloaded, so only `b` has a reference to give back. Releasing `a` again would
    // take the count too far down.
    manager.UnloadAll();
    EXPECT_EQ(Tide::DreamImageManager::GetImageCount(), 0u);
    EXPECT_EQ(manager.FindGroup(L"DOORS")->loadedCount, 0);
    // Unloading again leaves the count at 0.
    manager.UnloadAnimation(*a);
    EXPECT_EQ(manager.FindGroup(L"DOORS")->loadedCount, 0);
}

TEST_F(VertexAnimationManagerTest, AnUnknownNameLogsEveryNameAndShowsItsBox) {
    Animation("res/vertexanimation/doors/door.vao", 2);
    Animation("res/vertexanimation/doors/gate.vao", 2);
    VertexAnimationManager manager;
    manager.ScanAll();
    testsupport::LogCapture log;
    EXPECT_EQ(manager.GetAnimation(L"window"), nullptr);
    // Lines logged before the capture began come first; the box writes its own line last.
    const std::vector<std::string> lines = log.lines();
    // Asserted first because stepping back 3 from the end of a shorter list would be undefined.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{
                  "DOOR", "GATE", "System: message box 'Error': Can't find vertex animation window file"}));
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].caption, "Error");
    EXPECT_EQ(m_boxes.boxes[0].text, "Can't find vertex animation window file");
    // The size and centre calls look the name up as well, so each answers (-1, -1) and shows a box
    // of its own. With the first one that makes 3.
    EXPECT_EQ(manager.GetAnimationSize(L"window"), std::make_pair(-1.0f, -1.0f));
    EXPECT_EQ(manager.GetAnimationCentre(L"window"), std::make_pair(-1.0f, -1.0f));
    EXPECT_EQ(m_boxes.boxes.size(), 3u);
}

TEST_F(VertexAnimationManagerTest, AGroupRegisteredTwiceKeepsItsFirstFolder) {
    Animation("Res/Scenes/A/VAO/door.vao", 2);
    Animation("Res/Scenes/B/VAO/gate.vao", 2);
    VertexAnimationManager manager;
    manager.AddGroup(L"SceneVAO", L"Res/Scenes/A/VAO/");
    // Differs from the first name only in case and so counts as the same group. The call is
    // refused with a box and its folder is not read, which is why GATE stays unknown. DOOR is
    // known without ScanAll(), because AddGroup lists its folder at once.
    manager.AddGroup(L"scenevao", L"Res/Scenes/B/VAO/");
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].caption, "VAO error");
    EXPECT_EQ(m_boxes.boxes[0].text, "group with name SCENEVAO is already exist");
    EXPECT_NE(manager.PeekAnimation(L"DOOR"), nullptr);
    EXPECT_EQ(manager.PeekAnimation(L"GATE"), nullptr);
}

TEST_F(VertexAnimationManagerTest, ASceneAnimationHidesTheGlobalOneOnlyWhileTheSceneIsLoaded) {
    Animation("res/vertexanimation/common/door.vao", 4, "global.bmp");
    Animation("Res/Scenes/Pier/VAO/door.vao", 2, "scene.bmp");
    Animation("Res/Scenes/Pier/VAO/crane.vao", 2, "scene.bmp");
    VertexAnimationManager manager;
    manager.ScanAll();
    // Loads the global animation before the scene comes, so that hiding it has something to
    // unload. The frame counts, 4 for the global file and 2 for the scene's, tell the two apart.
    ASSERT_EQ(manager.GetAnimation(L"door")->frameCount, 4);

    manager.AddGroup(L"SceneVAO", L"Res/Scenes/Pier/VAO/");
    VaoEntry* door = manager.GetAnimation(L"door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->group, L"SCENEVAO");
    EXPECT_EQ(door->frameCount, 2);
    EXPECT_EQ(manager.FindGroup(L"COMMON")->loadedCount, 0) << "the hidden global entry was unloaded";

    // CRANE existed in the scene group alone and disappears with it, while DOOR falls back to the
    // global entry, which is loaded again when next asked for.
    manager.ReleaseGroup(L"SceneVAO");
    EXPECT_EQ(manager.FindGroup(L"SceneVAO"), nullptr);
    EXPECT_EQ(manager.PeekAnimation(L"CRANE"), nullptr);
    door = manager.GetAnimation(L"door");
    ASSERT_NE(door, nullptr) << "the global animation is back";
    EXPECT_EQ(door->group, L"COMMON");
    EXPECT_EQ(door->frameCount, 4);
    EXPECT_TRUE(m_boxes.boxes.empty());
    manager.UnloadAll();
    // Nothing may be left after one entry was hidden, one released and one loaded twice; a
    // forgotten reference would show up here.
    EXPECT_EQ(Tide::DreamImageManager::GetImageCount(), 0u);
}

TEST_F(VertexAnimationManagerTest, MissingEmptyAndDamagedFilesLoadAsEmptyAnimations) {
    struct Case {
        const char* what;
        std::string file;   // "" for an animation that exists only as XML
        std::string box;    // the "Vao error" box's text, "" for none
        const char* logged; // expected log line start, null for none
    };
    // Keeps the first 150 bytes, so that reading starts well and then runs out of data.
    const std::string cut = testsupport::triangleAnimation(2, 1, "VERSION:1.1").bytes().substr(0, 150);
    const std::vector<Case> cases = {
        {"source only", "", "Can't open res/vertexanimation/G/ANIM.vao file", nullptr},
        {"version 2.0", testsupport::triangleAnimation(2, 1, "VERSION:2.0").bytes(), "", nullptr},
        {"truncated", cut, "", "Tide::ReadVaoBinary: ERROR : res/vertexanimation/G/ANIM.vao: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, and the cache is cleared after the switch because the
        // cases use the same relative paths.
        testsupport::TempDir tree;
        testsupport::ScopedCurrentDir current(tree.path());
        platform::FileSystem::clearCache();
        // The XML file makes the name known in all cases, even where no .vao file is written.
        tree.write("res/vertexanimation/G/anim.xml", "<x/>");
        if (!c.file.empty()) tree.write("res/vertexanimation/G/ANIM.vao", c.file);
        // Takes the boxes of this case in place of the fixture's sink, so each comparison starts
        // empty.
        testsupport::RecordingMessageBoxSink boxes;
        testsupport::LogCapture log;
        VertexAnimationManager manager;
        manager.ScanAll();
        VaoEntry* entry = manager.GetAnimation(L"anim");
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->loaded);
        ASSERT_NE(entry->model, nullptr);
        EXPECT_EQ(entry->model->getFrameCount(), 0);
        EXPECT_EQ(entry->frameCount, 0);
        EXPECT_EQ(entry->worldWidth, 0.0f);
        // The texture request names the bare "textures/" folder and gets the image cache's box.
        std::vector<std::string> expected;
        // Only the case without a .vao file gets this box, ahead of the texture's. The damaged
        // file is reported in the log instead.
        if (!c.box.empty()) expected.push_back("Vao error: " + c.box);
        expected.push_back("DreamImageManager Error: Image: res/vertexanimation/G/textures/ not found!");
        std::vector<std::string> shown;
        for (const auto& box : boxes.boxes)
            shown.push_back(box.caption + ": " + box.text);
        EXPECT_EQ(shown, expected);
        if (c.logged != nullptr) {
            EXPECT_EQ(log.linesStartingWith(c.logged).size(), 1u);
        }
        // An empty result still counts as loaded, so the entry is a usable animation of 0 frames
        // and not a null pointer.
        EXPECT_EQ(manager.FindGroup(L"G")->loadedCount, 1);
    }
}

TEST_F(VertexAnimationManagerTest, TheLastManagerMadeIsTheOneTheGameReaches) {
    // Holds only if the managers of earlier tests cleared the instance when they were destroyed.
    EXPECT_EQ(VertexAnimationManager::GetInstance(), nullptr);
    {
        VertexAnimationManager manager;
        EXPECT_EQ(VertexAnimationManager::GetInstance(), &manager);
    }
    EXPECT_EQ(VertexAnimationManager::GetInstance(), nullptr);
}

} // namespace
