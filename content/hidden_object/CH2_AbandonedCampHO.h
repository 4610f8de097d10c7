#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class TideAppBase;

// The search in the abandoned camp on the mountain path. It has no tools to carry: its blocked
// objects open by clicks. The bag opens and holds the reward (the flint) and a pencil, the leaves
// hide a moth, and the folding knife opens in two clicks and frees a corkscrew. The frog and its
// klaxon are scenery: the klaxon is started by the picture itself, and the frog's catcher stays
// switched off (its line is kept, but no click reaches it). The plain hint of the frame serves.
//
// Saved (scene-scoped, set once): the click steps "PM_isBagOpened", "PM_onMothClick",
// "PM_isKnifeOneClick", "PM_isKnifeTwoClick", the klaxon's end "PM_isVaoKlaxonEnd", and the "taken"
// flags that keep found objects out of a container opened again on a later visit.
class CH2_AbandonedCampHO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH2-AbandonedCampHO";
    static constexpr const char* kBackSceneId = "CH2-MountainPath";
    static constexpr const char* kRewardItem = "CH2-FLINT";

    // ---- Saved state ----

    static constexpr const wchar_t* kBagOpenedKey = L"PM_isBagOpened";
    static constexpr const wchar_t* kMothClickKey = L"PM_onMothClick";
    static constexpr const wchar_t* kKnifeOneClickKey = L"PM_isKnifeOneClick";
    static constexpr const wchar_t* kKnifeTwoClickKey = L"PM_isKnifeTwoClick";
    static constexpr const wchar_t* kKlaxonEndKey = L"PM_isVaoKlaxonEnd";
    static constexpr const wchar_t* kMothTakenKey = L"PM_isMothTaken";
    static constexpr const wchar_t* kPencilTakenKey = L"PM_isPencilTaken";
    static constexpr const wchar_t* kKnifeTakenKey = L"PM_isKnifeTaken";
    static constexpr const wchar_t* kFlintTakenKey = L"PM_isHelmetTaken";

    // ---- Scene objects ----

    static constexpr const char* kFlint = "inv_CH2-FLINT_o";
    static constexpr const char* kMoth = "CH2-MountainPath-HO_moth_o";
    static constexpr const char* kPencil = "CH2-MountainPath-HO_pencil_o";
    static constexpr const char* kCorkscrew = "CH2-MountainPath-HO_corkscrew_o";
    static constexpr const char* kBagCatcher = "CATCHER_BAG";
    static constexpr const char* kBagPatch = "CH2-MountainPath-HO_bag-patch_f";
    static constexpr const char* kMothCatcher = "CATCHER_MOTH";
    static constexpr const char* kMothPatch = "CH2-MountainPath-HO_moth-patch_f";
    static constexpr const char* kMothPatch2 = "CH2-MountainPath-HO_moth-patch-2_f";
    static constexpr const char* kKnifeCatcher = "CATCHER_KNIFE";
    static constexpr const char* kCorkscrewPatch = "CH2-MountainPath-HO_corkscrew-patch_f";
    static constexpr const char* kKnifeBlade = "CH2-MountainPath-HO_scissors_f";
    static constexpr const char* kFrogCatcher = "CATCHER_FROG";
    static constexpr const char* kKlaxonVao = "VAO_KLAXON";
    static constexpr const char* kFrogVao = "VAO_FROG";
    static constexpr const char* kCrazyFrogVao = "VAO_CRAZYFROG";
    static constexpr const char* kFrogPicture = "CH2-MountainPath-HO_frog_f";

    // ---- Sounds, texts, ambient ----

    static constexpr const char* kKnifeSound = "CH2-MountainPath/knife_blade_open";
    static constexpr const char* kBagSound = "CH2-MountainPath/cloth_04";
    static constexpr const char* kLeavesSound = "CH2-MountainPath/click_green_leaves";
    static constexpr const wchar_t* kFrogText = L"BB_CH2_AbandonedCampHO_FROG";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";

    static constexpr float kStepFade = 0.5f;

    CH2_AbandonedCampHO(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);
    // The twelve objects to find, the reward's object first.
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    void InitScene() override;
    void OnObjectFound(HidenObj* obj) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;

    // ---- Restore steps ----

    void RestoreBag(float fadeTime);
    void RestoreMoth(float fadeTime);
    void RestoreKnife();
    void RestoreFrog();

private:
    bool Flag(const wchar_t* key) const;
    void SetFlag(const wchar_t* key);
};

} // namespace Tide
