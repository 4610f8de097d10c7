/*
 * Runs a beach scene whose progress lives in saved scene and profile values instead of members.
 * InitScene starts the sounds and clouds, then the update routines turn those values into hidden
 * pictures and switched catchers. A handler that completes a step saves it first and then calls
 * the matching update routine, which reads it back. Steps with playback run in two halves: the
 * click hides the held item and starts an animation or a monologue, and a finish callback saves
 * the result. The dolphin step chains click, monologue, movie and monologue end, and finishes with
 * a change of scene.
 */
#include "content/chapter2/CH2_Shore2.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "framework/cHeavenClouds.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace {

// Scene catchers.
constexpr const char* kShore2WhistleCatcher = "CATHCER_USE_WHISTLE";
constexpr const char* kShore2ForwardCatcher = "CATCHER_TP_FORWARD";
constexpr const char* kShore2PantheonCatcher = "CATCHER_CU_PANTHEON";
constexpr const char* kShore2WaterCatcher = "CATCHER_CU_WATER";
constexpr const char* kShore2SearchCatcher = "CATHCER_TELEPORT_HO";
constexpr const char* kShore2GameCatcher = "CATHCER_TELEPORT_MG";

// Close-up catchers.
constexpr const char* kShore2WallCatcher = "CU_CATCHER";
constexpr const char* kShore2CloseCatcher = "CU1_CATCHER_CLOSE";
constexpr const char* kShore2NoteCatcher = "CU_CATCHER_NOTE";
constexpr const char* kShore2BowlerCatcher = "CATCHER_ADD_BOWLER";

// Pictures.
constexpr const char* kShore2StaffPatch = "CH2-Shore2_staff-patch_f";
constexpr const char* kShore2CylinderPatch = "CH2-Shore2_cylinder-patch_f";
constexpr const char* kShore2Note = "CH2-Shore2_note_f";
constexpr const char* kShore2PantheonNote = "CH2-Shore2-RuinedPantheonCU_note_f";
constexpr const char* kShore2GameDoor = "CH2-Shore2_close-mg_f";
// UpdateWhistleMg hides these together once the mini-game is won, so another horn picture needs
// only an entry here.
constexpr const char* kShore2Horns[] = {"CH2-Shore2_rog-patch_f", "CH2-Shore2_rog1_f", "CH2-Shore2_rog2_f"};
constexpr const char* kShore2WaterVao = "Water_VAO";
constexpr const char* kShore2WaterPatchVao = "WaterPatch_VAO";
constexpr const char* kShore2DolphinMovie = "CUT_SCENE_DOLPHIN";

constexpr const wchar_t* kShore2Staff = L"CH2-WOODEN-STAFF";
constexpr const wchar_t* kShore2Cylinder = L"CH2-CYLINDER";
constexpr const wchar_t* kShore2Bowler = L"CH2-BOWLER";
constexpr const wchar_t* kShore2BowlerWater = L"CH2-BOWLER-WATER";
constexpr const wchar_t* kShore2Whistle = L"CH2-WHISTLE";
// HeldItem is compared with this id to recognise an empty hand, which gets a text about the place
// instead of the reply to an unsuitable item.
constexpr const wchar_t* kShore2Nothing = L"NOTHING";

constexpr const wchar_t* kShore2Ambient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const wchar_t* kShore2DolphinMusic = L"Res/Sounds/Music/ambients2/dolphin_shore2.ogg";

constexpr int kShore2GameWon = 1;

} // namespace

CH2_Shore2::CH2_Shore2(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH2_Shore2::Create(TideAppBase* app) {
    return new CH2_Shore2(app, kBackSceneId);
}

bool CH2_Shore2::IsWhistleUsed() {
    return GetSceneBool(kWhistleUsedKey, false);
}

void CH2_Shore2::SetWhistleUsed() {
    SetSceneBool(kWhistleUsedKey, true);
}

bool CH2_Shore2::IsNoteReaded() {
    return GetSceneBool(kNoteReadKey, false);
}

void CH2_Shore2::SetNoteReaded() {
    SetSceneBool(kNoteReadKey, true);
}

// ---- Entering ----

void CH2_Shore2::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kShore2Ambient, true);
    SetProfileBool(kVisitedKey, true);
    LoopSound("CH2-Shore2/waves_loop", 5.0f);
    LoopSound("CH2-Shore2/water_stream_loop", 5.0f);
    CreateClouds();
    UpdatePantheon(0.0f);
    CheckShore2HoDone();
    UpdateWhistleMg();
    UpdateWhistle();
    // Passing false keeps the text for opening the water close-up from appearing on entry to the
    // scene.
    UpdateWater(false);
}

void CH2_Shore2::CreateClouds() {
    // The clouds are configured before Start, and no pointer is kept, so later code in this class
    // has no handle to adjust them.
    auto* clouds = new cHeavenClouds(this);
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_1", 368.0f, 140.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_6", 400.0f, 236.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_4", 384.0f, 214.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_7", 458.0f, 296.0f, false});
    clouds->SetInitialCount(5);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(21);
    clouds->SetHeightRange(10.0f, 60.0f);
    clouds->SetSpeedRange(0.02f, 0.03f);
    clouds->Start();
}

// ---- Update routines ----

void CH2_Shore2::UpdatePantheon(float fadeTime) {
    // The scene pictures are refreshed on every call, while the note inside the close-up is
    // touched only when the pantheon close-up is the current one.
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    const bool open = closeUp != nullptr && GetCurrentCloseUpName() == kPantheonCloseUp;
    const bool staff = GetSceneBool(kStaffTakenKey, false);
    const bool cylinder = GetSceneBool(kCylinderTakenKey, false);
    const bool noteRead = IsNoteReaded();
    if (open && noteRead) {
        closeUp->DisableCatcher(kShore2NoteCatcher);
        closeUp->HideObject(kShore2PantheonNote, fadeTime);
        // Closing needs the note as well as both items. With staff and cylinder taken but the note
        // unread, the close-up stays open and its note catcher is left alone.
        if (staff && cylinder) closeUp->Close();
    }
    if (staff) HideObject(kShore2StaffPatch, 0.0f, 0.0f);
    if (cylinder) HideObject(kShore2CylinderPatch, 0.0f, 0.0f);
    if (noteRead) HideObject(kShore2Note, 0.0f, 0.0f);
    if (staff && cylinder) DisableCatcher(kShore2PantheonCatcher);
}

void CH2_Shore2::CheckShore2HoDone() {
    // A value that was never written falls back to 0, which leaves the search open.
    if (GetProfileInt(std::wstring(L"CH2-Shore2HO_complete_no_object_name"), 0) != 1) return;
    DisableCatcher(kShore2SearchCatcher);
    MarkHintDone(kHintSearch);
}

void CH2_Shore2::UpdateWhistleMg() {
    const int state = MiniGameState(kMiniGameId);
    // The door and the win are separate stages: an opened door hides only its own picture, while a
    // win also hides the horns and switches the game's catcher off. The win hides the door again
    // so that it does not depend on the door flag.
    if (GetProfileBool(kMiniGameDoorKey, false)) HideObject(kShore2GameDoor, 0.0f, 0.0f);
    if (state != kShore2GameWon) return;
    DisableCatcher(kShore2GameCatcher);
    HideObject(kShore2GameDoor, 0.0f, 0.0f);
    for (const char* horn : kShore2Horns)
        HideObject(horn, 0.0f, 0.0f);
}

void CH2_Shore2::UpdateWhistle() {
    // Exactly one of the two states applies: before the whistle is blown the way forward is shut,
    // afterwards it is open and the whistle catcher is off, so a later visit cannot start the
    // dolphin again.
    if (IsWhistleUsed()) {
        DisableCatcher(kShore2WhistleCatcher);
        EnableCatcher(kShore2ForwardCatcher);
        // The whistle stays in the inventory once blown: its hint action is done by the blowing.
        MarkHintDone(kHintWhistle);
    } else {
        DisableCatcher(kShore2ForwardCatcher);
    }
}

void CH2_Shore2::UpdateWater(bool opening) {
    if (opening) HoMsg::ShowText(L"BB_CH2_SHORE2_CU_WATER_OPEN", 0.0f);
    if (!GetSceneBool(kBowlerFilledKey, false)) return;
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    // The name is checked because another close-up may be the current one, and that one must stay
    // open.
    if (closeUp != nullptr && GetCurrentCloseUpName() == kWaterCloseUp) closeUp->Close();
    DisableCatcher(kShore2WaterCatcher);
}

// ---- Clicks ----

void CH2_Shore2::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name != kShore2WhistleCatcher) return;
    const std::wstring held = HeldItem();
    if (held == kShore2Whistle) {
        // A second click while the dolphin comes starts no second cut-scene.
        if (m_monolog) return;
        // The whistle is only hidden here. OnMonologLinesDone shows it again and cancels the hand
        // instead of consuming it.
        if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(kStepFade);
        PlaySound("CH2-Shore2/whistle");
        // One line carries the whole cut-scene: OnMonologFirstLine starts the movie, and
        // OnMovieFinished asks the monologue to stop after this line, which leads on to
        // OnMonologLinesDone.
        const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, true, -1.0f}};
        auto* monolog = new CutSceneMonolog(this, 2, kDolphinMonolog, lines, this, false, false, true, false);
        m_monolog = monolog->GetRef();
    } else if (held == kShore2Nothing) {
        HoMsg::ShowWrongItem(L"BB_CH2_SHORE2_USE_WHISTLE", 0.0f);
    } else {
        HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
    }
}

void CH2_Shore2::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kShore2WallCatcher) {
        if (held == kShore2Nothing)
            HoMsg::ShowWrongItem(L"BB_CH2_SHORE2_PANTHEON_WALL", 0.0f);
        else
            HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
    } else if (name == kShore2CloseCatcher) {
        // The close-up is closed only with an empty hand; a held item gets a message and the view
        // stays.
        if (held != kShore2Nothing) {
            HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
        } else if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) {
            closeUp->Close();
        }
    } else if (name == kShore2BowlerCatcher) {
        CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
        if (closeUp == nullptr || GetCurrentCloseUpName() != kWaterCloseUp) return;
        if (held == kShore2Bowler) {
            PlaySound("CH2-Shore2/water_collect");
            if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel()))
                panel->HideHandItem(kStepFade);
            // The input stays locked while the water runs. OnVaoFinished sets the level back to 0,
            // so each path from here has to reach it.
            SetGuiLevel(1);
            closeUp->PlayVao(kShore2WaterPatchVao, 0.0f);
            // Only this animation is tested for, because its end completes the filling; the patch
            // animation just plays alongside.
            if (closeUp->FindVertexAnimObj(kShore2WaterVao) != nullptr)
                closeUp->PlayVao(kShore2WaterVao, 0.0f);
            else
                OnVaoFinished(nullptr); // without the animation the filling ends at once
        } else if (held == kShore2Nothing) {
            HoMsg::ShowWrongItem(L"BB_CH2_SHORE2_CU_WATER_ADD_BOWLER", 0.0f);
        } else {
            SayWrongItem();
        }
    }
}

// ---- Animations, pick-ups and the movie ----

void CH2_Shore2::OnVaoFinished(VertexAnimObj* obj) {
    // A null object is the direct call from the click handler when there is no animation, so both
    // the base call and the name test are skipped. Other animations, such as the water patch, stop
    // at the name test.
    if (obj != nullptr) {
        KeySceneBase::OnVaoFinished(obj);
        if (obj->GetName() != L"Water_VAO") return;
    }
    // A visit left while the water runs never gets here: the bowler went back to the panel empty.
    if (GetSceneBool(kBowlerFilledKey, false)) return;
    SetGuiLevel(0);
    SetSceneBool(kBowlerFilledKey, true);
    MarkHintDone(kHintBowler);
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) {
        // Undoes the hiding done at the click, so that the empty bowler is back in the hand when
        // it is consumed and replaced by the filled one.
        panel->ShowHandItem(kStepFade);
        panel->ConsumeHandItem();
        panel->AddItem(kShore2BowlerWater, 0.0f, 0.0f, 0.0f, 0.0f, false);
    }
    // Has to follow the saving of kBowlerFilledKey: UpdateWater returns early while that value is
    // unset.
    UpdateWater(false);
}

void CH2_Shore2::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kShore2Staff) {
        SetSceneBool(kStaffTakenKey, true);
        MarkHintDone(kHintStaff);
    } else if (itemId == kShore2Cylinder) {
        SetSceneBool(kCylinderTakenKey, true);
        MarkHintDone(kHintCylinder);
    } else {
        return;
    }
    // Reached only for the staff and the cylinder; other items return above without a refresh.
    UpdatePantheon(0.0f);
}

void CH2_Shore2::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // Ends the monologue instead of changing the scene directly, so that the saving and the
    // hand-item cleanup in OnMonologLinesDone still happen.
    if (movie != nullptr && movie->GetName() == L"CUT_SCENE_DOLPHIN") m_monolog.StopAfterCurrentLine();
}

// ---- Close-ups ----

void CH2_Shore2::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kPantheonCloseUp) {
        HoMsg::ShowTakeItem(L"BB_CH2_SHORE2_CU_PANTHEON", 0.0f);
        JournalSystem::AddNote(true, kNotePantheon, this);
        UpdatePantheon(0.0f);
    } else if (closeUpName == kWaterCloseUp) {
        LoopSound("CH2-Shore2/water_stream_closeup", 5.0f);
        // The close-up's stream sound replaces the scene's here, and OnCloseUpClosed swaps them
        // back. The two handlers must name the same loops.
        FadeOutLoopingSound("CH2-Shore2/water_stream_loop", 5.0f);
        UpdateWater(true);
    }
}

void CH2_Shore2::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    // The note counts as read when it is closed, not when it is opened. The refresh can then close
    // the pantheon too if both items are already taken.
    if (closeUpId == kNoteCloseUp) {
        MarkHintDone(kHintNote);
        SetNoteReaded();
        UpdatePantheon(0.0f);
    } else if (closeUpId == kWaterCloseUp) {
        FadeOutLoopingSound("CH2-Shore2/water_stream_closeup", 5.0f);
        LoopSound("CH2-Shore2/water_stream_loop", 5.0f);
    }
}

// ---- The dolphin ----

void CH2_Shore2::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kDolphinMonolog) return;
    // The movie is taken out of rendering and added back with 1 before it starts, so the change is
    // in place when playback begins.
    if (BaseGameObj* movie = FindObject(kShore2DolphinMovie)) {
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    PlayMovie(kShore2DolphinMovie, kStepFade);
    Tide::StopAmbient();
    PlayAmbientLoop(kShore2DolphinMusic, false);
}

void CH2_Shore2::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kDolphinMonolog) return;
    // Saved before the scene changes, and before UpdateWhistle, which reads this flag to open the
    // way forward.
    SetWhistleUsed();
    UpdateWhistle();
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) {
        panel->ShowHandItem(kStepFade);
        panel->CancelHandItem();
    }
    ChangeScene(kNextScene, 0.35f);
}

} // namespace Tide
