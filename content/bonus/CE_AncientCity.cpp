/*
 * Runs the underwater city: the location itself and two close-ups, the wall with its paintings and
 * the tablet. Progress is kept in saved flags. A click checks the held item, sets a flag and then
 * calls an update method, which rebuilds pictures and catchers from the flags alone, so the same
 * methods serve a fresh visit and a step just made. The close-ups refresh themselves while open,
 * and the location catches up when they close. On the first visit an opening movie runs first,
 * tied to a monologue whose callbacks start it and clear up after it.
 */
#include "content/bonus/CE_AncientCity.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace ancient_city {

constexpr const char* kOpeningMovie = "START_MOV";
constexpr const char* kFishThere = "FishCity_VAO";
constexpr const char* kFishBack = "FishCityBack_VAO";
constexpr const char* kWallWithPart = "CE-AncientCity_part-skala_f";
constexpr const char* kWallOpen = "CE-AncientCity_part-skala-open_f";
constexpr const char* kCrownPieceInWall = "CE-AncientCity_piece-of-crown_f";
constexpr const char* kRealFigurine = "CE-AncientCity_borec-real_f";
constexpr const char* kHologram = "CE-AncientCity_boreac-galogram_f";
constexpr const char* kGemsOnTablet = "CE-AncientCity_zaplatka-kamni_f";

constexpr const char* kPlateVao = "PlateUp_VAO";
constexpr const char* kWallGap = "CE-AncientCity-WallPaintingsCU_without-partofwall_f";

constexpr const char* kTabletFigurine = "CE-TabletCU_CE-BOREAN-FIGURINE2_o";
constexpr const char* kTabletShovel = "CE-TabletCU_CE-SHOVEL_o";
constexpr const char* kTabletBorean = "CE-TabletCU_borean_f";
constexpr const char* kTabletGems = "CE-TabletCU_kamni_f";
constexpr const char* kTabletGemsLight = "CE-TabletCU_kamni-light_lm2";
constexpr const char* kHologramIdle = "GologramIdle_VAO";
constexpr const char* kHologramIdleLight = "GologramIdleLightMAp_VAO";
constexpr const char* kHologramLight = "CE-TabletCU_gologram-light";
constexpr const char* kHologramPicture = "CE-TabletCU_gologram_f";
constexpr const char* kHologramCrossFades[] = {"CE-TabletCU_gologram-light-1_sm", "CE-TabletCU_gologram-light-2_sm"};
constexpr const char* kMagicEffects[] = {"MagicLightFog_PART", "MagicLeft-Right_PART", "MagicRight-Left_PART"};

constexpr const wchar_t* kCityNothing = L"NOTHING";
constexpr const char* kGemSound = "CE-AncientCity/gem_stone_create";
constexpr float kOffScreen = 2000.0f;
constexpr float kStepFade = 0.5f;
constexpr float kMovieOut = 0.25f;
// The hologram's change into the figurine: the input is held while it fades.
constexpr float kBoreanShowHold = 3.0f;
// Delay and fade add up to 1.0 + 2.0 = 3.0 seconds, the length of kBoreanShowHold, so the input
// comes back just as the fade ends. Change the three together.
constexpr float kBoreanFadeDelay = 1.0f;
constexpr float kBoreanFade = 2.0f;

void AddToPanel(KeySceneBase* scene, const wchar_t* item) {
    // Without a panel the item is not added and nothing is reported.
    if (InventoryPanelBase* panel = scene->GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

void ConsumeHeld(KeySceneBase* scene) {
    if (InventoryPanelBase* panel = scene->GetInventoryPanel()) panel->ConsumeHandItem();
}

} // namespace ancient_city

using namespace ancient_city;

CE_AncientCity::CE_AncientCity(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CE_AncientCity::Create(TideAppBase* app) {
    return new CE_AncientCity(app, kBackSceneId);
}

bool CE_AncientCity::IsWallPartUsed() {
    return GetSceneBool(kWallPartUsedKey, false);
}

bool CE_AncientCity::IsWallClicked() {
    return GetSceneBool(kWallClickedKey, false);
}

bool CE_AncientCity::IsCrownTaken() {
    return GetSceneBool(kCrownTakenKey, false);
}

bool CE_AncientCity::IsShovelTaken() {
    return GetSceneBool(kShovelTakenKey, false);
}

bool CE_AncientCity::IsJewelsUsed() {
    return GetSceneBool(kJewelsUsedKey, false);
}

bool CE_AncientCity::IsBoreanTaken() {
    return GetSceneBool(kBoreanTakenKey, false);
}

bool CE_AncientCity::IsLuminaireUsed() {
    return GetSceneBool(kLuminaireUsedKey, false);
}

bool CE_AncientCity::IsHiddenObjectSceneComplete() {
    // Unlike the other steps, this one is read from the profile as an int, and any value but 0
    // counts as complete.
    return GetProfileInt(kSearchCompleteKey, 0) != 0;
}

// ---- Entering ----

void CE_AncientCity::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kUnderwaterAmbient, true);
    // A missing value counts as a first visit. The flag is cleared only in OnMonologLinesDone, so
    // an opening broken off before that plays again at the next entry.
    if (GetSceneBool(kFirstLoadKey, true)) {
        hideWorld = true;
        const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, true, -1.0f}};
        // The monologue carries the opening: its first line starts the movie, the movie's end
        // stops the monologue, and the end of its lines shows the world again and clears the
        // first-visit flag.
        auto* monolog = new CutSceneMonolog(this, 1, kOpeningMonolog, lines, this, true, false, true, false);
        m_monolog = monolog->GetRef();
    }
    // The fish start before UpdateLocation, which hides and stops them if they have been caught;
    // in the other order caught fish would swim again.
    PlayVao(kFishThere, 0.0f);
    UpdateLocation();
}

// ---- The location ----

void CE_AncientCity::UpdateLocation() {
    // Start from everything hidden and show only what the flags call for, which lets this method
    // run any number of times.
    for (const char* name : {kWallOpen, kCrownPieceInWall, kWallWithPart, kRealFigurine, kGemsOnTablet})
        HideObject(name, 0.0f, 0.0f);
    if (IsWallPartUsed()) {
        ShowObject(kWallWithPart, 0.0f, 0.0f);
        // The wall's stages are nested: the part is put in, the wall is opened, the crown piece is
        // taken. A later flag has no effect here without the earlier ones.
        if (IsWallClicked()) {
            ShowObject(kWallOpen, 0.0f, 0.0f);
            ShowObject(kCrownPieceInWall, 0.0f, 0.0f);
            if (IsCrownTaken()) {
                HideObject(kCrownPieceInWall, 0.0f, 0.0f);
                DisableCatcher(kWallCatcher);
            }
        }
    }
    if (IsJewelsUsed()) {
        ShowObject(kRealFigurine, 0.0f, 0.0f);
        ShowObject(kGemsOnTablet, 0.0f, 0.0f);
    }
    // This comes after the gems' step because that step shows the figurine; once it is taken,
    // hiding must have the last word.
    if (IsBoreanTaken()) {
        HideObject(kRealFigurine, 0.0f, 0.0f);
        HideObject(kHologram, 0.0f, 0.0f);
    }
    // The tablet still has something to give until both the shovel and the figurine are taken, so
    // its catcher stays on for either one.
    if (IsShovelTaken() && IsBoreanTaken()) DisableCatcher(kTabletCatcher);
    if (IsLuminaireUsed()) {
        DisableCatcher(kFishCatcher);
        // Either of the two swims may be the one playing, so both are hidden and stopped.
        for (const char* name : {kFishThere, kFishBack}) {
            HideObject(name, 0.0f, 0.0f);
            if (auto* fish = FindObjectAs<VertexAnimObj>(name)) fish->StopAnimation(true);
        }
    }
    if (IsHiddenObjectSceneComplete()) {
        MarkHintDone(kHintSearch);
        DisableCatcher(kSearchCatcher);
    }
}

void CE_AncientCity::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name != kFishCatcher) return;
    const std::wstring held = HeldItem();
    if (held == kLuminaire || held == kFishesLuminaire) {
        PlaySound("CE-AncientCity/catch_fish");
        // The flag is set before UpdateLocation below, which reads it to remove the fish and
        // switch off this catcher.
        SetSceneBool(kLuminaireUsedKey, true);
        MarkHintDone(kHintLuminaire);
        MarkHintDone(kHintFishes);
        if (InventoryPanelBase* panel = GetInventoryPanel()) {
            // The plain luminaire is used up; a partly filled one goes back and gains a piece.
            if (held == kLuminaire)
                panel->ConsumeHandItem();
            else
                panel->CancelHandItem();
        }
        AddToPanel(this, kFishesLuminaire);
        UpdateLocation();
    } else if (held == kCityNothing) {
        // This remark is for the empty hand; any other wrong item gets no answer from this method.
        HoMsg::ShowWrongItem(L"BB_CE-ANCIENTCITY_USE_LUMINARE_EMPTY_CLICK", 0.0f);
    }
}

// ---- The fish ----

void CE_AncientCity::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    // Object names come back as wide strings while the constants are narrow, so the names are
    // written out again here. A renamed animation has to be changed in both places.
    if (name == L"FishCity_VAO") {
        // The two swims hand over to each other: the end of one starts the other and hides itself,
        // which keeps the fish going back and forth until they are caught.
        PlayVao(kFishBack, 0.0f);
        HideObject(kFishThere, 0.0f, 0.0f);
    } else if (name == L"FishCityBack_VAO") {
        PlayVao(kFishThere, 0.0f);
        HideObject(kFishBack, 0.0f, 0.0f);
    } else if (name == L"PlateUp_VAO") {
        SetSceneBool(kWallClickedKey, true);
        MarkHintDone(kHintOpenWall);
        // Releases the input that OnCloseUpCatcherClick held when it started the plate.
        SetGuiLevel(0);
        UpdateWallPaintingsCloseUp(kStepFade);
    }
}

// Events inside an animation are ignored; the fish and the plate are handled when the whole
// animation ends.
void CE_AncientCity::OnVaoEventBegin(VertexAnimObj*, BaseGameObj*, int, int) {}

void CE_AncientCity::OnVaoEventEnd(VertexAnimObj*, BaseGameObj*, int, int) {}

// ---- Close-ups ----

void CE_AncientCity::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kWallCloseUp) {
        HoMsg::ShowText(L"BB_CE-ANCIENTCITY_WALL_OPEN_CU", 0.0f);
        // On opening, the saved state appears at once, with no fade; kStepFade is for changes made
        // while the close-up is in view.
        UpdateWallPaintingsCloseUp(0.0f);
    } else if (closeUpName == kTabletCloseUp) {
        HoMsg::ShowText(L"BB_CE-ANCIENTCITY_TABLE_OPEN_CU", 0.0f);
        UpdateTabletCloseUp(0.0f);
    }
}

void CE_AncientCity::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    // Steps made in a close-up refresh only that close-up, so the location takes over their
    // results here.
    if (closeUpId == kWallCloseUp || closeUpId == kTabletCloseUp) UpdateLocation();
}

void CE_AncientCity::UpdateWallPaintingsCloseUp(float fadeTime) {
    // Null means this close-up is not open, and there is nothing to refresh; the flags are already
    // set and will be applied when it opens.
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kWallCloseUp);
    if (closeUp == nullptr) return;
    // Both later catchers go off first and the stages below switch on the one that is due: opening
    // the wall after the part is in, then the crown piece after the wall is open.
    closeUp->DisableCatcher(kOpenWallCatcher);
    closeUp->DisableCatcher(kCrownCatcher);
    if (BaseGameObj* plate = closeUp->FindObject(kPlateVao)) plate->SetClipRect(726.0f, 316.0f, 772.0f, 472.0f);
    if (IsWallPartUsed()) {
        closeUp->EnableCatcher(kOpenWallCatcher);
        closeUp->DisableCatcher(kWallPartCatcher);
        closeUp->HideObject(kWallGap, fadeTime);
    }
    if (IsWallClicked()) {
        // A wall that is already open shows the end of its animation instead of playing it again.
        closeUp->ShowVaoLastFrame(kPlateVao, 0.0f);
        closeUp->DisableCatcher(kOpenWallCatcher);
        closeUp->EnableCatcher(kCrownCatcher);
    }
    // With the crown piece taken the wall has nothing more to offer, so the close-up shuts.
    if (IsCrownTaken()) closeUp->Close();
}

void CE_AncientCity::UpdateTabletCloseUp(float fadeTime) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kTabletCloseUp);
    if (closeUp == nullptr) return;
    // These pictures belong to the stage after the gems are put in. They start hidden, and the
    // blocks below bring them back if the flags say so.
    for (const char* name : {kTabletFigurine, kTabletBorean, kTabletGems, kTabletGemsLight})
        closeUp->HideObject(name, 0.0f);
    closeUp->DisableCatcher(kBoreanCatcher);
    if (IsShovelTaken()) {
        closeUp->DisableCatcher(kShovelCatcher);
        closeUp->HideObject(kTabletShovel, fadeTime);
    }
    if (IsJewelsUsed()) {
        closeUp->DisableCatcher(kJewelsCatcher);
        closeUp->EnableCatcher(kBoreanCatcher);
        // True until the change has been shown once. The flag is cleared at the end of this
        // branch, so a later update takes the other branch and puts up the finished picture
        // without fades or a hold.
        if (GetSceneBool(kBoreanFirstShowKey, true)) {
            // The hologram turns into the figurine once, with the input held while it fades.
            SetGuiLevel(1);
            SetGuiLevelDelayed(0, kBoreanShowHold);
            for (const char* name : {kHologramIdle, kHologramIdleLight})
                if (BaseGameObj* obj = closeUp->FindObject(name)) obj->FadeToDelayed(kBoreanFadeDelay, 0, kBoreanFade);
            if (BaseGameObj* figurine = closeUp->FindObject(kTabletFigurine)) {
                // The loop at the top has hidden the figurine, so it is made visible again before
                // its alpha rises. It fades in over the same seconds in which the hologram fades
                // out.
                figurine->SetVisible(true);
                figurine->FadeToDelayed(kBoreanFadeDelay, 255, kBoreanFade);
            }
            closeUp->ShowObject(kTabletGemsLight, fadeTime);
            closeUp->ShowObject(kTabletGems, fadeTime);
            SetSceneBool(kBoreanFirstShowKey, false);
        } else {
            closeUp->ShowObject(kTabletFigurine, 0.0f);
            closeUp->ShowObject(kTabletGems, 0.0f);
            closeUp->HideObject(kHologramIdle, 0.0f);
            closeUp->HideObject(kHologramIdleLight, 0.0f);
            closeUp->ShowObject(kTabletGemsLight, 0.0f);
        }
    }
    // This block must follow the gems' block, which has just shown the figurine and enabled its
    // catcher; both are undone here.
    if (IsBoreanTaken()) {
        closeUp->HideObject(kTabletFigurine, 0.0f);
        closeUp->DisableCatcher(kBoreanCatcher);
        for (const char* name : kMagicEffects)
            if (MagicParticleEffect_ext* effect = closeUp->FindParticleEffectExt(name)) {
                // The effects are moved out of the picture as well as stopped.
                effect->SetPosition(kOffScreen, kOffScreen);
                effect->Stop(true);
            }
        for (const char* name : {kHologramLight, kHologramPicture, kHologramIdle})
            closeUp->HideObject(name, 0.0f);
        for (const char* name : kHologramCrossFades)
            if (BaseGameObj* sprite = closeUp->FindObject(name)) {
                RemoveFromRender(sprite);
                sprite->SetPosition(kOffScreen, kOffScreen);
            }
    }
    // Taking only one of the two leaves the close-up open for the other, whichever comes first.
    if (IsShovelTaken() && IsBoreanTaken()) closeUp->Close();
}

// Each branch first makes sure that its close-up is open and its step not yet done, so a repeated
// click cannot give an item twice or use one up again. Then it checks the hand: placing needs the
// right item, taking and opening need an empty hand. The flag is set before the update method is
// called, since that method draws from the flags.
void CE_AncientCity::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    const bool empty = held == kCityNothing;
    // The wrong item: with the empty hand the catcher's own line, with another item the usual remark.
    auto wrong = [&](const wchar_t* emptyText) {
        if (empty)
            HoMsg::ShowWrongItem(emptyText, 0.0f);
        else
            SayWrongItem();
    };
    if (name == kWallPartCatcher) {
        if (OpenedCloseUp(kWallCloseUp) == nullptr || IsWallPartUsed()) return;
        if (held == kWallPart) {
            PlaySound("CE-AncientCity/insert_rock_uw");
            ConsumeHeld(this);
            SetSceneBool(kWallPartUsedKey, true);
            MarkHintDone(kHintWallPart);
            UpdateWallPaintingsCloseUp(kStepFade);
        } else {
            wrong(L"BB_CE-ANCIENTCITY_WALL_USE_PART_EMPTY_CLICK");
        }
    } else if (name == kOpenWallCatcher) {
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kWallCloseUp);
        if (closeUp == nullptr || IsWallClicked()) return;
        if (!empty) {
            SayWrongItem();
            return;
        }
        PlaySound("CE-AncientCity/rock_move_uw");
        // The input is held while the plate moves. OnVaoFinished releases it and records the open
        // wall, so the flag is not yet set while the animation runs.
        SetGuiLevel(1);
        closeUp->PlayVao(kPlateVao, 0.0f);
        // Without its animation the wall opens at once rather than holding the input.
        if (closeUp->FindVertexAnimObj(kPlateVao) == nullptr) {
            // These steps repeat what OnVaoFinished does for the plate; a change to one belongs in
            // the other too.
            SetSceneBool(kWallClickedKey, true);
            MarkHintDone(kHintOpenWall);
            SetGuiLevel(0);
            UpdateWallPaintingsCloseUp(kStepFade);
        }
    } else if (name == kCrownCatcher) {
        if (OpenedCloseUp(kWallCloseUp) == nullptr || IsCrownTaken()) return;
        if (!empty) {
            SayWrongItem();
            return;
        }
        SetSceneBool(kCrownTakenKey, true);
        MarkHintDone(kHintCrownPiece);
        AddToPanel(this, kCrownPiece);
        // The flag just set makes this call close the close-up.
        UpdateWallPaintingsCloseUp(0.0f);
    } else if (name == kShovelCatcher) {
        if (OpenedCloseUp(kTabletCloseUp) == nullptr || IsShovelTaken()) return;
        if (!empty) {
            SayWrongItem();
            return;
        }
        SetSceneBool(kShovelTakenKey, true);
        MarkHintDone(kHintShovel);
        AddToPanel(this, kShovel);
        UpdateTabletCloseUp(kStepFade);
    } else if (name == kJewelsCatcher) {
        if (OpenedCloseUp(kTabletCloseUp) == nullptr || IsJewelsUsed()) return;
        if (held == kGems) {
            PlaySound(kGemSound);
            SetSceneBool(kJewelsUsedKey, true);
            MarkHintDone(kHintGems);
            ConsumeHeld(this);
            UpdateTabletCloseUp(kStepFade);
        } else {
            wrong(L"BB_CE-ANCIENTCITY_TABLE_USE_JEWELS_EMPTY_CLICK");
        }
    } else if (name == kBoreanCatcher) {
        if (OpenedCloseUp(kTabletCloseUp) == nullptr || IsBoreanTaken()) return;
        if (!empty) {
            SayWrongItem();
            return;
        }
        // The sound started by placing the gems may still be running when the figurine is taken.
        StopSound(kGemSound);
        SetSceneBool(kBoreanTakenKey, true);
        MarkHintDone(kHintFigurine);
        AddToPanel(this, kFigurine);
        // If the shovel is already gone, this call also closes the tablet; otherwise the figurine
        // and the hologram's pictures vanish and the shovel stays.
        UpdateTabletCloseUp(kStepFade);
    }
}

// ---- The opening ----

void CE_AncientCity::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    // Other monologues may report here too; only the opening one drives the movie.
    if (id != kOpeningMonolog) return;
    PlayAmbientLoop(kOpeningAmbient, false);
    if (BaseGameObj* movie = FindObject(kOpeningMovie)) {
        // The movie is taken out of the render list before it is added again with its new value,
        // so it is not listed twice.
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    PlayMovie(kOpeningMovie, 0.25f);
}

void CE_AncientCity::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // The movie's end does not show the world directly. It stops the monologue, and the clearing
    // up happens in OnMonologLinesDone.
    if (movie != nullptr && movie->GetName() == L"START_MOV") m_monolog.StopAfterCurrentLine();
}

void CE_AncientCity::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kOpeningMonolog) return;
    hideWorld = false;
    // The city's ambient comes back looped, as at every entry: a single play would fall silent.
    PlayAmbientLoop(kUnderwaterAmbient, true);
    // The lines can end while the movie is still running, so it is stopped and faded out here in
    // any case.
    if (auto* movie = FindObjectAs<MovieObj>(kOpeningMovie)) {
        movie->StopMovie(kMovieOut);
        movie->FadeTo(0, kMovieOut, 0);
    }
    PlayActionMusic();
    // From here on the opening counts as seen, and the next entry goes straight to the city.
    SetSceneBool(kFirstLoadKey, false);
}

} // namespace Tide
