/*
 * Runs a hidden-object search in which two of the listed objects are unlocked by item puzzles,
 * with progress kept in scene flags. Drops, clicks and finished animations set a flag and then
 * call RestoreLetter or RestoreJewel, which set up the picture from the flags; InitScene calls the
 * same two functions on entry, so live play and a return visit end in the same state. A flag must
 * therefore be set before the restore call that reads it. The paper's drop and the folding click
 * count at once, while pulling the paper out and ripping the bag count only when OnVaoFinished is
 * reached.
 */
#include "content/hidden_object/CH2_Shore2HO.h"

#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// ---- Creation ----

CH2_Shore2HO::CH2_Shore2HO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

// The back scene comes from the registry row, and kBackSceneId stands in only when no row is found
// for kSceneId. The object list is set before the caller gets the scene.
QuenScene* CH2_Shore2HO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CH2_Shore2HO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CH2_Shore2HO::FindList() {
    static const std::vector<std::string> list = {
        "inv_CH2-CHISEL_o",
        "CH2-Shore-2-HO_sea-horse_o",
        "CH2-Shore-2-HO_turtles_o",
        kLetter,
        kJewel,
        "CH2-Shore-2-HO_plane_o",
        "CH2-Shore-2-HO_roses_o",
        "CH2-Shore-2-HO_sheep_o",
        "CH2-Shore-2-HO_tackle_o",
        "CH2-Shore-2-HO_ice-cream_o",
        "CH2-Shore-2-HO_watch_o",
        "CH2-Shore-2-HO_pipe_o",
    };
    return list;
}

// ---- Flags ----

bool CH2_Shore2HO::Flag(const wchar_t* key) const {
    // A key that was never saved reads as false, so a first visit starts both puzzles at their
    // beginning.
    return GetSceneBool(key, false);
}

void CH2_Shore2HO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

void CH2_Shore2HO::ShowFindable(const char* name, float fadeTime) {
    BaseGameObj* obj = FindObject(name);
    // The restore steps can run after the object was found, and IsRemaining keeps them from
    // bringing it back. A name with no object is passed over.
    if (obj != nullptr && IsRemaining(obj)) ShowObject(name, fadeTime, 0.0f);
}

// ---- Start ----

void CH2_Shore2HO::InitScene() {
    // The three draggable objects must exist before the restore steps run, because those steps use
    // the pointers without a null check.
    HidenSceneBase::InitScene();
    HideObject(kTweezers, 0.0f, 0.0f);
    m_tweezers =
        new DreamInteractiveObjExt(this, FindAnimSprite(kTweezers), FindCatcher(kBottleCatcher), this);
    m_tweezers->SetAlpha(kRestingAlpha);
    m_paper = new DreamInteractiveObjExt(this, FindAnimSprite(kPaper), FindCatcher(kPaperCatcher), this);
    m_knife = new DreamInteractiveObjExt(this, FindAnimSprite(kKnife), FindCatcher(kBagCatcher), this);
    RestoreJewel();
    RestoreLetter(0.0f);
}

// ---- Restore steps ----

void CH2_Shore2HO::RestoreJewel() {
    // On a return visit this branch alone puts the knife away and swaps the whole bag for the
    // ripped one. The jewel must also leave its container here, besides being shown.
    if (Flag(kBagEndKey)) {
        m_knife->FadeOut(0.0f);
        ShowFindable(kJewel, 0.0f);
        SetObjectInContainer(kJewel, false);
        DisableCatcher(kBagCatcher);
        // The bag lies ripped open, the stones out of it.
        HideObject(kStoneVao, 0.0f, 0.0f);
        HideObject(kStoneThreeVao, 0.0f, 0.0f);
        HideObject(kBagVao, 0.0f, 0.0f);
        ShowObject(kRippedBagVao, 0.0f, 0.0f);
    } else {
        m_knife->FadeIn(0.0f);
        HideObject(kJewel, 0.0f, 0.0f);
        HideObject(kRippedBagVao, 0.0f, 0.0f);
    }
}

// Works in two passes: the first settles the tweezers and the bottle, the second the paper and the
// letter. The second must come last because it overrides the first. With kTweezersEndKey and
// kPaperUsedKey both set, the first pass fades the paper in and the second fades it out again,
// since it already lies in its place.
void CH2_Shore2HO::RestoreLetter(float fadeTime) {
    if (Flag(kTweezersEndKey)) {
        m_tweezers->FadeOut(0.0f);
        m_paper->FadeIn(0.0f);
        HideObject(kPaperShipVao, 0.0f, 0.0f);
        DisableCatcher(kBottleCatcher);
    } else {
        // The tweezers at their place, ready to be taken up again.
        m_tweezers->SetAlpha(kRestingAlpha);
        m_tweezers->FadeIn(0.0f);
        m_paper->FadeOut(0.0f);
        ShowObject(kPaperShipVao, 0.0f, 0.0f);
    }

    if (!Flag(kPaperUsedKey)) {
        HideObject(kLetter, 0.0f, 0.0f);
        HideObject(kLetterThree, 0.0f, 0.0f);
    } else if (!Flag(kLetterClosedKey)) {
        // The paper lies unfolded. Its catcher stays enabled in this stage, because the click that
        // folds the letter comes through it.
        m_paper->FadeOut(0.0f);
        HideObject(kLetter, fadeTime, 0.0f);
        ShowObject(kLetterThree, fadeTime, 0.0f);
    } else {
        m_paper->FadeOut(0.0f);
        ShowFindable(kLetter, fadeTime);
        HideObject(kLetterTwo, fadeTime, 0.0f);
        HideObject(kLetterThree, fadeTime, 0.0f);
        SetObjectInContainer(kLetter, false);
        DisableCatcher(kPaperCatcher);
    }
}

// ---- The tools ----

void CH2_Shore2HO::OnDragStarted(DreamInteractiveObj* object) {
    if (object != m_tweezers) return;
    // The ship gives way to the tweezers, which become fully visible while they are carried.
    // OnReturnedHome reverses both changes if they come back unused.
    HideObject(kPaperShipVao, 0.0f, 0.0f);
    m_tweezers->SetAlpha(255);
}

void CH2_Shore2HO::OnReturnedHome(DreamInteractiveObj* object) {
    if (object != m_tweezers) return;
    // The end of the paper's animation decides, not its start: after a visit left while the paper
    // was being pulled out, the start is saved but the tweezers are still to be used.
    if (!Flag(kTweezersEndKey)) {
        ShowObject(kPaperShipVao, 0.0f, 0.0f);
        m_tweezers->SetAlpha(kRestingAlpha);
    } else {
        m_tweezers->FadeOut(0.0f);
    }
}

void CH2_Shore2HO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object == nullptr) return;
    if (object == m_tweezers) {
        PlaySound(kTakePaperSound);
        // The level raised here goes back to 0 in OnVaoFinished when kPaperVao ends, so that
        // handler must keep matching the animation started below. The knife's step pairs with
        // kStoneVao in the same way.
        SetGuiLevel(1);
        m_tweezers->FadeOut(0.0f);
        SetFlag(kTweezersStartKey);
        PlayVao(kPaperVao, 0.0f);
    } else if (object == m_paper) {
        PlaySound(kInsertPaperSound);
        m_paper->FadeOut(0.0f);
        // Set before RestoreLetter, which would otherwise still take the unused branch and leave
        // the open letter hidden.
        SetFlag(kPaperUsedKey);
        RestoreLetter(kStepFade);
    } else if (object == m_knife) {
        PlaySound(kRipSound);
        SetGuiLevel(1);
        m_knife->FadeOut(0.0f);
        // The two markers make OnVaoEventBegin fire during the animation. They are added as a
        // pair, and only if the lookup finds none, so dropping the knife again on the same
        // animation object does not double them.
        if (auto* stone = FindObjectAs<VertexAnimObj>(kStoneVao);
            stone != nullptr && stone->FindMarker210() == nullptr) {
            stone->AddMarker(kSandMarker, nullptr);
            stone->AddMarker(kStonesMarker, nullptr);
        }
        // The three stone animations start together, but the third is hidden at once and appears
        // only at kStonesMarker, when it takes the place of the second.
        PlayVao(kStoneVao, 0.0f);
        PlayVao(kStoneTwoVao, 0.0f);
        PlayVao(kStoneThreeVao, 0.0f);
        HideObject(kStoneThreeVao, 0.0f, 0.0f);
        HideObject(kBagVao, 0.0f, 0.0f);
        HideObject(kRippedBagVao, 0.0f, 0.0f);
    }
}

// ---- Animations ----

void CH2_Shore2HO::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* /*marker*/, int eventId, int /*frame*/) {
    // Only the first stone animation carries the markers that matter here, so events from other
    // animations are dropped.
    if (GetObjectName(obj) != kStoneVao) return;
    if (eventId == kSandMarker) {
        if (auto* sand = FindObjectAs<MagicParticleEffect>(kSand)) {
            sand->Start();
            // The sand's own position is converted to the animation's local coordinates and used
            // as the attachment offset, so it rides along from where it stands instead of jumping
            // to the animation's origin.
            const FPoint local = obj->WorldToLocal(sand->GetX(), sand->GetY());
            sand->AttachTo(obj, false, false, false, false, local.x, local.y);
        }
    } else if (eventId == kStonesMarker) {
        HideObject(kStoneTwoVao, 0.0f, 0.0f);
        ShowObject(kStoneThreeVao, 0.0f, 0.0f);
    }
}

void CH2_Shore2HO::OnVaoFinished(VertexAnimObj* obj) {
    const std::string name = GetObjectName(obj);
    if (name == kPaperVao) {
        SetGuiLevel(0);
        SetFlag(kTweezersEndKey);
        HideObject(kPaperVao, 0.0f, 0.0f);
        RestoreLetter(kStepFade);
    } else if (name == kStoneVao) {
        SetGuiLevel(0);
        SetFlag(kBagEndKey);
        HideObject(kStoneVao, 0.0f, 0.0f);
        HideObject(kStoneThreeVao, 0.0f, 0.0f);
        HideObject(kBagVao, 0.0f, 0.0f);
        ShowObject(kRippedBagVao, 0.0f, 0.0f);
        RestoreJewel();
    }
}

// ---- Clicks and hints ----

void CH2_Shore2HO::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == kBottleCatcher) {
        PlaySound(kBottleClickSound);
        HoMsg::ShowWrongItem(kBottleText, 0.0f);
    } else if (name == kPaperCatcher) {
        // The click folds the letter only between laying the paper and closing the letter. Before
        // that it gives the hint text, and afterwards RestoreLetter has disabled the catcher.
        if (Flag(kPaperUsedKey) && !Flag(kLetterClosedKey)) {
            PlaySound(kFoldSound);
            SetFlag(kLetterClosedKey);
            RestoreLetter(kStepFade);
        } else {
            PlaySound(kPaperClickSound);
            HoMsg::ShowWrongItem(kPaperText, 0.0f);
        }
    } else if (name == kBagCatcher) {
        PlaySound(kBagClickSound);
        HoMsg::ShowWrongItem(kBagText, 0.0f);
    }
}

bool CH2_Shore2HO::OnHintRequest(bool& handled, FPoint& point) {
    // The base class picks the object, and its result is returned unchanged. For the letter and
    // the jewel the point is then replaced according to the puzzle's stage, with a second effect
    // while a tool is still needed. For example, once the paper is out, the hint marks (380, 295)
    // and (512, 395); after the paper is laid, only (512, 395) remains, the place of the letter
    // itself.
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    if (picked == kLetter) {
        if (!Flag(kTweezersEndKey)) {
            point = FPoint{240.0f, 58.0f};
            ShowHintEffectAt(361.0f, 133.0f);
        } else if (!Flag(kPaperUsedKey)) {
            point = FPoint{380.0f, 295.0f};
            ShowHintEffectAt(512.0f, 395.0f);
        } else {
            point = FPoint{512.0f, 395.0f};
        }
    } else if (picked == kJewel) {
        if (!Flag(kBagEndKey)) {
            point = FPoint{201.0f, 251.0f};
            ShowHintEffectAt(999.0f, 264.0f);
        } else {
            point = FPoint{1012.0f, 427.0f};
        }
    }
    return result;
}

} // namespace Tide
