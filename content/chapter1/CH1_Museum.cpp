/*
 * Runs a museum room and its four close-ups, the door, the machine, the rack and the showcase, as
 * chains of saved steps. A click handler checks the area and the held item, saves the step's flag,
 * takes or gives an item and calls a refresh routine. The refresh routines set catchers and
 * pictures from the saved flags, so the same code serves entering the room, opening a close-up and
 * finishing a step. A flag therefore has to be saved before the refresh that is to show it. The
 * coin and glue animations raise the GUI level while they play, and their end lowers it again;
 * delayed changes arrive through OnEvent.
 */
#include "content/chapter1/CH1_Museum.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VaoDoors.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

namespace Tide {

namespace {

// The room.
constexpr const char* kLukeCatcher = "CATCHER_CLICK_LUKE";
constexpr const char* kMuseumSearchCatcher = "CATCHER_MUSEUM_HO";
constexpr const char* kUpCatcher = "CATCHER_MUSEUM_UP";
constexpr const char* kMuseumDoorCatcher = "CATCHER_DOOR_CU";
constexpr const char* kMachineCatcher = "CATCHER_MACHINE_CU";
constexpr const char* kRackCatcher = "CATCHER_RACK_CU";
constexpr const char* kFakeRackCatcher = "CATCHER_CLICK_FAKE_RACK";
constexpr const char* kMuseumShowcaseCatcher = "CATCHER_SHOWCASE_CU";
constexpr const wchar_t* kMuseumDoorAnimation = L"Door";
constexpr int kMuseumDoorLayer = 7;
// The room's click areas that the door's close-up lies over. A close-up opens in its catcher's layer,
// and the door's catcher lies in a layer under the way on at the same spot, so under these as well:
// while the door's close-up is open they are shut, and it takes every click inside it.
constexpr const char* kMuseumUnderTheDoorCloseUp[] = {kLukeCatcher,     kMuseumSearchCatcher,
                                                      kMachineCatcher,  kRackCatcher,
                                                      kFakeRackCatcher, kMuseumShowcaseCatcher};

// Most of these room pictures cover a later state and are hidden by RefreshMuseum once the step is
// saved; the open door and the open glass work the other way round and are shown.
constexpr const char* kLukePatch = "CH1-Museum_luck-patch_f";
constexpr const char* kMuseumWrenchPatch = "CH1-Museum_CH1-WRENCH_f";
constexpr const char* kOpenDoorPatch = "CH1-Museum_patch-open_f";
constexpr const char* kCrownPatch = "CH1-Museum_image-crown_f";
constexpr const char* kMachinePatch = "CH1-Museum_patch-machine_f";
constexpr const char* kMuseumGoldPatch = "CH1-Museum_gold-patch_f";
constexpr const char* kCoinPatch = "CH1-Museum_gold-coin_patch";
constexpr const char* kOpenGlassPatch = "CH1-Museum_open-glass-patch_f";
constexpr const char* kGlassPatch = "CH1-Museum_glass-patch_f";
constexpr const char* kMuseumKeyPatch = "CH1-Museum_keyfisherman_f";

// The door close-up.
constexpr const char* kMuseumDoorClick = "CATCHER_CLICK_DOOR";
constexpr const char* kDoorCrown = "CH1-Museum-DoorCU_image-crown_f";

// The machine close-up.
constexpr const char* kMachineClick = "CATCHER_CLICK_MACHINE";
// The machine's three areas take turns: the machine itself until the gold is poured, the lever
// until it is pulled, then the coin until it is taken.
constexpr const char* kMuseumLeverClick = "CATCHER_CLICK_LEVER";
constexpr const char* kCoinClick = "CATCHER_CLICK_COIN";
constexpr const char* kCoinVao = "COIN_VAO";
constexpr const char* kGoldSparks = "GOLD_PART";
constexpr const char* kMachineCover = "CH1-Museum-MachineCU_close-machine-patch_f";

// The rack close-up.
constexpr const char* kPushJackClick = "CATCHER_CLICK_PUSH_JACK";
// The rack's areas open one after another as steps are saved: jack, jack lever, working the jack,
// glue, corner, plate. RefreshRackCloseUp holds that order.
constexpr const char* kAddLeverClick = "CATCHER_ADD_LEVER";
constexpr const char* kJackClick = "CATCHER_CLICK_JACK";
constexpr const char* kMomentClick = "CATCHER_CLICK_MOMENT";
constexpr const char* kWrongMomentClick = "CATCHER_CLICK_WRONG_MOMENT";
constexpr const char* kCornerClick = "CATCHER_CLICK_CORNER";
constexpr const char* kPlateClick = "CATCHER_CLICK_PLATE";
constexpr const char* kTargetMoment = "CATCHER_TARGET_MOMENT";
constexpr const char* kMuseumBoltClick = "CATCHER_CLICK_BOLT";
constexpr const char* kDiskVao = "DISK_VAO";
constexpr const char* kRackMoment = "CH1-Museum-RackCU_moment_f";
constexpr const char* kRackGlue = "CH1-Museum-RackCU_glue_f";
constexpr const char* kRackJackPatch = "CH1-Museum-RackCU_jack-patch_f";
constexpr const char* kRackLeverPatch = "CH1-Museum-RackCU_lever-patch_f";
constexpr const char* kRackJack = "CH1-Museum-RackCU_jack_f";
constexpr const char* kRackWholePlate = "CH1-Museum-RackCU_whole-plate_f";

// The showcase close-up.
constexpr const char* kPicturesClick = "CATCHER_CLICK_PICTURES";
// The panel and the three glass pictures are successive pictures of one fall; OnEvent swaps them
// one by one under kEventPanelDrop.
constexpr const char* kShowcasePanel = "CH1-Museum-ShowcaseCU_panel_f";
constexpr const char* kGlass1 = "CH1-Museum-ShowcaseCU_glass-patch-1_f";
constexpr const char* kGlass2 = "CH1-Museum-ShowcaseCU_glass-patch-2_f";
constexpr const char* kGlass3 = "CH1-Museum-ShowcaseCU_glass-patch-3_f";

// Items.
constexpr const wchar_t* kMuseumNothing = L"NOTHING";
// Items are matched by these exact names against HeldItem() or the picked-up id, so a changed name
// here silently turns the right item into a wrong one.
constexpr const wchar_t* kCrown = L"CH1-IMAGE-CORONA";
constexpr const wchar_t* kLadleGold = L"CH1-LADLE-GOLD";
constexpr const wchar_t* kMuseumCufflinks = L"CH1-GOLD-CUFFLINKS";
constexpr const wchar_t* kCoin = L"CH1-GOLD-COIN";
constexpr const wchar_t* kMuseumWrench = L"CH1-WRENCH";
constexpr const wchar_t* kJack = L"CH1-JACK";
constexpr const wchar_t* kJackLever = L"CH1-LEVER-JACK";
constexpr const wchar_t* kMuseumIsinglass = L"CH1-ISINGLASS";
constexpr const wchar_t* kRecord = L"CH1-RECORD";
constexpr const wchar_t* kMuseumWheel = L"CH1-IMAGE-WHEEL";
constexpr const wchar_t* kAnchor = L"CH1-IMAGE-ANHORS";
constexpr const wchar_t* kMuseumWave = L"CH1-IMAGE-WAVE";
constexpr const wchar_t* kMuseumKey = L"CH1-KEY-FISHERMAN";

constexpr const wchar_t* kMuseumHomeAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";

// The default is false, so a step that was never saved counts as not done.
bool Saved(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Steps only go forward here: a flag is set and nothing in this class's handlers clears it through
// this helper.
void Save(const wchar_t* key) {
    SetSceneBool(key, true);
}

// A close-up animation shown on its first or last frame. Where the close-up has only a picture of that
// name in its place, the picture is shown instead.
void ShowCloseUpVao(CloseUpLoaderBase* closeUp, const char* name, bool lastFrame) {
    if (closeUp->FindVertexAnimObj(name) != nullptr) {
        if (lastFrame)
            closeUp->ShowVaoLastFrame(name, 0.0f);
        else
            closeUp->ShowVaoFirstFrame(name, 0.0f);
    } else if (BaseGameObj* picture = closeUp->FindObject(name)) {
        picture->SetAlpha(255);
    }
}

// Seconds the animation takes from its first frame to its last.
float PlaySeconds(const VertexAnimObj* vao) {
    // The time counts the gaps between frames, one fewer than the frames: 31 frames at 15 fps give
    // 30 / 15 = 2 seconds. A missing animation or a rate of zero or less gives 0, which also keeps
    // the division valid.
    const VaoEntry* animation = vao->GetAnimation();
    if (animation == nullptr || animation->fps <= 0) return 0.0f;
    return static_cast<float>(vao->GetFrameCount() - 1) / static_cast<float>(animation->fps);
}

} // namespace

CH1_Museum::CH1_Museum(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH1_Museum::Create(TideAppBase* app) {
    return new CH1_Museum(app, kBackSceneId);
}

// With no inventory panel nothing is consumed. Callers compare their own copy of the held item's
// name, taken before this call.
void CH1_Museum::ConsumeHeld() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
}

void CH1_Museum::AddToInventory(const wchar_t* item) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

// ---- Entering ----

void CH1_Museum::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kMuseumHomeAmbient, true);

    // The door beyond the door close-up: it swings open under the pointer once its area is shown,
    // over the way on.
    m_door = new VaoDoors(this, kMuseumDoorAnimation, kMuseumDoorLayer, FindCatcher(kUpCatcher), nullptr);
    // The area starts shut; RefreshMuseum turns it on when the crown is already in the door. The
    // door must therefore exist before the refresh below, or a return to the room with the door
    // open would leave its area off.
    m_door->SetClickAreaVisible(false);

    RefreshMuseum(0.0f);
}

// ---- Refresh routines ----

void CH1_Museum::RefreshMuseum(float fadeTime) {
    // Puts back the state in which nothing has been done for the pieces that saved steps switch
    // on; the checks below then apply the steps in order. This makes the routine repeatable at any
    // moment.
    DisableCatcher(kMuseumSearchCatcher);
    DisableCatcher(kUpCatcher);
    HideObject(kOpenGlassPatch, 0.0f, 0.0f);
    HideObject(kOpenDoorPatch, 0.0f, 0.0f);
    HideObject(kCrownPatch, 0.0f, 0.0f);

    // Read once because it is needed twice: for the wrench's own picture and, further down, for
    // deciding whether the machine is finished.
    const bool wrench = Saved(kWrenchTakenKey);
    if (wrench) HideObject(kMuseumWrenchPatch, fadeTime, 0.0f);

    // Once the crown is in, the door's close-up is replaced by the way on. The null check covers a
    // refresh that runs before InitScene has made the door.
    if (Saved(kCrownUsedKey)) {
        ShowObject(kOpenDoorPatch, 0.0f, 0.0f);
        DisableCatcher(kMuseumDoorCatcher);
        EnableCatcher(kUpCatcher);
        if (m_door != nullptr) m_door->SetClickAreaVisible(true);
    }

    // The checks are nested because the steps follow each other: the lever counts only after the
    // gold is poured, and the coin only after the lever.
    if (Saved(kLadleUsedKey)) {
        HideObject(kMachinePatch, 0.0f, 0.0f);
        if (Saved(kLeverUsedKey)) {
            HideObject(kMuseumGoldPatch, 0.0f, 0.0f);
            if (Saved(kCoinTakenKey)) {
                HideObject(kCoinPatch, 0.0f, 0.0f);
                // The machine's close-up stays reachable until the coin, the wrench and the shell
                // have all been taken; shutting it sooner would cut the player off from what is
                // left. RefreshMachineCloseUp closes itself on the same three flags.
                if (wrench && Saved(kMachineShellKey)) DisableCatcher(kMachineCatcher);
            }
        }
    }

    // These pictures are hidden at each refresh, whatever has been saved.
    for (const char* name :
         {"CH1-Museum_trident-patch_f", "CH1-Museum_jack-close_f", "CH1-Museum_broken-disk_f",
          "CH1-Museum_disk-patch_f", "CH1-Museum_moment-patch_f"})
        HideObject(name, 0.0f, 0.0f);

    if (Saved(kJackUsedKey)) HideObject("CH1-Museum_jack-patch_f", 0.0f, 0.0f);
    if (Saved(kJackLeverUsedKey)) HideObject("CH1-Museum_lever-patch_f", 0.0f, 0.0f);
    if (Saved(kJackClickedKey)) HideObject("CH1-Museum_jack_f", 0.0f, 0.0f);
    if (Saved(kCornerClickedKey)) HideObject("CH1-Museum_whole-plate_f", 0.0f, 0.0f);
    // Taking the record ends the work at the rack, so both areas that lead to its close-up are
    // shut.
    if (Saved(kPlateTakenKey)) {
        HideObject("CH1-Museum_plate_f", 0.0f, 0.0f);
        DisableCatcher(kRackCatcher);
        DisableCatcher(kFakeRackCatcher);
    }

    // The open hatch gives way to the search area behind it: its own catcher goes off and the
    // search catcher, shut at the top of this routine, comes on.
    if (Saved(kLukeOpenKey)) {
        HideObject(kLukePatch, fadeTime, 0.0f);
        DisableCatcher(kLukeCatcher);
        EnableCatcher(kMuseumSearchCatcher);
    }
    // This has to follow the hatch check, which has just opened the search area again; a completed
    // search shuts it for good.
    if (IsHidenSceneComplete(kHidenSceneId)) {
        MarkHintDone(kHintSearch);
        DisableCatcher(kMuseumSearchCatcher);
    }

    // The showcase needs both the key and the shell taken before its area is shut, the same pair
    // on which its close-up closes itself.
    if (Saved(kKeyTakenKey) && Saved(kShowcaseShellKey)) DisableCatcher(kMuseumShowcaseCatcher);
    if (Saved(kWheelUsedKey)) HideObject("CH1-Museum_wheel-patch_f", 0.0f, 0.0f);
    if (Saved(kWaveUsedKey)) HideObject("CH1-Museum_wave-patch_f", 0.0f, 0.0f);
    if (Saved(kAnchorUsedKey)) HideObject("CH1-Museum_anchor-patch_f", 0.0f, 0.0f);
    // This flag is saved when the third medal goes in, and it swaps the whole glass for the open
    // one.
    if (Saved(kShowcaseClickedKey)) {
        ShowObject(kOpenGlassPatch, 0.0f, 0.0f);
        HideObject(kGlassPatch, 0.0f, 0.0f);
    }
    if (Saved(kKeyTakenKey)) HideObject(kMuseumKeyPatch, 0.0f, 0.0f);
}

void CH1_Museum::RefreshDoorCloseUp(float fadeTime) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kDoorCloseUp);
    // Refreshes are also called from places where this close-up need not be open; a null result
    // means there is nothing to update.
    if (closeUp == nullptr) return;
    // The door's picture takes the size its close-up file gives it, however often the close-up is
    // refreshed or opened again.
    if (BaseGameObj* background = closeUp->FindObject(kDoorBackground))
        for (const SceneNodeRecord& node : closeUp->GetNodes())
            if (node.objectName == kDoorBackground) background->SetSize(node.width, node.height);
    if (Saved(kCrownUsedKey))
        if (BaseGameObj* crown = closeUp->FindObject(kDoorCrown)) crown->FadeTo(0, fadeTime, Linear);
}

void CH1_Museum::RefreshMachineCloseUp(float fadeTime, bool justOpened) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kMachineCloseUp);
    if (closeUp == nullptr) return;
    // Lever, coin and cover start off, and the saved steps turn them on. With only the ladle saved
    // the lever is live; with the lever saved too, the coin is; with the coin taken, none of the
    // three.
    closeUp->DisableCatcher(kMuseumLeverClick);
    closeUp->DisableCatcher(kCoinClick);
    closeUp->HideObject(kMachineCover, 0.0f);

    const bool coin = Saved(kCoinTakenKey);
    if (Saved(kLadleUsedKey)) {
        closeUp->DisableCatcher(kMachineClick);
        closeUp->EnableCatcher(kMuseumLeverClick);
        ShowCloseUpVao(closeUp, kCoinVao, true);
        if (Saved(kLeverUsedKey)) {
            // The cover is shown only for a refresh during play, right after the lever is pulled,
            // when kEventCoverFades has been posted to remove it. On opening no such event is
            // pending, so the cover would stay over the coin.
            if (!justOpened) closeUp->ShowObject(kMachineCover, fadeTime);
            if (BaseGameObj* vao = closeUp->FindObject(kCoinVao)) vao->FadeTo(0, fadeTime, Linear);
            closeUp->DisableCatcher(kMuseumLeverClick);
            closeUp->EnableCatcher(kCoinClick);
        }
    }
    // This comes last because the checks above have just opened the coin's area and perhaps shown
    // the cover; a taken coin undoes both and puts the animation back on its first frame.
    if (coin) {
        ShowCloseUpVao(closeUp, kCoinVao, false);
        closeUp->DisableCatcher(kCoinClick);
        closeUp->HideObject(kMachineCover, 0.0f);
    }
    // Nothing is left to take, so the close-up closes itself; RefreshMuseum shuts the way into it
    // on the same flags.
    if (Saved(kWrenchTakenKey) && Saved(kMachineShellKey) && coin) closeUp->Close();
}

void CH1_Museum::RefreshRackCloseUp(float fadeTime) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kRackCloseUp);
    if (closeUp == nullptr) return;
    // The glue place waits for the lifted rack as well: the close-up's file leaves it on.
    for (const char* name : {kAddLeverClick, kMuseumBoltClick, kJackClick, kTargetMoment, kCornerClick,
                             kPlateClick, kWrongMomentClick, kMomentClick})
        closeUp->DisableCatcher(name);
    closeUp->HideObject(kRackMoment, 0.0f);
    closeUp->HideObject(kRackGlue, 0.0f);

    // Each check below undoes part of the one before it, so their order matters. From here until
    // the glue is poured, the wrong-moment area answers clicks with a hint.
    if (Saved(kJackUsedKey)) {
        closeUp->DisableCatcher(kPushJackClick);
        closeUp->EnableCatcher(kAddLeverClick);
        closeUp->HideObject(kRackJackPatch, fadeTime);
        closeUp->EnableCatcher(kWrongMomentClick);
    }
    if (Saved(kJackLeverUsedKey)) {
        closeUp->DisableCatcher(kAddLeverClick);
        closeUp->EnableCatcher(kJackClick);
        closeUp->HideObject(kRackLeverPatch, fadeTime);
    }
    // The cursor over the plate tells whether it can be taken yet: it shows taking only after the
    // jack has been worked, the condition OnRackClick tests as well.
    MotionCatcher* plate = closeUp->FindCatcher(kPlateClick);
    if (Saved(kJackClickedKey)) {
        closeUp->HideObject(kRackJack, fadeTime);
        closeUp->DisableCatcher(kJackClick);
        closeUp->EnableCatcher(kMomentClick);
        if (plate != nullptr) plate->SetCursorKind(MotionCatcher::kCursorTake);
    } else if (plate != nullptr) {
        plate->SetCursorKind(MotionCatcher::kCursorWork);
    }
    // Has to come after the jack's check, which opens the glue place again at each refresh; with
    // the glue poured, that place is shut and the corner takes over.
    if (Saved(kIsinglassUsedKey)) {
        closeUp->DisableCatcher(kMomentClick);
        closeUp->EnableCatcher(kCornerClick);
        closeUp->DisableCatcher(kWrongMomentClick);
        // The glue shows slowly the first time it is seen, at once ever after.
        closeUp->ShowObject(kRackGlue, GetSceneBool(kLoadFirstKey, true) ? 6.0f * fadeTime : 0.0f);
        // Cleared by the first refresh after the glue is poured, so the slow fade, six times the
        // caller's fade time, happens once. A refresh with a zero fade time would use it up
        // without a visible fade.
        SetSceneBool(kLoadFirstKey, false);
    }
    if (Saved(kCornerClickedKey)) {
        closeUp->HideObject(kRackWholePlate, fadeTime);
        closeUp->DisableCatcher(kCornerClick);
        closeUp->EnableCatcher(kPlateClick);
    }
}

void CH1_Museum::RefreshShowcaseCloseUp(float fadeTime, bool justOpened) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kShowcaseCloseUp);
    if (closeUp == nullptr) return;
    // The glass pictures are cleared first; only a refresh of a settled showcase shows the last
    // one again below, and the drop itself shows the others.
    closeUp->HideObject(kGlass3, 0.0f);
    closeUp->HideObject(kGlass2, 0.0f);
    closeUp->HideObject(kGlass1, 0.0f);

    // The three medals may go in in any order, so each is checked by itself and the panel waits
    // for the sum of them.
    const bool wheel = Saved(kWheelUsedKey), anchor = Saved(kAnchorUsedKey), wave = Saved(kWaveUsedKey);
    if (wheel) closeUp->HideObject("CH1-Museum-ShowcaseCU_wheel-patch_f", fadeTime);
    if (anchor) closeUp->HideObject("CH1-Museum-ShowcaseCU_anchor-patch_f", fadeTime);
    if (wave) closeUp->HideObject("CH1-Museum-ShowcaseCU_wave-patch_f", fadeTime);

    if (wheel && anchor && wave) {
        // The flag is saved at once, so the drop is started a single time. The pictures change
        // later, when kEventPanelDrop comes after half a second.
        if (!Saved(kShowcaseClickedKey)) {
            PlaySound("CH1-Museum/open_frame_2");
            Save(kShowcaseClickedKey);
            MarkHintDone(kHintShowcase);
            PostSceneEvent(kEventPanelDrop, 0.5f);
        } else if (justOpened) {
            // The finished state without the drop: no more clicks on the pictures, the panel gone,
            // the last glass picture in place. The drop's own end asks for it too, by passing
            // justOpened as true.
            closeUp->DisableCatcher(kPicturesClick);
            closeUp->HideObject(kShowcasePanel, 0.0f);
            closeUp->ShowObject(kGlass3, 0.0f);
        }
    }
    if (Saved(kKeyTakenKey) && Saved(kShowcaseShellKey)) closeUp->Close();
}

// ---- Timed events ----

void CH1_Museum::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    // These events come after a delay, and the player may have closed the close-up by then. Each
    // case looks it up again instead of keeping a pointer.
    switch (id) {
    case kEventCoverFades:
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kMachineCloseUp))
            closeUp->HideObject(kMachineCover, 0.5f);
        break;
    case kEventSparksStop:
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kMachineCloseUp))
            if (MagicParticleEffect_ext* sparks = closeUp->FindParticleEffectExt(kGoldSparks))
                sparks->Stop(false);
        break;
    case kEventPanelDrop: {
        // The stage picks the pair of pictures to swap: 0 is panel to first glass, 1 first to
        // second, 2 second to third. The tables have three entries, so kLastDropStage must not
        // exceed 3.
        const int stage = GetSceneInt(kDropStageKey, 0);
        if (stage < kLastDropStage) {
            static const char* const kFrom[] = {kShowcasePanel, kGlass1, kGlass2};
            static const char* const kTo[] = {kGlass1, kGlass2, kGlass3};
            if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kShowcaseCloseUp)) {
                closeUp->HideObject(kFrom[stage], 0.0f);
                closeUp->ShowObject(kTo[stage], 0.1f);
            }
            // The stage advances even when the close-up is shut, so the chain still reaches its
            // end. The first swap comes 0.5 s after the last medal, the next at 0.57 s, then 0.64
            // s.
            SetSceneInt(kDropStageKey, stage + 1);
            PostSceneEvent(kEventPanelDrop, 0.07f);
        } else if (stage == kLastDropStage) {
            // Only now does the room get its open glass from this chain: the refresh in
            // OnShowcaseClick ran before the flag for it was saved.
            RefreshMuseum(0.0f);
            RefreshShowcaseCloseUp(0.0f, true);
        }
        break;
    }
    default:
        break;
    }
}

// ---- Clicks in the room ----

void CH1_Museum::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name == kLukeCatcher) {
        // The hatch opens to an empty hand only; a held item does nothing here, without a message.
        if (HeldItem() != kMuseumNothing) return;
        PlaySound("CH1-Museum/open_hatch");
        Save(kLukeOpenKey);
        RefreshMuseum(0.5f);
    } else if (name == kFakeRackCatcher) {
        // The second area of the rack opens its close-up as the rack's own catcher does.
        if (MotionCatcher* rack = FindCatcher(kRackCatcher))
            rack->OnLeftButtonDown(rack, rack->GetX(), rack->GetY());
    }
}

// ---- Clicks in the close-ups ----

void CH1_Museum::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    // Any name not listed goes to OnRackClick, which ignores names it does not know. A new area in
    // another close-up needs its own branch above that last one.
    if (name == kMuseumDoorClick)
        OnDoorClick(held);
    else if (name == kMachineClick || name == kMuseumLeverClick || name == kCoinClick)
        OnMachineClick(name, held);
    else if (name == kPicturesClick)
        OnShowcaseClick(held);
    else
        OnRackClick(name, held);
}

void CH1_Museum::OnDoorClick(const std::wstring& held) {
    if (held == kCrown) {
        PlaySound("CH1-Museum/insert_metal_in_rock");
        // Saved before the two refreshes, since both read this flag: one fades the crown picture
        // out, the other opens the way on. The close-up then stays for another second.
        Save(kCrownUsedKey);
        MarkHintDone(kHintCrown);
        ConsumeHeld();
        RefreshDoorCloseUp(kStepFade);
        RefreshMuseum(0.0f);
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kDoorCloseUp)) closeUp->CloseAfterDelay(1.0f);
    } else if (held == kMuseumNothing) {
        PlaySound("CH1-Museum/door_wood_closed");
        HoMsg::ShowWrongItem(L"BB_CH1-MUSEUM_DOOR_EMPTY_CLICK", 0.0f);
    } else {
        SayWrongItem();
    }
}

void CH1_Museum::OnMachineClick(const std::string& name, const std::wstring& held) {
    // The lever and the coin are told apart by name; whatever remains is a click on the machine
    // itself, decided by the held item.
    if (name == kMuseumLeverClick) {
        if (held != kMuseumNothing) return;
        PlaySound("CH1-Museum/make_coin");
        Save(kLeverUsedKey);
        MarkHintDone(kHintLever);
        // The refresh below brings the cover in over the machine; half a second later this event
        // starts fading it out, which uncovers the coin.
        PostSceneEvent(kEventCoverFades, 0.5f);
        RefreshMachineCloseUp(kStepFade, false);
    } else if (name == kCoinClick) {
        // A second click while the close-up fades out takes nothing more.
        if (held != kMuseumNothing || Saved(kCoinTakenKey)) return;
        Save(kCoinTakenKey);
        MarkHintDone(kHintCoin);
        AddToInventory(kCoin);
        // This refresh may close the close-up, if the wrench and the shell were taken earlier.
        RefreshMachineCloseUp(kStepFade, false);
        RefreshMuseum(0.0f);
    } else if (held == kLadleGold) {
        PlaySound("CH1-Museum/pour_gold");
        Save(kLadleUsedKey);
        MarkHintDone(kHintLadle);
        ConsumeHeld();
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kMachineCloseUp);
        VertexAnimObj* coin = closeUp != nullptr ? closeUp->FindVertexAnimObj(kCoinVao) : nullptr;
        if (coin == nullptr) {
            // Without the animation the pour ends at once rather than holding the input.
            CoinPoured();
            return;
        }
        // Level 1 holds the input until CoinPoured sets it back to 0, so each way out of the pour
        // has to reach CoinPoured. No refresh is made here: with the ladle already saved it would
        // jump the animation to its last frame.
        SetGuiLevel(1);
        closeUp->PlayVao(kCoinVao, 0.0f);
        // The sparks ride on the animation's pouring point.
        coin->AddMarker(kSparksMarker, closeUp->FindParticleEffectExt(kGoldSparks));
        // The sparks stop half a second before the end: an animation of 2 seconds stops them at
        // 1.5.
        PostSceneEvent(kEventSparksStop, PlaySeconds(coin) - 0.5f);
    } else if (held == kMuseumCufflinks) {
        // Solid gold gets its own hint and stays in the hand; only the ladle of gold is used up.
        HoMsg::ShowText(L"BB_CH1-MUSEUM_MACHINE_ADD_SOLID_GOLD", 0.0f);
    } else if (held == kMuseumNothing) {
        HoMsg::ShowWrongItem(L"BB_CH1-MUSEUM_MACHINE_EMPTY_CLICK", 0.0f);
    } else {
        SayWrongItem();
    }
}

void CH1_Museum::OnRackClick(const std::string& name, const std::wstring& held) {
    const bool empty = held == kMuseumNothing;
    if (name == kPushJackClick) {
        if (held == kJack) {
            PlaySound("CH1-Museum/put_metal_on_wood");
            Save(kJackUsedKey);
            MarkHintDone(kHintJack);
            ConsumeHeld();
            RefreshRackCloseUp(kStepFade);
        } else if (empty) {
            PlaySound("CH1-Museum/click_wood_roll");
            HoMsg::ShowWrongItem(L"BB_CH1-MUSEUM_RACK_EMPTY_CLICK", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kAddLeverClick) {
        if (held == kJackLever) {
            PlaySound("CH1-Museum/lever_in");
            Save(kJackLeverUsedKey);
            ConsumeHeld();
            MarkHintDone(kHintJackLever);
            RefreshRackCloseUp(kStepFade);
        } else if (empty) {
            PlaySound("CH1-Museum/click_wood_roll");
            HoMsg::ShowWrongItem(L"BB_CH1-MUSEUM_LEVER_NEEDED_EMPTY_CLICK", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kJackClick) {
        // The jack is worked by hand, so a held item is ignored without a message.
        if (!empty) return;
        PlaySound("CH1-Museum/lever_out");
        Save(kJackClickedKey);
        MarkHintDone(kHintJackWorked);
        RefreshRackCloseUp(kStepFade);
    } else if (name == kWrongMomentClick) {
        // Only the message depends on the hand here. Isinglass offered too early is neither used
        // up nor saved.
        HoMsg::ShowWrongItem(held == kMuseumIsinglass ? L"BB_CH1-MUSEUM_RACK_MOMENT_BEFORE_JACK_USED"
                             : empty                  ? L"BB_CH1-MUSEUM_RACK_EMPTY_BEFORE_JACK_USED"
                                                      : L"BB_CH1-MUSEUM_RACK_ELSE_BEFORE_JACK_USED",
                             0.0f);
    } else if (name == kMomentClick) {
        if (held == kMuseumIsinglass) {
            PlaySound("CH1-Museum/pour_glue");
            Save(kIsinglassUsedKey);
            CloseUpLoaderBase* closeUp = OpenedCloseUp(kRackCloseUp);
            // Decided before anything plays, because it settles who finishes the step:
            // OnVaoFinished when the animation runs, or the direct call below when there is none.
            const bool animated = closeUp != nullptr && closeUp->FindVertexAnimObj(kDiskVao) != nullptr;
            if (animated) {
                SetGuiLevel(1);
                closeUp->PlayVao(kDiskVao, 0.0f);
            }
            MarkHintDone(kHintIsinglass);
            ConsumeHeld();
            // Unlike the coin's pour, this refresh runs while the animation plays: the glue fades
            // in and the corner opens underneath, with the input still held by the GUI level.
            RefreshRackCloseUp(kStepFade);
            // Without the animation the glue has set at once rather than holding the input.
            if (!animated) RecordGlued();
        } else if (empty) {
            PlaySound("CH1-Museum/click_wood_roll");
            HoMsg::ShowWrongItem(L"BB_CH1-MUSEUM_MOMENT_EMPTY_CLICK", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kCornerClick) {
        if (!empty) return;
        PlaySound("CH1-Museum/vinyl_glue");
        Save(kCornerClickedKey);
        MarkHintDone(kHintCorner);
        RefreshRackCloseUp(kStepFade);
    } else if (name == kPlateClick) {
        if (!empty) return;
        if (!Saved(kJackClickedKey)) {
            HoMsg::ShowText(L"BB_CH1-MUSEUM_RACK_I_CANT_TAKE_DISK", 0.0f);
            return;
        }
        // A second click while the close-up fades out takes nothing more.
        if (Saved(kPlateTakenKey)) return;
        Save(kPlateTakenKey);
        MarkHintDone(kHintRecord);
        AddToInventory(kRecord);
        // The saved flag shuts both rack areas at the room's next refresh, which OnCloseUpClosed
        // makes.
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kRackCloseUp)) closeUp->Close();
        RefreshRackCloseUp(kStepFade);
    }
}

void CH1_Museum::OnShowcaseClick(const std::wstring& held) {
    // The branches only choose the flag and the hint; the shared steps below do the rest. The
    // other two branches return, so key is never null when it is saved.
    const wchar_t* key = nullptr;
    int hint = 0;
    if (held == kMuseumWheel) {
        key = kWheelUsedKey;
        hint = kHintWheel;
    } else if (held == kAnchor) {
        key = kAnchorUsedKey;
        hint = kHintAnchor;
    } else if (held == kMuseumWave) {
        key = kWaveUsedKey;
        hint = kHintWave;
    } else if (held == kMuseumNothing) {
        PlaySound("CH1-Museum/door_wood_closed");
        HoMsg::ShowWrongItem(L"BB_CH1-MUSEUM_SHOWCASE_EMPTY_CLICK", 0.0f);
        return;
    } else {
        SayWrongItem();
        return;
    }
    PlaySound("CH1-Museum/insert_medal");
    Save(key);
    MarkHintDone(hint);
    ConsumeHeld();
    RefreshMuseum(0.0f);
    // This refresh notices the third medal and starts the panel's drop.
    RefreshShowcaseCloseUp(kStepFade, false);
}

// ---- Close-ups opened and closed ----

void CH1_Museum::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kDoorCloseUp) {
        for (const char* name : kMuseumUnderTheDoorCloseUp)
            DisableCatcher(name);
        HoMsg::ShowWrongItem(L"BB_CH1-MUSEUM_DOOR_OPEN_CU", 0.0f);
        RefreshDoorCloseUp(0.0f);
    } else if (closeUpName == kMachineCloseUp) {
        // The opening line follows progress: once the lever has been pulled there is a coin to
        // take, and the take-item form of the message is used.
        if (Saved(kLeverUsedKey))
            HoMsg::ShowTakeItem(L"BB_CH1-MUSEUM_MACHINE_OPEN_CU", 0.0f);
        else
            HoMsg::ShowWrongItem(L"BB_CH1-MUSEUM_MACHINE_OPEN_CU", 0.0f);
        RefreshMachineCloseUp(0.0f, true);
    } else if (closeUpName == kRackCloseUp) {
        // The showcase's area is shut while the rack's close-up is open; OnCloseUpClosed opens it
        // again.
        DisableCatcher(kMuseumShowcaseCatcher);
        if (Saved(kIsinglassUsedKey))
            HoMsg::ShowTakeItem(L"BB_CH1-MUSEUM_RACK_OPEN_CU", 0.0f);
        else
            HoMsg::ShowWrongItem(L"BB_CH1-MUSEUM_RACK_OPEN_CU", 0.0f);
        RefreshRackCloseUp(0.0f);
    } else if (closeUpName == kShowcaseCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH1-MUSEUM_SHOWCASE_OPEN", 0.0f);
        RefreshShowcaseCloseUp(0.0f, true);
    }
}

void CH1_Museum::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    // Has to come before the refresh below, which shuts the showcase again if its key and shell
    // are already taken.
    if (closeUpId == kRackCloseUp) EnableCatcher(kMuseumShowcaseCatcher);
    // The areas the door's close-up shut come back, and the saved steps shut again what is done.
    if (closeUpId == kDoorCloseUp)
        for (const char* name : kMuseumUnderTheDoorCloseUp)
            EnableCatcher(name);
    RefreshMuseum(0.0f);
}

// ---- Pick-ups and collectibles ----

void CH1_Museum::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kMuseumWrench) {
        Save(kWrenchTakenKey);
        RefreshMuseum(0.25f);
        MarkHintDone(kHintWrench);
        // The wrench may be the last of the three things the machine needs taken; with the coin
        // and the shell gone, the open close-up has nothing left and closes.
        if (Saved(kCoinTakenKey) && Saved(kMachineShellKey))
            if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    } else if (itemId == kMuseumKey) {
        Save(kKeyTakenKey);
        MarkHintDone(kHintKey);
        // Closes the showcase if the shell was taken before the key. In the other order,
        // OnCollectibleTaken does it.
        RefreshShowcaseCloseUp(0.0f, true);
        RefreshMuseum(0.0f);
    }
}

void CH1_Museum::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    if (obj == nullptr) return;
    // The constants are narrow strings and object names are compared as wide ones, hence the
    // conversion.
    if (obj->GetName() == StringToWString(kShowcaseShell)) {
        Save(kShowcaseShellKey);
        RefreshShowcaseCloseUp(0.0f, true);
    } else if (obj->GetName() == StringToWString(kMachineShell)) {
        Save(kMachineShellKey);
        // Passed as just opened so that the cover stays hidden: after the lever is pulled, a
        // refresh with false would show it again with no event posted to remove it.
        RefreshMachineCloseUp(0.0f, true);
    }
}

// ---- Animations ----

void CH1_Museum::CoinPoured() {
    // Shared end of the pour, with or without the animation. Gives the input back, then lets the
    // saved ladle step open the lever's area.
    SetGuiLevel(0);
    RefreshMachineCloseUp(kStepFade, false);
}

void CH1_Museum::RecordGlued() {
    SetGuiLevel(0);
    // No fade: the slow showing of the glue was used up by the refresh at the pour, so this one
    // sets it fully visible at once.
    RefreshRackCloseUp(0.0f);
    RefreshMuseum(0.0f);
}

void CH1_Museum::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    if (obj->GetName() == StringToWString(kCoinVao)) {
        CoinPoured();
    } else if (obj->GetName() == StringToWString(kDiskVao)) {
        obj->StopAnimation(false);
        RecordGlued();
    }
}

void CH1_Museum::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    // Only the sparks' marker on the coin animation matters here; the id is the one OnMachineClick
    // gave to AddMarker.
    if (obj == nullptr || eventId != kSparksMarker || obj->GetName() != StringToWString(kCoinVao)) return;
    // Starts the sparks when the animation reaches the marker. They are ended by kEventSparksStop,
    // posted when the pour began.
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kMachineCloseUp))
        if (closeUp->FindParticleEffectExt(kGoldSparks) != nullptr)
            closeUp->StartParticleEffect(kGoldSparks, -1.0f);
}

} // namespace Tide
