/*
 * Turns clicks, pick-ups and close-up events into saved flags and redraws the room, together with
 * the close-up that is open, from those flags. A handler writes its flag first and then calls a
 * refresh routine, which reads the flags again, finds the open close-up itself and works on the
 * room alone when there is none. Some refresh routines also write flags, so line order inside them
 * matters. The cut-scene and the comic both run as a CutSceneMonolog held in m_monolog, told apart
 * by id. Opening the cabinet holds the input until a timed event returns it.
 */
#include "content/chapter1/Chapter1_DoloresHouse.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"

#include <vector>

namespace Tide {

namespace {

// ---- Scene catchers and pictures ----
constexpr const char* kDoloresHouseWindowCatcher = "CATCHER_CLICK_WINDOW";
constexpr const char* kDoloresHouseHoCatcher = "CATCHER_HO";
constexpr const char* kPhotoCatcher = "CATCHER_PhotoCU";
constexpr const char* kBuffetCatcher = "CATCHER_BuffetCU";
constexpr const char* kDoloresHouseMovie = "MORGANAJUMP_MOVIE";

constexpr const char* kOctopusFull = "CH1-DoloresHouse_octopus-full_f";
constexpr const char* kBoxOpenPatch = "CH1-DoloresHouse_box-open-patch_f";
constexpr const char* kDoloresHouseStone = "CH1-DoloresHouse_stone_f";
constexpr const char* kBrush = "CH1-DoloresHouse_bank-paint_f";
constexpr const char* kBall = "CH1-DoloresHouse_ball_o";
constexpr const char* kDoloresHouseMedallion = "CH1-DoloresHouse_medallion_f";
constexpr const char* kClosedBox = "CH1-DoloresHouse_close_f";
constexpr const char* kDoloresHouseWave = "CH1-DoloresHouse_wave_f";
constexpr const char* kDoloresHouseWhale = "CH1-DoloresHouse_whale_o";
constexpr const char* kScroll = "CH1-DoloresHouse_scroll_f";
constexpr const char* kDolphinPatch = "CH1-DoloresHouse_dolphin-patch_f";
constexpr const char* kCabinetPatch = "CH1-DoloresHouse_cabinet-open-patch_f";

// ---- Close-ups ----
constexpr const char* kOctopusCatcher = "CATCHER_OCTOPUS_ON_VALISE_CLICK";
constexpr const char* kDiaryCatcher = "CATCHER_VALISE_CU_DIARY";
constexpr const char* kDiaryClick = "CATCHER_VALISE_CU_DIARY_CLICK";
constexpr const char* kCuOctopus = "CH1-DoloresHouse-ValiseCU_octopus_f";
constexpr const char* kCuLock = "CH1-DoloresHouse-ValiseCU_lock-close_f";
constexpr const char* kCuLid = "CH1-DoloresHouse-ValiseCU_box-close_f";

constexpr const char* kUseMedallion = "CATHCER_USE_MEDALION";
constexpr const char* kClickBox = "CATHCER_CLICK_BOX_WITH_MEDALLION";
constexpr const char* kReadLetter = "CATHCER_READ_LETTER";
constexpr const char* kClickPhoto = "CATCHER_CLICK_PHOTO";
constexpr const char* kBbPhoto = "CATHCER_BB_PHOTO";
constexpr const char* kCuMedallion = "CH1-DoloresHouse-PhotoCU_medallion_f";
constexpr const char* kCuClosedBox = "CH1-DoloresHouse-PhotoCU_close_f";
constexpr const char* kCuComics = "CH1-DoloresHouse-PhotoCU_comics_f";

constexpr const char* kLetterClick = "CATCHER_PHOTO_CU_LETTER_CLICK";
constexpr const char* kLetterBackground = "CH1-DoloresHouse-PhotoCUletter_background_f";
constexpr const char* kLetter = "CH1-DoloresHouse-PhotoCUletter";
constexpr const char* kPages[] = {"page_1", "page_2", "page_3"};

constexpr const char* kDoloresHouseRingCatcher = "CATCHER_RING_ON_DOOR_CLICK";
constexpr const char* kCuRingPatch = "CH1-DoloresHouse-BuffetCU_ring-patch_f";
constexpr const char* kCuDoorPatch = "CH1-DoloresHouse-BuffetCU_door-patch_f";

// ---- Items ----
constexpr const wchar_t* kDoloresHouseNothing = L"NOTHING";
constexpr const wchar_t* kStoneItem = L"CH1-YELLOW-STONE";
constexpr const wchar_t* kBrushItem = L"CH1-BANK-PAINT";
constexpr const wchar_t* kBallItem = L"CH3-BILLIARD-BALL";
constexpr const wchar_t* kWaveItem = L"CH1-IMAGE-WAVE";
constexpr const wchar_t* kWhaleItem = L"CH1-SPERM-WHALE-FIGURINE";
constexpr const wchar_t* kOctopusItem = L"CH1-ICON-OCTOPUS";
constexpr const wchar_t* kMedallionItem = L"CH1-MEDALLION";
constexpr const wchar_t* kDoloresHouseRingItem = L"CH1-DOLPHIN-RING";

// ---- Sounds ----
constexpr const wchar_t* kDoloresHouseHomeAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";
constexpr const wchar_t* kDoloresHouseNatureAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const wchar_t* kDoloresHouseCutSceneMusic = L"Res/Sounds/Music/movies/CH1-DoloresHouse.ogg";
constexpr const wchar_t* kCutSceneVoices[] = {L"Res/Sounds/voices/dolores_09.ogg",
                                              L"Res/Sounds/voices/vasco_07.ogg"};
constexpr const wchar_t* kComicVoices[] = {L"Res/Sounds/voices/dolores_08_01.ogg",
                                           L"Res/Sounds/voices/dolores_08_02.ogg",
                                           L"Res/Sounds/voices/dolores_08_03.ogg"};
constexpr const wchar_t* kDoloresHouseTrySomethingElse = L"bb_you_must_try_something_else";

constexpr float kDoloresHouseStepFade = 0.3f;
constexpr float kPageFade = 0.2f;
constexpr float kDoloresHouseHandFade = 0.25f;

// Reads a step that was saved with SetSceneInt; a key not yet written counts as 0, so as a step
// not done. Keys saved with SetSceneBool are read through Bool, and a key's writer and reader
// should stay of the same kind.
bool Int(const wchar_t* key) {
    return GetSceneInt(key, 0) != 0;
}

bool Bool(const wchar_t* key) {
    return GetSceneBool(key, false);
}

void FadeOut(BaseGameObj* obj, float duration) {
    if (obj != nullptr) obj->FadeTo(0, duration, 0);
}

} // namespace

Chapter1_DoloresHouse::Chapter1_DoloresHouse(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* Chapter1_DoloresHouse::Create(TideAppBase* app) {
    return new Chapter1_DoloresHouse(app, kBackSceneId);
}

// ---- Entering ----

void Chapter1_DoloresHouse::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kDoloresHouseHomeAmbient, true);

    RefreshValise(0.0f, false);
    RefreshPhoto(0.0f);
    RefreshBuffet(0.0f, false);
    RefreshHiddenObjectEntry();

    // Three cases, by two flags. First entry: not played and not started, so StartCutScene runs
    // and saves the started mark. Left halfway: started but not played, so the next entry calls
    // GiveCutSceneEnd. From then on the played mark is 1 and this block is skipped.
    if (GetProfileInt(kVideoPlayedKey, 0) == 0) {
        // A cut-scene left halfway on an earlier entry is not played again, but what its end gives
        // is given now: without it the story could not go on.
        if (Bool(kMovieStartedKey))
            GiveCutSceneEnd();
        else
            StartCutScene();
    }
}

void Chapter1_DoloresHouse::StartCutScene() {
    hideWorld = true;
    if (BaseGameObj* movie = FindObject(kDoloresHouseMovie)) {
        // Drawn above the hidden world.
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    SetSceneBool(kMovieStartedKey, true);
    const std::vector<MonologLine> lines = {
        MonologLine{L"TT_CH1_DOLORES_HOUSE_CS_TEXT", 13.0f, 12.0f, false, -1.0f},
        MonologLine{L"TT_CH1_DOLORES_HOUSE_CS_TEXT_2", 15.0f, 5.0f, false, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, kCutSceneMonolog, lines, this, false, true, true, false);
    m_monolog = monolog->GetRef();
    monolog->ShowLineText();
}

void Chapter1_DoloresHouse::GiveCutSceneEnd() {
    // Both marks go to the profile store, unlike the room's steps, which use the scene store. The
    // played mark is the one InitScene tests, so once this has run the cut-scene is over for later
    // entries.
    SetProfileBool(kStoryFlagKey, true);
    SetProfileInt(kVideoPlayedKey, 1);
    JournalSystem::AddNote(true, kNoteCutScene, this);
}

// ---- Refresh routines ----

void Chapter1_DoloresHouse::RefreshValise(float fadeTime, bool inCloseUp) {
    // Taken before the routine can set kValiseOpenKey further down. On the refresh that opens the
    // valise this is still false and the room's patch is faded in the canOpen branch; on later
    // entries it is true and the fade near the end of this routine removes the patch, close-up or
    // not.
    const bool valiseOpenAtStart = Int(kValiseOpenKey);
    const bool octopus = Int(kOctopusUsedKey);
    const bool canOpen = Int(kCanOpenValiseKey);
    CloseUpLoaderBase* valise = OpenedCloseUp(kValiseCloseUp);

    if (Int(kBrushTakenKey)) HideObject(kBrush, 0.0f, 0.0f);
    if (Int(kBallTakenKey)) HideObject(kBall, 0.0f, 0.0f);
    // Hidden first and shown again for one stage: octopus fitted (1) and valise not yet opened
    // (0). As soon as kCanOpenValiseKey is 1 the picture stays hidden.
    HideObject(kOctopusFull, 0.0f, 0.0f);
    if (octopus && !canOpen) ShowObject(kOctopusFull, 0.0f, 0.0f);
    if (inCloseUp) HoMsg::ShowWrongItem(L"BB_CH1_DOLORES_HOUSE_VALISE_CU", 0.0f);

    if (octopus && valise != nullptr) {
        if (BaseGameObj* slot = valise->FindObject(kCuOctopus)) {
            FadeOut(slot, fadeTime);
            slot->SetMouseEnabled(false);
        }
        if (BaseGameObj* lock = valise->FindObject(kCuLock)) {
            // On the first refresh after the octopus is fitted, the lock waits 0.3 seconds before
            // it fades. With the step fade of 0.3 the slot fades from 0 to 0.3 and the lock from
            // 0.3 to 0.6. The flag is saved, so later refreshes fade the lock without the wait.
            if (!Int(kNotFirstIterationKey)) {
                SetSceneInt(kNotFirstIterationKey, 1);
                lock->FadeToDelayed(0.3f, 0, fadeTime);
            } else {
                FadeOut(lock, fadeTime);
            }
            lock->SetMouseEnabled(false);
        }
        if (canOpen) {
            if (BaseGameObj* lid = valise->FindObject(kCuLid)) {
                FadeOut(lid, fadeTime);
                lid->SetMouseEnabled(false);
            }
            SetSceneInt(kValiseOpenKey, 1);
        }
    }
    // Once the valise can open, the diary's catcher takes the place of the octopus one, so
    // ClickValise is not reached again through it. Until then the diary stays out of reach.
    if (canOpen) {
        if (valise != nullptr) {
            valise->DisableCatcher(kOctopusCatcher);
            valise->EnableCatcher(kDiaryCatcher);
            FadeOut(FindObject(kBoxOpenPatch), fadeTime);
        }
    } else if (valise != nullptr) {
        valise->DisableCatcher(kDiaryCatcher);
    }
    if (valiseOpenAtStart) FadeOut(FindObject(kBoxOpenPatch), fadeTime);
    if (Int(kStoneTakenKey)) HideObject(kDoloresHouseStone, 0.0f, 0.0f);
}

void Chapter1_DoloresHouse::RefreshPhoto(float fadeTime) {
    // Redraws the chest from three steps that build on each other: medallion used, box opened,
    // letter read. The medallion block may show the medallion and the box block hides it again, so
    // their order must stay. With the medallion used and the box shut it is visible; with both
    // done it is not.
    CloseUpLoaderBase* photo = OpenedCloseUp(kPhotoCloseUp);
    const bool medallion = Bool(kMedallionUsedKey);
    const bool boxOpened = Bool(kBoxOpenedKey);
    const bool letterRead = Bool(kLetterReadKey);

    HideObject(kDoloresHouseMedallion, 0.0f, 0.0f);
    if (!medallion) {
        if (photo != nullptr) photo->HideObject(kCuMedallion, fadeTime);
    } else {
        if (photo != nullptr) {
            photo->DisableCatcher(kUseMedallion);
            photo->ShowObject(kCuMedallion, 0.0f);
        }
        ShowObject(kDoloresHouseMedallion, 0.0f, 0.0f);
    }
    if (!boxOpened) {
        ShowObject(kClosedBox, 0.0f, 0.0f);
        if (photo != nullptr) photo->DisableCatcher(kReadLetter);
    } else {
        if (photo != nullptr) {
            photo->HideObject(kCuClosedBox, fadeTime);
            photo->HideObject(kCuMedallion, 0.0f);
            photo->DisableCatcher(kClickBox);
            photo->EnableCatcher(kReadLetter);
            // A letter that has been read cannot be opened again: its picture and its catcher both
            // go, undoing the EnableCatcher just above.
            if (letterRead) {
                photo->HideObject(kCuComics, 0.0f);
                photo->DisableCatcher(kReadLetter);
            }
        }
        HideObject(kClosedBox, 0.0f, 0.0f);
        HideObject(kDoloresHouseMedallion, 0.0f, 0.0f);
    }
    const bool wave = Int(kWaveTakenKey);
    const bool whale = Int(kWhaleTakenKey);
    if (wave) HideObject(kDoloresHouseWave, 0.0f, 0.0f);
    if (whale) HideObject(kDoloresHouseWhale, 0.0f, 0.0f);
    // The chest of drawers is done once both pictures are taken and the letter has been read: closing
    // it earlier would leave the medallion, the box and the letter out of reach for good.
    if (wave && whale && letterRead) {
        DisableCatcher(kPhotoCatcher);
        if (photo != nullptr) photo->Close();
    }
    if (letterRead) HideObject(kScroll, 0.0f, 0.0f);
}

void Chapter1_DoloresHouse::RefreshBuffet(float fadeTime, bool inCloseUp) {
    // Both flags are read before this routine can set them, so the room's patches at the end react
    // to what was saved earlier. When the ring goes in, the close-up's ring patch fades now, and
    // the room's dolphin patch follows on a later refresh or in OnCloseUpClosed.
    const bool buffetOpenAtStart = Int(kBuffetOpenKey);
    const bool ringAppAtStart = Int(kRingAppKey);
    CloseUpLoaderBase* buffet = OpenedCloseUp(kBuffetCloseUp);

    if (inCloseUp) HoMsg::ShowWrongItem(L"BB_CH1_DOLORES_HOUSE_BUFFET_CU", 0.0f);
    if (Int(kRingUsedKey) && buffet != nullptr) {
        SetSceneInt(kRingAppKey, 1);
        FadeOut(buffet->FindObject(kCuRingPatch), fadeTime);
    }
    // Runs while the cabinet's close-up is open. kBuffetOpenKey has to be set before
    // RefreshHiddenObjectEntry, which reads it to turn on the way into the search and turn off the
    // cabinet's catcher.
    if (Bool(kCanOpenDoorKey) && buffet != nullptr) {
        SetSceneInt(kBuffetOpenKey, 1);
        FadeOut(FindObject(kDolphinPatch), fadeTime);
        FadeOut(FindObject(kCabinetPatch), fadeTime);
        FadeOut(buffet->FindObject(kCuDoorPatch), fadeTime);
        RefreshHiddenObjectEntry();
        MarkHintDone(kHintCabinetOpened);
        // Input stays held from here until OnEvent sets the level back to 0. The 1.3 second delay
        // outlasts the 0.3 second fade of the door, so the open cabinet is in view for about a
        // second before it closes.
        SetGuiLevel(1);
        PostSceneEvent(kEventCloseBuffet, kCloseBuffetDelay);
    }
    if (buffetOpenAtStart) FadeOut(FindObject(kCabinetPatch), fadeTime);
    if (ringAppAtStart) FadeOut(FindObject(kDolphinPatch), fadeTime);
}

void Chapter1_DoloresHouse::RefreshHiddenObjectEntry() {
    // Starts from a closed entry and opens it for one combination: ring fitted, cabinet open,
    // search not finished. With the cabinet still shut nothing more changes, so its own catcher
    // stays usable; with the search finished both catchers are off.
    DisableCatcher(kDoloresHouseHoCatcher);
    if (!Int(kCanGoKey)) return;
    if (!IsHidenSceneComplete(kHidenSceneId)) {
        if (Int(kBuffetOpenKey)) {
            EnableCatcher(kDoloresHouseHoCatcher);
            DisableCatcher(kBuffetCatcher);
        }
    } else {
        DisableCatcher(kDoloresHouseHoCatcher);
        DisableCatcher(kBuffetCatcher);
        MarkHintDone(kHintHidenScene);
    }
}

// ---- Timed events ----

void Chapter1_DoloresHouse::OnEvent(int id) {
    if (id != kEventCloseBuffet) return;
    if (CloseUpLoaderBase* buffet = OpenedCloseUp(kBuffetCloseUp)) {
        buffet->DisableCatcher(kDoloresHouseRingCatcher);
        buffet->Close();
    }
    // The input comes back whether or not the cabinet is still open.
    SetGuiLevel(0);
}

// ---- Clicks ----

void Chapter1_DoloresHouse::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    // An empty hand is reported as the item name NOTHING, so the test is a string comparison, here
    // and in the close-up clicks.
    if (name == kDoloresHouseWindowCatcher && HeldItem() == kDoloresHouseNothing)
        HoMsg::ShowText(L"BB_CH1_DOLORES_HOUSE_WINDOW_CLICK", 0.0f);
}

void Chapter1_DoloresHouse::ClickValise() {
    // Handles an empty-handed click on the valise. Without the octopus it plays the small chest
    // sound and shows a message. The first click after the octopus sets kCanOpenValiseKey, which
    // is what lets RefreshValise fade the lid; fitting the octopus alone does not open it.
    const bool octopus = Int(kOctopusUsedKey);
    const bool canOpenBefore = Int(kCanOpenValiseKey);
    if (octopus) {
        SetSceneInt(kCanOpenValiseKey, 1);
        RefreshValise(kDoloresHouseStepFade, false);
        MarkHintDone(kHintValiseOpened);
        PlaySound("CH1-DoloresHouse/open_small_wood_metal_chest");
    }
    if (canOpenBefore) {
        RefreshValise(kDoloresHouseStepFade, false);
        return;
    }
    PlaySound("CH1-DoloresHouse/open_small_chest");
    if (!octopus) HoMsg::ShowWrongItem(L"BB_CH1_DOLORES_HOUSE_APP_OCTOPUS", 0.0f);
}

void Chapter1_DoloresHouse::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    // The hand is read once, before a branch can consume the item, so the rest of the method still
    // works with what the player clicked with.
    const std::wstring held = HeldItem();
    const bool empty = held == kDoloresHouseNothing;
    InventoryPanelBase* panel = GetInventoryPanel();
    if (name == kLetterClick || name == kDiaryClick) {
        if (!empty) return;
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    } else if (name == kClickPhoto) {
        if (empty) HoMsg::ShowWrongItem(L"BB_CH1_DOLORES_HOUSE_PHOTO_CLICK", 0.0f);
    } else if (name == kOctopusCatcher) {
        if (held == kOctopusItem) {
            PlaySound("CH1-DoloresHouse/insert_octopus");
            if (panel != nullptr) panel->ConsumeHandItem();
            MarkHintDone(kHintOctopus);
            // The flag must be set before RefreshValise, which reads it to fade the slot and the
            // lock. The ring and the medallion below keep the same order.
            SetSceneInt(kOctopusUsedKey, 1);
            JournalSystem::AddNote(true, kNoteOctopus, this);
            RefreshValise(kDoloresHouseStepFade, false);
        } else if (empty) {
            ClickValise();
        } else {
            HoMsg::ShowText(kDoloresHouseTrySomethingElse, 0.0f);
        }
    } else if (name == kDoloresHouseRingCatcher) {
        if (held == kDoloresHouseRingItem) {
            PlaySound("CH1-DoloresHouse/insert_metal");
            if (panel != nullptr) panel->ConsumeHandItem();
            MarkHintDone(kHintRing);
            SetSceneInt(kRingUsedKey, 1);
            RefreshBuffet(kDoloresHouseStepFade, false);
            // From now on an empty-handed click opens the door, so the cabinet takes two actions:
            // fit the ring, then click. The refresh above does not need this flag, since the door
            // is still shut.
            SetSceneInt(kCanGoKey, 1);
        } else if (empty && Int(kCanGoKey)) {
            PlaySound("CH1-DoloresHouse/open_wood_cabinet");
            SetSceneBool(kCanOpenDoorKey, true);
            RefreshBuffet(kDoloresHouseStepFade, false);
        } else if (empty) {
            PlaySound("CH1-DoloresHouse/closed_wardrobe");
            HoMsg::ShowWrongItem(L"BB_CH1_DOLORES_HOUSE_APP_RING", 0.0f);
        } else {
            PlaySound("CH1-DoloresHouse/closed_wardrobe");
            HoMsg::ShowText(kDoloresHouseTrySomethingElse, 0.0f);
        }
    } else if (name == kUseMedallion) {
        if (held == kMedallionItem) {
            PlaySound("CH1-DoloresHouse/insert_metal");
            if (panel != nullptr) panel->ConsumeHandItem();
            SetSceneBool(kMedallionUsedKey, true);
            RefreshPhoto(kDoloresHouseStepFade);
            MarkHintDone(kHintMedallion);
        } else if (empty) {
            PlaySound("CH1-DoloresHouse/closed_wardrobe");
            HoMsg::ShowWrongItem(L"BB_CH1_DOLORES_HOUSE_USE_MEDALLION", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kClickBox) {
        if (!Bool(kMedallionUsedKey)) return;
        if (empty) {
            PlaySound("CH1-DoloresHouse/open_small_chest");
            SetSceneBool(kBoxOpenedKey, true);
            RefreshPhoto(kDoloresHouseStepFade);
        } else {
            SayWrongItem();
        }
    } else if (name == kReadLetter) {
        // With an empty hand the catcher itself opens the letter.
        if (!empty) SayWrongItem();
    } else if (name == kBbPhoto) {
        if (empty)
            HoMsg::ShowText(L"BB_CH1_DOLORES_HOUSE_PHOTO", 0.0f);
        else
            SayWrongItem();
    }
}

// ---- Close-ups and pick-ups ----

void Chapter1_DoloresHouse::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kValiseCloseUp) {
        RefreshValise(0.0f, true);
    } else if (closeUpName == kPhotoCloseUp) {
        RefreshPhoto(0.0f);
    } else if (closeUpName == kBuffetCloseUp) {
        RefreshBuffet(0.0f, true);
    } else if (closeUpName == kDiaryCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH1_DOLORES_HOUSE_VALISE_CU_DIARY", 0.0f);
        MarkHintDone(kHintDiary);
    } else if (closeUpName == kLetterCloseUp) {
        InventoryPanelBase* panel = GetInventoryPanel();
        // The comic runs with an empty hand: the held item is hidden and put back first, and
        // OnMonologClosed fades the hand in again over 0.25 seconds. CancelHandItem goes through
        // the base panel, so it is called even if the cast fails.
        if (panel != nullptr && panel->GetHandItem() != kDoloresHouseNothing) {
            if (auto* view = dynamic_cast<InventoryPanel*>(panel)) view->HideHandItem(0.0f);
            panel->CancelHandItem();
        }
        if (CloseUpLoaderBase* letter = OpenedCloseUp(kLetterCloseUp)) {
            letter->HideObject(kLetterBackground, 0.0f);
            letter->HideObject(kLetter, 0.0f);
            for (const char* page : kPages)
                letter->HideObject(page, 0.0f);
        }
        std::vector<MonologLine> lines;
        for (const wchar_t* key : {L"BB_CH1_DOLORES_HOUSE_COMIX_P1", L"BB_CH1_DOLORES_HOUSE_COMIX_P2",
                                   L"BB_CH1_DOLORES_HOUSE_COMIX_P3"})
            lines.push_back(MonologLine{key, 1000.0f, -1.0f, true, -1.0f});
        auto* monolog = new CutSceneMonolog(this, 2, kComicMonolog, lines, this, false, false, true, true);
        m_monolog = monolog->GetRef();
    }
}

void Chapter1_DoloresHouse::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kBuffetCloseUp) {
        if (Int(kRingAppKey)) FadeOut(FindObject(kDolphinPatch), 0.0f);
    } else if (closeUpId == kLetterCloseUp) {
        JournalSystem::AddNote(true, kNoteLetter, this);
        // Closing the letter counts as having read it, however far the comic had got. The flag
        // comes before RefreshPhoto, because this can be the last of the three steps that close
        // the chest for good.
        SetSceneBool(kLetterReadKey, true);
        RefreshPhoto(0.25f);
    }
}

void Chapter1_DoloresHouse::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kStoneItem) {
        MarkHintDone(kHintStone);
        SetSceneInt(kStoneTakenKey, 1);
        RefreshValise(kDoloresHouseStepFade, false);
    } else if (itemId == kBrushItem) {
        MarkHintDone(kHintBrush);
        HideObject(kBrush, 0.0f, 0.0f);
        SetSceneInt(kBrushTakenKey, 1);
        RefreshValise(kDoloresHouseStepFade, false);
    } else if (itemId == kBallItem) {
        MarkHintDone(kHintBall);
        SetSceneInt(kBallTakenKey, 1);
        RefreshValise(kDoloresHouseStepFade, false);
    } else if (itemId == kWaveItem) {
        SetSceneInt(kWaveTakenKey, 1);
        RefreshPhoto(kDoloresHouseStepFade);
        MarkHintDone(kHintWave);
    } else if (itemId == kWhaleItem) {
        SetSceneInt(kWhaleTakenKey, 1);
        MarkHintDone(kHintWhale);
        RefreshPhoto(kDoloresHouseStepFade);
    }
}

// ---- The cut-scene and the comic ----

void Chapter1_DoloresHouse::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // The movie's name comes as a wide string, so the value of kDoloresHouseMovie is repeated here
    // and must change with it. The film's end stops the monologue after its current line.
    if (movie != nullptr && movie->GetName() == L"MORGANAJUMP_MOVIE") m_monolog.StopAfterCurrentLine();
}

void Chapter1_DoloresHouse::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (id == kCutSceneMonolog) {
        // Film and music wait for the first line, so they start together with the text and not
        // when the monologue is created.
        if (line == 0) {
            PlayMovie(kDoloresHouseMovie, 0.0f);
            PlayAmbientLoop(kDoloresHouseCutSceneMusic, true);
        }
        if (line >= 0 && line < 2) PlayVoice(kCutSceneVoices[line]);
    } else if (id == kComicMonolog && line >= 0 && line < 3) {
        if (CloseUpLoaderBase* letter = OpenedCloseUp(kLetterCloseUp))
            letter->ShowObject(kPages[line], kPageFade);
        PlayVoice(kComicVoices[line]);
    }
}

void Chapter1_DoloresHouse::OnMonologLineDone(int id, int line) {
    KeySceneBase::OnMonologLineDone(id, line);
    if (id != kComicMonolog) return;
    if (CloseUpLoaderBase* letter = OpenedCloseUp(kLetterCloseUp))
        for (const char* page : kPages)
            letter->HideObject(page, kPageFade);
}

void Chapter1_DoloresHouse::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id == kCutSceneMonolog) {
        // The story's gains are saved before the world is shown again. Then StartCutScene is
        // undone: the world returns, and the film fades and stops over the same 0.5 seconds.
        GiveCutSceneEnd();
        hideWorld = false;
        HoMsg::ShowText(L"BB_CH1_DOLORES_HOUSE_GG_SPEACH", 0.0f);
        if (auto* movie = FindObjectAs<MovieObj>(kDoloresHouseMovie)) {
            movie->FadeTo(0, 0.5f, 0);
            movie->StopMovie(0.5f);
        }
        StopAmbient();
        PlayAmbientLoop(kDoloresHouseNatureAmbient, true);
    } else if (id == kComicMonolog) {
        if (CloseUpLoaderBase* letter = OpenedCloseUp(kLetterCloseUp)) {
            for (const char* page : kPages)
                letter->HideObject(page, kPageFade);
            letter->ShowObject(kLetterBackground, 0.0f);
            letter->ShowObject(kLetter, 0.0f);
        }
    }
}

void Chapter1_DoloresHouse::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id == kComicMonolog) {
        if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel()))
            panel->ShowHandItem(kDoloresHouseHandFade);
        AdvanceAchievement(kLetterAchievement, 1);
    }
    // Runs for both monologues, so closing either one early also cuts off the voice that is still
    // speaking.
    StopVoice();
}

} // namespace Tide
