/*
 * Runs the eel trap, crab, stone anchor and shell puzzles as saved scene steps with animations
 * between them. A click handler checks the held item, uses it up and sets a step, then either
 * redraws at once through a refresh routine or starts an animation. In the second case
 * SetGuiLevel(1) holds the input until a finish callback or timed event sets it back to 0 and lets
 * the refresh routine draw the settled state. The refresh routines work from the saved steps, so
 * entering the scene and finishing an animation lead to the same picture. Parts inside a close-up
 * are touched just while it is open; their counterparts in the scene are updated either way.
 */
#include "content/chapter3/CH3_UnderwaterJungle.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/ImagePlayer.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace underwater_jungle {

// Scene catchers.
constexpr const char* kAddCageCatcher = "CATHCER_ADD_CAGE";
constexpr const char* kAddBaitCatcher = "CATHCER_ADD_BAIT";
constexpr const char* kTakeCageCatcher = "CATHCER_TAKE_CAGE";
constexpr const char* kOctopusCatcher = "CATHCER_OCTOPUS_BB";
constexpr const char* kCrabCatcher = "CATCHER_CRAB_CU";
constexpr const char* kStoneCatcher = "CATCHER_STONE_CU";
constexpr const char* kShellCatcher = "CATCHER_SHELL_CU";

// The eel and its trap.
constexpr const char* kFishIdle = "FishIdle";
constexpr const char* kFishMove = "FishMove";
constexpr const char* kCage1 = "CH3-UnderwaterJungle_cage1_f";
constexpr const char* kCage2 = "CH3-UnderwaterJungle_cage2_f";
constexpr const char* kDoorOpen = "CH3-UnderwaterJungle_door-open_f";
constexpr const char* kDoor = "CH3-UnderwaterJungle_door_f";
constexpr const char* kMeat = "CH3-UnderwaterJungle_meat_f";

// The crab.
constexpr const char* kCrabIdle1 = "CrabIdle1_VAO";
constexpr const char* kCrabIdle2 = "CrabIdle2_VAO";
constexpr const char* kCrabShellPicture = "CH3-UnderwaterJungle_shell_f";
constexpr const char* kBallPicture = "CH3-UnderwaterJungle_ball_f";
constexpr const char* kCuAddShell = "CATHCER_ADD_SHELL";
constexpr const char* kCuCrabClick = "CATHCER_CRAB_CLICK";
constexpr const char* kCuTakeBall = "CATHCER_TAKE_GLASS_BALL";
constexpr const char* kCuCrabRight = "CrabIdleRight_VAO";
constexpr const char* kCuCrabLeft = "CrabIdleLeft_VAO";
constexpr const char* kCuCrabMoves = "CrabMovie_VAO";
constexpr const char* kCuCrabEvil = "CrabEvil_VAO";
constexpr const char* kCuShellGiven = "CH3-UnderwaterJungle-CrabCU_shalf_f";
constexpr const char* kCuBall = "CH3-UnderwaterJungle-CrabCU_ball_o";

// The octopus and the stone anchor.
constexpr const char* kOctopus = "Octopus_VAO";
constexpr const char* kOctopusChain = "OctopusChain_VAO";
constexpr const char* kOctopusChainAway = "OctopusChainGoAway_VAO";
constexpr const char* kOctopusFadeSpot = "OctopusFadeSpot_VAO";
constexpr const char* kOctopusAway = "OctopusGoAway_VAO";
constexpr const char* kOctopusAwayBack = "OctopusGoAwayBack_VAO";
constexpr const char* kAnchorPicture = "CH3-UnderwaterJungle_anchor_f";
constexpr const char* kStonePicture = "CH3-UnderwaterJungle_stone_f";
constexpr const char* kCuAddItems = "CATHCER_ADD_ITEMS";
constexpr const char* kCuAnchor = "CH3-UnderwaterJungle-StoneanchorCU_anchor_f";
constexpr const char* kCuChain = "LegCUChain_VAO";
constexpr const char* kCuBubbles = "PTC_BubblesIDLE";

// The shell close-up as seen from the scene.
constexpr const char* kShellPicture = "CH3-UnderwaterJungle_shell1_f";
constexpr const char* kDecoderPicture = "CH3-UnderwaterJungle_decoder-2_f";

// Compared with HeldItem() to tell an empty hand from a wrong item; the two cases get different
// answers.
constexpr const wchar_t* kJungleNothing = L"NOTHING";
constexpr const wchar_t* kJungleAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";

// Widens char by char with no decoding, so it suits plain ASCII names such as the constants above.
// Objects report wide names while the constants are narrow, hence the conversion before each
// comparison.
std::wstring JungleWide(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// A null object gives an empty name, which equals none of the constants, so the callbacks below
// fall through without a null check of their own.
std::wstring JungleName(const BaseGameObj* obj) {
    return obj != nullptr ? obj->GetName() : std::wstring();
}

} // namespace underwater_jungle

using namespace underwater_jungle;

CH3_UnderwaterJungle::CH3_UnderwaterJungle(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH3_UnderwaterJungle::Create(TideAppBase* app) {
    return new CH3_UnderwaterJungle(app, kBackSceneId);
}

// A step that was never saved reads as false, so a new game starts with every puzzle untouched.
bool CH3_UnderwaterJungle::Step(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Steps are only ever switched on here, never back off; the refresh routines rely on this and
// treat later steps as building on earlier ones.
void CH3_UnderwaterJungle::SetStep(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Entering ----

void CH3_UnderwaterJungle::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kJungleAmbient, true);
    // Started whatever the saved state is. RefreshCage has to come after it, because with the bait
    // in place it stops and hides this player again.
    PlayImagePlayer(kFishIdle, 0.0f);
    PlaySound("CH3-UnderwaterJungle/eel_swim");
    RefreshCrab(0.0f, false);
    RefreshStoneAnchor(0.0f, false);
    // Must follow RefreshStoneAnchor, which enables the shell catcher once the octopus is gone. If
    // everything behind it has been taken, this call turns the catcher off again; in the reverse
    // order an emptied close-up would stay clickable.
    RefreshShell(false);
    RefreshCage(0.0f);
}

// ---- Refresh routines ----

void CH3_UnderwaterJungle::RefreshCage(float fadeTime) {
    // Clears the trap first, then the blocks below apply in order and later steps override earlier
    // ones. With all three steps saved, the bait catcher goes on and off, the take catcher goes on
    // and off, and the trap ends hidden. kDoor is hidden on each pass and no block shows it again.
    for (const char* name : {kCage2, kMeat, kCage1, kDoorOpen, kDoor})
        HideObject(name, 0.0f, 0.0f);
    DisableCatcher(kTakeCageCatcher);
    DisableCatcher(kAddBaitCatcher);
    if (Step(kCageAddedKey)) {
        for (const char* name : {kCage2, kCage1, kDoorOpen})
            ShowObject(name, fadeTime, 0.0f);
        EnableCatcher(kAddBaitCatcher);
        DisableCatcher(kAddCageCatcher);
    }
    if (Step(kBaitAddedKey)) {
        ShowObject(kMeat, fadeTime, 0.0f);
        // Puts the door straight at its closed place, for an entry after the bait was used. During
        // play it has already glided to the same coordinates.
        if (BaseGameObj* door = FindObject(kDoorOpen)) door->SetPosition(kDoorClosedX, kDoorClosedY);
        DisableCatcher(kAddBaitCatcher);
        EnableCatcher(kTakeCageCatcher);
        ShowImagePlayerLastFrame(kFishMove, 0.0f);
        // An idle round that ran to its end with the bait step set would start kFishMove again
        // through OnImagePlayerFinished.
        if (auto* idle = FindObjectAs<ImagePlayer>(kFishIdle)) idle->Stop();
        HideObject(kFishIdle, 0.0f, 0.0f);
    }
    if (Step(kCageTakenKey)) {
        // kFishMove is in this list because the bait block above has just shown its last frame;
        // the bait step stays set after the cage is taken.
        for (const char* name : {kCage2, kMeat, kCage1, kDoorOpen, kFishMove})
            HideObject(name, fadeTime, 0.0f);
        DisableCatcher(kTakeCageCatcher);
    }
}

void CH3_UnderwaterJungle::RefreshCrab(float fadeTime, bool opening) {
    if (opening) HoMsg::ShowText(L"BB_C3_UNDERWATER_JUNGLE_CRAB_CU_OPEN", 0.0f);
    HideObject(kCrabShellPicture, 0.0f, 0.0f);
    // Null unless the crab's close-up is open. In that case the scene's own pictures are still
    // updated, which is what happens on entry.
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kCrabCloseUp);
    if (Step(kShellGivenKey)) {
        if (closeUp != nullptr) {
            closeUp->ShowObject(kCuShellGiven, fadeTime);
            closeUp->DisableCatcher(kCuCrabClick);
            closeUp->DisableCatcher(kCuAddShell);
            closeUp->EnableCatcher(kCuTakeBall);
            // Swaps the right-hand crab and its moving animation for the left-hand one, so this is
            // the state after the move. Calling the routine while kCuCrabMoves still plays would
            // cut it short.
            closeUp->HideObject(kCuCrabRight, fadeTime);
            closeUp->HideObject(kCuCrabMoves, fadeTime);
            closeUp->PlayVao(kCuCrabLeft, fadeTime);
        }
        ShowObject(kCrabShellPicture, fadeTime, 0.0f);
        HideObject(kCrabIdle1, fadeTime, 0.0f);
        PlayVao(kCrabIdle2, fadeTime);
    } else if (closeUp != nullptr) {
        closeUp->HideObject(kCuShellGiven, fadeTime);
        // Until the crab has its shell the ball cannot be taken.
        closeUp->DisableCatcher(kCuTakeBall);
    }
    if (Step(kBallTakenKey)) {
        // The close-up is finished only when both the ball and the collectible shell are gone.
        // With just the ball taken it stays open and reachable; OnCollectibleTaken then calls this
        // routine again and closes it. The reverse order works the same way.
        if (Step(kCrabShellKey)) {
            if (closeUp != nullptr) closeUp->Close();
            DisableCatcher(kCrabCatcher);
        }
        // The close-up that was open is still addressed while it closes.
        if (closeUp != nullptr) {
            closeUp->HideObject(kCuBall, fadeTime);
            closeUp->DisableCatcher(kCuTakeBall);
        }
        HideObject(kBallPicture, fadeTime, 0.0f);
    }
}

void CH3_UnderwaterJungle::RefreshStoneAnchor(float fadeTime, bool opening) {
    if (opening) HoMsg::ShowText(L"BB_C3_UNDERWATER_JUNGLE_STONE_CU_OPEN", 0.0f);
    // Off by default on each pass and enabled again below only with both parts fastened, so the
    // octopus blocks the shell close-up until then.
    DisableCatcher(kShellCatcher);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kStoneCloseUp);
    const bool anchor = Step(kAnchorAddedKey);
    const bool chain = Step(kChainAddedKey);
    if (anchor) {
        if (closeUp != nullptr) closeUp->ShowObject(kCuAnchor, fadeTime);
        ShowObject(kAnchorPicture, fadeTime, 0.0f);
    } else {
        if (closeUp != nullptr) closeUp->HideObject(kCuAnchor, fadeTime);
        HideObject(kAnchorPicture, fadeTime, 0.0f);
    }
    if (chain) {
        if (closeUp != nullptr) closeUp->ShowObject(kCuChain, fadeTime);
        ShowObject(kOctopusChain, fadeTime, 0.0f);
    } else {
        if (closeUp != nullptr) closeUp->HideObject(kCuChain, fadeTime);
        HideObject(kOctopusChain, fadeTime, 0.0f);
    }
    // One part alone stops here, leaving the close-up open for the other one.
    if (!(anchor && chain)) return;
    if (closeUp != nullptr) closeUp->Close();
    DisableCatcher(kStoneCatcher);
    // Overrides the anchor and chain pictures shown a few lines above: once both are fastened they
    // have left with the octopus.
    for (const char* name : {kAnchorPicture, kOctopus, kOctopusChain, kStonePicture})
        HideObject(name, 0.0f, 0.0f);
    EnableCatcher(kShellCatcher);
    // Holds the end of the departure, so a later entry shows the result without playing it again.
    ShowVaoLastFrame(kOctopusAway, 0.0f);
    DisableCatcher(kOctopusCatcher);
}

void CH3_UnderwaterJungle::RefreshShell(bool opening) {
    if (opening) HoMsg::ShowText(L"BB_C3_UNDERWATER_JUNGLE_SHELL_CU_OPEN", 0.0f);
    const bool shell = Step(kShellTakenKey);
    const bool decoder = Step(kDecoderTakenKey);
    if (shell) HideObject(kShellPicture, 0.0f, 0.0f);
    if (decoder) HideObject(kDecoderPicture, 0.0f, 0.0f);
    // All three finds must be gone before the close-up is shut for good. With the shell and
    // decoder taken but the collectible left, it stays reachable.
    if (!(shell && decoder && Step(kShellCuShellKey))) return;
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kShellCloseUp)) closeUp->Close();
    DisableCatcher(kShellCatcher);
}

void CH3_UnderwaterJungle::StartOctopusLeaving() {
    // Saved before the animation starts, and StoneClick has set both steps by now, so leaving
    // midway still finds the octopus gone on the next entry.
    SetProfileBool(kOctopusGoneKey, true);
    SetGuiLevel(1);
    if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    for (const char* name : {kAnchorPicture, kOctopus, kOctopusChain, kStonePicture})
        HideObject(name, 0.0f, 0.0f);
    // Four animations start together, but only the end of kOctopusAway is handled: OnVaoFinished
    // then frees the input and refreshes the stone anchor.
    for (const char* name : {kOctopusChainAway, kOctopusFadeSpot, kOctopusAway, kOctopusAwayBack})
        PlayVao(name, 0.0f);
    PlaySound("CH3-UnderwaterJungle/octopus_departures");
}

// ---- Clicks ----

void CH3_UnderwaterJungle::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    const std::wstring held = HeldItem();
    InventoryPanelBase* panel = GetInventoryPanel();
    if (name == kAddCageCatcher && held == kCage) {
        SetGuiLevel(1);
        // The input returns after the same 0.25 seconds the cage takes to fade in; no animation
        // callback is involved in this step.
        SetGuiLevelDelayed(0, kStepFade);
        if (panel != nullptr) panel->ConsumeHandItem();
        SetStep(kCageAddedKey);
        MarkHintDone(kHintCage);
        PlaySound("CH3-UnderwaterJungle/set_cage");
        RefreshCage(kStepFade);
    } else if (name == kAddBaitCatcher && held == kBait) {
        // The eel swims in when its current round ends; the input waits for the door to shut.
        SetGuiLevel(1);
        // Shows the meat directly instead of calling RefreshCage, which would shut the door and
        // put the eel at its last frame at once.
        ShowObject(kMeat, kStepFade, 0.0f);
        if (panel != nullptr) panel->ConsumeHandItem();
        // This step is what OnImagePlayerFinished checks at the end of the idle round to send the
        // eel into the cage rather than start another round.
        SetStep(kBaitAddedKey);
        MarkHintDone(kHintBait);
        PlaySound("CH3-UnderwaterJungle/put_meat");
    } else if (name == kAddCageCatcher || name == kAddBaitCatcher) {
        // Reached only when the held item did not fit the catcher: an empty hand gets a text about
        // what is needed, another item the general refusal.
        if (held == kJungleNothing)
            HoMsg::ShowWrongItem(name == kAddCageCatcher ? L"BB_C3_UNDERWATER_JUNGLE_ADD_CAGE"
                                                         : L"BB_C3_UNDERWATER_JUNGLE_ADD_BAIT",
                                 0.0f);
        else
            SayWrongItem();
    } else if (name == kTakeCageCatcher) {
        // The caged eel is given once: a second click while the trap fades gives nothing more.
        if (Step(kCageTakenKey)) return;
        if (panel != nullptr) panel->AddItem(kCagedEel, 0.0f, 0.0f, 0.0f, 0.0f, false);
        SetStep(kCageTakenKey);
        MarkHintDone(kHintTakeCage);
        RefreshCage(kStepFade);
    } else if (name == kOctopusCatcher) {
        HoMsg::ShowWrongItem(L"BB_C3_UNDERWATER_JUNGLE_OCTOPUS_CLICK", 0.0f);
    }
}

void CH3_UnderwaterJungle::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    // Every other name goes to CrabClick, which returns at once unless the crab's close-up is open
    // and ignores names it does not know.
    if (name == kCuAddItems)
        StoneClick();
    else
        CrabClick(name);
}

void CH3_UnderwaterJungle::CrabClick(const std::string& name) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kCrabCloseUp);
    if (closeUp == nullptr) return;
    const std::wstring held = HeldItem();
    if (name == kCuCrabClick) {
        // With an empty hand the crab gets angry and the call below also shows the text for the
        // missing shell. The angry animation holds the input until OnVaoFinished brings the calm
        // crab back. With an item in hand only the call below has an effect; it goes one level
        // deep.
        if (held == kJungleNothing) {
            closeUp->PlayVao(kCuCrabEvil, 0.0f);
            closeUp->ShowObject(kCuCrabEvil, 0.0f);
            SetGuiLevel(1);
            closeUp->HideObject(kCuCrabRight, 0.0f);
            PlaySound("CH3-UnderwaterJungle/click_crab");
        }
        // A click on the crab is also a click on the place for its shell.
        CrabClick(kCuAddShell);
    } else if (name == kCuAddShell) {
        if (held == kShell) {
            // Keeps a second click from using up another item and starting the move again.
            if (Step(kShellGivenKey)) return;
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
            PlaySound("CH3-UnderwaterJungle/crab_movement");
            // The input stays held through a chain: 0.25 seconds for the shell to fade in, then
            // kEventCrabMoves starts the crab, and the end of kCuCrabMoves frees it. RefreshCrab
            // waits for that end.
            SetGuiLevel(1);
            SetStep(kShellGivenKey);
            MarkHintDone(kHintGiveShell);
            closeUp->ShowObject(kCuShellGiven, kStepFade);
            PostSceneEvent(kEventCrabMoves, kStepFade);
        } else if (held == kJungleNothing) {
            HoMsg::ShowWrongItem(L"BB_C3_UNDERWATER_JUNGLE_CRAB_CU_ADD_SHELL", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kCuTakeBall) {
        // The ball needs an empty hand and is given once; otherwise the click passes without a
        // message.
        if (held != kJungleNothing || Step(kBallTakenKey)) return;
        if (InventoryPanelBase* panel = GetInventoryPanel())
            panel->AddItem(kGlassBall, 0.0f, 0.0f, 0.0f, 0.0f, false);
        MarkHintDone(kHintGlassBall);
        SetStep(kBallTakenKey);
        RefreshCrab(kStepFade, false);
    }
}

// Ends the step after the first of the two parts. The input held by StoneClick comes back after
// the fade, and the refresh shows the new part while the close-up stays open.
void CH3_UnderwaterJungle::FastenedOne() {
    SetGuiLevelDelayed(0, kStepFade);
    RefreshStoneAnchor(kStepFade, false);
}

void CH3_UnderwaterJungle::StoneClick() {
    if (OpenedCloseUp(kStoneCloseUp) == nullptr) return;
    const std::wstring held = HeldItem();
    InventoryPanelBase* panel = GetInventoryPanel();
    if (held == kAnchor) {
        if (panel != nullptr) panel->ConsumeHandItem();
        PlaySound("CH3-UnderwaterJungle/anchor");
        SetGuiLevel(1);
        SetStep(kAnchorAddedKey);
        // The part's own step is set before the other is checked, so either order works. Anchor
        // first: the chain step is false and FastenedOne runs; the chain then finds the anchor
        // step true and the octopus leaves.
        if (!Step(kChainAddedKey))
            FastenedOne();
        else
            StartOctopusLeaving();
        MarkHintDone(kHintAnchor);
    } else if (held == kChain) {
        if (panel != nullptr) panel->ConsumeHandItem();
        PlaySound("CH3-UnderwaterJungle/use_chain");
        MarkHintDone(kHintChain);
        // Freed by FastenedOne after the fade, or by the end of the octopus's departure when this
        // was the second part.
        SetGuiLevel(1);
        SetStep(kChainAddedKey);
        if (!Step(kAnchorAddedKey))
            FastenedOne();
        else
            StartOctopusLeaving();
    } else if (held == kJungleNothing) {
        HoMsg::ShowWrongItem(Step(kChainAddedKey) ? L"BB_C3_UNDERWATER_JUNGLE_STONE_CU_ADD_ANCHOR"
                                                  : L"BB_C3_UNDERWATER_JUNGLE_STONE_CU_ADD_ANCHOR_AND_CHAIN",
                             0.0f);
    } else {
        SayWrongItem();
    }
}

// ---- Events and animations ----

void CH3_UnderwaterJungle::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    if (id == kEventCrabMoves) {
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kCrabCloseUp)) {
            closeUp->PlayVao(kCuCrabMoves, 0.0f);
            closeUp->HideObject(kCuCrabRight, 0.0f);
        } else {
            // The close-up went before the crab could move: the input is the player's again.
            SetGuiLevel(0);
        }
    } else if (id == kEventEelCaught) {
        // Last link of the bait step: the door has shut by now, so the input returns and the
        // refresh enables the catcher for taking the cage.
        SetGuiLevel(0);
        RefreshCage(0.0f);
    }
}

void CH3_UnderwaterJungle::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    const std::wstring name = JungleName(obj);
    if (name == JungleWide(kCuCrabMoves)) {
        SetGuiLevel(0);
        // The shell step was saved at the click, so this refresh switches to the settled crab and
        // makes the ball available.
        RefreshCrab(0.0f, false);
    } else if (name == JungleWide(kCuCrabEvil)) {
        // Done outside the close-up check, so the input comes back even if the close-up has gone
        // in the meantime.
        SetGuiLevel(0);
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kCrabCloseUp)) {
            closeUp->HideObject(kCuCrabEvil, 0.0f);
            closeUp->ShowObject(kCuCrabRight, 0.0f);
        }
    } else if (name == JungleWide(kOctopusAway)) {
        SetGuiLevel(0);
        // Both steps are set here, so this pass takes the full path: it enables the shell catcher
        // and disables the octopus and stone ones.
        RefreshStoneAnchor(0.0f, false);
    }
}

void CH3_UnderwaterJungle::OnImagePlayerFinished(ImagePlayer* player) {
    KeySceneBase::OnImagePlayerFinished(player);
    const std::wstring name = JungleName(player);
    if (name == JungleWide(kFishIdle)) {
        // The idle round is looped by hand, one play at a time. That gives a clean point to
        // switch: bait added in the middle of a round takes effect when the round ends.
        if (!Step(kBaitAddedKey)) {
            PlayImagePlayer(kFishIdle, 0.0f);
            PlaySound("CH3-UnderwaterJungle/eel_swim");
        } else {
            PlayImagePlayer(kFishMove, 0.0f);
            HideObject(kFishIdle, 0.0f, 0.0f);
            PlaySound("CH3-UnderwaterJungle/cage_eel");
        }
    } else if (name == JungleWide(kFishMove)) {
        ShowImagePlayerLastFrame(kFishMove, 0.0f);
        // The door glides for 1.5 seconds and kEventEelCaught is posted with the same delay. The
        // event is posted even if the door is not found, since it is what frees the input.
        if (BaseGameObj* door = FindObject(kDoorOpen))
            door->MoveToEased(Sigmoid, 1.5f, kDoorClosedX, kDoorClosedY);
        PostSceneEvent(kEventEelCaught, 1.5f);
    }
}

// ---- Pick-ups, collectibles and close-ups ----

void CH3_UnderwaterJungle::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kShell) {
        MarkHintDone(kHintTakeShell);
        SetStep(kShellTakenKey);
        // Whichever find is taken last meets the full condition in RefreshShell and closes the
        // close-up.
        RefreshShell(false);
    } else if (itemId == kDecoder) {
        MarkHintDone(kHintDecoder);
        SetStep(kDecoderTakenKey);
        RefreshShell(false);
    } else if (itemId == kTablet) {
        // No step is saved for the tablet here, and no refresh depends on it.
        MarkHintDone(kHintTablet);
    }
}

void CH3_UnderwaterJungle::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    const std::wstring name = JungleName(obj);
    if (name == JungleWide(kCrabShell)) {
        SetStep(kCrabShellKey);
        // If the ball is already taken, this closes the crab's close-up and disables its catcher.
        RefreshCrab(0.0f, false);
    } else if (name == JungleWide(kShellCuShell)) {
        SetStep(kShellCuShellKey);
        RefreshShell(false);
    }
}

void CH3_UnderwaterJungle::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kCrabCloseUp) {
        RefreshCrab(0.0f, true);
    } else if (closeUpName == kStoneCloseUp) {
        // The bubbles are reached through the open close-up, so their clip rectangle is set at
        // each opening, ahead of the refresh, which can close the close-up.
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp())
            if (BaseGameObj* bubbles = closeUp->FindObject(kCuBubbles))
                bubbles->SetClipRect(486.0f, 391.0f, 360.0f, 366.0f);
        RefreshStoneAnchor(0.0f, true);
    } else if (closeUpName == kShellCloseUp) {
        RefreshShell(true);
    }
}

} // namespace Tide
