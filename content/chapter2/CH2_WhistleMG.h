#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/MiniGameSceneBase.h"

#include <map>
#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObj;
class DreamInteractiveObjExt;
class TideAppBase;

// The whistle carved on the second shore. The wood and the five tools lie behind a door with a
// sphere lock: the sphere opens the door, then the chisel (the third tool) and the wooden staff (the
// blank) go in, in either order, and the game starts. A tool is taken up and clicked onto the wood;
// the right tool for the wood's stage plays its animation, whose markers take the wood away and
// leave chips step by step, and the stage moves on. A wrong tool is stopped at its first marker, the
// piece breaks and the work starts again from the blank. After the fifth tool the whistle is taken
// with an empty hand ("CH2-WHISTLE") and the player goes back to the shore.
//
// The wood's stage is the scene int "woodState": 0 no blank, 1 blank in place, 2 .. 5 tools 1 .. 4
// done, 6 all five done (the whistle ready), 7 the whistle taken. The wood objects are the scene's
// nodes whose names contain "wood_": "_action_" pieces are taken away (tool 4 shows its own),
// "_trash_" pieces are the chips left; the fourth-last character of the name is the tool (1 .. 5),
// the last two the step.
class CH2_WhistleMG : public MiniGameSceneBase, public DreamInteractiveObjListener {
public:
    class ApplyObj;

    static constexpr const char* kSceneId = "CH2-WhistleMG";
    static constexpr const char* kBackSceneId = "CH2-Shore2";
    static constexpr int kToolCount = 5;
    // The tool whose stand-in is set by the chisel; the others are in place at every entry.
    static constexpr int kChiselTool = 2;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kSphere = L"CH2-ALTAR-SHPER";
    static constexpr const wchar_t* kChisel = L"CH2-CHISEL";
    static constexpr const wchar_t* kStaff = L"CH2-WOODEN-STAFF";
    static constexpr const wchar_t* kWhistle = L"CH2-WHISTLE";
    static constexpr const wchar_t* kRulesText = L"CH2_WHISTLE_MG_HINT";
    static constexpr const wchar_t* kMistakeText = L"CH2_WHISTLE_MG_MISTAKE";
    static constexpr const wchar_t* kNotReadyText = L"CH2_WHISTLE_MG_INS_TOOL";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
    static constexpr const char* kLockSound = "CH2-Shore2/open_lock_mech_metal";
    static constexpr const char* kToolInSound = "CH2-Shore2/insert_instrument";
    static constexpr const char* kStaffInSound = "CH2-Shore2/insert_wood_metal";
    static constexpr const char* kBreakSound = "CH2-Shore2/wood_break";
    // The work sound of tool index 0 .. 4.
    static const char* WorkSound(int tool);
    static constexpr int kHintDoorOpen = 231;
    static constexpr int kHintChisel = 232;
    static constexpr int kHintStaff = 233;
    static constexpr int kHintFinished = 234;
    static constexpr int kHintTaken = 235;
    static constexpr int kWhistleCounter = 11;
    static constexpr int kWhistleShowMode = 2;

    // ---- Named objects ----

    static constexpr const char* kWoodCatcher = "CATHCER_CLICK_APP_TOOL";
    static constexpr const char* kWhistleInWork = "inv_CH2-WHISTLE_o";
    static constexpr const char* kWrongPicture = "CH2-WhistleMG_wron-item_f";
    static constexpr const char* kSpherePatch = "CH2-WhistleMG_sphere-patch_f";
    static constexpr const char* kDoorClosed = "CH2-WhistleMG_door-close_f";
    static constexpr const char* kDoorOpen = "CH2-WhistleMG_door-open_f";
    static constexpr const char* kControlPanel = "ControlPanel";
    // "CH2-WhistleMG_tool-%d_a" / "_s" and "Tool_vao_%d" of tool index 0 .. 4.
    static std::string ToolName(int tool);
    static std::string ToolShadowName(int tool);
    static std::string ToolAnimationName(int tool);

    // ---- Saved values ----

    static constexpr const wchar_t* kDoorKey = L"IsOpenDoor";
    static constexpr const wchar_t* kWoodKey = L"woodState";
    static std::wstring ToolAddedKey(int tool);
    enum WoodState { kNoBlank = 0, kBlank = 1, kWhistleReady = 6, kWhistleTaken = 7 };

    // ---- Timed events ----

    enum Event { kEventLeave = 0, kEventOpenDoor = 1, kEventDoorOpened = 2, kEventBroken = 3 };

    // ---- The carving's rules ----

    // A wood node's kind, tool digit (1 .. 5) and step from its name; false for no wood piece.
    struct WoodPiece {
        bool action = false;
        int tool = 0;
        int step = 0;
    };
    static bool ParseWoodName(const std::string& name, WoodPiece& piece);
    // The event ids the markers of a tool's animation (index 0 .. 4) are made for: -210, -220, ...
    static std::vector<int> MarkerEvents(int tool);
    // The step an event id stands for: (-id - 200) / 10.
    static int StepOfEvent(int eventId) { return (-eventId - 200) / 10; }
    // A saved wood state outside 0 .. 7 is damaged.
    static bool IsValidWoodState(int woodState) {
        return woodState >= kNoBlank && woodState <= kWhistleTaken;
    }

    explicit CH2_WhistleMG(TideAppBase* app);
    ~CH2_WhistleMG() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnItemReceived(std::wstring id) override;
    // A tool clicked onto the wood.
    void OnDropped(DreamInteractiveObj* object) override;

    // ---- The work ----

    bool IsToolAdded(int tool) const;
    void SetToolAdded(int tool);
    // Every tool in place and the blank in.
    bool IsReady() const;
    int GetWoodState() const;
    void ApplyTool(int tool);
    void ShowMistake();
    // Shows the wood, the chips, the whistle and the tools of the saved stage.
    void RefreshWood(float fade);
    // The name of the wood piece of that kind, tool digit and step; empty when there is none.
    std::string FindWoodObject(bool action, int tool, int step) const;
    void HideWoodObjects(bool action, int tool, float fade);
    void ShowWoodObjects(bool action, int tool, float fade);

    // ---- State for tests ----

    const std::vector<DreamInteractiveObjExt*>& GetTools() const { return m_tools; }
    const std::vector<std::string>& GetWoodNames() const { return m_woodNames; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    int GetCurrentTool() const { return m_currentTool; }
    bool IsCorrect() const { return m_correct; }
    bool IsBroken() const { return m_broken; }

private:
    friend class ApplyObj;
    void CreateTools();
    void BuildToolOrder();
    void SetToolsMouse(bool on);
    // A sphere, chisel or staff clicked onto the lock area.
    void PutIn(const std::wstring& item);
    // After every lock-area click: the game starts once everything is in.
    void StartIfReady();
    void Leave();

    std::map<int, int> m_toolOrder;
    std::vector<std::string> m_woodNames;
    std::vector<DreamInteractiveObjExt*> m_tools;
    ApplyObj* m_applyObj = nullptr;
    int m_currentTool = -1;
    bool m_correct = false;
    bool m_broken = false;
};

} // namespace Tide
