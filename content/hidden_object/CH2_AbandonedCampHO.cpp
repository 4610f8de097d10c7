/*
 * Drives the search from saved flags. A click on a catcher sets a flag and calls a Restore method,
 * which puts objects, patches and catchers into the state that the flag implies. InitScene calls
 * the same methods with no fade, so a reopened scene is rebuilt by the code that answered the
 * click. OnObjectFound records what was taken from the containers, and OnVaoFinished does for the
 * frog what a click does for the others.
 */
#include "content/hidden_object/CH2_AbandonedCampHO.h"

#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/HidenObj.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// ---- Creation ----

CH2_AbandonedCampHO::CH2_AbandonedCampHO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

QuenScene* CH2_AbandonedCampHO::Create(TideAppBase* app) {
    // The registry row decides where the scene leads back to; kBackSceneId serves only when there
    // is no row.
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CH2_AbandonedCampHO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CH2_AbandonedCampHO::FindList() {
    // Built on the first call and shared by reference afterwards.
    static const std::vector<std::string> list = {
        kFlint,
        "CH2-MountainPath-HO_whistle_o",
        "CH2-MountainPath-HO_cross_o",
        "CH2-MountainPath-HO_ruby_o",
        "CH2-MountainPath-HO_bird-skull_o",
        "CH2-MountainPath-HO_sock_o",
        kMoth,
        "CH2-MountainPath-HO_horn_o",
        "CH2-MountainPath-HO_snail_o",
        kPencil,
        kCorkscrew,
        "CH2-MountainPath-HO_cog_o",
    };
    return list;
}

// ---- Flags ----

bool CH2_AbandonedCampHO::Flag(const wchar_t* key) const {
    return GetSceneBool(key, false);
}

void CH2_AbandonedCampHO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Start ----

void CH2_AbandonedCampHO::InitScene() {
    HidenSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    RestoreBag(0.0f);
    RestoreMoth(0.0f);
    RestoreFrog();
    RestoreKnife();
}

// ---- Restore steps ----

void CH2_AbandonedCampHO::RestoreBag(float fadeTime) {
    if (!Flag(kBagOpenedKey)) {
        HideObject(kBagPatch, 0.0f, 0.0f);
        HideObject(kPencil, 0.0f, 0.0f);
        HideObject(kFlint, 0.0f, 0.0f);
        return;
    }
    ShowObject(kBagPatch, fadeTime, 0.0f);
    if (!Flag(kFlintTakenKey)) {
        ShowObject(kFlint, fadeTime, 0.0f);
        SetFindable(kFlint, true);
    }
    // The container mark is cleared even for a flint already taken; only showing it and making it
    // findable depend on the taken flag.
    SetObjectInContainer(kFlint, false);
    if (!Flag(kPencilTakenKey)) ShowObject(kPencil, fadeTime, 0.0f);
    SetObjectInContainer(kPencil, false);
    DisableCatcher(kBagCatcher);
}

void CH2_AbandonedCampHO::RestoreMoth(float fadeTime) {
    if (!Flag(kMothClickKey)) {
        HideObject(kMothPatch2, 0.0f, 0.0f);
        // The moth is not hidden here, only made unfindable until the leaves are clicked.
        SetFindable(kMoth, false);
        return;
    }
    if (!Flag(kMothTakenKey)) SetFindable(kMoth, true);
    SetObjectInContainer(kMoth, false);
    // Both patches use the same fade time, so one picture gives way to the other.
    HideObject(kMothPatch, fadeTime, 0.0f);
    ShowObject(kMothPatch2, fadeTime, 0.0f);
    DisableCatcher(kMothCatcher);
}

void CH2_AbandonedCampHO::RestoreKnife() {
    // The later step is tested first, because after two clicks both flags are true. Testing
    // kKnifeOneClickKey first would bring the blade and patch back and keep the corkscrew
    // unfindable.
    if (Flag(kKnifeTwoClickKey)) {
        HideObject(kCorkscrewPatch, 0.0f, 0.0f);
        HideObject(kKnifeBlade, 0.0f, 0.0f);
        SetFindable(kCorkscrew, !Flag(kKnifeTakenKey));
        SetObjectInContainer(kCorkscrew, false);
        DisableCatcher(kKnifeCatcher);
    } else if (Flag(kKnifeOneClickKey)) {
        ShowObject(kCorkscrewPatch, 0.0f, 0.0f);
        ShowObject(kKnifeBlade, 0.0f, 0.0f);
        SetFindable(kCorkscrew, false);
    } else {
        ShowObject(kCorkscrewPatch, 0.0f, 0.0f);
        HideObject(kKnifeBlade, 0.0f, 0.0f);
        SetFindable(kCorkscrew, false);
    }
}

void CH2_AbandonedCampHO::RestoreFrog() {
    if (Flag(kKlaxonEndKey)) {
        HideObject(kFrogVao, 0.0f, 0.0f);
        HideObject(kCrazyFrogVao, 0.0f, 0.0f);
        HideObject(kFrogPicture, 0.0f, 0.0f);
    }
    // The frog's catcher stays off in both states: its line is never heard.
    DisableCatcher(kFrogCatcher);
}

// ---- Clicks, finds, animations ----

void CH2_AbandonedCampHO::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == kFrogCatcher) {
        HoMsg::ShowWrongItem(kFrogText, 0.0f);
    } else if (name == kKnifeCatcher) {
        PlaySound(kKnifeSound);
        // One click advances one step: the first sets kKnifeOneClickKey, the second finds it set
        // and sets kKnifeTwoClickKey. RestoreKnife then switches the catcher off.
        if (!Flag(kKnifeOneClickKey)) {
            SetFlag(kKnifeOneClickKey);
            RestoreKnife();
        } else if (!Flag(kKnifeTwoClickKey)) {
            SetFlag(kKnifeTwoClickKey);
            RestoreKnife();
        }
    } else if (name == kBagCatcher) {
        // A repeated click on an opened bag ends here, before the sound and the fade can run
        // again.
        if (Flag(kBagOpenedKey)) return;
        PlaySound(kBagSound);
        SetFlag(kBagOpenedKey);
        RestoreBag(kStepFade);
    } else if (name == kMothCatcher) {
        if (Flag(kMothClickKey)) return;
        PlaySound(kLeavesSound);
        SetFlag(kMothClickKey);
        RestoreMoth(kStepFade);
    }
}

void CH2_AbandonedCampHO::OnObjectFound(HidenObj* obj) {
    // Only the four objects that sit behind a click step need a flag; the other eight of the list
    // pass through without one.
    const std::string name = GetObjectName(obj);
    if (name == kMoth)
        SetFlag(kMothTakenKey);
    else if (name == kPencil)
        SetFlag(kPencilTakenKey);
    else if (name == kCorkscrew)
        SetFlag(kKnifeTakenKey);
    else if (name == kFlint)
        SetFlag(kFlintTakenKey);
}

void CH2_AbandonedCampHO::OnVaoFinished(VertexAnimObj* obj) {
    if (GetObjectName(obj) != kKlaxonVao) return;
    SetGuiLevel(0);
    // Has to come before RestoreFrog, which reads this flag and would otherwise leave the frog in
    // place.
    SetFlag(kKlaxonEndKey);
    HideObject(kKlaxonVao, 0.0f, 0.0f);
    RestoreFrog();
}

} // namespace Tide
