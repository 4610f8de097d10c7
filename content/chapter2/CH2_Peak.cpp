/*
 * Drives the mountain-top location: an alpinist's bag with a note, a flag to cut, ground to dig, a
 * toolbox to unlock and a cave flower that needs light. Clicks, pick-ups and finished animations
 * save a step as a scene value, then call the update routine of that place, which redraws the
 * scene and an open close-up from the saved values. InitScene runs the same routines on entry, so
 * a live action and a reload end in the same picture. Using a held item takes two stages: the
 * click holds the input and starts the effect, and a timed event or the end of an animation saves
 * the step and gives the input back. A step is therefore saved before its update routine is
 * called.
 */
#include "content/chapter2/CH2_Peak.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "content/shared/MacheteUse.h"
#include "framework/SoundEffectTable.h"
#include "framework/cHeavenClouds.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace peak {

// Catchers of the location.
constexpr const char* kBagCatcher = "CATCHER_CU_BAG";
constexpr const char* kFlagCatcher = "CATCHER_CU_FLAG";
constexpr const char* kPeakFlowerCatcher = "CATCHER_CU_FLOWER";
constexpr const char* kCaveCatcher = "CATCHER_CU_CAVE";
constexpr const char* kToolboxCatcher = "CATCHER_CU_TOOLBOX";
// The two ways out of the location open with progress: this one in UpdateFlower once the ground is
// dug, the next in UpdateToolbox once the box is open.
constexpr const char* kGameWay = "CATHCER_TELEPORT_MG";
constexpr const char* kSearchWay = "CATHCER_TELEPORT_HO";

// Close-up catchers.
constexpr const char* kMacheteCatcher = "CU1_FLAG_CLICK";
constexpr const char* kPeakNoteCatcher = "CU2_CATCHER_CU_BAG";
constexpr const char* kPageCatcher = "CU2_CATCHER_CU_BAG_PAPER";
constexpr const char* kSymbolCatcher = "CU3_CATCHER_CU_TOOLBOX";
constexpr const char* kScoopCatcher = "CU4_SCOOP_CLICK";
constexpr const char* kBowlerCatcher = "CU4_BOWLER_CLICK";
constexpr const char* kMirrorCatcher = "CU6_CATCHER_MIRROR";
constexpr const char* kPurpleCatcher = "CU6_CATCHER_FLOWER";
constexpr const char* kRuneCatcher = "CU6_CATCHER_RUNE";

// Animations.
constexpr const char* kFlagVao = "VAO_FLAG";
// Animation names are wide here because OnVaoFinished compares them with GetName; calls on a
// close-up take the narrow form, which is why the flower has both.
constexpr const wchar_t* kPeakMacheteVao = L"CU1_VAO_MACHETE";
constexpr const wchar_t* kMacheteVao2 = L"CU1_VAO_MACHETE2";
constexpr const wchar_t* kScoopVao = L"CU4_VAO_SCOOP";
constexpr const wchar_t* kFlowerVao = L"CU6_VAO_FLOWER";
constexpr const char* kFlowerVaoName = "CU6_VAO_FLOWER";

// Items.
constexpr const wchar_t* kPeakNothing = L"NOTHING";
constexpr const wchar_t* kSymbol = L"CH2-SCIENCE-SYMBOL";
constexpr const wchar_t* kScoop = L"CH2-CSOOP";
constexpr const wchar_t* kMirror = L"CH2-MIRROR";
constexpr const wchar_t* kPeakFlint = L"CH2-FLINT";
constexpr const wchar_t* kRake = L"CH2-BROKE-RAKE";
constexpr const wchar_t* kFlag = L"CH2-FLAG";
constexpr const wchar_t* kPurpleFlower = L"CH2-PURPLE-FLOWER";
constexpr const wchar_t* kRune = L"CH2-BOREAN-RUNE-4";

constexpr const wchar_t* kTryElse = L"bb_you_must_try_something_else";

// Names of the two collectible shells, matched in OnCollectibleTaken after widening. Each shell is
// also a condition for its close-up to count as finished.
constexpr const char* kFlowerShell = "CH2-Peak-FlowerCU_CH2-Peak-FlowerCU-shell_v";
constexpr const char* kBagShell = "CH2-Peak-AlpinistBagCU_CH2-Peak-AlpinistBagCU-shell_v";

constexpr float kHandFade = 0.25f;

// For live actions: waits out the delay, then fades up over 0.5. A missing close-up or object is
// passed over.
void FadeIn(CloseUpLoaderBase* closeUp, const char* name, float delay) {
    if (closeUp == nullptr) return;
    if (BaseGameObj* obj = closeUp->FindObject(name)) obj->FadeToDelayed(delay, 255, 0.5f);
}

// The counterpart of FadeIn for rebuilding from saved steps: the alpha is set at once, without a
// fade.
void SetAlphaIn(CloseUpLoaderBase* closeUp, const char* name, int alpha) {
    if (closeUp == nullptr) return;
    if (BaseGameObj* obj = closeUp->FindObject(name)) obj->SetAlpha(alpha);
}

// A null object gives an empty name, so OnVaoFinished(nullptr) matches no animation name and is
// told apart by the open close-up instead.
std::wstring ObjName(const BaseGameObj* obj) {
    return obj != nullptr ? obj->GetName() : std::wstring();
}

// Widens char by char without any decoding, so it suits plain ASCII names such as the ids in this
// code.
std::wstring Wide(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

} // namespace peak

using namespace peak;

CH2_Peak::CH2_Peak(TideAppBase* app, const std::string& backSceneId) : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH2_Peak::Create(TideAppBase* app) {
    return new CH2_Peak(app, kBackSceneId);
}

// A value never saved reads as false, so a new game starts with the steps undone.
bool CH2_Peak::Flag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// The click on the page stores this state plus one, so the unread, first-page and read constants
// have to follow one another in that order.
int CH2_Peak::NoteState() {
    return GetSceneInt(kNoteClickKey, kNoteUnread);
}

// The held item's picture fades while its place acts; the item stays on the cursor until the end.
void CH2_Peak::StartHeldItemUse() {
    // Level 1 stays until EndHeldItemUse or the machete branch of OnVaoFinished sets 0 again. A
    // new kind of item use needs such an end on each of its paths, or the input stays held.
    SetGuiLevel(1);
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(kHandFade);
}

// Gives the input back and brings the hand picture up again before the item is consumed; with
// consume false the item would stay in the hand.
void CH2_Peak::EndHeldItemUse(bool consume) {
    SetGuiLevel(0);
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->ShowHandItem(kHandFade);
    if (consume)
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
}

void CH2_Peak::GiveItem(const wchar_t* item) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

// ---- Entering ----

void CH2_Peak::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(L"Res/Sounds/Music/ambients/ambient_nature.ogg", true);
    // A game state of 1 means the pot game is won, and winning it is what counts as taking the
    // bowler. This has to come before UpdateFlower: with the flag set it shows pit3, without it
    // pit2.
    if (MiniGameState(kMiniGameId) == 1) {
        MarkHintDone(kHintBowler);
        SetSceneBool(kBowlerTakenKey, true);
    }
    LoopSound("CH2-Peak/wind_cold_loop", 5.0f);
    UpdateCaveFlower();
    UpdateAlpinistBag(0.0f);
    UpdateFlagStaff();
    UpdateFlower();
    UpdateToolbox();
    // Has to follow UpdateToolbox, which enables the search way whenever the box is open; this
    // call closes it again after a finished search.
    CheckPeakHoDone();
    CreatePeakClouds();
}

// The sky is decoration and reads no saved step. It starts with 5 clouds, and later ones come at
// delays between 20 and 30.
void CH2_Peak::CreatePeakClouds() {
    auto* clouds = new cHeavenClouds(this);
    clouds->SetInitialCount(5);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(29);
    clouds->SetHeightRange(10.0f, 60.0f);
    clouds->SetSpeedRange(0.02f, 0.03f);
    // The templates go in before the start: a sky started without any stays empty.
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_1", 368.0f, 140.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_2", 400.0f, 236.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_4", 384.0f, 214.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_5", 458.0f, 296.0f, false});
    clouds->Start();
}

// ---- Update routines ----

void CH2_Peak::UpdateAlpinistBag(float fade) {
    // The fade time reaches just the page change in the paper close-up; the other changes here are
    // immediate.
    const bool flint = Flag(kFlintTakenKey);
    const int note = NoteState();
    // The bag is done when the flint, the note and the shell are all dealt with. With the flint
    // taken and the note read but the shell left behind, the bag can still be opened.
    const bool finished = flint && note == kNoteRead && Flag(kBagShellKey);
    if (CloseUpLoaderBase* bag = OpenedCloseUp(kBagCloseUp)) {
        // The flint has to be taken before the note can be opened.
        if (flint)
            bag->EnableCatcher(kPeakNoteCatcher);
        else
            bag->DisableCatcher(kPeakNoteCatcher);
        if (note == kNoteRead) {
            // Comes after the flint test on purpose: that test has just enabled the note's
            // catcher, and a note already read must switch it off again.
            bag->HideObject("CH2-Peak-AlpinistBagCU_zapiska_f", 0.0f);
            bag->DisableCatcher(kPeakNoteCatcher);
        }
        if (finished) bag->Close();
    }
    if (CloseUpLoaderBase* paper = OpenedCloseUp(kPaperCloseUp)) {
        if (note == kNoteFirstPage) {
            // The first click on the page brings up list-1 with its text while list-2 and its text
            // fade out. An unread note leaves the paper as it is.
            paper->ShowObject("CH2-Peak-AlpinistBag-paperCU_list-1_f", fade);
            paper->ShowObject("TEXT_1", fade);
            paper->HideObject("CH2-Peak-AlpinistBag-paperCU_list-2_f", fade);
            paper->HideObject("TEXT_2", fade);
        } else if (note == kNoteRead) {
            // The second click ends the reading; the closing leads to OnCloseUpClosed, which adds
            // the journal note.
            paper->Close();
        }
    }
    if (Flag(kBagOpenedKey)) HideObject("CH2-Peak_closed-bag_f", 0.0f, 0.0f);
    if (finished) DisableCatcher(kBagCatcher);
}

void CH2_Peak::UpdateFlagStaff() {
    // One flag decides the whole place: until the flag is taken, the moving one stays and the
    // final picture is hidden; afterwards they change places and the close-up can't be opened any
    // more.
    const bool taken = Flag(kFlagTakenKey);
    if (taken)
        if (CloseUpLoaderBase* staff = OpenedCloseUp(kFlagCloseUp)) {
            staff->HideObject("CU1_FLAG", 0.0f);
            staff->Close();
        }
    if (taken) {
        ShowObject("CH2-Peak_flag-final_f", 0.0f, 0.0f);
        HideObject(kFlagVao, 0.0f, 0.0f);
        DisableCatcher(kFlagCatcher);
    } else {
        HideObject("CH2-Peak_flag-final_f", 0.0f, 0.0f);
    }
}

void CH2_Peak::UpdateFlower() {
    // Five saved values combine here: the game state, rake, digging, bowler and shell. The
    // close-up is set first, then the pictures of the scene, then the catchers.
    const int game = MiniGameState(kMiniGameId);
    const bool rake = Flag(kRakeTakenKey);
    const bool dug = Flag(kScoopUsedKey);
    const bool bowler = Flag(kBowlerTakenKey);
    const bool shell = Flag(kFlowerShellKey);

    if (CloseUpLoaderBase* bed = OpenedCloseUp(kFlowerCloseUp)) {
        if (!dug) {
            // The rake has to be taken before the ground can be dug.
            if (rake)
                bed->EnableCatcher(kScoopCatcher);
            else
                bed->DisableCatcher(kScoopCatcher);
        } else {
            // Once dug, the four ground layers go at once, so a reopened close-up doesn't depend
            // on the digging animation having been played.
            bed->DisableCatcher(kScoopCatcher);
            for (const char* ground : {"CH2-Peak-FlowerCU_ground-01_f", "CH2-Peak-FlowerCU_ground-02_f",
                                       "CH2-Peak-FlowerCU_ground-03_f", "CH2-Peak-FlowerCU_ground-04_f"})
                bed->HideObject(ground, 0.0f);
        }
        if (game == 1) {
            bed->HideObject("CH2-Peak-FlowerCU_kazanok-korni_f", 0.0f);
            if (bowler) bed->HideObject("CH2-Peak-FlowerCU_kazanok_f", 0.0f);
        }
        // The bowler can't be clicked: its flag is set in InitScene from the won game, so this
        // catcher stays off in every state.
        bed->DisableCatcher(kBowlerCatcher);
        if (bowler && shell) bed->Close();
    }

    // Hides the pictures that belong to later stages first, so that the branches below need to
    // show just the one that fits.
    for (const char* name : {"CH2-Peak_pit2_f", "CH2-Peak_pit3_f", "CH2-Peak_flower_f", "CH2-Peak_flower1_f",
                             "CH2-Peak_helmet_f", "CH2-Peak_helmet-wich-flower_f"})
        HideObject(name, 0.0f, 0.0f);
    // State 4 shares the pictures of a won game but not its hint. The pit pictures run: pit4 while
    // undug, pit1 when dug, pit2 after the game, pit3 once the bowler is taken.
    if (game == 1 || game == 4) {
        if (game == 1) MarkHintDone(kHintFlowerGame);
        HideObject("CH2-Peak_flower_f", 0.0f, 0.0f);
        HideObject("CH2-Peak_pit1_f", 0.0f, 0.0f);
        HideObject("CH2-Peak_pit4_f", 0.0f, 0.0f);
        if (bowler) {
            HideObject("CH2-Peak_pit2_f", 0.0f, 0.0f);
            ShowObject("CH2-Peak_pit3_f", 0.0f, 0.0f);
        } else {
            ShowObject("CH2-Peak_pit2_f", 0.0f, 0.0f);
            HideObject("CH2-Peak_pit3_f", 0.0f, 0.0f);
        }
    } else {
        if (dug) {
            HideObject("CH2-Peak_pit4_f", 0.0f, 0.0f);
            ShowObject("CH2-Peak_pit1_f", 0.0f, 0.0f);
        } else {
            // Before the digging pit4 is left untouched, so it keeps showing the undug ground.
            HideObject("CH2-Peak_pit1_f", 0.0f, 0.0f);
        }
        for (const char* name : {"CH2-Peak_pit2_f", "CH2-Peak_pit3_f", "CH2-Peak_flower1_f",
                                 "CH2-Peak_helmet_f", "CH2-Peak_helmet-wich-flower_f"})
            HideObject(name, 0.0f, 0.0f);
    }

    // After the win the close-up opens again, so that a shell left there can be taken. Dug but not
    // won, which includes state 4, the same spot leads into the game instead.
    if (dug && game == 1) {
        EnableCatcher(kPeakFlowerCatcher);
        DisableCatcher(kGameWay);
    } else if (dug) {
        DisableCatcher(kPeakFlowerCatcher);
        EnableCatcher(kGameWay);
    } else {
        DisableCatcher(kGameWay);
    }
    if (rake) HideObject("CH2-Peak_broke-rake_f", 0.0f, 0.0f);
    // Has to stay after the chain above, whose first branch enables this catcher again for a won
    // game.
    if (bowler && shell) DisableCatcher(kPeakFlowerCatcher);
}

void CH2_Peak::UpdateToolbox() {
    const bool open = Flag(kSymbolUsedKey);
    if (CloseUpLoaderBase* box = OpenedCloseUp(kToolboxCloseUp)) {
        for (const char* name : {"CH2-Peak-ToolboxCU_open-door_f", "CH2-Peak-ToolboxCU_znak-nauki_f",
                                 "CH2-Peak-ToolboxCU_zamok-open_f"})
            SetAlphaIn(box, name, open ? 255 : 0);
        // The open box is shown a moment, then the close-up closes.
        if (open) PostSceneEvent(kEventCloseBox, 1.0f);
    }
    // The closed-over state is drawn first, then the toolbox catcher and the search way trade
    // places: one leads on as the other is switched off.
    HideObject("CH2-Peak_opened-ho_f", 0.0f, 0.0f);
    if (open) {
        ShowObject("CH2-Peak_open-box-ho_f", 0.0f, 0.0f);
        EnableCatcher(kSearchWay);
        DisableCatcher(kToolboxCatcher);
    } else {
        HideObject("CH2-Peak_open-box-ho_f", 0.0f, 0.0f);
        DisableCatcher(kSearchWay);
    }
}

void CH2_Peak::CheckPeakHoDone() {
    // The key is the search's id with a fixed suffix, read from the profile rather than the scene.
    // Any value but 1 counts as not finished.
    if (GetProfileInt(Wide(kSearchId) + L"_complete_no_object_name", 0) != 1) return;
    DisableCatcher(kSearchWay);
    MarkHintDone(kHintSearch);
}

void CH2_Peak::UpdateCaveFlower() {
    // The order is mirror, flower, rune: the mirror makes the flower available, and taking the
    // flower makes the rune available.
    const bool mirror = Flag(kMirrorUsedKey);
    const bool flower = Flag(kFlowerTakenKey);
    const bool rune = Flag(kRuneTakenKey);
    if (CloseUpLoaderBase* cave = OpenedCloseUp(kCaveCloseUp)) {
        // Both pick-ups start switched off and at most one is enabled below. With the mirror
        // placed and the flower still there it is the flower; with the flower gone and the rune
        // left, the rune.
        cave->DisableCatcher(kPurpleCatcher);
        cave->DisableCatcher(kRuneCatcher);
        cave->HideObject(kFlowerVaoName, 0.0f);
        if (mirror) {
            cave->DisableCatcher(kMirrorCatcher);
            if (!flower) {
                // The last frame is the grown flower, so a return to the cave shows it without
                // playing the growth again.
                cave->ShowVaoLastFrame(kFlowerVaoName, 0.0f);
                cave->EnableCatcher(kPurpleCatcher);
            } else {
                cave->HideObject(kFlowerVaoName, 0.0f);
            }
            if (rune)
                cave->HideObject("CH2-RUNE-04", 0.0f);
            else if (flower)
                cave->EnableCatcher(kRuneCatcher);
            // The mirror and its light are set to full alpha directly, because after a reload no
            // fade has raised them.
            SetAlphaIn(cave, "CH2-Peak-CaveFlowerCU_mirror_f", 255);
            SetAlphaIn(cave, "CH2-Peak-CaveFlowerCU_cave-light_f", 255);
            SetAlphaIn(cave, "CH2-Peak-CaveFlowerCU_light-02_lm2", 255);
            cave->HideObject("CH2-Peak-CaveFlowerCU_flower-dark_f", 0.0f);
        } else {
            cave->HideObject("CH2-Peak-CaveFlowerCU_light-02_lm2", 0.0f);
            SetAlphaIn(cave, "CH2-Peak-CaveFlowerCU_mirror_f", 0);
            SetAlphaIn(cave, "CH2-Peak-CaveFlowerCU_cave-light_f", 0);
            cave->HideObject(kFlowerVaoName, 0.0f);
        }
        if (flower && rune) cave->Close();
    }
    HideObject("CH2-Peak_flower-02_f", 0.0f, 0.0f);
    HideObject("CH2-Peak_flower-light_lm2", 0.0f, 0.0f);
    // In the scene flower-01 stands until the mirror is placed, flower-02 and its light until the
    // flower is picked, and neither after that.
    if (mirror) {
        HideObject("CH2-Peak_flower-01_f", 0.0f, 0.0f);
        if (!flower) {
            ShowObject("CH2-Peak_flower-02_f", 0.0f, 0.0f);
            ShowObject("CH2-Peak_flower-light_lm2", 0.0f, 0.0f);
        }
    }
    if (rune) HideObject("CH2-Peak_RUNE-04_f", 0.0f, 0.0f);
    if (flower && rune) DisableCatcher(kCaveCatcher);
}

// ---- Timed events ----

void CH2_Peak::OnEvent(int id) {
    switch (id) {
    case kEventToolboxOpened:
        // The flag goes in before UpdateToolbox, which reads it to show the open box, free the
        // search way and post the closing event.
        SetSceneBool(kSymbolUsedKey, true);
        EndHeldItemUse(true);
        MarkHintDone(kHintToolbox);
        UpdateToolbox();
        break;
    case kEventCloseBox:
        if (CloseUpLoaderBase* box = OpenedCloseUp(kToolboxCloseUp))
            box->Close();
        else if (CloseUpLoaderBase* bed = OpenedCloseUp(kFlowerCloseUp))
            bed->Close();
        break;
    case kEventFlowerGrows:
        if (CloseUpLoaderBase* cave = OpenedCloseUp(kCaveCloseUp)) {
            cave->HideObject("CH2-Peak-CaveFlowerCU_flower-dark_f", 0.0f);
            // If the close-up lacks the animation its end is reported by hand, so the mirror step
            // is still saved and the input released.
            if (cave->FindVertexAnimObj(kFlowerVaoName) != nullptr)
                cave->PlayVao(kFlowerVaoName, 0.0f);
            else
                OnVaoFinished(nullptr);
        }
        break;
    default:
        break;
    }
}

// ---- Close-up clicks ----

void CH2_Peak::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    // An empty hand reads as the word NOTHING. Most places below follow one pattern: the right
    // item starts the action, an empty hand gets a hint, any other item gets the general refusal.
    const std::wstring held = HeldItem();
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    auto tryElse = [] { HoMsg::ShowText(kTryElse, 0.0f); };

    if (name == kMacheteCatcher) {
        if (held == kMacheteItem) {
            PlaySound("CH2-Peak/machete_flag");
            StartHeldItemUse();
            if (closeUp != nullptr) {
                closeUp->HideObject("CU1_FLAG", 0.0f);
                closeUp->PlayVao("CU1_VAO_MACHETE", 0.0f);
                // The end of this second animation completes the cut; the end of the first merely
                // hides its own object.
                closeUp->PlayVao("CU1_VAO_MACHETE2", 0.0f);
            }
            // Without the animation the cut ends at once rather than holding the input.
            if (closeUp == nullptr || closeUp->FindVertexAnimObj("CU1_VAO_MACHETE2") == nullptr)
                OnVaoFinished(nullptr);
        } else if (held == kPeakNothing) {
            PlaySound("CH2-Peak/cloth_03");
            HoMsg::ShowWrongItem(L"BB_CH1_PEAK_USE_MACHETE", 0.0f);
        } else {
            tryElse();
        }
    } else if (name == kPageCatcher) {
        // Paper, flower and rune are taken with an empty hand, so a held item is refused and
        // nothing changes.
        if (held != kPeakNothing) {
            tryElse();
            return;
        }
        const int note = NoteState();
        if (note == kNoteUnread || note == kNoteFirstPage) {
            // Two clicks read the note: unread becomes first page, first page becomes read. A
            // third finds neither state and does nothing.
            SetSceneInt(kNoteClickKey, note + 1);
            UpdateAlpinistBag(0.5f);
        }
    } else if (name == kSymbolCatcher) {
        if (held == kSymbol) {
            PlaySound("CH2-Peak/insert_metal_open_wood");
            StartHeldItemUse();
            // The sign fades in at once, the lock from 0.75 and the door from 1.25, when the event
            // saves the step. UpdateToolbox then posts the closing 1.0 later, about 2.25 after the
            // click.
            FadeIn(closeUp, "CH2-Peak-ToolboxCU_znak-nauki_f", 0.0f);
            FadeIn(closeUp, "CH2-Peak-ToolboxCU_zamok-open_f", 0.75f);
            FadeIn(closeUp, "CH2-Peak-ToolboxCU_open-door_f", 1.25f);
            PostSceneEvent(kEventToolboxOpened, 1.25f);
        } else if (held == kPeakNothing) {
            HoMsg::ShowWrongItem(L"BB_CH1_PEAK_USE_SCIENCE_SYMBOL", 0.0f);
        } else {
            tryElse();
        }
    } else if (name == kScoopCatcher) {
        if (held == kScoop) {
            PlaySound("CH2-Peak/shovel_dirt");
            StartHeldItemUse();
            VertexAnimObj* dig = closeUp != nullptr ? closeUp->FindVertexAnimObj("CU4_VAO_SCOOP") : nullptr;
            if (dig != nullptr) {
                // These ids come back in OnVaoEventBegin, where each removes one layer of ground.
                // They are added before the animation starts so that none can be passed unseen.
                for (int marker : {-210, -220, -230, -240})
                    dig->AddMarker(marker, nullptr);
                closeUp->PlayVao("CU4_VAO_SCOOP", 0.0f);
            } else {
                OnVaoFinished(nullptr);
            }
        } else if (held == kPeakNothing) {
            PlaySound("CH2-Peak/click_ground");
            HoMsg::ShowWrongItem(L"BB_CH1_PEAK_USE_SCOOP", 0.0f);
        } else {
            tryElse();
        }
    } else if (name == kMirrorCatcher) {
        if (held == kMirror) {
            PlaySound("CH2-Peak/put_mirror");
            StartHeldItemUse();
            if (closeUp != nullptr)
                if (BaseGameObj* mirror = closeUp->FindObject("CH2-Peak-CaveFlowerCU_mirror_f"))
                    mirror->FadeTo(255, 0.5f, 0);
            // The light starts 1.0 after the click, when the mirror's fade of 0.5 is over, and the
            // flower begins to grow at the same moment. The step is saved when the growth ends,
            // not here.
            FadeIn(closeUp, "CH2-Peak-CaveFlowerCU_cave-light_f", 1.0f);
            FadeIn(closeUp, "CH2-Peak-CaveFlowerCU_light-02_lm2", 1.0f);
            PostSceneEvent(kEventFlowerGrows, 1.0f);
        } else if (held == kPeakNothing) {
            HoMsg::ShowWrongItem(L"BB_CH1_PEAK_USE_MIRROR", 0.0f);
        } else {
            tryElse();
        }
    } else if (name == kPurpleCatcher) {
        if (held != kPeakNothing) {
            tryElse();
            return;
        }
        if (closeUp != nullptr) {
            // Switched off before the item is given, so that a second click during the fade can't
            // take the flower twice.
            closeUp->DisableCatcher(kPurpleCatcher);
            closeUp->HideObject(kFlowerVaoName, 0.5f);
        }
        GiveItem(kPurpleFlower);
        AdvanceAchievement(kFlowerAchievement, 1);
        // Saved for the scene, where it frees the rune in UpdateCaveFlower, and separately in the
        // profile.
        SetSceneBool(kFlowerTakenKey, true);
        SetProfileBool(kFlowerTakenProfileKey, true);
        MarkHintDone(kHintPurpleFlower);
        UpdateCaveFlower();
    } else if (name == kRuneCatcher) {
        if (held != kPeakNothing) {
            tryElse();
            return;
        }
        GiveItem(kRune);
        // As the rune comes last, UpdateCaveFlower finds both flags set after this, closes the
        // cave close-up and switches off its catcher.
        SetSceneBool(kRuneTakenKey, true);
        MarkHintDone(kHintRune);
        UpdateCaveFlower();
    } else if (held != kPeakNothing) {
        // Catchers without a branch of their own refuse a held item and ignore an empty hand.
        tryElse();
    }
}

// ---- Close-ups opened and closed ----

void CH2_Peak::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kBagCloseUp) {
        // Saved before the update, so the closed bag disappears from the scene on the first look
        // inside.
        SetSceneBool(kBagOpenedKey, true);
        UpdateAlpinistBag(0.0f);
        HoMsg::ShowWrongItem(L"BB_CH1_PEAK_CU_BAG", 0.0f);
    } else if (closeUpName == kPaperCloseUp) {
        UpdateAlpinistBag(0.0f);
    } else if (closeUpName == kFlagCloseUp) {
        UpdateFlagStaff();
        HoMsg::ShowWrongItem(L"BB_CH1_PEAK_CU_FLAG", 0.0f);
    } else if (closeUpName == kFlowerCloseUp) {
        UpdateFlower();
        HoMsg::ShowWrongItem(L"BB_CH1_PEAK_CU_FLOWER", 0.0f);
    } else if (closeUpName == kToolboxCloseUp) {
        UpdateToolbox();
        HoMsg::ShowWrongItem(L"BB_CH1_PEAK_CU_BOX", 0.0f);
    } else if (closeUpName == kCaveCloseUp) {
        UpdateCaveFlower();
        HoMsg::ShowWrongItem(L"BB_CH1_PEAK_CU_FLOWER_CAVE_OPEN", 0.0f);
    }
}

void CH2_Peak::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    // Closing the paper is what earns the journal note and the hint, whichever page was showing.
    if (closeUpId != kPaperCloseUp) return;
    JournalSystem::AddNote(true, kNoteAlpinist, this);
    MarkHintDone(kHintNote);
    UpdateAlpinistBag(0.0f);
}

// ---- Items and collectibles ----

void CH2_Peak::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kPeakFlint) {
        // The flint unlocks the note in the bag, and the rake below unlocks the digging; the
        // update enables the catcher at once in an open close-up.
        SetSceneBool(kFlintTakenKey, true);
        MarkHintDone(kHintFlint);
        UpdateAlpinistBag(0.0f);
    } else if (itemId == kRake) {
        SetSceneBool(kRakeTakenKey, true);
        MarkHintDone(kHintRake);
        UpdateFlower();
    }
}

void CH2_Peak::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    const std::wstring name = ObjName(obj);
    if (name == Wide(kFlowerShell)) {
        // The shell may be the last thing missing: with the bowler already taken, this update
        // closes the close-up and switches off its catcher.
        SetSceneBool(kFlowerShellKey, true);
        UpdateFlower();
    } else if (name == Wide(kBagShell)) {
        SetSceneBool(kBagShellKey, true);
        UpdateAlpinistBag(0.0f);
    }
}

// ---- Animations ----

void CH2_Peak::OnVaoFinished(VertexAnimObj* obj) {
    // Null stands for an animation that wasn't there to play. The base class is then skipped, and
    // the open close-up tells which step was meant.
    if (obj != nullptr) KeySceneBase::OnVaoFinished(obj);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp == nullptr) return;
    const std::wstring name = ObjName(obj);
    const std::string open = GetCurrentCloseUpName();
    if (name == kPeakMacheteVao) {
        closeUp->HideObject("CU1_VAO_MACHETE", 0.0f);
    } else if (name == kMacheteVao2 || (obj == nullptr && open == kFlagCloseUp)) {
        // A step already saved ends here, so a repeated report can't give a second flag. The
        // mirror and digging branches guard their held items in the same way.
        if (Flag(kFlagTakenKey)) return;
        SetSceneBool(kMacheteUsedKey, true);
        // The machete has its own ending through FinishMacheteUse instead of EndHeldItemUse, so
        // the GUI level has to be given back here.
        SetGuiLevel(0);
        FinishMacheteUse(GetInventoryPanel(), kHandFade);
        MarkHintDone(kHintFlag);
        ShowObject("CH2-Peak_flag-final_f", 0.0f, 0.0f);
        HideObject(kFlagVao, 0.0f, 0.0f);
        closeUp->Close();
        GiveItem(kFlag);
        // Saved before UpdateFlagStaff, which would otherwise hide the final flag shown a few
        // lines above.
        SetSceneBool(kFlagTakenKey, true);
        UpdateFlagStaff();
    } else if (name == kFlowerVao || (obj == nullptr && open == kCaveCloseUp)) {
        if (Flag(kMirrorUsedKey)) return;
        SetSceneBool(kMirrorUsedKey, true);
        EndHeldItemUse(true);
        MarkHintDone(kHintMirror);
        closeUp->ShowVaoLastFrame(kFlowerVaoName, 0.0f);
        UpdateCaveFlower();
    } else if (name == kScoopVao || (obj == nullptr && open == kFlowerCloseUp)) {
        if (Flag(kScoopUsedKey)) return;
        SetSceneBool(kScoopUsedKey, true);
        EndHeldItemUse(true);
        MarkHintDone(kHintDig);
        closeUp->Close();
        // The way into the pot opens with the dug ground before the player is carried through it.
        UpdateFlower();
        // Presses the way at its own position as if the player had clicked it. If the catcher
        // isn't found, the player stays in the scene.
        if (MotionCatcher* way = FindCatcher(kGameWay)) way->OnMouseDown(way, way->GetX(), way->GetY(), 0, 1);
    }
}

void CH2_Peak::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    // Other animations also report markers here; the digging alone is handled, and just while its
    // close-up is open.
    if (ObjName(obj) != kScoopVao) return;
    CloseUpLoaderBase* bed = OpenedCloseUp(kFlowerCloseUp);
    if (bed == nullptr) return;
    switch (eventId) {
    // The ids run against the layer numbers: -210 removes ground-04 and -240 ground-01. These
    // fades are for show, since UpdateFlower hides all four layers from the saved step.
    case -210:
        bed->HideObject("CH2-Peak-FlowerCU_ground-04_f", 0.5f);
        break;
    case -220:
        bed->HideObject("CH2-Peak-FlowerCU_ground-03_f", 0.5f);
        break;
    case -230:
        bed->HideObject("CH2-Peak-FlowerCU_ground-02_f", 0.5f);
        break;
    case -240:
        bed->HideObject("CH2-Peak-FlowerCU_ground-01_f", 0.5f);
        break;
    default:
        break;
    }
}

} // namespace Tide
