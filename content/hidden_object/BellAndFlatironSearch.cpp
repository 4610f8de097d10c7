/*
 * Runs a hidden object scene in which two draggable tools each free one item: the bell frees the
 * layout's bull, the flatiron its hidden item. Scene flags hold the progress; InitScene builds the
 * tools and replays the flags through the restore methods without a fade, and a delivered tool
 * runs the same methods with kStepFade. The bell counts as soon as it is dropped, while the
 * flatiron counts when the picture's animation ends in OnVaoFinished.
 */
#include "content/hidden_object/BellAndFlatironSearch.h"

#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/MotionCatcher.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

BellAndFlatironSearch::BellAndFlatironSearch(TideAppBase* app, const std::string& backSceneId,
                                             const Layout& layout)
    : HidenSceneBase(app, backSceneId), m_layout(layout) {}

// ---- Flags ----

bool BellAndFlatironSearch::Flag(const wchar_t* key) const {
    return GetSceneBool(key, false);
}

void BellAndFlatironSearch::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Start ----

void BellAndFlatironSearch::InitScene() {
    HidenSceneBase::InitScene();
    m_flatiron = new DreamInteractiveObjExt(this, FindAnimSprite(m_layout.flatiron),
                                            FindCatcher(m_layout.pictureTarget), this);
    if (m_layout.flatironShadow != nullptr) m_flatiron->SetShadow(FindObject(m_layout.flatironShadow));
    m_bell = new DreamInteractiveObjExt(this, FindAnimSprite(m_layout.bell), FindCatcher(m_layout.bullTarget),
                                        this);
    // Both tools must exist by now, since the restore steps fade them out when their flags are
    // set.
    RestoreFlatiron(0.0f);
    RestoreBell(0.0f);
}

// ---- Restore steps ----

void BellAndFlatironSearch::RestoreBell(float fadeTime) {
    if (Flag(kBellUsedKey)) {
        m_bell->FadeOut(fadeTime);
        SetGuiLevelDelayed(0, fadeTime);
        SetObjectInContainer(m_layout.bull, false);
        HideObject(m_layout.bullCover, fadeTime, 0.0f);
        SetFindable(m_layout.bull, true);
        DisableCatcher(m_layout.bullTarget);
    } else {
        SetFindable(m_layout.bull, false);
    }
}

void BellAndFlatironSearch::RestoreFlatiron(float fadeTime) {
    if (Flag(kFlatironUsedKey)) {
        m_flatiron->FadeOut(fadeTime);
        SetGuiLevelDelayed(0, fadeTime);
        SetObjectInContainer(m_layout.hidden, false);
        SetFindable(m_layout.hidden, true);
        // The last frame keeps the picture moved aside when the scene is entered again, without
        // playing the animation a second time.
        if (Flag(kFlatironVaoKey)) ShowVaoLastFrame(m_layout.pictureVao, 0.0f);
        DisableCatcher(m_layout.pictureTarget);
    } else {
        SetFindable(m_layout.hidden, false);
    }
}

// ---- The tools delivered ----

void BellAndFlatironSearch::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object == nullptr) return;
    if (object == m_bell) {
        PlaySound(kBellSound);
        m_bell->FadeOut(0.0f);
        // The flag must be set before RestoreBell, which reads it and would otherwise leave the
        // bull unfindable.
        SetFlag(kBellUsedKey);
        RestoreBell(kStepFade);
        SetGuiLevel(1);
        SetGuiLevelDelayed(0, kStepFade);
    } else if (object == m_flatiron) {
        // Nothing is recorded until the picture has moved aside.
        PlaySound(kFlatironSound);
        m_flatiron->FadeOut(0.0f);
        PlayVao(m_layout.pictureVao, 0.0f);
        // The level stays at 1 while the picture moves; OnVaoFinished schedules its return to 0.
        SetGuiLevel(1);
    }
}

void BellAndFlatironSearch::OnVaoFinished(VertexAnimObj* obj) {
    // Other animations are ignored, and so is a further end of this one once the flag is set, so
    // the step is recorded once.
    if (GetObjectName(obj) != m_layout.pictureVao || Flag(kFlatironUsedKey)) return;
    SetFlag(kFlatironUsedKey);
    SetFlag(kFlatironVaoKey);
    RestoreFlatiron(kStepFade);
    SetGuiLevelDelayed(0, kStepFade);
}

// ---- Clicks and hints ----

void BellAndFlatironSearch::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == m_layout.bullTarget) {
        // The layout chooses between ShowText and ShowWrongItem for the bell's line; the
        // flatiron's line has no such choice.
        if (m_layout.bellTextAlways)
            HoMsg::ShowText(m_layout.bellText, 0.0f);
        else
            HoMsg::ShowWrongItem(m_layout.bellText, 0.0f);
    } else if (name == m_layout.pictureTarget) {
        HoMsg::ShowWrongItem(m_layout.flatironText, 0.0f);
    }
}

bool BellAndFlatironSearch::OnHintRequest(bool& handled, FPoint& point) {
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    // While the item's tool is unused, the hint goes to hint.before with an effect at hint.effect;
    // afterwards it goes to hint.after. For other picked objects the point from the base class
    // stands.
    const auto blocked = [&](const HintPoints& hint, bool done) {
        if (done) {
            point = hint.after;
            return;
        }
        point = hint.before;
        ShowHintEffectAt(hint.effect.x, hint.effect.y);
    };
    if (picked == m_layout.bull)
        blocked(m_layout.bullHint, Flag(kBellUsedKey));
    else if (picked == m_layout.hidden)
        blocked(m_layout.hiddenHint, Flag(kFlatironUsedKey));
    return result;
}

} // namespace Tide
