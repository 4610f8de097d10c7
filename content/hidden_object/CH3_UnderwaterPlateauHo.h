#pragma once
#include "scenes/DynamicHidenScene.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class TideAppBase;

// The search on the underwater plateau's sea floor: a chain of nine steps. The tweezers free a lamp
// from broken glass; the lamp, put in its place, lights the corner and shows a corkscrew; the
// corkscrew uncorks a bottle with a paper in it; the turned paper is the clue for a box that opens
// through a sliding-tile puzzle and gives a razor; the razor cuts a net and frees a fish, and a key
// comes to light; the key opens a cage with a sea horse; the sea horse pulls a sledge away and
// uncovers a pearl; the pearl on the scales opens a box with a scepter; the scepter in the statue
// shows a shell, whose finding completes the search (reward: the oysters' picture).
//
// The plateau location reads two profile bools it writes: "CH3_USE_FLASH_LIGHT_FISH" once the lamp
// is in its place and "CH3_ADD_SCEPTER" once the statue has its scepter.
//
// The box puzzle is a group of objects on GUI level 2 of this scene: a 3 x 3 board of eight tiles
// and a blank, played by pressing a tile and then the blank beside it. Its board is saved after
// every press ("DATA %d%d"); it is solved with the blank at the bottom right.
class CH3_UnderwaterPlateauHo : public DynamicHidenScene {
public:
    class BackFon;
    class Chip;
    class Button;

    static constexpr const char* kSceneId = "CH3-UnderwaterPlateauHO";
    static constexpr const char* kBackSceneId = "CH3-Underwater-plateau";
    static constexpr const char* kRewardItem = "CH1-IMAGE-OYSTERS";

    // ---- The steps, in the order of the panel ----

    static constexpr const char* kTakeTweezers = "CH3-UnderwaterPlateau-HO_TakeTweezers";
    static constexpr const char* kTakeLamp = "CH3-UnderwaterPlateau-HO_TakeLamp";
    static constexpr const char* kTakeCorkscrew = "CH3-UnderwaterPlateau-HO_TakeCorkscrew";
    static constexpr const char* kTakeRazor = "CH3-UnderwaterPlateau-HO_TakeRazor";
    static constexpr const char* kTakeKey = "CH3-UnderwaterPlateau-HO_TakeKey";
    static constexpr const char* kTakeSeaHorse = "CH3-UnderwaterPlateau-HO_TakeSeaHorse";
    static constexpr const char* kTakePearl = "CH3-UnderwaterPlateau-HO_TakePearl";
    static constexpr const char* kTakeScepter = "CH3-UnderwaterPlateau-HO_TakeScepter";
    static constexpr const char* kTakeShell = "CH3-UnderwaterPlateau-HO_TakeShell";

    // ---- The spots ----

    static constexpr const char* kLampCatcher = "CH3-UnderwaterPlateau-HO_TakeLamp_c";
    static constexpr const char* kCorkscrewCatcher = "CH3-UnderwaterPlateau-HO_TakeCorkscrew_c";
    static constexpr const char* kBottleCatcher = "CH3-UnderwaterPlateau-HO_OpenBottle_c";
    static constexpr const char* kFishCatcher = "CH3-UnderwaterPlateau-HO_SaveFish_c";
    static constexpr const char* kCageCatcher = "CH3-UnderwaterPlateau-HO_OpenCage_c";
    static constexpr const char* kPearlCatcher = "CH3-UnderwaterPlateau-HO_TakePearl_c";
    static constexpr const char* kScepterCatcher = "CH3-UnderwaterPlateau-HO_TakeScepter_c";
    static constexpr const char* kShellCatcher = "CH3-UnderwaterPlateau-HO_TakeShell_c";
    static constexpr const char* kPaperCatcher = "CH3-UnderwaterPlateau-HO_OpenHintPaper_c";
    static constexpr const char* kBoxCatcher = "CH3-UnderwaterPlateau-HO_OpenBox_c";
    static constexpr const char* kKeyCatcher = "CH3-UnderwaterPlateau-HO_TakeKey_c";
    static constexpr const char* kSeaHorseCatcher = "CH3-UnderwaterPlateau-HO_TakeSeaHorse_c";

    // ---- Saved state (scene bools, written true once) ----

    static constexpr const wchar_t* kTakeTweezersKey = L"isTakeTweezers";
    static constexpr const wchar_t* kUseTweezersKey = L"isUseTweezers";
    static constexpr const wchar_t* kTakeLampKey = L"isTakeLamp";
    static constexpr const wchar_t* kUseLampKey = L"isUseLamp";
    static constexpr const wchar_t* kTakeCorkscrewKey = L"isTakeCorkscrew";
    static constexpr const wchar_t* kUseCorkscrewKey = L"isUseCorkscrew";
    static constexpr const wchar_t* kUsePaperKey = L"isUsePaper";
    static constexpr const wchar_t* kWinKey = L"isWinMG";
    static constexpr const wchar_t* kTakeRazorKey = L"isTakeRazor";
    static constexpr const wchar_t* kUseRazorKey = L"isUseRasor";
    static constexpr const wchar_t* kTakeKeyKey = L"isTakeKey";
    static constexpr const wchar_t* kUseKeyKey = L"isUseKey";
    static constexpr const wchar_t* kTakeSeaHorseKey = L"isTakeSeaHorse";
    static constexpr const wchar_t* kUseSeaHorseKey = L"isUseSeaHorse";
    static constexpr const wchar_t* kTakePearlKey = L"isTakePearl";
    static constexpr const wchar_t* kUsePearlKey = L"isUsePearl";
    static constexpr const wchar_t* kTakeScepterKey = L"isTakeScenipter";
    static constexpr const wchar_t* kUseScepterKey = L"isUseScipiter";
    // What the plateau location reads (profile bools).
    static constexpr const wchar_t* kLampLitKey = L"CH3_USE_FLASH_LIGHT_FISH";
    static constexpr const wchar_t* kScepterSetKey = L"CH3_ADD_SCEPTER";
    // The board's places: "DATA" with row and column.
    static constexpr const char* kBoardKeyFormat = "DATA %d%d";

    // ---- Animations ----

    static constexpr const char* kLampVao = "LAMP_VAO";
    static constexpr const char* kOpenBottleVao = "OPEN_BOTTLE_VAO";
    static constexpr const char* kPaperVao = "PAPER_VAO";
    static constexpr const char* kCutNetVao = "CUT_NET_VAO";
    static constexpr const char* kFreeFishVao = "FREE_FISH_VAO";
    static constexpr const char* kNetIdleVao = "NET_IDLE_VAO";
    static constexpr const char* kNetTopIdleVao = "NET_TOP_IDLE_VAO";
    static constexpr const char* kFishIdleVao = "FISH_IDLE_VAO";
    static constexpr const char* kSledgeVao = "SLEDGE_VAO";
    static constexpr const char* kVioletHorseVao = "VIOLET_SEA_HORSE_IDLE_VAO";
    static constexpr const char* kGreenHorseVao = "GREEN_SEA_HORSE_IDLE_VAO";
    static constexpr const char* kScalesVao = "SCALES_VAO";
    static constexpr const char* kStatueVao = "STATUYA_VAO";

    static constexpr int kHorseMarkerEvent = -210;
    // The cage opens in three beats after the key is used.
    static constexpr int kCageBeat1 = 0;
    static constexpr int kCageBeat2 = 1;
    static constexpr int kCageBeat3 = 2;

    // ---- The box puzzle ----

    static constexpr int kSide = 3;
    static constexpr int kBlank = 8;
    static constexpr int kPuzzleLevel = 2;
    using Board = std::array<std::array<int, kSide>, kSide>;
    static constexpr Board kStartBoard{{{1, 3, 2}, {0, 8, 5}, {6, 4, 7}}};
    static constexpr Board kSolvedBoard{{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}};
    static constexpr float kColumnX[kSide] = {444.0f, 479.0f, 514.0f};
    static constexpr float kRowY[kSide] = {231.0f, 266.0f, 302.0f};
    static constexpr float kTileSize = 36.0f;
    static constexpr float kTileSpeed = 2.0f;
    static constexpr float kPuzzleFade = 0.3f;
    static constexpr float kPuzzleInputBack = 1.0f;
    static constexpr const char* kTileImageFormat = "IMAGE_MgInsideHO_0%d_f";
    static constexpr const char* kBackdropImage = "IMAGE_backBlack";
    static constexpr const char* kPictureImage = "IMAGE_MgInsideHO_back_f";
    static constexpr const char* kCloseLightImage = "IMAGE_MgInsideHO_close-button-light_lm2";
    static constexpr const char* kSolveSpotImage = "IMAGE_CH3-UnderwaterPlateau_buttonclick_f";
    static constexpr const char* kTileSound = "CH3-Underwater-plateau/click_wood_02";
    static constexpr const char* kBoxOpenSound = "CH3-Underwater-plateau/action_open_box";

    // The tile chosen by the first press of a pair: its value and the place that held it.
    struct Selection {
        int value = -1;
        int row = -1;
        int column = -1;
    };
    // What a left single press on a tile did to the board.
    struct PressOutcome {
        bool first = false;                // the first press of a pair: the tile became the selection
        bool moved = false;                // the selected tile and the blank changed places
        int fromRow = -1, fromColumn = -1; // the selected tile's place (the blank's now)
        int toRow = -1, toColumn = -1;     // the blank's place (the selected tile's now)
    };

    // ---- The box's rules, without a scene ----

    // The place that holds `value`; false when the board has none.
    static bool FindOnBoard(const Board& board, int value, int& row, int& column);
    // One left single press on the tile of `value`: counts it in `count`; the first of a pair
    // selects the tile, the second moves the selected tile into the blank when the pressed tile is
    // the blank beside it, and ends the pair whatever happened.
    static PressOutcome PressTile(Board& board, int& count, Selection& selection, int value);
    static bool IsSolvedBoard(const Board& board) { return board == kSolvedBoard; }
    // Each value 0 to 8 once, in an order the moves can sort.
    static bool IsPlayableBoard(const Board& board);

    CH3_UnderwaterPlateauHo(TideAppBase* app, const std::string& backSceneId);
    ~CH3_UnderwaterPlateauHo() override;
    // The scene manager's creator: the back scene, the steps and the reward of the scene table.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherUsed(const std::string& catcherName) override;
    void OnObjectNeeded(const std::string& catcherName) override;
    void OnObjectFound(DynamicObject* object) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;

    // Brings the picture in line with the step bools; `fadeTime` for its fades.
    void RestoreState(float fadeTime);

    // ---- The box puzzle ----

    void OpenPuzzle();
    // Fades the pieces out and gives the picture its input back a second later; a puzzle already
    // closed (its pieces still fading) stays as it is.
    void ClosePuzzle();
    bool IsSolved() const { return IsSolvedBoard(m_board); }
    void SaveBoard();
    // The saved board, checked: a damaged one is logged and replaced by the start layout.
    void LoadBoard();
    bool IsPuzzleOpen() const { return m_puzzleOpen; }
    const Board& GetBoard() const { return m_board; }
    const Selection& GetSelection() const { return m_selection; }
    // The tiles of the open puzzle, row by row as they were made; empty once it is closed.
    const std::vector<Chip*>& GetChips() const { return m_chips; }
    // The tile of `value` in the open puzzle, or null.
    Chip* FindChip(int value) const;
    BackFon* GetBackdrop() const { return m_backdrop; }
    BackFon* GetPicture() const { return m_picture; }
    Button* GetCloseButton() const { return m_closeButton; }
    Button* GetSolveButton() const { return m_solveButton; }
    // The presses of the pair under way (0 or 1), shared by every plateau scene.
    static int GetPressCount() { return s_pressCount; }

    // What the pieces report.
    void OnChipPressed(Chip* chip, int button, int clicks);
    void OnBackdropPressed();
    void OnButtonPressed(int kind);

private:
    bool Flag(const wchar_t* key) const;
    void SetFlag(const wchar_t* key);
    void Activate(const char* step);
    void HideAtOnce(const char* name);
    // Ends the puzzle with a win: "isWinMG", closed, the box opened.
    void WinPuzzle();

    Board m_board{};
    Selection m_selection;
    std::vector<Chip*> m_chips;
    BackFon* m_backdrop = nullptr;
    BackFon* m_picture = nullptr;
    Button* m_closeButton = nullptr;
    Button* m_solveButton = nullptr;
    bool m_puzzleOpen = false;

    inline static int s_pressCount = 0;
};

} // namespace Tide
