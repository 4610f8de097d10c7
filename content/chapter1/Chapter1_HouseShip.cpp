/*
 * Runs a house scene with three linked puzzles: a ladder that gives access to a box, a windmill
 * that charges a battery, and an album that tells a story and yields a map and a clamp. A click or
 * pick-up saves a scene flag, and a refresh routine then rebuilds pictures and catchers from the
 * saved flags, both in the room and in the close-up if it is open. The same routines run on entry,
 * so a flag has to be saved before its refresh is called. Two sequences run over time: the
 * charging, a chain of timed events, and the album's story, driven by monologue callbacks.
 */
#include "content/chapter1/Chapter1_HouseShip.h"

#include "app/MusicDuckLevel.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/Chapter1_HouseShipTutorialListener.h"
#include "content/shared/LocationState.h"
#include "framework/AnimSprite.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/JournalSystem.h"
#include "hud/MapBtn.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"
#include "scenes/Tutorial.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

#include <vector>

namespace Tide {

namespace {

// ---- Scene catchers and pictures ----
constexpr const char* kLadderCatcher = "ADD_LADDER";
constexpr const char* kHouseShipBoxCatcher = "BOX_CU";
constexpr const char* kWindmillCatcher = "WINDMILL_CU";
constexpr const char* kAlbumCatcherScene = "ALBUM_CU";
constexpr const char* kHouseShipHoCatcher = "CATHCER_HO";
constexpr const char* kGarbageCatcher = "GARBAGE_HEAP_CLICK";

constexpr const char* kHouseShipLadder = "CH1-HouseShip_ladder_f";
constexpr const char* kLight3 = "CH1-HouseShip_light3_lm2";
constexpr const char* kLight4 = "CH1-HouseShip_light4_lm2";
constexpr const char* kNoShaftPatch = "CH1-HouseShip_without-shaft-patch_f";
constexpr const char* kHandlePatch = "CH1-HouseShip_handly-patch_f";
constexpr const char* kHouseShipPearls = "CH1-HouseShip_pearl_f";
constexpr const char* kNoMedallion = "CH1-HouseShip_without-medalion-patch_f";
constexpr const char* kClosedBook = "CH1-HouseShip_close-book-patch_f";
constexpr const char* kMap = "CH1-HouseShip_map_f";
constexpr const char* kClamp = "CH1-HouseShip_clamp_f";

// ---- Windmill close-up ----
constexpr const char* kAddItems = "ADD_ITEMS";
constexpr const char* kHouseShipLever = "LEVER";
constexpr const char* kCharged = "BUTTERY";
constexpr const char* kGaugeVao = "PressurePickup_VAO";
constexpr const char* kGear = "CH1-HouseShip-WindmillCU_gear";
constexpr const char* kGearAnimation = "ANIM_CH1-HouseShip-WindmillCU_gear";
constexpr const char* kSparks = "TORVIN_FIRE_SCENE_PARTICLE";
constexpr const char* kCuHandle = "CH1-HouseShip-WindmillCU_handle-patch_f";
// Indexed by charging step: PullLever hides picture 0, kEventCharging hides picture 1 and
// kEventCharged hides picture 2. A change in the order or number of pictures has to be matched in
// those three places.
constexpr const char* kCharging[] = {"CH1-HouseShip-WindmillCU_charging-battery-01_f",
                                     "CH1-HouseShip-WindmillCU_charging-battery-02_f",
                                     "CH1-HouseShip-WindmillCU_charging-battery-03_f"};
constexpr const char* kCuLight2 = "CH1-HouseShip-WindmillCU_light2_lm2";
constexpr const char* kCuLight4 = "CH1-HouseShip-WindmillCU_light4_lm2";
constexpr const char* kCuNoBattery = "CH1-HouseShip-WindmillCU_without-battery-patch_f";
constexpr const char* kCuNoShaft = "CH1-HouseShip-WindmillCU_without-shaft_f";

// ---- Album close-up ----
constexpr const char* kAlbum = "ALBUM";
constexpr const char* kClose = "CLOSE";
constexpr const char* kMapCatcher = "MAP";
constexpr const char* kClampCatcher = "CLAMP";
constexpr const char* kLeftPhoto = "LEFT_FOTO";
constexpr const char* kRightPhoto = "RIGHT_FOTO";
constexpr const char* kCenterPhoto = "CENTER_FOTO";
constexpr const char* kLastPhoto = "LAST_FOTO";
constexpr const char* kCuNoMedallion = "CH1-HouseShip-AlbumCU_without-medalion-patch_f";
constexpr const char* kCuSnap = "CH1-HouseShip-AlbumCU_snap-patch_f";
constexpr const char* kCuClosedAlbum = "CH1-HouseShip-AlbumCU_close-album-patch_f";
constexpr const char* kCuPage = "CH1-HouseShip-AlbumCU_page-patch_f";
constexpr const char* kCuFirstPage = "CH1-HouseShip-AlbumCU_open-album-first-page_f";
constexpr const char* kPhotoText1 = "PHOTO_TEXT1";
constexpr const char* kPhotoText2 = "PHOTO_TEXT2";
constexpr const char* kCuMap = "CH1-HouseShip-AlbumCU_MAP_f";
constexpr const char* kCuClamp = "CH1-HouseShip-AlbumCU_CH1-CLAMP_f";

// ---- Items ----
constexpr const wchar_t* kHouseShipNothing = L"NOTHING";
constexpr const wchar_t* kLadderItem = L"CH1-LADDER";
constexpr const wchar_t* kUnchargedBattery = L"CH1-UNCHARGED-BATTERY";
constexpr const wchar_t* kHouseShipShaft = L"CH1-SHAFT";
constexpr const wchar_t* kHouseShipHeart = L"CH1-HEART";
constexpr const wchar_t* kHouseShipBattery = L"CH1-BATTERY";
constexpr const wchar_t* kClampItem = L"CH1-CLAMP";
constexpr const wchar_t* kPearlItem = L"CH1-PEARLS";

constexpr const char* kMechLoop = "CH1-HouseShip/mech_loop";
constexpr float kMechFadeSpeed = 5.0f;
constexpr const wchar_t* kHouseShipHomeAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";
constexpr const wchar_t* kHouseShipTrySomethingElse = L"bb_you_must_try_something_else";
// Indexed by the monologue's zero-based line, so the order must follow the text keys in
// OnAlbumClick.
constexpr const wchar_t* kHouseShipVoices[] = {
    L"Res/Sounds/voices/dolores_02.ogg", L"Res/Sounds/voices/dolores_03.ogg",
    L"Res/Sounds/voices/dolores_04.ogg", L"Res/Sounds/voices/dolores_05.ogg"};
// The comic of the fourth line shows with it; the hide passes touch only the first three.
constexpr int kComicsHidden = 3;
// Bounds the index into the voices and the comic names. It has to equal the number of voices above
// and should match the four lines queued in OnAlbumClick.
constexpr int kComicCount = 4;
// Used for changes the player causes by a click; refreshes on entry or when a close-up opens pass
// 0 so that the saved state is there at once.
constexpr float kHouseShipStepFade = 0.25f;
constexpr float kComicFade = 0.3f;
// The line after which the album's page turns by itself.
constexpr int kPageTurnLine = 2;

std::string Comic(int number) {
    return "HouseShipComics" + std::to_string(number) + "_VAO";
}

// A key that was never saved reads as false, so on a first visit the refresh routines see every
// step as still to be done.
bool HouseShipFlag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

} // namespace

Chapter1_HouseShip::Chapter1_HouseShip(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {
    // The listener places itself in the HUD level and goes with the scene.
    m_tutorialListener = new TutorialListener(this);
}

QuenScene* Chapter1_HouseShip::Create(TideAppBase* app) {
    return new Chapter1_HouseShip(app, kBackSceneId);
}

// Gives the open close-up only if it is the one asked for, and null when none or another is open.
// The refresh routines depend on that null to update the room alone, and the timed events use it
// to notice that the player has left.
CloseUpLoaderBase* Chapter1_HouseShip::CurrentCloseUpIf(const char* id) const {
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    return closeUp != nullptr && closeUp->GetCloseUpName() == id ? closeUp : nullptr;
}

// Called on entry, when the album closes and when the last photo closes. Unlike the album's note,
// which passes true, this one passes the profile's journal flag, taken as false when unset.
void Chapter1_HouseShip::AddClampNote() {
    JournalSystem::AddNote(GetProfileBool(L"VELKOR_JOURNAL_ENABLED", false), kNoteClamp, this);
}

// ---- Entering ----

Chapter1_HouseShip::~Chapter1_HouseShip() {
    // The ship gone under the album's story (the game ended or left): later voices are not kept quiet.
    if (m_storyDucksMusic) SetMusicDuckLevelSilent();
}

// The base scene is set up first because the steps below hide, show and switch objects in it. No
// step is replayed: the saved flags alone decide what the player finds.
void Chapter1_HouseShip::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kHouseShipHomeAmbient, true);
    if (HouseShipFlag(kLeverTurnedKey)) LoopSound(kMechLoop, kMechFadeSpeed);

    // Zero fades put the room straight into its saved state, and false keeps the close-up messages
    // from showing on entry.
    UpdateLadder(0.0f);
    UpdateWindmill(0.0f, false);
    UpdateAlbum(0.0f, false);

    // The shore's travel step is over once the player has come this far.
    if (GetProfileInt(L"isTransitTutorialShowed", 0) == 1) Tutorial::DisableStep(kTravelTutorialStep);
    // The tutorial is tried again on later visits, in case the player took the map but left before
    // the step was disabled.
    if (HouseShipFlag(kMapTakenKey)) TryStartMapTutorial();
    // The clamp's note is normally added when a close-up closes, so a player who quit with the
    // album still open gets it here.
    if (HouseShipFlag(kClampTakenKey)) AddClampNote();
    // The album's story cut short by a quit on an earlier visit gives its note now.
    if (HouseShipFlag(kAlbumOpenKey)) JournalSystem::AddNote(true, kNoteAlbum, this);
    for (int number = 1; number <= kComicsHidden; ++number)
        HideObject(Comic(number), 0.0f, 0.0f);
}

// ---- Refresh routines ----

void Chapter1_HouseShip::UpdateLadder(float fadeTime) {
    DisableCatcher(kHouseShipHoCatcher);
    DisableCatcher(kGarbageCatcher);
    if (!HouseShipFlag(kLadderAddedKey)) {
        HideObject(kHouseShipLadder, 0.0f, 0.0f);
        DisableCatcher(kHouseShipBoxCatcher);
    } else {
        DisableCatcher(kLadderCatcher);
        EnableCatcher(kHouseShipBoxCatcher);
        ShowObject(kHouseShipLadder, fadeTime, 0.0f);
    }
    // Has to come after the ladder branch, which turns the box on whenever the ladder is in place.
    // With both flags set, the box is switched on and then off, and stays off.
    if (HouseShipFlag(kBatteryTakenKey)) DisableCatcher(kHouseShipBoxCatcher);
}

// Sets the unpowered state first and then lets later steps override it, so the blocks must stay in
// the order of the puzzle. With only the battery fitted, light 3 stays on and the lever stays off;
// with the shaft too, light 4 replaces light 3 and the lever works. The flag fromCloseUp is true
// only when the close-up has just opened, so its message is not repeated after each step.
void Chapter1_HouseShip::UpdateWindmill(float fadeTime, bool fromCloseUp) {
    if (fromCloseUp) HoMsg::ShowWrongItem(L"BB_C1_HOUSESHIP_WINDMILL_CU_OPEN", 0.0f);
    HideObject(kLight4, fadeTime, 0.0f);
    ShowObject(kLight3, fadeTime, 0.0f);

    CloseUpLoaderBase* windmill = CurrentCloseUpIf(kWindmillCloseUp);
    if (windmill != nullptr) {
        windmill->DisableCatcher(kCharged);
        windmill->DisableCatcher(kHouseShipLever);
        windmill->HideObject(kCuLight2, 0.0f);
    }
    const bool battery = HouseShipFlag(kBatteryAddedKey);
    const bool shaft = HouseShipFlag(kShaftAddedKey);
    if (battery && windmill != nullptr) windmill->HideObject(kCuNoBattery, fadeTime);
    if (shaft) {
        HideObject(kNoShaftPatch, 0.0f, 0.0f);
        if (windmill != nullptr) {
            windmill->HideObject(kCuNoShaft, fadeTime);
            windmill->HideObject(kNoShaftPatch, 0.0f);
        }
    }
    // Both parts are needed, in either order. The add-items catcher goes off here because nothing
    // is left to fit, and the lever takes over.
    if (battery && shaft) {
        ShowObject(kLight4, fadeTime, 0.0f);
        HideObject(kLight3, fadeTime, 0.0f);
        if (windmill != nullptr) {
            windmill->EnableCatcher(kHouseShipLever);
            windmill->HideObject(kCuLight4, 0.0f);
            windmill->ShowObject(kCuLight2, 0.0f);
            windmill->DisableCatcher(kAddItems);
        }
    }
    // Runs after the block above, which has just enabled the lever: a lever already pulled has to
    // be switched off again. The gauge is set to its first frame and the gear stopped, the resting
    // state after charging.
    if (HouseShipFlag(kLeverTurnedKey)) {
        ShowObject(kHandlePatch, 0.0f, 0.0f);
        if (windmill != nullptr) {
            windmill->DisableCatcher(kHouseShipLever);
            windmill->ShowObject(kCuHandle, fadeTime);
            if (windmill->FindVertexAnimObj(kGaugeVao) != nullptr)
                windmill->ShowVaoFirstFrame(kGaugeVao, 0.0f);
            if (MagicParticleEffect_ext* sparks = windmill->FindParticleEffectExt(kSparks))
                sparks->Stop(true);
            windmill->HideObject(kNoShaftPatch, 0.0f);
            if (AnimSprite* gear = windmill->FindAnimSprite(kGear)) gear->StopAnimation();
            windmill->EnableCatcher(kCharged);
            for (const char* picture : kCharging)
                windmill->HideObject(picture, 0.0f);
        }
    }
    // The last state of the puzzle. The windmill can no longer be opened from the room, and a
    // close-up still open is closed, so taking the battery also ends the view.
    if (HouseShipFlag(kChargedTakenKey)) {
        DisableCatcher(kWindmillCatcher);
        if (windmill != nullptr) windmill->Close();
    }
}

// Switches the album's step catchers off and then enables those the saved progress allows. With
// the album open but the second page not reached, the album and the left and right photos react;
// on the second page the map and centre photo do; once the map is taken, the clamp and last photo
// replace the map while the centre photo stays on.
void Chapter1_HouseShip::UpdateAlbum(float fadeTime, bool fromCloseUp) {
    if (fromCloseUp) HoMsg::ShowText(L"BB_C1_HOUSESHIP_ALBUM_CU_OPEN", 0.0f);
    CloseUpLoaderBase* album = CurrentCloseUpIf(kAlbumCloseUp);
    if (album != nullptr)
        for (const char* catcher :
             {kLeftPhoto, kRightPhoto, kMapCatcher, kClampCatcher, kCenterPhoto, kAlbum, kLastPhoto})
            album->DisableCatcher(catcher);

    // The album itself cannot be clicked until the pearls are taken, so every later step of the
    // album waits on that pick-up.
    if (HouseShipFlag(kPearlTakenKey)) {
        HideObject(kHouseShipPearls, fadeTime, 0.0f);
        if (album != nullptr) album->EnableCatcher(kAlbum);
    }
    if (HouseShipFlag(kMedallionAddedKey)) {
        HideObject(kNoMedallion, 0.0f, 0.0f);
        if (album != nullptr) album->HideObject(kCuNoMedallion, fadeTime);
    }
    if (HouseShipFlag(kSnapOpenKey) && album != nullptr) album->HideObject(kCuSnap, fadeTime);
    if (HouseShipFlag(kAlbumOpenKey)) {
        HideObject(kClosedBook, 0.0f, 0.0f);
        if (album != nullptr) {
            album->HideObject(kCuClosedAlbum, fadeTime);
            album->EnableCatcher(kLeftPhoto);
            album->EnableCatcher(kRightPhoto);
        }
    }
    // Undoes what the two blocks above enabled, since the first page's photos and the page-turning
    // click no longer apply. Placed any earlier, it would have its work reversed by them.
    if (HouseShipFlag(kSecondPageKey) && album != nullptr) {
        album->HideObject(kCuPage, 0.0f);
        album->DisableCatcher(kLeftPhoto);
        album->DisableCatcher(kRightPhoto);
        album->DisableCatcher(kAlbum);
        album->EnableCatcher(kMapCatcher);
        album->EnableCatcher(kCenterPhoto);
        for (const char* picture : {kCuFirstPage, kPhotoText1, kPhotoText2})
            album->HideObject(picture, fadeTime);
    }
    if (HouseShipFlag(kMapTakenKey)) {
        HideObject(kMap, 0.0f, 0.0f);
        if (album != nullptr) {
            album->DisableCatcher(kMapCatcher);
            album->EnableCatcher(kClampCatcher);
            album->EnableCatcher(kLastPhoto);
            album->HideObject(kCuMap, fadeTime);
        }
    }
    // Closes the album if it is open, which is why the clamp's click handler does not call this
    // routine.
    if (HouseShipFlag(kClampTakenKey)) {
        HideObject(kClamp, 0.0f, 0.0f);
        DisableCatcher(kAlbumCatcherScene);
        if (album != nullptr) album->Close();
    }
}

// Does nothing once the step is disabled, so both the map click and every later entry can call it.
void Chapter1_HouseShip::TryStartMapTutorial() {
    if (!Tutorial::IsStepDisabled(kMapTutorialStep)) Tutorial::StartStep(kMapTutorialStep, "");
}

// ---- Timed events: the charging ----

void Chapter1_HouseShip::OnEvent(int id) {
    CloseUpLoaderBase* windmill = CurrentCloseUpIf(kWindmillCloseUp);
    switch (id) {
    case kEventCharging:
        if (windmill == nullptr) {
            // The charging has nowhere to go on: nothing of it was saved, the input comes back.
            SetGuiLevel(0);
            break;
        }
        LoopSound(kMechLoop, kMechFadeSpeed);
        if (MagicParticleEffect_ext* sparks = windmill->FindParticleEffectExt(kSparks)) sparks->Start();
        windmill->HideObject(kCharging[1], 0.2f);
        PostSceneEvent(kEventCharged, kChargedDelay);
        break;
    case kEventCharged: {
        // The loop was started by the previous event, so it is faded here as well. The lever flag
        // is still unset, so on the next opening the lever can be pulled again from the start.
        if (windmill == nullptr) {
            FadeOutLoopingSound(kMechLoop, kMechFadeSpeed);
            SetGuiLevel(0);
            break;
        }
        windmill->HideObject(kCharging[2], 0.2f);
        if (MagicParticleEffect_ext* sparks = windmill->FindParticleEffectExt(kSparks)) sparks->Start();
        MarkHintDone(kHintCharged);
        windmill->HideObject(kCuLight4, 0.0f);
        windmill->ShowObject(kCuLight2, 0.0f);
        // The point where the charging becomes permanent. The flag goes in before the refresh,
        // which reads it to put the lever off and the charged battery on.
        SetSceneBool(kLeverTurnedKey, true);
        // Must run before the gauge is played below, because with the lever flag set it puts the
        // gauge back to its first frame.
        UpdateWindmill(0.3f, false);
        // Stays 0 when the gauge is missing or has no frame rate, so the closing event is still
        // posted and the GUI level is still released.
        float length = 0.0f;
        if (VertexAnimObj* gauge = windmill->FindVertexAnimObj(kGaugeVao)) {
            const int frames = gauge->GetFrameCount();
            gauge->SetReverse(true);
            // Played in reverse, the animation starts from its last frame. A gauge of 50 frames
            // starts at frame 49, and at 25 frames per second the closing event follows after 50 /
            // 25 = 2 seconds. With no frames the start is 0 rather than -1.
            gauge->PlayAnimation(float(frames > 0 ? frames - 1 : 0));
            const VaoEntry* animation = gauge->GetAnimation();
            if (animation != nullptr && animation->fps > 0) length = float(frames) / float(animation->fps);
        }
        PostSceneEvent(kEventChargeDone, length);
        break;
    }
    case kEventChargeDone:
        SetGuiLevel(0);
        FadeOutLoopingSound(kMechLoop, kMechFadeSpeed);
        HoMsg::ShowTakeItem(L"BB_C1_HOUSESHIP_WINDMILL_CU_CHARGE_COMLATE", 0.0f);
        break;
    default:
        break;
    }
}

// ---- Clicks ----

void Chapter1_HouseShip::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name != kLadderCatcher) return;
    const std::wstring held = HeldItem();
    if (held == kLadderItem) {
        PlaySound("CH1-HouseShip/set_wood");
        MarkHintDone(kHintLadder);
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        SetSceneBool(kLadderAddedKey, true);
        UpdateLadder(kHouseShipStepFade);
    } else if (held == kHouseShipNothing) {
        HoMsg::ShowWrongItem(L"BB_C1_HOUSESHIP_ADD_LADDER", 0.0f);
    } else {
        HoMsg::ShowText(kHouseShipTrySomethingElse, 0.0f);
    }
}

void Chapter1_HouseShip::OnWindmillItems(const std::wstring& held) {
    InventoryPanelBase* panel = GetInventoryPanel();
    // Battery and shaft take the same path and may come in either order; the flag, sound and hint
    // are picked by which one is held.
    if (held == kUnchargedBattery || held == kHouseShipShaft) {
        const bool isBattery = held == kUnchargedBattery;
        PlaySound(isBattery ? "CH1-HouseShip/insert_battery" : "CH1-HouseShip/insert_metal_detail");
        if (panel != nullptr) panel->ConsumeHandItem();
        SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);
        SetSceneBool(isBattery ? kBatteryAddedKey : kShaftAddedKey, true);
        MarkHintDone(isBattery ? kHintBatteryFitted : kHintShaftFitted);
        UpdateWindmill(kHouseShipStepFade, false);
    } else if (held == kHouseShipNothing) {
        // The hint names the shaft only when the battery is already in. With neither part fitted,
        // or only the shaft, the general message shows.
        HoMsg::ShowWrongItem(HouseShipFlag(kBatteryAddedKey) ? L"BB_C1_HOUSESHIP_ADD_SHAFT_ITEM_WINDMILL_CU"
                                                             : L"BB_C1_HOUSESHIP_ADD_ITEM_WINDMILL_CU",
                             0.0f);
    } else {
        HoMsg::ShowText(kHouseShipTrySomethingElse, 0.0f);
    }
}

// Starts the charging but saves nothing: the lever flag is set only in kEventCharged, so leaving
// before then loses just the animation.
void Chapter1_HouseShip::PullLever() {
    HideObject(kHandlePatch, 0.0f, 0.0f);
    CloseUpLoaderBase* windmill = CurrentCloseUpIf(kWindmillCloseUp);
    if (windmill == nullptr) return;
    PlaySound("CH1-HouseShip/lever_in");
    windmill->DisableCatcher(kHouseShipLever);
    windmill->HideObject(kCuHandle, kHouseShipStepFade);
    if (AnimSprite* gear = windmill->FindAnimSprite(kGear))
        gear->PlayAnimation(std::string(kGearAnimation), true);
    windmill->HideObject(kCharging[0], 0.2f);
    // Held at 1 through the whole chain of timed events and put back to 0 by kEventChargeDone, or
    // by an earlier event that finds the close-up closed.
    SetGuiLevel(1);
    PostSceneEvent(kEventCharging, kChargingDelay);
    // The catcher is on before the charging is over, so its click handler checks the lever flag
    // and ignores clicks until then.
    windmill->EnableCatcher(kCharged);
    if (windmill->FindVertexAnimObj(kGaugeVao) != nullptr) windmill->PlayVao(kGaugeVao, 0.0f);
}

// One catcher serves four steps in a fixed order: fit the heart, open the snap, open the album,
// turn the page. The first flag still unset decides what a click does, so each click moves on by
// one step at most.
void Chapter1_HouseShip::OnAlbumClick(const std::wstring& held) {
    InventoryPanelBase* panel = GetInventoryPanel();
    if (!HouseShipFlag(kMedallionAddedKey)) {
        if (held == kHouseShipHeart) {
            PlaySound("CH1-HouseShip/insert_metal");
            if (panel != nullptr) panel->ConsumeHandItem();
            SetSceneBool(kMedallionAddedKey, true);
            MarkHintDone(kHintHeart);
            UpdateAlbum(kHouseShipStepFade, false);
        } else if (held == kHouseShipNothing) {
            PlaySound("CH1-HouseShip/click_closed_book");
            HoMsg::ShowWrongItem(L"BB_C1_HOUSESHIP_ADD_MEDALLION_ALBUM_CU", 0.0f);
        } else {
            HoMsg::ShowText(kHouseShipTrySomethingElse, 0.0f);
        }
        return;
    }
    // After the heart is fitted the album reacts only to an empty hand; a click with an item held
    // does nothing, not even a message.
    if (held != kHouseShipNothing) return;
    if (!HouseShipFlag(kSnapOpenKey)) {
        PlaySound("CH1-HouseShip/open_latch");
        SetSceneBool(kSnapOpenKey, true);
        UpdateAlbum(kHouseShipStepFade, false);
    } else if (!HouseShipFlag(kAlbumOpenKey)) {
        PlaySound("CH3-AncestorsHall/open_book");
        SetSceneBool(kAlbumOpenKey, true);
        UpdateAlbum(kHouseShipStepFade, false);
        SetMusicDuckLevelQuiet();
        // Lets the destructor put the music level back if the scene goes before OnMonologClosed
        // has done so.
        m_storyDucksMusic = true;
        std::vector<MonologLine> lines;
        for (const wchar_t* key : {L"TT_C2_HOUSESHIP_CUT_ALBUM1", L"TT_C2_HOUSESHIP_CUT_ALBUM2",
                                   L"TT_C2_HOUSESHIP_CUT_ALBUM3", L"TT_C2_HOUSESHIP_CUT_ALBUM4"})
            lines.push_back(MonologLine{key, 1000.0f, -1.0f, true, -1.0f});
        auto* monolog = new CutSceneMonolog(this, 2, kAlbumMonolog, lines, this, false, false, true, true);
        m_monolog = monolog->GetRef();
    } else if (!HouseShipFlag(kSecondPageKey)) {
        SetSceneBool(kSecondPageKey, true);
        MarkHintDone(kHintPage);
        UpdateAlbum(kHouseShipStepFade, false);
    }
}

void Chapter1_HouseShip::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    InventoryPanelBase* panel = GetInventoryPanel();
    if (name == kAddItems) {
        OnWindmillItems(held);
    } else if (name == kHouseShipLever) {
        PullLever();
    } else if (name == kCharged) {
        // Taken only once charged, with an empty hand.
        if (held != kHouseShipNothing || !HouseShipFlag(kLeverTurnedKey) || HouseShipFlag(kChargedTakenKey))
            return;
        SetSceneBool(kChargedTakenKey, true);
        MarkHintDone(kHintChargedTaken);
        if (panel != nullptr) panel->AddItem(kHouseShipBattery, 0.0f, 0.0f, 0.0f, 0.0f, false);
        // With the taken flag saved, this refresh also turns off the room's windmill catcher and
        // closes the close-up, so the item is added first.
        UpdateWindmill(kHouseShipStepFade, false);
    } else if (name == kAlbum) {
        OnAlbumClick(held);
    } else if (name == kClose) {
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    } else if (name == kMapCatcher) {
        if (HouseShipFlag(kMapTakenKey)) return;
        // The cast gives null if the HUD's button is absent or of another type; the map is then
        // still recorded as taken, only without the button being activated.
        if (auto* mapButton = dynamic_cast<MapBtn*>(GetHud().mapButton)) mapButton->Activate();
        SetSceneBool(kMapTakenKey, true);
        MarkHintDone(kHintMap);
        UpdateAlbum(kHouseShipStepFade, false);
        TryStartMapTutorial();
    } else if (name == kClampCatcher) {
        if (HouseShipFlag(kClampTakenKey)) return;
        // The album is not refreshed here, because UpdateAlbum closes it once this flag is set. It
        // stays open so the last photo can still be looked at, and OnCloseUpClosed brings the room
        // up to date.
        SetSceneBool(kClampTakenKey, true);
        MarkHintDone(kHintClamp);
        if (panel != nullptr) panel->AddItem(kClampItem, 0.0f, 0.0f, 0.0f, 0.0f, false);
        if (CloseUpLoaderBase* album = CurrentCloseUpIf(kAlbumCloseUp)) {
            album->HideObject(kCuClamp, kHouseShipStepFade);
            album->DisableCatcher(kClampCatcher);
        }
    }
}

// Shows the page picture under the cursor as a preview, only between opening the album and turning
// the page. Later it would bring back the picture that UpdateAlbum has hidden for the second page.
void Chapter1_HouseShip::OnCloseUpCatcherMouseEnter(const std::string& name) {
    KeySceneBase::OnCloseUpCatcherMouseEnter(name);
    if (name != kAlbum || !HouseShipFlag(kAlbumOpenKey) || HouseShipFlag(kSecondPageKey)) return;
    if (CloseUpLoaderBase* album = CurrentCloseUpIf(kAlbumCloseUp)) album->ShowObject(kCuPage, 0.1f);
}

void Chapter1_HouseShip::OnCloseUpCatcherMouseLeave(const std::string& name) {
    KeySceneBase::OnCloseUpCatcherMouseLeave(name);
    if (name != kAlbum || !HouseShipFlag(kAlbumOpenKey) || HouseShipFlag(kSecondPageKey)) return;
    if (CloseUpLoaderBase* album = CurrentCloseUpIf(kAlbumCloseUp)) album->HideObject(kCuPage, 0.1f);
}

// ---- Close-ups and pick-ups ----

void Chapter1_HouseShip::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kWindmillCloseUp) {
        // The gauge is only a display, so it is kept from taking mouse input in the close-up.
        if (CloseUpLoaderBase* windmill = CurrentCloseUpIf(kWindmillCloseUp))
            if (BaseGameObj* gauge = windmill->FindObject(kGaugeVao)) gauge->SetMouseEnabled(false);
        UpdateWindmill(0.0f, true);
    } else if (closeUpName == kAlbumCloseUp) {
        UpdateAlbum(0.0f, true);
    }
}

void Chapter1_HouseShip::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kAlbumCloseUp) {
        // The refresh that follows disables the album's catcher in the room if the clamp is taken,
        // so the album cannot be reopened.
        if (HouseShipFlag(kClampTakenKey)) AddClampNote();
        UpdateAlbum(0.0f, false);
    } else if (closeUpId == kLastPhotoCloseUp) {
        AddClampNote();
    }
}

void Chapter1_HouseShip::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kPearlItem) {
        SetSceneBool(kPearlTakenKey, true);
        MarkHintDone(kHintPearls);
        // This is what first makes the album clickable, as UpdateAlbum enables it only after the
        // pearls' flag is saved.
        UpdateAlbum(0.0f, false);
    } else if (itemId == kUnchargedBattery) {
        MarkHintDone(kHintBatteryPicked);
        SetSceneBool(kBatteryTakenKey, true);
        // The battery's flag is saved first, and the refresh after the close-up is closed then
        // turns the box catcher off for good.
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
        UpdateLadder(0.0f);
    }
}

void Chapter1_HouseShip::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    // Other animations end without effect here. For this one, the refresh returns the catchers to
    // what the saved flags allow before the GUI level goes back to 0.
    if (obj == nullptr || obj->GetName() != L"LossTools_VAO") return;
    UpdateLadder(0.0f);
    SetGuiLevel(0);
}

// ---- The album's monologue ----

void Chapter1_HouseShip::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (id != kAlbumMonolog) return;
    for (int number = 1; number <= kComicsHidden; ++number)
        HideObject(Comic(number), kComicFade, 0.0f);
    if (line >= 0 && line < kComicCount) {
        ShowObject(Comic(line + 1), kComicFade, 0.0f);
        PlayVoice(kHouseShipVoices[line]);
    }
}

void Chapter1_HouseShip::OnMonologLineDone(int id, int line) {
    KeySceneBase::OnMonologLineDone(id, line);
    if (id != kAlbumMonolog) return;
    for (int number = 1; number <= kComicsHidden; ++number)
        HideObject(Comic(number), kComicFade, 0.0f);
    // Lines count from 0, so the page turns when the third of the four lines is done and the last
    // one is told over the second page.
    if (line != kPageTurnLine) return;
    // The page turns as if the album were clicked where it lies.
    CloseUpLoaderBase* album = CurrentCloseUpIf(kAlbumCloseUp);
    MotionCatcher* catcher = album != nullptr ? album->FindCatcher(kAlbum) : nullptr;
    if (catcher != nullptr) catcher->OnMouseDown(catcher, catcher->GetX(), catcher->GetY(), 0, 1);
    // The saved flag shows whether the simulated click got through. An item in the player's hand
    // also stops it, since OnAlbumClick then returns early, and the page is turned here instead.
    if (!HouseShipFlag(kSecondPageKey)) {
        // Whatever kept the click from the album (its close-up gone, the catcher off), the
        // narration has shown the second page: the page is turned all the same.
        SetSceneBool(kSecondPageKey, true);
        MarkHintDone(kHintPage);
        UpdateAlbum(kHouseShipStepFade, false);
    }
}

// The normal end of the story: the voice stops, the music level is reset and the flag is cleared,
// so the destructor has nothing left to undo. The note is added only now; if the scene ends
// sooner, InitScene adds it on the next visit.
void Chapter1_HouseShip::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id != kAlbumMonolog) return;
    StopVoice();
    SetMusicDuckLevelSilent();
    m_storyDucksMusic = false;
    JournalSystem::AddNote(true, kNoteAlbum, this);
}

} // namespace Tide
