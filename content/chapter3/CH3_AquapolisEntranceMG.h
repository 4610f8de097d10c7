#pragma once
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class TideAppBase;

// The fish gate of the sunken city. A glass ball and then sea grass unlock it at its lock area. Five
// red fish start in the left of five channels and five blue fish in the right one; the player selects
// a fish and moves it with two feeders (down by three places, up by two) through the channel; on the
// one row where a gate joins two channels the selected fish swims through by itself. Red fish park at
// the top of the right channel (row 0, then 1, ...), blue fish at the bottom of the left one (row 9,
// then 8, ...); all ten parked open the gate.
class CH3_AquapolisEntranceMG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Button;
    class Fish;

    static constexpr const char* kSceneId = "CH3-AquapolisEntranceMG";
    static constexpr const char* kBackSceneId = "CH3-AquapolisEntrance";
    static constexpr int kColumns = 5;
    static constexpr int kRows = 10;
    static constexpr int kFishPerColour = 5;
    static constexpr int kFish = 2 * kFishPerColour;
    // Directions of the feeders.
    static constexpr int kUp = 0;
    static constexpr int kDown = 1;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kGlassBall = L"CH3-GLASS-BALL";
    static constexpr const wchar_t* kSeaGrass = L"CH3-SEA-GRASS";
    static constexpr const wchar_t* kRulesText = L"TT_CH3_AquapolisEntrance_GAME";
    static constexpr const wchar_t* kAddBallText = L"BB_CH3_AquapolisEntrance_ADD_BALL";
    static constexpr const wchar_t* kAddGrassText = L"BB_CH3_AquapolisEntrance_ADD_SEA_GRASS";
    static constexpr const wchar_t* kLostText = L"BB_CH3_AquapolisEntrance_YOU_LOSE_TRY_AGAIN";
    static constexpr const char* kBallSound = "CH3-AquapolisEntrance/insert_metal_detail_2";
    static constexpr const char* kGrassSound = "CH3-AquapolisEntrance/add_green_leaves";
    static constexpr const char* kOpenSound = "CH3-AquapolisEntrance/open_mg";
    static constexpr const char* kFeederSound = "CH3-AquapolisEntrance/mg_fish_button";
    static constexpr const char* kMoveSound = "CH3-AquapolisEntrance/mg_fish_move";
    static constexpr const char* kGateSound = "CH3-AquapolisEntrance/gate_aquapolis";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";
    static constexpr int kHintBall = 229;
    static constexpr int kHintWon = 230;
    static constexpr int kHintGrass = 310;
    // The save slot in which the extras replay finished games: the board starts fresh there.
    static constexpr int kReplaySlot = 3;

    // ---- Saved values (scene-scoped) ----

    static constexpr const wchar_t* kBallUsedKey = L"PM_isGlassBallUsed";
    static constexpr const wchar_t* kGrassUsedKey = L"PM_isSeaGrassUsed";
    static std::wstring FishColumnKey(int slot);
    static std::wstring FishRowKey(int slot);
    static std::wstring FishParkedKey(int slot);
    static std::wstring CellKey(int cell);

    // ---- Named objects ----

    static constexpr const char* kBallPatch = "CH3-AquapolisEntranceMG_ball-patch_f";
    static constexpr const char* kCover = "CH3-AquapolisEntranceMG_cover_a";
    static constexpr const char* kShellUnlock = "CH3-AquapolisEntranceMG_shell-unlock_f";
    static constexpr const char* kFeed1 = "CH3-AquapolisEntranceMG_feed1_f";
    static constexpr const char* kFeederDown = "CH3-AquapolisEntranceMG_feed1-2_f";
    static constexpr const char* kFeederUp = "CH3-AquapolisEntranceMG_feed2-2_f";
    static std::string RedCover(int n);
    static std::string BlueCover(int n);

    enum Event { kEventCross = 0, kEventHideDecor = 1, kEventWin = 2, kEventLeave = 3 };

    // ---- The board's rules ----

    // One fish: id 1..5 red, 6..10 blue.
    struct Place {
        int column = 0;
        int row = 0;
        bool parked = false;
        bool operator==(const Place&) const = default;
    };
    struct Board {
        // By fish id - 1.
        std::array<Place, kFish> fish{};
        // By cell index column x 10 + row.
        std::array<bool, kColumns * kRows> occupied{};
    };
    static bool IsRed(int id) { return id >= 1 && id <= kFishPerColour; }
    // The centre of a place; 0, 0 for a place off the board.
    static float PlaceX(int column);
    static float PlaceY(int row);
    static int CellIndex(int column, int row) { return column * kRows + row; }
    // The row of the gate between channel `column` and the next one; -1 past the last channel.
    static int GateRow(int column);
    // The start: red fish k at (0, k - 1), blue fish k + 5 at (4, k + 4).
    static Place StartPlace(int id);
    static Board StartBoard();
    // A place off the board counts as free.
    static bool IsFree(const Board& board, int column, int row);
    static int ParkedCount(const Board& board, bool red);
    static bool CanMove(const Board& board, int id, int direction);
    static bool CanCross(const Board& board, int id);
    // A fish's move to a new place: the places and the fish updated, then its parking checked. True
    // when it parked there.
    static bool MoveFish(Board& board, int id, int column, int row);
    // The feeder's move of fish `id`; false when the way is blocked (nothing changes).
    static bool Move(Board& board, int id, int direction);
    // The gate's crossing of fish `id`; false when it cannot cross.
    static bool Cross(Board& board, int id);
    static bool IsWon(const Board& board);
    static bool IsLost(const Board& board);
    // Whether a board read back can be played: places on the board, no two fish on one, the table
    // agreeing with the fish, and parked fish where parking puts them.
    static bool IsConsistent(const Board& board);

    explicit CH3_AquapolisEntranceMG(TideAppBase* app);
    ~CH3_AquapolisEntranceMG() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void DeleteObject(BaseGameObj* obj) override;

    // ---- Flags ----

    static bool IsGlassBallUsed();
    static bool IsSeaGrassUsed();

    // ---- The board ----

    void BuildTable();
    void PlaceFish();
    void SaveBoard();
    // Reads the saved board; a damaged one is logged and the start board is taken (and saved).
    void LoadBoard();
    void CountParked();
    void UpdateCovers(float fade, float delay);
    void HideDecor();
    void CheckWin();
    void CheckLose();
    // A release on a fish or on a feeder's hit area.
    void OnFishReleased(Fish* fish);
    void OnFeederReleased(int direction);
    void ToggleSelection(Fish* fish);

    // ---- State for tests ----

    const Board& GetBoard() const { return m_board; }
    const std::vector<Fish*>& GetFishes() const { return m_fishes; }
    Fish* FindFish(int id) const;
    Fish* FishAt(int column, int row) const;
    Fish* GetSelected() const { return m_selected; }
    Button* GetFeeder(int direction) const;
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    int GetRedParked() const { return m_redParked; }
    int GetBlueParked() const { return m_blueParked; }

private:
    friend class ApplyObj;
    void UseGlassBall();
    void UseSeaGrass();
    void MoveFishObject(Fish* fish, bool parked);
    void SetFeederAlpha(bool on);

    Board m_board = StartBoard();
    std::vector<Fish*> m_fishes;
    std::vector<Button*> m_feeders;
    Fish* m_selected = nullptr;
    ApplyObj* m_applyObj = nullptr;
    int m_redParked = 0;
    int m_blueParked = 0;
};

} // namespace Tide
