/*
 * Runs the submarine's interior as a set of saved steps that only go from false to true. A click
 * or pick-up stores its step first and then calls a refresh routine, which reads the steps again
 * and sets the pictures and catchers of both the open close-up and the view behind it. Pulling the
 * lever leads through the end of its animation to the engine sound and Vasco's conversation. The
 * monologue callbacks then drive his animation, voice and close-up, sharing m_monolog as the one
 * most recently started.
 */
#include "content/bonus/CE_Submarine.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace submarine {

// Close-up catchers of the view.
constexpr const char* kControlPanelCatcher = "CATCHER_ControlPanelCU";
constexpr const char* kFrontSeatCatcher = "CATCHER_FrontSeatCU";
constexpr const char* kLuggageCatcher = "CATCHER_LuggageCU";

// Pictures of the view.
constexpr const char* kPhotoPicture = "CE-Submarine_CE-DOLORES-PHOTO_f";
constexpr const char* kLeverUp = "CE-Submarine_lever-up_f";
constexpr const char* kLeverDown = "CE-Submarine_lever-down_f";
constexpr const char* kAccumulatorPicture = "CE-Submarine_ce-accumulator_f";
constexpr const char* kList1 = "CE-Submarine_list1_f";
constexpr const char* kList2 = "CE-Submarine_list2_f";
constexpr const char* kNoBatteries = "CE-Submarine_no-batteries_f";
constexpr const char* kWithBatteries = "CE-Submarine_with-batteries_f";
constexpr const char* kRadioPicture = "CE-Submarine_radio_f";
constexpr const char* kStar = "CE-Submarine_star_f";
constexpr const char* kClosedPatch = "CE-Submarine_closed-patch_f";
constexpr const char* kAgentPicture = "CE-Submarine_CE-ANTICORROSIAN_f";

// The control panel.
constexpr const char* kPutLever = "CATHCER_PUT_LEVER";
// Catcher names are compared whole with the name a click reports, so changing a single letter here
// would leave that click's branch unreached.
constexpr const char* kPutAccumulator = "CATHCER_PUT_ACCUMULATOR";
constexpr const char* kPullLever = "CATHCER_CLICK_ON_LEVER";
constexpr const char* kPanelAccumulatorShadow = "CE-Submarine-ControlPanelCU_accumulator-shadow_f";
constexpr const char* kPanelAccumulator = "CE-Submarine-ControlPanelCU_accumulator_f";
constexpr const char* kLeverVao = "vao_Lever";

// The front seat, and its photo and list views.
constexpr const char* kPhotoView = "CATCHER_FrontSeatCUPhoto";
constexpr const char* kListView = "CATCHER_FrontSeatCUList";
constexpr const char* kPutBatteries = "CATHCER_PUT_BATTERIES";
constexpr const char* kRadioCover = "CATHCER_CLICK_ON_RADIO";
constexpr const char* kWatchPhoto = "CATHCER_PHOTO_WATCH";
constexpr const char* kReadList = "CATHCER_LIST_READ";
constexpr const char* kPaper1 = "CE-Submarine-FrontSeatCU_paper1_f";
constexpr const char* kPaper2 = "CE-Submarine-FrontSeatCU_paper2_f";
constexpr const char* kSeatBattery = "CE-Submarine-FrontSeatCU_battery_f";
constexpr const char* kSeatScreen = "CE-Submarine-FrontSeatCU_screen_f";
constexpr const char* kSeatRadioOpen = "CE-Submarine-FrontSeatCU_ratioopen_f";

// The luggage.
constexpr const char* kPutOpener = "CATHCER_PUT_OPENER";
constexpr const char* kOpenLuggage = "CATHCER_OPEN";
constexpr const char* kTakeAgent = "CATHCER_TAKE_ANTICORROSIAN";
constexpr const char* kLuggageOpener = "CE-Submarine-LuggageCU_luggage-opener_f";
constexpr const char* kOpenedLuggage = "CE-Submarine-LuggageCU_open-luggage_f";
constexpr const char* kLuggageAgent = "CE-Submarine-LuggageCU_CE-ANTICORROSIAN_f";

// Vasco.
constexpr const char* kVascoSpeak = "CATHCER_VASCO_SPEAK";
constexpr const char* kVascoIdle = "vao_VascoSubmarineIdle";
constexpr const char* kVascoTalk = "vao_VascoSubmarineTalk";
constexpr const char* kVascoShadow = "vao_Shadow";
constexpr const char* kConversationMovie = "video_vasco_conversation";

// HeldItem() is compared with this to recognise an empty hand. The held name is a std::wstring, so
// the comparison is by text and not by pointer.
constexpr const wchar_t* kSubmarineNothing = L"NOTHING";
constexpr const char* kEngineLoop = "CE-Submarine/boat_loop";
constexpr float kEngineFadeIn = 5.0f;

// Ties the text key of a monologue line to the voice file played while that line is shown.
struct VascoVoice {
    const wchar_t* key;
    const wchar_t* file;
};

// OnMonologLineShown searches this by exact key, so a new line in StartMonolog stays silent until
// it has a row here.
const VascoVoice kVascoVoices[] = {
    {L"TT_CE_SUBMARINE_VASCO_SPEAK", L"Res/Sounds/voices/CE-Submarine/vasco_17_1.ogg"},
    {L"TT_CE_SUBMARINE_VASCO_SPEAK2", L"Res/Sounds/voices/CE-Submarine/vasco_17_2.ogg"},
    {L"TT_CE_SUBMARINE_VASCO_SPEAK_IDLE", L"Res/Sounds/voices/CE-Submarine/vasco_18.ogg"},
    {L"TT_CUT_CE_SUBMARINE_VASCO_CONVERSATION", L"Res/Sounds/voices/CE-Submarine/vasco_19.ogg"},
};

// The cast gives null when the scene has no panel or one of another type, so callers test the
// result. Adding an item needs only the base panel and does not go through here.
InventoryPanel* SubmarinePanel(KeySceneBase* scene) {
    return dynamic_cast<InventoryPanel*>(scene->GetInventoryPanel());
}

// The monologue callbacks use this to leave alone any id that is not one of Vasco's, after the
// base class has handled it.
bool IsVascoMonolog(int id) {
    return id == CE_Submarine::kConversationMonolog || id == CE_Submarine::kFirstTalkMonolog ||
           id == CE_Submarine::kRemarkMonolog;
}

// Plays the lever and leaves it standing up (its first frame) or pulled down (its last).
void StandLever(CloseUpLoaderBase* closeUp, bool pulled) {
    VertexAnimObj* lever = closeUp->FindVertexAnimObj(kLeverVao);
    if (lever == nullptr) return;
    lever->PlayAnimation(0.0f);
    const int frames = lever->GetFrameCount();
    // Frames count from 0, so a lever of 30 frames stands pulled at frame 29. With a count of 0
    // the test keeps the frame at 0 instead of -1.
    lever->SetFrame(pulled && frames > 0 ? float(frames - 1) : 0.0f);
    lever->StopAnimation(false);
}

} // namespace submarine

using namespace submarine;

CE_Submarine::CE_Submarine(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CE_Submarine::Create(TideAppBase* app) {
    return new CE_Submarine(app, kBackSceneId);
}

// The false default makes a step that was never saved read as not done, which is the state of a
// first visit.
bool CE_Submarine::Step(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Must run before the matching refresh routine, because that routine reads the saved value and
// would otherwise rebuild the old state.
void CE_Submarine::SetStep(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Entering ----

void CE_Submarine::InitScene() {
    KeySceneBase::InitScene();
    // Until his first talk has been heard to its end, Vasco's close-up opens by itself.
    if (!Step(kVascoSpokeKey)) OpenVascoCloseUp();
    if (Step(kLeverPulledKey)) LoopSound(kEngineLoop, kEngineFadeIn);
    // A fade of 0 puts the saved state on screen at once on entry, while the refreshes after a
    // click or a pick-up pass kStepFade.
    UpdateControlPanelCloseUp(0.0f);
    UpdateLuggageCloseUp(0.0f);
    UpdateFrontSeatCloseUp(0.0f);
    UpdateVascoCloseUp();
    // The game was quit while the lever went down: the engine runs, but the conversation it begins
    // (which the cleft waits for before it takes the radio) had not begun. It begins now.
    if (Step(kLeverPulledKey) && !GetProfileBool(kConversationKey, false)) {
        // The click has to come before the key is set: once it is set, UpdateVascoCloseUp closes
        // his close-up and disables the very catcher that is clicked here.
        OpenVascoCloseUp();
        SetProfileBool(kConversationKey, true);
        StartMonolog(kConversationMonolog, true);
    }
}

void CE_Submarine::OpenVascoCloseUp() {
    MotionCatcher* vasco = FindCatcher(kVascoCatcher);
    if (vasco == nullptr) return;
    // Opening goes through the catcher's own listener, so a missing catcher or listener means that
    // nothing is opened.
    if (ObjMouseListener* listener = vasco->GetMouseListener())
        listener->OnMouseDown(vasco, vasco->GetX(), vasco->GetY(), 0, 1);
}

// ---- Refresh routines ----

void CE_Submarine::UpdateControlPanelCloseUp(float fadeTime) {
    // The steps are read once, then applied in two halves: the close-up only if it is open, the
    // view in either case. Within each half the later blocks override the earlier ones, so their
    // order matters.
    const bool photo = Step(kPhotoTakenKey);
    const bool lever = Step(kLeverPutKey);
    const bool accumulator = Step(kAccumulatorPutKey);
    const bool pulled = Step(kLeverPulledKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kControlPanelCloseUp)) {
        if (lever) {
            closeUp->DisableCatcher(kPutLever);
            StandLever(closeUp, false);
        }
        if (accumulator) {
            closeUp->DisableCatcher(kPutAccumulator);
            closeUp->ShowObject(kPanelAccumulatorShadow, fadeTime);
            closeUp->ShowObject(kPanelAccumulator, fadeTime);
            // The lever pulls only with both in place.
            if (lever)
                closeUp->EnableCatcher(kPullLever);
            else
                closeUp->DisableCatcher(kPullLever);
        } else {
            closeUp->HideObject(kPanelAccumulatorShadow, fadeTime);
            closeUp->HideObject(kPanelAccumulator, fadeTime);
            closeUp->DisableCatcher(kPullLever);
        }
        // With lever, accumulator and pulled all set, the blocks above have just stood the lever
        // up and enabled its catcher. This block undoes both, so it has to come after them.
        if (pulled) {
            closeUp->DisableCatcher(kPullLever);
            StandLever(closeUp, true);
            // A pulled lever alone does not finish the panel. While the photo is untaken the
            // close-up may stay open and its catcher stays enabled; whichever of the two steps
            // comes second closes it and shuts the catcher.
            if (photo) closeUp->Close();
        }
    }
    if (photo) HideObject(kPhotoPicture, fadeTime, 0.0f);
    if (pulled && photo) DisableCatcher(kControlPanelCatcher);
    if (lever) {
        ShowObject(kLeverUp, fadeTime, 0.0f);
        // The lever stands up until it is pulled: never both pictures at once.
        if (!pulled) HideObject(kLeverDown, fadeTime, 0.0f);
    } else {
        HideObject(kLeverUp, fadeTime, 0.0f);
        HideObject(kLeverDown, fadeTime, 0.0f);
    }
    if (accumulator)
        ShowObject(kAccumulatorPicture, fadeTime, 0.0f);
    else
        HideObject(kAccumulatorPicture, fadeTime, 0.0f);
    // Runs last because the lever block has already asked for the raised picture. With lever and
    // pulled both set, kLeverUp is shown and then hidden, and kLeverDown is what remains.
    if (pulled) {
        HideObject(kLeverUp, fadeTime, 0.0f);
        ShowObject(kLeverDown, fadeTime, 0.0f);
    }
}

void CE_Submarine::UpdateFrontSeatCloseUp(float fadeTime) {
    // The steps form a chain in which each one opens the next: photo, list, batteries, cover,
    // radio. With watched and read set but no batteries, the first block enables the list view,
    // the second disables it and enables the battery place, and the third keeps the cover catcher
    // off.
    const bool watched = Step(kPhotoWatchedKey);
    const bool read = Step(kListReadKey);
    const bool batteries = Step(kBatteriesPutKey);
    const bool covered = Step(kRadioClickedKey);
    const bool taken = Step(kRadioTakenKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kFrontSeatCloseUp)) {
        if (watched) {
            closeUp->HideObject(kPaper2, fadeTime);
            closeUp->DisableCatcher(kPhotoView);
            closeUp->EnableCatcher(kListView);
        } else {
            closeUp->DisableCatcher(kListView);
        }
        if (read) {
            closeUp->HideObject(kPaper1, fadeTime);
            closeUp->DisableCatcher(kListView);
            closeUp->EnableCatcher(kPutBatteries);
        } else {
            closeUp->DisableCatcher(kPutBatteries);
        }
        // The read block has just enabled the battery place, so this must follow it to turn the
        // place off once the batteries are in.
        if (batteries) {
            closeUp->DisableCatcher(kPutBatteries);
            closeUp->EnableCatcher(kRadioCover);
            closeUp->ShowObject(kSeatBattery, fadeTime);
        } else {
            closeUp->DisableCatcher(kRadioCover);
            closeUp->HideObject(kSeatBattery, fadeTime);
        }
        // Closing the cover hides the battery that the block above has just shown, since batteries
        // stays true from then on. The order of the two blocks decides what is seen.
        if (covered) {
            closeUp->HideObject(kSeatScreen, fadeTime);
            closeUp->DisableCatcher(kRadioCover);
            closeUp->HideObject(kSeatBattery, fadeTime);
            closeUp->HideObject(kSeatRadioOpen, fadeTime);
        }
        if (taken) closeUp->Close();
    }
    if (watched) HideObject(kList1, fadeTime, 0.0f);
    if (read) HideObject(kList2, fadeTime, 0.0f);
    if (batteries) {
        HideObject(kNoBatteries, fadeTime, 0.0f);
        ShowObject(kWithBatteries, fadeTime, 0.0f);
    } else {
        ShowObject(kNoBatteries, fadeTime, 0.0f);
        HideObject(kWithBatteries, fadeTime, 0.0f);
    }
    // The batteries block always shows one of the two pictures. Once the cover is closed neither
    // may remain, so both are hidden after it.
    if (covered) {
        HideObject(kNoBatteries, fadeTime, 0.0f);
        HideObject(kWithBatteries, fadeTime, 0.0f);
    }
    // The radio's picture and the way into the close-up stay until the radio itself is taken, even
    // though the cover step is already done.
    if (taken) {
        DisableCatcher(kFrontSeatCatcher);
        HideObject(kWithBatteries, fadeTime, 0.0f);
        HideObject(kRadioPicture, fadeTime, 0.0f);
    }
}

void CE_Submarine::UpdateLuggageCloseUp(float fadeTime) {
    // Opener, opened luggage and its contents follow in that order, while the agent and the shell
    // may be taken in either order. With the agent taken and the shell left, the close-up stays
    // open and still shows the shell; taking the shell then closes it and disables its catcher in
    // the view.
    const bool opener = Step(kOpenerUsedKey);
    const bool opened = Step(kLuggageOpenedKey);
    const bool agent = Step(kAgentTakenKey);
    const bool shell = Step(kShellTakenKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kLuggageCloseUp)) {
        if (opener) {
            closeUp->ShowObject(kLuggageOpener, fadeTime);
            closeUp->DisableCatcher(kPutOpener);
            closeUp->EnableCatcher(kOpenLuggage);
        } else {
            closeUp->DisableCatcher(kOpenLuggage);
            closeUp->HideObject(kLuggageOpener, fadeTime);
        }
        if (opened) {
            closeUp->DisableCatcher(kOpenLuggage);
            closeUp->EnableCatcher(kTakeAgent);
            closeUp->ShowObject(kOpenedLuggage, fadeTime);
            // There is no branch here that hides a taken shell; it is simply not shown again. The
            // agent, in contrast, is both hidden and shown by the block below.
            if (!shell) closeUp->ShowObject(kLuggageShell, fadeTime);
            if (agent) {
                closeUp->DisableCatcher(kTakeAgent);
                closeUp->HideObject(kLuggageAgent, fadeTime);
                if (shell) closeUp->Close();
            } else {
                closeUp->ShowObject(kLuggageAgent, fadeTime);
            }
        } else {
            closeUp->HideObject(kLuggageShell, fadeTime);
            closeUp->DisableCatcher(kTakeAgent);
            closeUp->HideObject(kOpenedLuggage, fadeTime);
            closeUp->HideObject(kLuggageAgent, fadeTime);
        }
    }
    if (opener)
        ShowObject(kStar, fadeTime, 0.0f);
    else
        HideObject(kStar, fadeTime, 0.0f);
    // The opener step stays true after the luggage is opened, so the star shown just above has to
    // be hidden again here.
    if (opened) {
        HideObject(kStar, fadeTime, 0.0f);
        HideObject(kClosedPatch, fadeTime, 0.0f);
    }
    if (agent) {
        HideObject(kAgentPicture, fadeTime, 0.0f);
        if (shell) DisableCatcher(kLuggageCatcher);
    }
}

void CE_Submarine::UpdateVascoCloseUp() {
    // Does nothing until the conversation has begun, which leaves the close-up free for the first
    // talk and the remark. Afterwards each call closes it and keeps its catcher disabled.
    if (!GetProfileBool(kConversationKey, false)) return;
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kVascoCloseUp)) closeUp->Close();
    DisableCatcher(kVascoCatcher);
}

// ---- Clicks ----

void CE_Submarine::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    // Read once, before any branch can consume the item, so the tests in apply all see the same
    // hand.
    const std::wstring held = HeldItem();
    InventoryPanel* panel = SubmarinePanel(this);
    // An item applied to its place: `onPlace` when it is the one, else the empty hand's text or the
    // wrong item's.
    auto apply = [&](const wchar_t* item, const wchar_t* needText, auto onPlace) {
        if (held == item) {
            onPlace();
        } else if (held == kSubmarineNothing) {
            HoMsg::ShowWrongItem(needText, 0.0f);
        } else {
            SayWrongItem();
        }
    };
    if (name == kPutOpener) {
        apply(kOpener, L"BB_CE_Submarine_NEED_USE_OPENER", [&] {
            SetStep(kOpenerUsedKey);
            PlaySound("CE-Submarine/insert_in_glove_box");
            MarkHintDone(kHintOpener);
            // The item leaves the hand only in this branch, when it is the right one. An empty
            // hand or a wrong item changes neither the steps nor the panel.
            if (panel != nullptr) panel->ConsumeHandItem();
            UpdateLuggageCloseUp(kStepFade);
        });
    } else if (name == kOpenLuggage) {
        PlaySound("CE-Submarine/open_glove_box");
        SetStep(kLuggageOpenedKey);
        MarkHintDone(kHintOpenLuggage);
        UpdateLuggageCloseUp(kStepFade);
    } else if (name == kTakeAgent) {
        // The agent goes straight into the inventory from this click, so OnItemPickedUp has no
        // branch for it, unlike the photo and the radio.
        if (InventoryPanelBase* items = GetInventoryPanel()) items->AddItem(kAgent, 200.0f, 200.0f, 64.0f, 64.0f, false);
        SetStep(kAgentTakenKey);
        MarkHintDone(kHintAgent);
        UpdateLuggageCloseUp(kStepFade);
    } else if (name == kPutLever) {
        apply(kLever, L"BB_CE_Submarine_NEED_PUT_LEVER", [&] {
            PlaySound("CE-Submarine/lever_in");
            SetStep(kLeverPutKey);
            MarkHintDone(kHintLever);
            if (panel != nullptr) panel->ConsumeHandItem();
            UpdateControlPanelCloseUp(kStepFade);
        });
    } else if (name == kPutAccumulator) {
        apply(kAccumulator, L"BB_CE_Submarine_NEED_PUT_ACCUMULATOR", [&] {
            PlaySound("CE-Submarine/insert_acc");
            SetStep(kAccumulatorPutKey);
            MarkHintDone(kHintAccumulator);
            if (panel != nullptr) panel->ConsumeHandItem();
            UpdateControlPanelCloseUp(kStepFade);
        });
    } else if (name == kPullLever) {
        PlaySound("CE-Submarine/turn_lever_start_boat");
        // Saved before the animation plays, so a game left halfway still counts the lever as
        // pulled and InitScene can start what follows. No refresh is made here, because StandLever
        // would jump the lever to its last frame at once.
        SetStep(kLeverPulledKey);
        MarkHintDone(kHintPullLever);
        // Held at 1 while the lever moves; OnVaoFinished sets it back to 0 when the animation
        // ends.
        SetGuiLevel(1);
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp())
            if (VertexAnimObj* lever = closeUp->FindVertexAnimObj(kLeverVao)) lever->PlayAnimation(0.0f);
    } else if (name == kVascoSpeak) {
        // The remark needs an empty hand. With an item held the click does nothing and shows no
        // wrong-item text.
        if (held == kSubmarineNothing) StartMonolog(kRemarkMonolog, true);
    } else if (name == kWatchPhoto) {
        SetStep(kPhotoWatchedKey);
        MarkHintDone(kHintWatchPhoto);
        // The current close-up here is the photo's own view. It is closed before the refresh,
        // which looks up the front seat by name.
        if (CloseUpLoaderBase* view = GetCurrentCloseUp()) view->Close();
        UpdateFrontSeatCloseUp(kStepFade);
    } else if (name == kReadList) {
        SetStep(kListReadKey);
        // The note is added at the click that reads the list, and the refresh then disables the
        // list view, so this branch is not offered again.
        JournalSystem::AddNote(true, kNoteList, this);
        MarkHintDone(kHintReadList);
        if (CloseUpLoaderBase* view = GetCurrentCloseUp()) view->Close();
        UpdateFrontSeatCloseUp(kStepFade);
    } else if (name == kPutBatteries) {
        apply(kBatteries, L"BB_CE_Submarine_NEED_PUT_BUTTERIES", [&] {
            PlaySound("CE-Submarine/insert_battery");
            SetStep(kBatteriesPutKey);
            MarkHintDone(kHintBatteries);
            if (panel != nullptr) panel->ConsumeHandItem();
            UpdateFrontSeatCloseUp(kStepFade);
        });
    } else if (name == kRadioCover) {
        PlaySound("CE-Submarine/close_battery_cover");
        SetStep(kRadioClickedKey);
        MarkHintDone(kHintRadioCover);
        UpdateFrontSeatCloseUp(kStepFade);
    }
}

// ---- The engine ----

void CE_Submarine::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    // Called for other animations as well, so only the lever's name may pass. Object names are
    // wide strings, hence the conversion of the constant.
    if (obj == nullptr || obj->GetName() != StringToWString(kLeverVao)) return;
    SetGuiLevel(0);
    // Closes the panel even when the photo is still there. The refresh that follows leaves the
    // panel's catcher enabled in that case, so the player can come back for it.
    if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    UpdateControlPanelCloseUp(kStepFade);
    LoopSound(kEngineLoop, kEngineFadeIn);
    OpenVascoCloseUp();
    // Counted from its start: leaving during the conversation still lets the cleft take the radio.
    SetProfileBool(kConversationKey, true);
    StartMonolog(kConversationMonolog, true);
}

// ---- Pick-ups and close-ups ----

void CE_Submarine::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    // If the lever is already pulled, taking the photo is the last step of the control panel, and
    // the refresh closes it.
    if (itemId == kPhoto) {
        SetStep(kPhotoTakenKey);
        MarkHintDone(kHintPhoto);
        UpdateControlPanelCloseUp(kStepFade);
    } else if (itemId == kRadio) {
        SetStep(kRadioTakenKey);
        JournalSystem::AddNote(true, kNoteRadio, this);
        MarkHintDone(kHintRadio);
        UpdateFrontSeatCloseUp(kStepFade);
    }
}

void CE_Submarine::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    // Any collectible reported to this scene counts as the shell, since the object is not
    // examined. If the agent is already taken, the refresh closes the luggage at once.
    SetStep(kShellTakenKey);
    UpdateLuggageCloseUp(0.0f);
}

void CE_Submarine::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kControlPanelCloseUp) {
        HoMsg::ShowText(L"BB_CE_Submarine_ControlPanelCU_OPENED", 0.0f);
        UpdateControlPanelCloseUp(0.0f);
    } else if (closeUpName == kFrontSeatCloseUp) {
        HoMsg::ShowText(L"BB_CE_Submarine_FrontSeatCU_OPENED", 0.0f);
        UpdateFrontSeatCloseUp(0.0f);
    } else if (closeUpName == kLuggageCloseUp) {
        HoMsg::ShowText(L"BB_CE_Submarine_LuggageCU_OPENED", 0.0f);
        UpdateLuggageCloseUp(0.0f);
    } else if (closeUpName == kVascoCloseUp) {
        HoMsg::ShowText(L"BB_CE_Submarine_VascoCU_OPENED", 0.0f);
        UpdateVascoCloseUp();
        // The step is saved only when the first talk closes, so a talk left before its end starts
        // again the next time the close-up opens.
        if (!Step(kVascoSpokeKey)) {
            MarkHintDone(kHintFirstTalk);
            StartMonolog(kFirstTalkMonolog, false);
        }
    }
}

// ---- Vasco's monologues ----

void CE_Submarine::StartMonolog(int id, bool skippable) {
    // Any id other than the conversation and the first talk gets the remark's single line. The
    // flag skippable only decides whether ShowLineText is called, and the first talk is the one
    // started without it.
    std::vector<MonologLine> lines;
    if (id == kConversationMonolog)
        lines = {MonologLine{L"TT_CUT_CE_SUBMARINE_VASCO_CONVERSATION", 10.0f, -1.0f, true, -1.0f}};
    else if (id == kFirstTalkMonolog)
        lines = {MonologLine{L"TT_CE_SUBMARINE_VASCO_SPEAK", 12.0f, -1.0f, true, -1.0f},
                 MonologLine{L"TT_CE_SUBMARINE_VASCO_SPEAK2", 10.0f, -1.0f, true, -1.0f}};
    else
        lines = {MonologLine{L"TT_CE_SUBMARINE_VASCO_SPEAK_IDLE", 6.0f, -1.0f, true, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, id, lines, this, false, true, true, true);
    // Replaces the reference to the previous monologue, so the voice lookup and the movie's end
    // act on the one started last.
    m_monolog = monolog->GetRef();
    if (skippable) monolog->ShowLineText();
}

void CE_Submarine::VascoTalks(bool talking) {
    // Without his close-up open there is nothing to animate, and the monologue goes on without it.
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kVascoCloseUp);
    if (closeUp == nullptr) return;
    // The two animations swap roles with the flag: one is stopped and hidden before the other is
    // played and shown, so the idle and talking figures do not stand over each other.
    const char* stopped = talking ? kVascoIdle : kVascoTalk;
    const char* playing = talking ? kVascoTalk : kVascoIdle;
    if (VertexAnimObj* vao = closeUp->FindVertexAnimObj(stopped)) vao->StopAnimation(false);
    closeUp->HideObject(stopped, 0.0f);
    if (VertexAnimObj* vao = closeUp->FindVertexAnimObj(playing)) vao->PlayAnimation(0.0f);
    if (VertexAnimObj* shadow = closeUp->FindVertexAnimObj(kVascoShadow)) shadow->SetFrame(0.0f);
    closeUp->ShowObject(playing, 0.0f);
}

void CE_Submarine::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (!IsVascoMonolog(id)) return;
    // Only the first talk can meet an item in the hand through a click, as the remark is refused
    // then. OnMonologClosed shows the hand again.
    if (id == kFirstTalkMonolog && HeldItem() != kSubmarineNothing) {
        // The item in the hand goes back to the panel while he talks.
        if (InventoryPanel* panel = SubmarinePanel(this)) {
            panel->HideHandItem(0.0f);
            panel->CancelHandItem();
        }
    }
    VascoTalks(true);
}

void CE_Submarine::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (!IsVascoMonolog(id)) return;
    CutSceneMonolog* monolog = m_monolog.Get();
    if (monolog == nullptr) return;
    // The voice is chosen by the text key and not by the line's index, because the same index
    // occurs in several monologues. The first talk's second line, for example, finds the key
    // ending in SPEAK2 and plays vasco_17_2.ogg.
    const std::wstring key = monolog->GetCurrentTextKey();
    for (const VascoVoice& voice : kVascoVoices)
        if (key == voice.key) {
            PlayVoice(voice.file);
            return;
        }
}

void CE_Submarine::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (!IsVascoMonolog(id)) return;
    // The return to idle needs the close-up still open, so it comes before the refresh that may
    // close it.
    VascoTalks(false);
    // After the conversation this closes his close-up for good.
    UpdateVascoCloseUp();
}

void CE_Submarine::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id == kFirstTalkMonolog) {
        if (InventoryPanel* panel = SubmarinePanel(this)) panel->ShowHandItem(kStepFade);
        // Step, note and blueprint are all given when the talk closes. As the saved step keeps
        // OnCloseUpOpened from starting this talk again, the blueprint is not handed out on later
        // visits.
        SetStep(kVascoSpokeKey);
        JournalSystem::AddNote(true, kNoteFirstTalk, this);
        if (InventoryPanelBase* items = GetInventoryPanel())
            items->AddItem(kBlueprint, 200.0f, 200.0f, 64.0f, 64.0f, false);
        MarkHintDone(kHintBlueprint);
    }
    // Stops the voice for every monologue that closes, so speech does not run on after its text is
    // gone.
    StopVoice();
}

void CE_Submarine::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // The end of the conversation's movie raises the finish flag on the current monologue, tying
    // the two endings together; other movies leave it untouched.
    if (movie != nullptr && movie->GetName() == StringToWString(kConversationMovie)) m_monolog.SetFinishFlag();
}

} // namespace Tide
