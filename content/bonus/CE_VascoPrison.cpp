/*
 * Runs the prison's table, machinery and typewriter puzzles as a chain of saved steps. A click
 * handler checks the held item, uses it up or gives a new one, saves the step's scene bool, marks
 * its hint done and has the matching refresh routine redraw the room and the close-up. Where an
 * animation or fade must play first, that refresh comes later, from OnEvent or OnVaoFinished, and
 * the GUI level goes to 1 at the click and back to 0 at the end. The refresh routines lay later
 * steps over earlier ones, so their blocks can't be reordered freely.
 */
#include "content/bonus/CE_VascoPrison.h"

#include "app/GameAppServices.h"
#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hints/HintSystem.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace vasco_prison {

// The value HeldItem gives for an empty hand, as the click handlers below read it.
constexpr const wchar_t* kPrisonNothing = L"NOTHING";

// The room.
constexpr const char* kTableCatcher = "CATCHER_TABLE_CU";
constexpr const char* kMachineryCatcher = "CATCHER_MACHINERY_CU";
constexpr const char* kTypewriterCatcher = "CATCHER_TYPEWRITER_CU";
constexpr const char* kSearchCatcher = "CATCHER_HO";
constexpr const char* kRazorPatch = "CE-VascoPrison_razor-patch_f";
constexpr const char* kNotePatch = "CE-VascoPrison_scene-hint-paper_f";
constexpr const char* kHookPatch = "CE-VascoPrison_hook-patch_f";
constexpr const char* kAlgaePatch = "CE-VascoPrison_algae-patch_f";
constexpr const char* kRopePatch = "CE-VascoPrison_scene-rope-patch_f";
constexpr const char* kMachineryCover = "CE-VascoPrison_close-machinery_f";
constexpr const char* kWithoutTape = "CE-VascoPrison_without-tape_f";
constexpr const char* kCleanPaperPatch = "CE-VascoPrison_clean-paper-patch_f";
constexpr const char* kCodePaperPatch = "CE-VascoPrison_paper-code-patch_f";

// The table.
constexpr const char* kAddCatcher = "CATHCER_ADD_ALGAE_HOOK";
// Catchers are found by these exact strings, so the CATHCER spelling is part of the name and can't
// be changed here alone.
constexpr const char* kUseAlgae = "CATHCER_USE_ALGAE";
constexpr const char* kUseHook = "CATHCER_USE_HOOK";
constexpr const char* kTakeRope = "CATHCER_TAKE_ROPE_WITH_HOOK";
constexpr const char* kNoteCatcher = "CATCHER_NOTE_CU";
constexpr const char* kNoteClick = "CATHCER_NOTE_CLICK";
constexpr const char* kAlgaeShadow = "CE-VascoPrison-TableCU_algae_s";
constexpr const char* kHookShadow = "CE-VascoPrison-TableCU_hook_s";
constexpr const char* kTableRope = "CE-VascoPrison-TableCU_rope-patch_f";
constexpr const char* kTableNote = "CE-VascoPrison-TableCU_hint-paper_f";

// The machinery.
constexpr const char* kAddWrench = "CATHCER_ADD_WRENCH";
constexpr const char* kWrenchVao = "Wrench_VAO";
constexpr const char* kMachineryDoor = "CE-VascoPrison-MachineryCU_close-door_f";

// The typewriter.
constexpr const char* kAddBlank = "CATHCER_ADD_BLANK";
constexpr const char* kTakeCode = "CATHCER_TAKE_PAPER_WITH_CODE";
constexpr const char* kPaperVao = "Paper_VAO";
constexpr const char* kPrintVao = "Print_VAO";
// The typewriter's close-up and this ribbon carry the CE-VascoRoom prefix, although they are used
// from the prison.
constexpr const char* kRibbon = "CE-VascoRoom-TypewriterCU_black-ribbon_f";

// Serves as a fade time and also as the delay of the tape's event, so changing it moves both
// together.
constexpr float kStepFade = 0.25f;

bool PrisonStep(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Animation names are wide strings while the constants here are narrow, hence the conversion. A
// null object matches no name.
bool IsPrisonVao(const VertexAnimObj* obj, const char* name) {
    return obj != nullptr && obj->GetName() == StringToWString(name);
}

} // namespace vasco_prison

using namespace vasco_prison;

CE_VascoPrison::CE_VascoPrison(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

// The carried objects belong to the scene's objects and go with them.
CE_VascoPrison::~CE_VascoPrison() = default;

QuenScene* CE_VascoPrison::Create(TideAppBase* app) {
    return new CE_VascoPrison(app, kBackSceneId);
}

// ---- Entering ----

void CE_VascoPrison::InitScene() {
    KeySceneBase::InitScene();
    LoopSound("CE-VascoPrison/water_stream_loop", 1.0f);
    if (auto* water = FindObjectAs<MagicParticleEffect_ext>("GrottoWater_PTC")) water->Start();
    // Comes back through OnEvent four seconds later and starts the second water effect.
    PostSceneEvent(kSecondWaterEvent, 4.0f);
    // These patches are hidden first because the refresh routines show them only for steps already
    // saved and don't hide them for steps still to come.
    for (const char* patch : {kRopePatch, kHookPatch, kAlgaePatch, kCodePaperPatch, kCleanPaperPatch})
        HideObject(patch, 0.0f, 0.0f);
    UpdateTableCloseUp(0.0f, false);
    UpdateMachineryCloseUp(false);
    UpdateTypewriterCloseUp(false);
}

// ---- Refresh routines ----

void CE_VascoPrison::UpdateTableCloseUp(float fadeTime, bool announce) {
    // Steps are applied in playing order, and a later one undoes what an earlier one showed. With
    // hook, algae and joining all saved, the loop shows both room patches, the next block enables
    // both carrying targets, and the joined block then takes the algae's patch and the targets
    // away again.
    if (announce) HoMsg::ShowText(L"BB_CE_VASCO_PRISON_TABLE_CU_OPEN", 0.0f);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kTableCloseUp);
    // Disabled at each refresh and enabled again only by the block whose step has been reached, so
    // none stays active from an earlier state.
    if (closeUp != nullptr)
        for (const char* catcher : {kUseAlgae, kUseHook, kTakeRope}) closeUp->DisableCatcher(catcher);
    if (PrisonStep(kRazorKey)) HideObject(kRazorPatch, 0.0f, 0.0f);
    if (PrisonStep(kNoteKey)) {
        if (closeUp != nullptr) {
            closeUp->DisableCatcher(kNoteCatcher);
            closeUp->HideObject(kTableNote, 0.0f);
        }
        HideObject(kNotePatch, 0.0f, 0.0f);
    }
    // Pairs each saved step with its carried object and its room patch. The objects are null while
    // the table's close-up is shut, or when their sprite or target wasn't found, so they are
    // tested before use.
    const struct {
        const wchar_t* key;
        DreamInteractiveObjExt* object;
        const char* patch;
    } laid[] = {{kHookKey, m_hook, kHookPatch}, {kAlgaeKey, m_algae, kAlgaePatch}};
    for (const auto& item : laid) {
        if (PrisonStep(item.key)) {
            if (closeUp != nullptr && item.object != nullptr) item.object->FadeIn(fadeTime);
            ShowObject(item.patch, 0.0f, 0.0f);
        } else if (closeUp != nullptr && item.object != nullptr) {
            item.object->FadeOut(0.0f);
        }
    }
    // With both things laid down there is nothing left to add, and the targets for carrying one
    // onto the other are enabled. One thing alone leaves them disabled.
    if (PrisonStep(kHookKey) && PrisonStep(kAlgaeKey) && closeUp != nullptr) {
        closeUp->DisableCatcher(kAddCatcher);
        closeUp->EnableCatcher(kUseAlgae);
        closeUp->EnableCatcher(kUseHook);
    }
    // Joining saves a bool of its own and leaves those of the hook and the algae set, which is why
    // this block must run after theirs.
    if (PrisonStep(kJoinedKey)) {
        if (closeUp != nullptr) {
            if (m_algae != nullptr) m_algae->FadeOut(fadeTime);
            // The hook stays on the table, the rope tied to it, but is no longer carried.
            if (m_hook != nullptr) m_hook->SetMouseEnabled(false);
            closeUp->DisableCatcher(kUseAlgae);
            closeUp->DisableCatcher(kUseHook);
            closeUp->ShowObject(kTableRope, 0.0f);
            closeUp->EnableCatcher(kTakeRope);
        }
        HideObject(kAlgaePatch, 0.0f, 0.0f);
        ShowObject(kRopePatch, 0.0f, 0.0f);
    } else if (closeUp != nullptr) {
        closeUp->HideObject(kTableRope, 0.0f);
    }
    // The hook goes together with the rope, as both are now one item. Its patch has to be hidden
    // again here because the loop above still shows it for kHookKey.
    if (PrisonStep(kRopeKey)) {
        HideObject(kRopePatch, 0.0f, 0.0f);
        HideObject(kHookPatch, 0.0f, 0.0f);
        if (closeUp != nullptr) {
            if (m_hook != nullptr) m_hook->FadeOut(0.0f);
            closeUp->DisableCatcher(kTakeRope);
            closeUp->HideObject(kTableRope, 0.0f);
        }
    }
    // Rope, note and shell can be taken in different orders. Each of them ends in a call to this
    // routine, so whichever comes last closes the table. With the close-up not open, only the
    // room's catcher is switched off.
    if (PrisonStep(kRopeKey) && PrisonStep(kNoteKey) && PrisonStep(kShellKey)) {
        if (closeUp != nullptr) closeUp->Close();
        DisableCatcher(kTableCatcher);
    }
}

void CE_VascoPrison::UpdateMachineryCloseUp(bool announce) {
    if (announce) HoMsg::ShowText(L"BB_CE_VASCO_PRISON_MACHINERY_CU_OPEN", 0.0f);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kMachineryCloseUp);
    // The search is out of reach unless the code below enables it: the wrench must have been used
    // and the search not yet completed. A completed search is noticed here too, at the next
    // refresh, and its hint is marked then.
    DisableCatcher(kSearchCatcher);
    if (!PrisonStep(kWrenchKey)) return;
    if (closeUp != nullptr) closeUp->Close();
    DisableCatcher(kMachineryCatcher);
    HideObject(kMachineryCover, 0.0f, 0.0f);
    // The way into the machinery stays shut once its search is done.
    if (!IsHidenSceneComplete(kMachinerySearch))
        EnableCatcher(kSearchCatcher);
    else
        MarkHintDone(kHintSearch);
}

void CE_VascoPrison::UpdateTypewriterCloseUp(bool announce) {
    if (announce) HoMsg::ShowText(L"BB_CE_VASCO_PRISON_TYPEWRITER_CU_OPEN", 0.0f);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kTypewriterCloseUp);
    // Paper and tape may go in in either order, which gives four states: neither leaves the
    // machine bare, paper alone waits at frame 24, tape alone shows the ribbon, and both together
    // give the printed sheet, ready to take.
    const bool paper = PrisonStep(kBlankKey);
    const bool tape = PrisonStep(kTapeKey);
    if (closeUp != nullptr) {
        closeUp->HideObject(kRibbon, 0.0f);
        closeUp->DisableCatcher(kTakeCode);
    }
    // Puts the sheet back at its waiting place, so a close-up opened anew shows a sheet already
    // inserted without playing its animation.
    if (paper && !tape && closeUp != nullptr)
        if (VertexAnimObj* sheet = closeUp->FindVertexAnimObj(kPaperVao)) sheet->SetFrame(float(kSheetWaitFrame));
    if (tape) {
        if (closeUp != nullptr) closeUp->ShowObject(kRibbon, 0.0f);
        HideObject(kWithoutTape, 0.0f, 0.0f);
    }
    if (paper) ShowObject(kCleanPaperPatch, 0.0f, 0.0f);
    if (paper && tape) {
        ShowObject(kCodePaperPatch, 0.0f, 0.0f);
        if (closeUp != nullptr) {
            closeUp->ShowVaoLastFrame(kPaperVao, 0.0f);
            closeUp->DisableCatcher(kAddBlank);
            closeUp->EnableCatcher(kTakeCode);
        }
    }
    // Both paper patches must go, since the clean one was shown as well once the sheet was in.
    if (PrisonStep(kCodeKey)) {
        if (closeUp != nullptr) closeUp->Close();
        DisableCatcher(kTypewriterCatcher);
        HideObject(kCodePaperPatch, 0.0f, 0.0f);
        HideObject(kCleanPaperPatch, 0.0f, 0.0f);
    }
}

// ---- Clicks in the close-ups ----

void CE_VascoPrison::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    // The click only closes the note. The step is saved in OnCloseUpClosed, so closing the note in
    // another way counts just the same.
    if (name == kNoteClick) {
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    } else if (name == kAddCatcher) {
        ClickTable(held);
    } else if (name == kTakeRope) {
        ClickTakeRope(held);
    } else if (name == kAddWrench) {
        ClickWrench(held);
    } else if (name == kAddBlank) {
        // One catcher takes both the blank sheet and the tape; the held item decides which step is
        // made.
        ClickTypewriter(held);
    } else if (name == kTakeCode) {
        ClickTakeCode(held);
    }
}

void CE_VascoPrison::ClickTable(const std::wstring& held) {
    InventoryPanelBase* panel = GetInventoryPanel();
    // The algae needs HasFullItem to confirm it. If it doesn't, or if there is no such panel, the
    // algae isn't consumed and the click ends in the wrong-item reply.
    auto* inventory = dynamic_cast<InventoryPanel*>(panel);
    if (held == kAlgae && inventory != nullptr && inventory->HasFullItem(kAlgae)) {
        panel->ConsumeHandItem();
        PlaySound("CE-VascoPrison/click_green_leaves");
        SetSceneBool(kAlgaeKey, true);
        MarkHintDone(kHintAlgae);
        UpdateTableCloseUp(kStepFade, false);
    } else if (held == kHook) {
        if (panel != nullptr) panel->ConsumeHandItem();
        PlaySound("CE-VascoPrison/put_metal_on_wood");
        SetSceneBool(kHookKey, true);
        MarkHintDone(kHintHook);
        UpdateTableCloseUp(kStepFade, false);
    } else if (held == kPrisonNothing) {
        HoMsg::ShowWrongItem(L"BB_CE_VASCO_PRISON_TABLE_CU_ADD_HOOK_AND_ALGAE", 0.0f);
    } else {
        SayWrongItem();
    }
}

void CE_VascoPrison::ClickTakeRope(const std::wstring& held) {
    // Taken only with an empty hand, and only once.
    if (held != kPrisonNothing || PrisonStep(kRopeKey)) return;
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(kRopeWithHook, 0.0f, 0.0f, 0.0f, 0.0f, false);
    MarkHintDone(kHintRope);
    SetSceneBool(kRopeKey, true);
    UpdateTableCloseUp(0.0f, false);
}

void CE_VascoPrison::ClickWrench(const std::wstring& held) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kMachineryCloseUp);
    if (closeUp == nullptr) return;
    if (held == kWrench) {
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        PlaySound("CE-VascoPrison/open_hatch_squeak");
        // Saved before the animation and not after it: if the scene is left while the wrench is
        // turning, the next InitScene finds the bool and opens the machinery without it.
        SetSceneBool(kWrenchKey, true);
        MarkHintDone(kHintWrench);
        SetGuiLevel(1);
        if (closeUp->FindVertexAnimObj(kWrenchVao) != nullptr) {
            closeUp->PlayVao(kWrenchVao, 0.0f);
        } else {
            // Without the wrench's animation the cover comes off at once.
            closeUp->HideObject(kMachineryDoor, kStepFade);
            // The delay has to outlast the cover's fade: 0.75 s against 0.25 s leaves half a
            // second with the machinery uncovered before the event closes the close-up.
            // OnVaoFinished posts the same event when the wrench's animation has played.
            PostSceneEvent(kMachineryOpenEvent, 0.75f);
        }
    } else if (held == kPrisonNothing) {
        HoMsg::ShowWrongItem(L"BB_CE_VASCO_PRISON_MACHINERY_CU_ADD_WRENCH", 0.0f);
    } else {
        SayWrongItem();
    }
}

void CE_VascoPrison::ClickTypewriter(const std::wstring& held) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kTypewriterCloseUp);
    if (closeUp == nullptr) return;
    InventoryPanelBase* panel = GetInventoryPanel();
    if (held == kPaperBlank) {
        if (panel != nullptr) panel->ConsumeHandItem();
        PlaySound("CE-VascoPrison/insert_paper_typewriter");
        SetSceneBool(kBlankKey, true);
        MarkHintDone(kHintBlank);
        SetGuiLevel(1);
        VertexAnimObj* sheet = closeUp->FindVertexAnimObj(kPaperVao);
        if (sheet == nullptr) {
            // Without the sheet's animation it lies in the machine at once.
            SetGuiLevel(0);
            UpdateTypewriterCloseUp(false);
            return;
        }
        // The sheet doesn't run straight through. Its marker stops it in OnVaoEventBegin, which
        // either leaves it waiting for the tape or goes on to the printing.
        closeUp->PlayVao(kPaperVao, 0.0f);
    } else if (held == kTape) {
        if (panel != nullptr) panel->ConsumeHandItem();
        PlaySound("CE-VascoPrison/insert_tape");
        SetSceneBool(kTapeKey, true);
        MarkHintDone(kHintTape);
        SetGuiLevel(1);
        closeUp->ShowObject(kRibbon, kStepFade);
        // The wait equals the ribbon's fade, so that printing starts only when the ribbon is fully
        // in view.
        PostSceneEvent(kTapeInEvent, kStepFade);
    } else if (held == kPrisonNothing) {
        HoMsg::ShowWrongItem(L"BB_CE_VASCO_PRISON_TYPEWRITER_CU_ADD_PAPER_BLANK_AND_BLACK_PRINTING_TAPE", 0.0f);
    } else {
        SayWrongItem();
    }
}

void CE_VascoPrison::ClickTakeCode(const std::wstring& held) {
    if (held != kPrisonNothing || PrisonStep(kCodeKey)) return;
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(kPaperWithCode, 0.0f, 0.0f, 0.0f, 0.0f, false);
    MarkHintDone(kHintCode);
    // Must be saved before the refresh, which reads it to close the close-up and clear the paper
    // from the room.
    SetSceneBool(kCodeKey, true);
    UpdateTypewriterCloseUp(false);
}

// ---- Timed events and animations ----

void CE_VascoPrison::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    if (id == kMachineryOpenEvent) {
        // Ends the level raised in ClickWrench. The refresh then finds kWrenchKey saved, closes
        // the close-up and enables the way into the search.
        SetGuiLevel(0);
        UpdateMachineryCloseUp(false);
    } else if (id == kTapeInEvent) {
        // Printing needs a sheet in the machine and the close-up still open. Otherwise the level
        // is released at once; if both parts are in, the next opening shows the printed sheet
        // without the animation.
        if (PrisonStep(kBlankKey) && OpenedCloseUp(kTypewriterCloseUp) != nullptr)
            StartPrinting();
        else
            SetGuiLevel(0);
    } else if (id == kSecondWaterEvent) {
        if (auto* water = FindObjectAs<MagicParticleEffect_ext>("GrottoWater2_PTC")) water->Start();
    }
}

// Reached in two ways: from the tape's event when the paper went in first, and from the sheet's
// marker when the tape did. The level stays at 1 while the print animation plays, and
// OnVaoFinished carries on from there.
void CE_VascoPrison::StartPrinting() {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kTypewriterCloseUp);
    if (closeUp == nullptr) {
        SetGuiLevel(0);
        return;
    }
    PlaySound("CE-VascoPrison/typing");
    if (closeUp->FindVertexAnimObj(kPrintVao) != nullptr) {
        closeUp->PlayVao(kPrintVao, 0.0f);
    } else {
        // Without the print animation the sheet comes out printed at once.
        SetGuiLevel(0);
        UpdateTypewriterCloseUp(false);
    }
}

// Links the animations into one sequence. With the paper in first, the sheet stops at its marker,
// the tape fades in, the print animation plays, and the sheet then moves on from frame 24 to its
// end. That last finish releases the level and refreshes the close-up.
void CE_VascoPrison::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (IsPrisonVao(obj, kWrenchVao)) {
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kMachineryCloseUp)) closeUp->HideObject(kMachineryDoor, kStepFade);
        PostSceneEvent(kMachineryOpenEvent, 0.75f);
    } else if (IsPrisonVao(obj, kPaperVao)) {
        SetGuiLevel(0);
        UpdateTypewriterCloseUp(false);
    } else if (IsPrisonVao(obj, kPrintVao)) {
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kTypewriterCloseUp);
        VertexAnimObj* sheet = closeUp != nullptr ? closeUp->FindVertexAnimObj(kPaperVao) : nullptr;
        // With no sheet to move on, no further finish would arrive to release the level, so it is
        // done here.
        if (sheet == nullptr) {
            SetGuiLevel(0);
            UpdateTypewriterCloseUp(false);
            return;
        }
        // The sheet slides on from where it waited; its wait event lies behind it and is not raised
        // again.
        sheet->SetEventsOn(false);
        sheet->PlayAnimation(float(kSheetWaitFrame));
    }
}

void CE_VascoPrison::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    if (!IsPrisonVao(obj, kPaperVao) || eventId != kSheetEvent) return;
    // The sheet halts in both cases: without the tape it waits for the player, with the tape it
    // waits for the print animation.
    obj->StopAnimation(false);
    if (!PrisonStep(kTapeKey)) {
        SetGuiLevel(0);
        UpdateTypewriterCloseUp(false);
        return;
    }
    StartPrinting();
}

// ---- Close-ups opened and closed ----

void CE_VascoPrison::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kTableCloseUp) {
        // The carried objects must exist before the refresh, which fades them in or out by the
        // saved steps.
        CreateTableObjects();
        UpdateTableCloseUp(0.0f, true);
    } else if (closeUpName == kMachineryCloseUp) {
        UpdateMachineryCloseUp(true);
    } else if (closeUpName == kTypewriterCloseUp) {
        // OnVaoEventBegin relies on this marker to stop the sheet. It is added at each opening, to
        // the sheet found in the close-up just opened.
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kTypewriterCloseUp))
            if (VertexAnimObj* sheet = closeUp->FindVertexAnimObj(kPaperVao)) sheet->AddMarker(kSheetEvent, nullptr);
        UpdateTypewriterCloseUp(true);
    }
}

void CE_VascoPrison::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kTableCloseUp) {
        // The objects were built on this close-up's sprites and catchers, so they go when it
        // closes; the next opening makes new ones.
        RemoveTableObjects();
    } else if (closeUpId == kNoteCloseUp) {
        SetSceneBool(kNoteKey, true);
        MarkHintDone(kHintNote);
        UpdateTableCloseUp(0.0f, false);
    }
}

void CE_VascoPrison::CreateTableObjects() {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kTableCloseUp);
    if (closeUp == nullptr) return;
    // Pointers to the members let one loop fill both. If a sprite or its target catcher isn't
    // found, the member stays null and that thing can't be carried.
    const struct {
        DreamInteractiveObjExt** object;
        const char* sprite;
        const char* target;
        const char* shadow;
    } made[] = {{&m_algae, kAlgaeSprite, kUseAlgae, kAlgaeShadow}, {&m_hook, kHookSprite, kUseHook, kHookShadow}};
    for (const auto& m : made) {
        // An object already made is kept, so a second call neither doubles it nor loses its
        // pointer.
        if (*m.object != nullptr) continue;
        AnimSprite* source = closeUp->FindAnimSprite(m.sprite);
        MotionCatcher* target = closeUp->FindCatcher(m.target);
        if (source == nullptr || target == nullptr) continue;
        *m.object = new DreamInteractiveObjExt(this, source, target, this);
        (*m.object)->SetShadow(closeUp->FindObject(m.shadow));
    }
}

// Each member is set to null after Remove, so that later refreshes skip it and CreateTableObjects
// can fill it again.
void CE_VascoPrison::RemoveTableObjects() {
    for (DreamInteractiveObjExt** object : {&m_algae, &m_hook}) {
        if (*object == nullptr) continue;
        (*object)->Remove();
        *object = nullptr;
    }
}

// ---- The algae and the hook joined ----

void CE_VascoPrison::OnDropped(DreamInteractiveObj* object) {
    // This test must come first: m_algae and m_hook are null while the table is closed, and a null
    // object would otherwise match them.
    if (object == nullptr) return;
    if (object == m_algae) {
        // Each thing asks for the other's step: dropped algae needs the hook on the table, and a
        // dropped hook needs the algae. Without it the object is reset and nothing is joined.
        if (!PrisonStep(kHookKey)) {
            object->ResetState();
            return;
        }
    } else if (object == m_hook) {
        if (!PrisonStep(kAlgaeKey)) {
            object->ResetState();
            return;
        }
        // The hook travels back to its place on the table.
        object->Finish();
    } else {
        return;
    }
    Join();
}

// Both ways of carrying end here. The bool is saved before the refresh, which reads it to fade the
// algae out over 0.25 s, show the rope and enable its catcher.
void CE_VascoPrison::Join() {
    SetSceneBool(kJoinedKey, true);
    MarkHintDone(kHintJoin);
    PlaySound("CE-VascoPrison/use_seeweeds");
    SetGuiLevel(0);
    SetGuiLevelDelayed(0, kStepFade);
    UpdateTableCloseUp(kStepFade, false);
}

void CE_VascoPrison::OnRejected(DreamInteractiveObj* object) {
    // Holds the level at 1 while the thing travels home. OnReturned lowers it for the same two
    // objects, so the two conditions have to stay matched.
    if (object != nullptr && (object == m_algae || object == m_hook)) SetGuiLevel(1);
}

void CE_VascoPrison::OnReturned(DreamInteractiveObj* object) {
    if (object == nullptr || (object != m_algae && object != m_hook)) return;
    SetGuiLevel(0);
    // Home again after the joining, the hook stays on the table but is no longer carried.
    if (object == m_hook && PrisonStep(kJoinedKey)) m_hook->SetMouseEnabled(false);
}

// ---- Pick-ups, the money shell and the hint ----

void CE_VascoPrison::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId != kRazor) return;
    SetSceneBool(kRazorKey, true);
    MarkHintDone(kHintRazor);
    // The razor lies in the room, yet its patch is hidden by the table's refresh, so that is the
    // routine to call.
    UpdateTableCloseUp(0.0f, false);
}

void CE_VascoPrison::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    // Other collectibles don't count as a step here. If the shell is the last thing on the table,
    // the refresh also closes the close-up.
    if (obj == nullptr || obj->GetName() != StringToWString(kTableShell)) return;
    SetSceneBool(kShellKey, true);
    UpdateTableCloseUp(0.0f, false);
}

bool CE_VascoPrison::OnHintRequest(bool& handled, FPoint& point) {
    // The base class settles the result, handled and point; what follows only adds an effect and
    // leaves them as they are.
    const bool result = KeySceneBase::OnHintRequest(handled, point);
    // Joining wants both things on the table: the sparkles fly to the algae as well.
    GameAppServices* game = GameAppServices::Get();
    HintSystem* hints = game != nullptr ? game->GetHintSystem() : nullptr;
    if (hints != nullptr && hints->GetCurrentHintId() == kHintJoin && OpenedCloseUp(kTableCloseUp) != nullptr &&
        m_algae != nullptr)
        if (auto* button = dynamic_cast<HintButtonBase*>(GetHintButton()))
            button->ShowHintEffectAt(m_algae->GetX(), m_algae->GetY());
    return result;
}

} // namespace Tide
