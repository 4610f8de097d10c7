#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Tide {

class AnimSprite;
class MovieObj;
class PickUpObject;
class QuenScene;
class Sprite;
class TideAppBase;

// The safe in Vasco's room. It stays locked until the paper with the code is laid on it; then the
// dial on the painting is turned with the mouse through the figures 2, 8, 6 and 1, the painting and
// the dial slide up out of view, and a board of eleven chips shows. Two chips picked one after the
// other exchange their places; three row lights tell which rows are complete. With every chip in its
// own place the safe opens on a lever and a piece of the crown: the lever is taken first, then the
// crown piece. With both in the inventory the kraken's movie plays and the player is taken to the
// fortress.
//
// The board is a list of chips in slot order: slot i holds the chip that stands in place i, and a
// chip's cell is its place in the solved board. The rules below work on cells in slot order and on
// angles, so they run without a scene.
class CE_VascoRoom_SafeMG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class BigObj;
    class Chip;
    class HandelSafe;

    static constexpr const char* kSceneId = "CE-VascoRoom-SafeMG";
    static constexpr const char* kBackSceneId = "CE-VascoRoom";
    static constexpr const char* kNextSceneId = "CE-VascoFortress";
    static constexpr int kChips = 11;
    static constexpr int kFigures = 4;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kPaperItem = L"CE-PAPER-WITH-CODE";
    static constexpr const wchar_t* kLeverItem = L"CE-LEVER";
    static constexpr const wchar_t* kCrownItem = L"CE-PIECE-OF-CROWN";
    static constexpr const wchar_t* kRulesText = L"CE_VASCOROOM_SAFEMG_DESCRIPTION";
    static constexpr const wchar_t* kEmptyHandText = L"CE_VASCOROOM_SAFEMG_CLICK_PICHER";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";
    static constexpr const wchar_t* kKrakenMusic = L"Res/Sounds/Music/ambients2/CE_Angry_kraken.ogg";
    static constexpr const char* kPaperSound = "CE-VascoRoom/insert_paper_02";
    static constexpr const char* kTurnSound = "CE-VascoRoom/safe_turn";
    static constexpr const char* kClickSound = "CE-VascoRoom/click_detail";
    static constexpr const char* kMoveSound = "CE-VascoRoom/move_detail";
    static constexpr const char* kOpenSound = "CE-VascoRoom/open_safe";
    static constexpr const char* kSlideSound = "CE-VascoRoom/open_safe_mg";
    static constexpr int kHintPaper = 424;
    static constexpr int kHintLever = 425;
    static constexpr int kHintCrown = 426;

    // ---- Saved values ----

    // Profile bools (not scene-scoped): the code lock open, as this scene reads it and as the room
    // reads it; the two items taken.
    static constexpr const wchar_t* kOpenSafeKey = L"isOpenSafe";
    static constexpr const wchar_t* kCodeOpenKey = L"CE_VASCOROOM_SAFEMG_OPEN_SAFE";
    static constexpr const wchar_t* kLeverTakenKey = L"isTakeCeLever";
    static constexpr const wchar_t* kCrownTakenKey = L"isTakeCePieceOfCrown2";
    // Scene ints of slot `slot`: "FISHKA_POS_ID %d", "FISHKA_POS_X %d", "FISHKA_POS_Y %d".
    static std::wstring ChipKey(const char* value, int slot);

    // ---- Named objects ----

    static constexpr const char* kPicture = "CE-VascoRoom-SafeMG_picture_a";
    static constexpr const char* kPictureShadow = "CE-VascoRoom-SafeMG_shadow-picture_a";
    static constexpr const char* kCode = "CE-VascoRoom-SafeMG_code_f";
    static constexpr const char* kFigure1 = "CE-VascoRoom-SafeMG_figure1-load_f";
    static constexpr const char* kFigure2 = "CE-VascoRoom-SafeMG_figure2-load_f";
    static constexpr const char* kFigure6 = "CE-VascoRoom-SafeMG_figure6-load_f";
    static constexpr const char* kFigure8 = "CE-VascoRoom-SafeMG_figure8-load_f";
    static constexpr const char* kDialNode = "CE-VascoRoom-SafeMG_twister_a";
    static constexpr const char* kDialHotspot = "CE-VascoRoom-SafeMG_hotspot-twister_f";
    static constexpr const char* kDialGlow = "CE-VascoRoom-SafeMG_lm-lightbulb-twister-add_f";
    static constexpr const char* kLeftLock = "CE-VascoRoom-SafeMG_castle-left_a";
    static constexpr const char* kLeftLockOpen = "CE-VascoRoom-SafeMG_castle-left-poz2_f";
    static constexpr const char* kRightLock = "CE-VascoRoom-SafeMG_castle-right_a";
    static constexpr const char* kRightLockOpen = "CE-VascoRoom-SafeMG_castle-right-poz2_f";
    static constexpr const char* kGreenLight = "CE-VascoRoom-SafeMG_lm-green-final-add_f";
    static constexpr const char* kBlueLight = "CE-VascoRoom-SafeMG_lm-blue-final-add_f";
    static constexpr const char* kRedLight = "CE-VascoRoom-SafeMG_lm-red-final-add_f";
    static constexpr const char* kDoorOpen1 = "CE-VascoRoom-SafeMG_door-open1_f";
    static constexpr const char* kDoorOpen2 = "CE-VascoRoom-SafeMG_door-open2_f";
    static constexpr const char* kBackground2 = "CE-VascoRoom-SafeMG_fon2_f";
    static constexpr const char* kLeverNode = "inv_CE-LEVER_o";
    static constexpr const char* kCrownNode = "inv_CE-PIECE-OF-CROWN_o";
    static constexpr const char* kMovie = "VIDEO";
    // Name parts that make the game's own objects.
    static constexpr const char* kChipPart = "CE-VascoRoom-SafeMG_chip";
    static constexpr const char* kLightPart = "CE-VascoRoom-SafeMG_lm";
    // The lit figures in the order the code asks for them.
    static constexpr std::array<const char*, kFigures> kCodeFigures = {kFigure2, kFigure8, kFigure6,
                                                                       kFigure1};

    enum Event {
        kEventLeave = 0,
        kEventDoorOpens = 1,
        kEventDoorOpen = 2,
        kEventAfterSkip = 3,
        kEventSafeShown = 4,
        kEventSlide = 5
    };
    static constexpr int kKrakenMonolog = 1;

    // ---- The rules ----

    // The angle of the mouse around the dial, in degrees 0..360: 0 with the mouse straight below the
    // dial, 90 left of it, 180 above and 270 right of it (screen y grows downwards).
    static float MouseAngle(float dialX, float dialY, float mouseX, float mouseY);
    // The dial's rotation while a turn runs: the stored angle plus the mouse's way since the grab,
    // brought back once into 0..360 (a result of exactly 0 reads 360, one of exactly 360 reads 0).
    static float TurnedAngle(float stored, float mouseAngle, float grabAngle);
    // Whether a turn ending at `angle` reaches the next figure after `found` figures (bounds open).
    static bool IsNextFigure(int found, float angle);
    // The four fixed exchanges of slots that make the starting board from the solved one.
    static constexpr std::array<std::pair<int, int>, 4> kScramble = {{{1, 5}, {4, 8}, {2, 9}, {7, 3}}};
    template <class T> static void ScrambleBoard(std::vector<T>& slots) {
        for (const auto& [a, b] : kScramble)
            if (size_t(a) < slots.size() && size_t(b) < slots.size())
                std::swap(slots[size_t(a)], slots[size_t(b)]);
    }
    // Every slot holds its own cell.
    static bool IsSolvedBoard(const std::vector<int>& cells);
    // The green, blue and red row lights of the board (slots 0-1, 2-5 and 6-10).
    static std::array<bool, 3> RowLights(const std::vector<int>& cells);
    // Whether saved cells are a board: every cell of 0..chips-1 once. `why` tells what is wrong.
    static bool IsPlausible(const std::vector<int>& cells, int chips, std::string& why);

    CE_VascoRoom_SafeMG(TideAppBase* app, const std::string& backSceneId);
    ~CE_VascoRoom_SafeMG() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnItemAdded(std::wstring id) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- The code lock ----

    // A press on the dial (`left` for a single left click) at the scene point (x, y).
    void OnDialPressed(bool left, float x, float y);
    // The capture area followed the mouse to (x, y) during a turn.
    void OnDialDragged(float x, float y);
    // The turn ended: the dial keeps its rotation and the stop is judged.
    void OnDialReleased();
    void CheckDialStop();
    // The dial arrived above the view.
    void OnDialSlidOut();

    // ---- The chip lock ----

    // A single left click on a chip.
    void OnChipClicked(Chip* chip);
    bool AllChipsInPlace() const;
    void SwapChips(int a, int b);
    void ScrambleChips();
    void RestoreChipHomes();
    void UpdateRowLights();
    void SaveChips();
    // Reads the saved board; a damaged one is logged and the starting board is shown and stored.
    void LoadChips();

    // ---- The look ----

    void ArrangeByState(float fade);
    void ShowSafeParts();
    void OnPaperApplied();
    void StartKrakenMonolog();

    // ---- State for tests ----

    const std::vector<Chip*>& GetChips() const { return m_chips; }
    // The cells in slot order.
    std::vector<int> GetCells() const;
    // The chip of that cell, or null.
    Chip* FindChip(int cell) const;
    HandelSafe* GetDial() const { return m_dial; }
    BigObj* GetCaptureArea() const { return m_capture; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    const std::vector<Sprite*>& GetLights() const { return m_lights; }
    const std::vector<int>& GetDialHistory() const { return m_history; }
    int GetClickCount() const { return m_clicks; }
    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }
    // How many times the kraken's cut-scene was started in this visit.
    int GetKrakenStarts() const { return m_krakenStarts; }

private:
    friend class ApplyObj;
    void SetChipsMouse(bool on);
    void FadeChips(int alpha, float seconds);
    void FadeLights(int alpha, float seconds);
    void HideLitFigures(float fade);

    std::vector<Chip*> m_chips;
    int m_chipCounter = 0;
    int m_clicks = 0;
    HandelSafe* m_dial = nullptr;
    BigObj* m_capture = nullptr;
    ApplyObj* m_applyObj = nullptr;
    std::vector<Sprite*> m_lights;
    std::vector<int> m_history;
    float m_grabAngle = 0.0f;
    CutSceneMonolog::Ref m_monolog;
    int m_krakenStarts = 0;
};

} // namespace Tide
