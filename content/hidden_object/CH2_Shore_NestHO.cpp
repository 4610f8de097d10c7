/*
 * Runs a hidden-object search with three independent puzzles, each with its own flags and its own
 * restore function. Those functions set up objects, catchers and findability from the flags, and
 * they are called both on entry and after a step, so a handler has to set its flag first. Feeding
 * the worm and cutting the leaf count when their animations end in OnVaoFinished; placing the leaf
 * and opening the case count at once. OnObjectFound records the finds that the restore functions
 * must know about, so that a taken object is not offered again.
 */
#include "content/hidden_object/CH2_Shore_NestHO.h"

#include "core/NamedValueStore.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HidenObj.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// ---- Creation ----

CH2_Shore_NestHO::CH2_Shore_NestHO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

// The registry row decides the back scene, with kBackSceneId as the fallback when no row is found.
QuenScene* CH2_Shore_NestHO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CH2_Shore_NestHO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CH2_Shore_NestHO::FindList() {
    static const std::vector<std::string> list = {
        kMedallion,
        "CH2-Shore-NestHO_mushroom_o",
        "CH2-Shore-NestHO_cat_o",
        "CH2-Shore-NestHO_shipovnik_o",
        kCock,
        "CH2-Shore-NestHO_naperstok_o",
        "CH2-Shore-NestHO_spider_o",
        "CH2-Shore-NestHO_scissors_o",
        kShip,
        "CH2-Shore-NestHO_boot_o",
        "CH2-Shore-NestHO_glasses_o",
        "CH2-Shore-NestHO_fish_o",
    };
    return list;
}

// ---- Flags ----

bool CH2_Shore_NestHO::Flag(const wchar_t* key) const {
    // An unsaved key counts as false, which leaves its puzzle at the first stage.
    return GetSceneBool(key, false);
}

void CH2_Shore_NestHO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Start ----

void CH2_Shore_NestHO::InitScene() {
    // The draggable objects are created before the restore steps, which use them without a null
    // check.
    HidenSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    m_worm = new DreamInteractiveObjExt(this, FindAnimSprite(kWorm), FindCatcher(kChickenCatcher), this);
    m_knife = new DreamInteractiveObjExt(this, FindAnimSprite(kKnife), FindCatcher(kLeafCatcher), this);
    m_knife->SetShadow(FindObject(kKnifeShadow));
    m_leaf = new DreamInteractiveObjExt(this, FindAnimSprite(kLeaf), FindCatcher(kShipCatcher), this);
    m_leaf->SetAlpha(kLeafRestingAlpha);
    RestoreWormState();
    RestoreLeafState();
    RestoreCaseState(0.0f);
    m_leaf->SetAlpha(kLeafRestingAlpha);
}

// ---- Restore steps ----

void CH2_Shore_NestHO::RestoreWormState() {
    // Shows one of the bird animations and hides the others. The medallion can be found only
    // between feeding and taking: with the worm used and the medallion not taken SetFindable gets
    // true, and once it is taken, false.
    if (Flag(kWormUsedKey)) {
        m_worm->FadeOut(0.0f);
        DisableCatcher(kChickenCatcher);
        SetObjectInContainer(kMedallion, false);
        ShowObject(kWormInNest, 0.0f, 0.0f);
        HideObject(kBirdIdleVao, 0.0f, 0.0f);
        HideObject(kBirdEatsVao, 0.0f, 0.0f);
        ShowObject(kBirdFedVao, 0.0f, 0.0f);
        SetFindable(kMedallion, !Flag(kMedallionTakenKey));
    } else {
        HideObject(kWormInNest, 0.0f, 0.0f);
        ShowObject(kBirdIdleVao, 0.0f, 0.0f);
        HideObject(kBirdEatsVao, 0.0f, 0.0f);
        HideObject(kBirdFedVao, 0.0f, 0.0f);
        SetFindable(kMedallion, false);
    }
}

// The first part handles the knife, the second the leaf, and the order matters. With both flags
// set, the first part shows the cut leaf at the animation's last frame and the second hides it
// again, because the leaf is now the sail.
void CH2_Shore_NestHO::RestoreLeafState() {
    const bool knifeUsed = Flag(kKnifeUsedKey);
    if (knifeUsed) {
        m_knife->FadeOut(0.0f);
        m_leaf->SetMouseEnabled(true);
        m_leaf->SetAlpha(kLeafRestingAlpha);
        HideObject(kLeafOnBranch, 0.0f, 0.0f);
        ShowVaoLastFrame(kKnifeVao, 0.0f);
        DisableCatcher(kLeafCatcher);
    } else {
        m_knife->FadeIn(0.0f);
        // The leaf cannot be picked up until it has been cut down.
        m_leaf->SetMouseEnabled(false);
    }

    if (Flag(kLeafUsedKey)) {
        m_leaf->FadeOut(0.0f);
        HideObject(kLeaf, 0.0f, 0.0f);
        HideObject(kKnifeVao, 0.0f, 0.0f);
        SetObjectInContainer(kShip, false);
        DisableCatcher(kShipCatcher);
        // The sail belongs to the ship: it is shown while the ship is still to be found and
        // disappears once it is taken.
        if (!Flag(kShipTakenKey)) {
            ShowObject(kSail, 0.0f, 0.0f);
            SetFindable(kShip, true);
        } else {
            HideObject(kSail, 0.0f, 0.0f);
        }
    } else {
        // Cut but not yet placed: the leaf is offered for dragging, while the ship stays out of
        // reach. If the knife is unused too, the leaf is left alone here.
        if (knifeUsed) {
            m_knife->FadeOut(0.0f);
            m_leaf->FadeIn(0.0f);
        }
        HideObject(kSail, 0.0f, 0.0f);
        SetFindable(kShip, false);
    }
}

void CH2_Shore_NestHO::RestoreCaseState(float fadeTime) {
    // Both objects are hidden first, so a closed case needs nothing more and a newly opened one
    // fades in from hidden. Entry passes 0 for an immediate change, a click passes kStepFade.
    HideObject(kCock, 0.0f, 0.0f);
    HideObject(kOpenCase, 0.0f, 0.0f);
    if (!Flag(kCaseClickKey)) return;
    SetObjectInContainer(kCock, false);
    // A cock already taken stays hidden, while the open case is shown either way.
    if (!Flag(kCockTakenKey)) ShowObject(kCock, fadeTime, 0.0f);
    ShowObject(kOpenCase, fadeTime, 0.0f);
    DisableCatcher(kBoxCatcher);
}

// ---- Clicks ----

void CH2_Shore_NestHO::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == kChickenCatcher) {
        HoMsg::ShowWrongItem(kChickenText, 0.0f);
    } else if (name == kShipCatcher) {
        HoMsg::ShowWrongItem(kShipText, 0.0f);
    } else if (name == kLeafCatcher) {
        PlaySound(kLeavesClickSound);
        HoMsg::ShowWrongItem(kLeafText, 0.0f);
    } else if (name == kBoxCatcher) {
        PlaySound(kCaseSound);
        // RestoreCaseState returns early without this flag, so it has to be set first. That call
        // then disables the catcher, which makes the opening a single event.
        SetFlag(kCaseClickKey);
        RestoreCaseState(kStepFade);
    }
}

// ---- The tools ----

void CH2_Shore_NestHO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object == nullptr) return;
    if (object == m_worm) {
        // Counted when the chicks have eaten.
        PlaySound(kFeedSound);
        m_worm->FadeOut(0.0f);
        HideObject(kBirdIdleVao, 0.0f, 0.0f);
        PlayVao(kBirdEatsVao, 0.0f);
        ShowObject(kWormInNest, 0.0f, 0.0f);
        // Goes back to 0 in OnVaoFinished when the birds' animation ends; the knife's step below
        // does the same with kKnifeVao.
        SetGuiLevel(1);
    } else if (object == m_leaf) {
        PlaySound(kSailSound);
        m_leaf->FadeOut(0.0f);
        // The leaf has no animation to wait for, so its step is saved at the drop and
        // RestoreLeafState can raise the sail straight away.
        SetFlag(kLeafUsedKey);
        RestoreLeafState();
        m_leaf->FadeOut(0.0f);
        HideObject(kLeaf, 0.0f, 0.0f);
        HideObject(kLeafOnBranch, 0.0f, 0.0f);
        HideObject(kKnifeVao, 0.0f, 0.0f);
    } else if (object == m_knife) {
        PlaySound(kCutSound);
        m_knife->FadeOut(0.0f);
        // The leaf on the branch fades over a quarter of a second while the knife's animation
        // starts, which then draws the leaf. The flag waits for the end of that animation, so a
        // scene left earlier comes back with the knife unused.
        HideObject(kLeafOnBranch, kQuickFade, 0.0f);
        PlayVao(kKnifeVao, 0.0f);
        SetGuiLevel(1);
    }
}

void CH2_Shore_NestHO::OnDragStarted(DreamInteractiveObj* object) {
    if (object != m_leaf) return;
    // Only the leaf on the cursor is seen, not the one lying on the ground.
    HideObject(kKnifeVao, 0.0f, 0.0f);
    m_leaf->SetAlpha(255);
}

void CH2_Shore_NestHO::OnReturnedHome(DreamInteractiveObj* object) {
    if (object != m_leaf || !Flag(kKnifeUsedKey)) return;
    ShowVaoLastFrame(kKnifeVao, 0.0f);
    m_leaf->SetAlpha(kLeafRestingAlpha);
}

// ---- Animations and finds ----

void CH2_Shore_NestHO::OnVaoFinished(VertexAnimObj* obj) {
    const std::string name = GetObjectName(obj);
    if (name == kBirdEatsVao) {
        obj->FadeTo(0, kQuickFade, EaseType::Linear);
        m_worm->FadeOut(0.0f);
        // Set before RestoreWormState, which would otherwise return the birds to their idle
        // animation and keep the medallion locked.
        SetFlag(kWormUsedKey);
        RestoreWormState();
        SetGuiLevel(0);
    } else if (name == kKnifeVao) {
        ShowVaoLastFrame(kKnifeVao, 0.0f);
        m_knife->FadeOut(0.0f);
        SetFlag(kKnifeUsedKey);
        RestoreLeafState();
        // RestoreLeafState has just faded the leaf in, so the resting alpha is set once more; the
        // last frame of the knife's animation is what the player should see.
        m_leaf->SetAlpha(kLeafRestingAlpha);
        SetGuiLevel(0);
    }
}

void CH2_Shore_NestHO::OnObjectFound(HidenObj* obj) {
    const std::string name = GetObjectName(obj);
    // Finding the ship or the medallion changes the picture or the findable state at once, so
    // their restore steps run again. The cock only needs its flag, which RestoreCaseState reads at
    // the next entry.
    if (name == kShip) {
        SetFlag(kShipTakenKey);
        RestoreLeafState();
    } else if (name == kMedallion) {
        SetFlag(kMedallionTakenKey);
        RestoreWormState();
    } else if (name == kCock) {
        SetFlag(kCockTakenKey);
    }
}

bool CH2_Shore_NestHO::OnHintRequest(bool& handled, FPoint& point) {
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    // The base class has already chosen the object and a point; only the medallion and the ship
    // replace it, so the cock keeps the base point. The medallion's point is the same in both
    // stages, and the worm's stage only adds a second effect. The ship goes through three: cutting
    // marks (868, 148), placing the leaf marks (868, 545), and a freed ship is marked at (594,
    // 166) with no second effect.
    if (picked == kMedallion) {
        point = FPoint{721.0f, 414.0f};
        if (!Flag(kWormUsedKey)) ShowHintEffectAt(363.0f, 500.0f);
    } else if (picked == kShip) {
        if (!Flag(kKnifeUsedKey)) {
            point = FPoint{868.0f, 148.0f};
            ShowHintEffectAt(476.0f, 459.0f);
        } else if (!Flag(kLeafUsedKey)) {
            point = FPoint{868.0f, 545.0f};
            ShowHintEffectAt(495.06f, 102.0f);
        } else {
            point = FPoint{594.0f, 166.0f};
        }
    }
    return result;
}

} // namespace Tide
