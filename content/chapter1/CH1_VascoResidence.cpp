/*
 * Runs the hall from saved scene flags: a click or an ended animation that moves the story on
 * saves its step, then calls a refresh routine that sets catchers, objects and lights from the
 * flags. InitScene calls all the refresh routines, so a return shows the last saved step.
 * Animation ends go through FinishVao, which is also called directly where an animation is
 * missing, so the story moves on either way. The refresh order counts, since RefreshFalcon
 * overrules RefreshMiniGameResult on the way into Vasco's room. Until the entry monologue's lines
 * are done, a cut-scene with a black cover runs first.
 */
#include "content/chapter1/CH1_VascoResidence.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "hints/HintGraph.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "hud/MapLocationTable.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"
#include "scenes/VaoDoors.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace {

// Scene catchers.
constexpr const char* kMoveForwardCatcher = "CATCHER_MOVE_FORWARD";
constexpr const char* kEagleCatcher = "CATCHER_EAGLE";
constexpr const char* kVascoRoomCatcher = "CATCHER_VascoRoom";
constexpr const char* kResidenceMiniGameCatcher = "CATCHER_CrystalMG";
constexpr const char* kDungeonWayCatcher = "CATCHER_TP_LEFT";
constexpr const char* kModelCatcher = "CATCHER_AquapolisCU";
constexpr const char* kTapestryCatcher = "CATCHER_GobelenCU";
constexpr const char* kFireplaceCatcher = "CATCHER_CrystalCU";
constexpr const char* kDungeonCatcher = "CATCHER_DungeonDoorCU";
// The hall's click areas that the dungeon door's close-up lies over and that may still answer while
// it is open. A close-up opens in its catcher's layer, and the dungeon door's catcher lies in a layer
// under them: while its close-up is open they are shut, so that it takes every click inside it.
constexpr const char* kUnderTheDungeonCloseUp[] = {kModelCatcher,     kTapestryCatcher,
                                                   kFireplaceCatcher, kResidenceMiniGameCatcher,
                                                   kVascoRoomCatcher, kEagleCatcher};

// Close-up catchers.
constexpr const char* kFigureSlot = "CU1_CATCHER_AQUAPOLIS";
constexpr const char* kKeyCatcher = "CU1_CATCHER_KEY";
constexpr const char* kEmptyKeySpace = "CU1_EMPTY_KEY_SPACE";
constexpr const char* kTurtleLock = "CU2_CATCHER_TURTLE_LOCK";
constexpr const char* kMadamCatcher = "CU2_CATCHER_MADAM";
constexpr const char* kValveCatcher = "CU2_CATCHER_VALVE";
constexpr const char* kTapestryCut = "CU3_CATCHER_GOBELEN";
constexpr const char* kFireIronCatcher = "CU3_CATCHER_FIRE_IRON";
constexpr const char* kCrystalCatcher = "CU4_CRYSTAL";

// Scene objects.
constexpr const char* kResidenceMovie = "MOV_EVIL_MAN";
constexpr const char* kVascoDoorVao = "VAO_VASKO_DOOR";
constexpr const char* kFires[] = {"FIRE_LEFT", "FIRE_LEFT2", "FIRE_RIGHT", "FIRE_MIDDLE"};
constexpr const char* kAllFires[] = {"FIRE_LEFT",   "FIRE_LEFT2",   "FIRE_RIGHT",
                                     "FIRE_MIDDLE", "FIRE_MIDDLE2", "FIRE_MIDDLE3"};
constexpr const char* kLampLight = "CH1-VascoResidence_lamplight_lm2";
constexpr const char* kRedLight = "CH1-VascoResidence_redlight_lm2";
constexpr const char* kRedLamp = "CH1-VascoResidence_redlamp_f";
constexpr const char* kCurtains = "VAO_CURITAINS_AFTER";
constexpr const char* kDeathRay = "CH1-VascoResidence_deathray_lm2";
constexpr const char* kMechanismCrystal = "CH1-VascoResidence_mg-crystal_f";
constexpr const char* kOpenOrb = "CH1-VascoResidence_open-orb_f";
constexpr const char* kModelKey = "CH1-VascoResidence_key_f";
constexpr const char* kTapestryPatch = "CH1-VascoResidence_gobelen-patch_f";
constexpr const char* kPoker = "CH1-VascoResidence_poker_o";
constexpr const char* kFireplaceCrystal = "CH1-VascoResidence_crystal-patch_f";
constexpr const char* kLock = "CH1-VascoResidence_lock_f";
constexpr const char* kDungeonParts[] = {"CH1-VascoResidence_brackets-wall_f",
                                         "CH1-VascoResidence_brackets-door_f",
                                         "CH1-VascoResidence_dungeon-door-close_f",
                                         "CH1-VascoResidence_open_f",
                                         "CH1-VascoResidence_closed_f",
                                         "CH1-VascoResidence_valve_f"};
constexpr const char* kEagleIdle = "VAO_EAGLE_IDLE";
constexpr const char* kNetVao = "VAO_NET";
constexpr const char* kEagleFall = "VAO_EAGLE_FALL";
constexpr const char* kEagleInNet = "VAO_EAGLE_IN_NET";

// Close-up objects.
constexpr const char* kNoTower = "CH1-VascoResidence-ModelCU_no-tower_f";
constexpr const char* kClosedTower = "CH1-VascoResidence-ModelCU_close-tower_f";
constexpr const char* kMagic = "PTC_MAGIC";
constexpr const char* kTapestryVao = "VAO_GOBELEN";
constexpr const char* kTapestryPieces[] = {"CH1-VascoResidence-GobelenCU_gobelen-patch-1_f",
                                           "CH1-VascoResidence-GobelenCU_gobelen-patch-2_f",
                                           "CH1-VascoResidence-GobelenCU_gobelen-patch-3_f"};
// Matched by index with the pieces above. The last piece starts to fade at 3.8, shortly before the
// GUI level that RefreshTapestry raises falls back at 4.0.
constexpr float kTapestryPieceDelays[] = {1.8f, 2.5f, 3.8f};
constexpr const char* kCrystalVao = "VAO_CRYSTAL";
constexpr const char* kCrystalFireLeft = "PTC_CRYSTAL_LEFT";
constexpr const char* kCrystalFireRight = "PTC_CRYSTAL_RIGHT";
constexpr const char* kValveVao = "VAO_VALVE";
constexpr const char* kBoltVao = "VAO_BOLT";
constexpr const char* kDoloresMovie = "dolores_movie";
constexpr const char* kResidenceKeyPatch = "CH1-VascoResidence-DungeonDoorCU_key-patch_f";
constexpr const char* kLockKey = "CH1-VascoResidence-DungeonDoorCU_key_f";
constexpr const char* kLockBody = "CH1-VascoResidence-DungeonDoorCU_lock_f";
constexpr const char* kLockFallen[] = {"CH1-VascoResidence-DungeonDoorCU_open-lock_f",
                                       "CH1-VascoResidence-DungeonDoorCU_-hain_f",
                                       "CH1-VascoResidence-DungeonDoorCU_chain-patch_f"};

// Items.
constexpr const wchar_t* kResidenceFigurine = L"CH3-AQUAPOLIS-TOWER-FIGURINE";
constexpr const wchar_t* kDungeonKey = L"CH1-KEY-DUNGEON";
constexpr const wchar_t* kNavaja = L"CH1-NAVAJA";
constexpr const wchar_t* kPokerItem = L"CH1-POKER";
constexpr const wchar_t* kCrystal = L"CH1-CRYSTAL";
constexpr const wchar_t* kResidenceNet = L"CH1-NET";
// What HeldItem gives for a click without an item. Such a click gets the hint text of its spot,
// while a wrong item gets kSomethingElse; on the turtle lock it is also what turns the key once
// the key is in.
constexpr const wchar_t* kResidenceNothing = L"NOTHING";

// Texts.
constexpr const wchar_t* kSomethingElse = L"bb_you_must_try_something_else";

// Sounds.
constexpr const wchar_t* kResidenceHomeAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";
constexpr const wchar_t* kResidenceCutSceneMusic = L"Res/Sounds/Music/movies/evil_man.ogg";
constexpr const wchar_t* kVascoVoice = L"Res/Sounds/voices/vasco_06.ogg";
constexpr const char* kFireplaceLoop = "CH1-VascoResidence/fireplace_loop";
constexpr const char* kFireplaceCloseUpLoop = "CH1-VascoResidence/fireplace_loop_closeup";
constexpr const char* kDoloresLoop = "CH1-VascoResidence/dolores_loop";
constexpr float kResidenceLoopSpeed = 5.0f;

constexpr float kResidenceHandFade = 0.25f;
// Used by RefreshFalcon for the back catcher, which keeps its x and only leaves the screen in y.
constexpr float kOutOfViewY = -5000.0f;

void AddToInventory(InventoryPanelBase* panel, const wchar_t* item) {
    if (panel != nullptr) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

} // namespace

CH1_VascoResidence::CH1_VascoResidence(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH1_VascoResidence::Create(TideAppBase* app) {
    return new CH1_VascoResidence(app, kBackSceneId);
}

// Reads the profile on every call, not the scene's own flags, and an unset value counts as false.
// Fires, loops, the falcon and the back catcher all depend on it.
bool CH1_VascoResidence::IsChapter3() {
    return GetProfileBool(kChapter3Key, false);
}

void CH1_VascoResidence::ConsumeHeld() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
}

// Plays the animation, or ends it on the spot when the close-up or the animation is missing.
// FinishVao may therefore run inside this call, so a caller has to save its flags and raise the
// GUI level before it, never after.
void CH1_VascoResidence::PlayCloseUpVao(CloseUpLoaderBase* closeUp, const char* name) {
    if (closeUp != nullptr && closeUp->FindVertexAnimObj(name) != nullptr)
        closeUp->PlayVao(name, 0.0f);
    else
        FinishVao(StringToWString(name));
}

void CH1_VascoResidence::SetFires(bool burning) {
    for (const char* name : kFires)
        if (auto* fire = FindObjectAs<MagicParticleEffect>(name)) {
            if (burning)
                fire->Start();
            else
                fire->Stop(true);
        }
}

// ---- Entering ----

void CH1_VascoResidence::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kResidenceHomeAmbient, true);
    // Forgets the pointer of an earlier entry, so that EndCutScene deletes only a cover made in
    // this one.
    m_cover = nullptr;

    // Both blocks run when the very first visit already falls in chapter 3. The link to the back
    // scene is then closed and opened again, so the order of the two leaves it open.
    if (!GetSceneBool(kFirstVisitKey, false)) {
        SetSceneBool(kFirstVisitKey, true);
        HintGraph::Close(StringToWString(kSceneId), StringToWString(kBackSceneId));
    }
    if (IsChapter3() && !GetSceneBool(kFirstVisitChapter3Key, false)) {
        SetSceneBool(kFirstVisitChapter3Key, true);
        HintGraph::Open(StringToWString(kSceneId), StringToWString(kBackSceneId));
    }

    // The door works on the same catcher that RefreshDungeon shuts until the valve's animation has
    // ended and opens from then on.
    m_dungeonDoor = new VaoDoors(this, L"DungeonDoor", 17, FindCatcher(kDungeonWayCatcher), nullptr);
    m_dungeonDoor->SetClickAreaVisible(true);
    m_dungeonDoor->SetSound("CH1-VascoResidence/prison_door_open");

    // The cut-scene plays at every entry until its end is saved. The cover spans 1280 by 768
    // around the centre 640, 384 and goes into layer 1; the movie itself waits for the monologue's
    // first line. The fireplace loop is left out here and started by EndCutScene instead.
    if (!GetSceneBool(kCutSceneEndKey, false)) {
        m_cover = new AnimSprite(this);
        AddToRender(m_cover, 1);
        m_cover->SetImage(std::string("IMAGE_FG_BLACK"), 0);
        m_cover->Place(0, 640.0f, 384.0f, 1280.0f, 768.0f);
        const std::vector<MonologLine> lines = {
            MonologLine{L"BB_CH1_VASCO_RESIDENCE_EVIL_VASCO", 1000.0f, 8.0f, true, 6.5f}};
        auto* monolog = new CutSceneMonolog(this, 3, kEntryMonolog, lines, this, false, false, true, false);
        m_monolog = monolog->GetRef();
    } else if (!IsChapter3()) {
        LoopSound(kFireplaceLoop, kResidenceLoopSpeed);
    }

    RefreshModel(0.0f, false);
    RefreshTapestry(0.0f, false);
    RefreshDungeon(0.0f, false);
    RefreshLights();
    RefreshMiniGameResult(0.0f);
    RefreshFireplace();
    // RefreshLights has stopped only the four fires of kFires. This loop also reaches FIRE_MIDDLE2
    // and FIRE_MIDDLE3, which SetFires does not touch.
    if (IsChapter3())
        for (const char* name : kAllFires)
            if (auto* fire = FindObjectAs<MagicParticleEffect>(name)) fire->Stop(true);
    // Has to come after RefreshMiniGameResult: a won game opens the catcher to Vasco's room, and
    // in chapter 3 this call shuts it again until the falcon is caught.
    RefreshFalcon();
}

// ---- Refresh routines ----

void CH1_VascoResidence::RefreshModel(float fadeTime, bool inCloseUp) {
    const bool figureUsed = GetSceneBool(kFigureUsedKey, false);
    CloseUpLoaderBase* closeUp = inCloseUp ? OpenedCloseUp(kModelCloseUp) : nullptr;
    if (closeUp != nullptr && figureUsed) {
        if (!GetSceneBool(kTowerPlayedKey, false)) {
            // The tower closes over the figurine and opens again on the key, once.
            SetSceneBool(kTowerPlayedKey, true);
            closeUp->HideObject(kNoTower, fadeTime);
            if (BaseGameObj* tower = closeUp->FindObject(kClosedTower)) {
                tower->FadeTo(255, fadeTime, Linear);
                // With the 0.5 that a click passes, the closed tower is full at 0.5, starts to
                // fade at 2 * 0.5 + 1 = 2.0 and is gone at 2.5. The magic runs from 0.5 + 0.75 =
                // 1.25 to 2 * 0.5 + 2 = 3.0, so it covers the opening.
                tower->FadeToDelayed(2.0f * fadeTime + 1.0f, 0, fadeTime);
            }
            PostSceneEvent(kEventMagicStart, fadeTime + 0.75f);
            PostSceneEvent(kEventMagicStop, 2.0f * fadeTime + 2.0f);
        } else {
            closeUp->HideObject(kNoTower, 0.0f);
            closeUp->HideObject(kClosedTower, 0.0f);
        }
        closeUp->DisableCatcher(kFigureSlot);
        closeUp->EnableCatcher(kKeyCatcher);
        closeUp->DisableCatcher(kEmptyKeySpace);
    } else if (closeUp != nullptr) {
        closeUp->DisableCatcher(kKeyCatcher);
        closeUp->DisableCatcher(kEmptyKeySpace);
    }
    if (figureUsed) {
        ShowObject(kOpenOrb, fadeTime, 0.0f);
        ShowObject(kModelKey, fadeTime, 0.0f);
    } else {
        HideObject(kOpenOrb, fadeTime, 0.0f);
        HideObject(kModelKey, fadeTime, 0.0f);
    }
    // Must follow the block above, which shows the key whenever the figurine has been used. A
    // taken key hides it again and shuts the way into the close-up.
    if (GetSceneBool(kKeyTakenKey, false)) {
        DisableCatcher(kModelCatcher);
        HideObject(kModelKey, fadeTime, 0.0f);
    }
}

// Shows the tapestry as whole, being cut or cut, and hands over the poker. The poker is given here
// and not at the click, so an entry after an interrupted click still gives it.
void CH1_VascoResidence::RefreshTapestry(float fadeTime, bool inCloseUp) {
    const bool cut = GetSceneBool(kNavajaUsedKey, false);
    CloseUpLoaderBase* closeUp = inCloseUp ? OpenedCloseUp(kTapestryCloseUp) : nullptr;
    if (closeUp != nullptr) {
        if (BaseGameObj* vao = closeUp->FindObject(kTapestryVao))
            vao->SetClipRect(886.0f, 297.0f, 368.0f, 364.0f);
        // The cut is saved at the click, its end only by FinishVao. A close-up left between the
        // two therefore plays the cutting from the start when it is opened again.
        if (cut && !GetSceneBool(kTapestryEndKey, false)) {
            SetGuiLevel(1);
            SetGuiLevelDelayed(0, 4.0f);
            closeUp->DisableCatcher(kTapestryCut);
            closeUp->EnableCatcher(kFireIronCatcher);
            PlaySound("CH1-VascoResidence/knife_wallpaper");
            for (int i = 0; i < 3; ++i)
                if (BaseGameObj* piece = closeUp->FindObject(kTapestryPieces[i]))
                    piece->FadeToDelayed(kTapestryPieceDelays[i], 0, 0.5f);
            // If the animation is missing, FinishVao calls this routine again from inside this
            // line. kTapestryEndKey is saved by then, so the inner call takes the other branch and
            // the recursion ends.
            PlayCloseUpVao(closeUp, kTapestryVao);
        } else if (cut) {
            for (const char* piece : kTapestryPieces)
                closeUp->HideObject(piece, 0.0f);
            closeUp->DisableCatcher(kTapestryCut);
        }
        // The separate flag makes this a single close: later refreshes find it set and leave the
        // close-up alone.
        if (cut && GetSceneBool(kFireIronTakenKey, false) && !GetSceneBool(kTapestryClosedKey, false)) {
            SetSceneBool(kTapestryClosedKey, true);
            closeUp->Close();
        }
        // Until the tapestry is cut, the fire iron behind it cannot be clicked.
        if (!cut) closeUp->DisableCatcher(kFireIronCatcher);
    }
    if (cut) HideObject(kTapestryPatch, fadeTime, 0.0f);
    if (GetSceneBool(kFireIronTakenKey, false)) {
        // Refreshes run at entries and after other close-ups too, so the flag keeps the poker from
        // being added again each time.
        if (!GetSceneBool(kPokerGivenKey, false)) {
            SetSceneBool(kPokerGivenKey, true);
            AddToInventory(GetInventoryPanel(), kPokerItem);
            MarkHintDone(kHintPoker);
        }
        DisableCatcher(kTapestryCatcher);
        HideObject(kPoker, fadeTime, 0.0f);
    }
}

// Runs the crystal's close-up and, once its animation has ended, gives the crystal. Called without
// the close-up open, it sets only the hall.
void CH1_VascoResidence::RefreshFireplace() {
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kFireplaceCloseUp)) {
        for (const char* name : {kCrystalFireLeft, kCrystalFireRight, kCrystalVao})
            if (BaseGameObj* obj = closeUp->FindObject(name))
                obj->SetClipRect(748.0f, 357.0f, 464.0f, 376.0f);
        // The poker is saved as used before the crystal is out. A close-up left in between plays
        // the animation again at the next opening, and the return keeps the crystal from being
        // given before FinishVao has saved the end.
        if (GetSceneBool(kPokerUsedKey, false) && !GetSceneBool(kCrystalEndKey, false)) {
            SetGuiLevel(1);
            PlaySound("CH1-VascoResidence/take_crystal");
            PlayCloseUpVao(closeUp, kCrystalVao);
            return;
        }
        if (GetSceneBool(kCrystalEndKey, false)) closeUp->Close();
    }
    if (GetSceneBool(kCrystalEndKey, false)) {
        // The crystal is added at the first refresh that finds the end saved; later ones only hide
        // the patch and shut the catcher again.
        if (!GetSceneBool(kCrystalGivenKey, false)) {
            SetSceneBool(kCrystalGivenKey, true);
            AddToInventory(GetInventoryPanel(), kCrystal);
            MarkHintDone(kHintCrystal);
        }
        HideObject(kFireplaceCrystal, 0.0f, 0.0f);
        DisableCatcher(kFireplaceCatcher);
    }
}

// Follows the dungeon door through its saved steps: key in the lock, lock turned, lock fallen,
// valve turned. The close-up part shows the lock and the valve, and the part below it sets the
// hall, where the way down opens only with kValveEndKey.
void CH1_VascoResidence::RefreshDungeon(float fadeTime, bool inCloseUp) {
    CloseUpLoaderBase* closeUp = inCloseUp ? OpenedCloseUp(kDungeonCloseUp) : nullptr;
    const bool lockTurned = GetSceneBool(kLockTurnedKey, false);
    if (closeUp != nullptr) {
        if (!GetSceneBool(kKeyUsedKey, false)) {
            closeUp->DisableCatcher(kValveCatcher);
        } else {
            closeUp->HideObject(kResidenceKeyPatch, fadeTime);
            if (lockTurned) {
                if (!GetSceneBool(kValveArmedKey, false)) {
                    SetSceneBool(kValveArmedKey, true);
                    closeUp->DisableCatcher(kTurtleLock);
                    // The valve's catcher opens one second after the lock is turned, through
                    // OnEvent. If the close-up has gone by then, the event does nothing and the
                    // branch below opens the catcher at the next visit.
                    PostSceneEvent(kEventValveArmed, 1.0f);
                } else {
                    // Reopened after the lock was turned (also when left before the valve was armed):
                    // the lock is done with and the valve turns.
                    closeUp->DisableCatcher(kTurtleLock);
                    closeUp->EnableCatcher(kValveCatcher);
                }
                // The lock falls in stages, once. With a fade of 0.5 the key goes from 0 to 0.5,
                // the lock body from 0.5 to 1.0 and the fallen parts from 1.0 to 1.5; the GUI
                // level returns to 0 at 2.0. At a later opening all of them are hidden without a
                // fade.
                if (!GetSceneBool(kLockHiddenKey, false)) {
                    SetSceneBool(kLockHiddenKey, true);
                    SetGuiLevel(1);
                    SetGuiLevelDelayed(0, 2.0f);
                    if (BaseGameObj* key = closeUp->FindObject(kLockKey)) key->FadeTo(0, fadeTime, Linear);
                    if (BaseGameObj* lock = closeUp->FindObject(kLockBody))
                        lock->FadeToDelayed(0.5f, 0, fadeTime);
                    for (const char* name : kLockFallen)
                        if (BaseGameObj* obj = closeUp->FindObject(name))
                            obj->FadeToDelayed(1.0f, 0, fadeTime);
                } else {
                    closeUp->HideObject(kLockKey, 0.0f);
                    closeUp->HideObject(kLockBody, 0.0f);
                    for (const char* name : kLockFallen)
                        closeUp->HideObject(name, 0.0f);
                }
            }
        }
    }
    if (lockTurned)
        HideObject(kLock, fadeTime, 0.0f);
    else
        ShowObject(kLock, fadeTime, 0.0f);
    // The end of the valve swaps the two catchers: the one for the close-up is shut and the one
    // for the way through is opened.
    if (GetSceneBool(kValveEndKey, false)) {
        for (const char* name : kDungeonParts)
            HideObject(name, 0.0f, 0.0f);
        DisableCatcher(kDungeonCatcher);
        EnableCatcher(kDungeonWayCatcher);
    } else {
        DisableCatcher(kDungeonWayCatcher);
    }
}

// Applies the result of the crystal mini-game, where state 1 is the won game. After a win it runs
// twice: the first call plays the door and returns, and the second, from FinishVao, saves the door
// as open.
void CH1_VascoResidence::RefreshMiniGameResult(float fadeTime) {
    const int state = MiniGameState(kMiniGameId);
    if (state == 2)
        HideObject(kMechanismCrystal, fadeTime, 0.0f);
    else
        ShowObject(kMechanismCrystal, fadeTime, 0.0f);
    if (state != 1) {
        MarkHintDone(kHintMiniGame);
        HideObject(kDeathRay, 0.0f, 0.0f);
        DisableCatcher(kVascoRoomCatcher);
        return;
    }
    // The return leaves kVascoDoorOpenKey unset while the door moves. The GUI level stays at 1
    // until FinishVao sets it back, also when the door has no animation and FinishVao is called
    // right here.
    if (TakeMiniGameWinOnce(kMiniGameId)) {
        // The first return from the won game: the death ray shines and opens the door.
        SetGuiLevel(1);
        ShowObject(kDeathRay, fadeTime, 0.0f);
        if (FindObjectAs<VertexAnimObj>(kVascoDoorVao) != nullptr)
            PlayVao(kVascoDoorVao, 0.0f);
        else
            FinishVao(StringToWString(kVascoDoorVao));
        return;
    }
    SetSceneBool(kVascoDoorOpenKey, true);
    DisableCatcher(kMoveForwardCatcher);
    // At later entries the door is put straight into its last frame, so it stands open without
    // playing again.
    if (FindObjectAs<VertexAnimObj>(kVascoDoorVao) != nullptr) ShowVaoLastFrame(kVascoDoorVao, 0.0f);
    EnableCatcher(kVascoRoomCatcher);
    DisableCatcher(kResidenceMiniGameCatcher);
    // After the door's animation the call comes with 0.5, so the ray fades over 4 * 0.5 = 2.0; at
    // an entry the fade is 0 and it goes at once.
    HideObject(kDeathRay, 4.0f * fadeTime, 0.0f);
}

void CH1_VascoResidence::RefreshLights() {
    ShowLights(GetSceneBool(kCutSceneEndKey, false));
}

// Takes the state as a parameter instead of reading the flag, because OnMovieFinished needs the
// later look before the cut-scene is saved as seen. The branch for a running cut-scene leaves the
// lamps as they are and only stops the fires and hides the curtains.
void CH1_VascoResidence::ShowLights(bool cutSceneOver) {
    if (cutSceneOver) {
        SetFires(!IsChapter3());
        HideObject(kLampLight, 0.0f, 0.0f);
        HideObject(kRedLight, 0.0f, 0.0f);
        HideObject(kRedLamp, 0.0f, 0.0f);
        ShowObject(kCurtains, 0.0f, 0.0f);
    } else {
        SetFires(false);
        HideObject(kCurtains, 0.0f, 0.0f);
    }
}

// Outside chapter 3 there is no falcon and no way back, and the early return leaves the catcher of
// Vasco's room as RefreshMiniGameResult set it. In chapter 3 that catcher depends on the falcon
// alone: shut while it is free, open once it is caught.
void CH1_VascoResidence::RefreshFalcon() {
    if (!IsChapter3()) {
        DisableCatcher(kEagleCatcher);
        HideObject(kEagleIdle, 0.0f, 0.0f);
        HideObject(kEagleInNet, 0.0f, 0.0f);
        if (BaseGameObj* back = GetBackCatcher()) back->SetPosition(back->GetX(), kOutOfViewY);
        return;
    }
    if (GetSceneBool(kFalconCaughtKey, false)) {
        DisableCatcher(kEagleCatcher);
        ShowVaoLastFrame(kEagleFall, 0.0f);
        HideObject(kEagleIdle, 0.0f, 0.0f);
        HideObject(kEagleInNet, 0.0f, 0.0f);
        EnableCatcher(kVascoRoomCatcher);
    } else {
        EnableCatcher(kEagleCatcher);
        ShowObject(kEagleIdle, 0.0f, 0.0f);
        HideObject(kEagleInNet, 0.0f, 0.0f);
        DisableCatcher(kVascoRoomCatcher);
    }
}

// ---- Timed events ----

void CH1_VascoResidence::OnEvent(int id) {
    if (id == kEventValveArmed) {
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kDungeonCloseUp))
            closeUp->EnableCatcher(kValveCatcher);
    } else if (id == kEventMagicStart || id == kEventMagicStop) {
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kModelCloseUp);
        auto* magic =
            closeUp != nullptr ? dynamic_cast<MagicParticleEffect*>(closeUp->FindObject(kMagic)) : nullptr;
        if (magic == nullptr) return;
        if (id == kEventMagicStart)
            magic->Start();
        else
            magic->Stop(false);
    }
}

// ---- Clicks ----

void CH1_VascoResidence::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kMoveForwardCatcher) {
        // Once the door is open a click here says nothing; RefreshMiniGameResult shuts this
        // catcher too.
        if (!GetSceneBool(kVascoDoorOpenKey, false))
            HoMsg::ShowWrongItem(L"BB_CH1_VASCO_RESIDENCE_VASCO_DOOR", 0.0f);
    } else if (name == kEagleCatcher) {
        if (held == kResidenceNet) {
            PlaySound("CH1-VascoResidence/catch_hawk");
            // The net is only hidden while it flies. It is used up when the falcon's fall ends,
            // together with the saved flag, so an interrupted catch leaves the net with the player
            // and the falcon free.
            if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel()))
                panel->HideHandItem(kResidenceHandFade);
            SetGuiLevel(1);
            PlayVao(kNetVao, 0.0f);
        } else if (held == kResidenceNothing) {
            PlaySound("CH1-VascoResidence/click_hawk");
            HoMsg::ShowWrongItem(L"BB_CH1_VASCO_RESIDENCE_USE_NET", 0.0f);
        } else {
            HoMsg::ShowText(kSomethingElse, 0.0f);
        }
    }
}

void CH1_VascoResidence::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kFigureSlot) {
        if (held == kResidenceFigurine) {
            PlaySound("CH1-VascoResidence/insert_sphere");
            SetGuiLevel(1);
            SetGuiLevelDelayed(0, 1.0f);
            // The flag has to be saved before RefreshModel, which reads it to decide that the
            // tower plays.
            SetSceneBool(kFigureUsedKey, true);
            ConsumeHeld();
            RefreshModel(0.5f, true);
            MarkHintDone(kHintFigure);
        } else if (held == kResidenceNothing) {
            HoMsg::ShowWrongItem(L"BB_CH1_VASCO_RESIDENCE_AQUAPOLIS", 0.0f);
        } else {
            HoMsg::ShowText(kSomethingElse, 0.0f);
        }
    } else if (name == kKeyCatcher) {
        // The key is given once: a second click while the close-up closes gives nothing more.
        if (GetSceneBool(kKeyTakenKey, false)) return;
        SetSceneBool(kKeyTakenKey, true);
        AddToInventory(GetInventoryPanel(), kDungeonKey);
        MarkHintDone(kHintKey);
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kModelCloseUp)) closeUp->Close();
        // The flag saved above makes this refresh hide the key in the hall and shut the model's
        // catcher, so the close-up cannot be opened for the key again.
        RefreshModel(0.3f, true);
    } else if (name == kTurtleLock) {
        // One catcher serves two steps. First the dungeon key goes in, then a click without an
        // item turns it. Other items, and clicks after the lock has been turned, end in the
        // general text.
        const bool keyUsed = GetSceneBool(kKeyUsedKey, false);
        if (!keyUsed && held == kDungeonKey) {
            PlaySound("CH1-VascoResidence/insert_key");
            SetSceneBool(kKeyUsedKey, true);
            ConsumeHeld();
            MarkHintDone(kHintKeyInLock);
            RefreshDungeon(0.3f, true);
        } else if (!keyUsed && held == kResidenceNothing) {
            PlaySound("CH1-VascoResidence/click_chain");
            HoMsg::ShowWrongItem(L"BB_CH1_VASCO_RESIDENCE_USE_KEY", 0.0f);
        } else if (keyUsed && held == kResidenceNothing && !GetSceneBool(kLockTurnedKey, false)) {
            PlaySound("CH1-VascoResidence/open_skeleon_lock");
            SetSceneBool(kLockTurnedKey, true);
            MarkHintDone(kHintLockTurned);
            RefreshDungeon(0.5f, true);
        } else {
            HoMsg::ShowText(kSomethingElse, 0.0f);
        }
    } else if (name == kMadamCatcher) {
        HoMsg::ShowText(L"BB_CH1_VASCO_RESIDENCE_MADAM", 0.0f);
    } else if (name == kValveCatcher) {
        // The level is raised first because PlayCloseUpVao may call FinishVao at once, which sets
        // it back to 0; in the other order it would stay at 1. The bolt only plays along, as
        // FinishVao has no branch for it and the valve's end moves the story on.
        SetGuiLevel(1);
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kDungeonCloseUp);
        if (closeUp != nullptr && closeUp->FindVertexAnimObj(kBoltVao) != nullptr)
            closeUp->PlayVao(kBoltVao, 0.0f);
        PlayCloseUpVao(closeUp, kValveVao);
    } else if (name == kTapestryCut) {
        if (held == kNavaja) {
            // Saved before the refresh, which starts the cutting only when it finds this flag set.
            SetSceneBool(kNavajaUsedKey, true);
            ConsumeHeld();
            RefreshTapestry(0.3f, true);
            MarkHintDone(kHintNavaja);
        } else if (held == kResidenceNothing) {
            PlaySound("CH1-VascoResidence/cloth_02");
            HoMsg::ShowWrongItem(L"BB_CH1_VASCO_RESIDENCE_USE_NAVAJA", 0.0f);
        } else {
            HoMsg::ShowText(kSomethingElse, 0.0f);
        }
    } else if (name == kFireIronCatcher) {
        // A repeated click stops here; the poker itself is given by RefreshTapestry.
        if (GetSceneBool(kFireIronTakenKey, false)) return;
        SetSceneBool(kFireIronTakenKey, true);
        RefreshTapestry(0.0f, true);
    } else if (name == kCrystalCatcher) {
        if (held == kPokerItem) {
            // RefreshFireplace starts the crystal's animation on this flag, so it comes first.
            SetSceneBool(kPokerUsedKey, true);
            ConsumeHeld();
            RefreshFireplace();
            MarkHintDone(kHintPokerUsed);
        } else if (held == kResidenceNothing) {
            HoMsg::ShowWrongItem(L"BB_CH1_VASCO_RESIDENCE_USE_POKER", 0.0f);
        } else {
            HoMsg::ShowText(kSomethingElse, 0.0f);
        }
    }
}

// ---- Close-ups ----

void CH1_VascoResidence::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kModelCloseUp) {
        RefreshModel(0.0f, true);
    } else if (closeUpName == kDungeonCloseUp) {
        for (const char* name : kUnderTheDungeonCloseUp)
            DisableCatcher(name);
        LoopSound(kDoloresLoop, kResidenceLoopSpeed);
        // Runs after the hall's areas are shut and only sets the dungeon door's own catchers, so
        // it opens none of them again.
        RefreshDungeon(0.0f, true);
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kDungeonCloseUp);
        if (closeUp != nullptr) {
            if (MovieObj* movie = closeUp->FindMovieObj(kDoloresMovie)) {
                closeUp->PlayMovie(kDoloresMovie, 0.0f);
                movie->SetLooped();
            }
        }
    } else if (closeUpName == kTapestryCloseUp) {
        RefreshTapestry(0.0f, true);
    } else if (closeUpName == kFireplaceCloseUp) {
        // The loop starts under the same chapter test that OnCloseUpClosed uses to fade it out, so
        // the two have to change together.
        if (!IsChapter3()) LoopSound(kFireplaceCloseUpLoop, kResidenceLoopSpeed);
        RefreshFireplace();
    }
}

void CH1_VascoResidence::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kFireplaceCloseUp) {
        if (!IsChapter3()) FadeOutLoopingSound(kFireplaceCloseUpLoop, kResidenceLoopSpeed);
    } else if (closeUpId == kDungeonCloseUp) {
        FadeOutLoopingSound(kDoloresLoop, kResidenceLoopSpeed);
        // The areas the dungeon door's close-up shut come back, and the saved steps shut again what
        // is done.
        for (const char* name : kUnderTheDungeonCloseUp)
            EnableCatcher(name);
        // The loop above opens all six areas, including those already done with. The model,
        // tapestry and fireplace refreshes shut their own, the mini-game's shuts its catcher and
        // sets Vasco's room, and the falcon's must stay last, since it has the final word on that
        // room in chapter 3.
        RefreshModel(0.0f, false);
        RefreshTapestry(0.0f, false);
        RefreshFireplace();
        RefreshMiniGameResult(0.0f);
        RefreshFalcon();
    }
}

// ---- Animations ----

void CH1_VascoResidence::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    // The test comes before the comparison below: without the door in the scene FindObject could
    // give null, and a null obj would then pass for the door.
    if (obj == nullptr) return;
    if (obj == FindObject(kVascoDoorVao)) {
        FinishVao(StringToWString(kVascoDoorVao));
        return;
    }
    FinishVao(obj->GetName());
}

// The one place where an animation's end moves the story on, reached from OnVaoFinished or
// directly when there was nothing to play. Names without a branch are ignored. The flag is saved
// before the refresh, because the refresh would otherwise start the same animation again.
void CH1_VascoResidence::FinishVao(const std::wstring& name) {
    const std::string vao = WStringToString(name);
    if (vao == kVascoDoorVao) {
        SetGuiLevel(0);
        RefreshMiniGameResult(0.5f);
    } else if (vao == kValveVao) {
        // A second end of the same animation would close the close-up and play the prison sound
        // again, so it stops here.
        if (GetSceneBool(kValveEndKey, false)) return;
        SetSceneBool(kValveEndKey, true);
        SetGuiLevel(0);
        RefreshDungeon(0.0f, true);
        MarkHintDone(kHintValve);
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kDungeonCloseUp)) closeUp->Close();
        PlaySound("CH1-VascoResidence/open_prison");
    } else if (vao == kTapestryVao) {
        // With the end saved, the refresh hides the pieces instead of playing the cut, and fades
        // the patch in the hall over 0.5.
        SetSceneBool(kTapestryEndKey, true);
        RefreshTapestry(0.5f, true);
    } else if (vao == kCrystalVao) {
        SetSceneBool(kCrystalEndKey, true);
        // The last frame is hidden before RefreshFireplace closes the close-up and adds the
        // crystal.
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kFireplaceCloseUp))
            closeUp->HideObject(kCrystalVao, 0.0f);
        SetGuiLevel(0);
        RefreshFireplace();
    } else if (vao == kNetVao) {
        // The catch is a chain of two animations: the net's end hides the net and the sitting
        // falcon and starts the fall, and the fall's end does the saving. The GUI level stays at 1
        // from the click through both.
        HideObject(kNetVao, 0.0f, 0.0f);
        HideObject(kEagleIdle, 0.0f, 0.0f);
        PlayVao(kEagleFall, 0.0f);
    } else if (vao == kEagleFall) {
        if (GetSceneBool(kFalconCaughtKey, false)) return;
        SetGuiLevel(0);
        if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) {
            // Undoes the HideHandItem of the click before the net is used up.
            panel->ShowHandItem(kResidenceHandFade);
            panel->ConsumeHandItem();
        }
        ShowVaoLastFrame(kEagleFall, 0.0f);
        SetSceneBool(kFalconCaughtKey, true);
        RefreshFalcon();
        MarkHintDone(kHintFalcon);
    }
}

// ---- The entry cut-scene ----

void CH1_VascoResidence::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    // The test on the saved flag keeps the movie from starting again once the cut-scene is over.
    if (id != kEntryMonolog || GetSceneBool(kCutSceneEndKey, false)) return;
    if (MovieObj* movie = FindObjectAs<MovieObj>(kResidenceMovie)) {
        // Moves the movie into layer 2, as the cover lies in layer 1. Only now does the picture
        // start, so it runs along with the voice and the music started below.
        RemoveFromRender(movie);
        AddToRender(movie, 2);
        PlayMovie(kResidenceMovie, 0.0f);
    }
    Tide::StopAmbient();
    PlayAmbientLoop(kResidenceCutSceneMusic, true);
    PlayVoice(kVascoVoice);
}

void CH1_VascoResidence::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // GetName gives a wide string, so the name is written out here; it must stay equal to
    // kResidenceMovie, or the end of the movie goes unnoticed.
    if (movie == nullptr || movie->GetName() != L"MOV_EVIL_MAN") return;
    // The hall shows as after the cut-scene, but the cut-scene is saved as seen only with its lines
    // done, where its note and its achievement's step are given: a game quit under its last line
    // plays it again.
    movie->FadeTo(0, 0.2f, Linear);
    movie->StopMovie(0.2f);
    m_monolog.StopAfterCurrentLine();
    ShowLights(true);
}

void CH1_VascoResidence::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    m_monolog.StopAfterCurrentLine();
    // Saved before RefreshLights, which reads it; with the flag still unset the fires would stop
    // and the curtains would be hidden.
    SetSceneBool(kCutSceneEndKey, true);
    if (id == kEntryMonolog) EndCutScene();
    RefreshLights();
}

// Clears the cut-scene and starts what InitScene held back: the home ambient in place of the film
// music, and the fireplace loop outside chapter 3. The note and the achievement step are given
// once, since InitScene builds no further entry monologue after the flag is saved.
void CH1_VascoResidence::EndCutScene() {
    if (m_cover != nullptr) {
        DeleteObject(m_cover);
        m_cover = nullptr;
    }
    // The lines may be done before the movie is, so it is faded and stopped here as well as in
    // OnMovieFinished.
    if (MovieObj* movie = FindObjectAs<MovieObj>(kResidenceMovie)) {
        movie->FadeTo(0, 0.2f, Linear);
        movie->StopMovie(0.2f);
    }
    Tide::StopAmbient();
    PlayAmbientLoop(kResidenceHomeAmbient, true);
    if (!IsChapter3()) LoopSound(kFireplaceLoop, kResidenceLoopSpeed);
    JournalSystem::AddNote(true, kJournalNote, this);
    AdvanceAchievement(kAchievement, 1);
    PlayActionMusic();
    SetOtherMapLocationsState(kSceneId, false);
}

void CH1_VascoResidence::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    // Ends the voice that OnMonologFirstLine started, in case it outlasts the monologue.
    StopVoice();
}

} // namespace Tide
