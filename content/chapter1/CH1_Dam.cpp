/*
 * Runs one game location as a set of small state machines whose steps are saved scene values. A
 * click handler checks the held item, saves the next step and calls the matching Refresh routine,
 * which reads the step back and sets pictures and click areas to fit. Longer actions raise the GUI
 * level, start an animation or an image sequence, and lower the level again in the finish callback
 * or in a timed event. InitScene runs the three Refresh routines with no fade, so a later visit
 * resumes from the saved steps. The journey is a chain of callbacks: click, monologue, movie, end
 * of monologue, scene change.
 */
#include "content/chapter1/CH1_Dam.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/cHeavenClouds.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/MapLocationTable.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/ImagePlayer.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace {

// These names find the click areas in the scene and are compared with the clicked name in the
// handlers, so they have to match the scene data letter for letter.
constexpr const char* kRopeCatcher = "CATCHER_ROPE";
constexpr const char* kLodgeCatcher = "CATCHER_LOCKEDLODGECU";
constexpr const char* kDolphinFarCatcher = "CATCHER_DOLPHINFAR";
constexpr const char* kDolphinCloseUpCatcher = "CATCHER_DOLPHINCU";
constexpr const char* kDamMiniGameCatcher = "CATCHER_MG";
constexpr const char* kCityCatcher = "CATCHER_CITY";
constexpr const char* kBridgeClosedCatcher = "CATCHER_BRIDGE_CLOSED";
constexpr const char* kJourneyCatcher = "CATHCER_TELEPORT_CITYEMBANKMENT";
constexpr const char* kPowerUnitCatcher = "CATCHER_POWERUNIT";

// OnVaoFinished and OnVaoEventBegin compare the object's name with a wide-string copy of this
// text, so a rename has to be made there too.
constexpr const char* kCutRopeVao = "CUTROPE_VAO";
constexpr const char* kCutRope1Vao = "CUTROPE1_VAO";
constexpr const char* kRopes = "CH1-Dam_ropes-patch_f";
constexpr const char* kOpenDoor = "CH1-Dam_open-door_f";
constexpr const char* kShaftPatch = "CH1-Dam_shaft-patch_f";
constexpr const char* kStickPatch = "CH1-Dam_stick-patch_f";

constexpr const char* kDolphinFarVao = "DOLPHINFAR_VAO";
constexpr const char* kDolphinNearVao = "DOLPHINNEARBY_VAO";
constexpr const char* kControlIdleVao = "CONTROLIDLE_VAO";
// OnImagePlayerFinished holds a wide copy of this name.
constexpr const char* kDolphinSequence = "SequenceDolphin_IMG_PLAYER";
constexpr const char* kDolphinWithPanel = "CH1-Dam-DolphinCU_dolphin-with-control-panel_f";

constexpr const char* kMachineLight = "CH1-Dam_mehanical-machine-light_lm2";
constexpr const char* kClosedLid = "CH1-Dam_mini-game-close-patch_f";
constexpr const char* kPanelPatch = "CH1-Dam_control-panel-patch_f";
constexpr const char* kBridgeFirstFrame = "CH1-Dam_most-first-frame_f";
constexpr const char* kBridgeLastFrame = "CH1-Dam_most-last-frame_f";
// OnMovieFinished holds a wide copy of this name; if the two differ, the end of the movie no
// longer ends the monologue.
constexpr const char* kDamMovie = "GOTO_MOVIE";
constexpr const wchar_t* kBridgeAnimation = L"ANIM_MOST";

constexpr const wchar_t* kDamShell = L"CH1-SHELL";
constexpr const wchar_t* kDamWhistle = L"CH1-WHISTLE";
constexpr const wchar_t* kControlPanel = L"CH1-CONTROL-PANEL";
constexpr const wchar_t* kDamStick = L"CH1-STICK";
constexpr const wchar_t* kDamShaft = L"CH1-SHAFT";
constexpr const wchar_t* kDamStone = L"CH1-STONE";
// The click handlers take this id to mean an empty hand. It is a real string, so testing the held
// item for emptiness would not find that case.
constexpr const wchar_t* kDamNothing = L"NOTHING";

constexpr const wchar_t* kDamNatureAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const wchar_t* kJourneyMusic = L"Res/Sounds/Music/movies/CH1-Dam.ogg";

// Accepts null because callers pass it FindObject results and m_bridge directly.
void SetAlphaOf(BaseGameObj* obj, int alpha) {
    if (obj != nullptr) obj->SetAlpha(alpha);
}

} // namespace

CH1_Dam::CH1_Dam(TideAppBase* app, const std::string& backSceneId) : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH1_Dam::Create(TideAppBase* app) {
    return new CH1_Dam(app, kBackSceneId);
}

// With nothing saved yet this gives kRopeIntact, so a first visit needs no separate setup. It is
// static and can be asked without a live scene.
int CH1_Dam::GetLodgeState() {
    return GetSceneInt(kLodgeStateKey, kRopeIntact);
}

int CH1_Dam::GetDolphinState() {
    return GetSceneInt(kDolphinStateKey, kDolphinFar);
}

// A missing object is skipped, which lets the Refresh routines name their animations without
// checking each one.
void CH1_Dam::FadeVao(const char* name, int alpha, float fadeTime) {
    if (BaseGameObj* obj = FindObject(name)) obj->FadeTo(alpha, fadeTime, Linear);
}

// ---- Entering ----

void CH1_Dam::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kDamNatureAmbient, true);
    PlaySound("CH1-Dam/waves_loop");
    LoopSound("CH1-Dam/waves_loop", 5.0f);

    auto* clouds = new cHeavenClouds(this);
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_4", 384.0f, 214.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_5", 426.0f, 230.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_7", 458.0f, 296.0f, false});
    clouds->SetInitialCount(5);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(21);
    clouds->SetHeightRange(10.0f, 60.0f);
    clouds->SetSpeedRange(0.02f, 0.03f);
    // Started last, once the images, count, delays, layer and ranges are set.
    clouds->Start();

    // The bridge lowering, drawn only inside the span it moves in.
    m_bridge = CreateAnimObject({kBridgeAnimation, 858.0f, 416.0f, 360.0f, 256.0f, 18});
    // The sums give 858 and 400, so x and width match the sprite's 858 and 360, while y is 16 less
    // than its 416 and the height is 240 against 256.
    m_bridge->SetClipRect(678.0f + 180.0f, 280.0f + 120.0f, 360.0f, 240.0f);

    // The cast gives null both for a missing object and for one of another type; either way the
    // cursor setup is skipped.
    if (auto* journey = dynamic_cast<MotionCatcher*>(FindObject(kJourneyCatcher))) {
        journey->SetCursorKind(MotionCatcher::kCursorWalk);
        journey->SetWalkDirection(8);
    }

    // A fade of 0 puts the saved look in place at once on entry. The bridge sprite has to exist by
    // now, because RefreshMiniGame may start its animation.
    RefreshLodge(0.0f, false);
    RefreshDolphin(0.0f, false);
    RefreshMiniGame(0.0f);
}

// ---- Refresh routines ----

void CH1_Dam::RefreshLodge(float fadeTime, bool closeUpOpened) {
    // The text belongs to the opening of the close-up; refreshes after a click or on entry pass
    // false and stay silent.
    if (closeUpOpened) HoMsg::ShowText(L"BB_CH1_DAM_LODGE_OPEN", 0.0f);
    // The two rope animations take no mouse input in any state; clicks on the rope are handled
    // under the name kRopeCatcher.
    for (const char* name : {kCutRopeVao, kCutRope1Vao})
        if (BaseGameObj* rope = FindObject(name)) rope->SetMouseEnabled(false);

    // For the states after the cut, the animations jump to their last frame, so a return visit
    // shows the cut rope without playing it again.
    auto ropeOnLastFrame = [this] {
        ShowVaoLastFrame(kCutRopeVao, 0.0f);
        ShowVaoLastFrame(kCutRope1Vao, 0.0f);
    };
    // Each step sets what it needs outright rather than relying on the step before, since entry
    // can land on any of them. A saved number outside the enum changes nothing here.
    switch (GetLodgeState()) {
    case kRopeIntact:
        HideObject(kOpenDoor, fadeTime, 0.0f);
        HideObject(kShaftPatch, fadeTime, 0.0f);
        HideObject(kStickPatch, fadeTime, 0.0f);
        DisableCatcher(kLodgeCatcher);
        EnableCatcher(kRopeCatcher);
        ShowVaoFirstFrame(kCutRopeVao, 0.0f);
        ShowVaoFirstFrame(kCutRope1Vao, 0.0f);
        break;
    case kRopeCut:
        HideObject(kOpenDoor, fadeTime, 0.0f);
        HideObject(kShaftPatch, fadeTime, 0.0f);
        HideObject(kStickPatch, fadeTime, 0.0f);
        HideObject(kRopes, fadeTime, 0.0f);
        DisableCatcher(kLodgeCatcher);
        // The rope's click area stays on after the cut because the next click on it is what opens
        // the door.
        EnableCatcher(kRopeCatcher);
        ropeOnLastFrame();
        break;
    case kDoorOpen:
        ShowObject(kOpenDoor, fadeTime, 0.0f);
        // The shaft and the stick have separate flags and can be taken in either order. With
        // stickTaken true and shaftTaken false, the shaft's patch is shown and the stick's hidden.
        if (GetSceneBool(kShaftTakenKey, false))
            HideObject(kShaftPatch, fadeTime, 0.0f);
        else
            ShowObject(kShaftPatch, fadeTime, 0.0f);
        if (GetSceneBool(kStickTakenKey, false))
            HideObject(kStickPatch, fadeTime, 0.0f);
        else
            ShowObject(kStickPatch, fadeTime, 0.0f);
        HideObject(kRopes, fadeTime, 0.0f);
        EnableCatcher(kLodgeCatcher);
        DisableCatcher(kRopeCatcher);
        ropeOnLastFrame();
        break;
    // Both click areas go off, so the lodge can no longer be opened. This case leaves kOpenDoor as
    // it is; when TakeLodgeItem leads here, the door was already shown by the kDoorOpen step.
    case kLodgeEmpty:
        HideObject(kShaftPatch, fadeTime, 0.0f);
        HideObject(kStickPatch, fadeTime, 0.0f);
        HideObject(kRopes, fadeTime, 0.0f);
        DisableCatcher(kLodgeCatcher);
        DisableCatcher(kRopeCatcher);
        ropeOnLastFrame();
        break;
    default:
        break;
    }
}

void CH1_Dam::RefreshDolphin(float fadeTime, bool closeUpOpened) {
    if (closeUpOpened) HoMsg::ShowText(L"BB_CH1_DAM_DOLPHIN_OPEN", 0.0f);
    // The far and near click areas are never on together: the first leads to the whistle step, the
    // second to the close-up where the panel is taken.
    switch (GetDolphinState()) {
    case kDolphinFar:
        DisableCatcher(kDolphinCloseUpCatcher);
        EnableCatcher(kDolphinFarCatcher);
        FadeVao(kDolphinFarVao, 255, fadeTime);
        PlayVao(kDolphinFarVao, 0.0f);
        FadeVao(kDolphinNearVao, 0, fadeTime);
        PlayVao(kControlIdleVao, 0.0f);
        FadeVao(kControlIdleVao, 255, fadeTime);
        break;
    case kDolphinNear:
        EnableCatcher(kDolphinCloseUpCatcher);
        DisableCatcher(kDolphinFarCatcher);
        FadeVao(kDolphinNearVao, 255, fadeTime);
        PlayVao(kDolphinNearVao, 0.0f);
        FadeVao(kDolphinFarVao, 0, fadeTime);
        FadeVao(kControlIdleVao, 0, fadeTime);
        break;
    case kPanelTaken: {
        CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
        // The panel's picture and click area belong to the close-up, not to this scene. The name
        // test is needed because this also runs on entry with no close-up, and another close-up
        // could be the current one.
        if (closeUp != nullptr && GetCurrentCloseUpName() == kDolphinCloseUp) {
            closeUp->HideObject(kDolphinWithPanel, fadeTime);
            closeUp->DisableCatcher(kPowerUnitCatcher);
        }
        FadeVao(kDolphinNearVao, 0, fadeTime);
        FadeVao(kDolphinFarVao, 0, fadeTime);
        FadeVao(kControlIdleVao, 0, fadeTime);
        DisableCatcher(kDolphinCloseUpCatcher);
        DisableCatcher(kDolphinFarCatcher);
        break;
    }
    default:
        break;
    }
}

void CH1_Dam::RefreshMiniGame(float fadeTime) {
    // The numbers do not follow the order of play: 2 is not started, 0 is in play and 1 is won.
    // Compare with the names, not with less-than or greater-than.
    switch (MiniGameState(kMiniGameId)) {
    case kMiniGameInPlay:
        DisableCatcher(kJourneyCatcher);
        EnableCatcher(kDamMiniGameCatcher);
        EnableCatcher(kCityCatcher);
        EnableCatcher(kBridgeClosedCatcher);
        ShowObject(kMachineLight, fadeTime, 0.0f);
        HideObject(kClosedLid, fadeTime, 0.0f);
        HideObject(kPanelPatch, fadeTime, 0.0f);
        SetAlphaOf(m_bridge, 0);
        SetAlphaOf(FindObject(kBridgeFirstFrame), 0);
        break;
    case kMiniGameNotStarted:
        EnableCatcher(kDamMiniGameCatcher);
        DisableCatcher(kJourneyCatcher);
        EnableCatcher(kCityCatcher);
        EnableCatcher(kBridgeClosedCatcher);
        HideObject(kMachineLight, fadeTime, 0.0f);
        ShowObject(kClosedLid, fadeTime, 0.0f);
        SetAlphaOf(m_bridge, 0);
        SetAlphaOf(FindObject(kBridgeFirstFrame), 0);
        // While the box is still closed the patch depends on a flag in the profile, not in the
        // scene's own values. The in-play and won cases hide it whatever the flag says.
        if (GetProfileBool(kPanelPlacedKey, false))
            ShowObject(kPanelPatch, fadeTime, 0.0f);
        else
            HideObject(kPanelPatch, fadeTime, 0.0f);
        break;
    case kMiniGameWon:
        DisableCatcher(kDamMiniGameCatcher);
        DisableCatcher(kBridgeClosedCatcher);
        DisableCatcher(kCityCatcher);
        EnableCatcher(kJourneyCatcher);
        if (!GetSceneBool(kBridgePlayedKey, false)) {
            // The first return from the won game: the bridge lowers, once.
            if (m_bridge != nullptr) m_bridge->PlayAnimation(kBridgeAnimation, true);
            // Saved as soon as the animation starts, not when it ends, so leaving halfway does not
            // make the bridge lower a second time.
            SetSceneBool(kBridgePlayedKey, true);
            SetAlphaOf(FindObject(kBridgeLastFrame), 0);
            SetAlphaOf(FindObject(kBridgeFirstFrame), 0);
            PlaySound("CH1-Dam/metal_bridge");
        } else {
            // Later refreshes skip the animation: its sprite is hidden and kBridgeFirstFrame is
            // the still picture shown in its place.
            SetAlphaOf(m_bridge, 0);
            SetAlphaOf(FindObject(kBridgeLastFrame), 0);
            SetAlphaOf(FindObject(kBridgeFirstFrame), 255);
        }
        ShowObject(kMachineLight, fadeTime, 0.0f);
        HideObject(kClosedLid, fadeTime, 0.0f);
        HideObject(kPanelPatch, fadeTime, 0.0f);
        break;
    default:
        // Won but not complete (3, 4): the box and the bridge stay as they are until the game is
        // complete; only the way over the bridge stays shut and the bridge does not move, since it
        // is not down yet.
        DisableCatcher(kJourneyCatcher);
        SetAlphaOf(m_bridge, 0);
        break;
    }
}

// ---- Timed events ----

void CH1_Dam::OnEvent(int id) {
    switch (id) {
    // Posted by OnVaoFinished after the cut. It lowers the GUI level raised by the click, then
    // shows the saved kRopeCut look.
    case kEventRopeDone:
        SetGuiLevel(0);
        RefreshLodge(kStepFade, false);
        break;
    // Posted one second after the whistle, so the idle animation goes out while the dolphin's
    // sequence is under way.
    case kEventControlFades:
        FadeVao(kControlIdleVao, 0, 0.2f);
        break;
    default:
        break;
    }
}

// ---- Clicks ----

void CH1_Dam::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    // Copied once, before a branch changes the hand, so the tests below all judge the item held at
    // the click.
    const std::wstring held = HeldItem();
    if (name == kRopeCatcher) {
        const int lodge = GetLodgeState();
        if (lodge == kRopeIntact) {
            if (held == kDamShell) {
                PlaySound("CH1-Dam/cut_rope");
                // The level stays raised through the whole cut: animation, OnVaoFinished, a wait
                // of 0.9, then kEventRopeDone lowers it. A path that drops out of this chain would
                // leave the input held.
                SetGuiLevel(1);
                PlayVao(kCutRopeVao, 0.0f);
                PlayVao(kCutRope1Vao, 0.0f);
                auto* rope = FindObjectAs<VertexAnimObj>(kCutRopeVao);
                // When the animation reaches this marker, OnVaoEventBegin fades the whole ropes
                // out, so they go while the cut is still playing.
                if (rope != nullptr) rope->AddMarker(kRopeFallsMarker, nullptr);
                // The shell stays held, faded out on the cursor, until the rope is cut through.
                if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel()))
                    panel->HideHandItem(kStepFade);
                if (rope == nullptr) {
                    // Without the animation the cut ends at once rather than holding the input.
                    HideObject(kRopes, 0.5f, 0.0f);
                    // Null stands for the missing animation and passes the name test there, so the
                    // shell is used up and the state saved just as after a real cut.
                    OnVaoFinished(nullptr);
                }
            } else if (held == kDamNothing) {
                PlaySound("CH1-Dam/click_rope");
                HoMsg::ShowWrongItem(L"BB_CH1_DAM_ROPE_CLICK", 0.0f);
            } else {
                PlaySound("CH1-Dam/click_rope");
                SayWrongItem();
            }
        } else if (lodge == kRopeCut) {
            // The second click works with any item in hand or none. The state is saved first
            // because RefreshLodge reads it back.
            SetSceneInt(kLodgeStateKey, kDoorOpen);
            RefreshLodge(kStepFade, false);
            PlaySound("CH1-Dam/wood_old_door");
        }
    } else if (name == kDolphinFarCatcher) {
        if (held == kDamWhistle) {
            // The whistle is only put away from the hand, whereas the shell is consumed in
            // OnVaoFinished.
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->CancelHandItem();
            FadeVao(kDolphinFarVao, 0, 0.1f);
            // Saved before the sequence plays, so a player who leaves during it finds the dolphin
            // near on return. The click areas change only when OnImagePlayerFinished calls
            // RefreshDolphin; the raised GUI level covers the time between.
            SetSceneInt(kDolphinStateKey, kDolphinNear);
            SetGuiLevel(1);
            if (auto* sequence = FindObjectAs<ImagePlayer>(kDolphinSequence))
                sequence->Play(0.0f);
            else
                OnImagePlayerFinished(nullptr);
            PlayAmbientLoop(kDamNatureAmbient, true);
            PostSceneEvent(kEventControlFades, 1.0f);
            MarkHintDone(kHintWhistle);
            PlaySound("CH1-Dam/whistle_2");
        } else if (held == kDamNothing) {
            HoMsg::ShowWrongItem(L"BB_CH1_SMALLISLAND_DOLPHIN_CLICK", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kCityCatcher) {
        HoMsg::ShowText(L"BB_CH1_DAM_CITY_CLICK", 0.0f);
    } else if (name == kBridgeClosedCatcher) {
        HoMsg::ShowWrongItem(L"BB_CH1_DAM_BRIDGE_CLOSED_CLICK", 0.0f);
    } else if (name == kJourneyCatcher) {
        // A second click while the journey runs starts no second one.
        if (held != kDamNothing || m_monolog) return;
        // One line without text is enough, since the monologue serves as a frame for the movie:
        // its first line starts the movie, and the movie's end stops it.
        const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, true, -1.0f}};
        auto* monolog = new CutSceneMonolog(this, 2, kJourneyMonolog, lines, this, false, false, true, false);
        // This reference is what the guard above tests and what OnMovieFinished uses to end the
        // monologue.
        m_monolog = monolog->GetRef();
    }
}

void CH1_Dam::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    if (name != kPowerUnitCatcher) return;
    // The panel is given once: a click while the close-up fades out gives nothing more.
    if (GetDolphinState() != kDolphinNear) return;
    PlaySound("CH1-Dam/insert_metal");
    if (InventoryPanelBase* panel = GetInventoryPanel())
        panel->AddItem(kControlPanel, 0.0f, 0.0f, 0.0f, 0.0f, false);
    // The new state has to be saved before the refresh, whose kPanelTaken case then hides the
    // panel in the open close-up.
    SetSceneInt(kDolphinStateKey, kPanelTaken);
    RefreshDolphin(kStepFade, false);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    // The delay equals the fade just started, 0.25 for both, so the panel has time to fade before
    // the close-up closes.
    if (closeUp != nullptr && GetCurrentCloseUpName() == kDolphinCloseUp) closeUp->CloseAfterDelay(kStepFade);
    MarkHintDone(kHintControlPanel);
}

// Opening a close-up brings it to the saved state with no fade. For the dolphin this covers
// objects inside the close-up, which the refresh on scene entry could not reach.
void CH1_Dam::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kDolphinCloseUp)
        RefreshDolphin(0.0f, true);
    else if (closeUpName == kLodgeCloseUp)
        RefreshLodge(0.0f, true);
}

void CH1_Dam::TakeLodgeItem(int hint, const wchar_t* takenKey) {
    MarkHintDone(hint);
    // The flag has to be set before the test for both items. Taking the shaft first leaves
    // stickTaken false and the state at kDoorOpen; taking the stick then finds both true and moves
    // on to kLodgeEmpty.
    SetSceneBool(takenKey, true);
    if (GetSceneBool(kStickTakenKey, false) && GetSceneBool(kShaftTakenKey, false)) {
        CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
        if (closeUp != nullptr && GetCurrentCloseUpName() == kLodgeCloseUp) closeUp->CloseAfterDelay(0.0f);
        SetSceneInt(kLodgeStateKey, kLodgeEmpty);
    }
    // Runs after either outcome: after one item it hides that item's patch, after both it also
    // turns the lodge's click area off.
    RefreshLodge(kStepFade, false);
}

// The shaft and the stick move the lodge's state on, while the stone has no state in this class
// and only completes its hint.
void CH1_Dam::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kDamShaft)
        TakeLodgeItem(kHintShaft, kShaftTakenKey);
    else if (itemId == kDamStick)
        TakeLodgeItem(kHintStick, kStickTakenKey);
    else if (itemId == kDamStone)
        MarkHintDone(kHintStone);
}

// ---- Animations, the dolphin's sequence and the movie ----

void CH1_Dam::OnVaoFinished(VertexAnimObj* obj) {
    if (obj != nullptr) KeySceneBase::OnVaoFinished(obj);
    // Two rope animations play for one cut. Only the first one's end counts, so the shell is
    // consumed and the event posted once.
    if (obj != nullptr && obj->GetName() != L"CUTROPE_VAO") return;
    // A visit left during the cut never gets here: the shell is still held and the rope intact.
    if (GetLodgeState() != kRopeIntact) return;
    MarkHintDone(kHintCutRope);
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) {
        // The click hid the held shell with HideHandItem; this undoes the hiding before the shell
        // is consumed.
        panel->ShowHandItem(kStepFade);
        panel->ConsumeHandItem();
    }
    SetSceneInt(kLodgeStateKey, kRopeCut);
    // The GUI level stays raised for another 0.9, until the event lowers it and refreshes the
    // lodge.
    PostSceneEvent(kEventRopeDone, 0.9f);
}

void CH1_Dam::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    if (obj != nullptr && obj->GetName() == L"CUTROPE_VAO" && eventId == kRopeFallsMarker)
        HideObject(kRopes, 0.5f, 0.0f);
}

void CH1_Dam::OnImagePlayerFinished(ImagePlayer* player) {
    // Null comes from the click handler when the sequence object is missing. It skips the base
    // call and the fade but still needs the rest, or the GUI level would stay raised.
    if (player != nullptr) {
        KeySceneBase::OnImagePlayerFinished(player);
        if (player->GetName() != L"SequenceDolphin_IMG_PLAYER") return;
        player->FadeTo(0, kStepFade, Linear);
    }
    SetGuiLevel(0);
    RefreshDolphin(kStepFade, false);
    Tide::StopAmbient();
    PlayAmbientLoop(kDamNatureAmbient, true);
}

void CH1_Dam::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // Stopping the monologue leads to OnMonologClosed, where the scene change is made; the movie's
    // end changes no scene itself.
    if (movie != nullptr && movie->GetName() == L"GOTO_MOVIE") m_monolog.StopAfterCurrentLine();
}

// ---- The journey ----

void CH1_Dam::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kJourneyMonolog) return;
    // The movie and its music start with the monologue's first line, not with the click, so they
    // begin together.
    PlayMovie(kDamMovie, 0.0f);
    Tide::StopAmbient();
    PlayAmbientLoop(kJourneyMusic, false);
}

void CH1_Dam::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id != kJourneyMonolog) return;
    // The movie is stopped here in any case, so leaving the scene does not depend on its having
    // played to the end.
    if (auto* movie = FindObjectAs<MovieObj>(kDamMovie)) movie->StopMovie(-1.0f);
    hideWorld = true;
    ChangeScene(kNextScene, 0.35f);
    MarkHintDone(kHintJourney);
    SetOtherMapLocationsState(kNextScene, false);
    // Takes the place of the journey's music, which OnMonologFirstLine started.
    Tide::StopAmbient();
    PlayAmbientLoop(kDamNatureAmbient, true);
}

} // namespace Tide
