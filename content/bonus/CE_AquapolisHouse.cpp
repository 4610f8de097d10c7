/*
 * Drives one room of the bonus chapter from stored flags, with pictures and catchers worked out
 * from them. A click, a pickup or a closed close-up writes its flag, and a Refresh routine then
 * reads the flags again and sets the room, plus the matching close-up if it is open. The same
 * routines run on entry without a fade, which rebuilds the state the player left. Steps that take
 * time set the GUI level to 1, and an animation's end or a timed event sets it back to 0 and
 * refreshes. The begin video runs beside this: the note close-up starts a monologue, whose
 * callbacks handle movie, voices, ambient loops and journal note.
 */
#include "content/bonus/CE_AquapolisHouse.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "extras/Lily.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalBtn.h"
#include "hud/JournalSystem.h"
#include "hud/MapBtn.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MovieObj.h"
#include "scenes/PickUpObject.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace aquapolishouse {

// ---- The house ----
constexpr const char* kTableCatcher = "CATCHER_TableCU";
constexpr const char* kClosetCatcher = "CATCHER_ClosetCU";
constexpr const char* kHarpoonCatcher = "CATCHER_HarpoonGunCU";
constexpr const char* kParquetCatcher = "CATCHER_ParquetCU";
constexpr const char* kWindowCatcher = "CATCHER_WindowCU";
constexpr const char* kSearchCatcher = "CATHCER_HIDDEN";
constexpr const char* kCentreCatcher = "CATHCER_CEAquapolisCenter";
constexpr const char* kBeginMovie = "video_scene_begin";
// Wide twin of kBeginMovie: the narrow form finds and plays the object, this one is compared with
// the wide GetName() in OnMovieFinished. The two must stay equal.
constexpr const wchar_t* kBeginMovieName = L"video_scene_begin";

// ---- The table ----
constexpr const char* kNoteCatcher = "CATCHER_TableCUVelkorNote";
// The spelling CATHCER is part of the name. These strings are compared whole with the name that
// reaches OnCloseUpCatcherClick, so tidying one here alone would leave its click unanswered.
constexpr const char* kBook1Catcher = "CATHCER_BOOK1";
constexpr const char* kBook2Catcher = "CATHCER_BOOK2";
constexpr const char* kBook3Catcher = "CATHCER_BOOK3";
constexpr const char* kLockCatcher = "CATHCER_LOCK";
constexpr const char* kReadCatcher = "CATHCER_READ";
// OnVaoFinished repeats these names as wide literals. A name changed only here would leave the GUI
// level at 1 after the animation.
constexpr const char* kBook1Vao = "vao_Book1";
constexpr const char* kBook2Vao = "vao_Book2";
constexpr const char* kBook3Vao = "vao_Book3";
constexpr const char* kWhistlePickUp = "inv_CE-DOLPHIN-WHISTLE_o";

// ---- The closet, the harpoon gun, the parquet, the window ----
constexpr const char* kPutKeyCatcher = "CATHCER_PUT_KEY";
constexpr const char* kTurnKeyCatcher = "CATHCER_CLICK_ON_KEY";
constexpr const char* kUseCartridgeCatcher = "CATHCER_USE_CARTRIDGE";
constexpr const char* kTakeGunCatcher = "CATHCER_TAKE_CARTRIDGE";
constexpr const char* kUseTridentCatcher = "CATHCER_USE_TRIDENT";
constexpr const char* kTakeBoardCatcher = "CATHCER_TAKE_BOARD";
constexpr const char* kUseCoilCatcher = "CATHCER_USE_COIL";
constexpr const char* kParquetVao = "vao_Parquet";
constexpr const char* kUseValveCatcher = "CATHCER_USE_VALVE";
constexpr const char* kTurnValveCatcher = "CATHCER_ROTATE_VALVE";
// Needles 1 and 2 swing for as long as the window close-up is open; needle 3 moves only when the
// valve turns, together with it.
constexpr const char* kNeedle1 = "CE-AquapolisHouse-WindowCU_strelka1_f";
constexpr const char* kNeedle2 = "CE-AquapolisHouse-WindowCU_strelka2_f";
constexpr const char* kNeedle3 = "CE-AquapolisHouse-WindowCU_strelka3_f";
constexpr const char* kValveCu = "CE-AquapolisHouse-WindowCU_CE-VALVE_f";
constexpr const char* kGridClosed = "CE-AquapolisHouse-WindowCU_grid-close_f";
constexpr const char* kGridOpen1 = "CE-AquapolisHouse-WindowCU_grid-open1_f";
constexpr const char* kGridOpen2 = "CE-AquapolisHouse-WindowCU_grid-open2_f";

// What HeldItem() is compared with to tell an empty hand from a wrong item.
constexpr const wchar_t* kHouseEmptyHand = L"NOTHING";
constexpr const wchar_t* kHouseAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";
constexpr const wchar_t* kIntroAmbient = L"Res/Sounds/Music/ambients2/CE_Intro.ogg";
// Used both as a fade and as the delay before the next grid or closet event, so a change here
// alters the pace of those sequences too.
constexpr float kHouseStepFade = 0.25f;
// Both the time of one needle turn and the delay before the opposite event, so each swing ends as
// the next begins: 0.0625 up and 0.0625 down, 0.125 for a full cycle.
constexpr float kNeedleSwing = 0.0625f;
// Degrees a turning valve and its needle spin per action step.
constexpr float kValveSpin = 2.0f;

// A flag not yet written reads as false, so a new game starts with each step undone.
bool HouseFlag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Writes only true: a step once recorded is not taken back through this helper.
void SetHouseFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// Sets the object in both cases, so the result does not depend on what an earlier refresh left
// behind.
void ShowOrHide(KeySceneBase* scene, const char* name, bool show, float fade) {
    if (show)
        scene->ShowObject(name, fade, 0.0f);
    else
        scene->HideObject(name, fade, 0.0f);
}

// The same for a close-up, whose show and hide calls take no third argument.
void ShowOrHide(CloseUpLoaderBase* closeUp, const char* name, bool show, float fade) {
    if (show)
        closeUp->ShowObject(name, fade);
    else
        closeUp->HideObject(name, fade);
}

// Uses up whatever is in the hand without looking at it, so callers compare the held item first.
// Without a panel nothing happens.
void Consume(KeySceneBase* scene) {
    if (InventoryPanelBase* panel = scene->GetInventoryPanel()) panel->ConsumeHandItem();
}

// A close-up needle swings about a fixed point of the picture.
void PivotAt(BaseGameObj* needle, float x, float y) {
    if (needle == nullptr) return;
    // The point is given in picture coordinates, while the rotation centre is stored in the
    // needle's own, hence the conversion.
    const FPoint local = needle->WorldToLocal(x, y);
    // Turning about the middle is switched off so that the centre set below is the one that
    // counts.
    needle->mRotateAboutCentre = false;
    needle->mRotationCentreX = local.x;
    needle->mRotationCentreY = local.y;
}

} // namespace aquapolishouse

using namespace aquapolishouse;

CE_AquapolisHouse::CE_AquapolisHouse(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {
    // Stays false until the video has run to its end; OnMonologClosed reads it to decide whether
    // the voice has to be cut.
    m_beginVideoFinished = false;
}

QuenScene* CE_AquapolisHouse::Create(TideAppBase* app) {
    return new CE_AquapolisHouse(app, "");
}

// ---- Entering ----

void CE_AquapolisHouse::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kHouseAmbient, true);
    // The default here is true, unlike in HouseFlag: a key never written means that this is the
    // first entry.
    if (GetSceneBool(kFirstRunKey, true)) {
        // The bonus chapter's first entry hands the player the journal and the map.
        SetSceneBool(kFirstRunKey, false);
        if (JournalBtn* journal = JournalBtn::GetCurrent()) journal->RevealFrom(kJournalX, kJournalY);
        // The cast gives null for a missing button as well as for one of another type, and the map
        // is then left alone.
        if (auto* map = dynamic_cast<MapBtn*>(GetHud().mapButton)) map->Activate();
    }
    // No fade on entry: the room has to appear in its stored state, not change into it before the
    // player's eyes.
    RefreshTable(0.0f);
    RefreshCloset(0.0f);
    RefreshHarpoonGun(0.0f);
    RefreshParquet(0.0f);
    RefreshWindow(0.0f);
    // The way into the closet's search closes once the search is complete. The search behind the
    // closet is the closet's own: its completion counts as well as the ship's search of the first
    // chapter, which this house also serves as back scene.
    if (GetProfileInt(kShipSearchCompleteKey, 0) == 1 || IsHidenSceneComplete(kClosetSearchId)) {
        // Has to come after RefreshCloset, which enables this catcher whenever the key has been
        // turned and would otherwise undo the closing.
        DisableCatcher(kSearchCatcher);
        MarkHintDone(kHintSearch);
    }
    // The begin video cut short by a quit on an earlier visit gives its note now.
    if (HouseFlag(kVideoPlayedKey)) JournalSystem::AddNote(true, kBeginNote, this);
}

// ---- Refresh routines ----

void CE_AquapolisHouse::RefreshTable(float fade) {
    // The flags are read once at the top, so the close-up and the room behind it are set from the
    // same state.
    const bool photo = HouseFlag(kPhotoTakenKey), whistle = HouseFlag(kWhistleTakenKey);
    const bool coat = HouseFlag(kCoatTakenKey), key = HouseFlag(kKeyTakenKey);
    const bool book1 = HouseFlag(kBook1Key), book2 = HouseFlag(kBook2Key), book3 = HouseFlag(kBook3Key);
    const bool rivet1 = HouseFlag(kRivet1Key), rivet2 = HouseFlag(kRivet2Key);
    const bool letter = HouseFlag(kLetterReadKey);
    // Only the four pickups decide whether the table is finished. The whistle is shown only in the
    // opened book, so its flag already implies the three books and both rivets.
    const bool allTaken = photo && whistle && coat && key;
    // With the table closed this part is skipped and only the room is set, as on entry.
    if (CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp)) {
        if (letter) {
            table->HideObject("CE-AquapolisHouse-TableCU_velkor-note_f", fade);
            table->DisableCatcher(kNoteCatcher);
        }
        const std::pair<bool, std::pair<const char*, const char*>> books[] = {
            {book1, {kBook1Catcher, kBook1Vao}}, {book2, {kBook2Catcher, kBook2Vao}}, {book3, {kBook3Catcher, kBook3Vao}}};
        for (const auto& [moved, names] : books) {
            if (!moved) continue;
            table->DisableCatcher(names.first);
            // No fade here, even if the caller gives one: the book's own animation has already
            // carried it off, and a table opened later must not show it going.
            table->HideObject(names.second, 0.0f);
        }
        // The lock takes clicks only when all three books are out of the way; with two moved it
        // stays off.
        if (book1 && book2 && book3)
            table->EnableCatcher(kLockCatcher);
        else
            table->DisableCatcher(kLockCatcher);
        ShowOrHide(table, "CE-AquapolisHouse-TableCU_CE-RIVET1_f", rivet1, fade);
        ShowOrHide(table, "CE-AquapolisHouse-TableCU_open-left-lock_f", rivet1, fade);
        ShowOrHide(table, "CE-AquapolisHouse-TableCU_CE-RIVET2_f", rivet2, fade);
        ShowOrHide(table, "CE-AquapolisHouse-TableCU_open-right-lock_f", rivet2, fade);
        // Must follow the lines above, which have just enabled the lock and shown both opened
        // clasps: the open book replaces them. With one rivet in, its clasp shows open, the book
        // stays shut and the lock still waits for the other rivet.
        if (rivet1 && rivet2) {
            table->DisableCatcher(kLockCatcher);
            table->ShowObject("CE-AquapolisHouse-TableCU_open-book_f", fade);
            table->HideObject("CE-AquapolisHouse-TableCU_open-left-lock_f", fade);
            table->HideObject("CE-AquapolisHouse-TableCU_open-right-lock_f", fade);
            // Checked against the flag so that a whistle already taken does not come back when the
            // table is opened again.
            if (!whistle) table->ShowObject(kWhistlePickUp, fade);
        } else {
            table->HideObject("CE-AquapolisHouse-TableCU_open-book_f", fade);
            table->HideObject(kWhistlePickUp, fade);
        }
        // Taking the last item closes the table by itself; its catcher in the room goes off at the
        // end of this routine.
        if (allTaken) table->Close();
    }
    // Taken items are only ever hidden here. Nothing shows them again, so they rely on being
    // visible when the scene loads.
    if (coat) HideObject("CE-AquapolisHouse_CE-ATLANTIS-COAT1_f", fade, 0.0f);
    if (photo) HideObject("CE-AquapolisHouse_velkor-photo_f", fade, 0.0f);
    if (key) HideObject("CE-AquapolisHouse_CE-CABINET-KEY_f", fade, 0.0f);
    if (whistle) HideObject("CE-AquapolisHouse_CE-DOLPHIN-WHISTLE_f", fade, 0.0f);
    // Each book has a picture for its old place and one for its new place, and exactly one of them
    // shows. The picture numbers run against the flags: book1 goes with 03 and 13, book3 with 01
    // and 11.
    ShowOrHide(this, "CE-AquapolisHouse_book-03_f", !book1, fade);
    ShowOrHide(this, "CE-AquapolisHouse_book-13_f", book1, fade);
    ShowOrHide(this, "CE-AquapolisHouse_book-02_f", !book2, fade);
    ShowOrHide(this, "CE-AquapolisHouse_book-12_f", book2, fade);
    ShowOrHide(this, "CE-AquapolisHouse_book-01_f", !book3, fade);
    ShowOrHide(this, "CE-AquapolisHouse_book-11_f", book3, fade);
    if (rivet1 && rivet2) HideObject("CE-AquapolisHouse_book-close_f", fade, 0.0f);
    if (letter) HideObject("CE-AquapolisHouse_velkor-note_f", fade, 0.0f);
    if (allTaken) DisableCatcher(kTableCatcher);
}

// The closet has two steps, key put in and key turned, each with its own catcher. The second
// catcher is enabled only after the first step, so the key cannot be turned before it is there.
void CE_AquapolisHouse::RefreshCloset(float fade) {
    const bool keyUsed = HouseFlag(kKeyUsedKey), turned = HouseFlag(kKeyTurnedKey);
    if (CloseUpLoaderBase* closet = OpenedCloseUp(kClosetCloseUp)) {
        if (keyUsed) {
            closet->ShowObject("CE-AquapolisHouse-ClosetCU_keyposition1_f", fade);
            closet->DisableCatcher(kPutKeyCatcher);
            closet->EnableCatcher(kTurnKeyCatcher);
            // A turned key ends the close-up's use. This is why the click on the key does not
            // refresh at once but leaves it to kEventClosetOpen.
            if (turned) closet->Close();
        } else {
            closet->DisableCatcher(kTurnKeyCatcher);
            closet->HideObject("CE-AquapolisHouse-ClosetCU_keyposition1_f", fade);
            closet->HideObject("CE-AquapolisHouse-ClosetCU_keyposition2_f", fade);
        }
    }
    if (keyUsed) {
        ShowObject("CE-AquapolisHouse_keyposition1_f", fade, 0.0f);
    } else {
        HideObject("CE-AquapolisHouse_keyposition1_f", fade, 0.0f);
        HideObject("CE-AquapolisHouse_keyposition2_f", fade, 0.0f);
    }
    // The closet's catcher gives way to the search catcher at this point, so a click leads to the
    // search instead of the close-up.
    if (turned) {
        DisableCatcher(kClosetCatcher);
        EnableCatcher(kSearchCatcher);
        HideObject("CE-AquapolisHouse_door-close_f", fade, 0.0f);
        ShowObject("CE-AquapolisHouse_plants-open-door-patch_f", fade, 0.0f);
    } else {
        HideObject("CE-AquapolisHouse_plants-open-door-patch_f", fade, 0.0f);
        DisableCatcher(kSearchCatcher);
    }
}

// Loading the cartridge swaps the catcher from using an item to taking the gun; taking the gun
// closes the close-up and clears the place in the room.
void CE_AquapolisHouse::RefreshHarpoonGun(float fade) {
    const bool loaded = HouseFlag(kCartridgeUsedKey), taken = HouseFlag(kGunTakenKey);
    if (CloseUpLoaderBase* gun = OpenedCloseUp(kHarpoonCloseUp)) {
        if (loaded) {
            gun->ShowObject("CE-AquapolisHouse-HarpoonGunCU_CE-CARTRIDGE-CLIP_f", fade);
            gun->DisableCatcher(kUseCartridgeCatcher);
            gun->EnableCatcher(kTakeGunCatcher);
            if (taken) gun->Close();
        } else {
            gun->DisableCatcher(kTakeGunCatcher);
            gun->HideObject("CE-AquapolisHouse-HarpoonGunCU_CE-CARTRIDGE-CLIP_f", fade);
        }
    }
    ShowOrHide(this, "CE-AquapolisHouse_CE-CARTRIDGE-CLIP_f", loaded, fade);
    // Must come after the line above: the cartridge flag stays true once the gun is gone, so the
    // clip would be shown and has to be hidden again along with the gun.
    if (taken) {
        HideObject("CE-AquapolisHouse_CE-CARTRIDGE-CLIP_f", fade, 0.0f);
        HideObject("CE-AquapolisHouse_harpoon_f", fade, 0.0f);
        DisableCatcher(kHarpoonCatcher);
    }
}

// The raised board, the coil with the fishing rod, and the loose finds are independent, so their
// flags can be set in different orders. The later step of each chain is applied after the earlier
// one and overrides it.
void CE_AquapolisHouse::RefreshParquet(float fade) {
    const bool trident = HouseFlag(kTridentUsedKey), board = HouseFlag(kBoardTakenKey), coil = HouseFlag(kCoilUsedKey);
    const bool rod = HouseFlag(kRodTakenKey), seaHorse = HouseFlag(kSeaHorseTakenKey), shell = HouseFlag(kShellTakenKey);
    // Rod and sea horse are recorded in OnItemPickedUp, the board by its catcher and the shell in
    // OnCollectibleTaken. The coil and the trident are only means to an end and are not counted.
    const bool allTaken = rod && seaHorse && board && shell;
    if (CloseUpLoaderBase* parquet = OpenedCloseUp(kParquetCloseUp)) {
        VertexAnimObj* raise = parquet->FindVertexAnimObj(kParquetVao);
        // Set before the trident is looked at, so the clipping holds for the animation played on a
        // later click as well as for the still last frame.
        if (raise != nullptr) raise->SetClipRect(710.0f, 345.0f, 566.0f, 500.0f);
        if (trident) {
            parquet->HideObject("CE-AquapolisHouse-ParquetCU_trident-patch_f", 0.0f);
            parquet->DisableCatcher(kUseTridentCatcher);
            parquet->EnableCatcher(kTakeBoardCatcher);
            // The raised board shows at once: the animation stands on its last frame.
            if (raise != nullptr) {
                // Started, moved to the last frame, then stopped, in this order. Frames count from
                // 0, so an animation of 20 frames is left standing on 19.
                raise->PlayAnimation(0.0f);
                raise->SetFrame(static_cast<float>(raise->GetFrameCount() - 1));
                raise->StopAnimation(false);
            }
        } else {
            parquet->DisableCatcher(kTakeBoardCatcher);
        }
        // The trident flag is still set once the board is taken, so the branch above has just
        // enabled this catcher; it has to be switched off again here.
        if (board) {
            parquet->DisableCatcher(kTakeBoardCatcher);
            parquet->HideObject(kParquetVao, fade);
        }
        if (coil) {
            parquet->DisableCatcher(kUseCoilCatcher);
            parquet->ShowObject("CE-AquapolisHouse-ParquetCU_CE-COIL_f", fade);
        } else {
            parquet->HideObject("CE-AquapolisHouse-ParquetCU_CE-COIL_f", fade);
        }
        // The coil leaves with the rod it was put on, although its own flag stays true, so this
        // follows the coil's block. The test for closing can sit inside because allTaken includes
        // the rod.
        if (rod) {
            parquet->HideObject("CE-AquapolisHouse-ParquetCU_CE-COIL_f", fade);
            if (allTaken) parquet->Close();
        }
    }
    ShowOrHide(this, "CE-AquapolisHouse_CE-COIL_f", coil, fade);
    if (rod) {
        HideObject("CE-AquapolisHouse_CE-COIL_f", fade, 0.0f);
        HideObject("CE-AquapolisHouse_fishing-rod_f", fade, 0.0f);
    }
    ShowOrHide(this, "CE-AquapolisHouse_floor-desk-01_f", !trident, fade);
    ShowOrHide(this, "CE-AquapolisHouse_floor-desk-02_f", trident, fade);
    // Comes after the swap of the two floor pictures, which shows the raised one for as long as
    // the trident flag is set.
    if (board) HideObject("CE-AquapolisHouse_floor-desk-02_f", fade, 0.0f);
    if (seaHorse) HideObject("CE-AquapolisHouse_CE-SEA-HORSE1_f", fade, 0.0f);
    if (allTaken) DisableCatcher(kParquetCatcher);
}

// Runs when the window close-up opens and again when the valve goes in, so it must be able to
// restart the needles without doubling them.
void CE_AquapolisHouse::RefreshWindow(float fade) {
    const bool valve = HouseFlag(kValveUsedKey), opened = HouseFlag(kWindowOpenedKey);
    if (CloseUpLoaderBase* window = OpenedCloseUp(kWindowCloseUp)) {
        BaseGameObj* needle1 = window->FindObject(kNeedle1);
        BaseGameObj* needle2 = window->FindObject(kNeedle2);
        PivotAt(needle1, 475.0f, 463.0f);
        PivotAt(needle2, 841.0f, 468.0f);
        PivotAt(window->FindObject(kNeedle3), 664.0f, 447.0f);
        // The starting angles are the low ends of the swings in OnEvent: 0 to 10 for the first
        // needle, 40 to 50 for the second.
        if (needle1 != nullptr) needle1->SetRotation(0.0f);
        if (needle2 != nullptr) needle2->SetRotation(40.0f);
        // Each needle event posts the other one, so a refresh that did not cancel both first would
        // leave two loops running side by side.
        CancelEvent(kEventNeedlesUp);
        CancelEvent(kEventNeedlesDown);
        PostSceneEvent(kEventNeedlesUp, 0.0f);
        // The half-open grids belong to the opening sequence alone, where the grid events show
        // them one after the other.
        window->HideObject(kGridOpen1, fade);
        window->HideObject(kGridOpen2, fade);
        for (const char* name : {kValveCu, "CE-AquapolisHouse-WindowCU_valve-shadow_f",
                                 "CE-AquapolisHouse-WindowCU_strelka3_lm2"})
            ShowOrHide(window, name, valve, fade);
        // As with the closet, the catcher for turning replaces the one for inserting, so an empty
        // socket cannot be turned.
        if (valve) {
            window->DisableCatcher(kUseValveCatcher);
            window->EnableCatcher(kTurnValveCatcher);
        } else {
            window->DisableCatcher(kTurnValveCatcher);
        }
        if (opened) window->Close();
    }
    // These two states are read from the profile instead of the room's own flags, and this code
    // never writes them.
    ShowOrHide(this, "CE-AquapolisHouse_CE-CUBE_f", GetProfileBool(kCentreCubeUsedKey, false), fade);
    if (GetProfileBool(kCentreRodTakenKey, false)) HideObject("CE-AquapolisHouse_staff_f", fade, 0.0f);
    ShowOrHide(this, "CE-AquapolisHouse_CE-VALVE_f", valve, fade);
    // The way to the centre opens and the window's close-up catcher goes off together. The flag is
    // written as soon as the valve is clicked, so an entry after leaving in mid-sequence also
    // arrives here.
    if (opened) {
        EnableCatcher(kCentreCatcher);
        DisableCatcher(kWindowCatcher);
        HideObject("CE-AquapolisHouse_close-window_f", fade, 0.0f);
    } else {
        DisableCatcher(kCentreCatcher);
    }
}

// ---- Close-ups ----

void CE_AquapolisHouse::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    // Each close-up greets the player with its own line, in every difficulty.
    if (closeUpName == kTableCloseUp) {
        HoMsg::ShowText(L"CE_AquapolisHouse_TableCU_OPENED_BB", 0.0f);
        // The refresh on entry reached only the room; the close-up just opened still has to be
        // brought in line with the flags, at once and without a fade.
        RefreshTable(0.0f);
    } else if (closeUpName == kClosetCloseUp) {
        HoMsg::ShowText(L"CE_AquapolisHouse_ClosetCU_OPENED_BB", 0.0f);
        RefreshCloset(0.0f);
    } else if (closeUpName == kHarpoonCloseUp) {
        HoMsg::ShowText(L"CE_AquapolisHouse_HarpoonGunCU_OPENED_BB", 0.0f);
        RefreshHarpoonGun(0.0f);
    } else if (closeUpName == kParquetCloseUp) {
        HoMsg::ShowText(L"CE_AquapolisHouse_ParquetCU_OPENED_BB", 0.0f);
        RefreshParquet(0.0f);
    } else if (closeUpName == kWindowCloseUp) {
        HoMsg::ShowText(L"CE_AquapolisHouse_WindowCU_OPENED_BB", 0.0f);
        RefreshWindow(0.0f);
    } else if (closeUpName == kNoteCloseUp) {
        // The flag is written before the monologue starts, so the video plays once only, and
        // InitScene can tell that it was begun if the player quits during it.
        if (!HouseFlag(kVideoPlayedKey)) {
            SetHouseFlag(kVideoPlayedKey);
            StartBeginMonolog();
        }
    }
}

void CE_AquapolisHouse::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kWindowCloseUp) {
        // The needle events keep posting each other even when there is no window to draw in, so
        // closing has to end the loop.
        CancelEvent(kEventNeedlesUp);
        CancelEvent(kEventNeedlesDown);
    } else if (closeUpId == kNoteCloseUp) {
        // The letter counts as read when it is put away, not when it is opened. The flag is
        // written before the refresh, which then removes the note from table and room.
        MarkHintDone(kHintLetter);
        JournalSystem::AddNote(true, kLetterNote, this);
        SetHouseFlag(kLetterReadKey);
        RefreshTable(kHouseStepFade);
    }
}

// Only starts the book's animation and records the move. OnVaoFinished sets the GUI level back to
// 0 and refreshes the table.
void CE_AquapolisHouse::PushBook(const char* vao, const wchar_t* key, int hint) {
    SetGuiLevel(1);
    MarkHintDone(hint);
    if (CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp)) {
        if (BaseGameObj* book = table->FindObject(vao)) book->SetClipRect(503.0f, 379.0f, 714.0f, 540.0f);
        if (VertexAnimObj* book = table->FindVertexAnimObj(vao))
            book->PlayAnimation(0.0f);
        else
            table->PlayVao(vao, 0.0f);
    }
    // Written without a refresh, because RefreshTable hides a moved book at once and would cut off
    // its animation. A player who leaves meanwhile finds the book moved.
    SetHouseFlag(key);
    PlaySound("CE-AquapolisHouse/book_away");
}

// The rivets may go in either order. With the first, otherKey is still false and only the clasp
// sounds; with the second it is true, the refresh opens the book and its sound is added.
void CE_AquapolisHouse::UseRivet(const wchar_t* key, const wchar_t* otherKey, int hint) {
    SetHouseFlag(key);
    MarkHintDone(hint);
    PlaySound("CE-AquapolisHouse/open_clasp");
    Consume(this);
    RefreshTable(kHouseStepFade);
    if (HouseFlag(otherKey)) PlaySound("CE-AquapolisHouse/open_book");
}

// Clicks that use an item follow one pattern: check the hand, write the flag, consume the item,
// then refresh. A refused click writes no flag. Steps with an animation or a timed sequence leave
// the refresh to its end.
void CE_AquapolisHouse::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    const bool empty = held == kHouseEmptyHand;
    // An item catcher: the empty hand gets its own blurb (and a sound), another item the wrong-item
    // remark.
    auto refuse = [&](const wchar_t* blurb, const char* sound) {
        if (!empty) {
            SayWrongItem();
            return;
        }
        // Null means that the place has no sound of its own, and only the blurb is given.
        if (sound != nullptr) PlaySound(sound);
        HoMsg::ShowWrongItem(blurb, 0.0f);
    };
    // The board and the gun are catchers in the picture, not PickUpObjects, so their click puts
    // them into the panel here.
    auto addItem = [this](const wchar_t* item) {
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 200.0f, 200.0f, 64.0f, 64.0f, false);
    };

    // The three books need no item, so the hand is not looked at and a held item is no obstacle.
    if (name == kBook1Catcher) {
        PushBook(kBook1Vao, kBook1Key, kHintBook1);
    } else if (name == kBook2Catcher) {
        PushBook(kBook2Vao, kBook2Key, kHintBook2);
    } else if (name == kBook3Catcher) {
        PushBook(kBook3Vao, kBook3Key, kHintBook3);
    } else if (name == kLockCatcher) {
        if (held == kRivet1)
            UseRivet(kRivet1Key, kRivet2Key, kHintRivet1);
        else if (held == kRivet2)
            UseRivet(kRivet2Key, kRivet1Key, kHintRivet2);
        else
            refuse(L"CE_AquapolisHouse_NEED_USE_RIVET_BB", "CE-AquapolisHouse/closed_book");
    } else if (name == kReadCatcher) {
        // Written before the close, so a refresh run by the closing handler already finds the
        // letter read.
        SetHouseFlag(kLetterReadKey);
        if (CloseUpLoaderBase* open = GetCurrentCloseUp()) open->Close();
        RefreshTable(kHouseStepFade);
    } else if (name == kUseCartridgeCatcher) {
        if (held == kCartridge) {
            // The flag has to be set before RefreshHarpoonGun, which reads it to show the clip and
            // swap the catchers.
            SetHouseFlag(kCartridgeUsedKey);
            PlaySound("CE-AquapolisHouse/harpoon_load");
            MarkHintDone(kHintCartridge);
            Consume(this);
            RefreshHarpoonGun(kHouseStepFade);
        } else {
            refuse(L"CE_AquapolisHouse_NEED_USE_CARTRIDGE_BB", nullptr);
        }
    } else if (name == kUseValveCatcher) {
        if (held == kValve) {
            SetHouseFlag(kValveUsedKey);
            PlaySound("CE-AquapolisHouse/insert_metal_2");
            MarkHintDone(kHintValve);
            Consume(this);
            RefreshWindow(kHouseStepFade);
        } else {
            refuse(L"CE_AquapolisHouse_NEED_USE_VALVE_BB", nullptr);
        }
    } else if (name == kTurnValveCatcher) {
        SetGuiLevel(1);
        // Written at once: leaving while the grid opens keeps the window open.
        SetHouseFlag(kWindowOpenedKey);
        PlaySound("CE-AquapolisHouse/turn_valve");
        MarkHintDone(kHintTurnValve);
        // The valve and its needle get the same spin and turn together while the grid opens.
        if (CloseUpLoaderBase* window = OpenedCloseUp(kWindowCloseUp))
            for (const char* name2 : {kValveCu, kNeedle3})
                if (BaseGameObj* obj = window->FindObject(name2)) obj->mSpin = kValveSpin;
        // Starts the chain Grid1, Grid2, Grid3, WindowOpen with delays of 0.25, 0.25, 0.25 and
        // 0.5, so the window opens 1.25 after the click. No refresh here: the flag is already set,
        // and RefreshWindow would close the close-up before the grid has moved.
        PostSceneEvent(kEventGrid1, kHouseStepFade);
    } else if (name == kPutKeyCatcher) {
        if (held == kCabinetKey) {
            SetHouseFlag(kKeyUsedKey);
            PlaySound("CE-AquapolisHouse/insert_key");
            MarkHintDone(kHintPutKey);
            Consume(this);
            RefreshCloset(kHouseStepFade);
        } else {
            refuse(L"CE_AquapolisHouse_NEED_USE_KEY_BB", "CE-AquapolisHouse/closed_wardrobe_02");
        }
    } else if (name == kTurnKeyCatcher) {
        SetHouseFlag(kKeyTurnedKey);
        PlaySound("CE-AquapolisHouse/open_wardrobe");
        SetGuiLevel(1);
        MarkHintDone(kHintTurnKey);
        if (CloseUpLoaderBase* closet = OpenedCloseUp(kClosetCloseUp)) {
            // The key's two positions are swapped by hand so that the turned key is seen for a
            // moment. RefreshCloset would close the close-up right away, so it waits for
            // kEventClosetOpen.
            closet->HideObject("CE-AquapolisHouse-ClosetCU_keyposition1_f", 0.0f);
            closet->ShowObject("CE-AquapolisHouse-ClosetCU_keyposition2_f", 0.0f);
        }
        PostSceneEvent(kEventClosetOpen, kHouseStepFade);
    } else if (name == kUseTridentCatcher) {
        if (held == kTrident) {
            SetHouseFlag(kTridentUsedKey);
            MarkHintDone(kHintTrident);
            Consume(this);
            PlaySound("CE-AquapolisHouse/move_parket");
            SetGuiLevel(1);
            if (CloseUpLoaderBase* parquet = OpenedCloseUp(kParquetCloseUp)) {
                parquet->HideObject("CE-AquapolisHouse-ParquetCU_trident-patch_f", kHouseStepFade);
                // No RefreshParquet here, since it would put the board straight on its last frame.
                // OnVaoFinished calls it when the board is up.
                if (VertexAnimObj* raise = parquet->FindVertexAnimObj(kParquetVao))
                    raise->PlayAnimation(0.0f);
                else
                    parquet->PlayVao(kParquetVao, 0.0f);
            }
        } else {
            refuse(L"CE_AquapolisHouse_NEED_USE_TRIDENT_BB", "CE-AquapolisHouse/click_wood_parket_creak");
        }
    } else if (name == kUseCoilCatcher) {
        if (held == kCoil) {
            SetHouseFlag(kCoilUsedKey);
            PlaySound("CE-AquapolisHouse/insert_detail_4");
            MarkHintDone(kHintCoil);
            Consume(this);
            RefreshParquet(kHouseStepFade);
        } else {
            refuse(L"CE_AquapolisHouse_NEED_USE_COIL_BB", nullptr);
        }
    } else if (name == kTakeBoardCatcher) {
        // Taking the board needs an empty hand; with an item held, only the remark is given and
        // nothing is written.
        if (!empty) {
            SayWrongItem();
            return;
        }
        SetHouseFlag(kBoardTakenKey);
        MarkHintDone(kHintBoard);
        addItem(kBoard);
        RefreshParquet(kHouseStepFade);
    } else if (name == kTakeGunCatcher) {
        if (!empty) {
            SayWrongItem();
            return;
        }
        addItem(kHarpoonGun);
        SetHouseFlag(kGunTakenKey);
        MarkHintDone(kHintGun);
        RefreshHarpoonGun(kHouseStepFade);
    }
}

void CE_AquapolisHouse::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (object == nullptr) return;
    // One row per pickup: the object's name, the flag it sets, its hint, and whether the parquet
    // or the table is to be refreshed.
    struct PickUp {
        const wchar_t* name;
        const wchar_t* key;
        int hint;
        bool parquet;
    };
    static const PickUp kPickUps[] = {
        {L"inv_CE-VELKOR-PHOTO_o", kPhotoTakenKey, kHintPhoto, false},
        {L"inv_CE-DOLPHIN-WHISTLE_o", kWhistleTakenKey, kHintWhistle, false},
        {L"inv_CE-ATLANTIS-COAT1_o", kCoatTakenKey, kHintCoat, false},
        {L"inv_CE-CABINET-KEY_o", kKeyTakenKey, kHintKey, false},
        {L"inv_CE-FISHING-ROD_o", kRodTakenKey, kHintRod, true},
        {L"inv_CE-SEA-HORSE1_o", kSeaHorseTakenKey, kHintSeaHorse, true},
    };
    const std::wstring name = object->GetName();
    for (const PickUp& pickUp : kPickUps) {
        // The whole name has to match, and the first match ends the search. A pickup not listed
        // here sets no flag of this room.
        if (name != pickUp.name) continue;
        SetHouseFlag(pickUp.key);
        MarkHintDone(pickUp.hint);
        if (pickUp.parquet)
            RefreshParquet(kHouseStepFade);
        else
            RefreshTable(kHouseStepFade);
        return;
    }
}

// The shell is a collectible, not an inventory item, so it comes in here instead of through
// OnItemPickedUp. Other kinds are passed over; the shell counts towards finishing the parquet and
// can be the find that closes it.
void CE_AquapolisHouse::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    auto* lily = dynamic_cast<Lily*>(obj);
    if (lily == nullptr || lily->GetKind() != kLilyMoneyShell) return;
    SetHouseFlag(kShellTakenKey);
    RefreshParquet(0.0f);
}

void CE_AquapolisHouse::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    if (name == L"vao_Book1" || name == L"vao_Book2" || name == L"vao_Book3") {
        // Sets back the level PushBook raised. The refresh then hides the moved book and, after
        // the third one, enables the lock.
        SetGuiLevel(0);
        RefreshTable(0.0f);
    } else if (name == L"vao_Parquet") {
        // Ends the step begun by the trident: the refresh leaves the board on its last frame and
        // lets it be taken.
        SetGuiLevel(0);
        RefreshParquet(kHouseStepFade);
    }
}

// ---- Timed events ----

void CE_AquapolisHouse::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    // Null when the window close-up is not open. The grid events skip their pictures then but
    // still post the next step, so the chain reaches kEventWindowOpen and the GUI level is set
    // back.
    CloseUpLoaderBase* window = OpenedCloseUp(kWindowCloseUp);
    auto swing = [window](float first, float second) {
        if (window == nullptr) return;
        if (BaseGameObj* needle = window->FindObject(kNeedle1)) needle->RotateTo(first, kNeedleSwing, Sigmoid);
        if (BaseGameObj* needle = window->FindObject(kNeedle2)) needle->RotateTo(second, kNeedleSwing, Sigmoid);
    };
    switch (id) {
    case kEventWindowOpen:
        SetHouseFlag(kWindowOpenedKey);
        // The end of the valve's sequence: the GUI level goes back to 0, and the refresh closes
        // the close-up and opens the way to the centre.
        SetGuiLevel(0);
        RefreshWindow(kHouseStepFade);
        break;
    case kEventGrid1:
        if (window != nullptr) {
            window->HideObject(kGridClosed, kHouseStepFade);
            window->ShowObject(kGridOpen1, kHouseStepFade);
        }
        PostSceneEvent(kEventGrid2, kHouseStepFade);
        break;
    case kEventGrid2:
        if (window != nullptr) {
            window->HideObject(kGridOpen1, kHouseStepFade);
            window->ShowObject(kGridOpen2, kHouseStepFade);
        }
        PostSceneEvent(kEventGrid3, kHouseStepFade);
        break;
    case kEventGrid3:
        if (window != nullptr) window->HideObject(kGridOpen2, kHouseStepFade);
        // A longer pause than between the other steps, so the opened grid is seen before the
        // close-up goes away.
        PostSceneEvent(kEventWindowOpen, 0.5f);
        break;
    case kEventNeedlesUp:
        swing(10.0f, 50.0f);
        // Up posts down and down posts up, each after the time its turn takes. The loop has no end
        // of its own and runs until both events are cancelled.
        PostSceneEvent(kEventNeedlesDown, kNeedleSwing);
        break;
    case kEventNeedlesDown:
        swing(0.0f, 40.0f);
        PostSceneEvent(kEventNeedlesUp, kNeedleSwing);
        break;
    case kEventClosetOpen:
        SetGuiLevel(0);
        RefreshCloset(kHouseStepFade);
        break;
    default:
        break;
    }
}

// ---- The begin video and its monologue ----

void CE_AquapolisHouse::StartBeginMonolog() {
    // The text keys here are the same strings that OnMonologLineShown looks up for the voices, so
    // a renamed line has to be renamed there too or it stays silent.
    const std::vector<MonologLine> lines = {
        MonologLine{L"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_1", 6.0f, -1.0f, true, -1.0f},
        MonologLine{L"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_2", 10.0f, -1.0f, true, -1.0f},
        MonologLine{L"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_3", 10.0f, -1.0f, true, -1.0f},
        MonologLine{L"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_4", 15.0f, -1.0f, true, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, kBeginMonolog, lines, this, false, true, true, false);
    // Kept before the first line is shown, because OnMonologLineShown gets the monologue through
    // this reference and plays no voice without it. It is tested there on each use, as the
    // monologue may be gone.
    m_beginMonolog = monolog->GetRef();
    monolog->ShowLineText();
}

void CE_AquapolisHouse::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kBeginMonolog) return;
    // The house loop is stopped before the intro's own loop starts below.
    Tide::StopAmbient();
    // The video shows above the monologue's backdrop.
    if (BaseGameObj* movie = FindObject(kBeginMovie)) {
        // Taken out of the render list before it is added on layer 1, so it is not listed twice.
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    PlayMovie(kBeginMovie, 0.25f);
    PlayAmbientLoop(kIntroAmbient, true);
}

void CE_AquapolisHouse::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (id != kBeginMonolog) return;
    const CutSceneMonolog* monolog = m_beginMonolog.Get();
    if (monolog == nullptr) return;
    static const std::pair<const wchar_t*, const wchar_t*> kVoices[] = {
        {L"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_1", L"Res/Sounds/voices/CE-AquapolisHouse/Dolores_06_intro_cs_1.ogg"},
        {L"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_2", L"Res/Sounds/voices/CE-AquapolisHouse/Dolores_06_intro_cs_2.ogg"},
        {L"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_3", L"Res/Sounds/voices/CE-AquapolisHouse/Dolores_06_intro_cs_3.ogg"},
        {L"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_4", L"Res/Sounds/voices/CE-AquapolisHouse/Dolores_06_intro_cs_4.ogg"}};
    // The voice is chosen by the text on show, not by the line's number, so reordering the lines
    // keeps each with its recording.
    const std::wstring key = monolog->GetCurrentTextKey();
    for (const auto& [text, voice] : kVoices)
        if (key == text) PlayVoice(voice);
}

void CE_AquapolisHouse::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // Other movies of the scene must not mark the begin video as finished.
    if (movie == nullptr || movie->GetName() != kBeginMovieName) return;
    m_beginVideoFinished = true;
    m_beginMonolog.SetFinishFlag();
}

void CE_AquapolisHouse::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kBeginMonolog) return;
    // The lines can be over while the movie still runs, so it is stopped as well as hidden before
    // the house loop returns.
    if (auto* movie = FindObjectAs<MovieObj>(kBeginMovie)) movie->StopMovie(kHouseStepFade);
    HideObject(kBeginMovie, 0.0f, 0.0f);
    PlayAmbientLoop(kHouseAmbient, true);
}

void CE_AquapolisHouse::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id != kBeginMonolog) return;
    JournalSystem::AddNote(true, kBeginNote, this);
    // OnMonologLinesDone asks for the same loop; asking here too means that closing the monologue
    // leads back to the house's sound by itself.
    PlayAmbientLoop(kHouseAmbient, true);
    // Skipped before the video's end: Dolores stops talking with it.
    if (!m_beginVideoFinished) StopVoice();
    // Reset only after the check above, so a later run starts from the same state as the first.
    m_beginVideoFinished = false;
}

} // namespace Tide
