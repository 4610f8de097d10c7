/*
 * Runs the hall from Vasco's speech through the smoke bomb and the gas mask to the pocket and the
 * scepter. Progress is kept in scene flags: a handler sets its flag first and a refresh routine
 * then derives catchers, pictures and close-ups from the flags. The same routines therefore serve
 * both a step just made and a return to the hall. The speech opens the bomb catcher, and bomb plus
 * mask open the scepter and pocket catchers. The two cut-scenes share m_monolog, and their
 * callbacks tell them apart by id.
 */
#include "content/chapter3/CH3_SeaHall.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/CrossFadeLightMap.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace sea_hall {

constexpr const char* kSearchCatcher = "CATHCER_HIDDEN";
constexpr const char* kVascoCatcher = "CATCHER_VascoCU";
constexpr const char* kPocketCatcher = "CATCHER_PocketCU";
constexpr const char* kScepterCatcher = "CATCHER_PoseidonScepterCU";
constexpr const char* kBombCatcher = "CATHCER_BOMB";

constexpr const char* kVascoIdleVao = "vao_VascoIdle";
constexpr const char* kVascoStands = "CH3-Sea-hall_Vasco-stands_f";
constexpr const char* kVascoInSmoke = "vasco";
constexpr const char* kVascoShadow = "shadow";
constexpr const char* kSmoke = "CH3-Sea-hall_smoke";
constexpr const char* kSmoke1 = "CH3-Sea-hall_smoke-1_sm";
constexpr const char* kSmoke2 = "CH3-Sea-hall_smoke-2_sm";
constexpr const char* kMaskWorn = "CH3-Sea-hall_protivigas_f";
constexpr const char* kBombMovie = "video_dimovaya_shashkaFin";
constexpr const char* kHallGlow = "part_MagicTrident";
constexpr const char* kHallScepter = "CH3-Sea-hall_trezubets_f";
constexpr const char* kRedStone = "CH3-Sea-hall_red-stone_f";
constexpr const char* kBlueStone = "CH3-Sea-hall_blue-stone_f";

// The names in this group are looked up in an opened close-up, not among the hall's own objects.
constexpr const char* kVascoCloseUpCatcher = "CATHCER_VASCO";
constexpr const char* kVascoCloseUpIdle = "vao_VascoCUIdle";
constexpr const char* kVascoCloseUpTalk = "vao_VascoCUTalk";
constexpr const char* kSocketsCatcher = "CATHCER_PUT_SOURCE";
constexpr const char* kEarthSocket = "CH3-Sea-hall-CU-Poseidon-scepter_earth-source-patch_f";
constexpr const char* kAquapolisSocket = "CH3-Sea-hall-CU-Poseidon-scepter_aquapolice-source-patch_f";
constexpr const char* kCloseUpGlow = "part_MagicTridentCU";

// The value HeldItem is compared with to recognise an empty hand, which gets a hint instead of the
// wrong-item reply.
constexpr const wchar_t* kHallNothing = L"NOTHING";
constexpr const wchar_t* kHallAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";
constexpr const wchar_t* kSmokeAmbient = L"Res/Sounds/Music/ambients2/Vasco_with_smoke_bomb.ogg";
constexpr const wchar_t* kAfterScepterVoice = L"Res/Sounds/voices/CH3-SeaHall/vasco_16.ogg";

// Ties a speech line's text key to its voice file, so OnMonologLineShown can find the voice from
// the text on display.
struct HallVoice {
    const wchar_t* key;
    const wchar_t* file;
};
const HallVoice kHallVoices[] = {
    {L"TT_CH3_SeaHall_VASCO_SPEECH_1_1", L"Res/Sounds/voices/CH3-SeaHall/vasco_15_1.ogg"},
    {L"TT_CH3_SeaHall_VASCO_SPEECH_1_2", L"Res/Sounds/voices/CH3-SeaHall/vasco_15_2.ogg"},
};

// A flag that was never set reads as false, so a fresh game starts before the first step.
bool Step(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Accepts null because either glow may be absent when the scepter is picked up.
void StopGlow(MagicParticleEffect* glow) {
    if (glow != nullptr) glow->Stop(true);
}

} // namespace sea_hall

using namespace sea_hall;

CH3_SeaHall::CH3_SeaHall(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH3_SeaHall::Create(TideAppBase* app) {
    return new CH3_SeaHall(app, kBackSceneId);
}

// ---- Entering ----

void CH3_SeaHall::InitScene() {
    KeySceneBase::InitScene();
    SetProfileBool(kVisitedKey, true);
    PlayAmbientLoop(kHallAmbient, true);
    // The search leaves its result in the profile under a key built from its own id; the value 1
    // closes its catcher here.
    if (GetProfileInt(StringToWString(std::string(kSearchId) + "_complete_no_object_name"), 0) == 1) {
        DisableCatcher(kSearchCatcher);
        MarkHintDone(kHintSearch);
    }
    if (!Step(kScepterTakenKey)) StartParticleEffect(kHallGlow, 0.0f);
    // The order matters. RefreshVasco opens the bomb catcher after the speech and RefreshSmoke
    // closes it again once the mask is on. RefreshSmoke also reopens the scepter and pocket
    // catchers, which the two calls after it close again if the scepter or the source has already
    // been taken.
    RefreshVasco();
    RefreshSmoke(0.0f);
    RefreshScepter(0.0f);
    RefreshPocket();
    // Vasco's speech cut short by a quit gives its note now.
    if (Step(kSpeechKey)) JournalSystem::AddNote(true, kNoteVasco, this);
}

// ---- Refresh routines ----

void CH3_SeaHall::RefreshVasco() {
    const bool spoken = Step(kSpeechKey);
    // Closing the close-up here also covers one opened again after the speech, since
    // OnCloseUpOpened calls this routine.
    if (spoken) {
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kVascoCloseUp)) closeUp->Close();
        DisableCatcher(kVascoCatcher);
        EnableCatcher(kBombCatcher);
    } else {
        DisableCatcher(kBombCatcher);
    }
}

void CH3_SeaHall::RefreshSmoke(float fadeTime) {
    const bool mask = Step(kMaskKey);
    const bool bomb = Step(kBombKey);
    // Both catchers start closed and reopen below when bomb and mask are both set; with the bomb
    // alone the player still has to put on the mask.
    DisableCatcher(kScepterCatcher);
    DisableCatcher(kPocketCatcher);
    HideObject(kMaskWorn, fadeTime, 0.0f);
    auto* smoke = FindObjectAs<CrossFadeLightMap>(kSmoke);
    if (bomb) {
        if (mask) {
            ShowObject(kMaskWorn, fadeTime, 0.0f);
            DisableCatcher(kBombCatcher);
            EnableCatcher(kScepterCatcher);
            EnableCatcher(kPocketCatcher);
        }
        if (smoke != nullptr) smoke->Start(true);
        // The figure in the smoke replaces the standing picture and the idle animation at once;
        // fadeTime applies to the worn mask alone.
        ShowObject(kVascoInSmoke, 0.0f, 0.0f);
        ShowObject(kVascoShadow, 0.0f, 0.0f);
        HideObject(kVascoStands, 0.0f, 0.0f);
        HideObject(kVascoIdleVao, 0.0f, 0.0f);
    } else {
        if (smoke != nullptr) smoke->StopTimers();
        for (const char* name : {kSmoke1, kSmoke2, kVascoInSmoke, kVascoShadow})
            HideObject(name, 0.0f, 0.0f);
    }
}

void CH3_SeaHall::RefreshScepter(float fadeTime) {
    const bool earth = Step(kEarthInKey);
    const bool aquapolis = Step(kAquapolisInKey);
    const bool taken = Step(kScepterTakenKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kScepterCloseUp)) {
        // The patches are hidden one by one, but the shared catcher stays open until both sources
        // are in: with earth alone it must still take the other one.
        if (earth) closeUp->HideObject(kEarthSocket, fadeTime);
        if (aquapolis) closeUp->HideObject(kAquapolisSocket, fadeTime);
        if (earth && aquapolis) closeUp->DisableCatcher(kSocketsCatcher);
        // A taken scepter leaves nothing to do in the close-up, so it closes; otherwise its glow
        // is started, also after a source has been inserted.
        if (taken) {
            closeUp->Close();
        } else if (MagicParticleEffect_ext* glow = closeUp->FindParticleEffectExt(kCloseUpGlow)) {
            // A close-up drawn without its glow is played on without it.
            glow->Start();
        }
    }
    if (earth)
        ShowObject(kRedStone, fadeTime, 0.0f);
    else
        HideObject(kRedStone, fadeTime, 0.0f);
    if (aquapolis)
        ShowObject(kBlueStone, fadeTime, 0.0f);
    else
        HideObject(kBlueStone, fadeTime, 0.0f);
    // This has to come last: both source flags stay set after the scepter is taken, so the lines
    // above have just shown the stones that are hidden here.
    if (taken) {
        DisableCatcher(kScepterCatcher);
        for (const char* name : {kHallScepter, kBlueStone, kRedStone})
            HideObject(name, fadeTime, 0.0f);
    }
}

void CH3_SeaHall::RefreshPocket() {
    // Returning early leaves the pocket catcher as RefreshSmoke set it.
    if (!Step(kSourceTakenKey)) return;
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kPocketCloseUp)) closeUp->Close();
    DisableCatcher(kPocketCatcher);
}

// ---- Clicks ----

void CH3_SeaHall::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    // One catcher serves two steps in turn: the smoke bomb while its flag is unset, the gas mask
    // afterwards.
    if (name != kBombCatcher) return;
    const std::wstring held = HeldItem();
    InventoryPanelBase* panel = GetInventoryPanel();
    if (!Step(kBombKey)) {
        if (held == kSmokeBomb) {
            // The flag is set before the movie starts, so entering the hall again finds the bomb
            // used. The hall itself changes when OnMonologClosed calls RefreshSmoke.
            SetSceneBool(kBombKey, true);
            MarkHintDone(kHintBomb);
            if (panel != nullptr) panel->ConsumeHandItem();
            // The smoke bomb's movie runs under an empty line that ends with it.
            const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, true, -1.0f}};
            auto* monolog =
                new CutSceneMonolog(this, 2, kBombMonolog, lines, this, false, false, true, false);
            // Kept so that OnMovieFinished can end this monologue when the movie does.
            m_monolog = monolog->GetRef();
        } else if (held == kHallNothing) {
            HoMsg::ShowWrongItem(L"CH3_SeaHall_NEED_USE_BOMB_BB", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (held == kGasMask) {
        SetSceneBool(kMaskKey, true);
        PlaySound("CH3-SeaHall/mask_wear");
        MarkHintDone(kHintMask);
        if (panel != nullptr) panel->ConsumeHandItem();
        // With both flags set this closes the bomb catcher, so the mask step is not offered again,
        // and opens the way to the scepter and the pocket.
        RefreshSmoke(0.0f);
    } else if (held == kHallNothing) {
        HoMsg::ShowWrongItem(L"CH3_SeaHall_NEED_USE_GAS_MASK_BB", 0.0f);
    } else {
        SayWrongItem();
    }
}

void CH3_SeaHall::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    if (name != kSocketsCatcher) return;
    const std::wstring held = HeldItem();
    // The sources may go in in either order. The two branches that leave key null return early, so
    // the shared steps below run with a real key and hint.
    const wchar_t* key = nullptr;
    int hint = 0;
    if (held == kSourceOfEarth) {
        key = kEarthInKey;
        hint = kHintEarthIn;
    } else if (held == kSourceOfAquapolis) {
        key = kAquapolisInKey;
        hint = kHintAquapolisIn;
    } else if (held == kHallNothing) {
        HoMsg::ShowText(L"CH3_SeaHall_NEED_USE_SOURCES_BB", 0.0f);
        return;
    } else {
        SayWrongItem();
        return;
    }
    SetSceneBool(key, true);
    PlaySound("CH3-SeaHall/insert_medal");
    MarkHintDone(hint);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    RefreshScepter(kStepFade);
}

// ---- Close-ups ----

void CH3_SeaHall::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kPocketCloseUp) {
        HoMsg::ShowTakeItem(L"CH3-SeaHall-PocketCU_OPENED", 0.0f);
        // Closes the pocket again at once if its source has already been taken.
        RefreshPocket();
    } else if (closeUpName == kScepterCloseUp) {
        HoMsg::ShowText(L"CH3-SeaHall-PoseidonScepterCU_OPENED", 0.0f);
        RefreshScepter(0.0f);
    } else if (closeUpName == kVascoCloseUp) {
        HoMsg::ShowText(L"CH3-SeaHall-VascoCU_OPENED", 0.0f);
        RefreshVasco();
        // Looked up after RefreshVasco, which closes the close-up when the speech has already been
        // given; without an open one no speech starts.
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kVascoCloseUp);
        if (closeUp == nullptr) return;
        // Gives the catcher a press at its own position, button 0 and one click, without waiting
        // for the player.
        if (MotionCatcher* vasco = closeUp->FindCatcher(kVascoCloseUpCatcher))
            vasco->OnMouseDown(vasco, vasco->GetX(), vasco->GetY(), 0, 1);
        // An item in the hand is hidden and cancelled so that it does not stay over the speech;
        // OnMonologClosed calls ShowHandItem afterwards.
        if (HeldItem() != kHallNothing) {
            if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(0.0f);
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->CancelHandItem();
        }
        // Set before the first line is shown: if the player quits during the speech, InitScene
        // finds the flag and adds the note that OnMonologClosed would have added.
        SetSceneBool(kSpeechKey, true);
        MarkHintDone(kHintSpeech);
        const std::vector<MonologLine> lines = {
            MonologLine{L"TT_CH3_SeaHall_VASCO_SPEECH_1_1", 14.0f, 8.0f, true, -1.0f},
            MonologLine{L"TT_CH3_SeaHall_VASCO_SPEECH_1_2", 14.0f, 10.0f, true, -1.0f}};
        auto* monolog = new CutSceneMonolog(this, 2, kSpeechMonolog, lines, this, false, false, true, true);
        m_monolog = monolog->GetRef();
    }
}

// ---- Pick-ups ----

void CH3_SeaHall::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kSourceOfAquapolis) {
        // The flag must be set before RefreshPocket, which does nothing without it.
        SetSceneBool(kSourceTakenKey, true);
        MarkHintDone(kHintSource);
        RefreshPocket();
        AdvanceAchievement(kPocketAchievement, 1);
    } else if (itemId == kScepter) {
        // Both glows are stopped before RefreshScepter, because that closes the close-up once the
        // flag is set and its glow could then no longer be looked up.
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kScepterCloseUp))
            StopGlow(closeUp->FindParticleEffectExt(kCloseUpGlow));
        StopGlow(FindObjectAs<MagicParticleEffect>(kHallGlow));
        SetSceneBool(kScepterTakenKey, true);
        MarkHintDone(kHintScepter);
        RefreshScepter(0.0f);
    }
}

void CH3_SeaHall::OnItemReceived(std::wstring id) {
    KeySceneBase::OnItemReceived(id);
    if (id != kScepter) return;
    HoMsg::ShowText(L"CH3_SeaHall_VASCO_AFTER_TAKE_SCEPTER_BB", 0.0f);
    PlayVoice(kAfterScepterVoice);
}

// ---- The smoke bomb ----

void CH3_SeaHall::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // The movie's end finishes the bomb monologue, whose single empty line has no text to time it
    // by.
    if (movie != nullptr && movie->GetName() == StringToWString(kBombMovie)) m_monolog.SetFinishFlag();
}

// ---- Vasco's speech and the smoke bomb's cut-scene ----

void CH3_SeaHall::VascoTalks(bool talking) {
    // Swaps Vasco's two animations in the close-up: the old one is stopped and hidden before the
    // new one is shown and played. Without an open close-up nothing happens.
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kVascoCloseUp);
    if (closeUp == nullptr) return;
    const char* stopped = talking ? kVascoCloseUpIdle : kVascoCloseUpTalk;
    const char* playing = talking ? kVascoCloseUpTalk : kVascoCloseUpIdle;
    if (VertexAnimObj* vao = closeUp->FindVertexAnimObj(stopped)) vao->StopAnimation(false);
    closeUp->HideObject(stopped, 0.0f);
    closeUp->ShowObject(playing, 0.0f);
    if (VertexAnimObj* vao = closeUp->FindVertexAnimObj(playing)) vao->PlayAnimation(0.0f);
}

void CH3_SeaHall::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kBombMonolog) return;
    if (BaseGameObj* movie = FindObject(kBombMovie)) {
        // Drawn above the monologue's backdrop.
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    PlayMovie(kBombMovie, 0.0f);
    // The smoke bomb has its own ambient sound; OnMonologClosed puts the hall's back.
    Tide::StopAmbient();
    PlayAmbientLoop(kSmokeAmbient, true);
}

void CH3_SeaHall::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (id != kSpeechMonolog) return;
    CutSceneMonolog* monolog = m_monolog.Get();
    if (monolog == nullptr) return;
    // The voice is chosen by text key rather than line number, so reordering the lines keeps text
    // and voice together. A key missing from the table starts neither voice nor talking.
    const std::wstring key = monolog->GetCurrentTextKey();
    for (const HallVoice& voice : kHallVoices)
        if (key == voice.key) {
            VascoTalks(true);
            PlayVoice(voice.file);
            return;
        }
}

void CH3_SeaHall::OnMonologLineTextComplete(int id, int line) {
    KeySceneBase::OnMonologLineTextComplete(id, line);
    // Vasco goes idle when the line's text is complete; the next line with a voice sets him
    // talking again.
    if (id == kSpeechMonolog) VascoTalks(false);
}

void CH3_SeaHall::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kSpeechMonolog) return;
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kVascoCloseUp)) {
        if (VertexAnimObj* vao = closeUp->FindVertexAnimObj(kVascoCloseUpTalk)) vao->StopAnimation(false);
        closeUp->HideObject(kVascoCloseUpTalk, 0.0f);
    }
    // The speech flag is already set, so this closes the close-up and opens the bomb catcher.
    RefreshVasco();
}

void CH3_SeaHall::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id == kSpeechMonolog) {
        if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->ShowHandItem(kStepFade);
        JournalSystem::AddNote(true, kNoteVasco, this);
    } else if (id == kBombMonolog) {
        // Stopping and hiding the movie here does not depend on its having played to the end.
        if (auto* movie = FindObjectAs<MovieObj>(kBombMovie)) movie->StopMovie(-1.0f);
        HideObject(kBombMovie, 0.0f, 0.0f);
        SetGuiLevel(0);
        // Now the hall catches up with the bomb flag: smoke starts and Vasco changes to his figure
        // in the smoke. The mask is still missing, so the scepter and the pocket stay closed.
        RefreshSmoke(0.0f);
        Tide::StopAmbient();
        PlayAmbientLoop(kHallAmbient, true);
        PlayActionMusic();
    }
    // Runs for any monologue id, so a voice still playing does not outlast the lines it belongs
    // to.
    StopVoice();
}

} // namespace Tide
