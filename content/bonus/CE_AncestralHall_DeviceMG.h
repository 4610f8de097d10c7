#pragma once
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Tide {

class PickUpObject;
class QuenScene;
class SceneLightMap;
class TideAppBase;

// The device in the ancestral hall. It stays locked until both sea horses are in: the golden one
// ("CE-SEA-HORSE2") in the left panel, the other ("CE-SEA-HORSE1") in the right; then the panels
// slide away and the board shows. A sea horse stands on a board of 5 x 5 cells and jumps like a chess
// knight; every cell it lands on stays marked. A click on the horse lights the cells it can reach;
// a click on a lit cell makes the jump. All 25 cells marked wins; a horse with nowhere to go before
// that sends the board back to the start (the horse on the top left cell, which is marked). The won
// board fades, its halves slide apart and the cartridge clip lies inside; taking it finishes the
// device, and every later visit leads straight back to the hall.
//
// The board is saved after every jump, after a start-over, a skip and a reset: a bool "Obj-%d" for
// each cell index (y * 5 + x) and the horse's cell as the int "Horse" (x * 256 + y).
//
// The rules below work on a plain list of marks, so they run without a scene.
class CE_AncestralHall_DeviceMG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Board;
    class GameObj;

    static constexpr const char* kSceneId = "CE-AncestralHall-DeviceMG";
    static constexpr const char* kBackSceneId = "CE-AncestralHall";
    static constexpr int kSize = 5;
    static constexpr int kCells = kSize * kSize;
    using Marks = std::array<bool, kCells>;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kLeftHorse = L"CE-SEA-HORSE2";
    static constexpr const wchar_t* kRightHorse = L"CE-SEA-HORSE1";
    static constexpr const wchar_t* kClip = L"CE-CARTRIDGE-CLIP";
    static constexpr const wchar_t* kRulesText = L"CE_AncestralHall_DeviceMG";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";
    static constexpr const char* kMoveSound = "CE-AncestralHall/move_horse";
    static constexpr const char* kInsertSound = "CE-AncestralHall/insert_gold_in_wood";
    static constexpr const char* kOpenSound = "CE-AncestralHall/open_wood_mg";
    static constexpr int kHintLeftHorse = 451;
    static constexpr int kHintRightHorse = 452;
    static constexpr int kHintClip = 453;

    // ---- Saved values (scene-scoped) ----

    static constexpr const wchar_t* kLeftInsertedKey = L"IS_LEFT_HORSE_INSERTED";
    static constexpr const wchar_t* kRightInsertedKey = L"IS_RIGHT_HORSE_INSERTED";
    static constexpr const wchar_t* kHorseKey = L"Horse";
    // "Obj-%d" with the cell's index.
    static std::wstring CellKey(int index);

    // ---- Named objects ----

    static constexpr const char* kCellLightTag = "-cell-light-";
    static constexpr const char* kCellPressedTag = "-cell-pressed-";
    static constexpr const char* kHorseTag = "_game-sea-horse_a";
    static constexpr const char* kMoveLightTag = "_cell-light_lm";
    static constexpr const char* kLeftEmpty = "CE-AncestralHall-DeviceMG_left-panel-empty_f";
    static constexpr const char* kRightEmpty = "CE-AncestralHall-DeviceMG_right-panel-empty_f";
    static constexpr const char* kLeftWithHorse = "CE-AncestralHall-DeviceMG_left-panel-with-horse_f";
    static constexpr const char* kRightWithHorse = "CE-AncestralHall-DeviceMG_right-panel-with-horse_f";
    static constexpr const char* kBoardPart1 = "CE-AncestralHall-DeviceMG_board-part-1_f";
    static constexpr const char* kBoardPart2 = "CE-AncestralHall-DeviceMG_board-part-2_f";
    static constexpr const char* kClipPickUp = "inv_CE-CARTRIDGE-CLIP_o";

    // ---- Places and times ----

    static constexpr float kPart1OpenX = 661.0f, kPart1OpenY = -299.0f;
    static constexpr float kPart2OpenX = 661.0f, kPart2OpenY = 947.0f;
    static constexpr float kLeftPanelAwayX = 501.0f, kLeftPanelAwayY = 948.0f;
    static constexpr float kRightPanelAwayX = 812.0f, kRightPanelAwayY = -298.0f;
    static constexpr float kPanelAwaySeconds = 0.6f;
    static constexpr float kPanelShowSeconds = 0.4f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kCheckDelay = 0.51f;
    static constexpr float kTargetsSeconds = 0.2f;
    static constexpr float kTargetsOffSeconds = 0.25f;
    static constexpr float kStuckDelay = 0.2f;
    static constexpr float kStartOverSeconds = 0.4f;
    static constexpr float kHideSeconds = 0.4f;
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kSkipSeconds = 0.6f;
    static constexpr float kSkipWinDelay = 0.8f;
    static constexpr float kResetSeconds = 0.6f;
    static constexpr float kResetInputDelay = 0.61f;
    static constexpr float kLeaveAfterClip = 0.8f;
    static constexpr float kLeaveAtOnce = 0.2f;
    static constexpr float kUnlockDelay = 0.5f;
    static constexpr float kUnlockInputDelay = 0.7f;
    // Where a skip leaves the horse.
    static constexpr int kSkipX = 3, kSkipY = 3;

    enum Event {
        kEventWin = 0,
        kEventOpen = 1,
        kEventLeave = 2,
        kEventCheck = 3,
        kEventUnlocked = 4,
        kEventStartOver = 5,
    };

    // ---- The rules ----

    // The horse's eight jumps, in the order the targets are lit.
    static constexpr std::array<std::pair<int, int>, 8> kJumps = {
        {{2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}}};
    // The index of cell x, y (y * 5 + x); -1 off the board.
    static int CellIndex(int x, int y);
    // The unmarked cells one jump from x, y, by index, in the order of kJumps.
    static std::vector<int> Targets(const Marks& marks, int x, int y);
    // The saved form of the horse's cell: x * 256 + y, each kept to 8 bits.
    static int EncodeHorse(int x, int y);
    // The cell of a saved value; false when it lies off the board.
    static bool DecodeHorse(int value, int& x, int& y);

    explicit CE_AncestralHall_DeviceMG(TideAppBase* app);
    ~CE_AncestralHall_DeviceMG() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void Skip() override;
    void Reset() override;
    void DeleteObject(BaseGameObj* obj) override;

    // ---- Scene helpers ----

    // The two board halves slide apart (off the screen) in `seconds`.
    void OpenBoard(float seconds);
    void SaveBoard();
    // Reads the saved marks and the horse's cell. A horse saved off the board is put on its start
    // cell; a played board on which the horse cannot jump any more (stuck, or full) starts over.
    // Both are logged.
    void LoadBoard();
    // A move light made from the template: same place, size, layer, image and flicker, paused and
    // transparent; null without a template.
    SceneLightMap* CloneCellLight();

    // A single left click on an unmarked lit cell: the jump.
    void OnCellPressed(int x, int y);

    // ---- State for tests ----

    Board* GetBoard() const { return m_board; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    SceneLightMap* GetCellLightTemplate() const { return m_cellLight; }
    // The marks as the cells hold them.
    Marks GetMarks() const;

private:
    friend class ApplyObj;
    // A horse was put in: the panel shows it, and with both in the game starts.
    void InsertHorse(bool left);
    void MakeApplyObj();
    void TurnClipOff();
    void HidePanels();

    Board* m_board = nullptr;
    SceneLightMap* m_cellLight = nullptr;
    ApplyObj* m_applyObj = nullptr;
};

} // namespace Tide
