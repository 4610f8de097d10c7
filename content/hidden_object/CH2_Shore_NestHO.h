#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search at the nest on the shore. Three puzzles keep objects out of reach: the worm fed to the
// chicks frees the medallion shell (the reward) in the nest; the knife cuts a leaf down, and the cut
// leaf carried onto the toy ship becomes its sail and frees the ship; and a click opens the case
// with the cock in it. The cut leaf lies drawn by the knife's animation at its last frame, with an
// almost transparent stand-in over it that takes the clicks.
//
// Saved (scene-scoped, set once): "PM_isChervUsed" and "PM_isKnifeUsed" when their animations end,
// "PM_isLeafUsed" at the leaf's drop, "PM_onCaseClick", and the "taken" flags of the medallion, the
// ship and the cock.
class CH2_Shore_NestHO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH2-Shore-NestHO";
    static constexpr const char* kBackSceneId = "CH2-Shore";
    static constexpr const char* kRewardItem = "CH2-MEDALION-SHELL";

    // ---- Saved state ----

    static constexpr const wchar_t* kWormUsedKey = L"PM_isChervUsed";
    static constexpr const wchar_t* kMedallionTakenKey = L"PM_isMedallionTaken";
    static constexpr const wchar_t* kKnifeUsedKey = L"PM_isKnifeUsed";
    static constexpr const wchar_t* kLeafUsedKey = L"PM_isLeafUsed";
    static constexpr const wchar_t* kShipTakenKey = L"PM_isShipTaken";
    static constexpr const wchar_t* kCaseClickKey = L"PM_onCaseClick";
    static constexpr const wchar_t* kCockTakenKey = L"PM_isCockTaken";

    // ---- Scene objects ----

    static constexpr const char* kMedallion = "inv_CH2-MEDALION-SHELL_o";
    static constexpr const char* kShip = "CH2-Shore-NestHO_ship_o";
    static constexpr const char* kCock = "CH2-Shore-NestHO_cock_o";
    static constexpr const char* kWorm = "CH2-Shore-NestHO_cherv_a";
    static constexpr const char* kKnife = "CH2-Shore-NestHO_knife_a";
    static constexpr const char* kKnifeShadow = "CH2-Shore-NestHO_knife_s";
    static constexpr const char* kLeaf = "CH2-Shore-NestHO_leaf_a";
    static constexpr const char* kChickenCatcher = "CATCHER_CHICKEN";
    static constexpr const char* kShipCatcher = "CATCHER_SHIP";
    static constexpr const char* kLeafCatcher = "CATCHER_LEAF";
    static constexpr const char* kBoxCatcher = "CATCHER_BOX";
    static constexpr const char* kBirdIdleVao = "VAO_BIRD_IDLE";
    static constexpr const char* kBirdEatsVao = "VAO_BIRD_USE_WORM";
    static constexpr const char* kBirdFedVao = "VAO_BIRD_AFTER_USE_WORM";
    static constexpr const char* kKnifeVao = "VAO_KNIFE";
    static constexpr const char* kWormInNest = "CH2-Shore-NestHO_worm_f";
    static constexpr const char* kLeafOnBranch = "CH2-Shore-NestHO_leaf_f";
    static constexpr const char* kSail = "CH2-Shore-NestHO_leaf-on-ship_f";
    static constexpr const char* kOpenCase = "CH2-Shore-NestHO_zapopenbox_f";

    // ---- Sounds, texts, ambient ----

    static constexpr const char* kFeedSound = "CH2-Shore/feed_chicks";
    static constexpr const char* kSailSound = "CH2-Shore/insert_leaves_sail";
    static constexpr const char* kCutSound = "CH2-Shore/leaves_knife";
    static constexpr const char* kLeavesClickSound = "CH2-Shore/click_green_leaves";
    static constexpr const char* kCaseSound = "CH2-Shore/open_case_soft";
    static constexpr const wchar_t* kChickenText = L"CH2_SHORE_NEST_HO_CHICKEN";
    static constexpr const wchar_t* kShipText = L"CH2_SHORE_NEST_HO_SHIP";
    static constexpr const wchar_t* kLeafText = L"CH2_SHORE_NEST_HO_LEAF";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";

    static constexpr float kStepFade = 0.5f;
    static constexpr float kQuickFade = 0.25f;
    // The cut leaf's stand-in rests almost transparent over the animation that draws it.
    static constexpr int kLeafRestingAlpha = 1;

    CH2_Shore_NestHO(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    void InitScene() override;
    void OnObjectFound(HidenObj* obj) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnDragStarted(DreamInteractiveObj* object) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;
    void OnReturnedHome(DreamInteractiveObj* object) override;

    // ---- Restore steps ----

    void RestoreWormState();
    void RestoreLeafState();
    void RestoreCaseState(float fadeTime);

    DreamInteractiveObjExt* GetWorm() const { return m_worm; }
    DreamInteractiveObjExt* GetKnife() const { return m_knife; }
    DreamInteractiveObjExt* GetLeaf() const { return m_leaf; }

private:
    bool Flag(const wchar_t* key) const;
    void SetFlag(const wchar_t* key);

    DreamInteractiveObjExt* m_worm = nullptr;
    DreamInteractiveObjExt* m_knife = nullptr;
    DreamInteractiveObjExt* m_leaf = nullptr;
};

} // namespace Tide
