/*
 * Turns dropped tools into saved progress along two routes. A lens sets its flag at the drop and
 * RestoreGlasses updates the picture at once. Cookies and feather only start animations, and
 * OnVaoFinished later sets the flag and calls RestoreParrot. InitScene has to create the four
 * draggable objects before it calls the restore steps, which use them without a null check. Hints
 * read the same flags to point at the next open step.
 */
#include "content/hidden_object/CH2_ForestHO.h"

#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// ---- Creation ----

CH2_ForestHO::CH2_ForestHO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

QuenScene* CH2_ForestHO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CH2_ForestHO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CH2_ForestHO::FindList() {
    static const std::vector<std::string> list = {
        "inv_CH2-PISTON_o",       "CH2-ForestHO_playing-card01_2", kWing,
        "CH2-ForestHO_watch_o",   "CH2-ForestHO_gloves_o",         kGlasses,
        "CH2-ForestHO_matches_o", "CH2-ForestHO_butterfly01_1",    "CH2-ForestHO_bug_o",
        "CH2-ForestHO_lens_o",    "CH2-ForestHO_skull_o",          "CH2-ForestHO_dhell01_3",
    };
    return list;
}

// ---- Flags ----

bool CH2_ForestHO::Flag(const wchar_t* key) const {
    return GetSceneBool(key, false);
}

void CH2_ForestHO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Start ----

void CH2_ForestHO::InitScene() {
    HidenSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    m_cookies = new DreamInteractiveObjExt(this, FindAnimSprite(kCookies), FindCatcher(kParrotCatcher), this);
    m_cookies->SetShadow(FindObject(kCookiesShadow));
    m_feather = new DreamInteractiveObjExt(this, FindAnimSprite(kFeather), FindCatcher(kBatCatcher), this);
    // Both lenses share the glasses catcher as their target, so neither has to come first.
    m_glassOne =
        new DreamInteractiveObjExt(this, FindAnimSprite(kGlassOne), FindCatcher(kGlassesCatcher), this);
    m_glassTwo =
        new DreamInteractiveObjExt(this, FindAnimSprite(kGlassTwo), FindCatcher(kGlassesCatcher), this);
    RestoreGlasses(0.0f);
    RestoreParrot(0.0f);
}

// ---- Restore steps ----

void CH2_ForestHO::RestoreParrot(float fadeTime) {
    // The flags give three stages: neither set leaves the cookies to carry, only the cookie flag
    // brings out the feather, and the feather flag frees the wing whatever the cookie flag says.
    if (!Flag(kCookieEndKey) && !Flag(kFeatherEndKey)) {
        HideObject(kWing, 0.0f, 0.0f);
        HideObject(kParrotFedVao, 0.0f, 0.0f);
        m_cookies->FadeIn(0.0f);
        m_feather->FadeOut(0.0f);
        return;
    }
    if (!Flag(kFeatherEndKey)) {
        m_cookies->FadeOut(0.0f);
        m_feather->FadeIn(0.0f);
        // The bat still sits on the wing.
        HideObject(kWing, 0.0f, 0.0f);
        HideObject(kParrotVao, 0.0f, 0.0f);
        ShowObject(kParrotFedVao, 0.0f, 0.0f);
        HideObject(kParrotEatsVao, 0.0f, 0.0f);
        HideObject(kFeatherFallsVao, 0.0f, 0.0f);
        DisableCatcher(kParrotCatcher);
        return;
    }
    m_cookies->FadeOut(0.0f);
    m_feather->FadeOut(0.0f);
    HideObject(kParrotVao, 0.0f, 0.0f);
    ShowObject(kParrotFedVao, 0.0f, 0.0f);
    HideObject(kParrotEatsVao, 0.0f, 0.0f);
    HideObject(kFeatherFallsVao, 0.0f, 0.0f);
    SetObjectInContainer(kWing, false);
    // The container mark is cleared in any case, but the wing is shown only while it is still to
    // be found, so a collected wing does not reappear.
    if (BaseGameObj* wing = FindObject(kWing); wing != nullptr && IsRemaining(wing))
        ShowObject(kWing, 0.0f, 0.0f);
    // Only the patch uses the fade time; the other changes in this method are immediate.
    HideObject(kBatPatch, fadeTime, 0.0f);
    DisableCatcher(kBatCatcher);
}

void CH2_ForestHO::RestoreGlasses(float fadeTime) {
    const bool one = Flag(kGlassOneKey), two = Flag(kGlassTwoKey);
    // Each lens is handled by itself, so any drop order works. With one true and two false, the
    // first patch goes, the glasses stay unfindable and the catcher keeps working for the second
    // lens.
    if (one) {
        m_glassOne->FadeOut(0.0f);
        HideObject(kGlassPlaceOne, fadeTime, 0.0f);
    }
    if (two) {
        m_glassTwo->FadeOut(0.0f);
        HideObject(kGlassPlaceTwo, fadeTime, 0.0f);
    }
    if (one && two) {
        SetObjectInContainer(kGlasses, false);
        SetFindable(kGlasses, true);
        DisableCatcher(kGlassesCatcher);
    } else {
        SetFindable(kGlasses, false);
    }
}

// ---- The tools delivered ----

void CH2_ForestHO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object == nullptr) return;
    // Tools are told apart by pointer, not by name, so these members must still hold the objects
    // made in InitScene.
    if (object == m_cookies) {
        // Counted only when the parrot has eaten.
        PlaySound(kFeedSound);
        // Level 1 lasts until OnVaoFinished sets it back to 0. A drop that raises it must
        // therefore play an animation whose name is handled there, or the level stays raised.
        SetGuiLevel(1);
        m_cookies->FadeOut(0.0f);
        HideObject(kParrotVao, 0.0f, 0.0f);
        HideObject(kParrotFedVao, 0.0f, 0.0f);
        PlayVao(kParrotEatsVao, 0.0f);
        // Runs beside the eating animation, but its own end is ignored; only the end of
        // kParrotEatsVao counts as progress.
        PlayVao(kFeatherFallsVao, 0.0f);
    } else if (object == m_feather) {
        PlaySound(kBatSound);
        SetGuiLevel(1);
        m_feather->FadeOut(0.0f);
        PlayVao(kBatVao, 0.0f);
    } else if (object == m_glassOne) {
        PlaySound(kGlassSound);
        m_glassOne->FadeOut(0.0f);
        // Set before the restore call, which reads the flags again to decide whether both lenses
        // are in.
        SetFlag(kGlassOneKey);
        RestoreGlasses(kStepFade);
    } else if (object == m_glassTwo) {
        PlaySound(kGlassSound);
        m_glassTwo->FadeOut(0.0f);
        SetFlag(kGlassTwoKey);
        RestoreGlasses(kStepFade);
    }
}

void CH2_ForestHO::OnVaoFinished(VertexAnimObj* obj) {
    const std::string name = GetObjectName(obj);
    if (name == kParrotEatsVao) {
        SetGuiLevel(0);
        // With this flag set and the feather flag still unset, RestoreParrot takes its middle
        // branch and brings out the feather.
        SetFlag(kCookieEndKey);
        HideObject(kParrotEatsVao, 0.0f, 0.0f);
        HideObject(kFeatherFallsVao, 0.0f, 0.0f);
        ShowObject(kParrotFedVao, 0.0f, 0.0f);
        RestoreParrot(kStepFade);
    } else if (name == kBatVao) {
        SetGuiLevel(0);
        SetFlag(kFeatherEndKey);
        HideObject(kBatVao, 0.0f, 0.0f);
        RestoreParrot(kStepFade);
    }
}

// ---- Clicks and hints ----

void CH2_ForestHO::OnCatcherClick(const std::string& name, bool /*success*/) {
    // Clicks give only a line of text, and a sound for the parrot; progress comes from drops
    // alone.
    if (name == kGlassesCatcher) {
        HoMsg::ShowWrongItem(kGlassesText, 0.0f);
    } else if (name == kParrotCatcher) {
        PlaySound(kParrotClickSound);
        HoMsg::ShowWrongItem(kParrotText, 0.0f);
    } else if (name == kBatCatcher) {
        HoMsg::ShowWrongItem(kBatText, 0.0f);
    }
}

bool CH2_ForestHO::OnHintRequest(bool& handled, FPoint& point) {
    // The base runs first and its result is returned unchanged; afterwards only the point is
    // replaced and an effect may be added for the blocked objects.
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    if (picked == kWing) {
        // The hint follows the chain. With the cookies eaten and the feather not yet delivered,
        // the point is (1043, 98) and the effect plays at (343, 307). Once the wing is free, its
        // own point is enough.
        if (!Flag(kCookieEndKey)) {
            point = FPoint{180.0f, 194.0f};
            ShowHintEffectAt(536.0f, 486.0f);
        } else if (!Flag(kFeatherEndKey)) {
            point = FPoint{1043.0f, 98.0f};
            ShowHintEffectAt(343.0f, 307.0f);
        } else {
            point = FPoint{988.0f, 364.0f};
        }
    } else if (picked == kGlasses) {
        point = FPoint{715.0f, 366.0f};
        // Lens two is hinted first: with both missing the effect plays at (240, 412), with only
        // lens one missing at (401, 99), and with both in there is none.
        if (!Flag(kGlassTwoKey))
            ShowHintEffectAt(240.0f, 412.0f);
        else if (!Flag(kGlassOneKey))
            ShowHintEffectAt(401.0f, 99.0f);
    }
    return result;
}

} // namespace Tide
