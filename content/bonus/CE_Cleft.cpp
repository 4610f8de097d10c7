/*
 * Leads the player through the cleft's tasks, from cutting seaweed to opening the submarine's
 * hatch and placing the radio that leads to the radio game. Progress lives in saved steps, from
 * which the Update methods rebuild pictures and catchers at entry, when a close-up opens and after
 * a step. Razor, shovel, welding gun, hammer and hatch button each start an animation with the gui
 * level at 1. Marks on some tracks reach OnVaoEventBegin for changes midway, and OnVaoFinished
 * completes the task. The first visit plays a movie under a monologue with the world hidden.
 */
#include "content/bonus/CE_Cleft.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "hud/MapLocationTable.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace cleft {

// Catchers of the location.
constexpr const char* kRadioPlace = "CATHCER_PUT_RACIA";
constexpr const char* kSeaweedCatcher = "CATHCER_USE_RAZOR";
constexpr const char* kTownWay = "CATHCER_TOWN";
constexpr const char* kGameWay = "CATHCER_MINIGAME";
constexpr const char* kSubmarineWay = "CATHCER_SUBMARINE";
constexpr const char* kCrownSludgeCatcher = "CATCHER_CrownSludgeCU";
constexpr const char* kDarkCaveCatcher = "CATCHER_DarkCaveCU";
constexpr const char* kSubmarineDoorCatcher = "CATCHER_SubmarineDoorCU";

// Pictures, animations and effects of the location.
constexpr const char* kCutGrass[] = {"CE-Cleft_cut-grass_f", "CE-Cleft_cut-grass2_f", "CE-Cleft_cut-grass3_f"};
constexpr const char* kSeaweedIdle = "vao_AlgaesCleftIdle";
constexpr const char* kSeaweedCut = "vao_AlgaesCleftCut";
constexpr const char* kAvalanche = "CE-Cleft_avalanche_f";
constexpr const char* kAvalancheAfter = "CE-Cleft_avalanche2_f";
constexpr const char* kBathyscaph = "CE-Cleft_bathyscaph_f";
constexpr const char* kValve = "CE-Cleft_valve_f";
// The hatch's stages count down as it opens: 3, 2, 1 and then kDoorOpen.
constexpr const char* kDoorStage3 = "CE-Cleft_opened-door3_f";
constexpr const char* kDoorStage2 = "CE-Cleft_opened-door2_f";
constexpr const char* kDoorStage1 = "CE-Cleft_opened-door1_f";
constexpr const char* kDoorOpen = "CE-Cleft_opened-door_f";
constexpr const char* kWeldedHole = "CE-Cleft_hole_f";
constexpr const char* kAnchor = "CE-Cleft_anchor_f";
constexpr const char* kOpenerPicture = "CE-Cleft_CE-LUGGAGE-OPENER_f";
constexpr const char* kCrownPicture = "CE-Cleft_crown_f";
constexpr const char* kSandPatch = "CE-Cleft_sand-patch-02_f";
constexpr const char* kDugHole = "CE-Cleft_hole2_f";
constexpr const char* kLitCave = "CE-Cleft_light-cave_f";
constexpr const char* kKeyPatch = "CE-Cleft_kay-patch_f";
// These bubbles are started at entry until the welding is done. The two effects below depend on
// the radio game instead and are started until its state is 1.
constexpr const char* kSubmarineBubbles = "part_BubblesCleftSubmarine";
constexpr const char* kBubbles = "part_BubblesCleft";
constexpr const char* kBubbles1 = "part_BubblesCleft1";
constexpr const char* kBeginMovie = "video_scene_begin";

// The crown sludge's close-up.
constexpr const char* kShovelCatcher = "CATHCER_USE_SHOVEL";
constexpr const char* kSludgeSand0 = "CE-Cleft-CrownSludgeCU_sand-patch-00_f";
constexpr const char* kSludgeSand1 = "CE-Cleft-CrownSludgeCU_sand-patch-01_f";
constexpr const char* kSludgeSand2 = "CE-Cleft-CrownSludgeCU_sand-patch-02_f";
constexpr const char* kSpade = "vao_Spade";
constexpr const char* kWaterSand = "part_WaterSand";

// The dark cave's close-up.
constexpr const char* kLuminaireCatcher = "CATHCER_USE_LUMINAIRE";
constexpr const char* kDarkness = "CE-Cleft-DarkCaveCU_darkness_f";

// The submarine door's close-up.
constexpr const char* kWeldingCatcher = "CATHCER_USE_WELDING";
constexpr const char* kHammerCatcher = "CATHCER_USE_NAMMER";
constexpr const char* kHatchCatcher = "CATHCER_HATCH";
constexpr const char* kButtonCatcher = "CATHCER_CLICK_ON_BUTTON";
constexpr const char* kSeam = "CE-Cleft-SubmarineDoorCU_seam_f";
constexpr const char* kHolePatch = "CE-Cleft-SubmarineDoorCU_hole-patch_f";
constexpr const char* kHose = "CE-Cleft-SubmarineDoorCU_hose_f";
constexpr const char* kWelding = "vao_Welding";
constexpr const char* kHammerBreak = "vao_HammerBreak";
constexpr const char* kVentyl = "vao_Ventyl";
constexpr const char* kSparks = "part_WeldingSparks";
constexpr const char* kSparks2 = "part_WeldingSparks02";

// HeldItem is compared with this value to recognise an empty hand, which gets a clue instead of
// the wrong-item answer.
constexpr const wchar_t* kCleftNothing = L"NOTHING";
constexpr const wchar_t* kUnderwaterAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";
constexpr const wchar_t* kBeginAmbient = L"Res/Sounds/Music/movies/cracken_against_sub.ogg";
constexpr const char* kBubblesLoop = "CE-Cleft/bubbles_submarine_loop";
constexpr float kBubblesFadeIn = 5.0f;

// Events of the animations' tracks.
constexpr int kFirstMark = -210;
// The spade's, the torch's and the seaweed's tracks share these two ids, so OnVaoEventBegin has to
// check the animation's name before the id means anything.
constexpr int kSecondMark = -220;

// The welding and the hatch are drawn only inside the door's window.
constexpr float kDoorClipX = 604.0f;
constexpr float kDoorClipY = 329.0f;
constexpr float kDoorClipW = 568.0f;
constexpr float kDoorClipH = 386.0f;

// Gives null when the panel is missing or is of another type; callers test for it before they use
// the hand item.
InventoryPanel* CleftPanel(KeySceneBase* scene) {
    return dynamic_cast<InventoryPanel*>(scene->GetInventoryPanel());
}

// Object names are wide strings and the constants here are narrow, hence the conversion. The
// object itself is not tested for null, so callers do that first.
bool CleftVaoIs(const VertexAnimObj* obj, const char* name) {
    return obj->GetName() == StringToWString(name);
}

// Callers add the marks before they play the animation, and OnVaoEventBegin then acts on their
// ids. A missing animation is skipped.
void AddCleftMarks(VertexAnimObj* vao, std::initializer_list<int> events) {
    if (vao == nullptr) return;
    for (int id : events)
        vao->AddMarker(id, nullptr);
}

// Plays the animation and leaves it standing on its last frame.
void StandOnLastCleftFrame(VertexAnimObj* vao) {
    if (vao == nullptr) return;
    vao->PlayAnimation(0.0f);
    const int frames = vao->GetFrameCount();
    // Frames count from 0, so an animation of 40 frames stops on frame 39. One without frames is
    // given frame 0 rather than -1.
    vao->SetFrame(float(frames > 0 ? frames - 1 : 0));
    vao->StopAnimation(false);
}

// Null is accepted here and in StartEffect, so callers can pass on the result of a lookup without
// testing it.
void StopEffectLettingEnd(MagicParticleEffect* effect) {
    if (effect != nullptr) effect->Stop(false);
}

void StartEffect(MagicParticleEffect* effect) {
    if (effect != nullptr) effect->Start();
}

} // namespace cleft

using namespace cleft;

CE_Cleft::CE_Cleft(TideAppBase* app, const std::string& backSceneId) : KeySceneBase(app, backSceneId, true) {}

QuenScene* CE_Cleft::Create(TideAppBase* app) {
    return new CE_Cleft(app, kBackSceneId);
}

// A step that was never written reads as false, so a new game starts with every task still to do.
bool CE_Cleft::Step(const wchar_t* key) {
    return GetSceneBool(key, false);
}

void CE_Cleft::SetStep(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Entering ----

void CE_Cleft::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kUnderwaterAmbient, true);
    if (!Step(kWeldingUsedKey)) StartEffect(FindObjectAs<MagicParticleEffect>(kSubmarineBubbles));
    // A radio game without a saved state reads as 2. The code compares with 1 alone, here and in
    // UpdateRadioState, so any other value counts as not finished.
    const int radioGame = GetProfileInt(kRadioGameStateKey, 2);
    // Read before the step is written below. The later tests in this method need to know whether
    // the video had been played before this entry, and by then the saved step is already true on
    // the first visit.
    const bool videoPlayed = Step(kVideoPlayedKey);
    if (!videoPlayed) {
        // The world stays undrawn under the video until the monologue's lines are done.
        hideWorld = true;
        SetStep(kVideoPlayedKey);
        // The first line gives way to the second after 4.0. The second has 1000.0, so in practice
        // it stays until the movie ends and OnMovieFinished sets the finish flag.
        const std::vector<MonologLine> lines = {MonologLine{L"TT_CE_CLEFT_BEGIN_VIDEO_1", 4.0f, -1.0f, true, -1.0f},
                                                MonologLine{L"TT_CE_CLEFT_BEGIN_VIDEO_2", 1000.0f, -1.0f, true, -1.0f}};
        auto* monolog = new CutSceneMonolog(this, 2, kBeginMonolog, lines, this, false, true, true, false);
        m_monolog = monolog->GetRef();
        monolog->ShowLineText();
    }
    if (radioGame != 1) {
        // On the first visit the loop starts once the video's lines are done.
        if (videoPlayed) LoopSound(kBubblesLoop, kBubblesFadeIn);
        StartEffect(FindObjectAs<MagicParticleEffect>(kBubbles));
        StartEffect(FindObjectAs<MagicParticleEffect>(kBubbles1));
    }
    // At entry the fade of 0 puts the location's pictures in place at once. The parts of these
    // methods that concern an open close-up are run again from OnCloseUpOpened.
    UpdateCrownSludgeCloseUp(0.0f);
    UpdateDarkCaveCloseUp(0.0f);
    // The door before the radio: after the radio game the hatch's way stays shut.
    UpdateSubmarineDoorCloseUp(0.0f);
    UpdateRadioState(0.0f);
    UpdateRazorState();
    // The begin video cut short by a quit on an earlier visit gives its note now.
    if (videoPlayed) JournalSystem::AddNote(true, kNoteBegin, this);
}

// ---- Refresh routines ----

void CE_Cleft::UpdateRazorState() {
    // Gives a later entry the same end state that the cut animation reaches: grass cut, idle
    // seaweed gone, catcher off. The algae are not handed out here, so coming back does not add
    // them again.
    if (!Step(kRazorUsedKey)) return;
    for (const char* grass : kCutGrass)
        ShowObject(grass, 0.0f, 0.0f);
    HideObject(kSeaweedIdle, 0.0f, 0.0f);
    DisableCatcher(kSeaweedCatcher);
}

void CE_Cleft::UpdateRadioState(float fadeTime) {
    if (!Step(kRadioUsedKey)) {
        HideObject(kAvalancheAfter, fadeTime, 0.0f);
        DisableCatcher(kGameWay);
        // The way to the town is open until the radio is placed: the town's shovel digs out the hook
        // and the opener that lead to the prison and the captain's room, where the lever and the
        // accumulator for the talk that lets the radio be placed are found.
        EnableCatcher(kTownWay);
        return;
    }
    // These three lines set the state between placing the radio and finishing its game: the town
    // is shut and the way to the game is open. When the game's state is 1, the branch below turns
    // both round again.
    DisableCatcher(kRadioPlace);
    DisableCatcher(kTownWay);
    EnableCatcher(kGameWay);
    if (GetProfileInt(kRadioGameStateKey, 2) == 1) {
        SetMapLocationLocked("CE-Submarine");
        HideObject(kAvalanche, fadeTime, 0.0f);
        ShowObject(kAvalancheAfter, fadeTime, 0.0f);
        HideObject(kBathyscaph, fadeTime, 0.0f);
        HideObject(kDoorOpen, fadeTime, 0.0f);
        DisableCatcher(kGameWay);
        EnableCatcher(kTownWay);
        // UpdateSubmarineDoorCloseUp opens this way whenever the hatch button has been pressed.
        // InitScene therefore calls that method first, so that this line has the last word.
        DisableCatcher(kSubmarineWay);
    } else {
        ShowObject(kAvalanche, fadeTime, 0.0f);
        HideObject(kAvalancheAfter, fadeTime, 0.0f);
    }
}

void CE_Cleft::UpdateCrownSludgeCloseUp(float fadeTime) {
    const bool dug = Step(kShovelUsedKey);
    const bool opener = Step(kOpenerTakenKey);
    const bool hook = Step(kHookTakenKey);
    const bool crown = Step(kCrownPieceTakenKey);
    // The close-up is finished only when all three finds are gone. With the opener and the hook
    // taken but not the crown piece, two pictures disappear from the location while the close-up
    // stays open and its catcher stays on.
    const bool allTaken = opener && hook && crown;
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kCrownSludgeCloseUp)) {
        if (dug) {
            // Hidden without a fade: after digging, the spade's marks have already faded these
            // patches out, and a newly opened close-up should show none of them.
            for (const char* sand : {kSludgeSand1, kSludgeSand2, kSludgeSand0})
                closeUp->HideObject(sand, 0.0f);
            closeUp->DisableCatcher(kShovelCatcher);
        }
        if (allTaken) closeUp->Close();
    }
    if (hook) HideObject(kAnchor, fadeTime, 0.0f);
    if (opener) HideObject(kOpenerPicture, fadeTime, 0.0f);
    if (crown) HideObject(kCrownPicture, fadeTime, 0.0f);
    if (dug) {
        HideObject(kSandPatch, fadeTime, 0.0f);
        ShowObject(kDugHole, fadeTime, 0.0f);
    } else {
        ShowObject(kSandPatch, fadeTime, 0.0f);
        HideObject(kDugHole, fadeTime, 0.0f);
    }
    // The digging alone does not shut this catcher, because the player may leave the close-up and
    // come back for the remaining finds.
    if (allTaken) DisableCatcher(kCrownSludgeCatcher);
}

void CE_Cleft::UpdateDarkCaveCloseUp(float fadeTime) {
    const bool lit = Step(kLuminaireUsedKey);
    const bool keyTaken = Step(kCageKeyTakenKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kDarkCaveCloseUp)) {
        if (lit) {
            closeUp->HideObject(kDarkness, fadeTime);
            closeUp->DisableCatcher(kLuminaireCatcher);
        }
        // The key is the one find that decides here, so taking it closes the close-up at once and
        // shuts the catcher in the location below.
        if (keyTaken) closeUp->Close();
    }
    if (lit)
        ShowObject(kLitCave, fadeTime, 0.0f);
    else
        HideObject(kLitCave, fadeTime, 0.0f);
    HideObject(kKeyPatch, fadeTime, 0.0f);
    if (keyTaken) {
        ShowObject(kKeyPatch, fadeTime, 0.0f);
        DisableCatcher(kDarkCaveCatcher);
    }
}

void CE_Cleft::UpdateSubmarineDoorCloseUp(float fadeTime) {
    // The door's steps follow one another: the welding opens the way to the hammer, and the hammer
    // to the button. In the close-up each finished step switches its own catcher off and the next
    // one on.
    const bool welded = Step(kWeldingUsedKey);
    const bool broken = Step(kHammerUsedKey);
    const bool pressed = Step(kButtonKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kSubmarineDoorCloseUp)) {
        if (welded) {
            closeUp->ShowObject(kSeam, 0.0f);
            closeUp->HideObject(kHolePatch, 0.0f);
            closeUp->HideObject(kHose, 0.0f);
            closeUp->DisableCatcher(kWeldingCatcher);
            closeUp->EnableCatcher(kHammerCatcher);
        } else {
            closeUp->HideObject(kSeam, 0.0f);
            closeUp->ShowObject(kHolePatch, 0.0f);
            closeUp->DisableCatcher(kHammerCatcher);
        }
        // This block has to come after the one for the welding, which switches the hammer's
        // catcher on. With both steps done, the catcher goes on, then off here, and only the
        // button is left to click.
        if (broken) {
            // The broken glass stays shown on the animation's last frame.
            StandOnLastCleftFrame(closeUp->FindVertexAnimObj(kHammerBreak));
            closeUp->DisableCatcher(kHammerCatcher);
            closeUp->EnableCatcher(kButtonCatcher);
        } else {
            closeUp->DisableCatcher(kButtonCatcher);
        }
    }
    if (welded)
        ShowObject(kWeldedHole, fadeTime, 0.0f);
    else
        HideObject(kWeldedHole, fadeTime, 0.0f);
    // The stages belong to the swing alone, so they are cleared at once and the hatch is left
    // either shut with its valve or fully open. Calling this method during the swing would cut it
    // short.
    for (const char* stage : {kDoorStage3, kDoorStage2, kDoorStage1})
        HideObject(stage, 0.0f, 0.0f);
    if (pressed) {
        HideObject(kValve, 0.0f, 0.0f);
        ShowObject(kDoorOpen, 0.0f, 0.0f);
        DisableCatcher(kSubmarineDoorCatcher);
        EnableCatcher(kSubmarineWay);
    } else {
        DisableCatcher(kSubmarineWay);
        ShowObject(kValve, 0.0f, 0.0f);
        HideObject(kDoorOpen, 0.0f, 0.0f);
    }
}

// ---- Clicks ----

void CE_Cleft::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    const std::wstring held = HeldItem();
    InventoryPanel* panel = CleftPanel(this);
    if (name == kRadioPlace) {
        // The radio alone is not enough: the conversation's profile bool must be set too. Holding
        // the radio without it falls to the next branch, which has its own message.
        if (held == kRadio && GetProfileBool(kConversationKey, false)) {
            PlaySound("CE-Cleft/use_radio");
            // Written before UpdateRadioState, which reads it to shut the town and open the way to
            // the radio game.
            SetStep(kRadioUsedKey);
            MarkHintDone(kHintRadio);
            // The radio is not used up: it goes back to the panel.
            if (panel != nullptr) {
                panel->HideHandItem(kStepFade);
                panel->CancelHandItem();
            }
            UpdateRadioState(kStepFade);
            ChangeScene(kRadioGameId, 0.35f);
        } else if (held == kRadio) {
            HoMsg::ShowWrongItem(L"BB_CE_CLEFT_NEED_RADIO", 0.0f);
        } else if (held == kCleftNothing) {
            HoMsg::ShowWrongItem(L"CE_Cleft_NEED_USE_PORTABLE_RADIO_BB", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kSeaweedCatcher) {
        if (held == kRazor) {
            // The razor returns to the panel right away, but its step is saved only when the cut
            // has played to its end. After a break in between, the seaweed is still there to cut.
            if (panel != nullptr) panel->CancelHandItem();
            PlaySound("CE-Cleft/knife_seaweeds");
            // The level stays at 1 for the length of the animation, so nothing else can be clicked
            // meanwhile; OnVaoFinished sets it back to 0.
            SetGuiLevel(1);
            auto* cut = FindObjectAs<VertexAnimObj>(kSeaweedCut);
            AddCleftMarks(cut, {kFirstMark});
            if (cut != nullptr) cut->PlayAnimation(0.0f);
        } else if (held == kCleftNothing) {
            HoMsg::ShowWrongItem(L"CE_Cleft_NEED_USE_RAZOR_BB", 0.0f);
        } else {
            SayWrongItem();
        }
    }
}

void CE_Cleft::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp == nullptr) return;
    const std::wstring held = HeldItem();
    InventoryPanel* panel = CleftPanel(this);
    if (name == kShovelCatcher) {
        if (held == kShovel) {
            // Saved at the click, unlike the welding and the hammer blow, and the shovel is
            // consumed with it. If the player leaves during the digging, the next entry shows the
            // hole already dug.
            SetStep(kShovelUsedKey);
            MarkHintDone(kHintShovel);
            if (panel != nullptr) panel->ConsumeHandItem();
            SetGuiLevel(1);
            PlaySound("CE-Cleft/shovel_sea_ground");
            VertexAnimObj* spade = closeUp->FindVertexAnimObj(kSpade);
            AddCleftMarks(spade, {kFirstMark, kSecondMark});
            if (spade != nullptr) spade->PlayAnimation(0.0f);
        } else if (held == kCleftNothing) {
            HoMsg::ShowWrongItem(L"CE_Cleft_NEED_USE_SHOVEL_BB", 0.0f);
            PlaySound("CE-Cleft/click_ground");
        } else {
            SayWrongItem();
        }
    } else if (name == kLuminaireCatcher) {
        // The luminaire must be complete. Holding one that HasFullItem refuses ends in the
        // wrong-item answer, not in the clue for an empty hand.
        if (held == kLuminaire && panel != nullptr && panel->HasFullItem(kLuminaire)) {
            SetStep(kLuminaireUsedKey);
            PlaySound("CE-Cleft/insert_sphere_in_rock");
            MarkHintDone(kHintLuminaire);
            panel->ConsumeHandItem();
            UpdateDarkCaveCloseUp(kStepFade);
        } else if (held == kCleftNothing) {
            HoMsg::ShowWrongItem(L"CE_Cleft_NEED_USE_FISHES_LUMINAIRE_BB", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kWeldingCatcher) {
        if (held == kWeldingGun) {
            // The gun stays on the cursor, faded out, until the seam is done.
            if (panel != nullptr) panel->HideHandItem(kStepFade);
            // The welding's step is not saved until the animation ends in OnVaoFinished, so a
            // break before that leaves both the task and the gun as they were.
            SetGuiLevel(1);
            PlaySound("CE-Cleft/welding_submarine");
            closeUp->HideObject(kHose, 0.0f);
            VertexAnimObj* welding = closeUp->FindVertexAnimObj(kWelding);
            AddCleftMarks(welding, {kFirstMark, kSecondMark});
            if (welding != nullptr) {
                // Set before the first frame is drawn. The window spans 604 to 604 + 568 = 1172
                // across and 329 to 329 + 386 = 715 down, and the torch is cut off at these edges.
                welding->SetClipRect(kDoorClipX, kDoorClipY, kDoorClipW, kDoorClipH);
                welding->PlayAnimation(0.0f);
            }
        } else if (held == kCleftNothing) {
            HoMsg::ShowWrongItem(L"CE_Cleft_NEED_USE_WELDING_BB", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kHammerCatcher) {
        if (held == kHammer) {
            if (panel != nullptr) panel->HideHandItem(kStepFade);
            SetGuiLevel(1);
            PlaySound("CE-Cleft/use_hammer");
            // No marks are added: nothing changes midway, and the step, the hint and the used-up
            // hammer are all left to OnVaoFinished.
            if (VertexAnimObj* hammer = closeUp->FindVertexAnimObj(kHammerBreak)) hammer->PlayAnimation(0.0f);
        } else if (held == kCleftNothing) {
            HoMsg::ShowWrongItem(L"CE_Cleft_NEED_USE_HAMMER_BB", 0.0f);
            PlaySound("CE-Cleft/click_glass_uw");
        } else {
            SayWrongItem();
        }
    } else if (name == kHatchCatcher) {
        HoMsg::ShowWrongItem(L"BB_CE_Cleft_CLICK_ON_HATCH", 0.0f);
    } else if (name == kButtonCatcher) {
        // Saved before the hatch moves, so an entry after a break finds it open and its way usable
        // without the swing being shown again.
        SetStep(kButtonKey);
        PlaySound("CE-Cleft/open_hatch");
        MarkHintDone(kHintButton);
        SetGuiLevel(1);
        if (VertexAnimObj* valve = closeUp->FindVertexAnimObj(kVentyl)) {
            valve->SetClipRect(kDoorClipX, kDoorClipY, kDoorClipW, kDoorClipH);
            valve->PlayAnimation(0.0f);
        }
    }
}

// ---- Animations ----

void CE_Cleft::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    if (obj == nullptr) return;
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    // The spade and the torch are drawn in close-ups, so without an open one their marks have
    // nothing to change and are ignored. The seaweed stands in the location itself and needs no
    // such test.
    if (CleftVaoIs(obj, kSpade) && closeUp != nullptr) {
        MagicParticleEffect* sand = closeUp->FindParticleEffectExt(kWaterSand);
        if (eventId == kFirstMark) {
            closeUp->HideObject(kSludgeSand1, kStepFade);
            StartEffect(sand);
        } else if (eventId == kSecondMark) {
            closeUp->HideObject(kSludgeSand2, kStepFade);
            closeUp->HideObject(kSludgeSand0, kStepFade);
            // Stopping and starting the same effect gives the second stroke of the spade its own
            // burst of sand.
            StopEffectLettingEnd(sand);
            StartEffect(sand);
        }
    } else if (CleftVaoIs(obj, kWelding) && closeUp != nullptr) {
        // The sparks ride on the marker that follows the torch's track.
        auto attachAndStart = [marker](MagicParticleEffect* sparks) {
            if (sparks == nullptr) return;
            // Without a marker the sparks still start, only at their own place instead of
            // following the torch.
            if (marker != nullptr) sparks->AttachTo(marker, false, true, false, true, 0.0f, 0.0f);
            sparks->Start();
        };
        if (eventId == kFirstMark) {
            attachAndStart(closeUp->FindParticleEffectExt(kSparks));
        } else if (eventId == kSecondMark) {
            StopEffectLettingEnd(closeUp->FindParticleEffectExt(kSparks));
            attachAndStart(closeUp->FindParticleEffectExt(kSparks2));
            // The seam appears slowly under the second sparks. When the animation ends,
            // UpdateSubmarineDoorCloseUp shows it in full from the saved step, whatever the fade
            // has reached.
            closeUp->ShowObject(kSeam, 3.0f);
        }
    } else if (CleftVaoIs(obj, kSeaweedCut) && eventId == kFirstMark) {
        // The cut grass replaces the idle seaweed at the mark, while the cutting animation is
        // still playing. The step itself waits for the end of the track.
        for (const char* grass : kCutGrass)
            ShowObject(grass, 0.0f, 0.0f);
        HideObject(kSeaweedIdle, 0.0f, 0.0f);
    }
}

void CE_Cleft::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    InventoryPanel* panel = CleftPanel(this);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (CleftVaoIs(obj, kSpade)) {
        if (closeUp != nullptr) StopEffectLettingEnd(closeUp->FindParticleEffectExt(kWaterSand));
        SetGuiLevel(0);
        UpdateCrownSludgeCloseUp(kStepFade);
    } else if (CleftVaoIs(obj, kWelding)) {
        if (closeUp != nullptr) StopEffectLettingEnd(closeUp->FindParticleEffectExt(kSparks2));
        StopEffectLettingEnd(FindObjectAs<MagicParticleEffect>(kSubmarineBubbles));
        // The step has to be saved before UpdateSubmarineDoorCloseUp runs below, or that method
        // would hide the seam again and keep the hammer's catcher off.
        SetStep(kWeldingUsedKey);
        MarkHintDone(kHintWelding);
        if (panel != nullptr) {
            // Undoes the HideHandItem made at the click before the gun is used up; the hammer's
            // branch below does the same.
            panel->ShowHandItem(kStepFade);
            panel->ConsumeHandItem();
        }
        SetGuiLevel(0);
        UpdateSubmarineDoorCloseUp(kStepFade);
    } else if (CleftVaoIs(obj, kHammerBreak)) {
        SetStep(kHammerUsedKey);
        MarkHintDone(kHintHammer);
        if (panel != nullptr) {
            panel->ShowHandItem(kStepFade);
            panel->ConsumeHandItem();
        }
        SetGuiLevel(0);
        UpdateSubmarineDoorCloseUp(kStepFade);
    } else if (CleftVaoIs(obj, kVentyl)) {
        if (closeUp != nullptr) closeUp->Close();
        // The hatch swings open in three stages.
        HideObject(kValve, kStepFade, 0.0f);
        // Each stage starts to fade in at the moment the one before it starts to fade out: stage 3
        // at 0, stage 2 at 0.25, stage 1 at 0.5 and the open hatch at 0.75.
        ShowObject(kDoorStage3, kStepFade, 0.0f);
        HideObject(kDoorStage3, kStepFade, 0.25f);
        ShowObject(kDoorStage2, kStepFade, 0.25f);
        HideObject(kDoorStage2, kStepFade, 0.5f);
        ShowObject(kDoorStage1, kStepFade, 0.5f);
        HideObject(kDoorStage1, kStepFade, 0.75f);
        ShowObject(kDoorOpen, kStepFade, 0.75f);
        // Comes after the last change at 0.75. The input stays held back until this event, which
        // also opens the way into the submarine through UpdateSubmarineDoorCloseUp.
        PostSceneEvent(kHatchOpenEvent, 1.0f);
    } else if (CleftVaoIs(obj, kSeaweedCut)) {
        SetStep(kRazorUsedKey);
        DisableCatcher(kSeaweedCatcher);
        MarkHintDone(kHintRazor);
        // The only place that gives the algae. It runs once, because the catcher that starts the
        // cut is switched off here and stays off on later entries.
        if (InventoryPanelBase* items = GetInventoryPanel()) items->AddItem(kAlgae, 200.0f, 200.0f, 64.0f, 64.0f, false);
        SetGuiLevel(0);
    }
}

void CE_Cleft::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    if (id != kHatchOpenEvent) return;
    SetGuiLevel(0);
    UpdateSubmarineDoorCloseUp(kStepFade);
}

// ---- Pick-ups and close-ups ----

void CE_Cleft::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kOpener) {
        // In each branch the step is written first, since the Update method called after it
        // decides from the saved steps which pictures to hide and whether the close-up can shut.
        SetStep(kOpenerTakenKey);
        MarkHintDone(kHintOpener);
        UpdateCrownSludgeCloseUp(kStepFade);
    } else if (itemId == kHook) {
        SetStep(kHookTakenKey);
        MarkHintDone(kHintHook);
        UpdateCrownSludgeCloseUp(kStepFade);
    } else if (itemId == kCrownPiece) {
        SetStep(kCrownPieceTakenKey);
        MarkHintDone(kHintCrownPiece);
        UpdateCrownSludgeCloseUp(kStepFade);
    } else if (itemId == kCageKey) {
        SetStep(kCageKeyTakenKey);
        MarkHintDone(kHintCageKey);
        UpdateDarkCaveCloseUp(kStepFade);
    }
}

void CE_Cleft::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    // Each close-up greets the player with its own line, in every difficulty.
    if (closeUpName == kCrownSludgeCloseUp) {
        HoMsg::ShowText(L"CE_Cleft_CrownSludgeCU_OPENED_BB", 0.0f);
        // A newly opened close-up has to be brought to the saved steps. A door already welded and
        // broken, for example, must open with the seam shown, the glass broken and the button
        // ready to click.
        UpdateCrownSludgeCloseUp(0.0f);
    } else if (closeUpName == kDarkCaveCloseUp) {
        HoMsg::ShowText(L"CE_Cleft_DarkCaveCU_OPENED_BB", 0.0f);
        UpdateDarkCaveCloseUp(0.0f);
    } else if (closeUpName == kSubmarineDoorCloseUp) {
        HoMsg::ShowText(L"CE_Cleft_SubmarineDoorCU_OPENED_BB", 0.0f);
        UpdateSubmarineDoorCloseUp(0.0f);
    }
}

// ---- The begin video ----

void CE_Cleft::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kBeginMonolog) return;
    if (BaseGameObj* movie = FindObject(kBeginMovie)) {
        // Drawn above the monologue's backdrop.
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    PlayMovie(kBeginMovie, 0.0f);
    PlayAmbientLoop(kBeginAmbient, false);
}

void CE_Cleft::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // The name is checked so that no other movie can end the begin monologue. This flag is what
    // releases its long second line.
    if (movie != nullptr && movie->GetName() == StringToWString(kBeginMovie)) m_monolog.SetFinishFlag();
}

void CE_Cleft::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kBeginMonolog) return;
    // The lines can be done while the movie is still running, so it is stopped and hidden here in
    // any case.
    if (auto* movie = FindObjectAs<MovieObj>(kBeginMovie)) movie->StopMovie(-1.0f);
    HideObject(kBeginMovie, 0.0f, 0.0f);
    // Undoes the hiding made in InitScene; without it the location would stay undrawn after the
    // video.
    hideWorld = false;
    PlayAmbientLoop(kUnderwaterAmbient, true);
    // InitScene left this loop out on the first visit so that it would not sound under the video.
    LoopSound(kBubblesLoop, kBubblesFadeIn);
}

void CE_Cleft::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id == kBeginMonolog) JournalSystem::AddNote(true, kNoteBegin, this);
}

} // namespace Tide
