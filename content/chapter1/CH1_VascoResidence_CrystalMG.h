#pragma once
#include "scenes/MiniGameSceneBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class SceneLightMap;

// The vault lock of Vasco's residence, driven by a crystal. Locked until the crystal is set in its
// socket; then three light sources (violet, green and orange) shine, and each beam runs past three
// turnable rings towards the crystal. A click turns a ring by 30 degrees, and six rings turn a ring
// of another source with them. A source whose three rings all stand at 0 joins its coloured beam to
// the crystal; all three joined open the vault, and the game returns to the residence. The nine
// angles are saved after every turn.
class CH1_VascoResidence_CrystalMG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class CrystalHub;
    class GameObj;
    class Rings;

    static constexpr const char* kSceneId = "CH1-VascoResidence-CrystalMG";
    static constexpr const char* kParentId = "CH1-VascoResidence";

    static constexpr const wchar_t* kCrystal = L"CH1-CRYSTAL";
    static constexpr int kCrystalHint = 128;
    static constexpr int kVaultHint = 129;
    // A ring's angle: the format takes the source and the ring.
    static constexpr const wchar_t* kAngleKeyFormat = L"Obj-%03d-%03d";

    static constexpr const char* kTurnSound = "CH1-VascoResidence/mg_metal_button_move";
    static constexpr const char* kVaultSound = "CH1-VascoResidence/open_vault";
    static constexpr const char* kInsertSound = "CH1-VascoResidence/insert_crystal";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";
    static constexpr const wchar_t* kRulesText = L"CH1_VascoResidence_CrystalMG";

    static constexpr const char* kCapTemplate = "CH1-VascoResidence-CrystalMG_border-line_f";
    static constexpr const char* kCrystalPatch = "CH1-VascoResidence-CrystalMG_crystal-patch_f";

    static constexpr float kPatchFadeSeconds = 0.5f;
    static constexpr float kSwitchOnSeconds = 0.4f;
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kTurnDoneDelay = 0.4f;
    static constexpr float kBeamSeconds = 0.3f;
    static constexpr float kWinDelay = 0.3f;
    static constexpr float kLeaveDelay = 3.0f;
    static constexpr float kSolvedLeaveDelay = 0.2f;
    static constexpr float kSkipTurnSeconds = 0.3f;
    static constexpr float kSkipBeamSeconds = 0.4f;
    static constexpr float kSkipWinDelay = 0.5f;
    static constexpr float kResetSeconds = 0.5f;

    enum Event { kEventWin = 0, kEventLeave = 1, kEventTurnDone = 2 };

    explicit CH1_VascoResidence_CrystalMG(TideAppBase* app);
    ~CH1_VascoResidence_CrystalMG() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    // The rings take their nodes; the beams and the lights are made here.
    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    // The angles as saved, the beams, and the click area while the crystal is missing.
    void InitScene() override;
    void OnEvent(int id) override;
    // Every ring turns to 0 and the vault opens.
    void Skip() override;
    // Every ring turns back to its start angle.
    void Reset() override;
    void DeleteObject(BaseGameObj* obj) override;

    // ---- The game ----

    bool AllSourcesAligned() const;
    void SaveDisks() const;
    void LoadDisks();
    GameObj* FindSource(int index) const;
    // A new still picture queued in the world with the object's centre, size, layer, image and rotation.
    static AnimSprite* CreateNodeSprite(CH1_VascoResidence_CrystalMG* scene, BaseGameObj* object);
    // The crystal was set in its socket: the sources come on.
    void OnCrystalPlaced();
    // A ring was clicked: input waits for the end of the turn.
    void OnRingClicked();

    Rings& GetRings() { return *m_rings; }
    const Rings& GetRingsModel() const { return *m_rings; }
    CrystalHub& GetHub() { return *m_hub; }
    const std::vector<GameObj*>& GetSources() const { return m_sources; }
    SceneLightMap* GetFinalLine() const { return m_finalLine; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }

private:
    void PressBackCatcher();

    std::unique_ptr<Rings> m_rings;
    std::unique_ptr<CrystalHub> m_hub;
    std::vector<GameObj*> m_sources;
    SceneLightMap* m_finalLine = nullptr;
    ApplyObj* m_applyObj = nullptr;
};

} // namespace Tide
