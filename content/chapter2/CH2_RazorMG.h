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

// The electrified star panel on the shore. Before it can be played the player puts on the gloves
// (the electricity goes off), takes the horseshoe from the patch with an empty hand and cuts the
// wires, all at the lock area and in that order. Then five stars slide on tracks of nine positions,
// each moved by its up and down buttons; some buttons move a second or third star too. A position is
// worth 6 minus its number and the display shows the sum of the five; a sum of 9 wins. The panel is
// won by its sum only: taking the horseshoe is no win.
class CH2_RazorMG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class ButtonObj;
    class StarObject;

    static constexpr const char* kSceneId = "CH2-RazorMG";
    static constexpr const char* kBackSceneId = "CH2-Shore";
    static constexpr int kStars = 5;
    static constexpr int kPositions = 9;
    static constexpr int kStartPosition = 6;
    static constexpr int kWinningSum = 9;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kGlove = L"CH2-GLOVE";
    static constexpr const wchar_t* kWireCutter = L"CH2-WIRE-CUTTER";
    static constexpr const wchar_t* kHorseShoeItem = L"CH2-HORSHOE";
    static constexpr const wchar_t* kRulesText = L"TT_CH2_RazorMG_TEXT";
    static constexpr const wchar_t* kTakeHorseShoeText = L"BB_CH2_RazorMG_TAKE_HORSESHOE";
    static constexpr const wchar_t* kWhatsWrongText = L"BB_CH2_RazorMG_WHATS_WRONG?";
    static constexpr const wchar_t* kWhatsWrong2Text = L"BB_CH2_RazorMG_WHATS_WRONG2?";
    static constexpr const char* kElectricityLoop = "CH2-Shore/electricity_loop";
    static constexpr const char* kGlovesSound = "CH2-Shore/take_horseshoe";
    static constexpr const char* kCutSound = "CH2-Shore/cut_wires";
    static constexpr const char* kShockSound = "CH2-Shore/click_electricity_2";
    static constexpr const char* kButtonSound = "CH2-Shore/metal_button_game";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
    static constexpr int kHintGloves = 197;
    static constexpr int kHintHorseShoe = 198;
    static constexpr int kHintWires = 199;
    static constexpr int kHintWon = 200;

    // ---- Saved values (scene-scoped) ----

    static constexpr const wchar_t* kGlovesUsedKey = L"PM_isGlovesUsed";
    static constexpr const wchar_t* kConverterEndKey = L"PM_isVaoConverterEnd";
    static constexpr const wchar_t* kHorseShoeTakenKey = L"PM_isHorseShoeTaken";
    static constexpr const wchar_t* kWinRunKey = L"run_win_event";
    static std::wstring StarKey(int slot);

    // ---- Named objects ----

    static constexpr const char* kFinalLight = "CH2-RazorMG_light-final_lm2";
    static constexpr const char* kStarFinalLight = "CH2-RazorMG_light-star-final_lm2";
    static constexpr const char* kShutter = "CH2-RazorMG_zaslonka-poz2_f";
    static constexpr const char* kVaoPatch = "CH2-RazorMG_vao-zaplatka_f";
    static constexpr const char* kPatch = "CH2-RazorMG_zaplatka-podkova_f";
    static constexpr const char* kHorseShoe = "CH2-HORSHOE";
    static constexpr const char* kEnergy = "ENERGY";
    static constexpr const char* kGlovesVao = "VAO_ELECTRICITY_GLOVES";
    static constexpr const char* kGloves1Vao = "VAO_GLOVES1";
    static constexpr const char* kGloves2Vao = "VAO_GLOVES2";
    static constexpr const char* kCutter1Vao = "VAO_WIRE_CUTTER1";
    static constexpr const char* kCutter2Vao = "VAO_WIRE_CUTTER2";
    static constexpr const char* kConverterVao = "VAO_CONVERTER";
    static constexpr const char* kSmoke = "PTC_ELECTRICITY_WIRE_SMOKE_IN";
    static constexpr const char* kMinus = "CH2-RazorMG_number-minys_f";
    static std::string DigitImage(int digit);
    static constexpr float kTensX = 1021.0f;
    static constexpr float kTensY = 58.0f;
    static constexpr float kUnitsX = 1048.0f;
    static constexpr float kUnitsY = 68.0f;
    static constexpr int kDigitLayer = 28;

    enum Event { kEventWin = 1, kEventLeave = 2, kEventButtonsBack = 3 };

    // ---- The panel's rules ----

    using Positions = std::array<int, kStars>;
    // The y of track position 1..9 (the star's own x stays).
    static float TrackY(int position);
    // 6 - position for positions 1..9, 0 for any other.
    static int ValueOf(int position);
    static int Sum(const Positions& positions);
    // The moves of a press on star `star` (1..5): +1 down, -1 up; a move past either end leaves that
    // star where it is. The stars it moves, in order, with their targets.
    static std::vector<std::pair<int, int>> PressMoves(const Positions& positions, int star, bool down);
    static void Press(Positions& positions, int star, bool down);
    // The positions of the skip's solution, in the order the skip moves the stars.
    static Positions SkipPositions() { return {3, 6, 3, 6, 3}; }

    explicit CH2_RazorMG(TideAppBase* app);
    ~CH2_RazorMG() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void UpdateScene(double gameClock) override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;

    // ---- Flags ----

    static bool IsGlovesUsed();
    static void SetGlovesUsed();
    static bool IsVaoConverterEnd();
    static void SetVaoConverterEnd();
    static bool IsHorseShoeTaken();
    static void SetHorseShoeTaken();

    // ---- The panel ----

    StarObject* FindStar(int number) const;
    void MoveStar(StarObject* star, int target);
    void PlaceStars();
    int SumStars() const;
    void UpdateDisplay();
    void SaveStars();
    // Reads the saved positions; a damaged one is logged and every star starts at 6.
    void LoadStars();
    void SetButtonsActive(bool on, int alpha);
    void HideWires();
    void PlayWinAnimation();
    void CheckWin();
    // A press of a button of star `number`.
    void OnButton(ButtonObj* button, int number, bool down);

    // ---- State for tests ----

    const std::vector<StarObject*>& GetStars() const { return m_stars; }
    const std::vector<ButtonObj*>& GetButtons() const { return m_buttons; }
    Positions GetPositions() const;
    AnimSprite* GetTensDigit() const { return m_tens; }
    AnimSprite* GetUnitsDigit() const { return m_units; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }

private:
    friend class ApplyObj;
    void CreateDigits();
    void UseGloves();
    void CutWires();
    void TakeHorseShoe();
    void DropWire(int wire);

    std::vector<StarObject*> m_stars;
    std::vector<ButtonObj*> m_buttons;
    ButtonObj* m_lastButton = nullptr;
    AnimSprite* m_tens = nullptr;
    AnimSprite* m_units = nullptr;
    ApplyObj* m_applyObj = nullptr;
    int m_sum = 0;
};

} // namespace Tide
