#pragma once
#include "core/FPoint.h"
#include "scenes/MgToolButtonListener.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tide {

class MgToolButtonExt;

// The portable radio in the cleft: it steers a remote claw over a wall of eleven stones. Six tool
// buttons add the steps left, right, down and grab to a program of at most eight steps, take the
// newest step back, or start the program. The claw starts above the wall, moves one cell a step
// through empty cells only, and a grab (always the last step) lifts the stone right below it when
// no stone that lies over it is still there. With every stone gone the game is won and goes back to
// the cleft. There is nothing to apply: a game never entered (GAME_STATE 2) is played at once.
//
// The stones taken are scene values, saved at the end of every run and on a reset; the program and
// the claw are not saved. The wall's rules below work on plain values, so they run without a scene.
class CE_Cleft_PortableRadioMG : public MiniGameSceneBase, public MgToolButtonListener {
public:
    class Action;
    class Board;
    class Button;
    class Cell;
    class Elevator;
    class Stone;

    static constexpr const char* kSceneId = "CE-Cleft-PortableRadioMG";
    static constexpr const char* kBackSceneId = "CE-Cleft";

    // ---- The grid ----

    static constexpr int kColumns = 9;
    static constexpr int kRows = 6;
    static constexpr int kStones = 11;
    static constexpr int kMaxSteps = 8;
    static constexpr int kStartColumn = 4;
    static constexpr int kStartRow = 0;
    static constexpr float kCellWidth = 85.5f;
    static constexpr float kCellHeight = 66.0f;
    // The centre of a cell.
    static FPoint CellToPos(int col, int row);

    // ---- Steps ----

    enum StepType { kLeft = 0, kRight = 1, kDown = 2, kGrab = 3 };
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kGrabSeconds = 2.5f;
    static float StepSeconds(int type) { return type == kGrab ? kGrabSeconds : kMoveSeconds; }

    // ---- Texts, sounds, hints ----

    static constexpr const wchar_t* kRulesText = L"CE_CLEFT_PORTABLERADIOMG";
    static constexpr const wchar_t* kFullText = L"CE_CLEFT_PORTABLERADIOMG_MAXIMUM_ACTIONS_IN PANEL";
    static constexpr const wchar_t* kGrabUsedText =
        L"CE_CLEFT_PORTABLERADIOMG_THE_KEY_ACTION_IS_ALREADY_USED";
    static constexpr const wchar_t* kBlockedText = L"CE_CLEFT_PORTABLERADIOMG_THE_STONE_IS_BLOCKED";
    static constexpr const char* kClickSound = "CE-Cleft/click_digital_uw";
    static constexpr const char* kLiftSound = "CE-Cleft/underwater_lift";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";
    static constexpr int kHintWon = 318;

    // ---- Saved values ----

    // Scene bool "Stone_%d" of stone index 0..10 (the stone's id minus one): still on the wall.
    static std::wstring StoneKey(int index);

    // ---- The buttons ----

    // The node names the buttons are made from, the light each shows under the pointer.
    static constexpr const char* kLeftButton = "CE-Cleft-PortableRadioMG_left-button-normal_f";
    static constexpr const char* kRightButton = "CE-Cleft-PortableRadioMG_right-button-normal_f";
    static constexpr const char* kDownButton = "CE-Cleft-PortableRadioMG_bottom-button-normal_f";
    static constexpr const char* kGrabButton = "CE-Cleft-PortableRadioMG_tongs-button-normal_f";
    static constexpr const char* kStartButton = "CE-Cleft-PortableRadioMG_start-button-normal_f";
    static constexpr const char* kBackspaceButton = "CE-Cleft-PortableRadioMG_backspace-button-normal_f";
    static constexpr std::array<std::pair<const char*, const char*>, 6> kButtons = {{
        {kLeftButton, "IMAGE_CE-Cleft-PortableRadioMG_left-button-light_f"},
        {kRightButton, "IMAGE_CE-Cleft-PortableRadioMG_right-button-light_f"},
        {kDownButton, "IMAGE_CE-Cleft-PortableRadioMG_bottom-button-light_f"},
        {kGrabButton, "IMAGE_CE-Cleft-PortableRadioMG_tongs-button-light_f"},
        {kStartButton, "IMAGE_CE-Cleft-PortableRadioMG_start-button-light_f"},
        {kBackspaceButton, "IMAGE_CE-Cleft-PortableRadioMG_backspace-button-light_f"},
    }};
    static constexpr float kButtonPressSeconds = 0.15f;

    // ---- Timed events ----

    enum Event {
        kEventLeave = 0,
        kEventLift = 6,
        kEventJiggle = 7,
        kEventReturnToStart = 8,
        kEventProgramEnd = 9,
        kEventClawHome = 10,
        kEventNextStep = 11,
        kEventDropStep = 12,
        kEventClearSteps = 13,
        kEventLiftSound = 16,
    };

    // ---- The wall's rules ----

    struct StoneInfo {
        int id;
        const char* picture;
        float x, y, width, height;
        std::vector<std::pair<int, int>> cells; // (col, row)
        std::vector<int> blockers;              // ids
    };
    // The eleven stones in id order.
    static const std::array<StoneInfo, kStones>& StoneTable();
    // Stone index (id - 1) -> still on the wall.
    using Presence = std::array<bool, kStones>;
    // Row by row: no present stone covers the cell.
    using FreeGrid = std::array<std::array<bool, kColumns>, kRows>;
    static Presence AllPresent();
    static FreeGrid FreeCells(const Presence& present);
    // The id of the present stone covering the cell, 0 for none (or outside the grid).
    static int StoneAt(const Presence& present, int col, int row);
    // No stone that blocks the stone `id` is present.
    static bool IsUnblocked(const Presence& present, int id);
    // Whether the claw at (col, row) can carry out a step of `type` on that grid.
    static bool CanStep(int type, int col, int row, const FreeGrid& free);
    // The message a new step of `type` is refused with on that program, or null when it is taken.
    static const wchar_t* RefusalOf(const std::vector<int>& program);

    // What a whole program does by the rules. `present` is changed by a lift.
    struct Outcome {
        bool aborted = false;   // a step the claw could not take ended it
        int stepsDone = 0;      // steps carried out before the end or the abort
        int col = kStartColumn; // where the claw stood when the program ended or aborted
        int row = kStartRow;
        int grabbed = 0;      // the stone the grab closed on, 0 for none
        bool lifted = false;  // and lifted it
        bool blocked = false; // or found it blocked
    };
    static Outcome RunRules(const std::vector<int>& program, Presence& present);

    explicit CE_Cleft_PortableRadioMG(TideAppBase* app);
    ~CE_Cleft_PortableRadioMG() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    // Only while no program runs and input is free.
    void Skip() override;
    void Reset() override;
    void OnToolButtonAction(int id, MgToolButtonExt* button) override;
    void DeleteObject(BaseGameObj* obj) override;

    // ---- The game ----

    void Win();
    // Hides the scene-file pictures that the objects made in code stand for.
    void HideDesignObjects();

    Board* GetBoard() const { return m_board.get(); }
    Elevator* GetClaw() const;
    Stone* GetGrabbedStone() const { return m_grabbed; }
    void SetGrabbedStone(Stone* stone) { m_grabbed = stone; }
    const std::vector<Button*>& GetButtons() const { return m_buttons; }
    // The button made from that node name, or null.
    Button* FindButton(const std::string& nodeName) const;

private:
    std::unique_ptr<Board> m_board;
    Stone* m_grabbed = nullptr;
    std::vector<Button*> m_buttons;
};

} // namespace Tide
