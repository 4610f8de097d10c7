#pragma once
#include "scenes/MgToolButtonListener.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class MgToolButtonExt;
class QuenScene;
class SceneLightMap;
class TideAppBase;

// The dam's control box. It stays locked until the battery, the clamp and the power unit are put
// in; then its lid opens on six circuits. Each circuit is a chain of slots between two terminals of
// fixed polarity, and each slot holds a connector whose two ends carry a polarity. Most slots are
// fixed; four are free and take pieces dragged from four stocks. A circuit whose junctions all match,
// and whose feeding circuits are complete, lights its lamp; with all six lit the start button wins
// the game and sends the player back to the dam.
//
// The board lives in the scene values: a slot's piece under "obj-<circuit>-wayPoint-<slot>", a
// stock's count under "gamePart-<stock>". The circuits below are plain records, so the rules can be
// run without a scene (MakeCircuits).
class CH1_Dam_MiniGame : public MiniGameSceneBase, public MgToolButtonListener {
public:
    class ApplyObj;
    class GamePartDragger;
    class WayPoint;
    struct Circuit;

    static constexpr const char* kSceneId = "CH1-DamMG";
    static constexpr const char* kBackSceneId = "CH1-Dam";
    static constexpr int kCircuitCount = 6;
    static constexpr int kStockCount = 4;
    static constexpr int kKindCount = 4;
    // The value both ends of an empty slot give.
    static constexpr int kEmptyEnd = 2;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kBattery = L"CH1-BATTERY";
    static constexpr const wchar_t* kClamp = L"CH1-CLAMP";
    static constexpr const wchar_t* kPowerUnit = L"CH1-CONTROL-PANEL";
    static constexpr const wchar_t* kUnchargedBattery = L"CH1-UNCHARGED-BATTERY";
    static constexpr const wchar_t* kRulesText = L"CH1-DamMiniGame";
    static constexpr const wchar_t* kUnchargedText = L"CH1-DamMiniGame_try_insert_uncharged_battery_bb";
    static constexpr const wchar_t* kNotInsertedText = L"CH1-DamMiniGame_no_complete_not_inserted_bb";
    static constexpr const wchar_t* kNotCompleteText = L"CH1-DamMiniGame_no_complete_bb";
    static constexpr const char* kInsertSound = "CH1-Dam/insert_plastic_detail";
    static constexpr const char* kMetalPlateSound = "CH1-Dam/insert_metal_plate";
    static constexpr const char* kLidSound = "CH1-Dam/open_mg_metal";
    static constexpr const char* kButtonSound = "CH1-Dam/mg_button";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
    static constexpr int kHintPowerUnit = 53;
    static constexpr int kHintBattery = 54;
    static constexpr int kHintClamp = 55;
    static constexpr int kHintStartPressed = 56;
    static constexpr int kHintWon = 57;

    // ---- Saved values ----

    static constexpr const wchar_t* kBatteryPlacedKey = L"IS_BATTERY_IN_DAM_MG_PLACED";
    static constexpr const wchar_t* kPowerUnitPlacedKey = L"IS_POWERUNIT_IN_DAM_MG_PLACED";
    static constexpr const wchar_t* kClampPlacedKey = L"IS_CLEM_IN_DAM_MG_PLACED";
    static constexpr const wchar_t* kWaitButtonKey = L"IS_GAME_WIN_WAIT_BUTTON_CLICK";
    static std::wstring StockKey(int stock);
    static std::wstring SlotKey(int circuit, int slot);

    // ---- Named objects ----

    static constexpr const char* kPressedButton = "CH1-DamMG_push-button-start_f";
    static constexpr const char* kHorizontalShadow = "CH1-DamMG_horizontal-feature-01_s";
    static constexpr const char* kVerticalShadow = "CH1-DamMG_vertical-feature-01_s";
    // The picture of piece kind 1..4 in either orientation.
    static std::string PiecePicture(int kind, bool vertical);

    // ---- Timed events ----

    enum Event {
        kEventWin = 0,
        kEventLeave = 1,
        kEventLid1 = 2,
        kEventLid2 = 3,
        kEventLid3 = 4,
        kEventBoxOpen = 5,
        kEventPiecePlaced = 6,
        kEventSkipEnd = 7,
        kEventPowerUnitSettles = 8,
    };

    // ---- The board's rules ----

    // One slot of a circuit as the box is built: the piece that fills it (for a free slot the one
    // that solves it), its orientation, its place, whether it is turned round, whether it is fixed.
    struct SlotSpec {
        int piece;
        bool vertical;
        float x, y;
        bool reversed;
        bool fixed;
    };
    // One junction between two neighbouring slots, or a slot and a terminal.
    struct Junction {
        int left = 0;
        int right = 0;
        int number = 0;
    };
    // The value at the left (or right) end of a slot holding `kind` (0 empty).
    static int EndValue(int kind, bool reversed, bool rightEnd);
    static const std::array<int, kStockCount>& InitialStock();
    // The six circuits with their fixed slots filled and their free slots empty, linked together;
    // without scene objects. The vector must not be copied once linked (the links point into it).
    static void MakeCircuits(std::vector<Circuit>& circuits, CH1_Dam_MiniGame* scene);
    static bool AllComplete(const std::vector<Circuit>& circuits);

    explicit CH1_Dam_MiniGame(TideAppBase* app);
    ~CH1_Dam_MiniGame() override;
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnToolButtonAction(int id, MgToolButtonExt* button) override;

    // ---- The board ----

    void SaveBoard();
    void LoadBoard();
    bool AllComplete() const { return AllComplete(m_circuits); }
    void OpenLid(float duration);

    // ---- What the pieces use ----

    // Switches a light of the box on or off.
    static void SwitchLight(SceneLightMap* light, bool on, float fade);
    void FadeTo(BaseGameObj* obj, int alpha, float fade);
    GamePartDragger* StockOfKind(int kind) const;
    // The first empty slot whose box holds the point, circuits in order and slots by index.
    WayPoint* EmptySlotAt(float x, float y) const;
    void SetOtherStocksEnabled(GamePartDragger* except, bool enabled, float fade);
    AnimSprite* GetShadow(bool vertical) const { return vertical ? m_verticalShadow : m_horizontalShadow; }
    AnimSprite* GetFlyBack() const { return m_flyBack; }
    AnimSprite* GetDigit(int digit) const;
    AnimSprite* GetMasterLamp() const;
    // A piece was taken back from a slot by a click.
    void OnPieceTakenBack(WayPoint* slot);
    // A piece was dropped on an empty slot.
    void OnPiecePlaced(WayPoint* slot);

    // ---- State for tests ----

    std::vector<Circuit>& GetCircuits() { return m_circuits; }
    const std::vector<GamePartDragger*>& GetStocks() const { return m_stocks; }
    MgToolButtonExt* GetStartButton() const { return m_startButton; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    bool IsSkipped() const { return m_skipped; }

private:
    void PutIn(const std::wstring& item);
    void BuildBoard();
    void RestoreLocked();
    void SetBoardMouse(bool enabled);
    void FillSolution(float fade);
    friend class ApplyObj;

    AnimSprite* m_covers[3] = {nullptr, nullptr, nullptr};
    AnimSprite* m_powerUnitIn = nullptr;   // being put in
    AnimSprite* m_powerUnitDone = nullptr; // in place
    AnimSprite* m_clampPlaced = nullptr;
    AnimSprite* m_clampHolder = nullptr;
    AnimSprite* m_battery = nullptr;
    SceneLightMap* m_powerLight = nullptr;
    SceneLightMap* m_clampLight = nullptr;
    SceneLightMap* m_masterLamp = nullptr;
    SceneLightMap* m_greenLamp = nullptr;
    SceneLightMap* m_winLamp = nullptr;
    SceneLightMap* m_fixLight = nullptr;
    SceneLightMap* m_blueLight = nullptr;
    SceneLightMap* m_clampLightCopy = nullptr;
    AnimSprite* m_horizontalShadow = nullptr;
    AnimSprite* m_verticalShadow = nullptr;
    std::array<AnimSprite*, 10> m_digits{};
    MgToolButtonExt* m_startButton = nullptr;
    AnimSprite* m_flyBack = nullptr;
    ApplyObj* m_applyObj = nullptr;
    std::vector<Circuit> m_circuits;
    std::vector<GamePartDragger*> m_stocks;
    float m_lidDuration = 0.0f;
    bool m_skipped = false;
};

// A circuit of the box: its slots between two terminals, the circuits that must be complete first
// and those it feeds, its lamp.
struct CH1_Dam_MiniGame::Circuit {
    int number = 0;
    CH1_Dam_MiniGame* scene = nullptr;
    std::vector<SlotSpec> specs;
    // The piece in each slot (0 empty).
    std::vector<int> pieces;
    // The slots' pictures (none without a scene).
    std::vector<WayPoint*> slots;
    std::vector<const Circuit*> needs;
    std::vector<Circuit*> feeds;
    AnimSprite* lamp = nullptr;
    int start = 1;
    int end = 1;
    std::vector<Junction> junctions;
    bool lit = false;

    // Puts `kind` (0 empty) into slot `index` and sets its two junctions.
    void SetPiece(int index, int kind);
    bool IsComplete() const;
    // Lights or darkens the lamp and passes the news on to the circuits fed by this one.
    void UpdateLamp(float fade);
};

} // namespace Tide
