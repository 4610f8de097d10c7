// The antagonist's room entered in chapter 1 and at every saved step of its chapter 3 visit, on the
// real scene of the sample tree: which pictures show, which catchers answer and where the empty
// armchair stands, rebuilt from the saved steps and the two mini-games' results alone. Also the note
// of the drawings: leafed sheet by sheet only with the ring taken, its pile rebuilt at every opening,
// and read once closed.
#include "content/chapter1/Chapter1_VascoRoom.h"

#include "core/NamedValueStore.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using testsupport::AnsweringIn;
using testsupport::ShownIn;
using testsupport::wide;
using testsupport::Words;
using Tide::Chapter1_VascoRoom;

namespace {

constexpr const char* kVascoRoomCatchers[] = {"CATCHER_VASCO_CU", "CATHCER_TELEPORT_MG_BILIARD",
                                              "CATHCER_TELEPORT_MG_FARVATER", "CATCHER_CLOSEUP_DRAWINGS"};
constexpr const char* kVascoRoomPictures[] = {"CH1-VaskoRoom_openmg_f",
                                              "CH1-VaskoRoom_redball_f",
                                              "CH1-VaskoRoom_mgball_f",
                                              "CH1-VaskoRoom_mgpaint_f",
                                              "CH1-VaskoRoom_romb_f",
                                              "CH1-VascoRoom_mg-without-paint_f",
                                              "VascoDown",
                                              "VaskoIdle",
                                              "CH1-VaskoRoom_kreslo_f",
                                              "IgleIdle",
                                              "CH1-VaskoRoom_shar_f"};
// Where the sample tree puts the empty armchair.
constexpr float kArmchairX = 620.0f;

// One visit and the look it must give: the chapter, the billiards' and the fairway chart's states (2
// is not started), the saved scene bools (space-separated), then the catchers that answer, the
// pictures that show, whether the empty armchair stands in view and whether the chart's journal
// note is there.
struct VascoRoomLookCase {
    const char* name;
    bool chapter3;
    int billiards;
    int fairway;
    const char* saved;
    const char* catchers;
    const char* pictures;
    bool armchairInView;
    bool chartNote;
};

class VascoRoomEntry : public testsupport::LocationRevisit {
protected:
    void Enter(const std::string& tag, bool chapter3, int billiards, int fairway, const char* saved) {
        ASSERT_NO_FATAL_FAILURE(Revisit(tag, Chapter1_VascoRoom::kSceneId, {}, kAllHintsOpen, [&] {
            Tide::SetProfileBool(Chapter1_VascoRoom::kChapter3Key, chapter3);
            Tide::SetProfileInt(L"CH1-VaskoRoomMGBilliards_GAME_STATE", billiards);
            Tide::SetProfileInt(L"CH1-VaskoRoom-FarvaterMG_GAME_STATE", fairway);
            for (const std::string& word : Words(saved))
                Tide::SetProfileBool(L"CH1-VascoRoom_" + wide(word), true);
        }));
        ASSERT_NE(Here<Chapter1_VascoRoom>(), nullptr) << "the room's own class plays it";
    }
};

class VascoRoomLook : public VascoRoomEntry {
protected:
    // Enters the room at the row's saved step (all rows in one game) and checks its look; a fatal
    // failure ends only this row.
    void ExpectRow(const VascoRoomLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Enter("vasco-look", c.chapter3, c.billiards, c.fairway, c.saved));
        EXPECT_EQ(AnsweringIn(*m_scene, kVascoRoomCatchers), Words(c.catchers));
        EXPECT_EQ(ShownIn(*m_scene, kVascoRoomPictures), Words(c.pictures));
        Tide::BaseGameObj* armchair = m_scene->FindObject("CH1-VascoRoom_ch1-vasco-room_x");
        ASSERT_NE(armchair, nullptr);
        EXPECT_FLOAT_EQ(armchair->GetX(),
                        c.armchairInView ? kArmchairX : kArmchairX + Chapter1_VascoRoom::kOutOfView);
        EXPECT_EQ(NoteAdded(Chapter1_VascoRoom::kNoteFairway), c.chartNote);
        // Every chapter 3 visit marks the antagonist's action and that he was seen.
        EXPECT_EQ(DoneSaved(Chapter1_VascoRoom::kHintVasco), c.chapter3);
        EXPECT_EQ(Tide::GetProfileBool(Chapter1_VascoRoom::kSeenInChapter3Key, false), c.chapter3);
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_EQ(OpenMonolog(), nullptr);
    }
};

#define SEATED "CH1-VaskoRoom_romb_f CH1-VascoRoom_mg-without-paint_f VaskoIdle CH1-VaskoRoom_kreslo_f "
#define ALL_WAYS "CATCHER_VASCO_CU CATHCER_TELEPORT_MG_BILIARD CATHCER_TELEPORT_MG_FARVATER CATCHER_CLOSEUP_DRAWINGS"
#define GONE "CATHCER_TELEPORT_MG_BILIARD CATHCER_TELEPORT_MG_FARVATER CATCHER_CLOSEUP_DRAWINGS"

const VascoRoomLookCase kVisits[] = {
    // name, chapter 3, billiards, fairway, saved | catchers, pictures, armchair in view, chart note
    VascoRoomLookCase{"Chapter1", false, 2, 2, "", "CATCHER_VASCO_CU CATHCER_TELEPORT_MG_FARVATER",
                      SEATED "IgleIdle CH1-VaskoRoom_shar_f", false, false},
    VascoRoomLookCase{"Chapter3Arrival", true, 2, 2, "", ALL_WAYS, SEATED "CH1-VaskoRoom_shar_f", false,
                      false},
    VascoRoomLookCase{"Chapter3GamesInPlay", true, 0, 0, "", ALL_WAYS,
                      "VaskoIdle CH1-VaskoRoom_kreslo_f CH1-VaskoRoom_shar_f", false, false},
    // Won but not complete: the solved look, the ways stay open.
    VascoRoomLookCase{"Chapter3GamesWonNotComplete", true, 3, 4, "", ALL_WAYS,
                      "CH1-VaskoRoom_openmg_f CH1-VaskoRoom_mgpaint_f VaskoIdle CH1-VaskoRoom_kreslo_f "
                      "CH1-VaskoRoom_shar_f",
                      false, true},
    VascoRoomLookCase{"Chapter3GamesWon", true, 1, 1, "", "CATCHER_VASCO_CU CATCHER_CLOSEUP_DRAWINGS",
                      "CH1-VaskoRoom_openmg_f CH1-VaskoRoom_mgpaint_f VaskoIdle CH1-VaskoRoom_kreslo_f "
                      "CH1-VaskoRoom_shar_f",
                      false, true},
    VascoRoomLookCase{"Chapter3VascoGone", true, 2, 2, "isPlayVascoRun", GONE,
                      "CH1-VaskoRoom_romb_f CH1-VascoRoom_mg-without-paint_f CH1-VaskoRoom_shar_f", true,
                      false},
    VascoRoomLookCase{"Chapter3FigurineTaken", true, 2, 2, "isPlayVascoRun isTakeSphere", GONE,
                      "CH1-VaskoRoom_romb_f CH1-VascoRoom_mg-without-paint_f", true, false},
    // The ring and the figurine taken and the letter read, but the shell still on the desk.
    VascoRoomLookCase{"Chapter3ShellLeft", true, 2, 2, "isPlayVascoRun isTakeSphere isTakeRing isReadLetter",
                      GONE, "CH1-VaskoRoom_romb_f CH1-VascoRoom_mg-without-paint_f", true, false},
    VascoRoomLookCase{"Chapter3DeskDone", true, 1, 1,
                      "isPlayVascoRun isTakeSphere isTakeRing isReadLetter IsDrawShellTaked", "",
                      "CH1-VaskoRoom_openmg_f CH1-VaskoRoom_mgpaint_f", true, true}};
#undef SEATED
#undef ALL_WAYS
#undef GONE

TEST_F(VascoRoomLook, EverySavedStepRebuildsTheSameLook) {
    for (const VascoRoomLookCase& c : kVisits) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

// ---- The note ----

class VascoRoomNote : public VascoRoomEntry {
protected:
    void OpenNote() {
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CLOSEUP_DRAWINGS", Chapter1_VascoRoom::kDrawingsCloseUp));
        ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_CLOSEUP_LETTER", Chapter1_VascoRoom::kNoteCloseUp));
    }
    // Leaves the note by its exit button, back to the drawings under it.
    void CloseTheNote() {
        ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return m_scene->GetCurrentCloseUpName() == Chapter1_VascoRoom::kDrawingsCloseUp; }, 150,
            "back at the drawings"))
            << m_player->LastError();
    }
    std::string TopSheet() const {
        const auto& pages = Here<Chapter1_VascoRoom>()->GetPages();
        if (pages.empty() || pages.front().empty()) return "";
        std::wstring name = pages.front().back()->GetName();
        return std::string(name.begin(), name.end());
    }
    int OrderKey(const char* name) const {
        Tide::BaseGameObj* obj = m_scene->GetCurrentCloseUp()->FindObject(name);
        return obj != nullptr ? obj->mOrderKey : -1;
    }
};

TEST_F(VascoRoomNote, WithoutTheRingTheNoteIsNotLeafed) {
    ASSERT_NO_FATAL_FAILURE(Enter("vasco-note-locked", true, 2, 2, "isPlayVascoRun"));
    ASSERT_NO_FATAL_FAILURE(OpenNote());
    Tide::MotionCatcher* leaf = m_scene->GetCurrentCloseUp()->FindCatcher("CATHCER_CLICK_CLOSE_NOTE");
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(leaf->IsDisabled());
    EXPECT_EQ(TopSheet(), "CH1-VascoRoom-ListCU_List1_f");
    // Closed unread: the journal's note, but the letter does not count as read.
    ASSERT_NO_FATAL_FAILURE(CloseTheNote());
    EXPECT_TRUE(NoteAdded(Chapter1_VascoRoom::kNoteLetter));
    EXPECT_FALSE(Saved(Chapter1_VascoRoom::kLetterReadKey));
}

TEST_F(VascoRoomNote, WithTheRingEachClickLaysTheTopSheetUnderneath) {
    ASSERT_NO_FATAL_FAILURE(Enter("vasco-note-leafed", true, 2, 2, "isPlayVascoRun isTakeRing"));
    ASSERT_NO_FATAL_FAILURE(OpenNote());
    EXPECT_EQ(TopSheet(), "CH1-VascoRoom-ListCU_List1_f");
    EXPECT_EQ(OrderKey("CH1-VascoRoom-ListCU_List1_f"), 21);
    EXPECT_EQ(OrderKey("CH1-VascoRoom-ListCU_list2_f"), 23);
    const float sheetY = m_scene->GetCurrentCloseUp()->FindObject("CH1-VascoRoom-ListCU_List1_f")->GetY();

    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_CLOSE_NOTE")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "nothing else while the sheet moves";
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 200, "the sheet lies again"))
        << m_player->LastError();
    EXPECT_EQ(TopSheet(), "CH1-VascoRoom-ListCU_list2_f");
    EXPECT_EQ(OrderKey("CH1-VascoRoom-ListCU_list2_f"), 21);
    EXPECT_EQ(OrderKey("CH1-VascoRoom-ListCU_List1_f"), 23);
    EXPECT_FLOAT_EQ(m_scene->GetCurrentCloseUp()->FindObject("CH1-VascoRoom-ListCU_List1_f")->GetY(), sheetY)
        << "laid back where it lay";

    // Closed after leafing: read; opened again, sheet 1 lies on top.
    ASSERT_NO_FATAL_FAILURE(CloseTheNote());
    EXPECT_TRUE(Saved(Chapter1_VascoRoom::kLetterReadKey));
    EXPECT_TRUE(NoteAdded(Chapter1_VascoRoom::kNoteLetter));
    EXPECT_TRUE(Here<Chapter1_VascoRoom>()->GetPages().empty()) << "the sheets went with their close-up";
}

} // namespace
