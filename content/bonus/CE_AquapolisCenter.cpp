/*
 * Runs the centre of Aquapolis: a place with four close-ups, whose progress lives in saved scene
 * flags. Click handlers check the held item, save a flag and call the matching Update method,
 * which rebuilds the look from the flags. The harpoon shot differs, for its flag is saved when its
 * animation ends. The crystal starts timed events that lead to the death ray's movie, and the
 * girl's talks share m_girlIdle between a timer and the monologue's end. InitScene must create
 * both doors before UpdateLocation, which opens the hall door and turns on both click areas.
 */
#include "content/bonus/CE_AquapolisCenter.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"
#include "scenes/VaoDoors.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace bonuscentre {

// ---- The centre ----
constexpr const char* kBoardCatcher = "CATCHER_CLICK_USE_BOARD";
constexpr const char* kTridentCatcher = "CATCHER_CLICK_TAKE_TRIDENT";
// Active while the gates are shut; once the crystal is used, UpdateLocation turns it off and the
// plateau's catcher on in its stead.
constexpr const char* kGateCatcher = "CATCHER_CLICK_GATE_CLOSE_BBT";
constexpr const char* kStatueCatcher = "CATCHER_STATUE_CU";
constexpr const char* kHidingPlaceCatcher = "CATCHER_HIDDEN_PLACE_CU";
constexpr const char* kChildCatcher = "CATCHER_AQUAPOLIS_CHILD_CU";
constexpr const char* kSourceCatcher = "CATCHER_SOURCE_CU";
constexpr const char* kPlateauCatcher = "CATCHER_TELEPORT_TO_PLATO";
constexpr const char* kHallCatcher = "CATCHER_TELEPORT_TO_ANCESTRAL_HALL";
constexpr const char* kAtlantisCatcher = "CATCHER_TELEPORT_TO_ATLANTIS_MG";
// OnMovieFinished compares the movie's name with wide literals of this name and of the next one,
// so a rename has to be made in both spots.
constexpr const char* kOpeningMovie = "START_MOV";
constexpr const char* kDeathRayMovie = "video_CE_Death_Ray";
// This pose and the next belong to the place itself; the BoreanGirl poses further down are played
// inside the child's close-up.
constexpr const char* kGirlAfraid = "GirlAfraid_VAO";
constexpr const char* kGirlCalm = "GirlIdle_VAO";

// ---- The close-ups ----
constexpr const char* kUseCubeCatcher = "CATCHER_CLICK_USE_CUBE";
constexpr const char* kTakeRodCatcher = "CATCHER_CLICK_TAKE_ROD";
constexpr const char* kStatueCube = "CE-AquapolisCenter-StatueCU_CE-CUBE_f";
constexpr const char* kClosedHand = "CE-AquapolisCenter-StatueCU_closedhand_f";
constexpr const char* kRodPickUp = "inv_CE-ROD_o";
constexpr const char* kTakeAnchorCatcher = "CATCHER_CLICK_TAKE_ANCHOR";
constexpr const char* kUseHarpoonCatcher = "CATCHER_CLICK_USE_GARPUN";
constexpr const char* kTakeMosaicCatcher = "CATCHER_CLICK_TAKE_MOZAIK_PART";
// Repeated as a wide literal in OnVaoFinished: if the two differ, the shot never counts as done
// and the GUI level stays at 1.
constexpr const char* kHarpoonVao = "Harpoon_VAO";
constexpr const char* kHarpoonPatch = "CE-AquapolisCenter-HiddingPlaceCU_garpun-patch_f";
constexpr const char* kMosaicPatch = "CE-AquapolisCenter-HiddingPlaceCU_garpun-mozayka-patch_f";
constexpr const char* kBrokenGlass = "CE-AquapolisCenter-HiddingPlaceCU_glass-broken-patch_f";
constexpr const char* kMosaicObject = "CE-AquapolisCenter-HiddingPlaceCU_part-of-the-mosaic_o";
constexpr const char* kAnchorObject = "CE-AquapolisCenter-HiddingPlaceCU_CE-ANCHOR-IMAGE_o";
constexpr const char* kTakeCoatCatcher = "CATCHER_CLICK_TAKE_ATLANT";
constexpr const char* kPreTakeCoatCatcher = "CATCHER_CLICK_PRE_TAKE_ATLANT";
constexpr const char* kTalkCatcher = "CATCHER_CLICK_TALK_WITH_CHILD";
constexpr const char* kShortTalkCatcher = "CATCHER_CLICK_GIRL_SPEAK_WITHOUT_ATLANT";
constexpr const char* kGirlIdle = "BoreanGirlIdle_VAO";
constexpr const char* kGirlTalk = "BoreanGirlTalk_VAO";
constexpr const char* kGirlHolding = "BoreanGirlDerjitPredmet_VAO";
constexpr const char* kGirlGiving = "BoreanGirlGive_VAO";
constexpr const char* kGirlEmptyHand = "BoreanGirlPustaiaRuka_VAO";
constexpr const char* kCoatObject = "CE-ATLANTIS-COAT2";
constexpr const char* kUseCrystalCatcher = "CATCHER_CLICK_USE_CRYSTAL";
constexpr const char* kSourceCrystal = "CE-AquapolisCenter-SourceCU_crystal_f";
constexpr const char* kStream1 = "CE-AquapolisCenter-SourceCU_stream-01_f";
constexpr const char* kStream2 = "CE-AquapolisCenter-SourceCU_stream-02_f";
constexpr const char* kLight1 = "CE-AquapolisCenter-SourceCU_lightstream-01_lm2";
constexpr const char* kLight2 = "CE-AquapolisCenter-SourceCU_lightstream-02_lm2";
constexpr const char* kSparks = "SPARKS_PART";

// HeldItem() is compared with this text to recognise an empty hand; an empty string is not what
// the handlers test for.
constexpr const wchar_t* kCentreEmptyHand = L"NOTHING";
constexpr const wchar_t* kCentreAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";
constexpr const wchar_t* kChildAmbient = L"Res/Sounds/Music/ambients2/CE_Child.ogg";
constexpr const wchar_t* kDeathRayAmbient = L"Res/Sounds/Music/ambients2/CE_Death_ray.ogg";
constexpr const wchar_t* kTalkVoice = L"Res/Sounds/voices/CE-AquapolisCenter/Borean_Girl_01.ogg";
constexpr const wchar_t* kShortTalkVoice = L"Res/Sounds/voices/CE-AquapolisCenter/Borean_Girl_01_idle.ogg";
// The same name has to go to LoopSound and FadeOutLoopingSound, since the loop is faded out for
// the movies and started again after them.
constexpr const char* kStreamLoop = "CE-AquapolisCenter/stream_strong_loop";
constexpr float kLoopSpeed = 5.0f;
// Both light streams of the source are put away by position instead of being hidden, so
// kEventLight must move them back to make them visible.
constexpr float kOffScreen = 2000.0f;

// A flag that was not saved yet reads as false. Flags that must start as true, such as
// kFirstLoadKey and kFirstCubeShowKey, are therefore read with GetSceneBool and a default of true.
bool CentreFlag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

void SetCentreFlag(const wchar_t* key, bool on = true) {
    SetSceneBool(key, on);
}

// Gives null when there is no panel or it is of another type, so callers check the result. It is
// needed for HideHandItem and ShowHandItem; adding and consuming items goes through the base
// pointer.
InventoryPanel* CentrePanel(const KeySceneBase* scene) {
    return dynamic_cast<InventoryPanel*>(scene->GetInventoryPanel());
}

} // namespace bonuscentre

using namespace bonuscentre;

CE_AquapolisCenter::CE_AquapolisCenter(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

// Hands the new scene to the caller; no pointer to it is kept here.
QuenScene* CE_AquapolisCenter::Create(TideAppBase* app) {
    return new CE_AquapolisCenter(app, kBackSceneId);
}

// ---- Getters ----

bool CE_AquapolisCenter::IsCubeUsed() { return CentreFlag(kCubeUsedKey); }
bool CE_AquapolisCenter::IsRodTaken() { return CentreFlag(kRodTakenKey); }
bool CE_AquapolisCenter::IsAnchorTaken() { return CentreFlag(kAnchorTakenKey); }
bool CE_AquapolisCenter::IsHarpoonUsed() { return CentreFlag(kHarpoonUsedKey); }
bool CE_AquapolisCenter::IsMosaicPartTaken() { return CentreFlag(kMosaicTakenKey); }
bool CE_AquapolisCenter::IsBoardUsed() { return CentreFlag(kBoardUsedKey); }
bool CE_AquapolisCenter::IsCrystalUsed() { return CentreFlag(kCrystalUsedKey); }
bool CE_AquapolisCenter::IsAtlantisCoatTaken() { return CentreFlag(kCoatTakenKey); }
bool CE_AquapolisCenter::IsSpeakFinished() { return CentreFlag(kSpeakFinishedKey); }
bool CE_AquapolisCenter::IsChildNotAfraid() { return CentreFlag(kChildCalmKey); }
bool CE_AquapolisCenter::IsTridentTaken() { return CentreFlag(kTridentTakenKey); }

// ---- Entering ----

void CE_AquapolisCenter::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kCentreAmbient, true);
    LoopSound(kStreamLoop, kLoopSpeed);

    // Both doors start without a click area. UpdateLocation turns the areas on from the saved
    // progress, and its null checks would silently skip that if the doors were created after it
    // ran.
    m_gates = new VaoDoors(this, L"GatesCenter", 26, FindCatcher(kPlateauCatcher), nullptr);
    m_gates->SetSound("CE-AquapolisCenter/open_metal_gate_latch");
    m_gates->SetClickAreaVisible(false);
    m_hallDoor = new VaoDoors(this, L"DoorCenter", 26, FindCatcher(kHallCatcher), nullptr);
    m_hallDoor->SetClickAreaVisible(false);

    // A missing flag counts as a first visit. It is cleared in OnMonologLinesDone and not here, so
    // an opening that did not get that far is played again at the next entry.
    if (GetSceneBool(kFirstLoadKey, true)) {
        // The opening movie covers the place: the world waits under it.
        hideWorld = true;
        StartMonolog(kOpeningMonolog);
    }
    // Needed during the opening too: the end of the opening only makes the world visible again and
    // does not rebuild the place.
    UpdateLocation(0.0f);
}

// ---- The place ----

void CE_AquapolisCenter::UpdateLocation(float fade) {
    // Begins with what progress adds hidden and its catchers off, then lets the flags bring them
    // back. Later blocks override earlier ones, so their order matters. The fade reaches just the
    // plank and the trident: 0 on entry, 0.5 right after the click that changed them.
    for (const char* name : {"CE-AquapolisCenter_cube_f", "CE-AquapolisCenter_patch-hole_f", "CE-AquapolisCenter_plank_f",
                             "CE-AquapolisCenter_cube-frame_f", "CE-AquapolisCenter_harpoon_f",
                             "CE-AncientCity_zaplatka-particles-bubbles-3_f"})
        HideObject(name, 0.0f, 0.0f);
    DisableCatcher(kPlateauCatcher);
    DisableCatcher(kChildCatcher);
    DisableCatcher(kHallCatcher);

    if (CentreFlag(kCubeUsedKey)) ShowObject("CE-AquapolisCenter_cube_f", 0.0f, 0.0f);
    // With the rod gone the statue has nothing left to give, so its close-up can no longer be
    // entered.
    if (CentreFlag(kRodTakenKey)) {
        HideObject("CE-AquapolisCenter_staff_f", 0.0f, 0.0f);
        DisableCatcher(kStatueCatcher);
    }
    if (CentreFlag(kHarpoonUsedKey)) {
        ShowObject("CE-AquapolisCenter_patch-hole_f", 0.0f, 0.0f);
        ShowObject("CE-AquapolisCenter_harpoon_f", 0.0f, 0.0f);
    }
    // Both finds must be gone. With the anchor taken and the mosaic part still there, the hiding
    // place stays open to clicks.
    if (CentreFlag(kMosaicTakenKey) && CentreFlag(kAnchorTakenKey)) DisableCatcher(kHidingPlaceCatcher);
    // The placed board is what makes the child reachable: her catcher was turned off above and
    // this is the one block that turns it on.
    if (CentreFlag(kBoardUsedKey)) {
        SetCentreFlag(kBoardFirstShowKey, false);
        ShowObject("CE-AquapolisCenter_plank_f", fade, 0.0f);
        DisableCatcher(kBoardCatcher);
        EnableCatcher(kChildCatcher);
    }
    // The closed gate's catcher gives way to the plateau's, and the doors become clickable. The
    // source is shut for good here, which is why its close-up needs no look for a crystal already
    // in place.
    if (CentreFlag(kCrystalUsedKey)) {
        DisableCatcher(kSourceCatcher);
        EnableCatcher(kPlateauCatcher);
        DisableCatcher(kGateCatcher);
        if (m_gates != nullptr) m_gates->SetClickAreaVisible(true);
        HideObject("CE-AquapolisCenter_polip_f", 0.0f, 0.0f);
    }
    // Two values matter: at 2 the patch stays visible, at 1 the game's catcher is swapped for the
    // hall's. With any other value the patch is hidden and the hall stays closed to clicks.
    const int atlantis = MiniGameState(kAtlantisGameId);
    if (atlantis != 2) HideObject("CE-AquapolisCenter_patch-mg_f", 0.0f, 0.0f);
    if (atlantis == 1) {
        DisableCatcher(kAtlantisCatcher);
        EnableCatcher(kHallCatcher);
        if (!CentreFlag(kAtlantisWinShownKey)) {
            // The door to the hall opens by itself, once, after the device's win.
            SetGuiLevel(1);
            // The same half second as the door's delay, so the GUI level is due back at 0 when the
            // door is told to open.
            SetGuiLevelDelayed(0, 0.5f);
            if (m_hallDoor != nullptr) m_hallDoor->OpenAfter(0.5f);
            // Saved at once, because this method runs again after clicks and closed close-ups and
            // would otherwise open the door each time.
            SetCentreFlag(kAtlantisWinShownKey);
        }
        // Stands outside the one-time block: the doors are created anew at each InitScene with
        // their click area off, so later visits need this as well.
        if (m_hallDoor != nullptr) m_hallDoor->SetClickAreaVisible(true);
    }
    // The flag is set when her close-up opens, so the change of pose appears in the place once
    // that close-up is closed.
    if (CentreFlag(kChildCalmKey)) {
        HideObject(kGirlAfraid, 0.0f, 0.0f);
        PlayVao(kGirlCalm, 0.0f);
    }
    if (CentreFlag(kTridentTakenKey)) {
        HideObject("CE-TRIDENT", fade, 0.0f);
        DisableCatcher(kTridentCatcher);
    }
    // Read from the profile, not from the scene. It has to come last, since the blocks above may
    // have started her calm pose and enabled her catcher.
    if (GetProfileBool(kPlateauExitingKey, false)) {
        // The girl has gone home.
        HideObject(kGirlCalm, 0.0f, 0.0f);
        DisableCatcher(kChildCatcher);
    }
}

// An empty hand gets the hint text for this spot, while a wrong item in the hand gets the general
// refusal.
void CE_AquapolisCenter::Refuse(const wchar_t* blurb) {
    if (HeldItem() == kCentreEmptyHand)
        HoMsg::ShowWrongItem(blurb, 0.0f);
    else
        SayWrongItem();
}

void CE_AquapolisCenter::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    // Kept as a copy, so the checks below still see what was in the hand at the click even after
    // the panel has consumed it.
    const std::wstring held = HeldItem();
    const bool empty = held == kCentreEmptyHand;
    if (name == kBoardCatcher) {
        if (held == kBoard) {
            PlaySound("CE-AquapolisCenter/insert_wood_hard");
            // Must be saved before the UpdateLocation call below, which draws from the flags
            // alone: with the flag set, a fade of 0.5 brings the plank in, turns this catcher off
            // and turns the child's on.
            SetCentreFlag(kBoardUsedKey);
            MarkHintDone(kHintBoard);
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
            UpdateLocation(0.5f);
        } else {
            Refuse(L"BB_CE_AQUAPOLISCENTER_USE_BOARD_EMTY_CLICK");
        }
    } else if (name == kTridentCatcher) {
        // Things are picked up with an empty hand only; a held item is refused and the trident
        // stays where it is.
        if (!empty) {
            SayWrongItem();
            return;
        }
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(kTrident, 0.0f, 0.0f, 0.0f, 0.0f, false);
        MarkHintDone(kHintTrident);
        SetCentreFlag(kTridentTakenKey);
        UpdateLocation(0.5f);
    } else if (name == kGateCatcher) {
        if (empty) HoMsg::ShowText(L"BB_CE_AQUAPOLISCENTER_GATE_CLOSED", 0.0f);
    }
}

// ---- Close-ups ----

void CE_AquapolisCenter::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kStatueCloseUp) {
        HoMsg::ShowText(L"BB_CE_AQUAPOLISCENTER_STATUE_OPEN_CU", 0.0f);
        UpdateStatueCloseUp();
    } else if (closeUpName == kHidingPlaceCloseUp) {
        HoMsg::ShowText(L"BB_CE_AQUAPOLISCENTER_SECRET_PLACE_OPEN_CU", 0.0f);
        UpdateHidingPlaceCloseUp();
    } else if (closeUpName == kChildCloseUp) {
        HoMsg::ShowText(L"BB_CE_AQUAPOLISCENTER_CHILD_OPEN_CU", 0.0f);
        // Opening the close-up is enough to calm her. OnCloseUpClosed then refreshes the place,
        // where the afraid pose is replaced.
        SetCentreFlag(kChildCalmKey);
        UpdateChildCloseUp();
    } else if (closeUpName == kSourceCloseUp) {
        HoMsg::ShowText(L"BB_CE_AQUAPOLISCENTER_SOURCE_OPEN_CU", 0.0f);
        UpdateSourceCloseUp();
    }
}

void CE_AquapolisCenter::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    // The source is left out on purpose of this list: its crystal flag is saved before the death
    // ray plays, and a refresh here would change the gates ahead of the movie. OnMonologLinesDone
    // does that refresh instead.
    if (closeUpId == kStatueCloseUp || closeUpId == kHidingPlaceCloseUp || closeUpId == kChildCloseUp)
        UpdateLocation(0.0f);
}

void CE_AquapolisCenter::UpdateStatueCloseUp() {
    // Does nothing unless the statue is the close-up on screen; the other three refresh methods
    // begin with the same guard.
    if (GetCurrentCloseUpName() != kStatueCloseUp) return;
    CloseUpLoaderBase* statue = GetCurrentCloseUp();
    if (statue == nullptr) return;
    statue->HideObject(kStatueCube, 0.0f);
    statue->DisableCatcher(kTakeRodCatcher);
    // The rod is taken through its catcher, never by its own pick-up.
    if (BaseGameObj* rod = statue->FindObject(kRodPickUp)) rod->SetMouseEnabled(false);
    if (CentreFlag(kCubeUsedKey)) {
        statue->EnableCatcher(kTakeRodCatcher);
        statue->DisableCatcher(kUseCubeCatcher);
        // True until the cube has been shown once, so the slow opening runs straight after the
        // cube is placed and later visits go to the finished look.
        if (GetSceneBool(kFirstCubeShowKey, true)) {
            // The hand opens once, slowly.
            SetGuiLevel(1);
            // Covers both fades: the cube takes 0.5 seconds and the hand is gone after 0.5 + 0.5 =
            // 1.0.
            SetGuiLevelDelayed(0, 1.0f);
            statue->ShowObject(kStatueCube, 0.5f);
            if (BaseGameObj* hand = statue->FindObject(kClosedHand)) hand->FadeToDelayed(0.5f, 0, 0.5f);
            // Cleared while the fades are still running, so a close-up closed too early shows the
            // open hand at once next time.
            SetCentreFlag(kFirstCubeShowKey, false);
        } else {
            statue->ShowObject(kStatueCube, 0.0f);
            statue->HideObject(kClosedHand, 0.0f);
        }
    }
    // The rod was the last thing to do here. When OnCloseUpClosed follows, UpdateLocation hides
    // the staff in the place and turns off the statue's catcher.
    if (CentreFlag(kRodTakenKey)) statue->Close();
}

void CE_AquapolisCenter::UpdateHidingPlaceCloseUp() {
    if (GetCurrentCloseUpName() != kHidingPlaceCloseUp) return;
    CloseUpLoaderBase* place = GetCurrentCloseUp();
    if (place == nullptr) return;
    // Hides what the harpoon and the taken mosaic reveal; the blocks below show it again as far as
    // the flags allow.
    for (const char* name : {kHarpoonPatch, kMosaicPatch, kBrokenGlass, kMosaicObject})
        place->HideObject(name, 0.0f);
    place->DisableCatcher(kTakeMosaicCatcher);
    const bool anchor = CentreFlag(kAnchorTakenKey), mosaic = CentreFlag(kMosaicTakenKey);
    // Independent of the harpoon: the anchor can be taken before or after the shot.
    if (anchor) {
        place->HideObject(kAnchorObject, 0.0f);
        place->DisableCatcher(kTakeAnchorCatcher);
    }
    if (CentreFlag(kHarpoonUsedKey)) {
        // Shown at its last frame and not played: another run to the end would reach
        // OnVaoFinished, which consumes the item in the hand.
        place->ShowVaoLastFrame(kHarpoonVao, 0.0f);
        place->DisableCatcher(kUseHarpoonCatcher);
        place->EnableCatcher(kTakeMosaicCatcher);
        place->ShowObject(kMosaicPatch, 0.0f);
        place->ShowObject(kMosaicObject, 0.0f);
    }
    // Has to follow the harpoon block, which enables the mosaic catcher whenever the shot has been
    // made.
    if (mosaic) {
        place->DisableCatcher(kTakeMosaicCatcher);
        place->ShowObject(kBrokenGlass, 0.0f);
    }
    // If the anchor is taken first, the close-up stays open for the mosaic part; the second find,
    // whichever it is, closes it.
    if (mosaic && anchor) place->Close();
}

// Walks through her poses in story order: holding, giving, empty-handed. Each later block replaces
// the pose of the one before, so with both the talk finished and the coat of arms taken the last
// block decides the look.
void CE_AquapolisCenter::UpdateChildCloseUp() {
    if (GetCurrentCloseUpName() != kChildCloseUp) return;
    CloseUpLoaderBase* child = GetCurrentCloseUp();
    if (child == nullptr) return;
    child->DisableCatcher(kTakeCoatCatcher);
    child->DisableCatcher(kPreTakeCoatCatcher);
    child->HideObject(kCoatObject, 0.0f);
    child->DisableCatcher(kTalkCatcher);
    // Her short line answers only once the coat of arms is taken (step 4 below).
    child->DisableCatcher(kShortTalkCatcher);
    child->PlayVao(kGirlHolding, 0.0f);
    // Her talk is told until it has been heard to its end: a talk cut short by a quit is told again,
    // for only its end lets her hold out the coat of arms.
    if (!CentreFlag(kSpeakFinishedKey) && !m_monolog) {
        // The talk starts with an empty hand: a held item goes back to the panel.
        if (HeldItem() != kCentreEmptyHand) {
            // The hidden hand is shown again by OnMonologClosed. Without that call, items picked
            // up later could stay invisible in the hand.
            if (InventoryPanel* panel = CentrePanel(this)) panel->HideHandItem(0.0f);
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->CancelHandItem();
        }
        // The rest of this method still runs with the talk unfinished, so she keeps her holding
        // pose for now. OnMonologClosed saves kSpeakFinishedKey and calls this method again, which
        // brings the giving pose.
        StartMonolog(kTalkMonolog);
        SetCentreFlag(kFirstTalkKey, false);
    }
    if (CentreFlag(kSpeakFinishedKey)) {
        child->DisableCatcher(kTalkCatcher);
        child->EnableCatcher(kTakeCoatCatcher);
        child->HideObject(kGirlHolding, 0.0f);
        child->PlayVao(kGirlGiving, 0.0f);
    }
    if (CentreFlag(kCoatTakenKey)) {
        // Read before the flag is cleared at the end of this block: the refresh right after taking
        // the coat of arms fades over 0.5 seconds, later openings switch at once.
        const float fade = GetSceneBool(kCoatFirstTakenKey, true) ? 0.5f : 0.0f;
        child->DisableCatcher(kTakeCoatCatcher);
        child->EnableCatcher(kShortTalkCatcher);
        child->HideObject(kGirlGiving, fade);
        child->PlayVao(kGirlEmptyHand, fade);
        SetCentreFlag(kCoatFirstTakenKey, false);
    }
}

// Reads no flags, because the close-up can be entered only while the crystal is unused. It just
// prepares the look before the crystal.
void CE_AquapolisCenter::UpdateSourceCloseUp() {
    if (GetCurrentCloseUpName() != kSourceCloseUp) return;
    CloseUpLoaderBase* source = GetCurrentCloseUp();
    if (source == nullptr) return;
    for (const char* name : {kStream2, kStream1, kSourceCrystal})
        source->HideObject(name, 0.0f);
    for (const char* name : {kLight1, kLight2})
        if (BaseGameObj* light = source->FindObject(name)) light->SetPosition(kOffScreen, kOffScreen);
}

void CE_AquapolisCenter::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    const bool empty = held == kCentreEmptyHand;
    // May be null, so the effects of the harpoon and the crystal check it first.
    CloseUpLoaderBase* open = GetCurrentCloseUp();
    auto addItem = [this](const wchar_t* item) {
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
    };
    if (name == kUseCubeCatcher) {
        if (held == kCube) {
            PlaySound("CE-AquapolisCenter/put_cube");
            SetCentreFlag(kCubeUsedKey);
            // The step is also written to the profile under a key of its own; the look of this
            // scene depends on the scene flag alone.
            SetProfileBool(kSceneCubeUsedKey, true);
            SetGuiLevel(1);
            SetGuiLevelDelayed(0, 0.5f);
            MarkHintDone(kHintCube);
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
            UpdateStatueCloseUp();
        } else if (empty) {
            HoMsg::ShowWrongItem(L"BB_CE_AQUAPOLISCENTER_STATUE_CUBE_EMPTY_CLICK", 0.0f);
            PlaySound("CE-AquapolisCenter/click_stone_rock_statue");
        } else {
            SayWrongItem();
        }
    } else if (name == kTakeRodCatcher || name == kTakeAnchorCatcher || name == kTakeMosaicCatcher ||
               name == kTakeCoatCatcher || name == kShortTalkCatcher) {
        // One check serves all the pick-ups and the girl's short line: with an item in the hand
        // nothing is taken and no talk starts.
        if (!empty) {
            SayWrongItem();
            return;
        }
        if (name == kTakeRodCatcher) {
            // Saved before UpdateStatueCloseUp, which closes the close-up on seeing it.
            SetCentreFlag(kRodTakenKey);
            SetProfileBool(kSceneRodTakenKey, true);
            MarkHintDone(kHintRod);
            addItem(kRod);
            UpdateStatueCloseUp();
        } else if (name == kTakeAnchorCatcher) {
            SetCentreFlag(kAnchorTakenKey);
            MarkHintDone(kHintAnchor);
            addItem(kAnchor);
            UpdateHidingPlaceCloseUp();
        } else if (name == kTakeMosaicCatcher) {
            addItem(kMosaic);
            SetCentreFlag(kMosaicTakenKey);
            MarkHintDone(kHintMosaic);
            UpdateHidingPlaceCloseUp();
        } else if (name == kTakeCoatCatcher) {
            SetCentreFlag(kCoatTakenKey);
            MarkHintDone(kHintCoat);
            addItem(kCoat);
            UpdateChildCloseUp();
        } else {
            StartMonolog(kShortTalkMonolog);
        }
    } else if (name == kUseHarpoonCatcher) {
        if (held != kHarpoonGun) {
            Refuse(L"BB_CE_AQUAPOLISCENTER_SECRET_PLACE_USE_HARPON_EMPTY_CLICK");
            return;
        }
        SetGuiLevel(1);
        // The gun is only hidden here. OnVaoFinished consumes it and saves the flag, so a shot
        // that does not reach its end leaves the step undone.
        if (InventoryPanel* panel = CentrePanel(this)) panel->HideHandItem(0.25f);
        PlaySound("CE-AquapolisCenter/harpoon_use");
        if (open != nullptr) {
            open->PlayVao(kHarpoonVao, 0.0f);
            // The mosaic pieces are fully visible after 2.0 seconds, the moment at which
            // kEventHarpoon shows the harpoon in the place.
            for (const char* piece : {kMosaicPatch, kMosaicObject})
                if (BaseGameObj* obj = open->FindObject(piece)) obj->FadeToDelayed(2.0f, 255, 0.0f);
        }
        PostSceneEvent(kEventHarpoon, 2.0f);
    } else if (name == kUseCrystalCatcher) {
        if (held != kCrystal) {
            Refuse(L"BB_CE_AQUAPOLISCENTER_SOURCE_USE_CRYSTAL_EMPTY_CLICK");
            return;
        }
        SetGuiLevel(1);
        // Unlike the harpoon, the crystal is consumed and its flag saved at the click, before the
        // effects have run.
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        PlaySound("CE-AquapolisCenter/insert_crystal");
        if (open != nullptr) {
            open->ShowObject(kSourceCrystal, 0.5f);
            for (const char* stream : {kStream2, kStream1})
                if (BaseGameObj* obj = open->FindObject(stream)) obj->FadeToDelayed(0.5f, 255, 0.5f);
        }
        // Timeline from the click: the crystal is in after 0.5 seconds, when the sparks and lights
        // start; the streams are full at 1.0; the death ray begins at 2.0. The GUI level stays at
        // 1 until that last event sets it to 0.
        PostSceneEvent(kEventLight, 0.5f);
        PostSceneEvent(kEventDeathRay, 2.0f);
        MarkHintDone(kHintCrystal);
        SetCentreFlag(kCrystalUsedKey);
    }
}

void CE_AquapolisCenter::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    // Other animations end here too, the girl's included, and must not count as the shot.
    if (obj == nullptr || obj->GetName() != L"Harpoon_VAO") return;
    SetCentreFlag(kHarpoonUsedKey);
    MarkHintDone(kHintHarpoon);
    // Undoes the hiding done at the click before the item is consumed, so the hand is visible for
    // the next item.
    if (InventoryPanel* panel = CentrePanel(this)) panel->ShowHandItem(0.25f);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    SetGuiLevel(0);
    // Comes after the flag is saved, so the refresh enables the mosaic catcher.
    UpdateHidingPlaceCloseUp();
}

void CE_AquapolisCenter::OnVaoEventBegin(VertexAnimObj*, BaseGameObj*, int, int) {}

void CE_AquapolisCenter::OnVaoEventEnd(VertexAnimObj*, BaseGameObj*, int, int) {}

// ---- Timed events ----

void CE_AquapolisCenter::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    switch (id) {
    case kEventLight:
        // The event may fire after the close-up has been left; it then has no effect.
        if (CloseUpLoaderBase* source = OpenedCloseUp(kSourceCloseUp)) {
            if (MagicParticleEffect_ext* sparks = source->FindParticleEffectExt(kSparks)) sparks->Start();
            if (BaseGameObj* light = source->FindObject(kLight1)) light->SetPosition(489.0f, 247.0f);
            if (BaseGameObj* light = source->FindObject(kLight2)) light->SetPosition(478.0f, 315.0f);
        }
        break;
    case kEventHarpoon:
        ShowObject("CE-AquapolisCenter_patch-hole_f", 0.0f, 0.0f);
        ShowObject("CE-AquapolisCenter_harpoon_f", 0.0f, 0.0f);
        break;
    case kEventGirlIdle:
        if (CloseUpLoaderBase* child = OpenedCloseUp(kChildCloseUp)) {
            // Tells OnMonologClosed that she has already stopped talking and needs no change of
            // pose there.
            m_girlIdle = true;
            child->PlayVao(kGirlIdle, 0.0f);
            child->HideObject(kGirlTalk, 0.0f);
        }
        break;
    case kEventDeathRay:
        // Releases the level taken at the crystal's click, even if the source is no longer open.
        SetGuiLevel(0);
        if (CloseUpLoaderBase* source = OpenedCloseUp(kSourceCloseUp)) source->Close();
        StartMonolog(kDeathRayMonolog);
        break;
    default:
        break;
    }
}

// ---- Monologues ----

void CE_AquapolisCenter::StartMonolog(int id) {
    // The two movie monologues share one set of settings and have no panel; the two talks differ
    // only in their text. An unknown id starts nothing and leaves m_monolog as it was.
    const wchar_t* text = L"";
    int level = 2;
    bool atOnce = false, panel = true;
    switch (id) {
    case kOpeningMonolog:
    case kDeathRayMonolog:
        level = 1;
        atOnce = true;
        panel = false;
        break;
    case kTalkMonolog:
        text = L"BB_CE_AQUAPOLISCENTER_SPEAK_WITH_CHILD";
        break;
    case kShortTalkMonolog:
        text = L"BB_CE_AQUAPOLISCENTER_GIRL_SPEAK_WITHOUT_ATLANT";
        break;
    default:
        return;
    }
    // One line for each monologue. The movie ones are ended by OnMovieFinished.
    const std::vector<MonologLine> lines = {MonologLine{text, 1000.0f, -1.0f, true, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, level, id, lines, this, atOnce, false, true, panel);
    // Replaces the reference to the earlier monologue. UpdateChildCloseUp tests it so as not to
    // start the talk while one is held.
    m_monolog = monolog->GetRef();
}

// Her mouth stops by timer, not by the monologue. With 9 seconds of voice, closing at 5 finds
// m_girlIdle false, and OnMonologClosed changes the pose itself; closing at 12 finds it true, as
// the event has done so already.
void CE_AquapolisCenter::GirlTalks(const wchar_t* voice, float seconds) {
    m_girlIdle = false;
    PlayVoice(voice);
    PostSceneEvent(kEventGirlIdle, seconds);
    if (CloseUpLoaderBase* child = OpenedCloseUp(kChildCloseUp)) {
        child->HideObject(kGirlIdle, 0.0f);
        child->PlayVao(kGirlTalk, 0.0f);
    }
}

void CE_AquapolisCenter::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    switch (id) {
    case kOpeningMonolog:
        PlayAmbientLoop(kChildAmbient, false);
        FadeOutLoopingSound(kStreamLoop, kLoopSpeed);
        // The movie is removed and added again with 1 before it plays, while hideWorld is on. The
        // death ray's movie runs without hideWorld and skips this.
        if (BaseGameObj* movie = FindObject(kOpeningMovie)) {
            RemoveFromRender(movie);
            AddToRender(movie, 1);
        }
        PlayMovie(kOpeningMovie, 0.0f);
        break;
    case kDeathRayMonolog:
        PlayAmbientLoop(kDeathRayAmbient, false);
        FadeOutLoopingSound(kStreamLoop, kLoopSpeed);
        PlayMovie(kDeathRayMovie, 0.0f);
        break;
    case kTalkMonolog:
        GirlTalks(kTalkVoice, 9.0f);
        break;
    case kShortTalkMonolog:
        GirlTalks(kShortTalkVoice, 3.0f);
        break;
    default:
        break;
    }
}

void CE_AquapolisCenter::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    if (movie == nullptr) return;
    const std::wstring name = movie->GetName();
    // Ends the monologue that carries the movie; the clean-up follows in OnMonologLinesDone.
    if (name == L"START_MOV" || name == L"video_CE_Death_Ray") m_monolog.StopAfterCurrentLine();
}

void CE_AquapolisCenter::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    // The girl's talks are finished in OnMonologClosed; from here on it is about the two movies.
    if (id != kOpeningMonolog && id != kDeathRayMonolog) return;
    LoopSound(kStreamLoop, kLoopSpeed);
    PlayAmbientLoop(kCentreAmbient, true);
    const char* movieName = id == kOpeningMonolog ? kOpeningMovie : kDeathRayMovie;
    // The world returns in the same step that starts the movie's half-second fade, so the place is
    // there beneath it.
    if (id == kOpeningMonolog) hideWorld = false;
    if (auto* movie = FindObjectAs<MovieObj>(movieName)) movie->StopMovie(0.25f);
    HideObject(movieName, 0.5f, 0.0f);
    if (id == kOpeningMonolog) {
        SetSceneBool(kFirstLoadKey, false);
        JournalSystem::AddNote(true, kOpeningNote, this);
    } else {
        // The ray has cleared the gates: they stand open.
        if (m_gates != nullptr) m_gates->ShowOpened();
        // The first refresh of the place since the crystal was used: the source goes off, the
        // polyp object is hidden and the way to the plateau opens.
        UpdateLocation(0.0f);
    }
}

void CE_AquapolisCenter::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    LoopSound(kStreamLoop, kLoopSpeed);
    if (id == kTalkMonolog) {
        StopVoice();
        // Must precede UpdateChildCloseUp below, which would otherwise find the talk unheard and
        // not let her hold out the coat of arms.
        SetCentreFlag(kSpeakFinishedKey);
        JournalSystem::AddNote(true, kTalkNote, this);
        if (InventoryPanel* panel = CentrePanel(this)) panel->ShowHandItem(0.0f);
        if (!m_girlIdle) {
            if (CloseUpLoaderBase* child = OpenedCloseUp(kChildCloseUp)) {
                child->HideObject(kGirlTalk, 0.0f);
                child->PlayVao(kGirlIdle, 0.0f);
            }
        }
        // If the talk is closed after 4 seconds, the event is still 5 seconds away and would later
        // put the idle pose over the giving one.
        CancelEvent(kEventGirlIdle);
        UpdateChildCloseUp();
    } else if (id == kShortTalkMonolog) {
        StopVoice();
        // Stops the 3-second timer from changing her pose after the line is closed. No flag is
        // saved, so she can be asked again.
        CancelEvent(kEventGirlIdle);
        if (!m_girlIdle) {
            if (CloseUpLoaderBase* child = OpenedCloseUp(kChildCloseUp)) {
                child->PlayVao(kGirlIdle, 0.0f);
                child->HideObject(kGirlTalk, 0.0f);
            }
        }
    }
}

} // namespace Tide
