/*
 * Runs a dungeon room with two close-ups: Dolores, who talks and then hands over a symbol, and a
 * canister that is patched, welded and carried off as an empty can. Clicks and pick-ups save a
 * step as a scene bool, and RefreshDolores or RefreshCanister then redraws from the saved steps,
 * so a step must be saved before its refresh is called. Longer actions run through callbacks: the
 * first talk passes from StartTalk through the monolog handlers to FinishHandsUp, and the welding
 * from the catcher click through the animation events to FinishWelding. Each Finish method puts
 * the GUI level back to 0.
 */
#include "content/chapter3/CH3_Vascos_prison.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace vascos_prison {

constexpr const char* kCanisterCatcher = "CATCHER_CAN_CU";
// The canister, the sheet and the patch are pictures in the room; the close-up has its own
// canister and sheet under other names, so RefreshCanister has to keep both sets in step.
constexpr const char* kCanister = "CH3-Vascos-prison_canister_f";
constexpr const char* kSheetOnCanister = "CH3-Vascos-prison_list-jesti_f";
constexpr const char* kPatch = "CH3-Vascos-prison_latka_f";

constexpr const char* kClickDolores = "CATHCER_CLICK_DOLORES";
constexpr const char* kTakeSymbol = "CATHCER_TAKE_OCTOPUS_SYMBOL";
constexpr const char* kIdleVao = "DoloresIDLE_CU_VAO";
constexpr const char* kTalkVao = "DoloresTalk_VAO";
constexpr const char* kHandsUpVao = "DoloresHandsUpToGive_VAO";
constexpr const char* kGiveIdleVao = "DoloresGiveIdle_VAO";
constexpr const char* kDoloresBack = "CH3-Vascos-prison-CU-Dolores_back_f";
constexpr const char* kDoloresLight = "CH3-Vascos-prison-CU-Dolores_light_lm2";

constexpr const char* kAddSheet = "CATHCER_ADD_TIN_SHEET";
constexpr const char* kAddWelding = "CATHCER_ADD_WELDING";
constexpr const char* kSheetLaid = "CH3-Vascos-prison-CU-Canister_platezap_f";
constexpr const char* kCanisterInCloseUp = "CH3-Vascos-prison-CU-Canister_canister_f";
constexpr const char* kWeldingVao = "Welding_VAO";
constexpr const char* kSeamVao = "CanisterSeam_VAO";
constexpr const char* kTorchSparks = "Canister_PTC";
constexpr const char* kSeamSparks = "SparksCanister_PTC";
constexpr const char* kCanPickUp = "inv_CH3-EMPTY-CAN_o";

// What HeldItem is compared with to tell an empty hand from a wrong item.
constexpr const wchar_t* kPrisonNothing = L"NOTHING";
constexpr const wchar_t* kPrisonAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";

struct PrisonVoice {
    const wchar_t* key;
    const wchar_t* file;
};
// Pairs a monolog line's text key with its recording. OnMonologLineShown searches this table, so a
// key used in StartTalk but absent here would be shown without a voice.
const PrisonVoice kPrisonVoices[] = {
    {L"BB_C3_VASCOS_PRISON_DOLORES_FIRST_TALK_1",
     L"Res/Sounds/voices/CH3-VascoPrison/Dolores_05_vasco_prison_1.ogg"},
    {L"BB_C3_VASCOS_PRISON_DOLORES_FIRST_TALK_2",
     L"Res/Sounds/voices/CH3-VascoPrison/Dolores_05_vasco_prison_2.ogg"},
    {L"BB_C3_VASCOS_PRISON_DOLORES_SECOND_TALK", L"Res/Sounds/voices/CH3-VascoPrison/Dolores_05_idle.ogg"},
};

bool Step(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Accepts a null object, and widens the name because the object's own name is a wide string.
bool IsVao(const VertexAnimObj* obj, const char* name) {
    return obj != nullptr && obj->GetName() == StringToWString(name);
}

} // namespace vascos_prison

using namespace vascos_prison;

CH3_Vascos_prison::CH3_Vascos_prison(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH3_Vascos_prison::Create(TideAppBase* app) {
    return new CH3_Vascos_prison(app, kBackSceneId);
}

// ---- Entering ----

void CH3_Vascos_prison::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kPrisonAmbient, true);
    // No greeting on entry: the opening lines belong to OnCloseUpOpened. The zero fade below makes
    // the room appear in its saved state at once instead of changing before the player's eyes.
    RefreshDolores(false);
    RefreshCanister(0.0f, false);
    // Dolores' first talk cut short by a quit gives its note now.
    if (Step(kDoloresGivesKey)) JournalSystem::AddNote(true, kNoteDolores, this);
}

// ---- Refresh routines ----

void CH3_Vascos_prison::RefreshDolores(bool greet) {
    // The opening line comes before the close-up check, so it does not depend on the close-up
    // being found.
    if (greet) HoMsg::ShowText(L"BB_C3_VASCOS_PRISON_DOLORES_CU_OPEN", 0.0f);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kDoloresCloseUp);
    if (closeUp == nullptr) return;
    // Starts from a neutral state with both catchers off, then lets the saved steps switch things
    // on. Before the first talk has been started neither step is set, so clicks on Dolores or the
    // symbol have no catcher to land on.
    closeUp->HideObject(kGiveIdleVao, 0.0f);
    closeUp->HideObject(kTalkVao, 0.0f);
    closeUp->DisableCatcher(kTakeSymbol);
    closeUp->DisableCatcher(kClickDolores);
    if (Step(kDoloresGivesKey)) {
        closeUp->ShowObject(kGiveIdleVao, 0.0f);
        closeUp->EnableCatcher(kTakeSymbol);
    }
    // Has to follow the block above, because the giving step stays set after the symbol is taken.
    // With both steps set, the giving figure is shown and then hidden again, the symbol's catcher
    // ends off and the one for the second talk ends on.
    if (Step(kSymbolTakenKey)) {
        closeUp->HideObject(kGiveIdleVao, 0.0f);
        closeUp->DisableCatcher(kTakeSymbol);
        closeUp->EnableCatcher(kClickDolores);
    }
}

// Applies the saved steps in story order: sheet, weld, can. Earlier steps stay set, so each later
// block undoes what the earlier one showed. With sheet and weld set but the can not taken, the
// room's sheet is shown and then hidden, the patch is shown and the can is offered in the
// close-up. The close-up may be null; the room's pictures are updated all the same.
void CH3_Vascos_prison::RefreshCanister(float fadeTime, bool greet) {
    if (greet) HoMsg::ShowWrongItem(L"BB_C3_VASCOS_PRISON_CAN_CU_OPEN", 0.0f);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kCanisterCloseUp);
    const bool canTaken = Step(kCanTakenKey);
    HideObject(kPatch, 0.0f, 0.0f);
    HideObject(kSheetOnCanister, 0.0f, 0.0f);
    if (closeUp != nullptr) {
        // The can and the welding catcher are off until a saved step below brings them in, so
        // welding cannot be tried before the sheet is laid.
        closeUp->HideObject(kCanPickUp, 0.0f);
        closeUp->DisableCatcher(kAddWelding);
    }
    if (Step(kTinSheetKey)) {
        if (closeUp != nullptr) {
            closeUp->ShowObject(kSheetLaid, fadeTime);
            closeUp->DisableCatcher(kAddSheet);
            closeUp->EnableCatcher(kAddWelding);
        }
        ShowObject(kSheetOnCanister, fadeTime, 0.0f);
    } else if (closeUp != nullptr) {
        closeUp->HideObject(kSheetLaid, fadeTime);
    }
    // The weld replaces the close-up's canister, sheet and seam with the can that can be picked
    // up, unless that can is already gone.
    if (Step(kWeldedKey)) {
        if (closeUp != nullptr) {
            closeUp->HideObject(kSheetLaid, fadeTime);
            closeUp->DisableCatcher(kAddWelding);
            closeUp->HideObject(kCanisterInCloseUp, fadeTime);
            closeUp->HideObject(kSeamVao, fadeTime);
            if (!canTaken) {
                closeUp->ShowObject(kCanPickUp, fadeTime);
                // The can is what the story needs next: it answers as soon as the seam is done, the
                // money shell beside it or not.
                if (BaseGameObj* can = closeUp->FindObject(kCanPickUp)) can->SetMouseEnabled(true);
            }
        }
        HideObject(kSheetOnCanister, fadeTime, 0.0f);
        ShowObject(kPatch, fadeTime, 0.0f);
    }
    // Taking the can removes the canister's pictures from the room, but the way into the close-up
    // is shut only when the shell is taken too. With the can taken and the shell left, the catcher
    // stays on so that the shell can still be reached.
    if (canTaken) {
        if (Step(kShellTakenKey)) {
            if (closeUp != nullptr) closeUp->Close();
            DisableCatcher(kCanisterCatcher);
        }
        HideObject(kPatch, fadeTime, 0.0f);
        HideObject(kCanister, fadeTime, 0.0f);
    }
}

// ---- Close-ups ----

void CH3_Vascos_prison::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kCanisterCloseUp) {
        RefreshCanister(0.0f, true);
        return;
    }
    if (closeUpName != kDoloresCloseUp) return;
    // Runs before the giving step is saved below, so at the first opening she is not yet drawn
    // holding the symbol; FinishHandsUp refreshes again once she has raised her hands.
    RefreshDolores(true);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kDoloresCloseUp);
    if (closeUp == nullptr) return;
    // Her raised hands stay inside the picture's frame; her figures let clicks through to the
    // catchers under them.
    if (BaseGameObj* back = closeUp->FindObject(kDoloresBack)) {
        for (const char* name : {kHandsUpVao, kGiveIdleVao})
            if (BaseGameObj* obj = closeUp->FindObject(name))
                obj->SetClipRect(back->GetX(), back->GetY(), back->GetWidth(), back->GetHeight());
    }
    for (const char* name : {kHandsUpVao, kGiveIdleVao, kIdleVao, kTalkVao, kDoloresLight})
        if (BaseGameObj* obj = closeUp->FindObject(name)) obj->SetClickable(false);

    // The saved step makes this a one-time scene: at later openings the refresh above has already
    // drawn her, and no talk starts by itself.
    if (Step(kDoloresGivesKey)) return;
    // Counted with the talk's once-only flag, so that a quit during the talk loses nothing.
    SetSceneBool(kDoloresGivesKey, true);
    AdvanceAchievement(kTalkAchievement, 1);
    // An item in the hand is hidden and its use cancelled for the length of the talk;
    // OnMonologClosed calls the matching ShowHandItem.
    if (HeldItem() != kPrisonNothing) {
        if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(0.0f);
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->CancelHandItem();
    }
    StartTalk(kFirstTalkMonolog);
}

// Builds the lines for one talk and starts them. An id other than the first talk's gets the single
// line of the second talk. The same id comes back in the monolog callbacks, which use it to tell
// the talks apart.
void CH3_Vascos_prison::StartTalk(int id) {
    std::vector<MonologLine> lines;
    if (id == kFirstTalkMonolog) {
        lines = {MonologLine{L"BB_C3_VASCOS_PRISON_DOLORES_FIRST_TALK_1", 12.0f, -1.0f, false, -1.0f},
                 MonologLine{L"BB_C3_VASCOS_PRISON_DOLORES_FIRST_TALK_2", 9.0f, -1.0f, false, -1.0f}};
    } else {
        lines = {MonologLine{L"BB_C3_VASCOS_PRISON_DOLORES_SECOND_TALK", 5.0f, -1.0f, false, -1.0f}};
    }
    auto* monolog = new CutSceneMonolog(this, 2, id, lines, this, false, true, true, true);
    monolog->ShowLineText();
    // Only a reference is kept, and a new talk replaces it. OnMonologLineShown reads the current
    // text key through it and gives up if the monolog is gone.
    m_monolog = monolog->GetRef();
}

// ---- Clicks ----

void CH3_Vascos_prison::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    // Read once before any branch consumes the hand item, so the comparisons below all see what
    // the player clicked with.
    const std::wstring held = HeldItem();
    InventoryPanelBase* panel = GetInventoryPanel();
    if (name == kTakeSymbol) {
        // Given once: a second click while the close-up closes gives nothing more.
        if (Step(kSymbolTakenKey)) return;
        // Saved before the item is handed out and the close-up is told to close, which is what
        // makes the check above stop a repeated click.
        SetSceneBool(kSymbolTakenKey, true);
        if (panel != nullptr) panel->AddItem(kOctopusSymbol, 0.0f, 0.0f, 0.0f, 0.0f, false);
        MarkHintDone(kHintSymbol);
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
        RefreshDolores(false);
    } else if (name == kClickDolores) {
        // She talks again only to an empty hand; with an item held, nothing further happens here.
        if (held == kPrisonNothing) StartTalk(kSecondTalkMonolog);
    } else if (name == kAddSheet) {
        if (held == kTinSheet) {
            if (panel != nullptr) panel->ConsumeHandItem();
            PlaySound("CH3-Vascos-prison/metal_thin_02");
            // The GUI level is raised for kStepFade, 0.25 seconds, the same time the sheet takes
            // to fade in, and then drops by itself. The welding below has no such timer and relies
            // on FinishWelding.
            SetGuiLevel(1);
            SetGuiLevelDelayed(0, kStepFade);
            SetSceneBool(kTinSheetKey, true);
            MarkHintDone(kHintTinSheet);
            RefreshCanister(kStepFade, false);
        } else if (held == kWelding) {
            // The torch is the right tool too early, so it gets its own line instead of the
            // general wrong-item answer.
            HoMsg::ShowWrongItem(L"BB_C3_VASCOS_PRISON_CAN_CU_ADD_TIN_SHEET_AT_FIRST", 0.0f);
        } else if (held == kPrisonNothing) {
            HoMsg::ShowWrongItem(L"BB_C3_VASCOS_PRISON_CAN_CU_ADD_TIN_SHEET", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kAddWelding) {
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kCanisterCloseUp);
        if (closeUp == nullptr) return;
        if (held == kWelding) {
            if (panel != nullptr) panel->ConsumeHandItem();
            PlaySound("CH3-Vascos-prison/blowtorch");
            // Stays raised until the torch animation ends and OnVaoFinished calls FinishWelding.
            SetGuiLevel(1);
            closeUp->PlayVao(kWeldingVao, 0.0f);
            closeUp->PlayVao(kSeamVao, 0.0f);
            // The markers make the two animations report kSeamEvent and kWeldingEvent, on which
            // OnVaoEventBegin starts the sparks.
            if (VertexAnimObj* seam = closeUp->FindVertexAnimObj(kSeamVao))
                seam->AddMarker(kSeamEvent, nullptr);
            VertexAnimObj* torch = closeUp->FindVertexAnimObj(kWeldingVao);
            if (torch != nullptr) torch->AddMarker(kWeldingEvent, nullptr);
            closeUp->HideObject(kSheetLaid, 0.0f);
            // Saved at the start of the animation, not at its end: if the game is quit during the
            // welding, the next entry shows the finished seam and the torch, already consumed, is
            // not needed again. The refresh waits for FinishWelding, since calling it here would
            // hide the seam while it is being drawn.
            SetSceneBool(kWeldedKey, true);
            MarkHintDone(kHintWelding);
            // Without the torch's animation the seam is done at once rather than holding the input.
            if (torch == nullptr) FinishWelding();
        } else if (held == kPrisonNothing) {
            HoMsg::ShowWrongItem(L"BB_C3_VASCOS_PRISON_CAN_CU_ADD_WELDING", 0.0f);
        } else {
            SayWrongItem();
        }
    }
}

// ---- Pick-ups and the money shell ----

void CH3_Vascos_prison::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kEmptyCan) {
        // Saved first, because the refresh reads it to remove the canister and, if the shell is
        // already taken, to close the close-up.
        SetSceneBool(kCanTakenKey, true);
        RefreshCanister(0.0f, false);
        MarkHintDone(kHintCan);
    } else if (itemId == kHose) {
        MarkHintDone(kHintHose);
    }
}

// Counterpart of the can's pick-up: whichever of shell and can is taken last makes RefreshCanister
// close the close-up for good. Other collectibles are left to the base class.
void CH3_Vascos_prison::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    if (obj == nullptr || obj->GetName() != StringToWString(kCanisterShell)) return;
    SetSceneBool(kShellTakenKey, true);
    RefreshCanister(0.0f, false);
}

// ---- Animations ----

void CH3_Vascos_prison::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kCanisterCloseUp);
    if (closeUp == nullptr) return;
    const char* effect = nullptr;
    // Both the animation and the event number must match, so a marker of another animation starts
    // nothing.
    if (IsVao(obj, kWeldingVao) && eventId == kWeldingEvent) effect = kTorchSparks;
    if (IsVao(obj, kSeamVao) && eventId == kSeamEvent) effect = kSeamSparks;
    if (effect == nullptr) return;
    if (MagicParticleEffect_ext* sparks = closeUp->FindParticleEffectExt(effect)) {
        sparks->Start();
        if (marker != nullptr) sparks->AttachTo(marker, false, false, false, false, 0.0f, 0.0f);
    }
}

void CH3_Vascos_prison::OnVaoEventEnd(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventEnd(obj, marker, eventId, frame);
    // The end of the torch's event stops both effects; the end of the seam's own event is ignored
    // here.
    if (!IsVao(obj, kWeldingVao) || eventId != kWeldingEvent) return;
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kCanisterCloseUp);
    if (closeUp == nullptr) return;
    if (MagicParticleEffect_ext* torch = closeUp->FindParticleEffectExt(kTorchSparks)) torch->Stop(false);
    if (MagicParticleEffect_ext* seam = closeUp->FindParticleEffectExt(kSeamSparks)) seam->Stop(true);
}

void CH3_Vascos_prison::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (IsVao(obj, kWeldingVao))
        FinishWelding();
    else if (IsVao(obj, kHandsUpVao))
        FinishHandsUp();
}

// Reached from the end of the torch animation, or straight from the click when the close-up has no
// such animation. The weld is already saved by then, so the refresh swaps the canister for the
// can.
void CH3_Vascos_prison::FinishWelding() {
    SetGuiLevel(0);
    RefreshCanister(0.0f, false);
}

// Ends the first talk on both of its paths, with or without the raised-hands animation. The
// refresh turns on the symbol's catcher, so skipping this call would leave the symbol out of reach
// until the close-up is opened again.
void CH3_Vascos_prison::FinishHandsUp() {
    SetGuiLevel(0);
    JournalSystem::AddNote(true, kNoteDolores, this);
    RefreshDolores(false);
}

// ---- Dolores' talks ----

void CH3_Vascos_prison::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kFirstTalkMonolog && id != kSecondTalkMonolog) return;
    // Swaps the idle figure for the talking one, in both talks; OnMonologLinesDone swaps them
    // back.
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kDoloresCloseUp)) {
        closeUp->HideObject(kIdleVao, 0.0f);
        closeUp->ShowObject(kTalkVao, 0.0f);
    }
}

void CH3_Vascos_prison::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    CutSceneMonolog* monolog = m_monolog.Get();
    if (monolog == nullptr) return;
    // The voice is found by text key and not by line number, as both talks begin with a first line
    // of their own.
    const std::wstring key = monolog->GetCurrentTextKey();
    for (const PrisonVoice& voice : kPrisonVoices)
        if (key == voice.key) {
            PlayVoice(voice.file);
            return;
        }
}

void CH3_Vascos_prison::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kFirstTalkMonolog && id != kSecondTalkMonolog) return;
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kDoloresCloseUp)) {
        closeUp->ShowObject(kIdleVao, 0.0f);
        closeUp->HideObject(kTalkVao, 0.0f);
    }
}

// After the first talk the hand item returns and Dolores raises her hands, with the GUI level up
// until OnVaoFinished calls FinishHandsUp. After the second talk only the voice is stopped.
void CH3_Vascos_prison::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id == kFirstTalkMonolog) {
        if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->ShowHandItem(kStepFade);
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kDoloresCloseUp);
        if (closeUp != nullptr && closeUp->FindVertexAnimObj(kHandsUpVao) != nullptr) {
            SetGuiLevel(1);
            closeUp->PlayVao(kHandsUpVao, 0.0f);
        } else {
            // Without her raised hands (or with the close-up gone) she holds the symbol out at once.
            FinishHandsUp();
        }
    }
    // Outside the check on the id, so a recording still running when a talk closes is cut off in
    // either case.
    StopVoice();
}

} // namespace Tide
