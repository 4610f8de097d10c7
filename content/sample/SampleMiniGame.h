#pragma once
#include "scenes/MgToolButtonListener.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>

namespace Tide {

class MgToolButtonExt;
class QuenScene;
class SceneManager;
class TideAppBase;

// The sample mini-game of the placeholder data, reached from the sample harbour: a lamp machine
// that wants its gear (the workshop shelf's "T-GEAR") before it runs, then three switches, each
// lighting its own lamp; all three lamps lit solve it. The game goes on in its scene after the
// solution (the inventory comes back), so a skip stores 3 and the next visit finds it handed over.
// The switches are the nodes "switch_1" to "switch_3", built as tool buttons.
class SampleMiniGame : public MiniGameSceneBase, public MgToolButtonListener {
public:
    class ApplyObj;

    static constexpr const char* kSceneId = "SAMPLE-MiniGame";
    static constexpr const char* kParentId = "SAMPLE-Harbour";
    static constexpr const wchar_t* kGearItem = L"T-GEAR";
    static constexpr int kSwitchCount = 3;
    static constexpr const char* kSwitchPrefix = "switch_";
    // The lit lamps ("lamp_1_on" ...) and the fitted gear, shown by the state.
    static constexpr const char* kLampOnFormat = "lamp_%d_on";
    static constexpr const char* kFittedGear = "gear_fitted";
    // The panel caption and the rules dialog.
    static constexpr const wchar_t* kRulesText = L"TT_SAMPLE_MINIGAME_RULES";
    // The message line over the locked machine: nothing held, something else held.
    static constexpr const wchar_t* kMissingPartText = L"BB_SAMPLE_MINIGAME_MISSING_PART";
    static constexpr const wchar_t* kWrongItemText = L"BB_SAMPLE_MINIGAME_WRONG_ITEM";
    static constexpr float kShowSeconds = 0.3f;
    // The switch press: shorter and a little smaller, the lamp answering half-way.
    static constexpr float kPressSeconds = 0.3f;
    static constexpr float kPressScale = 0.85f;

    explicit SampleMiniGame(TideAppBase* app);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);
    // Registers the game with its parent; nothing happens where the tree has no folder of it.
    static void Register(SceneManager& scenes);

    // ---- Overrides ----

    // The switch nodes become tool buttons.
    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    // The caption, the board as saved, and the click area while the machine is locked.
    void InitScene() override;
    void Reset() override;
    // Skipped, the machine shows itself solved.
    void Skip() override;
    void OnToolButtonAction(int id, MgToolButtonExt* button) override;

    // ---- The board ----

    static bool IsLampOn(int id);
    MgToolButtonExt* GetSwitch(int id) const;
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    // The gear was fitted: the machine runs.
    void OnGearFitted();

private:
    static std::wstring LampKey(int id);
    static void SetLampOn(int id, bool on);
    void ShowBoard(float fadeTime);

    std::array<MgToolButtonExt*, kSwitchCount> m_switches{};
    ApplyObj* m_applyObj = nullptr;
};

} // namespace Tide
