// Cut-scenes whose end is saved as their lines are done, while the journal note they give comes as their
// monologue has faded out: each is played in the started game on the sample tree, skipped with a real
// click, and the game is ended as a player ends it in the moment between the two. The continued game
// has the note, and the cut-scene does not play again.
#include "content/chapter2/CH2_MountainPath.h"
#include "content/chapter3/CH3_AquapolisEntrance.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/LocationPlay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace cutscenefadequit {

struct FadeQuitCase {
    const char* name;
    const char* sceneId;
    int monolog;
    const wchar_t* endKey;
    int note;
};

std::ostream& operator<<(std::ostream& out, const FadeQuitCase& c) {
    return out << c.name;
}

const FadeQuitCase kFadeQuitCases[] = {
    {"TheMountainPathsRockFall", Tide::CH2_MountainPath::kSceneId, Tide::CH2_MountainPath::kRockFallMonolog,
     Tide::CH2_MountainPath::kRockFallEndKey, Tide::CH2_MountainPath::kNoteRockFall},
    {"TheAquapolisEntrancesIntro", Tide::CH3_AquapolisEntrance::kSceneId, Tide::CH3_AquapolisEntrance::kIntroMonolog,
     Tide::CH3_AquapolisEntrance::kIntroEndKey, Tide::CH3_AquapolisEntrance::kNoteIntro},
};

class CutSceneFadeQuitPlay : public testsupport::LocationPlay, public ::testing::WithParamInterface<FadeQuitCase> {
protected:
    void SetUp() override {
        LocationPlay::SetUp();
        m_savedPlayer = true;
        m_rechargeByEntering = false;
    }
};


TEST_P(CutSceneFadeQuitPlay, AQuitAsItsMonologueFadesKeepsItsNote) {
    const FadeQuitCase& c = GetParam();
    const std::string name = std::string("fade-quit-") + c.name;
    const std::wstring endKey = Tide::StringToWString(c.sceneId) + L"_" + c.endKey;
    ASSERT_NO_FATAL_FAILURE(ArriveAt(name, c.sceneId, {}, {0, -1}));
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == c.monolog; }, 300, "the cut-scene"))
        << m_player->LastError();
    // Skipped as a player skips it, and caught in the frame its lines are done.
    bool linesDone = false;
    for (int click = 0; click < 10 && !linesDone; ++click) {
        ASSERT_TRUE(m_player->WaitTicks(30));
        ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
        linesDone = m_player->WaitUntil([&] { return Tide::GetProfileBool(endKey, false); }, 30, "its lines are done");
    }
    ASSERT_TRUE(linesDone) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr) << "the monologue still fades";
    ASSERT_FALSE(NoteAdded(c.note));
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep(name));
    ASSERT_NO_FATAL_FAILURE(ContinueKept(name, name + "-continued"));
    ASSERT_EQ(m_sceneId, c.sceneId);

    EXPECT_TRUE(NoteAdded(c.note));
    EXPECT_EQ(OpenMonolog(), nullptr) << "seen to its end, it plays no more";
}

INSTANTIATE_TEST_SUITE_P(CutScenes, CutSceneFadeQuitPlay, ::testing::ValuesIn(kFadeQuitCases),
                         [](const ::testing::TestParamInfo<FadeQuitCase>& info) { return std::string(info.param.name); });

} // namespace cutscenefadequit
