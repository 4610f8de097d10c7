/*
 * Runs a search with two independent tool puzzles, one freeing the diamond and one the ball. A
 * tool dropped on its target starts an animation, and OnVaoFinished carries the chain on from
 * there by the name of the animation that ended. The last link saves a flag and calls the matching
 * restore step, which sets the final picture. InitScene calls the same restore steps, so a loaded
 * scene and one just played through end in the same state. Hints and crab clicks read those flags
 * too.
 */
#include "content/hidden_object/CE_TempleRuins_Cage_HO.h"

#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HidenObj.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// Counts across scene objects: a newly created scene goes on from the old value, and nothing here
// sets it back to zero.
int CE_TempleRuins_Cage_HO::s_hoseRuns = 0;

// ---- Creation ----

CE_TempleRuins_Cage_HO::CE_TempleRuins_Cage_HO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

QuenScene* CE_TempleRuins_Cage_HO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CE_TempleRuins_Cage_HO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CE_TempleRuins_Cage_HO::FindList() {
    static const std::vector<std::string> list = {
        "inv_CE-PART-OF-WALL_o",
        "CE-TempleRuins-Cage-HO_knife_o",
        "CE-TempleRuins-Cage-HO_mask_o",
        "CE-TempleRuins-Cage-HO_number_o",
        "CE-TempleRuins-Cage-HO_fish-skeleton1_1",
        "CE-TempleRuins-Cage-HO_crown_o",
        "CE-TempleRuins-Cage-HO_belt_o",
        "CE-TempleRuins-Cage-HO_submarine_o",
        kDiamond,
        "CE-TempleRuins-Cage-HO_alarm-clock_o",
        "CE-TempleRuins-Cage-HO_wind-rose_o",
        kBall,
    };
    return list;
}

// ---- Flags ----

bool CE_TempleRuins_Cage_HO::Flag(const wchar_t* key) {
    // A missing key reads as false, so a fresh scene starts with both puzzles unsolved and nothing
    // taken.
    return GetSceneBool(key, false);
}

void CE_TempleRuins_Cage_HO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Start ----

void CE_TempleRuins_Cage_HO::InitScene() {
    HidenSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    // Both tools must exist before the restore steps below, which fade them in or out without a
    // null check.
    m_clapper = new DreamInteractiveObjExt(this, FindAnimSprite(kClapper), FindCatcher(kBellCatcher), this);
    m_clapper->SetShadow(FindObject(kClapperShadow));
    m_hose = new DreamInteractiveObjExt(this, FindAnimSprite(kHose), FindCatcher(kBallCatcher), this);
    m_hose->SetShadow(FindObject(kHoseShadow));
    RestoreBall(0.0f);
    RestoreBell();
}

// ---- Restore steps ----

void CE_TempleRuins_Cage_HO::RestoreBell() {
    if (!Flag(kClapperUsedKey)) {
        m_clapper->FadeIn(0.0f);
        HideObject(kCrabAwayVao, 0.0f, 0.0f);
        ShowVaoFirstFrame(kBellVao, 0.0f);
        SetFindable(kDiamond, false);
        return;
    }
    // A diamond already taken must not become findable again, while the rest of the solved picture
    // is set either way.
    if (!Flag(kDiamondTakenKey)) SetFindable(kDiamond, true);
    SetObjectInContainer(kDiamond, false);
    m_clapper->FadeOut(0.0f);
    DisableCatcher(kBellCatcher);
    DisableCatcher(kCrabCatcher);
    ShowVaoLastFrame(kBellVao, 0.0f);
    HideObject(kCrabIdleVao, 0.0f, 0.0f);
    ShowObject(kCrabAwayVao, 0.0f, 0.0f);
}

// The fade time is used just for the pumped ball's appearance: 0 when the scene starts, 0.5 when
// the pumping has just ended. The other changes here are immediate.
void CE_TempleRuins_Cage_HO::RestoreBall(float fadeTime) {
    if (!Flag(kHoseUsedKey)) {
        m_hose->FadeIn(0.0f);
        HideObject(kBall, 0.0f, 0.0f);
        HideObject(kHalfBall, 0.0f, 0.0f);
        HideObject(kHoseOn, 0.0f, 0.0f);
        return;
    }
    HideObject(kHalfBall, 0.0f, 0.0f);
    HideObject(kHoseVao, 0.0f, 0.0f);
    HideObject(kFlatBall, 0.0f, 0.0f);
    HideObject(kValveOff, 0.0f, 0.0f);
    ShowObject(kHoseOn, 0.0f, 0.0f);
    if (!Flag(kBallTakenKey)) ShowObject(kBall, fadeTime, 0.0f);
    SetObjectInContainer(kBall, false);
    m_hose->FadeOut(0.0f);
    DisableCatcher(kBallCatcher);
}

// ---- The tools ----

void CE_TempleRuins_Cage_HO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    // Before InitScene both tool pointers are null, so without this check a null object would
    // match the clapper.
    if (object == nullptr) return;
    if (object == m_clapper) {
        PlaySound(kBellSound);
        m_clapper->FadeOut(0.0f);
        PlayVao(kBellVao, 0.0f);
        // Level 1 stays set through the bell's ringing and the crab's move, and returns to 0 when
        // VAO_CRAB_MOVES ends. A new way out of that chain must reset it as well.
        SetGuiLevel(1);
    } else if (object == m_hose) {
        PlaySound(kHoseSound);
        m_hose->FadeOut(0.0f);
        ShowObject(kHoseOn, 0.0f, 0.0f);
        HideObject(kValveOff, kStepFade, 0.0f);
        PlayVao(kHoseVao, 0.0f);
        SetGuiLevel(1);
    }
}

// ---- Animations and finds ----

void CE_TempleRuins_Cage_HO::OnVaoFinished(VertexAnimObj* obj) {
    const std::string name = GetObjectName(obj);
    if (name == kCrabAngryVao) {
        HideObject(kCrabAngryVao, 0.0f, 0.0f);
        ShowObject(kCrabIdleVao, 0.0f, 0.0f);
        // The click that made the crab angry switched its click area off; this switches it on
        // again so that the crab can be clicked once more.
        EnableCatcher(kCrabCatcher);
    } else if (name == kBellVao) {
        ShowVaoLastFrame(kBellVao, 0.0f);
        HideObject(kCrabIdleVao, 0.0f, 0.0f);
        PlayVao(kCrabMovesVao, 0.0f);
    } else if (name == kCrabMovesVao) {
        HideObject(kCrabMovesVao, 0.0f, 0.0f);
        HideObject(kCrabIdleVao, 0.0f, 0.0f);
        ShowObject(kCrabAwayVao, 0.0f, 0.0f);
        SetGuiLevel(0);
        // The flag has to be set before RestoreBell, which reads it. In the other order the start
        // branch would run, bringing the clapper back and locking the diamond again.
        SetFlag(kClapperUsedKey);
        RestoreBell();
    } else if (name == kHoseVao) {
        ++s_hoseRuns;
        // The first end brings the count to 1, shows the half-filled ball and plays the animation
        // again; the second brings it to 2 and finishes the step. If a later scene starts with the
        // count at 2, its first end makes it 3 and finishes at once. The early return leaves the
        // flag unset and the level at 1 between the two runs.
        if (s_hoseRuns == 1) {
            ShowObject(kHalfBall, kStepFade, 0.0f);
            PlayVao(kHoseVao, 0.0f);
            return;
        }
        HideObject(kHoseVao, 0.0f, 0.0f);
        HideObject(kHalfBall, kStepFade, 0.0f);
        SetGuiLevel(0);
        SetFlag(kHoseUsedKey);
        RestoreBall(kStepFade);
    }
}

void CE_TempleRuins_Cage_HO::OnObjectFound(HidenObj* obj) {
    const std::string name = GetObjectName(obj);
    // These flags are read by the restore steps, so that a taken diamond is not made findable
    // again and a taken ball is not shown again.
    if (name == kDiamond)
        SetFlag(kDiamondTakenKey);
    else if (name == kBall)
        SetFlag(kBallTakenKey);
}

// ---- Clicks and hints ----

void CE_TempleRuins_Cage_HO::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == kBallCatcher) {
        HoMsg::ShowWrongItem(kBallText, 0.0f);
    } else if (name == kBellCatcher) {
        HoMsg::ShowWrongItem(kBellText, 0.0f);
    } else if (name == kCrabCatcher && !Flag(kClapperUsedKey)) {
        PlaySound(kCrabSound);
        HoMsg::ShowWrongItem(kCrabText, 0.0f);
        // With the click area off, further clicks cannot start the angry animation again while it
        // plays.
        DisableCatcher(kCrabCatcher);
        HideObject(kCrabIdleVao, 0.0f, 0.0f);
        PlayVao(kCrabAngryVao, 0.0f);
    }
}

bool CE_TempleRuins_Cage_HO::OnHintRequest(bool& handled, FPoint& point) {
    // The base class answers first; its result and the handled value are passed on as they are,
    // and just the point is replaced for the two puzzle objects. With the ball still flat, the
    // point becomes the hose at (516, 238) and an extra effect lights the valve at (1116, 397).
    // Once the hose is used, the point is the ball at (965, 559).
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    if (picked == kBall) {
        if (!Flag(kHoseUsedKey)) {
            point = kHosePoint;
            ShowHintEffectAt(kValvePoint.x, kValvePoint.y);
        } else {
            point = kBallPoint;
        }
    } else if (picked == kDiamond) {
        if (!Flag(kClapperUsedKey)) {
            point = kClapperPoint;
            ShowHintEffectAt(kBellPoint.x, kBellPoint.y);
        } else {
            point = kDiamondPoint;
        }
    }
    return result;
}

} // namespace Tide
