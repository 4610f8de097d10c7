/*
 * Runs a point-and-click room in which clicks save small steps and refresh routines turn those
 * steps back into pictures and active catchers. A click handler checks the held item, saves the
 * step, then calls the refresh of the affected close-up; InitScene and OnCloseUpOpened call the
 * same refreshes, so a fresh click and a restored game end in the same picture. A refresh works on
 * the room alone when its close-up is not open. Feeding the eagle is the one longer chain:
 * monologue line, movie, end of movie, end of monologue. Steps must be saved before the refresh,
 * because the refresh reads only saved values.
 */
#include "content/bonus/CE_VascoRoom.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace vasco_room {

// The safe's pictures in the room.
constexpr const char* kSafeUp = "CE-Vascos-Room_mg-patch-up_f";
constexpr const char* kSafeDown = "CE-Vascos-Room_mg-patch-down_f";
constexpr const char* kSafeFull = "CE-Vascos-Room_full-mg_f";
constexpr const char* kSafeCrown = "CE-Vascos-Room_crown-part_f";
constexpr const char* kSafeLever = "CE-Vascos-Room_lever_f";
// What the room shows of its close-ups.
constexpr const char* kRoomDoloresPhoto = "CE-Vascos-Room_photo1_f";
constexpr const char* kRoomVelkorPhoto = "CE-Vascos-Room_photo2_f";
constexpr const char* kRoomDrawer = "CE-Vascos-Room_chestcu_f";
constexpr const char* kRoomWrench = "CE-Vascos-Room_wrench_f";
constexpr const char* kRoomCoil = "CE-Vascos-Room_coil_f";

// The drawer close-up.
constexpr const char* kPhotosCatcher = "CATCHER_PHOTOS";
// This catcher and the next work only when both photos are in place; until then CATCHER_PHOTOS
// takes the clicks. UpdateDrawerCloseUp swaps them.
constexpr const char* kDoloresPhotoCatcher = "CATCHER_D_PHOTO";
constexpr const char* kVelkorPhotoCatcher = "CATCHER_V_PHOTO";
constexpr const char* kPapersCatcher = "CATCHER_PAPERS_CU";
constexpr const char* kBatteryCatcher = "CATCHER_BATTERY";
constexpr const char* kSheetCatcher = "CATCHER_LIST";
// Each photo has two pictures: position 1 while it is the only one placed, position 2 once both
// are placed.
constexpr const char* kDoloresAt1 = "CH1-VascoRoom-DrawerCU_CE-DOLORES-PHOTO-position1_f";
constexpr const char* kDoloresAt2 = "CH1-VascoRoom-DrawerCU_CE-DOLORES-PHOTO-position2_f";
constexpr const char* kVelkorAt1 = "CH1-VascoRoom-DrawerCU_CE-VELKOR-PHOTO-position1_f";
constexpr const char* kVelkorAt2 = "CH1-VascoRoom-DrawerCU_CE-VELKOR-PHOTO-position2_f";
constexpr const char* kDrawerOpen = "CH1-VascoRoom-DrawerCU_drawer_f";
constexpr const char* kBatteriesInDrawer = "CH1-VascoRoom-DrawerCU_CE-RADIO-BATTERIES_f";
constexpr const char* kPapersInDrawer = "CH1-VascoRoom-DrawerCU_papers_f";
constexpr const char* kSheetInDrawer = "CE-VascoRoom-DrawerCU_CE-PAPER-BLANK_f";
// Everything that appears together with the open drawer. The list is hidden, faded in or shown as
// a whole, so pictures of items already taken must be hidden again afterwards.
constexpr const char* kDrawerImages[] = {kDrawerOpen, kBatteriesInDrawer, kPapersInDrawer, kSheetInDrawer};
// The papers close-up.
constexpr const char* kClickPapersCatcher = "CATCHER_CLICK_PAPERS";
// The eagle close-up.
constexpr const char* kWrenchCatcher = "CATCHER_WRENCH";
constexpr const char* kTapeCatcher = "CATCHER_TYPE";
constexpr const char* kWrenchOnPerch = "CE-VascoRoom-EagleCU_CE-WRENCH_f";
constexpr const char* kTapeOnPerch = "CE-VascoRoom-EagleCU_CE-PRINTING-TAPE_f";
// The trophies close-up.
constexpr const char* kRazorCatcher = "CATCHER_RAZOR";
constexpr const char* kCoilCatcher = "CATCHER_COIL";
constexpr const char* kRazorVao = "RAZOR_VAO";
constexpr const char* kRope = "CE-VascoRoom-TrophiesCU_rope_f";
constexpr const char* kLooseRope = "CE-VascoRoom-TrophiesCU_left-rope_f";
constexpr const char* kCoilOnTrophies = "CE-VascoRoom-TrophiesCU_CE-COIL_f";

// The value of HeldItem that the click handlers treat as an empty hand.
constexpr const wchar_t* kRoomNothing = L"NOTHING";

// A step that was never saved reads as 0, which the refreshes treat as not done yet.
int RoomStep(const wchar_t* key) {
    return GetSceneInt(key, 0);
}

bool RoomOnce(const wchar_t* flag) {
    return GetSceneBool(flag, false);
}

// A close-up picture shown or hidden with a fade the first time (`flag` unset; it is set then) and
// at once every later time.
void RoomFadeOnce(CloseUpLoaderBase* closeUp, const char* name, bool show, const wchar_t* flag) {
    // The flag is only read here; the caller sets it afterwards. That lets several pictures share
    // one flag: each gets 0.3 while it is unset and 0.0 once it is set.
    const float fade = RoomOnce(flag) ? 0.0f : CE_VascoRoom::kOnceFade;
    if (show)
        closeUp->ShowObject(name, fade);
    else
        closeUp->HideObject(name, fade);
}

} // namespace vasco_room

using namespace vasco_room;

CE_VascoRoom::CE_VascoRoom(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CE_VascoRoom::Create(TideAppBase* app) {
    return new CE_VascoRoom(app, kBackSceneId);
}

// Static, so it can be asked without a room object; it reads the saved value, which is false until
// OnCollectibleTaken sets it.
bool CE_VascoRoom::IsTrophiesShellTaked() {
    return GetSceneBool(kTrophiesShellKey, false);
}

// ---- Entering ----

void CE_VascoRoom::InitScene() {
    PlayAmbientLoop(kHomeAmbient, true);
    if (MotionCatcher* back = FindCatcher(kBackCatcher))
        back->SetWalkDirection(2);
    else
        logMessage("CE_VascoRoom: the room has no %s", kBackCatcher);
    RestoreSafe();
    KeySceneBase::InitScene();
    // No close-up has been opened by this entry, so these calls pass false to keep the opening
    // lines silent. They bring the room's own pictures and catchers in line with the saved steps.
    UpdateDrawerCloseUp(false);
    UpdateTrophiesCloseUp(false);
    UpdateEagleCloseUp(false);
    // Fed, but the game was quit before the eagle's movie ended: it plays now.
    if (RoomStep(kSalmonKey) == 1 && RoomStep(kVideoPlayedKey) == 0) StartEagleMonolog();
}

// Chooses the safe's pictures from the saved state of the safe game and, for an open safe, from
// which pieces were taken. A state outside the four known values leaves the pictures as they are.
void CE_VascoRoom::RestoreSafe() {
    const int state = MiniGameState(kSafeGameId);
    const bool codeOpen = GetProfileBool(L"CE_VASCOROOM_SAFEMG_OPEN_SAFE", false);
    const bool crownTaken = GetProfileBool(L"isTakeCePieceOfCrown2", false);
    const bool leverTaken = GetProfileBool(L"isTakeCeLever", false);
    switch (state) {
    case kSafeLocked:
    case kSafePlaying:
        HideObject(kSafeFull, 0.0f, 0.0f);
        HideObject(kSafeUp, 0.0f, 0.0f);
        ShowObject(kSafeDown, 0.0f, 0.0f);
        // Playing with the code already open: the closed picture shown just above is hidden again.
        // With the up picture hidden too, none of the safe's five pictures remains.
        if (state == kSafePlaying && codeOpen) {
            for (const char* name : {kSafeDown, kSafeFull, kSafeLever, kSafeCrown})
                HideObject(name, 0.0f, 0.0f);
        }
        break;
    case kSafeSolved:
        HideObject(kSafeDown, 0.0f, 0.0f);
        ShowObject(kSafeFull, 0.0f, 0.0f);
        // Each piece is shown only while it has not been taken. For example, crown taken and lever
        // not: the lever shows and the crown is hidden. With neither taken, both pictures keep the
        // state they already have.
        if (crownTaken && leverTaken) {
            HideObject(kSafeLever, 0.0f, 0.0f);
            HideObject(kSafeCrown, 0.0f, 0.0f);
        } else if (crownTaken) {
            ShowObject(kSafeLever, 0.0f, 0.0f);
            HideObject(kSafeCrown, 0.0f, 0.0f);
        } else if (leverTaken) {
            ShowObject(kSafeCrown, 0.0f, 0.0f);
            HideObject(kSafeLever, 0.0f, 0.0f);
        }
        break;
    case kSafeFinished:
        // The finished safe takes no more clicks, and its pieces are hidden without looking at the
        // taken flags.
        DisableCatcher(kSafeCatcher);
        ShowObject(kSafeUp, 0.0f, 0.0f);
        for (const char* name : {kSafeDown, kSafeCrown, kSafeLever})
            HideObject(name, 0.0f, 0.0f);
        break;
    default:
        break;
    }
}

// ---- Refresh routines ----

void CE_VascoRoom::UpdateDrawerCloseUp(bool announce) {
    // The opening line is shown as written in every mode.
    if (announce) HoMsg::ShowText(L"BB_CE_VASCO_ROOM_DRAWER_CU", 0.0f);
    // Null unless the drawer close-up is the one open. Every use below is guarded, since the same
    // routine also runs on entering the room.
    CloseUpLoaderBase* open = OpenedCloseUp(kDrawerCloseUp);
    const int battery = RoomStep(kBatteryKey);
    const int sheet = RoomStep(kSheetKey);
    const int dolores = RoomStep(kDoloresPhotoKey);
    const int velkor = RoomStep(kVelkorPhotoKey);
    int drawer = RoomStep(kDrawerKey);

    if (velkor == 0) {
        if (open != nullptr) {
            open->HideObject(kVelkorAt1, 0.0f);
            open->HideObject(kVelkorAt2, 0.0f);
        }
        HideObject(kRoomVelkorPhoto, 0.0f, 0.0f);
    } else {
        if (open != nullptr) {
            RoomFadeOnce(open, kVelkorAt1, true, kVelkorPhotoFaded);
            // Set only while the close-up is open, so a refresh of the room alone does not use up
            // the one-time fade.
            SetSceneBool(kVelkorPhotoFaded, true);
            open->HideObject(kVelkorAt2, 0.0f);
            open->DisableCatcher(kVelkorPhotoCatcher);
        }
        ShowObject(kRoomVelkorPhoto, 0.0f, 0.0f);
    }

    if (dolores == 0) {
        if (open != nullptr) {
            open->HideObject(kDoloresAt1, 0.0f);
            open->HideObject(kDoloresAt2, 0.0f);
        }
        HideObject(kRoomDoloresPhoto, 0.0f, 0.0f);
    } else {
        if (open != nullptr) {
            RoomFadeOnce(open, kDoloresAt1, true, kDoloresPhotoFaded);
            SetSceneBool(kDoloresPhotoFaded, true);
            open->HideObject(kDoloresAt2, 0.0f);
        }
        ShowObject(kRoomDoloresPhoto, 0.0f, 0.0f);
    }

    // Both photos are in. When the second one is placed, the blocks above have just shown the
    // position 1 pictures, so this step must come after them to replace them with position 2.
    if (dolores == 1 && velkor == 1 && open != nullptr) {
        open->ShowObject(kDoloresAt2, 0.0f);
        open->ShowObject(kVelkorAt2, 0.0f);
        open->HideObject(kDoloresAt1, 0.0f);
        open->HideObject(kVelkorAt1, 0.0f);
        SetSceneInt(kDrawerKey, 1);
        // The local copy was read before the save, so it is changed too; otherwise the drawer
        // would be treated as closed for the rest of this pass.
        drawer = 1;
        open->DisableCatcher(kPhotosCatcher);
        open->EnableCatcher(kDoloresPhotoCatcher);
        open->EnableCatcher(kVelkorPhotoCatcher);
    } else if (open != nullptr) {
        open->DisableCatcher(kDoloresPhotoCatcher);
        open->DisableCatcher(kVelkorPhotoCatcher);
    }

    if (drawer == 0) {
        if (open != nullptr) {
            open->DisableCatcher(kPapersCatcher);
            open->DisableCatcher(kBatteryCatcher);
            for (const char* name : kDrawerImages)
                open->HideObject(name, 0.0f);
        }
        HideObject(kRoomDrawer, 0.0f, 0.0f);
    } else {
        // Must run before the battery and sheet steps below: it turns the battery catcher on and
        // may show all the drawer's pictures, and those steps then take back whatever has been
        // taken.
        RestoreOpenDrawer(open);
    }

    // The sheet lies under the batteries: it can be taken only after them.
    if (battery == 0) {
        if (open != nullptr) open->DisableCatcher(kSheetCatcher);
    } else if (open != nullptr) {
        open->DisableCatcher(kBatteryCatcher);
        RoomFadeOnce(open, kBatteriesInDrawer, false, kBatteryFaded);
        SetSceneBool(kBatteryFaded, true);
        open->EnableCatcher(kSheetCatcher);
    }

    // Comes after the battery step, which enables the sheet catcher whenever the batteries are
    // gone. With both steps at 1 the catcher is enabled there and disabled here.
    if (sheet == 1 && open != nullptr) {
        open->DisableCatcher(kSheetCatcher);
        RoomFadeOnce(open, kSheetInDrawer, false, kSheetFaded);
        SetSceneBool(kSheetFaded, true);
    }
}

void CE_VascoRoom::RestoreOpenDrawer(CloseUpLoaderBase* open) {
    if (open != nullptr) {
        open->EnableCatcher(kPapersCatcher);
        open->EnableCatcher(kBatteryCatcher);
        // The flag records that the opening was started. The first pass schedules sound and
        // pictures; later passes show the pictures with no delay.
        if (!RoomOnce(kDrawerFaded)) {
            // The drawer slides out a moment after the second photo: its sound, then its contents.
            PostSceneEvent(kDrawerSoundEvent, kDrawerDelay);
            // The same 1.0 second delay as the sound event, then a 0.5 second fade to full
            // opacity, so the contents are fully visible about 1.5 seconds after the second photo.
            for (const char* name : kDrawerImages)
                if (BaseGameObj* obj = open->FindObject(name))
                    obj->FadeToDelayed(kDrawerDelay, 255, kDrawerFade);
            SetSceneBool(kDrawerFaded, true);
        } else {
            for (const char* name : kDrawerImages)
                open->ShowObject(name, 0.0f);
        }
    }
    ShowObject(kRoomDrawer, 0.0f, 0.0f);
}

void CE_VascoRoom::UpdateEagleCloseUp(bool announce) {
    // The opening line is shown as written in every mode.
    if (announce) HoMsg::ShowText(L"BB_CE_VASCO_ROOM_EAGLE_CU", 0.0f);
    CloseUpLoaderBase* open = OpenedCloseUp(kEagleCloseUp);
    const int salmon = RoomStep(kSalmonKey);
    const int wrench = RoomStep(kWrenchKey);
    const int tape = RoomStep(kTapeKey);

    if (salmon == 1) {
        // The first pass after feeding waits 1.0 second and fades the bird out over 0.5; later
        // passes hide it at once.
        if (!RoomOnce(kCrowFaded)) {
            if (BaseGameObj* crow = FindObject(kCrowVao)) crow->FadeToDelayed(1.0f, 0, 0.5f);
            SetSceneBool(kCrowFaded, true);
        } else {
            HideObject(kCrowVao, 0.0f, 0.0f);
        }
        // The eagle no longer takes clicks, and the catcher that kept the player from the drawer
        // goes with it. Repeated on every entry, because the saved step is what decides it.
        DisableCatcher(kEagleCatcher);
        DisableCatcher(kDrawerBlockCatcher);
    }

    if (wrench == 1) {
        if (open != nullptr) {
            open->DisableCatcher(kWrenchCatcher);
            RoomFadeOnce(open, kWrenchOnPerch, false, kWrenchFaded);
            SetSceneBool(kWrenchFaded, true);
        }
        HideObject(kRoomWrench, 0.0f, 0.0f);
    }

    if (tape == 1 && open != nullptr) {
        open->DisableCatcher(kTapeCatcher);
        RoomFadeOnce(open, kTapeOnPerch, false, kTapeFaded);
        SetSceneBool(kTapeFaded, true);
    }

    // Nothing is left to take here, so the close-up closes and its catcher in the room is turned
    // off. On a later entry only the catcher part applies.
    if (wrench == 1 && tape == 1) {
        if (open != nullptr) open->CloseAfterDelay(kCloseDelay);
        DisableCatcher(kEagleCloseUpCatcher);
    }
}

void CE_VascoRoom::UpdateTrophiesCloseUp(bool announce) {
    if (announce) HoMsg::ShowText(L"BB_CE_VASCO_ROOM_TROPHIES_CU", 0.0f);
    CloseUpLoaderBase* open = OpenedCloseUp(kTrophiesCloseUp);
    const int razor = RoomStep(kRazorKey);
    const int coil = RoomStep(kCoilKey);

    if (open != nullptr) {
        if (razor == 0) {
            open->HideObject(kCoilOnTrophies, 0.0f);
            open->HideObject(kLooseRope, 0.0f);
        } else {
            // The rope cut: the coil and the loose end show, the whole rope goes (one fade for all).
            const bool faded = RoomOnce(kCoilFaded);
            RoomFadeOnce(open, kCoilOnTrophies, true, kCoilFaded);
            RoomFadeOnce(open, kLooseRope, true, kCoilFaded);
            RoomFadeOnce(open, kRope, false, kCoilFaded);
            if (!faded) SetSceneBool(kCoilFaded, true);
            open->DisableCatcher(kRazorCatcher);
        }
    }

    // Must follow the rope step, which shows the coil whenever the rope is cut. With razor and
    // coil both at 1 the coil is shown there and hidden again here.
    if (coil == 1) {
        if (open != nullptr) {
            RoomFadeOnce(open, kCoilOnTrophies, false, kCoilFaded);
            SetSceneBool(kCoilFaded, true);
            open->DisableCatcher(kCoilCatcher);
        }
        HideObject(kRoomCoil, 0.0f, 0.0f);
        // The shell is picked up in this same close-up, so the way in stays open until it is taken
        // as well as the coil.
        if (IsTrophiesShellTaked()) {
            if (open != nullptr) open->CloseAfterDelay(kCloseDelay);
            DisableCatcher(kTrophiesCloseUpCatcher);
        }
    }
}

// ---- Close-ups ----

void CE_VascoRoom::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    // Posted by RestoreOpenDrawer with a delay, so the sound starts together with the fade of the
    // drawer's contents.
    if (id == kDrawerSoundEvent) PlaySound("CE-VascoRoom/open_wood_drawer_3");
}

// Refreshes the close-up that has just opened, since the refresh done on entry could reach only
// the room. The papers close-up has no saved pictures to restore and only shows its line.
void CE_VascoRoom::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kDrawerCloseUp)
        UpdateDrawerCloseUp(true);
    else if (closeUpName == kEagleCloseUp)
        UpdateEagleCloseUp(true);
    else if (closeUpName == kTrophiesCloseUp)
        UpdateTrophiesCloseUp(true);
    else if (closeUpName == kPapersCloseUp)
        HoMsg::ShowText(L"BB_CE_VASCO_ROOM_DRAWER_CU_PAPER_CU", 0.0f);
}

void CE_VascoRoom::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    if (name == StringToWString(kDrawerShell)) {
        SetSceneBool(kDrawerShellKey, true);
        UpdateDrawerCloseUp(true);
    } else if (name == StringToWString(kTrophiesShell)) {
        SetSceneBool(kTrophiesShellKey, true);
        // The shell may be the last thing missing: if the coil was taken earlier, this refresh
        // closes the close-up and disables its catcher.
        UpdateTrophiesCloseUp(true);
    }
}

// ---- Clicks ----

void CE_VascoRoom::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    // A copy taken before the hand is emptied, so the comparisons below do not depend on the panel
    // any more.
    const std::wstring held = HeldItem();
    if (name == kEagleCatcher) {
        if (held == kSalmon) {
            // The eagle is fed the moment the salmon leaves the hand: a quit before its movie shows
            // keeps the feeding, and the movie plays at the next entry.
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
            SetSceneInt(kSalmonKey, 1);
            MarkHintDone(kHintSalmon);
            // UpdateEagleCloseUp turns off the same two catchers, but it runs again only when the
            // monologue line is shown. Doing it here keeps a second click from coming in between.
            DisableCatcher(kEagleCatcher);
            DisableCatcher(kDrawerBlockCatcher);
            if (RoomStep(kVideoPlayedKey) == 0) StartEagleMonolog();
        } else if (held == kRoomNothing) {
            HoMsg::ShowWrongItem(L"BB_CE_VASCO_ROOM_USE_SALMON", 0.0f);
            PlaySound("CE-VascoRoom/click_hawk");
        } else {
            SayWrongItem();
        }
    } else if (name == kBackCatcher) {
        HoMsg::ShowWrongItem(L"BB_CE_VASCO_ROOM_BACK", 0.0f);
    } else if (name == kDrawerBlockCatcher) {
        if (held == kRoomNothing)
            HoMsg::ShowWrongItem(L"BB_CE_VASCO_ROOM_USE_SALMON", 0.0f);
        else
            SayWrongItem();
    }
}

// Saves the step before the caller refreshes, which is what makes the refresh hide the taken item.
void CE_VascoRoom::TakeItem(int hint, const wchar_t* key, const wchar_t* item) {
    MarkHintDone(hint);
    SetSceneInt(key, 1);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

void CE_VascoRoom::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    const bool empty = held == kRoomNothing;
    InventoryPanelBase* panel = GetInventoryPanel();

    // Catchers that only take clicks with an empty hand.
    struct Take {
        const char* catcher;
        int hint;
        const wchar_t* key;
        const wchar_t* item;
        void (CE_VascoRoom::*refresh)(bool);
    };
    // One row per item that can be picked up: catcher, hint, step, item and the refresh to run. A
    // click on CATCHER_LIST, for example, marks hint 326, sets listState to 1, adds CE-PAPER-BLANK
    // and calls UpdateDrawerCloseUp(false).
    static const Take kTakes[] = {
        {kCoilCatcher, kHintCoil, kCoilKey, kCoil, &CE_VascoRoom::UpdateTrophiesCloseUp},
        {kBatteryCatcher, kHintBatteries, kBatteryKey, kBatteries, &CE_VascoRoom::UpdateDrawerCloseUp},
        {kSheetCatcher, kHintSheet, kSheetKey, kBlankSheet, &CE_VascoRoom::UpdateDrawerCloseUp},
        {kWrenchCatcher, kHintWrench, kWrenchKey, kWrench, &CE_VascoRoom::UpdateEagleCloseUp},
        {kTapeCatcher, kHintTape, kTapeKey, kTape, &CE_VascoRoom::UpdateEagleCloseUp},
    };
    for (const Take& take : kTakes) {
        if (name != take.catcher) continue;
        if (!empty) {
            SayWrongItem();
            return;
        }
        // Given once: a second click while the close-up fades gives nothing more.
        if (RoomStep(take.key) != 0) return;
        TakeItem(take.hint, take.key, take.item);
        (this->*take.refresh)(false);
        return;
    }

    if (name == kClickPapersCatcher) {
        if (!empty) {
            SayWrongItem();
            return;
        }
        // No step of the room is saved for the papers, so they stay in the drawer and can be
        // opened again.
        JournalSystem::AddNote(true, kNotePapers, this);
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    } else if (name == kRazorCatcher) {
        if (held == kRazor) {
            if (auto* full = dynamic_cast<InventoryPanel*>(panel)) full->HideHandItem(kHeldFade);
            // Raised for the length of the cut and set back to 0 in OnVaoFinished. Both branches
            // below lead there; a new path that does not would leave the level raised.
            SetGuiLevel(1);
            CloseUpLoaderBase* closeUp = OpenedCloseUp(kTrophiesCloseUp);
            PlaySound("CE-VascoRoom/cut_lesk");
            if (closeUp != nullptr && closeUp->FindVertexAnimObj(kRazorVao) != nullptr) {
                closeUp->PlayVao(kRazorVao, 0.0f);
            } else {
                // Without the cutting animation the rope is cut at once rather than holding the input.
                logMessage("CE_VascoRoom: no %s in the trophies; the rope is cut at once", kRazorVao);
                OnVaoFinished(nullptr);
            }
        } else if (empty) {
            HoMsg::ShowWrongItem(L"BB_CE_VASCO_ROOM_TROPHIES_CU_USE_RAZOR", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kPhotosCatcher) {
        if (held == kDoloresPhoto || held == kVelkorPhoto) {
            // Both photos share one path, and either may come first. With the Velkor photo in
            // hand, hint 322 is marked and photoVelkorState becomes 1; the drawer opens only when
            // the other step is 1 too.
            const bool dolores = held == kDoloresPhoto;
            MarkHintDone(dolores ? kHintDoloresPhoto : kHintVelkorPhoto);
            PlaySound("CE-VascoRoom/insert_detail_wood");
            if (panel != nullptr) panel->ConsumeHandItem();
            SetSceneInt(dolores ? kDoloresPhotoKey : kVelkorPhotoKey, 1);
            UpdateDrawerCloseUp(false);
        } else if (empty) {
            HoMsg::ShowWrongItem(L"BB_CE_VASCO_ROOM_USE_SOME_PHOTOS", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kDoloresPhotoCatcher || name == kVelkorPhotoCatcher) {
        if (!empty)
            SayWrongItem();
        else
            HoMsg::ShowText(name == kDoloresPhotoCatcher ? L"BB_CE_VASCO_ROOM_THIS_DOLORES_PHOTO"
                                                         : L"BB_CE_VASCO_ROOM_THIS_VELKOR_PHOTO",
                            0.0f);
    }
}

// ---- The razor ----

void CE_VascoRoom::OnVaoFinished(VertexAnimObj* obj) {
    // Null means the cut was made without an animation: there is no object to pass to the base
    // class or to check by name. Any animation other than the razor's stops here.
    if (obj != nullptr) {
        KeySceneBase::OnVaoFinished(obj);
        if (obj->GetName() != StringToWString(kRazorVao)) return;
    }
    MarkHintDone(kHintRazor);
    SetGuiLevel(0);
    InventoryPanelBase* panel = GetInventoryPanel();
    if (panel != nullptr) panel->ConsumeHandItem();
    if (auto* full = dynamic_cast<InventoryPanel*>(panel)) full->ShowHandItem(kHeldFade);
    // Saved only when the cut has ended, so quitting during the animation leaves the rope whole in
    // the saved steps. The refresh after it then shows the coil and the loose end.
    SetSceneInt(kRazorKey, 1);
    UpdateTrophiesCloseUp(false);
}

// ---- The eagle ----

void CE_VascoRoom::StartEagleMonolog() {
    // One endless, silent line: the frame the eagle's movie plays in, ended by the movie's end.
    const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, false, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, kEagleMonolog, lines, this, false, true, true, false);
    monolog->ShowLineText();
    // Kept so that OnMovieFinished can end the line, which would otherwise run for its full
    // 1000.0.
    m_monolog = monolog->GetRef();
}

// The line being shown is the signal to change the ambient sound and start the movie. The salmon
// step is saved before the refresh, which needs it to remove the bird and its catchers.
void CE_VascoRoom::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (id != kEagleMonolog) return;
    Tide::StopAmbient();
    PlayAmbientLoop(kEagleAmbient, true);
    PlayMovie(kEagleMovie, 0.25f);
    SetSceneInt(kSalmonKey, 1);
    UpdateEagleCloseUp(false);
    MarkHintDone(kHintSalmon);
}

void CE_VascoRoom::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // Other movies in the room must not end the monologue, so the name is checked first.
    if (movie != nullptr && movie->GetName() == StringToWString(kEagleMovie))
        m_monolog.StopAfterCurrentLine();
}

void CE_VascoRoom::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kEagleMonolog) return;
    Tide::StopAmbient();
    PlayAmbientLoop(kHomeAmbient, true);
    // The picture fades for 0.5 seconds and the movie is told to stop over the same time, so the
    // two end together.
    if (auto* movie = FindObjectAs<MovieObj>(kEagleMovie)) {
        movie->FadeTo(0, 0.5f, 0);
        movie->StopMovie(0.5f);
    }
    HideObject(kCrowVao, 0.0f, 0.0f);
    // The only place this step is set. Leaving the game earlier keeps it at 0, and with the salmon
    // step at 1 InitScene starts the monologue again.
    SetSceneInt(kVideoPlayedKey, 1);
}

} // namespace Tide
