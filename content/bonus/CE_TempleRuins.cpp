/*
 * Runs the sunken temple room and its close-ups from a set of saved step numbers. A click handler
 * checks the item in hand, writes the new step and calls the restore routine of that close-up,
 * which reads the steps back and sets pictures and catchers to match. The same routines run on
 * entry and when a close-up opens, so they have to bear being repeated. OpenedCloseUp may give
 * null, and then only the temple's own pictures and catchers are touched. Prying the chest open
 * saves its step late: the click starts an animation, and FinishChest writes the step when that
 * ends.
 */
#include "content/bonus/CE_TempleRuins.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace temple_ruins {

// The temple.
constexpr const char* kCrownParts = "CE-TempleRuins_crown-zapchacti_f";
// Go by the use, not by the asset names: this picture is hidden once the crowbar step is 1, and
// the one called sunduk-close is shown in its place.
constexpr const char* kChestClosed = "CE-TempleRuins_sunduk_f";
constexpr const char* kChestOpened = "CE-TempleRuins_sunduk-close_f";
constexpr const char* kCoverUp = "CE-TempleRuins_cover-up_f";
constexpr const char* kLockOpen = "CE-TempleRuins_Zamok-open_f";
constexpr const char* kScepterInChest = "CE-TempleRuins_skipetr_f";
constexpr const char* kDoors = "CE-TempleRuins_doors_f";
constexpr const char* kDoorsOpen = "CE-TempleRuins_doors-open_f";
constexpr const char* kOysterInTemple = "CE-TempleRuins_Shelli_f";
constexpr const char* kLantern = "CE-TempleRuins_lantern_f";
constexpr const char* kLanternLit = "CE-TempleRuins_lantern2_f";
constexpr const char* kLanternClosed = "CE-TempleRuins_lantern3_f";
constexpr const char* kLight5 = "CE-TempleRuins_light-5_lm2";
constexpr const char* kLight4 = "CE-TempleRuins_light-4_lm2";

// The chest close-up.
constexpr const char* kChestLid = "CE-TempleRuins-ChestCU_chest-close_f";
constexpr const char* kGemsInChest = "CE-TempleRuins-ChestCU_CE-GEMS_f";
constexpr const char* kScepterInCloseUp = "CE-TempleRuins-ChestCU_CE-SCEPTER_f";
constexpr const char* kLockPatch = "CE-TempleRuins-ChestCU_lock-patch_f";
constexpr const char* kCrowbarCatcher = "CATCHER_CROWBAR";
constexpr const char* kGemsCatcher = "CATCHER_GEMS";
constexpr const char* kScepterCatcher = "CATCHER_SCIPETR";
// The cage close-up.
constexpr const char* kKeyInLock = "CE-TempleRuins-KrakenCageCU_key_f";
constexpr const char* kKeyTurned = "CE-TempleRuins-KrakenCageCU_openwithkey_f";
constexpr const char* kDoorIsOpen = "CE-TempleRuins-KrakenCageCU_thedoorisopen_f";
constexpr const char* kKeyCatcher = "CATCHER_KEY1";
constexpr const char* kTurnCatcher = "CATCHER_KEY2";
// The luminaire close-up.
constexpr const char* kOysterInCloseUp = "CE-TempleRuins-LuminaireCU_CE-OYSTER_f";
constexpr const char* kLanternOpen = "CE-TempleRuins-LuminaireCU_lantern-open_f";
constexpr const char* kLanternSphere = "CE-TempleRuins-LuminaireCU_lantern-sphere_f";
constexpr const char* kLanternShut = "CE-TempleRuins-LuminaireCU_lantern-close_f";
constexpr const char* kOysterCatcher = "CATCHER_OYSTER";
constexpr const char* kSphereCatcher = "CATCHER_SPHERE";
constexpr const char* kSphereSetCatcher = "CATCHER_SPHERE_SET";
constexpr const char* kTakeLuminaireCatcher = "CATCHER_LUMINAIRE_CU";
constexpr const char* kNotesCatcher = "CATCHER_LUMINARIE_NOTES";
// The note close-up.
constexpr const char* kReadNoteCatcher = "CATCHER_ZOOM_CU";

// The item name that stands for an empty hand. The click handlers compare with this word, not with
// an empty string.
constexpr const wchar_t* kTempleNothing = L"NOTHING";

// A step that was never saved reads as 0, so a new game starts every chain at its first state
// without any setup.
int TempleStep(const wchar_t* key) {
    return GetSceneInt(key, 0);
}

// Accepts null and answers false for it. Object names are wide strings while the constants are
// narrow, hence the conversion.
bool IsTempleVao(const VertexAnimObj* obj, const char* name) {
    return obj != nullptr && obj->GetName() == StringToWString(name);
}

// Hides a close-up picture with `fade` the first time (`flag` unset; it is written then) and at
// once every later time.
void TempleHideOnce(CloseUpLoaderBase* closeUp, const char* name, float fade, const wchar_t* flag) {
    // The flag is written when the fade starts, not when it ends, so a close-up left in the middle
    // of a fade hides the picture at once on the next opening.
    if (!GetSceneBool(flag, false)) {
        closeUp->HideObject(name, fade);
        SetSceneBool(flag, true);
    } else {
        closeUp->HideObject(name, 0.0f);
    }
}

} // namespace temple_ruins

using namespace temple_ruins;

CE_TempleRuins::CE_TempleRuins(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CE_TempleRuins::Create(TideAppBase* app) {
    return new CE_TempleRuins(app, kBackSceneId);
}

bool CE_TempleRuins::IsLuminaireShellTaked() {
    return GetSceneBool(kShellKey, false);
}

void CE_TempleRuins::Give(const wchar_t* item) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

// ---- Entering ----

void CE_TempleRuins::InitScene() {
    // The sea's murmur starts before the temple is built.
    PlayAmbientLoop(kAmbient, true);
    // A missing animation is only logged; the later lookups of these two names check for null as
    // well, so the room still works without them.
    for (const char* name : {kRuinsUpVao, kRuinsDownVao}) {
        if (VertexAnimObj* vao = FindObjectAs<VertexAnimObj>(name))
            vao->mAdditive = true;
        else
            logMessage("CE_TempleRuins: the temple has no %s", name);
    }
    // State 1 closes the way into the mini-game and removes the crown parts. State 2 removes only
    // the picture and leaves the catcher alone.
    const int game = MiniGameState(kGameId);
    if (game == 1) {
        DisableCatcher(kGameCatcher);
        HideObject(kCrownParts, 0.0f, 0.0f);
    } else if (game == 2) {
        HideObject(kCrownParts, 0.0f, 0.0f);
    }
    // Has to follow the hides above, because it can undo one of them: in state 2 with the parts
    // inserted the picture is hidden first and then shown here. In state 1 it stays hidden
    // whatever this flag says. The flag is read from the profile, under a key that begins with the
    // mini-game's id.
    if (GetProfileBool(L"CE-TempleRuinsMG_isInsertParts", false) && game != 1)
        ShowObject(kCrownParts, 0.0f, 0.0f);
    KeySceneBase::InitScene();
    // Entering passes false so that no opening line is spoken. The cage restore must come before
    // UpdateCageHoResult: at key step 2 it enables the search catcher, which the latter switches
    // off again when the search is already complete.
    UpdateChestCloseUp(false);
    UpdateKrakenCageCloseUp(false);
    UpdateLuminaireCloseUp(false);
    UpdateCageHoResult();
}

// Does nothing until the hidden-object search is complete; after that the search can't be entered
// again from the temple.
void CE_TempleRuins::UpdateCageHoResult() {
    if (!IsHidenSceneComplete(kSearchId)) return;
    MarkHintDone(kHintSearch);
    DisableCatcher(kSearchCatcher);
}

void CE_TempleRuins::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    // Posted by UpdateKrakenCageCloseUp one second after the key turns, so that the sound falls
    // together with the door and not with the click.
    if (id == kLatchEvent) PlaySound("CE-TempleRuins/open_metal_gate_latch_uw");
}

// ---- Restore routines ----

void CE_TempleRuins::UpdateChestCloseUp(bool remark) {
    if (remark) HoMsg::ShowText(L"BB_CE_TEMPLERUINS_CHEST_CU", 0.0f);
    CloseUpLoaderBase* open = OpenedCloseUp(kChestCloseUp);
    const int crowbar = TempleStep(kCrowbarKey);
    const int gems = TempleStep(kGemsKey);
    const int scepter = TempleStep(kScepterKey);

    if (crowbar == 0) {
        if (open != nullptr) {
            // While the lid is shut, clicks must not reach the items under it.
            open->DisableCatcher(kScepterCatcher);
            open->DisableCatcher(kGemsCatcher);
        }
        for (const char* name : {kChestOpened, kCoverUp, kLockOpen, kScepterInChest})
            HideObject(name, 0.0f, 0.0f);
    } else {
        if (open != nullptr) {
            // Fades run only with the close-up open, so their flags are not used up by a restore
            // on entry, when the player would see nothing of the fade.
            TempleHideOnce(open, kChestLid, 0.5f, kChestFaded);
            open->EnableCatcher(kScepterCatcher);
            open->EnableCatcher(kGemsCatcher);
            open->DisableCatcher(kCrowbarCatcher);
        }
        HideObject(kChestClosed, 0.0f, 0.0f);
        for (const char* name : {kChestOpened, kCoverUp, kLockOpen, kScepterInChest})
            ShowObject(name, 0.0f, 0.0f);
    }

    if (gems == 1 && open != nullptr) {
        open->DisableCatcher(kGemsCatcher);
        TempleHideOnce(open, kGemsInChest, 0.3f, kGemsFaded);
    }

    if (scepter == 1) {
        if (open != nullptr) {
            open->DisableCatcher(kScepterCatcher);
            TempleHideOnce(open, kScepterInCloseUp, 0.3f, kScepterFaded);
        }
        HideObject(kScepterInChest, 0.0f, 0.0f);
        // Tested inside the scepter block, yet it works for either order of taking, since each
        // take runs the whole routine again. The delay of 2 seconds leaves room for the 0.3 second
        // fade of the last item.
        if (gems == 1) {
            if (open != nullptr) open->CloseAfterDelay(2.0f);
            DisableCatcher(kChestCatcher);
        }
    }
}

// The key step runs from 0 (no key) over 1 (key in the lock) to 2 (turned). The temple's cage
// catcher and search catcher swap roles at step 2; before that the search stays closed. Any other
// value changes nothing.
void CE_TempleRuins::UpdateKrakenCageCloseUp(bool remark) {
    if (remark) HoMsg::ShowText(L"BB_CE_TEMPLERUINS_CAGE_CU", 0.0f);
    CloseUpLoaderBase* open = OpenedCloseUp(kCageCloseUp);
    const int key = TempleStep(kKeyKey);
    if (key == 0) {
        if (open != nullptr) {
            for (const char* name : {kDoorIsOpen, kKeyTurned, kKeyInLock})
                open->HideObject(name, 0.0f);
            // There is nothing to turn until the key has been put in; step 1 enables this catcher
            // and disables the one that takes the key.
            open->DisableCatcher(kTurnCatcher);
        }
        DisableCatcher(kSearchCatcher);
        HideObject(kDoorsOpen, 0.0f, 0.0f);
    } else if (key == 1) {
        if (open != nullptr) {
            open->HideObject(kDoorIsOpen, 0.0f);
            open->HideObject(kKeyTurned, 0.0f);
            open->ShowObject(kKeyInLock, 0.0f);
            open->DisableCatcher(kKeyCatcher);
            open->EnableCatcher(kTurnCatcher);
        }
        DisableCatcher(kSearchCatcher);
        HideObject(kDoorsOpen, 0.0f, 0.0f);
    } else if (key == 2) {
        if (open != nullptr) {
            // The key turns; the latch clicks a second later and the door swings open.
            open->ShowObject(kKeyTurned, 0.0f);
            // This part needs the open close-up, so re-entering the temple at step 2 shows the
            // open doors without replaying the latch and without closing anything.
            PostSceneEvent(kLatchEvent, 1.0f);
            if (BaseGameObj* door = open->FindObject(kDoorIsOpen)) door->FadeToDelayed(1.0f, 255, 0.5f);
            open->CloseAfterDelay(2.0f);
        }
        // The close-up has served its purpose. With its catcher off and the search catcher on, a
        // click on the cage now leads to the search.
        DisableCatcher(kCageCatcher);
        EnableCatcher(kSearchCatcher);
        ShowObject(kDoorsOpen, 0.0f, 0.0f);
        HideObject(kDoors, 0.0f, 0.0f);
    }
}

// Restores the lantern corner from the oyster, sphere, luminaire and fish steps. The blocks run
// from the earliest state to the latest, so a later one overrides what an earlier one enabled or
// showed.
void CE_TempleRuins::UpdateLuminaireCloseUp(bool remark) {
    // Started on every call, even when the fish are already caught; the fish block near the end
    // stops it again, so that block must stay below this line.
    PlayVao(kRuinsUpVao, 0.0f);
    if (remark) HoMsg::ShowText(L"BB_CE_TEMPLERUINS_LUMINAIRE_CU", 0.0f);
    CloseUpLoaderBase* open = OpenedCloseUp(kLuminaireCloseUp);
    const int oyster = TempleStep(kOysterKey);
    const int sphere = TempleStep(kSphereKey);
    const int luminaire = TempleStep(kLuminaireKey);
    const int fish = TempleStep(kFishKey);
    if (fish == 1) DisableCatcher(kFishCatcher);

    if (oyster == 0) {
        // The note can be reached only after the oyster has been taken from it.
        if (open != nullptr) open->DisableCatcher(kNotesCatcher);
    } else {
        if (open != nullptr) {
            TempleHideOnce(open, kOysterInCloseUp, 0.3f, kOysterFaded);
            open->EnableCatcher(kNotesCatcher);
            open->DisableCatcher(kOysterCatcher);
        }
        HideObject(kOysterInTemple, 0.0f, 0.0f);
    }

    if (sphere == 0) {
        if (open != nullptr) {
            // Sphere step 0 means the lantern is still empty: neither closing its cage nor taking
            // it makes sense yet, and the lights stay out.
            open->DisableCatcher(kSphereSetCatcher);
            open->DisableCatcher(kTakeLuminaireCatcher);
        }
        for (const char* name : {kLight5, kLight4, kLanternClosed, kLanternLit})
            HideObject(name, 0.0f, 0.0f);
    } else if (sphere == 1 && open != nullptr) {
        TempleHideOnce(open, kLanternOpen, 0.3f, kLanternFaded);
        // With the sphere in, the only next move is to close the cage. Taking the lantern waits
        // for step 2.
        open->EnableCatcher(kSphereSetCatcher);
        open->DisableCatcher(kTakeLuminaireCatcher);
        open->DisableCatcher(kSphereCatcher);
        ShowObject(kLight5, 0.0f, 0.0f);
        ShowObject(kLight4, 0.0f, 0.0f);
        HideObject(kLanternClosed, 0.0f, 0.0f);
        ShowObject(kLanternLit, 0.0f, 0.0f);
        HideObject(kLantern, 0.0f, 0.0f);
    } else if (sphere == 2 && open != nullptr) {
        // Both pictures are removed at once and without a flag, which leaves the shut lantern to
        // be seen.
        open->HideObject(kLanternOpen, 0.0f);
        open->HideObject(kLanternSphere, 0.0f);
        ShowObject(kLanternClosed, 0.0f, 0.0f);
        HideObject(kLanternLit, 0.0f, 0.0f);
        HideObject(kLantern, 0.0f, 0.0f);
        open->DisableCatcher(kSphereSetCatcher);
        open->EnableCatcher(kTakeLuminaireCatcher);
        open->DisableCatcher(kSphereCatcher);
    }

    // Must come after the sphere blocks: sphere step 2 has just enabled the take catcher and shown
    // the closed lantern, and both have to go once the luminaire is in the inventory.
    if (luminaire == 1) {
        if (open != nullptr) {
            open->DisableCatcher(kTakeLuminaireCatcher);
            open->HideObject(kLanternShut, 0.0f);
        }
        for (const char* name : {kLanternClosed, kLanternLit, kLantern, kLight5, kLight4})
            HideObject(name, 0.0f, 0.0f);
    }

    if (fish == 1) {
        for (const char* name : {kRuinsUpVao, kRuinsDownVao})
            if (VertexAnimObj* vao = FindObjectAs<VertexAnimObj>(name)) vao->StopAnimation(true);
    }

    // Closes the corner when the luminaire, the shell and the oyster are all taken, in whatever
    // order. The note's hint is marked too, because the catcher that leads here is switched off
    // and the hint could otherwise remain open for a note that was never read.
    if (luminaire == 1 && IsLuminaireShellTaked() && oyster == 1) {
        if (open != nullptr) open->Close();
        DisableCatcher(kLuminaireCatcher);
        MarkHintDone(kHintLuminaireNote);
    }
}

// ---- Close-ups ----

void CE_TempleRuins::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kChestCloseUp) {
        // The lock's patch lets clicks through to the crowbar's catcher under it.
        if (CloseUpLoaderBase* open = OpenedCloseUp(kChestCloseUp))
            if (BaseGameObj* patch = open->FindObject(kLockPatch)) patch->SetClickable(false);
        // Passing true speaks the opening line. The restore is needed here because the one on
        // entry ran without an open close-up and could not set the pictures inside it.
        UpdateChestCloseUp(true);
    } else if (closeUpName == kCageCloseUp) {
        UpdateKrakenCageCloseUp(true);
    } else if (closeUpName == kLuminaireCloseUp) {
        UpdateLuminaireCloseUp(true);
    } else if (closeUpName == kNoteCloseUp) {
        // Opening the note is enough for the hint; the journal entry is added only by the click on
        // kReadNoteCatcher.
        MarkHintDone(kHintLuminaireNote);
        HoMsg::ShowText(L"BB_CE_TEMPLERUINS_LUMINAIRE_NOTE_CU", 0.0f);
    }
}

void CE_TempleRuins::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    // Collectibles other than the luminaire shell are left to the base class. The shell may be the
    // last of the three things the corner waits for, so the restore runs again to decide whether
    // to close it.
    if (obj == nullptr || obj->GetName() != StringToWString(kLuminaireShell)) return;
    SetSceneBool(kShellKey, true);
    UpdateLuminaireCloseUp(true);
}

// ---- Animations ----

void CE_TempleRuins::OnVaoFinished(VertexAnimObj* obj) {
    if (obj != nullptr) KeySceneBase::OnVaoFinished(obj);
    // A null object counts as the end of the chest animation and is kept from the base class.
    if (obj == nullptr || IsTempleVao(obj, kChestVao)) {
        FinishChest();
    } else if (IsTempleVao(obj, kRuinsUpVao)) {
        // The two ruins animations hand over to each other: the end of one starts the other and
        // hides the one that ended. This goes on until the fish step makes UpdateLuminaireCloseUp
        // stop both.
        PlayVao(kRuinsDownVao, 0.0f);
        HideObject(kRuinsUpVao, 0.0f, 0.0f);
    } else if (IsTempleVao(obj, kRuinsDownVao)) {
        PlayVao(kRuinsUpVao, 0.0f);
        HideObject(kRuinsDownVao, 0.0f, 0.0f);
    }
}

// Completes the crowbar step, either at the end of the chest animation or straight from the click
// when there is none. It releases the GUI level taken by the click. The crowbar is used up and its
// step saved only here, so leaving during the animation keeps the step at 0.
void CE_TempleRuins::FinishChest() {
    MarkHintDone(kHintChest);
    SetGuiLevel(0);
    InventoryPanelBase* panel = GetInventoryPanel();
    if (panel != nullptr) panel->ConsumeHandItem();
    // Undoes the HideHandItem of the crowbar click. The cast also covers a missing panel, since
    // dynamic_cast of null gives null.
    if (auto* full = dynamic_cast<InventoryPanel*>(panel)) full->ShowHandItem(kHeldFade);
    // The step has to be written before the restore, which reads it back.
    SetSceneInt(kCrowbarKey, 1);
    UpdateChestCloseUp(false);
}

// ---- Clicks ----

void CE_TempleRuins::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name != kFishCatcher) return;
    const std::wstring held = HeldItem();
    InventoryPanelBase* panel = GetInventoryPanel();
    // Either luminaire catches the fish. The empty one is consumed, since the filled one replaces
    // it; for the filled one the hand is only cancelled. Both ways then add the filled luminaire.
    if (held == kLuminaire || held == kFishesLuminaire) {
        MarkHintDone(kHintFish);
        MarkHintDone(kHintFish2);
        PlaySound("CE-TempleRuins/catch_fish");
        if (panel != nullptr) {
            if (held == kLuminaire)
                panel->ConsumeHandItem();
            else
                panel->CancelHandItem();
        }
        Give(kFishesLuminaire);
        // With this step set, the restore below disables the fish catcher and stops both
        // animations.
        SetSceneInt(kFishKey, 1);
        UpdateLuminaireCloseUp(false);
    } else if (held == kTempleNothing) {
        HoMsg::ShowWrongItem(L"BB_CE_TEMPLERUINS_USE_LUMINAIRE", 0.0f);
    } else {
        SayWrongItem();
    }
}

// All branches follow one pattern: test the hand, write the step, then restore. Taking and turning
// need an empty hand; the sphere, crowbar and key branches need their own item, give a hint for an
// empty hand and refuse anything else.
void CE_TempleRuins::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    const bool empty = held == kTempleNothing;
    InventoryPanelBase* panel = GetInventoryPanel();

    if (name == kOysterCatcher) {
        if (!empty) return SayWrongItem();
        if (TempleStep(kOysterKey) != 0) return; // given once
        MarkHintDone(kHintOyster);
        Give(kOyster);
        SetSceneInt(kOysterKey, 1);
        UpdateLuminaireCloseUp(false);
    } else if (name == kReadNoteCatcher) {
        if (!empty) return SayWrongItem();
        JournalSystem::AddNote(true, kNoteLuminaire, this);
        SetSceneInt(kNoteKey, 1);
        // Runs before the close-up is closed.
        UpdateLuminaireCloseUp(false);
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    } else if (name == kSphereCatcher) {
        if (held == kSphere) {
            if (panel != nullptr) panel->ConsumeHandItem();
            MarkHintDone(kHintSphere);
            PlaySound("CE-TempleRuins/insert_glass");
            // Moves the sphere step from 0 to 1; closing the cage moves it to 2, and only then can
            // the luminaire be taken.
            SetSceneInt(kSphereKey, 1);
            UpdateLuminaireCloseUp(false);
        } else if (empty) {
            HoMsg::ShowWrongItem(L"BB_CE_TEMPLERUINS_USE_CRYSTAL_SPHERE", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kSphereSetCatcher) {
        if (!empty) return SayWrongItem();
        PlaySound("CE-TempleRuins/close_metal_cage");
        SetSceneInt(kSphereKey, 2);
        MarkHintDone(kHintCage);
        UpdateLuminaireCloseUp(false);
    } else if (name == kTakeLuminaireCatcher) {
        if (!empty) return SayWrongItem();
        if (TempleStep(kLuminaireKey) != 0) return; // given once
        MarkHintDone(kHintLuminaire);
        Give(kLuminaire);
        SetSceneInt(kLuminaireKey, 1);
        UpdateLuminaireCloseUp(false);
    } else if (name == kCrowbarCatcher) {
        if (held == kCrowbar) {
            // The crowbar is hidden from the hand but not consumed yet; FinishChest does that when
            // the lid is open.
            if (auto* full = dynamic_cast<InventoryPanel*>(panel)) full->HideHandItem(kHeldFade);
            PlaySound("CE-TempleRuins/open_chest");
            CloseUpLoaderBase* closeUp = OpenedCloseUp(kChestCloseUp);
            // Holds the input while the lid moves. Every way out of this branch must reach
            // FinishChest, which sets the level back to 0.
            SetGuiLevel(1);
            if (closeUp != nullptr && closeUp->FindVertexAnimObj(kChestVao) != nullptr) {
                closeUp->PlayVao(kChestVao, 0.0f);
            } else {
                // Without the lid's animation the chest opens at once rather than holding the input.
                logMessage("CE_TempleRuins: no %s in the chest; it opens at once", kChestVao);
                FinishChest();
            }
        } else if (empty) {
            PlaySound("CE-TempleRuins/click_skeleton_lock_uw");
            HoMsg::ShowWrongItem(L"BB_CE_UNDERWATER_PLATEAU_USE_CROWBAR", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kScepterCatcher) {
        if (!empty) return SayWrongItem();
        if (TempleStep(kScepterKey) != 0) return; // given once
        MarkHintDone(kHintScepter);
        Give(kScepter);
        SetSceneInt(kScepterKey, 1);
        UpdateChestCloseUp(false);
    } else if (name == kGemsCatcher) {
        if (!empty) return SayWrongItem();
        if (TempleStep(kGemsKey) != 0) return; // given once
        MarkHintDone(kHintGems);
        Give(kGems);
        SetSceneInt(kGemsKey, 1);
        UpdateChestCloseUp(false);
    } else if (name == kKeyCatcher) {
        if (held == kCageKey) {
            PlaySound("CE-TempleRuins/key_metal_insert");
            MarkHintDone(kHintKeyIn);
            if (panel != nullptr) panel->ConsumeHandItem();
            SetSceneInt(kKeyKey, 1);
            UpdateKrakenCageCloseUp(false);
        } else if (empty) {
            PlaySound("CE-TempleRuins/click_skeleton_lock_uw");
            HoMsg::ShowWrongItem(L"BB_CE_UNDERWATER_PLATEAU_USE_KEY", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kTurnCatcher) {
        if (!empty) return SayWrongItem();
        // The turn catcher stays enabled at step 2 while the close-up waits 2 seconds to close.
        // Without this test another click would replay the sound and post the latch again.
        if (TempleStep(kKeyKey) == 2) return; // turned once
        PlaySound("CE-TempleRuins/turn_locker_uw");
        MarkHintDone(kHintKeyTurned);
        SetSceneInt(kKeyKey, 2);
        UpdateKrakenCageCloseUp(false);
    }
}

} // namespace Tide
