/*
 * Turns saved flags and mini-game states into what the location shows, and drives its talks and
 * the theft. Handlers save a flag first and then let the matching restore routine redraw the
 * place, so a later entry arrives at the same picture. The theft is a chain: the click on the
 * source posts timed events, the last event starts a monologue, and the monologue's callbacks run
 * the movie, switch the look and open Baltazar's close-up. StartMonolog creates the monologues,
 * and the callbacks tell them apart by id. The doors have to exist before the restore routines
 * run.
 */
#include "content/chapter3/CH3_AquapolisCenter.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/ImagePlayer.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"
#include "scenes/VaoDoors.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace aquapoliscenter {

// ---- The location ----
constexpr const char* kBaltazarCatcher = "CATCHER_BaltazarCU";
constexpr const char* kSourceCatcher = "CATCHER_SourceCU";
constexpr const char* kLeftDoorCatcher = "CATHCER_KELIA";
constexpr const char* kGatesCatcher = "CATHCER_PRICHAL";
constexpr const char* kRightDoorCatcher = "CATHCER_HOLE";
constexpr const char* kCubeCatcher = "CATHCER_MGCube";
constexpr const char* kTabletsCatcher = "CATHCER_MGTablets";
constexpr const char* kSceptreCatcher = "CATHCER_MGSkipetr";

constexpr const char* kDecoder = "CH3-AquapolisCenter_decoder_f";
// RestoreMainView shows either this set or kSecondLook and hides the other, so an object added to
// one look needs its counterpart handled in the other.
constexpr const char* kFirstLook[] = {"CH3-AquapolisCenter_background_f", "CH3-AquapolisCenter_door-patch_f",
                                      "CH3-AquapolisCenter_patch_f", "CH3-AquapolisCenter_borian-shadow_f",
                                      "CH3-AquapolisCenter_borian-glow_lm2"};
constexpr const char* kGatesVao = "vao_Gates";
constexpr const char* kSecondLook[] = {
    "CH3-AquapolisCenter_balka_f", "CH3-AquapolisCenter_door-patch_2_f", "CH3-AquapolisCenter_background_2_f",
    "CH3-AquapolisCenter_patch-stone_f", "CH3-AquapolisCenter_waterfall3_f"};
constexpr const char* kGlint = "anim_Blick3";
constexpr const char* kCube = "CH3-AquapolisCenter_cube_f";
constexpr const char* kCubeFrame = "CH3-AquapolisCenter_cube-frame_f";
constexpr const char* kTabletsCover = "CH3-AquapolisCenter_MG-patch_f";
constexpr const char* kSource3d = "CH3-AquapolisCenter_3d_f";
constexpr const char* kSpheres = "anim_animation_two_spheres";
constexpr const char* kRay = "vao_AUPolRay";
constexpr const char* kTheftMovie = "video_stolen_source";
constexpr const wchar_t* kTheftMovieName = L"video_stolen_source";

// ---- Baltazar ----
constexpr const char* kIdle = "vao_BaltazarIdle";
constexpr const char* kIdleBack = "vao_BaltazarROtIdle";
constexpr const char* kTalk = "vao_BaltazarTalk";
constexpr const char* kTalkBack = "vao_BaltazarROtTalk";
constexpr const char* kGiveTablet = "vao_BaltazarGive";
constexpr const char* kGiveOil = "vao_BaltazarGive2";
constexpr const char* kTabletPickUp = "inv_CH3-TABLET2_o";
constexpr const char* kOilPickUp = "inv_CH3-COD-LIVER-OIL_o";
constexpr const char* kSpeech1Catcher = "CATHCER_SPEECH1";
constexpr const char* kSpeech2Catcher = "CATHCER_SPEECH2";

// ---- The source ----
constexpr const char* kCapCatcher = "CATHCER_USE_SOURCE_CAP";
constexpr const char* kBrokenCap = "CH3-AquapolisCenter-SourceCU_SOURCE-CAP2_f";
constexpr const char* kNewCap = "CH3-AquapolisCenter-SourceCU_CH3-SOURCE-CAP_f";
constexpr const char* kStream1 = "CH3-AquapolisCenter-SourceCU_stream-01_f";
constexpr const char* kStream2 = "CH3-AquapolisCenter-SourceCU_stream-02_f";
constexpr const char* kLight1 = "CH3-AquapolisCenter-SourceCU_lightstream-01_lm2";
constexpr const char* kLight2 = "CH3-AquapolisCenter-SourceCU_lightstream-02_lm2";
constexpr const char* kSparks = "part_Sparks";

// Compared with HeldItem() to recognise an empty hand.
constexpr const wchar_t* kNothing = L"NOTHING";
constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";
constexpr const wchar_t* kTheftAmbient = L"Res/Sounds/Music/ambients2/steal_crystal.ogg";
constexpr const char* kStreamLoop = "CH3-AquapolisCenter/stream_loop";
constexpr const char* kCrystalLoop = "CH3-AquapolisCenter/cristal_loop";
constexpr float kLoopSpeed = 5.0f;
constexpr float kHeldFade = 0.25f;
// Serves both as the fade time of a stream swap and as the delay to the next one, so each fade has
// just run its length when the streams change over again.
constexpr float kStreamSwap = 0.125f;

// The voices, under the folder of the location's voices.
const std::wstring kVoices = L"Res/Sounds/voices/Ch3-AquapolisCenter/";

// Baltazar's clip, over his close-up's picture.
constexpr float kClipX = 814.0f, kClipY = 340.0f, kClipW = 560.0f, kClipH = 566.0f;

// A key that was never saved reads as false, which is why a first visit starts with no step done.
bool Flag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

void SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

void Voice(const wchar_t* file) {
    PlayVoice(kVoices + file);
}

// Gives the full panel, needed here for hiding and showing the held item. The cast yields null
// when the scene has no panel or one of another type, so callers test the result.
InventoryPanel* Panel(const KeySceneBase* scene) {
    return dynamic_cast<InventoryPanel*>(scene->GetInventoryPanel());
}

} // namespace aquapoliscenter

using namespace aquapoliscenter;

CH3_AquapolisCenter::CH3_AquapolisCenter(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH3_AquapolisCenter::Create(TideAppBase* app) {
    return new CH3_AquapolisCenter(app, kBackSceneId);
}

// ---- Entering ----

void CH3_AquapolisCenter::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);

    // The doors are made before the restore routines below, because RestoreTabletsGame opens the
    // right door and RestoreMainView hides the gates. With the pointers still null those routines
    // would skip the door steps without any sign.
    m_leftDoor = new VaoDoors(this, L"DoorLeft", 28, FindCatcher(kLeftDoorCatcher), nullptr);
    m_leftDoor->SetClickAreaVisible(true);
    m_leftDoor->SetSound("CH3-AquapolisCenter/open_velkor_room_door");
    m_gates = new VaoDoors(this, L"Gates", 28, FindCatcher(kGatesCatcher), nullptr);
    m_gates->SetClickAreaVisible(true);
    m_gates->SetSound("CH3-AquapolisCenter/open_metal_gate_latch");
    m_rightDoor = new VaoDoors(this, L"DoorRight", 29, FindCatcher(kRightDoorCatcher), nullptr);
    m_rightDoor->SetClickAreaVisible(false);

    RestoreBaltazarCloseUp();
    RestoreSourceCloseUp(0.0f);
    RestoreCubeGame(0.0f);
    RestoreTabletsGame(0.0f);
    RestoreMainView(0.0f);

    // What a talk or the theft gives at its end is given now when a quit cut it short; a theft cut
    // short before the source was gone happens again.
    if (Flag(kSpeech1Key)) JournalSystem::AddNote(true, kSpeechNote, this);
    // The stolen flag is saved only when the theft's last event arrives. With the cap used but the
    // source not yet stolen, the theft event is run directly, without the swapping streams and the
    // delay that follow a click.
    if (GetProfileBool(kSourceStolenKey, false))
        JournalSystem::AddNote(true, kTheftNote, this);
    else if (Flag(kCapUsedKey))
        OnEvent(kEventTheft);
}

// ---- Restore routines ----

void CH3_AquapolisCenter::RestoreMainView(float fade) {
    // Safe to repeat, as the look depends on the saved values alone: the end of the theft
    // monologue calls it twice, once when the lines are done and once on closing. The gates belong
    // to the first look, so after the theft both their animation and their door object are hidden.
    if (GetProfileBool(kDecoderTakenKey, false)) HideObject(kDecoder, fade, 0.0f);
    if (GetProfileBool(kSourceStolenKey, false)) {
        LoopSound(kStreamLoop, kLoopSpeed);
        for (const char* name : kFirstLook)
            HideObject(name, fade, 0.0f);
        HideObject(kGatesVao, fade, 0.0f);
        for (const char* name : kSecondLook)
            ShowObject(name, fade, 0.0f);
        PlayImagePlayer(kGlint, 0.0f);
        if (m_gates != nullptr) {
            m_gates->ShowClosed();
            m_gates->SetVisible(false);
        }
    } else {
        for (const char* name : kFirstLook)
            ShowObject(name, fade, 0.0f);
        for (const char* name : kSecondLook)
            HideObject(name, fade, 0.0f);
    }
}

void CH3_AquapolisCenter::RestoreBaltazarCloseUp() {
    CloseUpLoaderBase* baltazar = OpenedCloseUp(kBaltazarCloseUp);
    // Walks through Baltazar's stages and returns at the first one not yet finished. With the
    // first speech started and the tablet not taken, it offers the tablet and leaves both talk
    // catchers off. Once the tablet is taken, the first catcher works again. After the second
    // speech has started, the oil is offered, and taking it turns on the second catcher. The
    // pick-ups are hidden first, so only the item of the current stage comes back.
    if (baltazar == nullptr) return;
    for (const char* name : {kIdle, kTalk})
        if (BaseGameObj* obj = baltazar->FindObject(name)) obj->SetClipRect(kClipX, kClipY, kClipW, kClipH);
    baltazar->DisableCatcher(kSpeech2Catcher);
    baltazar->HideObject(kOilPickUp, 0.0f);
    baltazar->HideObject(kTabletPickUp, 0.0f);
    if (!Flag(kSpeech1Key)) return;
    baltazar->DisableCatcher(kSpeech1Catcher);
    // An offered item lies in Baltazar's hand: its pick-up is there to be clicked, drawn by his
    // animation.
    auto offer = [baltazar](const char* pickUp, const char* animation) {
        baltazar->ShowObject(pickUp, 0.0f);
        if (BaseGameObj* obj = baltazar->FindObject(pickUp)) obj->FadeTo(0, 0.0f, 0);
        baltazar->PlayVao(animation, 0.0f);
    };
    if (!Flag(kTabletTakenKey)) {
        offer(kTabletPickUp, kGiveTablet);
        return;
    }
    baltazar->EnableCatcher(kSpeech1Catcher);
    if (!Flag(kSpeech2Key)) return;
    baltazar->DisableCatcher(kSpeech1Catcher);
    if (!Flag(kOilTakenKey)) {
        offer(kOilPickUp, kGiveOil);
        return;
    }
    baltazar->EnableCatcher(kSpeech2Catcher);
}

void CH3_AquapolisCenter::RestoreSourceCloseUp(float fade) {
    const bool capUsed = Flag(kCapUsedKey);
    // The close-up part is skipped when it is not open, but the catchers of the main view below
    // are set either way. With the cap already used there is nothing left to do here, so the
    // close-up is shut again.
    if (CloseUpLoaderBase* source = OpenedCloseUp(kSourceCloseUp)) {
        if (Flag(kCapClickedKey)) source->HideObject(kBrokenCap, fade);
        if (capUsed) {
            source->DisableCatcher(kCapCatcher);
            for (const char* name : {kNewCap, kLight1, kStream1, kLight2})
                source->ShowObject(name, fade);
            source->Close();
        } else {
            for (const char* name : {kNewCap, kLight1, kLight2, kStream1, kStream2})
                source->HideObject(name, fade);
        }
    }
    if (capUsed) {
        DisableCatcher(kSourceCatcher);
        EnableCatcher(kSceptreCatcher);
    } else {
        DisableCatcher(kSceptreCatcher);
    }
    // Has to stay after the block above, which may just have enabled the sceptre's catcher; state
    // 1 of the final game overrules it.
    if (MiniGameState(kFinalGameId) == 1) DisableCatcher(kSceptreCatcher);
}

void CH3_AquapolisCenter::RestoreCubeGame(float fade) {
    // This switch only hides things and never shows them again, so the pieces a state does not
    // mention keep the look they had. State 4 hides the cube and leaves the frame, state 0 does
    // the opposite, and states 1 and 2 hide both. Only state 1 also turns off the catcher; in the
    // others the machine can still be clicked.
    switch (MiniGameState(kCubeGameId)) {
    case 1:
        HideObject(kCube, fade, 0.0f);
        HideObject(kCubeFrame, fade, 0.0f);
        DisableCatcher(kCubeCatcher);
        break;
    case 4:
        HideObject(kCube, fade, 0.0f);
        break;
    case 0:
        HideObject(kCubeFrame, fade, 0.0f);
        break;
    case 2:
        HideObject(kCubeFrame, fade, 0.0f);
        HideObject(kCube, fade, 0.0f);
        break;
    default:
        break;
    }
}

void CH3_AquapolisCenter::RestoreTabletsGame(float fade) {
    const int state = MiniGameState(kTabletsGameId);
    if (state == 1) {
        HideObject(kTabletsCover, fade, 0.0f);
        DisableCatcher(kTabletsCatcher);
        EnableCatcher(kRightDoorCatcher);
        if (m_rightDoor != nullptr) {
            m_rightDoor->SetClickAreaVisible(true);
            // The door opens by itself once. The flag is saved with that first opening, so later
            // entries only make the click area available.
            if (!Flag(kRightDoorOpenedKey)) {
                m_rightDoor->OpenAfter(0.22f);
                SetFlag(kRightDoorOpenedKey);
            }
        }
        return;
    }
    // The way to the ancestors' hall lies behind the tablet doors: shut until they are won.
    DisableCatcher(kRightDoorCatcher);
    if (state == 0) HideObject(kTabletsCover, fade, 0.0f);
}

// ---- Close-ups ----

void CH3_AquapolisCenter::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    InventoryPanelBase* panel = GetInventoryPanel();
    if (closeUpName == kBaltazarCloseUp) {
        HoMsg::ShowText(L"CH3_AquapolisCenter_BaltazarCU_OPENED", 0.0f);
        if (panel != nullptr) panel->CancelHandItem();
        // Runs before either speech flag is set below. In the other order it would already find
        // the speech as started and offer the tablet or the oil before Baltazar has spoken.
        RestoreBaltazarCloseUp();
        if (!Flag(kSpeech1Key)) {
            // The item hidden here comes back in OnMonologClosed when the first speech closes.
            if (HeldItem() != kNothing) {
                if (InventoryPanel* full = Panel(this)) full->HideHandItem(0.0f);
                if (panel != nullptr) panel->CancelHandItem();
            }
            // Counted with the talk's once-only flag, so that a quit during the talk loses nothing.
            SetFlag(kSpeech1Key);
            AdvanceAchievement(kSpeechAchievement, 1);
            MarkHintDone(kHintSpeech);
            StartMonolog(kSpeech1Monolog);
        }
        // Reached after the theft, when OnMonologClosed opens this close-up by itself, or at a
        // later visit if that did not happen. The second-speech flag keeps the talk from starting
        // twice.
        if (Flag(kCapUsedKey) && !Flag(kOilTakenKey) && !Flag(kSpeech2Key)) {
            SetFlag(kSpeech2Key);
            StartMonolog(kSpeech2Monolog);
        }
    } else if (closeUpName == kSourceCloseUp) {
        HoMsg::ShowText(L"CH3_AquapolisCenter_SourceCU_OPENED", 0.0f);
        RestoreSourceCloseUp(0.0f);
    }
}

void CH3_AquapolisCenter::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    // Baltazar's short replies need an empty hand; a held item clicked on him gets no answer here.
    // The source takes all cases and sorts them by the held item.
    if (name == kSpeech1Catcher) {
        if (held == kNothing) StartMonolog(kClickMonolog);
    } else if (name == kSpeech2Catcher) {
        if (held == kNothing) StartMonolog(kClick2Monolog);
    } else if (name == kCapCatcher) {
        ClickSource(held);
    }
}

// Works in two steps. A click with an empty hand saves kCapClickedKey, and the restore routine
// then removes the broken cap. A click with the new cap is accepted only after that; before it,
// the player is told to remove the broken one. Further clicks with an empty hand repeat the
// message but not the sound.
void CH3_AquapolisCenter::ClickSource(const std::wstring& held) {
    if (held == kSourceCap && Flag(kCapClickedKey)) {
        // A second click while the theft runs starts nothing more.
        if (Flag(kCapUsedKey)) return;
        PlaySound("CH3-AquapolisCenter/insert_glass");
        CloseUpLoaderBase* source = OpenedCloseUp(kSourceCloseUp);
        if (source != nullptr) {
            if (MagicParticleEffect_ext* sparks = source->FindParticleEffectExt(kSparks))
                sparks->Stop(true);
            else
                source->HideObject(kSparks, 0.0f);
        }
        // Saved before the timed events are posted, so that leaving during the wait still lets
        // InitScene start the theft at the next entry.
        SetFlag(kCapUsedKey);
        MarkHintDone(kHintCap);
        if (source != nullptr)
            for (const char* name : {kNewCap, kLight1, kStream1, kLight2})
                source->ShowObject(name, 0.0f);
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        SetGuiLevel(1);
        LoopSound(kCrystalLoop, kLoopSpeed);
        // The streams begin to swap after 0.25 and then change every 0.125 until the theft event
        // at 2.0, which makes about (2.0 - 0.25) / 0.125 = 14 swaps.
        PostSceneEvent(kEventStreamA, 0.25f);
        PostSceneEvent(kEventTheft, 2.0f);
    } else if (held == kSourceCap) {
        HoMsg::ShowText(L"BB_CH3_AquapolisCenter_NEED_REMOVE_BROKEN_CAP", 0.0f);
    } else if (held == kNothing) {
        HoMsg::ShowWrongItem(L"CH3_AquapolisCenter_NEED_USE_SOURCE_CAP_BB", 0.0f);
        if (!Flag(kCapClickedKey)) PlaySound("CH3-AquapolisCenter/remove_glass");
        SetFlag(kCapClickedKey);
        RestoreSourceCloseUp(0.25f);
    } else {
        SayWrongItem();
    }
}

void CH3_AquapolisCenter::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    CloseUpLoaderBase* baltazar = OpenedCloseUp(kBaltazarCloseUp);
    // Ends the giving animation of the item just taken. The item's flag is saved before the
    // restore call in both branches; otherwise the restore routine would offer the same item
    // again.
    auto stopGiving = [baltazar](const char* animation) {
        if (baltazar == nullptr) return;
        if (VertexAnimObj* give = baltazar->FindVertexAnimObj(animation)) give->StopAnimation(false);
        baltazar->HideObject(animation, 0.0f);
    };
    if (itemId == kOil) {
        SetFlag(kOilTakenKey);
        MarkHintDone(kHintOil);
        stopGiving(kGiveOil);
        RestoreBaltazarCloseUp();
    } else if (itemId == kTablet) {
        SetFlag(kTabletTakenKey);
        MarkHintDone(kHintTablet);
        stopGiving(kGiveTablet);
        RestoreBaltazarCloseUp();
    }
}

// ---- The theft ----

void CH3_AquapolisCenter::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    switch (id) {
    // The two events post each other, A bringing in the second stream and B the first, so the
    // flicker goes on until the theft event cancels it.
    case kEventStreamA:
    case kEventStreamB:
        if (CloseUpLoaderBase* source = OpenedCloseUp(kSourceCloseUp)) {
            source->HideObject(id == kEventStreamA ? kStream1 : kStream2, kStreamSwap);
            source->ShowObject(id == kEventStreamA ? kStream2 : kStream1, kStreamSwap);
        }
        PostSceneEvent(id == kEventStreamA ? kEventStreamB : kEventStreamA, kStreamSwap);
        break;
    case kEventTheft:
        // Either of the two may be the one waiting, so both are cancelled.
        CancelEvent(kEventStreamA);
        CancelEvent(kEventStreamB);
        if (CloseUpLoaderBase* source = OpenedCloseUp(kSourceCloseUp)) source->Close();
        HideObject(kSource3d, 0.0f, 0.0f);
        // Set here as well as in ClickSource, because InitScene can enter the theft directly. The
        // stolen event sets the level back to 0.
        SetGuiLevel(1);
        PlayImagePlayer(kSpheres, 0.0f);
        if (VertexAnimObj* ray = FindObjectAs<VertexAnimObj>(kRay)) ray->mAdditive = true;
        PlayVao(kRay, 0.0f);
        PostSceneEvent(kEventStolen, 3.0f);
        break;
    case kEventStolen:
        SetGuiLevel(0);
        FadeOutLoopingSound(kCrystalLoop, kLoopSpeed);
        if (VertexAnimObj* ray = FindObjectAs<VertexAnimObj>(kRay)) ray->StopAnimation(false);
        // From here on the theft counts as done: a new entry gives the note and shows the second
        // look instead of replaying it. The main view itself changes only when the monologue's
        // lines are done.
        SetProfileBool(kSourceStolenKey, true);
        AdvanceAchievement(kTheftAchievement, 1);
        StartMonolog(kTheftMonolog);
        break;
    default:
        break;
    }
}

void CH3_AquapolisCenter::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    if (movie == nullptr || movie->GetName() != kTheftMovieName) return;
    // The movie's end, not a line's time, finishes the theft monologue, which StartMonolog keeps
    // in m_monolog for this purpose.
    m_monolog.SetFinishFlag();
}

// ---- Monologues ----

void CH3_AquapolisCenter::StartMonolog(int id) {
    // The two long speeches are created with timed off, and the theft is the one monologue without
    // the panel. An unknown id returns before anything is created, leaving m_monolog as it was.
    std::vector<MonologLine> lines;
    bool timed = true;
    bool panel = true;
    switch (id) {
    case kSpeech1Monolog:
        lines = {MonologLine{L"TT_CH3_AquapolisCenter_Baltazar_Speech1", 4.0f, 13.0f, true, -1.0f},
                 MonologLine{L"TT_CH3_AquapolisCenter_Baltazar_Speech1_2", 4.0f, 9.0f, true, -1.0f},
                 MonologLine{L"TT_CH3_AquapolisCenter_Baltazar_Speech1_3", 1000.0f, 9.0f, true, -1.0f}};
        timed = false;
        break;
    case kSpeech2Monolog:
        lines = {MonologLine{L"TT_CH3_AquapolisCenter_Baltazar_Speech2", 1000.0f, 14.0f, true, -1.0f},
                 MonologLine{L"TT_CH3_AquapolisCenter_Baltazar_Speech2_2", 4.0f, 10.0f, true, -1.0f}};
        timed = false;
        break;
    case kTheftMonolog:
        lines = {MonologLine{L"", 8.0f, -1.0f, true, -1.0f},
                 MonologLine{L"TT_CH3_AquapolisCenter_Baltazar_Stolen_Source", 1000.0f, -1.0f, true, -1.0f}};
        panel = false;
        break;
    case kClickMonolog:
        lines = {MonologLine{L"TT_CH3_AquapolisCenter_Baltazar_Click", 1000.0f, 4.0f, true, -1.0f}};
        break;
    case kClick2Monolog:
        lines = {MonologLine{L"TT_CH3_AquapolisCenter_Baltazar_Click_2", 1000.0f, 5.0f, true, -1.0f}};
        break;
    default:
        return;
    }
    auto* monolog = new CutSceneMonolog(this, 2, id, lines, this, false, timed, true, panel);
    if (id == kTheftMonolog || id == kClickMonolog || id == kClick2Monolog) monolog->ShowLineText();
    // The later OnMovieFinished call reaches the monologue through this reference.
    m_monolog = monolog->GetRef();
}

void CH3_AquapolisCenter::TalkPose() {
    // Baltazar is drawn by a pair of animations for each pose. TalkPose and IdlePose each hide the
    // other's pair before showing their own, so the poses do not overlap. Both do nothing while
    // his close-up is not open.
    CloseUpLoaderBase* baltazar = OpenedCloseUp(kBaltazarCloseUp);
    if (baltazar == nullptr) return;
    baltazar->HideObject(kIdle, 0.0f);
    baltazar->HideObject(kIdleBack, 0.0f);
    baltazar->ShowObject(kTalk, 0.0f);
    baltazar->ShowObject(kTalkBack, 0.0f);
    baltazar->PlayVao(kTalk, 0.0f);
    baltazar->PlayVao(kTalkBack, 0.0f);
}

void CH3_AquapolisCenter::IdlePose() {
    CloseUpLoaderBase* baltazar = OpenedCloseUp(kBaltazarCloseUp);
    if (baltazar == nullptr) return;
    baltazar->HideObject(kTalk, 0.0f);
    baltazar->HideObject(kTalkBack, 0.0f);
    baltazar->ShowObject(kIdle, 0.0f);
    baltazar->ShowObject(kIdleBack, 0.0f);
}

void CH3_AquapolisCenter::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    // The one-line replies get their voice here. The long speeches have a voice for each line and
    // get theirs in OnMonologLineShown.
    if (id == kClickMonolog) {
        Voice(L"Baltazar_02_short.ogg");
        TalkPose();
    } else if (id == kClick2Monolog) {
        Voice(L"Baltazar_04.ogg");
        TalkPose();
    } else if (id == kTheftMonolog) {
        Tide::StopAmbient();
        PlayAmbientLoop(kTheftAmbient, false);
        PlayMovie(kTheftMovie, 0.0f);
    }
}

void CH3_AquapolisCenter::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (id == kSpeech1Monolog) {
        // Repeated for each line, since OnMonologLineTextComplete puts him back to idle when the
        // previous line's text is complete.
        TalkPose();
        static const wchar_t* const kLines[] = {L"Baltazar_01.ogg", L"Baltazar_01_2.ogg",
                                                L"Baltazar_01_3.ogg"};
        if (line >= 0 && line < 3) Voice(kLines[line]);
    } else if (id == kSpeech2Monolog) {
        TalkPose();
        static const wchar_t* const kLines[] = {L"Baltazar_03.ogg", L"Baltazar_03_2.ogg"};
        if (line >= 0 && line < 2) Voice(kLines[line]);
    } else if (id == kTheftMonolog && line == 1) {
        Voice(L"vasco_13_full.ogg");
    }
}

void CH3_AquapolisCenter::OnMonologLineTextComplete(int id, int line) {
    KeySceneBase::OnMonologLineTextComplete(id, line);
    if (id == kSpeech1Monolog || id == kSpeech2Monolog || id == kClickMonolog || id == kClick2Monolog)
        IdlePose();
}

void CH3_AquapolisCenter::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    switch (id) {
    case kSpeech1Monolog:
    case kSpeech2Monolog:
        StopVoice();
        // The idle pose comes first and the giving animation after it. The speech flag was saved
        // when the talk began, so the restore call now finds the item due and puts its pick-up in
        // place.
        IdlePose();
        if (CloseUpLoaderBase* baltazar = OpenedCloseUp(kBaltazarCloseUp))
            baltazar->PlayVao(id == kSpeech1Monolog ? kGiveTablet : kGiveOil, 0.0f);
        RestoreBaltazarCloseUp();
        break;
    case kClickMonolog:
    case kClick2Monolog:
        StopVoice();
        IdlePose();
        break;
    case kTheftMonolog:
        StopVoice();
        if (VertexAnimObj* ray = FindObjectAs<VertexAnimObj>(kRay)) ray->StopAnimation(false);
        HideObject(kRay, 0.0f, 0.0f);
        if (auto* movie = FindObjectAs<MovieObj>(kTheftMovie)) movie->StopMovie(-1.0f);
        HideObject(kTheftMovie, 0.0f, 0.0f);
        // The stolen flag is already saved, so this switches to the second look. The spheres are
        // removed after it, and kSource3d, hidden when the theft began, is shown again.
        RestoreMainView(0.0f);
        if (auto* spheres = FindObjectAs<ImagePlayer>(kSpheres)) spheres->Stop();
        HideObject(kSpheres, 0.0f, 0.0f);
        ShowObject(kSource3d, 0.0f, 0.0f);
        break;
    default:
        break;
    }
}

void CH3_AquapolisCenter::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id == kTheftMonolog) {
        JournalSystem::AddNote(true, kTheftNote, this);
        SetGuiLevel(0);
        // With the cap used, this closes the source close-up if it is open and hands the main view
        // over from the source's catcher to the sceptre's, before Baltazar's close-up is called
        // for.
        RestoreSourceCloseUp(0.0f);
        RestoreMainView(0.0f);
        // Baltazar has something to say about it: his close-up opens by itself.
        if (MotionCatcher* baltazar = FindCatcher(kBaltazarCatcher))
            if (ObjMouseListener* listener = baltazar->GetMouseListener())
                listener->OnMouseDown(baltazar, baltazar->GetX(), baltazar->GetY(), 0, 1);
        Tide::StopAmbient();
        PlayAmbientLoop(kAmbient, true);
        PlayActionMusic();
    } else if (id == kSpeech1Monolog) {
        // Brings back the item that OnCloseUpOpened hid for the talk.
        if (InventoryPanel* panel = Panel(this)) panel->ShowHandItem(kHeldFade);
        JournalSystem::AddNote(true, kSpeechNote, this);
    }
}

} // namespace Tide
