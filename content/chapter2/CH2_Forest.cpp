/*
 * Runs the forest and its close-ups (broken water jet, steam plane, stream, exhibit box) from
 * saved flags. Clicks, pick-ups and finished animations save a flag and then call the matching
 * Update routine, which sets catchers, patches and pick-ups from the flags. The same routines run
 * on entering the forest and on opening a close-up, so both show the saved progress. Filling the
 * jets, unscrewing the box and the butterfly's flight raise the GUI level to 1, and each has its
 * own way back to 0.
 */
#include "content/chapter2/CH2_Forest.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace {

// The forest itself.
constexpr const char* kForestButterflyVao = "VAO_BUTTERFLY";
constexpr const char* kForestButterflyFliesVao = "VAO_BUTTERFLY_GO_AWAY";
constexpr const char* kForestJetsPatch = "CH2-Forest_waterjets-patch_f";
constexpr const char* kForestBoxPatch = "CH2-Forest_box-patch_f";

// The broken water jet.
constexpr const char* kForestPatchCatcher = "CU1_CATCHER_PATCH";
constexpr const char* kForestJetCloseUpPatch = "CH2-Forest-BrokenWaterJetCU_waterjets-patch_f";
constexpr const char* kForestJetLamp = "CH2-Forest-BrokenWaterJetCU_lamp_lm2";
constexpr const char* kForestEmptyJetsPickUp = "inv_CH2-EMPTY-WATERJETS_o";

// The steam plane and its book.
constexpr const char* kForestBookCatcher = "CU2_CATCHER_BOOK";
constexpr const char* kForestBookPageCatcher = "CU2_CATCHER";

// The stream.
constexpr const char* kForestStreamCatcher = "CU3_CATCHER";
constexpr const char* kForestFillingVao = "VAO_EMPTY_WATER_JETS";

// The exhibit box and its note.
constexpr const char* kForestBoxUseCatcher = "CU4_CATCHER_USE_OBJ";
constexpr const char* kForestLidCatcher = "CU4_CATCHER_CLICK";
constexpr const char* kForestNoteCatcher = "CU4_CATCHER_CU";
constexpr const char* kForestKnifeVao = "VAO_KNIFE";
constexpr const char* kForestNoteInBox = "CH2-Forest-ExhibitBoxCU_blank-isight_f";
constexpr const char* kForestBoxCover = "CH2-Forest-ExhibitBoxCU_cover-box_f";
constexpr const char* kForestCopperManPickUp = "inv_CH2-COPPER-MAN_o";
constexpr const char* kForestLetterCatcher = "CU44_CATCHER_CLICK";

// What HeldItem returns for an empty hand; the click handlers compare with it.
constexpr const wchar_t* kForestNothing = L"NOTHING";
constexpr const wchar_t* kForestTryElse = L"bb_you_must_try_something_else";
constexpr const wchar_t* kForestAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";

// A flag that was never saved reads as false, so in a new game each step counts as not done.
bool ForestSaved(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Flags are only ever set here, never cleared, so the Update routines can test for the latest step
// reached.
void ForestSave(const wchar_t* key) {
    SetSceneBool(key, true);
}

// A pick-up the close-up does not have is skipped.
void SetPickUpMouse(CloseUpLoaderBase* closeUp, const char* name, bool enabled) {
    if (BaseGameObj* item = closeUp->FindObject(name)) item->SetMouseEnabled(enabled);
}

} // namespace

CH2_Forest::CH2_Forest(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH2_Forest::Create(TideAppBase* app) {
    return new CH2_Forest(app, kBackSceneId);
}

// Callers save the step's flag before this, so the progress is already recorded when the item
// leaves the hand.
void CH2_Forest::ConsumeHeld() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
}

// ---- Entering ----

void CH2_Forest::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kForestAmbient, true);
    LoopSound("CH2-Forest/parrot_loop", 5.0f);
    // When no close-up is open, the Update routines change only the forest's own catchers and
    // patches.
    UpdateBrokenWaterJet(0.0f);
    UpdateBrokenSteamplane();
    UpdateStream();
    UpdateExhibitBox(0.0f);
    CheckForestHoDone();
    UpdateButterfly();
}

// ---- Update routines ----

void CH2_Forest::UpdateBrokenWaterJet(float fadeTime) {
    // The jets can be picked up only after the piston was used. Piston used: the close-up's patch
    // goes, its catcher is off and the pick-up is on. Jets taken: the close-up closes and the
    // forest loses its patch and catcher too.
    const bool jetsTaken = ForestSaved(kEmptyJetsTakenKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kWaterJetCloseUp)) {
        if (!ForestSaved(kPistonUsedKey)) {
            SetPickUpMouse(closeUp, kForestEmptyJetsPickUp, false);
        } else {
            closeUp->HideObject(kForestJetCloseUpPatch, fadeTime);
            SetPickUpMouse(closeUp, kForestEmptyJetsPickUp, true);
            closeUp->DisableCatcher(kForestPatchCatcher);
        }
        if (jetsTaken) {
            closeUp->HideObject(kForestJetLamp, fadeTime);
            closeUp->Close();
        }
    }
    if (jetsTaken) {
        DisableCatcher(kWaterJetCatcher);
        HideObject(kForestJetsPatch, 0.0f, 0.0f);
    }
}

// The book and the phosphorus can be dealt with in either order. With only the book read, just its
// catcher goes off; the close-up closes and the forest catcher is disabled once both flags are
// set.
void CH2_Forest::UpdateBrokenSteamplane() {
    const bool bookRead = ForestSaved(kBookReadKey);
    const bool done = bookRead && ForestSaved(kPhosphorusTakenKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kSteamplaneCloseUp)) {
        if (bookRead) closeUp->DisableCatcher(kForestBookCatcher);
        if (done) closeUp->Close();
    }
    if (done) DisableCatcher(kSteamplaneCatcher);
}

// Three flags drive the stream: empty jets used, filling ended, full jets given. Used but not
// filled plays the animation, also when the close-up is opened again before the filling has ended.
// Filled but not given hands over the item.
void CH2_Forest::UpdateStream() {
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kStreamCloseUp)) {
        const bool filled = ForestSaved(kFillingEndedKey);
        if (ForestSaved(kEmptyJetsUsedKey) && !filled) {
            PlaySound("CH2-Forest/water_pump");
            VertexAnimObj* filling = closeUp->FindVertexAnimObj(kForestFillingVao);
            if (filling != nullptr) {
                // Input is held from here until FillingEnded sets the level back to 0.
                SetGuiLevel(1);
                closeUp->PlayVao(kForestFillingVao, 0.0f);
            } else {
                // Without the animation the jets are full at once rather than holding the input.
                logMessage("CH2_Forest: no %s in %s; the water jets fill at once", kForestFillingVao,
                           kStreamCloseUp);
                // FillingEnded calls UpdateStream itself, so this pass must stop here. The null
                // says there is no animation to hide.
                FillingEnded(nullptr);
                return;
            }
        } else if (filled && !ForestSaved(kWaterJetsGivenKey)) {
            if (InventoryPanelBase* panel = GetInventoryPanel())
                panel->AddItem(kWaterJets, 0.0f, 0.0f, 0.0f, 0.0f, false);
            closeUp->Close();
            // Must be saved before the call below: with the flag still unset, a pass that finds
            // the close-up open would add the jets again. With it set, that call only disables the
            // forest's catcher.
            ForestSave(kWaterJetsGivenKey);
            MarkHintDone(kHintWaterJets);
            UpdateStream();
            return;
        }
    }
    if (ForestSaved(kWaterJetsGivenKey)) DisableCatcher(kStreamCatcher);
}

// The box goes through knife used, screws out, lid open, then note and copper man. Each pass sets
// the state again from the flags, so it can be called after any step.
void CH2_Forest::UpdateExhibitBox(float fadeTime) {
    const bool lidOpen = ForestSaved(kLidOpenKey);
    const bool copperManTaken = ForestSaved(kCopperManTakenKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kBoxCloseUp)) {
        // The note starts hidden and unclickable on each pass; only an open lid with the note
        // still unread brings it back below.
        closeUp->DisableCatcher(kForestNoteCatcher);
        closeUp->HideObject(kForestNoteInBox, 0.0f);

        if (ForestSaved(kKnifeUsedKey)) {
            if (!ForestSaved(kUnscrewEndedKey)) {
                PlaySound("CH2-Forest/wood_screw");
                VertexAnimObj* knife = closeUp->FindVertexAnimObj(kForestKnifeVao);
                if (knife != nullptr) {
                    // Held until UnscrewingEnded sets the level back to 0.
                    SetGuiLevel(1);
                    closeUp->PlayVao(kForestKnifeVao, 0.0f);
                } else {
                    // Without the animation the screws are out at once rather than holding the input.
                    logMessage("CH2_Forest: no %s in %s; the box opens at once", kForestKnifeVao,
                               kBoxCloseUp);
                    // UnscrewingEnded runs this routine again with its flag saved, so nothing is
                    // left to do in this pass.
                    UnscrewingEnded(nullptr);
                    return;
                }
            } else {
                closeUp->EnableCatcher(kForestLidCatcher);
                closeUp->HideObject(kForestKnifeVao, 0.0f);
                closeUp->DisableCatcher(kForestBoxUseCatcher);
            }
        } else {
            closeUp->DisableCatcher(kForestLidCatcher);
        }

        if (lidOpen) {
            if (!ForestSaved(kNoteReadKey)) {
                closeUp->EnableCatcher(kForestNoteCatcher);
                closeUp->ShowObject(kForestNoteInBox, fadeTime);
            }
            closeUp->HideObject(kForestBoxCover, fadeTime);
            // Has to come after the knife branch, which enables the lid catcher again on each pass
            // once the screws are out.
            closeUp->DisableCatcher(kForestLidCatcher);
            SetPickUpMouse(closeUp, kForestCopperManPickUp, true);
        } else {
            SetPickUpMouse(closeUp, kForestCopperManPickUp, false);
        }

        if (copperManTaken) closeUp->Close();
    }
    // The forest's patch goes with the lid, but the box can still be opened until the copper man
    // is taken.
    if (lidOpen) HideObject(kForestBoxPatch, 0.0f, 0.0f);
    if (copperManTaken) DisableCatcher(kBoxCatcher);
}

// Reads a profile value, not one of the scene's flags. It is called only from InitScene, so a
// finished search shows the next time the forest is entered.
void CH2_Forest::CheckForestHoDone() {
    // Only the value the completed search writes counts.
    if (GetProfileInt(kSearchCompleteKey, 0) != 1) return;
    DisableCatcher(kSearchCatcher);
    MarkHintDone(kHintSearch);
}

// Runs on entering, when the flight has ended, and at once when there is no flight animation.
void CH2_Forest::UpdateButterfly() {
    if (!ForestSaved(kButterflyGoneKey)) return;
    DisableCatcher(kButterflyCatcher);
    HideObject(kForestButterflyVao, 0.0f, 0.0f);
    HideObject(kForestButterflyFliesVao, 0.0f, 0.0f);
}

// ---- Timed events ----

void CH2_Forest::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    if (id != kEventOpenBox) return;
    // Ends the hold begun by the click on the butterfly. The level and the catcher are set first,
    // so the click sent below meets a box that is ready for it.
    SetGuiLevel(0);
    EnableCatcher(kBoxCatcher);
    // The box opens for the player, as a click on it would.
    MotionCatcher* box = FindCatcher(kBoxCatcher);
    // Button 0 and one click, at the catcher's own position, stand for a single left click.
    if (box != nullptr && box->GetMouseListener() != nullptr)
        box->GetMouseListener()->OnMouseDown(box, box->GetX(), box->GetY(), 0, 1);
}

// ---- Clicks in the forest ----

void CH2_Forest::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name != kButterflyCatcher) return;
    if (HeldItem() != kForestNothing) {
        HoMsg::ShowText(kForestTryElse, 0.0f);
        return;
    }
    PlaySound("CH2-Forest/butterfly_click");
    // This event, not the end of the flight, gives the input back, so a missing animation cannot
    // leave it held.
    PostSceneEvent(kEventOpenBox, kOpenBoxDelay);
    SetGuiLevel(1);
    // Saved at the click rather than after the flight, so a butterfly that was clicked stays gone
    // if the forest is entered again.
    ForestSave(kButterflyGoneKey);
    HideObject(kForestButterflyVao, 0.0f, 0.0f);
    if (FindObjectAs<VertexAnimObj>(kForestButterflyFliesVao) != nullptr)
        PlayVao(kForestButterflyFliesVao, 0.0f);
    else
        UpdateButterfly();
}

// ---- Clicks in the close-ups ----

void CH2_Forest::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    // Read once at the start, because ConsumeHeld empties the hand further down. Catchers that
    // need an item have three answers: the right item does the step, an empty hand gets a message
    // of that catcher's own, and anything else gets the general one.
    const std::wstring held = HeldItem();
    const bool empty = held == kForestNothing;
    if (name == kForestPatchCatcher) {
        if (held == kPiston) {
            PlaySound("CH2-Forest/insert_metal_detail");
            ForestSave(kPistonUsedKey);
            ConsumeHeld();
            UpdateBrokenWaterJet(kStepFade);
            MarkHintDone(kHintPiston);
        } else if (empty) {
            HoMsg::ShowWrongItem(L"BB_CH2_FOREST_USE_PISTON", 0.0f);
        } else {
            HoMsg::ShowText(kForestTryElse, 0.0f);
        }
    } else if (name == kForestBookPageCatcher) {
        if (!empty) {
            HoMsg::ShowText(kForestTryElse, 0.0f);
            return;
        }
        // Saved before closing, because OnCloseUpClosed calls UpdateBrokenSteamplane for the book,
        // and that reads this flag.
        ForestSave(kBookReadKey);
        MarkHintDone(kHintBook);
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    } else if (name == kForestStreamCatcher) {
        if (held == kEmptyWaterJets) {
            ForestSave(kEmptyJetsUsedKey);
            ConsumeHeld();
            UpdateStream();
            MarkHintDone(kHintFillJets);
        } else if (empty) {
            PlaySound("CH2-Forest/collect_water_01");
            HoMsg::ShowWrongItem(L"BB_CH2_FOREST_USE_EMPTY_WATERJET", 0.0f);
        } else {
            HoMsg::ShowText(kForestTryElse, 0.0f);
        }
    } else if (name == kForestBoxUseCatcher) {
        if (held == kPocketKnife) {
            ForestSave(kKnifeUsedKey);
            ConsumeHeld();
            // Starts the unscrewing; the lid becomes clickable only when that has ended.
            UpdateExhibitBox(kStepFade);
            MarkHintDone(kHintKnife);
        } else if (empty) {
            PlaySound("CH2-Forest/click_wood");
            HoMsg::ShowWrongItem(L"BB_CH2_FOREST_USE_POCKET_KNIFE", 0.0f);
        } else {
            HoMsg::ShowText(kForestTryElse, 0.0f);
        }
    } else if (name == kForestLidCatcher) {
        if (!empty) {
            HoMsg::ShowText(kForestTryElse, 0.0f);
            return;
        }
        ForestSave(kLidOpenKey);
        MarkHintDone(kHintLid);
        UpdateExhibitBox(kStepFade);
    } else if (name == kForestLetterCatcher) {
        if (!empty) {
            HoMsg::ShowText(kForestTryElse, 0.0f);
            return;
        }
        // No flag is saved here: OnCloseUpClosed marks the note as read, however the letter was
        // closed.
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    }
}

// ---- Close-ups opened and closed ----

void CH2_Forest::OnCloseUpOpened(const std::string& closeUpName) {
    // The Update routines skip a close-up that is not open, so its state is set now. A fade time
    // of 0 shows earlier steps as already done.
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kWaterJetCloseUp) {
        HoMsg::ShowText(L"BB_CH2_FOREST_CU_BROKEN_WATERJET", 0.0f);
        UpdateBrokenWaterJet(0.0f);
    } else if (closeUpName == kSteamplaneCloseUp) {
        HoMsg::ShowText(L"BB_CH2_FOREST_CU_BROKEN_STEAMPLANE", 0.0f);
        UpdateBrokenSteamplane();
    } else if (closeUpName == kStreamCloseUp) {
        HoMsg::ShowText(L"BB_CH2_FOREST_CU_STREAM", 0.0f);
        UpdateStream();
    } else if (closeUpName == kBoxCloseUp) {
        HoMsg::ShowText(L"BB_CH2_FOREST_CU_BOX", 0.0f);
        UpdateExhibitBox(0.0f);
    }
}

void CH2_Forest::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kBookCloseUp) {
        JournalSystem::AddNote(true, kNoteBook, this);
        UpdateBrokenSteamplane();
    } else if (closeUpId == kLetterCloseUp) {
        ForestSave(kNoteReadKey);
        MarkHintDone(kHintNote);
        // With the note read, this pass leaves it hidden and its catcher off in the box.
        UpdateExhibitBox(kStepFade);
    }
}

// ---- Pick-ups ----

void CH2_Forest::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    // In each branch the flag comes before the update, which reads it. For the copper man,
    // UpdateExhibitBox then closes the box and disables its catcher in the forest.
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kEmptyWaterJets) {
        ForestSave(kEmptyJetsTakenKey);
        MarkHintDone(kHintEmptyJets);
        UpdateBrokenWaterJet(kStepFade);
    } else if (itemId == kPhosphorus) {
        ForestSave(kPhosphorusTakenKey);
        MarkHintDone(kHintPhosphorus);
        UpdateBrokenSteamplane();
    } else if (itemId == kCopperMan) {
        ForestSave(kCopperManTakenKey);
        MarkHintDone(kHintCopperMan);
        UpdateExhibitBox(kStepFade);
    }
}

// ---- Animations ----

void CH2_Forest::FillingEnded(VertexAnimObj* vao) {
    // The flag must be saved before UpdateStream runs. Otherwise that would start the animation
    // again or, with no animation, call back here without end.
    ForestSave(kFillingEndedKey);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kStreamCloseUp);
    if (vao != nullptr && closeUp != nullptr) closeUp->HideObject(kForestFillingVao, 0.0f);
    SetGuiLevel(0);
    UpdateStream();
}

void CH2_Forest::UnscrewingEnded(VertexAnimObj* vao) {
    // As with the filling, the flag comes first; UpdateExhibitBox then enables the lid catcher
    // instead of starting the knife again.
    ForestSave(kUnscrewEndedKey);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kBoxCloseUp);
    if (vao != nullptr && closeUp != nullptr) closeUp->HideObject(kForestKnifeVao, 0.0f);
    SetGuiLevel(0);
    UpdateExhibitBox(kStepFade);
}

void CH2_Forest::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    // These names must match the constants used to start the animations. If the filling or knife
    // name differed, its end would go unnoticed and the GUI level would stay at 1.
    if (name == L"VAO_EMPTY_WATER_JETS")
        FillingEnded(obj);
    else if (name == L"VAO_KNIFE")
        UnscrewingEnded(obj);
    else if (name == L"VAO_BUTTERFLY_GO_AWAY")
        UpdateButterfly();
}

} // namespace Tide
