// The ancestral hall's device in one started game on the sample tree (the bonus chapter's save
// slot), played with real mouse events: the locked device answering an empty hand and a wrong item,
// one sea horse put in and the device entered again with its panel shown, the second horse starting
// the game; the horse's two first targets, clicks on cells it cannot reach, a played board entered
// again exactly, the rest of the kept tour (each jump answered and each board shown as the knight's
// rules have it), the win without further targets, the clip taken once and every later visit leaving
// at once. Single jumps from saved boards (taken, refused, the win, the
// start-over, the near misses) against the knight's rules as the design states them. Each saved state
// and damaged saved values entered again; the kept dead end that starts the board over (each of its jumps
// one the rules take, its last one leaving the horse stuck), the reset and the skip.
#include "content/bonus/CE_AncestralHall_DeviceMG.h"
#include "content/bonus/CE_AncestralHall_DeviceMGApplyObj.h"
#include "content/bonus/CE_AncestralHall_DeviceMGBoard.h"
#include "content/bonus/CE_AncestralHall_DeviceMGBoardCell.h"
#include "content/bonus/CE_AncestralHall_DeviceMGGameObj.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hud/HintPanelBtn.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/SceneLightMap.h"
#include "tests/support/KnightTourModel.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/SuiteScenePlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using Device = Tide::CE_AncestralHall_DeviceMG;

namespace {

constexpr const wchar_t* kScope = L"CE-AncestralHall-DeviceMG_";

Device::Marks MarksOf(std::initializer_list<int> cells) {
    Device::Marks marks{};
    for (int cell : cells)
        marks[size_t(cell)] = true;
    return marks;
}

bool AllMarked(const Device::Marks& marks) {
    return std::all_of(marks.begin(), marks.end(), [](bool marked) { return marked; });
}

class AncestralHallDevicePlay
    : public testsupport::SuiteScenePlay<AncestralHallDevicePlay, Tide::MiniGameSceneBase> {
protected:
    friend class testsupport::SuiteGame<AncestralHallDevicePlay>;
    static constexpr const char* kGameTag = "bonus-device";
    void SetUp() override {
        SuiteScenePlay::SetUp();
        m_closePopUpsOnEntry = true; // an earlier win's achievement may greet the player first
    }

    // ---- Saved values of the device, in the bonus chapter's slot ----

    static void SetInt(const std::wstring& key, int value) { Tide::SetProfileInt(kScope + key, value); }
    static void SetFlag(const std::wstring& key, bool on) { Tide::SetProfileBool(kScope + key, on); }
    static int SavedInt(const std::wstring& key) { return Tide::GetProfileInt(kScope + key, -1); }
    static bool SavedFlag(const std::wstring& key) { return Tide::GetProfileBool(kScope + key, false); }
    static Device::Marks SavedMarks() {
        Device::Marks marks{};
        for (int i = 0; i < Device::kCells; ++i)
            marks[size_t(i)] = SavedFlag(Device::CellKey(i));
        return marks;
    }
    // Writes a whole saved board in the bonus slot: state, horse, marks, horse flags.
    static void SaveBoard(int state, int hx, int hy, const Device::Marks& marks, bool left = true,
                          bool right = true) {
        Tide::SetSaveSlot(1);
        SetInt(L"GAME_STATE", state);
        SetInt(Device::kHorseKey, Device::EncodeHorse(hx, hy));
        for (int i = 0; i < Device::kCells; ++i)
            SetFlag(Device::CellKey(i), marks[size_t(i)]);
        SetFlag(Device::kLeftInsertedKey, left);
        SetFlag(Device::kRightInsertedKey, right);
        // The clip not taken yet.
        SetFlag(L"Inventory_inv_CE-CARTRIDGE-CLIP_o", false);
    }
    static void ClearDevice() {
        Tide::SetSaveSlot(1);
        SaveBoard(Device::kLocked, 0, 0, {}, false, false);
        SetFlag(L"Is_Skip_This_MG___ACHIEVE", false);
    }
    static void ReadySkip() {
        Tide::SetProfileInt(std::wstring(kScope) + L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(std::wstring(kScope) + L"HINT_PANEL_BTN_FILL", 360.0f);
    }
    Device* EnterDevice(const std::function<void()>& prepare = {}) {
        return Enter<Device>(Device::kSceneId, [prepare] {
            Tide::SetSaveSlot(1);
            if (prepare) prepare();
        });
    }

    // ---- What the board shows ----

    Device* Game() const { return dynamic_cast<Device*>(m_scene); }
    Device::GameObj* Horse() const { return Game()->GetBoard()->GetHorse(); }
    std::vector<int> Lit() const {
        std::vector<int> lit;
        for (const auto* cell : Game()->GetBoard()->GetCells())
            if (cell->IsAvailable() && cell->IsMouseEnabled()) lit.push_back(cell->GetIndex());
        return lit;
    }
    // The targets of the rules, in cell order as Lit() gives them.
    static std::vector<int> Sorted(std::vector<int> cells) {
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    // Waits until the horse's glide has brought it to the centre of its cell.
    void WaitHorseHome() {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                const auto* cell = Game()->GetBoard()->FindCell(Horse()->GetCellX(), Horse()->GetCellY());
                return cell != nullptr && std::abs(Horse()->GetX() - cell->GetX()) < 0.5f &&
                       std::abs(Horse()->GetY() - cell->GetY()) < 0.5f;
            },
            100, "the horse reaches its cell"))
            << m_player->LastError();
    }
    // The horse stands on x, y (and at the centre of that cell's picture).
    void ExpectHorseOn(int x, int y) const {
        EXPECT_EQ(Horse()->GetCellX(), x);
        EXPECT_EQ(Horse()->GetCellY(), y);
        const auto* cell = Game()->GetBoard()->FindCell(x, y);
        ASSERT_NE(cell, nullptr);
        EXPECT_NEAR(Horse()->GetX(), cell->GetX(), 0.5f);
        EXPECT_NEAR(Horse()->GetY(), cell->GetY(), 0.5f);
    }
    // Every marked cell's light flickers; every other's is dark and paused.
    void ExpectLightsFollowMarks() const {
        for (const auto* cell : Game()->GetBoard()->GetCells()) {
            ASSERT_NE(cell->GetVisitedLight(), nullptr) << cell->GetIndex();
            EXPECT_EQ(cell->GetVisitedLight()->IsPaused(), !cell->IsVisited()) << cell->GetIndex();
        }
    }
    int Alpha(const char* name) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }

    Tide::BaseGameObj* Find(const std::string& name) override {
        if (Device* game = Game()) {
            if (name == "apply") return game->GetApplyObj();
            if (name == "horse") return game->GetBoard()->GetHorse();
            if (name == "clip") return game->FindObject(Device::kClipPickUp);
            if (name.rfind("square:", 0) == 0)
                return game->GetBoard()->FindCellByIndex(std::stoi(name.substr(7)));
        }
        return SuiteScenePlay::Find(name);
    }

    // ---- Moves with real clicks ----

    // Clicks cell x, y and waits until the jump is checked: input free again, or the game won.
    void Jump(int x, int y) {
        ASSERT_TRUE(m_player->Click("square:" + std::to_string(Device::CellIndex(x, y))))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return Game()->GetGameState() != Device::kPlaying || Game()->GetGuiLevel() == 0; }, 200,
            "the jump is checked"))
            << m_player->LastError();
    }
    void WaitInput() {
        ASSERT_TRUE(m_player->WaitUntil([&] { return Game()->GetGuiLevel() == 0; }, 200, "input is free"))
            << m_player->LastError();
    }
    void WaitBack() { SuiteScenePlay::WaitBack(Device::kBackSceneId); }
    static int ClipsSaved() {
        int clips = 0;
        const int count = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
        for (int i = 0; i < count; ++i)
            if (Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L"") == Device::kClip) ++clips;
        return clips;
    }
};

// ---- Locked to won ----

TEST_F(AncestralHallDevicePlay, BothHorsesUnlockItAndTheKeptTourWinsItsClipOnce) {
    auto* device = EnterDevice([] {
        ClearDevice();
        SetItems({Device::kLeftHorse, Device::kRightHorse, L"CH3-CAGE"});
    });
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->GetGameState(), Device::kLocked);
    ASSERT_NE(device->GetApplyObj(), nullptr);
    EXPECT_EQ(device->GetMarks(), MarksOf({0})) << "the horse's start is marked";
    ExpectHorseOn(0, 0);
    EXPECT_EQ(SavedMarks(), MarksOf({0})) << "the locked board is saved once";
    EXPECT_EQ(Alpha(Device::kLeftWithHorse), 0);
    EXPECT_EQ(Alpha(Device::kRightWithHorse), 0);

    // The area covers the board: a click on the horse lights nothing, a wrong item is refused.
    ASSERT_TRUE(m_player->Click("horse")) << m_player->LastError();
    EXPECT_TRUE(Lit().empty());
    EXPECT_FALSE(MessageKey().empty()) << "an empty hand is told";
    ASSERT_NO_FATAL_FAILURE(testsupport::HoldFromPanel(*m_player, *m_panel, L"CH3-CAGE"));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    EXPECT_EQ(device->GetGameState(), Device::kLocked);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                    300, "the cage is back"))
        << m_player->LastError();
    EXPECT_TRUE(m_panel->HasItem(L"CH3-CAGE")) << "the wrong item stays the player's";

    // The golden horse goes left; the device stays locked, and shows it on the next visit.
    ASSERT_NO_FATAL_FAILURE(Apply(Device::kLeftHorse));
    EXPECT_TRUE(SavedFlag(Device::kLeftInsertedKey));
    EXPECT_FALSE(SavedFlag(Device::kRightInsertedKey));
    EXPECT_TRUE(Done(Device::kHintLeftHorse));
    EXPECT_FALSE(m_panel->HasItem(Device::kLeftHorse));
    EXPECT_EQ(device->GetGameState(), Device::kLocked);
    device = EnterDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(Device::kLeftWithHorse), 255);
    EXPECT_EQ(Alpha(Device::kRightWithHorse), 0);

    // The second horse starts the game: the panels slide off and input comes back.
    ASSERT_NO_FATAL_FAILURE(Apply(Device::kRightHorse));
    EXPECT_TRUE(Done(Device::kHintRightHorse));
    EXPECT_EQ(device->GetGameState(), Device::kPlaying);
    EXPECT_EQ(SavedInt(L"GAME_STATE"), Device::kPlaying);
    EXPECT_EQ(device->GetApplyObj(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitInput());
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(Alpha(Device::kLeftEmpty), 0);
    EXPECT_GT(device->FindObject(Device::kLeftWithHorse)->GetY(), 768.0f) << "the left panel went down";
    EXPECT_LT(device->FindObject(Device::kRightWithHorse)->GetY(), 0.0f) << "the right panel went up";

    // The horse lights exactly its two targets; cells it cannot reach take no click. The knight's
    // rules walk beside the game from here: each click is answered as they answer it.
    using Model = testsupport::KnightTourModel;
    Model rules;
    ASSERT_TRUE(m_player->Click("horse")) << m_player->LastError();
    EXPECT_EQ(Lit(), (std::vector<int>{7, 11}));
    EXPECT_EQ(Lit(), Sorted(rules.Targets()));
    for (int unreachable : {12, 6, 2, 24}) {
        EXPECT_EQ(rules.Jump(unreachable % 5, unreachable / 5), Model::Move::kRefused) << unreachable;
        ASSERT_TRUE(m_player->Click("square:" + std::to_string(unreachable))) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(2));
        EXPECT_EQ(device->GetMarks(), MarksOf({0})) << unreachable;
        EXPECT_EQ(device->GetGuiLevel(), 0);
    }

    // Three jumps of the tour, each saved; then the board comes back exactly, nothing lit.
    const auto& tour = Model::KeptTour();
    ASSERT_EQ(tour.size(), size_t(Device::kCells - 1));
    // One jump of the kept tour: a knight's move the rules take (the last one wins), and the board
    // then shows what they hold: the marks, and the next targets lit by themselves.
    auto tourJump = [&](size_t i) {
        SCOPED_TRACE("jump " + std::to_string(i));
        EXPECT_EQ(rules.Jump(tour[i].first, tour[i].second),
                  i + 1 == tour.size() ? Model::Move::kWon : Model::Move::kJumped);
        ASSERT_NO_FATAL_FAILURE(Jump(tour[i].first, tour[i].second));
        EXPECT_EQ(device->GetMarks(), rules.marks());
        if (i + 1 < tour.size()) {
            EXPECT_EQ(Lit(), Sorted(rules.Targets()));
        }
    };
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(tourJump(i));
        EXPECT_FALSE(Lit().empty()) << "the next targets light by themselves";
    }
    const Device::Marks played = device->GetMarks();
    EXPECT_EQ(SavedMarks(), played);
    EXPECT_EQ(SavedInt(Device::kHorseKey), Device::EncodeHorse(tour[2].first, tour[2].second));
    device = EnterDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetGameState(), Device::kPlaying);
    EXPECT_EQ(device->GetMarks(), played);
    ExpectHorseOn(tour[2].first, tour[2].second);
    ExpectLightsFollowMarks();
    EXPECT_TRUE(Lit().empty()) << "no target is lit until the horse is clicked";
    ASSERT_TRUE(m_player->Click("horse")) << m_player->LastError();
    EXPECT_EQ(Lit(), Sorted(Device::Targets(played, tour[2].first, tour[2].second)));

    // The rest of the tour: the last jump wins without lighting anything.
    for (size_t i = 3; i < tour.size(); ++i)
        ASSERT_NO_FATAL_FAILURE(tourJump(i));
    EXPECT_TRUE(Lit().empty());
    ASSERT_TRUE(m_player->WaitUntil([&] { return device->GetGameState() == Device::kHandedBack; }, 100,
                                    "the board is won"))
        << m_player->LastError();
    EXPECT_TRUE(AllMarked(SavedMarks()));
    EXPECT_FALSE(SavedFlag(L"Is_Skip_This_MG___ACHIEVE"));
    ASSERT_NO_FATAL_FAILURE(WaitInput());
    ASSERT_TRUE(m_player->WaitTicks(10));
    EXPECT_EQ(device->FindObject(Device::kBoardPart1)->GetY(), Device::kPart1OpenY)
        << "the halves slid apart";
    EXPECT_EQ(device->FindObject(Device::kBoardPart2)->GetY(), Device::kPart2OpenY);
    EXPECT_EQ(Horse()->GetColor().a, 0);

    // The clip, taken with an empty hand, finishes the device and leads back to the hall.
    ASSERT_TRUE(device->FindObject(Device::kClipPickUp)->IsMouseEnabled());
    ASSERT_TRUE(m_player->Click("clip")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return device->GetGameState() == Device::kSolved; }, 200,
                                    "the clip is taken"))
        << m_player->LastError();
    EXPECT_TRUE(Done(Device::kHintClip));
    ASSERT_NO_FATAL_FAILURE(WaitBack());
    for (int i = 0; i < 300 && ClipsSaved() == 0; ++i)
        s_game->Frames(1);
    EXPECT_EQ(ClipsSaved(), 1);

    // Every later visit leaves at once and gives nothing again.
    device = EnterDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(WaitBack());
    s_game->Frames(30);
    EXPECT_EQ(ClipsSaved(), 1) << "the clip is in the inventory once";
}

// ---- Single jumps from saved boards ----

TEST_F(AncestralHallDevicePlay, AJumpFromASavedBoardMarksWinsStartsOverOrIsRefusedAsTheRulesSay) {
    using Model = testsupport::KnightTourModel;
    using Move = Model::Move;
    auto allBut = [](std::initializer_list<int> cells) {
        Device::Marks marks{};
        marks.fill(true);
        for (int cell : cells)
            marks[size_t(cell)] = false;
        return marks;
    };
    struct Row {
        const char* what;
        Device::Marks marks;
        int hx, hy, x, y;
        Move result; // what the knight's rules make of the click
    };
    const Row rows[] = {
        {"a knight's jump", MarksOf({0}), 0, 0, 2, 1, Move::kJumped},
        {"the other jump", MarksOf({0}), 0, 0, 1, 2, Move::kJumped},
        {"a diagonal step", MarksOf({0}), 0, 0, 1, 1, Move::kRefused},
        {"a straight line", MarksOf({0}), 0, 0, 2, 0, Move::kRefused},
        {"a marked cell a jump away", MarksOf({0, 7, 14}), 4, 2, 2, 1, Move::kRefused},
        {"a jump from the far corner", MarksOf({24}), 4, 4, 3, 2, Move::kJumped},
        // From 4, 0 the horse reaches 2, 1 and 3, 2 only, both marked.
        {"into a dead end", MarksOf({0, 7, 13, 14, 16, 18, 10}), 2, 1, 4, 0, Move::kStartedOver},
        {"the last cell", allBut({7}), 0, 0, 2, 1, Move::kWon},
        {"one short of the win with a jump left", allBut({7, 14}), 0, 0, 2, 1, Move::kJumped},
        {"one short of the win and stuck", allBut({7, 24}), 0, 0, 2, 1, Move::kStartedOver},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Model model(row.marks, row.hx, row.hy);
        ASSERT_EQ(model.Jump(row.x, row.y), row.result) << "the rules' own answer";
        Device* device = EnterDevice([&] {
            ClearDevice();
            SaveBoard(Device::kPlaying, row.hx, row.hy, row.marks);
        });
        ASSERT_NE(device, nullptr);
        ASSERT_NO_FATAL_FAILURE(WaitInput());
        ASSERT_TRUE(m_player->Click("horse")) << m_player->LastError();
        EXPECT_EQ(Lit(), Sorted(Model(row.marks, row.hx, row.hy).Targets())) << "the lit targets";
        ASSERT_TRUE(m_player->Click("square:" + std::to_string(Device::CellIndex(row.x, row.y))))
            << m_player->LastError();
        switch (row.result) {
        case Move::kRefused:
            ASSERT_TRUE(m_player->WaitTicks(40));
            EXPECT_EQ(device->GetGuiLevel(), 0) << "no jump holds the input";
            break;
        case Move::kWon:
            ASSERT_TRUE(m_player->WaitUntil([&] { return device->GetGameState() == Device::kHandedBack; }, 200,
                                            "the board is won"))
                << m_player->LastError();
            EXPECT_TRUE(Lit().empty()) << "the win lights no further targets";
            continue; // the board is hidden; its marks are the full board
        case Move::kJumped:
        case Move::kStartedOver:
            ASSERT_TRUE(m_player->WaitUntil([&] { return device->GetGuiLevel() == 1; }, 10, "the jump holds input"))
                << m_player->LastError();
            ASSERT_NO_FATAL_FAILURE(WaitInput());
            EXPECT_EQ(device->GetGameState(), Device::kPlaying);
            ASSERT_NO_FATAL_FAILURE(WaitHorseHome());
            EXPECT_EQ(Lit(), Sorted(row.result == Move::kJumped ? model.Targets() : std::vector<int>{}))
                << "the next targets light by themselves after a jump, none after a start-over";
            break;
        }
        EXPECT_EQ(device->GetMarks(), model.marks());
        EXPECT_EQ(SavedMarks(), model.marks());
        ExpectHorseOn(model.horse().first, model.horse().second);
    }
}

// ---- Saved states ----

TEST_F(AncestralHallDevicePlay, EverySavedStateAndDamagedValuesComeBackAsTheirPicture) {
    struct Row {
        const char* what;
        std::function<void()> save;
        int state;
        bool lockArea;
        Device::Marks marks;
        int hx, hy;
        bool leftShown, rightShown;
    };
    const Device::Marks played = MarksOf({0, 7, 14, 21});
    const Row rows[] = {
        {"nothing saved", [] { ClearDevice(); }, Device::kLocked, true, MarksOf({0}), 0, 0, false, false},
        {"the left horse in",
         [] {
             ClearDevice();
             SetFlag(Device::kLeftInsertedKey, true);
         },
         Device::kLocked, true, MarksOf({0}), 0, 0, true, false},
        {"the right horse in",
         [] {
             ClearDevice();
             SetFlag(Device::kRightInsertedKey, true);
         },
         Device::kLocked, true, MarksOf({0}), 0, 0, false, true},
        {"a played board", [&] { SaveBoard(Device::kPlaying, 1, 4, played); }, Device::kPlaying, false,
         played, 1, 4, false, false},
        {"a played board whose horse's cell was not saved marked",
         [&] {
             SaveBoard(Device::kPlaying, 3, 2, MarksOf({0, 7}));
         },
         Device::kPlaying, false, MarksOf({0, 7, 13}), 3, 2, false, false},
        {"a horse saved off the board",
         [&] {
             SaveBoard(Device::kPlaying, 0, 0, MarksOf({0}));
             SetInt(Device::kHorseKey, 9 * 256 + 1);
         },
         Device::kPlaying, false, MarksOf({0}), 0, 0, false, false},
        {"a negative horse",
         [&] {
             SaveBoard(Device::kPlaying, 0, 0, MarksOf({0, 11}));
             SetInt(Device::kHorseKey, -5);
         },
         Device::kPlaying, false, MarksOf({0, 11}), 0, 0, false, false},
        {"a stuck horse saved in the instant before its start-over",
         [&] {
             SaveBoard(Device::kPlaying, 4, 0, MarksOf({0, 7, 13, 14, 16, 18, 10, 4}));
         },
         Device::kPlaying, false, MarksOf({0}), 0, 0, false, false},
        {"a full board in play",
         [] {
             Device::Marks full{};
             full.fill(true);
             SaveBoard(Device::kPlaying, 2, 2, full);
         },
         Device::kPlaying, false, MarksOf({0}), 0, 0, false, false},
        {"both horses saved in, the device saved locked",
         [] {
             ClearDevice();
             SetFlag(Device::kLeftInsertedKey, true);
             SetFlag(Device::kRightInsertedKey, true);
         },
         Device::kPlaying, false, MarksOf({0}), 0, 0, false, false},
        {"a state the device does not have",
         [] {
             ClearDevice();
             SetInt(L"GAME_STATE", 7);
         },
         Device::kLocked, true, MarksOf({0}), 0, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(EnterDevice(row.save), nullptr);
        Device* device = Game();
        EXPECT_EQ(device->GetGameState(), row.state);
        EXPECT_EQ(device->GetApplyObj() != nullptr, row.lockArea);
        EXPECT_EQ(device->GetMarks(), row.marks);
        ExpectHorseOn(row.hx, row.hy);
        ExpectLightsFollowMarks();
        EXPECT_TRUE(Lit().empty());
        if (row.lockArea) {
            EXPECT_EQ(Alpha(Device::kLeftWithHorse) == 255, row.leftShown);
            EXPECT_EQ(Alpha(Device::kRightWithHorse) == 255, row.rightShown);
            EXPECT_EQ(Alpha(Device::kLeftEmpty), 255);
        } else {
            EXPECT_EQ(Alpha(Device::kLeftEmpty), 0);
            EXPECT_EQ(Alpha(Device::kRightWithHorse), 0);
            // A played board takes the horse's click.
            ASSERT_TRUE(m_player->Click("horse")) << m_player->LastError();
            EXPECT_EQ(Lit(), Sorted(Device::Targets(row.marks, row.hx, row.hy)));
        }
        EXPECT_FALSE(device->FindObject(Device::kClipPickUp)->IsMouseEnabled()) << "the clip is out of reach";
        EXPECT_EQ(SavedInt(L"GAME_STATE"), row.state);
    }

    // Solved, skipped or won with the clip still inside: the board is open, the clip takeable.
    for (int state : {Device::kSkipped, Device::kHandedBack}) {
        SCOPED_TRACE(state);
        Device* device = EnterDevice([&] { SaveBoard(state, 3, 3, MarksOf({})); });
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetGameState(), Device::kHandedBack);
        EXPECT_EQ(device->GetApplyObj(), nullptr);
        EXPECT_EQ(device->FindObject(Device::kBoardPart1)->GetY(), Device::kPart1OpenY);
        EXPECT_EQ(Horse()->GetColor().a, 0);
        EXPECT_FALSE(Horse()->IsMouseEnabled());
        EXPECT_TRUE(Lit().empty());
        EXPECT_EQ(Alpha(Device::kRightWithHorse), 0);
        EXPECT_TRUE(device->FindObject(Device::kClipPickUp)->IsMouseEnabled());
    }
    // Finished: the device leads straight back to the hall.
    Device* device = EnterDevice([&] { SaveBoard(Device::kSolved, 0, 0, MarksOf({0})); });
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(WaitBack());
}

// ---- Dead end, reset, skip ----

TEST_F(AncestralHallDevicePlay, ADeadEndStartsOverTheResetClearsAndTheSkipSolvesWithTheClipWaiting) {
    auto* device = EnterDevice([] {
        ClearDevice();
        SetInt(L"GAME_STATE", Device::kPlaying);
        ReadySkip();
    });
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->GetGameState(), Device::kPlaying);
    ASSERT_NO_FATAL_FAILURE(WaitInput());

    // The kept run into a dead end, clicked: the last jump clears the board back to the start.
    // Each jump is one the knight's rules take, and the last leaves the horse stuck: they start over.
    using Model = testsupport::KnightTourModel;
    const auto& deadEnd = Model::KeptDeadEnd();
    ASSERT_FALSE(deadEnd.empty());
    ASSERT_TRUE(m_player->Click("horse")) << m_player->LastError();
    Model rules;
    Device::Marks marks = MarksOf({0});
    for (size_t i = 0; i + 1 < deadEnd.size(); ++i) {
        EXPECT_EQ(rules.Jump(deadEnd[i].first, deadEnd[i].second), Model::Move::kJumped) << "jump " << i;
        ASSERT_NO_FATAL_FAILURE(Jump(deadEnd[i].first, deadEnd[i].second));
        marks[size_t(Device::CellIndex(deadEnd[i].first, deadEnd[i].second))] = true;
        EXPECT_EQ(device->GetMarks(), marks);
        EXPECT_EQ(Lit(), Sorted(rules.Targets())) << "jump " << i;
    }
    const int lastX = deadEnd.back().first, lastY = deadEnd.back().second;
    EXPECT_EQ(rules.Jump(lastX, lastY), Model::Move::kStartedOver) << "the kept run ends stuck";
    ASSERT_TRUE(m_player->Click("square:" + std::to_string(Device::CellIndex(lastX, lastY))))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return Horse()->GetCellX() == lastX && Horse()->GetCellY() == lastY; }, 10, "the horse jumps"))
        << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return device->GetMarks() == MarksOf({0}) && device->GetGuiLevel() == 0; },
                            200, "the stuck board starts over"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHorseHome());
    ExpectHorseOn(0, 0);
    EXPECT_EQ(SavedMarks(), MarksOf({0}));
    EXPECT_EQ(SavedInt(Device::kHorseKey), 0);
    EXPECT_TRUE(Lit().empty());

    // Two jumps, then the reset: the start again, saved.
    ASSERT_TRUE(m_player->Click("horse")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Jump(2, 1));
    ASSERT_NO_FATAL_FAILURE(Jump(4, 2));
    EXPECT_EQ(SavedMarks(), MarksOf({0, 7, 14}));
    EXPECT_EQ(Lit(), (std::vector<int>{3, 17, 23}));
    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    EXPECT_EQ(device->GetMarks(), MarksOf({0}));
    EXPECT_EQ(SavedMarks(), MarksOf({0}));
    EXPECT_EQ(SavedInt(Device::kHorseKey), 0);
    EXPECT_TRUE(Lit().empty());
    ASSERT_NO_FATAL_FAILURE(WaitInput());
    ASSERT_NO_FATAL_FAILURE(WaitHorseHome());
    ExpectHorseOn(0, 0);
    // The cells lit for the old place are out: no jump from the start to them.
    ASSERT_TRUE(m_player->Click("square:" + std::to_string(Device::CellIndex(2, 3))))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_EQ(device->GetMarks(), MarksOf({0}));

    // The skip: every cell marked, the horse on 3, 3, then the board opens over the clip.
    ASSERT_TRUE(m_player->Click("skip")) << m_player->LastError();
    EXPECT_TRUE(SavedFlag(L"Is_Skip_This_MG___ACHIEVE"));
    EXPECT_EQ(SavedInt(L"GAME_STATE"), Device::kSkipped);
    EXPECT_TRUE(AllMarked(device->GetMarks()));
    EXPECT_TRUE(AllMarked(SavedMarks()));
    EXPECT_EQ(SavedInt(Device::kHorseKey), Device::EncodeHorse(3, 3));
    ASSERT_TRUE(m_player->WaitUntil([&] { return device->GetGameState() == Device::kHandedBack; }, 100,
                                    "the skipped board is won"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitInput());
    EXPECT_TRUE(device->FindObject(Device::kClipPickUp)->IsMouseEnabled());
    EXPECT_EQ(SavedInt(L"GAME_STATE"), Device::kHandedBack);
}

} // namespace
