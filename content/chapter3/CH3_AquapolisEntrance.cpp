/*
 * Runs a location whose progress lives in saved scene flags, written by the static setters. A
 * click or pick-up saves its flag and then calls the matching Restore routine, which redraws scene
 * and close-up from the flags; run before the setter, a restore would still draw the old state.
 * The sword's cut is split in two: the click starts the animation and holds input, and
 * OnVaoFinished saves the step and hands out the grass. The intro travels through the monologue
 * and movie callbacks, from the first line through the end of the movie to the closing.
 */
#include "content/chapter3/CH3_AquapolisEntrance.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/EaseType.h"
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
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace aquapolis_entrance {

constexpr const char* kIntroMovie = "MOV_ON_ENTER";
constexpr const char* kGateInProcessPicture = "CH3-AquapolisEntrance_minigame2_f";
constexpr const char* kOpenGatePicture = "CH3-AquapolisEntrance_open-gate_f";
constexpr const char* kWeedPicture = "CH3-AquapolisEntrance_weed_f";
constexpr const char* kAnchorPicture = "CH3-AquapolisEntrance_anchor_f";
constexpr const char* kTabletPicture = "CH3-AquapolisEntrance_CH3-TABLET3_o";
constexpr const char* kCalmMoray = "VAO_MARAY";
// Despite the name, RestoreAmphora shows these three once the muzzle is on and hides them until
// then.
constexpr const char* kAngryMoray[] = {"VAO_MARAY_ANGRY1", "VAO_MARAY_ANGRY2", "VAO_MARAY_MASK"};

constexpr const char* kSawVao = "VAO_SAW";
constexpr const char* kDustEffect = "PTC_DUST";
// Names an object inside the close-up; the inventory item kAnchor is spelled the same but is a
// wide string.
constexpr const char* kAnchorInCloseUp = "CH3-ANCHOR";
constexpr const char* kFreeMoray = "VAO_MURENA_IDLE";
constexpr const char* kMuzzledMoray[] = {"VAO_MURENA_LOCK_HEAD1", "VAO_MURENA_LOCK_HEAD2",
                                         "VAO_MURENA_LOCK_BOT"};

constexpr const wchar_t* kEntranceNothing = L"NOTHING";
constexpr const wchar_t* kUnderwaterAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";
constexpr const wchar_t* kMemoriesAmbient = L"Res/Sounds/Music/ambients2/aquapolis_memories.ogg";
constexpr const wchar_t* kIntroVoice = L"Res/Sounds/voices/CH3-AqupolisEntrance/Velkor_02.ogg";
constexpr const wchar_t* kIntroText = L"TT_CH3_AQUAPOLIS_ENTRANCE_CS_TEXT";

constexpr const char* kMorayLoop = "CH3-AquapolisEntrance/murena_closeup";
// Marker id that the click attaches to the saw animation and that OnVaoEventBegin looks for to
// start the dust.
constexpr int kSawEvent = -210;
constexpr int kTakeCursor = 4;
constexpr float kHandFade = 0.25f;

// Gives null when the scene's panel is not an InventoryPanel, so callers test the result before
// hiding or showing the hand item.
InventoryPanel* Panel(KeySceneBase* scene) {
    return dynamic_cast<InventoryPanel*>(scene->GetInventoryPanel());
}

} // namespace aquapolis_entrance

using namespace aquapolis_entrance;

CH3_AquapolisEntrance::CH3_AquapolisEntrance(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH3_AquapolisEntrance::Create(TideAppBase* app) {
    return new CH3_AquapolisEntrance(app, kBackSceneId);
}

// A flag that was never saved reads as false, so a new game starts with the step undone; the other
// getters below work alike.
bool CH3_AquapolisEntrance::IsBoneSawUsed() {
    return GetSceneBool(kBoneSawUsedKey, false);
}

void CH3_AquapolisEntrance::SetBoneSawUsed() {
    SetSceneBool(kBoneSawUsedKey, true);
}

bool CH3_AquapolisEntrance::IsAnchorTaken() {
    return GetSceneBool(kAnchorTakenKey, false);
}

void CH3_AquapolisEntrance::SetAnchorTaken() {
    SetSceneBool(kAnchorTakenKey, true);
}

void CH3_AquapolisEntrance::SetSeaGrassTaken() {
    SetSceneBool(kSeaGrassTakenKey, true);
}

bool CH3_AquapolisEntrance::IsMuzzleUsed() {
    return GetSceneBool(kMuzzleUsedKey, false);
}

void CH3_AquapolisEntrance::SetMuzzleUsed() {
    SetSceneBool(kMuzzleUsedKey, true);
}

bool CH3_AquapolisEntrance::IsTablet3Taken() {
    return GetSceneBool(kTablet3TakenKey, false);
}

void CH3_AquapolisEntrance::SetTablet3Taken() {
    SetSceneBool(kTablet3TakenKey, true);
}

void CH3_AquapolisEntrance::SetCubeTaken() {
    SetSceneBool(kCubeTakenKey, true);
}

// ---- Entering ----

void CH3_AquapolisEntrance::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kUnderwaterAmbient, true);
    // The restores come before the intro check, so the scene behind the intro already stands as it
    // was saved.
    RestoreAmphora();
    RestoreAnchor(0.0f);
    RestoreGate();
    // The intro plays at every entry until it has run to its end; an intro whose lines were done but
    // whose monologue a quit cut off as it faded gives its note now.
    if (!GetSceneBool(kIntroEndKey, false))
        StartIntro();
    else
        JournalSystem::AddNote(true, kNoteIntro, this);
}

void CH3_AquapolisEntrance::StartIntro() {
    // Stays set until OnMonologLinesDone clears it.
    hideWorld = true;
    const std::vector<MonologLine> lines = {MonologLine{kIntroText, 1000.0f, -1.0f, true, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, kIntroMonolog, lines, this, false, false, true, false);
    // Kept so that the movie callback can end the monologue and the line callback can read its
    // current text.
    m_monolog = monolog->GetRef();
}

// ---- Restore routines ----

void CH3_AquapolisEntrance::RestoreAmphora() {
    // Works with the close-up open or shut: its objects are touched just when it is open, while
    // the scene's own pictures are set on each call. Both branches set shown and hidden objects
    // alike, so the result does not depend on what was drawn before.
    const bool muzzled = IsMuzzleUsed();
    const bool tabletTaken = IsTablet3Taken();
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kAmphoraCloseUp)) {
        if (muzzled) {
            for (const char* name : kMuzzledMoray)
                closeUp->ShowObject(name, 0.0f);
            closeUp->HideObject(kFreeMoray, 0.0f);
            closeUp->DisableCatcher(kMorayCatcher);
        } else {
            for (const char* name : kMuzzledMoray)
                closeUp->HideObject(name, 0.0f);
            closeUp->ShowObject(kFreeMoray, 0.0f);
        }
        // With the tablet gone the close-up shuts, and disabling the scene catcher below keeps a
        // click from opening it again.
        if (tabletTaken) closeUp->Close();
    }
    if (muzzled) {
        for (const char* name : kAngryMoray)
            ShowObject(name, 0.0f, 0.0f);
        HideObject(kCalmMoray, 0.0f, 0.0f);
    } else {
        for (const char* name : kAngryMoray)
            HideObject(name, 0.0f, 0.0f);
        ShowObject(kCalmMoray, 0.0f, 0.0f);
    }
    if (tabletTaken) {
        HideObject(kTabletPicture, 0.0f, 0.0f);
        DisableCatcher(kAmphoraCatcher);
    }
}

// fadeTime applies just to the anchor vanishing inside the close-up; the other changes happen at
// once. Inside the close-up the anchor counts as taken only if the cut is saved as well.
void CH3_AquapolisEntrance::RestoreAnchor(float fadeTime) {
    const bool cut = IsBoneSawUsed();
    const bool taken = IsAnchorTaken();
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kAnchorCloseUp);
    if (closeUp != nullptr && cut) {
        closeUp->HideObject(kSawVao, 0.0f);
        // After the cut a click here takes the anchor, so the cursor changes to match.
        if (MotionCatcher* place = closeUp->FindCatcher(kAnchorPlaceCatcher))
            place->SetCursorKind(kTakeCursor);
        if (taken) {
            closeUp->HideObject(kAnchorInCloseUp, fadeTime);
            closeUp->Close();
        }
    }
    if (cut) HideObject(kWeedPicture, 0.0f, 0.0f);
    if (taken) {
        HideObject(kAnchorPicture, 0.0f, 0.0f);
        DisableCatcher(kAnchorCatcher);
    }
}

// Starts from a shut gate with the way forward off, then adds what the mini-game's state calls
// for. A state other than kGateInProcess or kGateWon keeps that shut view. A win swaps the
// catchers: the mini-game's goes off and the one leading on goes on.
void CH3_AquapolisEntrance::RestoreGate() {
    DisableCatcher(kForwardCatcher);
    HideObject(kGateInProcessPicture, 0.0f, 0.0f);
    HideObject(kOpenGatePicture, 0.0f, 0.0f);
    const int state = MiniGameState(kGateGameId);
    if (state == kGateInProcess) {
        ShowObject(kGateInProcessPicture, 0.0f, 0.0f);
    } else if (state == kGateWon) {
        ShowObject(kOpenGatePicture, 0.0f, 0.0f);
        if (!GetSceneBool(kGateSoundKey, false)) {
            // Saved along with the first playing, so the sound is heard once after the win and not
            // at later entries.
            SetSceneBool(kGateSoundKey, true);
            PlaySound("CH3-AquapolisEntrance/gate_aquapolis");
        }
        DisableCatcher(kGateGameCatcher);
        EnableCatcher(kForwardCatcher);
    }
}

// ---- Close-ups ----

void CH3_AquapolisEntrance::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kAmphoraCloseUp) {
        LoopSound(kMorayLoop, 5.0f);
        HoMsg::ShowText(L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA", 0.0f);
        // The run at entry reaches the close-up's objects only if it was open at that moment, so
        // the saved state is applied again now.
        RestoreAmphora();
    } else if (closeUpName == kAnchorCloseUp) {
        HoMsg::ShowText(L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_ANCHOR", 0.0f);
        RestoreAnchor(0.0f);
    }
}

void CH3_AquapolisEntrance::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kAmphoraCloseUp) FadeOutLoopingSound(kMorayLoop, 5.0f);
}

// Decides by catcher first and by held item second. An item that does not fit ends in a message;
// it is neither consumed nor saved as a step.
void CH3_AquapolisEntrance::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kAnchorPlaceCatcher) {
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kAnchorCloseUp);
        if (closeUp == nullptr) return;
        if (held == kBoneSword) {
            PlaySound("CH3-AquapolisEntrance/clean_ancor");
            // Hidden, not consumed: OnVaoFinished brings it back and uses it up, so the sword is
            // spent when the cut is complete.
            if (InventoryPanel* panel = Panel(this)) panel->HideHandItem(kHandFade);
            // Holds input during the cut; OnVaoFinished sets the level back to 0.
            SetGuiLevel(1);
            // Added before playback starts, so that the marker can be met during this very cut.
            if (VertexAnimObj* saw = closeUp->FindVertexAnimObj(kSawVao)) saw->AddMarker(kSawEvent, nullptr);
            closeUp->PlayVao(kSawVao, 0.0f);
            // Without the animation the cut ends at once rather than holding the input.
            if (closeUp->FindVertexAnimObj(kSawVao) == nullptr) OnVaoFinished(nullptr);
        } else if (held == kEntranceNothing && IsBoneSawUsed()) {
            // The anchor is given once: a click while the close-up closes gives nothing more.
            if (IsAnchorTaken()) return;
            HideObject(kAnchorPicture, 0.0f, 0.0f);
            if (InventoryPanelBase* panel = GetInventoryPanel())
                panel->AddItem(kAnchor, 0.0f, 0.0f, 0.0f, 0.0f, false);
            closeUp->Close();
            // Has to come before RestoreAnchor, which reads this flag to hide the anchor and
            // disable its scene catcher.
            SetAnchorTaken();
            MarkHintDone(kHintAnchor);
            RestoreAnchor(0.0f);
        } else if (held == kEntranceNothing) {
            HoMsg::ShowWrongItem(L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_ANCHOR_USE_SAW", 0.0f);
        } else {
            HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
        }
    } else if (name == kMorayCatcher) {
        if (held == kMuzzle) {
            PlaySound("CH3-AquapolisEntrance/murena_belt");
            SetMuzzleUsed();
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
            // The flag is already saved, so this shows the tied moray and disables its catcher in
            // the close-up.
            RestoreAmphora();
            MarkHintDone(kHintMuzzle);
        } else if (held == kBait) {
            HoMsg::ShowWrongItem(L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA_USE_MEAT", 0.0f);
        } else if (held == kEntranceNothing) {
            HoMsg::ShowWrongItem(L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA_USE_MUZZLE", 0.0f);
        } else {
            HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
        }
    }
}

// ---- The cut and the pick-ups ----

void CH3_AquapolisEntrance::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    // Other animations and markers can arrive here too, so both the id and the name must match.
    if (obj == nullptr || eventId != kSawEvent || obj->GetName() != L"VAO_SAW") return;
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kAnchorCloseUp))
        if (MagicParticleEffect_ext* dust = closeUp->FindParticleEffectExt(kDustEffect)) dust->Start();
}

// Finishes the cut: releases input, stops the dust, spends the sword, saves the step and gives the
// sea grass. A null obj is the click handler's own call when the close-up has no saw animation; it
// skips the base call and the name check.
void CH3_AquapolisEntrance::OnVaoFinished(VertexAnimObj* obj) {
    if (obj != nullptr) {
        KeySceneBase::OnVaoFinished(obj);
        if (obj->GetName() != L"VAO_SAW") return;
    }
    // A visit left while the sword cuts never gets here: the sword went back to the panel.
    if (IsBoneSawUsed()) return;
    SetGuiLevel(0);
    HideObject(kSawVao, 0.0f, 0.0f);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kAnchorCloseUp))
        if (MagicParticleEffect_ext* dust = closeUp->FindParticleEffectExt(kDustEffect)) dust->Stop(false);
    if (InventoryPanel* panel = Panel(this)) {
        // Reverses the click's HideHandItem before the item is used up.
        panel->ShowHandItem(kHandFade);
        panel->ConsumeHandItem();
    }
    SetBoneSawUsed();
    if (InventoryPanelBase* panel = GetInventoryPanel())
        panel->AddItem(kSeaGrass, 0.0f, 0.0f, 0.0f, 0.0f, false);
    SetSeaGrassTaken();
    // Relies on the flag set above: it now hides the weed and gives the anchor's place the take
    // cursor.
    RestoreAnchor(0.5f);
    MarkHintDone(kHintBoneSword);
}

void CH3_AquapolisEntrance::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kCube) {
        SetCubeTaken();
        MarkHintDone(kHintCube);
    } else if (itemId == kTablet3) {
        SetTablet3Taken();
        MarkHintDone(kHintTablet3);
        // With the tablet flag set, this closes the amphora close-up and switches off its catcher.
        RestoreAmphora();
    }
}

// ---- The intro ----

void CH3_AquapolisEntrance::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kIntroMonolog) return;
    if (BaseGameObj* movie = FindObject(kIntroMovie)) {
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    if (GetSceneBool(kIntroEndKey, false)) return;
    // The memories track replaces the underwater loop begun by InitScene; OnMonologClosed brings
    // that loop back.
    Tide::StopAmbient();
    PlayAmbientLoop(kMemoriesAmbient, false);
    PlayMovie(kIntroMovie, 0.0f);
}

void CH3_AquapolisEntrance::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (id != kIntroMonolog) return;
    // The ref may no longer lead to a monologue, so it is tested before its text is read.
    CutSceneMonolog* monolog = m_monolog.Get();
    if (monolog != nullptr && monolog->GetCurrentTextKey() == kIntroText) PlayVoice(kIntroVoice);
}

void CH3_AquapolisEntrance::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // The movie sets the length of the intro: when it ends, the monologue is told to stop after
    // its line, which leads on to OnMonologLinesDone.
    if (movie != nullptr && movie->GetName() == L"MOV_ON_ENTER") m_monolog.StopAfterCurrentLine();
}

void CH3_AquapolisEntrance::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kIntroMonolog) return;
    hideWorld = false;
    SetSceneBool(kIntroEndKey, true);
    if (auto* movie = FindObjectAs<MovieObj>(kIntroMovie)) {
        // Fade and stop share the same 0.2, so the movie stops as it reaches zero alpha.
        movie->FadeTo(0, 0.2f, Linear);
        movie->StopMovie(0.2f);
    }
}

void CH3_AquapolisEntrance::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id == kIntroMonolog) {
        JournalSystem::AddNote(true, kNoteIntro, this);
        PlayAmbientLoop(kUnderwaterAmbient, true);
    }
    // Runs for whatever monologue closes, not just the intro.
    StopVoice();
}

} // namespace Tide
