// The temple ruins' light beams in one started game on the sample tree, in the bonus chapter's save
// slot, played with real mouse events: from the note lying over the board (a press where a hidden
// button lies drags nothing), the note taken, the lock's lines, the blueprint too early, the crown
// parts, a visit between, the blueprint turning the disks home, the buttons dragged to the kept
// solution (five of them a near miss), the crown taken once and a visit after that leaves at once.
// Then the board entered at every saved step; the reset, whose glide's end stores the buttons, and
// the skip; damaged saved places and an unknown game state; an incomplete crown.
#include "content/bonus/CE_TempleRuinsMG.h"
#include "content/bonus/CE_TempleRuinsMGApplyObj.h"
#include "content/bonus/CE_TempleRuinsMGCircle.h"
#include "content/bonus/CE_TempleRuinsMGLaser.h"
#include "content/bonus/CE_TempleRuinsMGPoint.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hud/AchievementThresholds.h"
#include "hud/HintPanelBtn.h"
#include "hud/JournalSystem.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneNodeRecord.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SuiteScenePlay.h"
#include "tests/support/TempleRuinsPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Tide::CE_TempleRuinsMG;
using Tide::FPoint;

namespace {

using Temple = CE_TempleRuinsMG;

const std::wstring kTemplePrefix = L"CE-TempleRuinsMG_";

class TempleBeamsPlay : public testsupport::SuiteScenePlay<TempleBeamsPlay, Tide::MiniGameSceneBase> {
protected:
    friend class testsupport::SuiteGame<TempleBeamsPlay>;
    static constexpr const char* kGameTag = "temple-beams";
    void SetUp() override {
        SuiteScenePlay::SetUp();
        m_closePopUpsOnEntry = true; // an earlier win's achievement may greet the player first
    }

    // The bonus chapter's slot, the game as new (its steps cleared), `items` in the inventory with
    // `crownPieces` pieces of the crown.
    static void Fresh(const std::vector<std::wstring>& items, int crownPieces = 5) {
        Tide::SetSaveSlot(1);
        SetItems(items);
        Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_" + std::wstring(Temple::kCrownParts), crownPieces);
        Tide::SetProfileInt(kTemplePrefix + L"GAME_STATE", 2);
        for (const wchar_t* key : {Temple::kNoteTakenKey, Temple::kPartsInKey, Temple::kDisksHomeKey,
                                   Temple::kBlueprintInKey, L"Is_Skip_This_MG___ACHIEVE"})
            Flag(key, false);
    }
    // A saved game at `state` with the steps before it done and the buttons at `places` (by id).
    static void Saved(int state, bool note, bool parts, bool blueprint, const std::array<FPoint, 6>& places) {
        Fresh({});
        Tide::SetProfileInt(kTemplePrefix + L"GAME_STATE", state);
        Flag(Temple::kNoteTakenKey, note);
        Flag(Temple::kPartsInKey, parts);
        Flag(Temple::kDisksHomeKey, blueprint);
        Flag(Temple::kBlueprintInKey, blueprint);
        for (int id = 1; id <= Temple::kPoints; ++id)
            SavePlace(id, places[size_t(id - 1)]);
    }
    static void Flag(const std::wstring& key, bool on) { Tide::SetProfileBool(kTemplePrefix + key, on); }
    static bool SavedFlag(const std::wstring& key) {
        return Tide::GetProfileBool(kTemplePrefix + key, false);
    }
    static int SavedState() { return Tide::GetProfileInt(kTemplePrefix + L"GAME_STATE", -1); }
    static void SavePlace(int id, FPoint p) {
        Tide::SetProfileFloat(kTemplePrefix + Temple::PointXKey(id), p.x);
        Tide::SetProfileFloat(kTemplePrefix + Temple::PointYKey(id), p.y);
    }
    static FPoint SavedPlace(int id) {
        return FPoint{Tide::GetProfileFloat(kTemplePrefix + Temple::PointXKey(id), -1.0f),
                      Tide::GetProfileFloat(kTemplePrefix + Temple::PointYKey(id), -1.0f)};
    }
    static std::array<FPoint, 6> Table(const std::array<Temple::Place, 6>& table) {
        std::array<FPoint, 6> places{};
        for (const auto& p : table)
            places[size_t(p.id - 1)] = FPoint{p.x, p.y};
        return places;
    }
    static void ReadySkip() {
        Tide::SetProfileInt(kTemplePrefix + L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(kTemplePrefix + L"HINT_PANEL_BTN_FILL", 360.0f);
    }
    static int SavedItemCount(const std::wstring& item) {
        int found = 0;
        const int count = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
        for (int i = 0; i < count; ++i)
            found += Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L"") == item ? 1 : 0;
        return found;
    }

    Temple* EnterTemple(const std::function<void()>& prepare = {}) {
        return Enter<Temple>(Temple::kSceneId, prepare);
    }
    Temple* Game() { return dynamic_cast<Temple*>(m_scene); }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (Temple* game = Game())
            if (Tide::BaseGameObj* part = testsupport::FindTemplePart(*game, name)) return part;
        return SuiteScenePlay::Find(name);
    }

    // ---- What the board shows ----

    int Alpha(const char* name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    bool Answers(const char* catcher) {
        Tide::MotionCatcher* c = m_scene->FindCatcher(catcher);
        return c != nullptr && !c->IsDisabled();
    }
    bool ButtonsShown() {
        for (const auto* point : Game()->GetPoints())
            if (!point->IsShown() || point->GetColor().a != 255) return false;
        return !Game()->GetPoints().empty();
    }
    bool ButtonsHidden() {
        for (const auto* point : Game()->GetPoints())
            if (point->IsShown()) return false;
        return true;
    }
    bool BeamsActive() {
        for (const auto* beam : Game()->GetBeams())
            if (!beam->IsActive()) return false;
        return Game()->GetBeams().size() == size_t(Temple::kBeams);
    }
    // Whether the disks stand at the scrambled angles (or at 0).
    bool DisksScrambled() {
        const auto angles = Temple::ScrambleAngles();
        for (int i = 0; i < Temple::kDisks; ++i) {
            Tide::BaseGameObj* disk = m_scene->FindObject(Temple::kDiskNames[i]);
            if (disk == nullptr || std::fabs(disk->GetRotation() - angles[size_t(i)]) > 0.01f) return false;
        }
        return true;
    }
    bool DisksHome() {
        for (const char* name : Temple::kDiskNames) {
            Tide::BaseGameObj* disk = m_scene->FindObject(name);
            if (disk == nullptr || disk->GetRotation() != 0.0f) return false;
        }
        return true;
    }
    // The targets' ids that are not lit.
    std::vector<int> Dark() {
        std::vector<int> dark;
        for (int id = 0; id < Temple::kCircles; ++id)
            if (Temple::Circle* circle = Game()->FindCircle(id); circle == nullptr || !circle->IsLit())
                dark.push_back(id);
        return dark;
    }
    // How far target `id` stands from its place in the scene file.
    float TargetOffset(int id) {
        bool found = false;
        const Tide::SceneNodeRecord node =
            m_scene->FindNode("CE-TempleRuins_Circle0" + std::to_string(id), found);
        Temple::Circle* circle = Game()->FindCircle(id);
        if (!found || circle == nullptr) return -1.0f;
        return std::hypot(circle->GetX() - node.x, circle->GetY() - node.y);
    }
    bool ButtonsAt(const std::array<FPoint, 6>& places, float tolerance = 0.001f) {
        for (const auto* point : Game()->GetPoints()) {
            const FPoint p = places[size_t(point->GetId() - 1)];
            if (std::fabs(point->GetX() - p.x) > tolerance || std::fabs(point->GetY() - p.y) > tolerance)
                return false;
        }
        return Game()->GetPoints().size() == size_t(Temple::kPoints);
    }
    bool SavedAt(const std::array<FPoint, 6>& places) {
        for (int id = 1; id <= Temple::kPoints; ++id) {
            const FPoint saved = SavedPlace(id);
            if (saved.x != places[size_t(id - 1)].x || saved.y != places[size_t(id - 1)].y) return false;
        }
        return true;
    }
    // Waits for a fade of the named object to reach `alpha`.
    void WaitAlpha(const char* name, int alpha) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(name) == alpha; }, 100,
                                        std::string(name) + " fades to " + std::to_string(alpha)))
            << m_player->LastError();
    }
    void WaitInputBack(const std::string& what) {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                return m_scene->GetGuiLevel() == 0 && !m_scene->HasDelayedGuiLevel() &&
                       m_scene->GetEvents().empty();
            },
            300, what))
            << m_player->LastError();
    }
};

// ---- Won from the lock ----

TEST_F(TempleBeamsPlay, TheGameIsWonFromItsLockWithRealInputAndTheCrownTakenOnce) {
    Temple* game = EnterTemple([] { Fresh({Temple::kBlueprint, Temple::kCrownParts}); });
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->GetGameState(), Temple::kLocked);
    ASSERT_EQ(game->GetCircles().size(), size_t(Temple::kCircles));
    EXPECT_EQ(game->GetApplyObj(), nullptr) << "no lock area while the note lies there";
    EXPECT_EQ(Alpha(Temple::kNotePicture), 255);
    EXPECT_TRUE(DisksScrambled());
    EXPECT_GT(TargetOffset(6), 5.0f) << "the target on the top disk turns with it";
    EXPECT_EQ(Alpha(Temple::kCrownPartNames[0]), 0);
    EXPECT_EQ(Alpha("CE-TempleRuins_Circle03"), 0);
    EXPECT_EQ(Alpha("CE-TempleRuins_Circle07"), 255);
    EXPECT_EQ(Alpha(Temple::kBlueprintPicture), 0);
    EXPECT_TRUE(ButtonsHidden());
    EXPECT_EQ(Tide::JournalSystem::GetNoteState(Temple::kNote), Tide::JournalSystem::kAbsent);

    // A press where a hidden button lies drags nothing.
    ASSERT_NO_FATAL_FAILURE(testsupport::DragTempleButton(*m_player, *game, 4, 700.0f, 100.0f));
    EXPECT_TRUE(ButtonsAt(Table(Temple::StartPlaces())));
    EXPECT_EQ(game->GetGuiLevel(), 0);

    // The note goes into the journal and the lock area comes; an empty hand hears what is missing.
    ASSERT_TRUE(m_player->Click(Temple::kNoteCatcher)) << m_player->LastError();
    EXPECT_TRUE(SavedFlag(Temple::kNoteTakenKey));
    EXPECT_NE(Tide::JournalSystem::GetNoteState(Temple::kNote), Tide::JournalSystem::kAbsent);
    EXPECT_TRUE(Done(Temple::kHintNote));
    ASSERT_NE(game->GetApplyObj(), nullptr);
    EXPECT_FALSE(Answers(Temple::kNoteCatcher));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the note is taken"));
    ASSERT_NO_FATAL_FAILURE(WaitAlpha(Temple::kNotePicture, 0));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), Temple::kNeedPartsText);

    // The blueprint before the parts is refused and stays in the inventory.
    ASSERT_NO_FATAL_FAILURE(Apply(Temple::kBlueprint));
    EXPECT_EQ(MessageKey(), Temple::kBlueprintTooEarlyText);
    EXPECT_TRUE(m_panel->HasItem(Temple::kBlueprint));
    EXPECT_EQ(game->GetGameState(), Temple::kLocked);

    // The parts go onto the disks, and the same click asks for the blueprint.
    ASSERT_NO_FATAL_FAILURE(Apply(Temple::kCrownParts));
    EXPECT_TRUE(SavedFlag(Temple::kPartsInKey));
    EXPECT_TRUE(Done(Temple::kHintParts));
    EXPECT_EQ(MessageKey(), Temple::kNeedBlueprintText);
    EXPECT_FALSE(m_panel->HasItem(Temple::kCrownParts));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the parts are in"));
    ASSERT_NO_FATAL_FAILURE(WaitAlpha(Temple::kCrownPartNames[4], 255));
    ASSERT_NO_FATAL_FAILURE(WaitAlpha("CE-TempleRuins_Circle03", 255));

    // Left and entered again: the parts lie on the still scrambled disks, the lock waits.
    game = EnterTemple();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), Temple::kLocked);
    ASSERT_NE(game->GetApplyObj(), nullptr);
    EXPECT_TRUE(DisksScrambled());
    EXPECT_EQ(Alpha(Temple::kCrownPartNames[2]), 255);
    EXPECT_TRUE(SavedAt(Table(Temple::StartPlaces()))) << "the locked board stores its start";

    // The blueprint turns the disks home in a second and opens the board.
    ASSERT_NO_FATAL_FAILURE(Apply(Temple::kBlueprint));
    EXPECT_EQ(game->GetGameState(), Temple::kPlaying);
    EXPECT_EQ(SavedState(), 0);
    EXPECT_TRUE(Done(Temple::kHintBlueprint));
    EXPECT_TRUE(SavedFlag(Temple::kDisksHomeKey));
    EXPECT_TRUE(SavedFlag(Temple::kBlueprintInKey));
    EXPECT_EQ(game->GetApplyObj(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the disks turn home"));
    EXPECT_TRUE(DisksHome());
    EXPECT_LT(TargetOffset(6), 0.01f) << "the target is back at its place";
    ASSERT_NO_FATAL_FAILURE(WaitAlpha(Temple::kBlueprintPicture, 255));
    ASSERT_TRUE(m_player->WaitUntil([&] { return ButtonsShown(); }, 100, "the buttons show"))
        << m_player->LastError();
    EXPECT_TRUE(BeamsActive());
    EXPECT_TRUE(game->GetBeams().front()->IsVisible());
    EXPECT_TRUE(SavedAt(Table(Temple::StartPlaces())));

    // Five buttons to the solution: a near miss, two targets still dark; each place stored.
    const auto solution = Table(Temple::SolutionPlaces());
    for (int id = 1; id <= 5; ++id) {
        ASSERT_NO_FATAL_FAILURE(testsupport::DragTempleButton(
            *m_player, *game, id, solution[size_t(id - 1)].x, solution[size_t(id - 1)].y));
        const Temple::Point* point = game->FindPoint(id);
        EXPECT_NEAR(point->GetX(), solution[size_t(id - 1)].x, 2.0f) << id;
        EXPECT_NEAR(point->GetY(), solution[size_t(id - 1)].y, 2.0f) << id;
        EXPECT_EQ(SavedPlace(id).x, point->GetX()) << "stored at the drop";
        EXPECT_EQ(SavedPlace(id).y, point->GetY());
        EXPECT_EQ(game->GetGuiLevel(), 0) << "the release ends the drag";
    }
    EXPECT_EQ(Dark(), (std::vector<int>{1, 7}));
    EXPECT_EQ(game->GetGameState(), Temple::kPlaying);

    // The sixth lights the last targets: the crown shines.
    const int counted = Tide::AchievementThresholds::GetAchievementCounter(Temple::kSolvedCounter);
    ASSERT_NO_FATAL_FAILURE(testsupport::DragTempleButton(*m_player, *game, 6, solution[5].x, solution[5].y));
    EXPECT_EQ(Dark(), std::vector<int>{});
    EXPECT_EQ(game->GetGameState(), Temple::kHandedBack);
    EXPECT_EQ(SavedState(), 4);
    EXPECT_TRUE(Done(Temple::kHintSolved));
    EXPECT_EQ(SavedPlace(6).x, game->FindPoint(6)->GetX()) << "the solving drag is ended and stored";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the crown starts to shine"));
    EXPECT_TRUE(Answers(Temple::kCrownCatcher));
    EXPECT_TRUE(ButtonsHidden());
    EXPECT_FALSE(BeamsActive());
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Alpha(Temple::kFinalLights[0]) > 0; }, 100, "the crown glows"))
        << m_player->LastError();
    // The hidden buttons take no drag now either.
    const FPoint two{game->FindPoint(2)->GetX(), game->FindPoint(2)->GetY()};
    ASSERT_NO_FATAL_FAILURE(testsupport::DragTempleButton(*m_player, *game, 2, 200.0f, 450.0f));
    EXPECT_EQ(game->FindPoint(2)->GetX(), two.x);

    // The crown, once, and back to the ruins.
    ASSERT_TRUE(m_player->Click(Temple::kCrownCatcher)) << m_player->LastError();
    EXPECT_EQ(SavedState(), 1);
    EXPECT_TRUE(Done(Temple::kHintCrown));
    EXPECT_FALSE(Answers(Temple::kCrownCatcher));
    ASSERT_NO_FATAL_FAILURE(WaitBack(Temple::kBackSceneId));
    EXPECT_EQ(SavedItemCount(Temple::kCrown), 1);
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Temple::kSolvedCounter), counted + 1);

    // A later visit shows no crown, leaves at once and gives nothing more.
    game = EnterTemple();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGuiLevel(), 1);
    EXPECT_EQ(Alpha(Temple::kCrownCentre), 0);
    EXPECT_FALSE(Answers(Temple::kCrownCatcher));
    ASSERT_NO_FATAL_FAILURE(WaitBack(Temple::kBackSceneId));
    EXPECT_EQ(SavedItemCount(Temple::kCrown), 1);
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Temple::kSolvedCounter), counted + 1);
}

// ---- Every saved step entered again ----

TEST_F(TempleBeamsPlay, EverySavedStepComesBackAsItWasLeft) {
    const auto start = Table(Temple::StartPlaces());
    const auto solution = Table(Temple::SolutionPlaces());
    auto nearMiss = solution;
    nearMiss[5] = start[5];
    struct Row {
        const char* what;
        int state;
        bool note, parts, blueprint;
        std::array<FPoint, 6> places;
        // What shows.
        int savedState;
        bool applyArea, partsShown, disksHome, buttons, crownWaiting;
        std::vector<int> dark; // traced boards only
    };
    const Row rows[] = {
        {"the note lying", 2, false, false, false, start, 2, false, false, false, false, false, {}},
        {"the note taken", 2, true, false, false, start, 2, true, false, false, false, false, {}},
        {"the parts on the disks", 2, true, true, false, start, 2, true, true, false, false, false, {}},
        {"the board opened", 0, true, true, true, start, 0, false, true, true, true, false, {0, 1, 2, 4, 7}},
        {"buttons moved, one short",
         0,
         true,
         true,
         true,
         nearMiss,
         0,
         false,
         true,
         true,
         true,
         false,
         {1, 7}},
        {"solved, the crown waiting", 4, true, true, true, solution, 4, false, true, true, false, true, {}},
        {"skipped and left before the crown",
         3,
         true,
         true,
         true,
         solution,
         4,
         false,
         true,
         true,
         false,
         true,
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Temple* game = EnterTemple([&] { Saved(row.state, row.note, row.parts, row.blueprint, row.places); });
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(SavedState(), row.savedState);
        EXPECT_EQ(game->GetApplyObj() != nullptr, row.applyArea);
        EXPECT_EQ(Alpha(Temple::kNotePicture), row.note ? 0 : 255);
        EXPECT_EQ(Answers(Temple::kNoteCatcher), !row.note);
        EXPECT_EQ(Alpha(Temple::kCrownPartNames[1]), row.parts ? 255 : 0);
        if (row.state == 2) {
            EXPECT_EQ(Alpha("CE-TempleRuins_Circle02"), row.parts ? 255 : 0);
        }
        EXPECT_EQ(Alpha("CE-TempleRuins_Circle07"), row.crownWaiting ? 0 : 255) << "a floor target, dark";
        EXPECT_EQ(DisksHome(), row.disksHome);
        EXPECT_EQ(DisksScrambled(), !row.disksHome);
        EXPECT_EQ(Alpha(Temple::kBlueprintPicture), row.blueprint ? 255 : 0);
        EXPECT_EQ(ButtonsShown(), row.buttons);
        EXPECT_EQ(BeamsActive(), row.buttons);
        EXPECT_TRUE(ButtonsAt(row.places));
        EXPECT_EQ(Answers(Temple::kCrownCatcher), row.crownWaiting);
        if (row.state != 2) {
            EXPECT_EQ(Dark(), row.dark);
        }
        if (row.crownWaiting) {
            EXPECT_EQ(Alpha("CE-TempleRuins_Circle05"), 0);
            ASSERT_TRUE(
                m_player->WaitUntil([&] { return Alpha(Temple::kFinalLights[2]) > 0; }, 100, "the glow"))
                << m_player->LastError();
        } else {
            EXPECT_EQ(Alpha(Temple::kFinalLights[2]), 0);
        }
        EXPECT_EQ(game->GetGuiLevel(), 0);
    }

    // The crown taken: nothing of the crown, and back to the ruins at once.
    Temple* game = EnterTemple([&] { Saved(1, true, true, true, solution); });
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGuiLevel(), 1);
    EXPECT_EQ(Alpha(Temple::kCrownCentre), 0);
    EXPECT_EQ(Alpha(Temple::kCrownPartNames[0]), 0);
    EXPECT_EQ(Alpha(Temple::kCrownShadow), 0);
    EXPECT_EQ(Alpha("CE-TempleRuins_Circle00"), 0);
    EXPECT_TRUE(ButtonsAt(solution));
    ASSERT_NO_FATAL_FAILURE(WaitBack(Temple::kBackSceneId));
}

// ---- Reset and skip ----

TEST_F(TempleBeamsPlay, TheResetStoresTheButtonsItBringsBackAndTheSkipSolvesWithoutTheAchievement) {
    const auto start = Table(Temple::StartPlaces());
    const auto solution = Table(Temple::SolutionPlaces());
    Temple* game = EnterTemple([&] {
        Saved(0, true, true, true, start);
        ReadySkip();
    });
    ASSERT_NE(game, nullptr);
    // Two buttons dragged away: their new places are stored.
    ASSERT_NO_FATAL_FAILURE(testsupport::DragTempleButton(*m_player, *game, 3, 520.0f, 420.0f));
    ASSERT_NO_FATAL_FAILURE(testsupport::DragTempleButton(*m_player, *game, 5, 900.0f, 380.0f));
    EXPECT_NEAR(SavedPlace(3).x, 520.0f, 2.0f);
    EXPECT_NEAR(SavedPlace(5).y, 380.0f, 2.0f);

    // The reset glides them home in a second, locked meanwhile, and stores where they end.
    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    EXPECT_EQ(game->GetGuiLevel(), 1);
    EXPECT_TRUE(game->FindPoint(3)->IsFollowing());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the buttons glide home"));
    EXPECT_TRUE(ButtonsAt(start));
    EXPECT_FALSE(game->FindPoint(3)->IsFollowing());
    EXPECT_TRUE(SavedAt(start));
    EXPECT_EQ(Dark(), (std::vector<int>{0, 1, 2, 4, 7}));

    // Left and entered again: the buttons stand where the reset put them.
    game = EnterTemple();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(ButtonsAt(start));
    EXPECT_EQ(game->GetGameState(), Temple::kPlaying);

    // The skip glides every button to the solution and solves the board a second later.
    ASSERT_TRUE(m_player->WaitTicks(40));
    ASSERT_TRUE(m_player->Click("skip")) << m_player->LastError();
    EXPECT_TRUE(SavedFlag(L"Is_Skip_This_MG___ACHIEVE"));
    EXPECT_EQ(game->GetGameState(), Temple::kPlaying) << "solved only when the glide has ended";
    EXPECT_EQ(game->GetGuiLevel(), 1);
    ASSERT_TRUE(m_player->WaitUntil([&] { return game->GetGameState() == Temple::kHandedBack; }, 300,
                                    "the skip's glide ends solved"))
        << m_player->LastError();
    EXPECT_TRUE(ButtonsAt(solution));
    EXPECT_TRUE(SavedAt(solution));
    EXPECT_EQ(Dark(), std::vector<int>{});
    EXPECT_TRUE(Done(Temple::kHintSolved));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the crown starts to shine"));

    // The crown of a skipped game: no achievement step.
    const int counted = Tide::AchievementThresholds::GetAchievementCounter(Temple::kSolvedCounter);
    ASSERT_TRUE(m_player->Click(Temple::kCrownCatcher)) << m_player->LastError();
    EXPECT_EQ(SavedState(), 1);
    ASSERT_NO_FATAL_FAILURE(WaitBack(Temple::kBackSceneId));
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Temple::kSolvedCounter), counted);
}

// ---- Damaged saved values ----

TEST_F(TempleBeamsPlay, DamagedValuesGiveALineAndAPlayableBoard) {
    testsupport::LogCapture log;
    const auto start = Table(Temple::StartPlaces());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Temple* game = EnterTemple([&] {
        auto places = start;
        places[1] = FPoint{nan, 300.0f};
        places[4] = FPoint{900.0f, inf};
        places[3] = FPoint{5000.0f, -3.0f};
        Saved(0, true, true, true, places);
    });
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), Temple::kPlaying);
    EXPECT_EQ(game->FindPoint(2)->GetPlace().x, start[1].x) << "a place that is no number: the start";
    EXPECT_EQ(game->FindPoint(5)->GetPlace().y, start[4].y);
    const FPoint four = game->FindPoint(4)->GetPlace();
    const FPoint onFloor = Temple::ClampToPlayArea(Temple::PlayAreaCorners(), FPoint{5000.0f, -3.0f});
    EXPECT_EQ(four.x, onFloor.x) << "a place off the floor: where the way to it leaves the floor";
    EXPECT_EQ(four.y, onFloor.y);
    EXPECT_LT(four.x, 1170.0f);
    EXPECT_EQ(SavedPlace(2).x, start[1].x) << "the mended place is stored";
    EXPECT_EQ(SavedPlace(4).x, onFloor.x);
    EXPECT_TRUE(log.contains("CE_TempleRuinsMG::LoadPoints : WARNING : button 2 has no saved place that is a "
                             "number; it goes back to its start."));
    EXPECT_TRUE(log.contains("CE_TempleRuinsMG::LoadPoints : WARNING : button 5 has no saved place that is a "
                             "number; it goes back to its start."));
    bool offFloor = false;
    for (const std::string& line : log.lines())
        offFloor = offFloor ||
                   line.find("button 4 was saved off the temple floor at (5000, -3)") != std::string::npos;
    EXPECT_TRUE(offFloor);
    // And the board plays on.
    ASSERT_NO_FATAL_FAILURE(testsupport::DragTempleButton(*m_player, *game, 2, 400.0f, 500.0f));
    EXPECT_NEAR(SavedPlace(2).x, 400.0f, 2.0f);

    // A game state the game never stores: the board waits for its parts again.
    game = EnterTemple([&] { Saved(7, true, false, false, start); });
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), Temple::kLocked);
    EXPECT_EQ(SavedState(), 2);
    EXPECT_NE(game->GetApplyObj(), nullptr);
    EXPECT_TRUE(log.contains("CE_TempleRuinsMG::InitScene : WARNING : the saved game state 7 is none of this "
                             "game's; the board waits for its parts again."));

    // A crown short of a part is any other item: it stays in the inventory.
    game = EnterTemple([&] {
        Saved(2, true, false, false, start);
        SetItems({Temple::kCrownParts});
        Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_" + std::wstring(Temple::kCrownParts), 4);
    });
    ASSERT_NE(game, nullptr);
    ASSERT_NO_FATAL_FAILURE(Apply(Temple::kCrownParts));
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    EXPECT_FALSE(SavedFlag(Temple::kPartsInKey));
    EXPECT_TRUE(m_panel->HasItem(Temple::kCrownParts));
}

} // namespace
