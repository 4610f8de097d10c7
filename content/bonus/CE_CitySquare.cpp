/*
 * Carries the bonus game's last location through its saved steps: radio on the kraken, crown on
 * the statue, credits. A click with the right item only starts a cut-scene or posts the event for
 * one. OnMonologFirstLine then starts the movie, OnMovieFinished asks the monologue to stop, and
 * OnMonologLinesDone writes the step and changes the square. The Refresh methods derive pictures
 * and catchers from the saved bools, so they show a step only after it has been written.
 * FinishBonusGame is reached from the final cut-scene and, through a posted event, from InitScene
 * on later entries.
 */
#include "content/bonus/CE_CitySquare.h"

#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "menus/GoToCredits.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"

#include <vector>

namespace Tide {

namespace city_square {

constexpr const char* kKrakenPatch = "CE-CitySquare_kraken-temporary-patch_f";
// RefreshKraken shows this whole group while the radio is unused; afterwards it hides the group
// and shows the kFight pair instead.
constexpr const char* kKraken[] = {"VAO_KRAKEN1", "VAO_KRAKEN2", "VAO_KRAKEN3", "CE-CitySquare_body_f"};
constexpr const char* kFight[] = {"VAO_KRAKEN_FIGHT", "VAO_SUBMARINE"};
constexpr const char* kCrownPatch = "CE-CitySquare_crown-patch_f";
constexpr const char* kStatueWithoutCrown = "CE-CitySquare-StatueCU_without-crown-patch_f";
constexpr const char* kCrowbarPicture = "CE-CitySquare_CE-CROWBAR_o";
constexpr const char* kKrakenMovie = "MOV_KRAKEN";
constexpr const char* kFinalMovie = "MOV_FINAL";

// HeldItem is compared with this value to recognise an empty hand, so a bare click can get a clue
// about what is needed while a wrong item gets kTryElse.
constexpr const wchar_t* kSquareNothing = L"NOTHING";
constexpr const wchar_t* kTryElse = L"bb_you_must_try_something_else";
constexpr float kHandFade = 0.25f;
constexpr float kCrownFade = 0.5f;
// This delay and the next two count from the moment the crown is placed, and their order matters:
// the close-up is told to close at 1.5, the input comes back at 1.65 and the final event fires at
// 1.75.
constexpr float kCloseAfter = 1.5f;
constexpr float kInputBackAfter = 1.65f;
constexpr float kFinalAfter = 1.75f;
constexpr float kKrakenMovieOut = 0.2f;
constexpr float kFinalMovieIn = 0.25f;
constexpr float kHiddenLightY = -1000.0f;

// Gives null when the scene's panel is missing or is of another type, so callers test the result
// before they use it.
InventoryPanel* Panel(KeySceneBase* scene) {
    return dynamic_cast<InventoryPanel*>(scene->GetInventoryPanel());
}

} // namespace city_square

using namespace city_square;

CE_CitySquare::CE_CitySquare(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CE_CitySquare::Create(TideAppBase* app) {
    return new CE_CitySquare(app, kBackSceneId);
}

// Static like the other step helpers, so a step can be read or written without a scene object. A
// step that was never written reads as false.
bool CE_CitySquare::IsRadioUsed() {
    return GetSceneBool(kRadioUsedKey, false);
}

void CE_CitySquare::SetRadioUsed() {
    SetSceneBool(kRadioUsedKey, true);
}

bool CE_CitySquare::IsCrownUsed() {
    return GetSceneBool(kCrownUsedKey, false);
}

void CE_CitySquare::SetCrownUsed() {
    SetSceneBool(kCrownUsedKey, true);
}

void CE_CitySquare::SetFinalCSEnded() {
    SetSceneBool(kFinalEndedKey, true);
}

// ---- Entering ----

void CE_CitySquare::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kUnderwaterAmbient, true);
    RefreshKraken();
    RefreshStatue(0.0f);
    RefreshCrowbar(0.0f);
    // The bonus game is over: an entry afterwards ends it again and shows the credits. The ending
    // runs at the scene's first update: a screen change asked for while the scene is still being
    // made would be dropped, and the player would stand in the finished square.
    if (IsCrownUsed()) PostSceneEvent(kFinishEvent, 0.0f);
}

// ---- Refresh routines ----

void CE_CitySquare::RefreshKraken() {
    HideObject(kKrakenPatch, 0.0f, 0.0f);
    if (IsRadioUsed()) {
        for (const char* name : kKraken)
            HideObject(name, 0.0f, 0.0f);
        for (const char* name : kFight)
            ShowObject(name, 0.0f, 0.0f);
        DisableCatcher(kKrakenCatcher);
        DisableCatcher(kStatueCatcher);
        // The plain statue catcher only answers with a message, so it is switched off and the
        // close-up's catcher takes over. Once the crown is used that one stays off too, and the
        // finished statue cannot be opened again.
        if (!IsCrownUsed()) EnableCatcher(kStatueCloseUpCatcher);
    } else {
        for (const char* name : kKraken)
            ShowObject(name, 0.0f, 0.0f);
        for (const char* name : kFight)
            HideObject(name, 0.0f, 0.0f);
        // The kraken's and the statue's own catchers are not switched on here: this branch relies
        // on them being on from the scene's start.
        DisableCatcher(kStatueCloseUpCatcher);
    }
}

void CE_CitySquare::RefreshStatue(float fadeTime) {
    // The close-up's picture can be reached only while the close-up is open, and fadeTime applies
    // to it alone. The square's own crown patch below switches at once.
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kStatueCloseUp))
        if (IsCrownUsed()) closeUp->HideObject(kStatueWithoutCrown, fadeTime);
    if (IsCrownUsed()) {
        ShowObject(kCrownPatch, 0.0f, 0.0f);
        DisableCatcher(kStatueCloseUpCatcher);
    } else {
        HideObject(kCrownPatch, 0.0f, 0.0f);
    }
}

void CE_CitySquare::RefreshCrowbar(float fadeTime) {
    // Does nothing until the crowbar's bool is set, so the click handler has to write the bool
    // before it calls this.
    if (!GetSceneBool(kCrowbarTakenKey, false)) return;
    DisableCatcher(kCrowbarCatcher);
    HideObject(kCrowbarPicture, fadeTime, 0.0f);
}

// ---- Clicks ----

void CE_CitySquare::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kKrakenCatcher) {
        if (held == kRadio) {
            // A live monologue means the kraken's cut-scene is already under way, and a second
            // click must not start another.
            if (m_monolog) return;
            // The radio is only faded out here and stays in the hand. OnMonologLinesDone consumes
            // it and writes the step together, so leaving before that neither spends the radio nor
            // counts the step.
            if (InventoryPanel* panel = Panel(this)) panel->HideHandItem(kHandFade);
            const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, true, -1.0f}};
            auto* monolog = new CutSceneMonolog(this, 2, kKrakenMonolog, lines, this, true, false, true, false);
            m_monolog = monolog->GetRef();
        } else if (held == kSquareNothing) {
            HoMsg::ShowWrongItem(L"BB_CE_CITY_SQUARE_USE_PORTABLE_RADIO", 0.0f);
        } else {
            HoMsg::ShowText(kTryElse, 0.0f);
        }
    } else if (name == kStatueCatcher) {
        if (held == kSquareNothing) {
            PlaySound("CE-CitySquare/click_stone_rock_statue_uw");
            HoMsg::ShowWrongItem(L"BB_CE_CITY_SQUARE_STATUE_CANT_ACCESS", 0.0f);
        } else {
            HoMsg::ShowText(kTryElse, 0.0f);
        }
    } else if (name == kCrowbarCatcher) {
        // The crowbar is taken with an empty hand only, and the saved bool keeps a further click
        // from adding a second one while the picture fades.
        if (held != kSquareNothing || GetSceneBool(kCrowbarTakenKey, false)) return;
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(kCrowbar, 0.0f, 0.0f, 0.0f, 0.0f, false);
        MarkHintDone(kHintCrowbar);
        SetSceneBool(kCrowbarTakenKey, true);
        RefreshCrowbar(0.25f);
    }
}

void CE_CitySquare::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    if (name != kCrownCatcher) return;
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kStatueCloseUp);
    if (closeUp == nullptr) return;
    const std::wstring held = HeldItem();
    if (held == kCrown) {
        PlaySound("CE-CitySquare/insert_crown");
        if (InventoryPanel* panel = Panel(this)) panel->HideHandItem(kHandFade);
        ShowObject(kCrownPatch, kCrownFade, 0.0f);
        closeUp->HideObject(kStatueWithoutCrown, kCrownFade);
        closeUp->CloseAfterDelay(kCloseAfter);
        SetGuiLevel(1);
        SetGuiLevelDelayed(0, kInputBackAfter);
        // The crown is not marked as used yet: SetCrownUsed waits until the final monologue's
        // lines are done. An entry after a break in between finds the statue still waiting for its
        // crown.
        PostSceneEvent(kFinalEvent, kFinalAfter);
        RefreshStatue(kCrownFade);
    } else if (held == kSquareNothing) {
        HoMsg::ShowWrongItem(L"BB_CE_CITY_SQUARE_USE_CROWN", 0.0f);
    } else {
        HoMsg::ShowText(kTryElse, 0.0f);
    }
}

void CE_CitySquare::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kFigurine) MarkHintDone(kHintFigurine);
}

void CE_CitySquare::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName != kStatueCloseUp) return;
    RefreshStatue(0.0f);
    HoMsg::ShowText(L"BB_CE_CITY_SQUARE_OPEN_CU_STATUE", 0.0f);
}

void CE_CitySquare::OnCloseUpClosed(std::string closeUpId) {
    // The statue's close-up needs nothing: the crown step gives the input back by itself.
    KeySceneBase::OnCloseUpClosed(closeUpId);
}

// ---- The cut-scenes ----

void CE_CitySquare::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    if (id == kFinishEvent) {
        FinishBonusGame();
        return;
    }
    // The final event is dropped while a monologue is alive, so two cut-scenes cannot overlap.
    if (id != kFinalEvent || m_monolog) return;
    const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, false, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, kFinalMonolog, lines, this, true, true, true, false);
    m_monolog = monolog->GetRef();
    // A black overlay without text, its light strip and its skip button out of sight.
    if (AnimSprite* light = monolog->GetSkipArea()) {
        light->FadeTo(0, 0.0f, 0);
        light->SetPosition(light->GetX(), kHiddenLightY);
    }
    if (AnimSprite* skip = monolog->GetSkipSign()) skip->FadeTo(0, 0.0f, 0);
}

void CE_CitySquare::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id == kKrakenMonolog) {
        Tide::StopAmbient();
        PlayAmbientLoop(kKrakenAmbient, false);
        PlayMovie(kKrakenMovie, 0.0f);
    } else if (id == kFinalMonolog) {
        if (BaseGameObj* movie = FindObject(kFinalMovie)) {
            // Taken out and added again on layer 1 before it plays, so that the monologue's black
            // overlay does not cover it.
            RemoveFromRender(movie);
            AddToRender(movie, 1);
        }
        Tide::StopAmbient();
        PlayAmbientLoop(kFinalAmbient, false);
        PlayMovie(kFinalMovie, kFinalMovieIn);
    }
}

void CE_CitySquare::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // There is no need to ask which movie ended: the kraken's and the final one each play under
    // their own monologue, and m_monolog holds the current one.
    m_monolog.StopAfterCurrentLine();
}

void CE_CitySquare::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id == kKrakenMonolog) {
        if (InventoryPanel* panel = Panel(this)) panel->ShowHandItem(kHandFade);
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        MarkHintDone(kHintRadio);
        // Written before RefreshKraken below, which reads it to swap the kraken for the fight.
        SetRadioUsed();
        if (auto* movie = FindObjectAs<MovieObj>(kKrakenMovie)) {
            movie->FadeTo(0, kKrakenMovieOut, 0);
            movie->StopMovie(kKrakenMovieOut);
        }
        PlayActionMusic();
        RefreshKraken();
    } else if (id == kFinalMonolog) {
        // The final movie vanishes at once, with a fade of 0, so the world is left undrawn to keep
        // the square from showing before the credits.
        hideWorld = true;
        SetFinalCSEnded();
        if (auto* movie = FindObjectAs<MovieObj>(kFinalMovie)) {
            movie->FadeTo(0, 0.0f, 0);
            movie->StopMovie(0.0f);
        }
        SetCrownUsed();
        MarkHintDone(kHintCrown);
        FinishBonusGame();
    }
    Tide::StopAmbient();
    PlayAmbientLoop(kUnderwaterAmbient, true);
}

// ---- The end ----

void CE_CitySquare::FinishBonusGame() {
    // Read before the switch, because afterwards the profile would answer with the main slot. With
    // a bonus slot of 2, for example, the achievements count in slot 0, slot 2 becomes current
    // again, and the win below is written there.
    const int bonusSlot = Profile::GetInstance()->GetSaveSlot();
    // The achievements count once: an entry after the end shows the credits again, nothing more.
    // The mark is written in the bonus slot before the switch, which saves it.
    if (!GetSceneBool(kAchievementsCountedKey, false)) {
        SetSceneBool(kAchievementsCountedKey, true);
        SetSaveSlot(kMainSlot);
        AdvanceAchievement(kFirstAchievement, kAchievementShowMode);
        AdvanceAchievement(kSecondAchievement, kAchievementShowMode);
        SetSaveSlot(bonusSlot);
    }
    SetProfileInt(kGameWonKey, 1);
    // Saved at once: the win must not wait for a later save that the credits may never reach.
    Profile::GetInstance()->Save();
    GoToCredits(this);
}

} // namespace Tide
