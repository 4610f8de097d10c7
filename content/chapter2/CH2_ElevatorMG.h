#pragma once
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class QuenScene;
class TideAppBase;
class VertexAnimObj;

// The lift's control panel in the canyon. It stays shut until the resistor is put in; then its cover
// opens on a board of 12 rows by 18 columns with a snake of four segments and four direction
// buttons. Each release of a button moves the snake's head one cell and the body follows; a token
// eaten makes the snake one segment longer. With the last token eaten the lift works and the game is
// won; a snake that can go nowhere while tokens remain lights the red lamp and the board starts over.
//
// The board's rules work on a plain record (Board), so they can be run without a scene; the scene
// keeps one and shows it: a cell picture per cell (named after its state, "pusto", "block" or
// "fishka") and a picture per segment.
class CH2_ElevatorMG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Button;

    static constexpr const char* kSceneId = "CH2-ElevatorMG";
    static constexpr const char* kBackSceneId = "CH2-Canyon";
    static constexpr int kRows = 12;
    static constexpr int kColumns = 18;
    static constexpr int kStartLength = 4;
    static constexpr int kStartHeadRow = 6;
    static constexpr int kStartHeadColumn = 5;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kResistor = L"CH2-RESISTOR";
    static constexpr const wchar_t* kRulesText = L"CH2_ELEVATOR_MG_RULES";
    static constexpr const wchar_t* kLockedText = L"CH2_ELEVATOR_MG_LOCK";
    static constexpr const wchar_t* kStuckText = L"CH2_ELEVATOR_MG_BLOCK_STATE";
    static constexpr const char* kResistorSound = "CH2-Canyon/insert_resistor_open_mg";
    static constexpr const char* kButtonSound = "CH2-Canyon/metal_button_game";
    static constexpr const char* kWinSound = "CH2-Canyon/open_metal_gate_latch";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
    static constexpr int kHintResistor = 142;
    static constexpr int kHintWon = 143;

    // ---- Saved values ----

    static constexpr const wchar_t* kSavedKey = L"GAME_SAVED";
    static constexpr const wchar_t* kLengthKey = L"SNAKE_LENGHT";
    static constexpr const wchar_t* kHeadRowKey = L"SNAKE_HEAD_I";
    static constexpr const wchar_t* kHeadColumnKey = L"SNAKE_HEAD_J";
    static constexpr const wchar_t* kTokenCountKey = L"NUMBER_FISHEK";
    static std::wstring SegmentRowKey(int k);
    static std::wstring SegmentColumnKey(int k);
    static std::wstring TokenRowKey(int n);
    static std::wstring TokenColumnKey(int n);

    // ---- Named objects and pictures ----

    static constexpr const char* kSocket = "CH2-ElevatorMG_tranzistr-patch_f";
    static constexpr const char* kPanelVao = "vao_game_panel";
    static constexpr const char* kResistorVao = "vao_panel_tranzistr";
    static constexpr const char* kCoverClosed = "CH2-ElevatorMG_control-close_f";
    static constexpr const char* kCoverOpen = "CH2-ElevatorMG_control-open_f";
    static constexpr const char* kWinLamp = "CH2-ElevatorMG_lamp-win_f";
    static constexpr const char* kWrongLamp = "CH2-ElevatorMG_lamp-wrong_f";
    static constexpr const char* kEatFlash = "CH2-ElevatorMG_kill-fishka-light_lm2";
    static constexpr const char* kTokenImage = "IMAGE_CH2-ElevatorMG_fishka-game_f";
    static constexpr const char* kSegmentImage = "IMAGE_CH2-ElevatorMG_fishka-player_f";
    static constexpr const char* kHeadImage = "IMAGE_CH2-ElevatorMG_head-tail-light_lm2";
    static constexpr const char* kEmptyName = "pusto";
    static constexpr const char* kBlockName = "block";
    static constexpr const char* kTokenName = "fishka";

    // ---- Timed events ----

    enum Event { kEventWon = 0, kEventLeave = 1, kEventFlashOff = 2, kEventStartOver = 3 };

    // ---- The rules ----

    enum Direction { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };
    enum Cell : char { kEmpty = '.', kWall = '#', kToken = 'o', kSnake = 'S' };
    struct Spot {
        int row = 0;
        int column = 0;
        bool operator==(const Spot&) const = default;
    };
    // What a move did.
    enum MoveResult { kNoMove = 0, kStepped = 1, kAte = 2 };
    struct Board {
        std::array<std::array<char, kColumns>, kRows> cells{};
        std::vector<Spot> snake; // head first

        // The starting layout with the snake in row 6, columns 5 .. 8, head at 5.
        static Board Start();
        char At(int row, int column) const;
        static bool Inside(int row, int column) {
            return row >= 0 && row < kRows && column >= 0 && column < kColumns;
        }
        // The head moves one cell: onto an empty cell the body follows (the tail's cell is freed), onto a
        // token the snake grows there; a wall, the snake or the edge stops it.
        MoveResult Move(int direction);
        int TokenCount() const;
        // The head has no empty or token neighbour.
        bool IsStuck() const;
        Spot Head() const { return snake.empty() ? Spot{} : snake.front(); }
    };
    // The values the game saves of a board, and a board rebuilt from them. A damaged set (rows or
    // columns off the board, a segment on a wall or apart from the one before it, two pieces on one cell,
    // a length or count beyond the board) gives no board, and `why` says what was wrong.
    struct Saved {
        int length = 0;
        int headRow = 0;
        int headColumn = 0;
        std::vector<Spot> segments;
        std::vector<Spot> tokens;
    };
    static Saved Describe(const Board& board);
    static bool Rebuild(const Saved& saved, Board& board, std::string& why);
    static Saved ReadSaved(std::string& why, bool& readable);
    static void WriteSaved(const Saved& saved);

    explicit CH2_ElevatorMG(TideAppBase* app);
    ~CH2_ElevatorMG() override;
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnVaoFinished(VertexAnimObj* obj) override;

    // ---- What the pieces use ----

    void BuildBoard();
    void SaveBoard();
    void ShowPanelState();
    void MoveSnake(int direction);
    void CheckStuck();
    bool AllTokensEaten() const { return m_board.TokenCount() == 0; }
    void OnResistorApplied();
    // The centre of a cell.
    static float CellX(int column);
    static float CellY(int row);

    // ---- State for tests ----

    const Board& GetBoard() const { return m_board; }
    AnimSprite* GetCell(int row, int column) const;
    const std::vector<AnimSprite*>& GetSegments() const { return m_segments; }
    Button* GetButton(int direction) const;
    ApplyObj* GetApplyObj() const { return m_applyObj; }

private:
    void ClearBoard();
    void ShowCell(int row, int column, float fade);
    AnimSprite* MakeSegment(const Spot& spot, int layer);
    void EatToken(const Spot& target);
    void StepInto();

    Board m_board;
    std::vector<std::vector<AnimSprite*>> m_cells;
    std::vector<AnimSprite*> m_segments; // head first
    std::vector<Button*> m_buttons;
    ApplyObj* m_applyObj = nullptr;
};

} // namespace Tide
