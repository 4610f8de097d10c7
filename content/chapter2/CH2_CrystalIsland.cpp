/*
 * Runs the island's item puzzle and, once the cave's box is won, the chapter's final cut. Clicks
 * check the held item, then save a step or start an animation; RefreshIsland and RefreshScorpion
 * derive sprites and catchers from the saved steps. Animated steps span several callbacks: the
 * click raises the GUI level and plays an animation, its marker event starts the particles, and
 * the finish handler lowers the level and refreshes. A path that raises the level must reach that
 * finish, or input stays held. The final cut is a chain as well, from monologue to movie and back,
 * ending in a scene change.
 */
#include "content/chapter2/CH2_CrystalIsland.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "framework/EaseType.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/MapLocationTable.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/StopVoice.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace crystal_island {

constexpr const char* kSeatCatcher = "CATCHER_PILOT_SEJECTION_SEAT";
constexpr const char* kScorpionCatcher = "CATCHER_SCORPION";
constexpr const char* kLampPlaceCatcher = "CATHCER_USE_LAMP";
constexpr const char* kCaveTeleport = "CATHCER_TELEPORT_CH2_CRYSTALCAVE";

constexpr const char* kCaveLight = "CH2-CrystalIsland_loght-cave_f";
constexpr const char* kCaveLamp = "CH2-CrystalIsland_lamp-cave_f";
constexpr const char* kSeatReagent = "CH2-CrystalIsland_reagent_f";
constexpr const char* kSeatPatch = "CH2-CrystalIsland_reagent-patch_f";
constexpr const char* kCat = "CH2-CrystalIsland_cat_f";
constexpr const char* kWaterPatch = "CH2-CrystalIsland_water-patch-cu_f";
constexpr const char* kScorpion = "CH2-CrystalIsland_scorpion_f";
constexpr const char* kReagentLight = "CH2-CrystalIsland_reagent-light-patch_f";
constexpr const char* kLampLight = "CH2-CrystalIsland_lamp-light-patch_f";
constexpr const char* kLampPatch = "CH2-CrystalIsland_lamp-patch_f";
constexpr const char* kFinalMovie = "FINAL";

constexpr const char* kWaterjetsCatcher = "CATHCER_USE_WATERJETS";
constexpr const char* kLiquidsCatcher = "CATHCER_USE_PHOSPHORUS_AND_REAGENT";
constexpr const char* kTakeLampCatcher = "CATHCER_TAKE_LAMP";
constexpr const char* kWaterjetsVao = "WATERJETS_VAO";
constexpr const char* kIdle1Vao = "SCORPIDLE1_VAO";
constexpr const char* kIdle2Vao = "SCORPIDLE2_VAO";
constexpr const char* kBackVao = "SCORPBACK_VAO";
constexpr const char* kCoverVao = "COVERLAMP_VAO";
constexpr const char* kGreenVao = "GREANREAGENT_VAO";
constexpr const char* kBlueVao = "BLUEREAGENT_VAO";
constexpr const char* kWaterParticles = "waterscorp";
constexpr const char* kGreenParticles = "greenreag";
constexpr const char* kBlueParticles = "bluereag";
constexpr const char* kPuddle = "CH2-CrystalIsland-ScorpionCU_puddle_f";
constexpr const char* kFullLantern = "CH2-CrystalIsland-ScorpionCU_full-latern_f";
constexpr const char* kLanternLight = "CH2-CrystalIsland-ScorpionCU_latern-light_lm2";

constexpr const wchar_t* kIslandNothing = L"NOTHING";
constexpr const wchar_t* kNatureAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const wchar_t* kSwimmingBack = L"Res/Sounds/Music/ambients2/swiming_back.ogg";
constexpr const wchar_t* kVascoVoice = L"Res/Sounds/voices/CH2-CrystalIsland/vasco_12.ogg";
constexpr const wchar_t* kVascoLaugh = L"Res/Sounds/voices/CH2-CrystalIsland/vasco_12_laught.ogg";
// Event id given to AddMarker and compared in OnVaoEventBegin, so both sides must use the same
// value; events with other ids are ignored there.
constexpr int kMarkerEvent = -210;
constexpr float kHandFade = 0.25f;
constexpr float kPourFade = 0.3f;

bool Step(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Accepts null so that the result of FindObject can be passed in directly.
void SetAlphaNow(BaseGameObj* obj, int alpha) {
    if (obj != nullptr) obj->SetAlpha(alpha);
}

} // namespace crystal_island

using namespace crystal_island;

CH2_CrystalIsland::CH2_CrystalIsland(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH2_CrystalIsland::Create(TideAppBase* app) {
    return new CH2_CrystalIsland(app, kBackSceneId);
}

// Returns the open close-up only if it is the scorpion's, otherwise null. Callers take null to
// mean there is nothing to draw or animate.
CloseUpLoaderBase* CH2_CrystalIsland::ScorpionCloseUp() const {
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    return closeUp != nullptr && GetCurrentCloseUpName() == kScorpionCloseUp ? closeUp : nullptr;
}

void CH2_CrystalIsland::CloseCurrentCloseUp() {
    if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
}

// ---- Entering ----

void CH2_CrystalIsland::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kNatureAmbient, true);
    RefreshIsland();
    // The object starts armed, but the flag is also set here so that each entry lets one
    // water-jets event through.
    m_waterjetsArmed = true;

    // The flag belongs to the profile and is set at the first entry, so the other map locations
    // are switched only once.
    if (!GetProfileBool(kFirstVisitKey, false)) {
        SetProfileBool(kFirstVisitKey, true);
        SetOtherMapLocationsState(kSceneId, false);
    }

    // Only the won state starts the final cut, and it replaces the wave loop; in the other states
    // the island stays playable.
    if (MiniGameState(kBoxGameId) == kBoxGameWon)
        StartFinalCut();
    else
        LoopSound("CH2-CrystalIsland/waves_loop", 5.0f);
}

void CH2_CrystalIsland::StartFinalCut() {
    MarkHintDone(kHintFinalCut);
    const std::vector<MonologLine> lines = {
        MonologLine{L"CUT_TO_CRISTAL_ISLAND_FINAL", 14.0f, 13.0f, true, 8.0f},
        MonologLine{L"", 1000.0f, 14.0f, true, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, kFinalMonolog, lines, this, false, true, true, false);
    monolog->ShowLineText();
    // Kept so that OnMovieFinished can end the monologue when the movie runs out.
    m_finalMonolog = monolog->GetRef();
    // Both events are queued now, with delays of 9.5 and 36, and come back through OnEvent, which
    // plays the matching voice.
    PostSceneEvent(kEventVascoSpeaks, 9.5f);
    PostSceneEvent(kEventVascoLaughs, 36.0f);
    hideWorld = true;
    PlayAmbientLoop(kSwimmingBack, true);
}

void CH2_CrystalIsland::OnEvent(int id) {
    if (id == kEventVascoSpeaks) {
        // The running voice is stopped first so that two recordings don't overlap.
        StopVoice();
        PlayVoice(kVascoVoice);
    } else if (id == kEventVascoLaughs) {
        StopVoice();
        PlayVoice(kVascoLaugh);
    }
}

// ---- Refresh routines ----

void CH2_CrystalIsland::RefreshIsland() {
    // These start hidden on each refresh; the blocks below show again what the saved steps call
    // for. The cave light, for example, returns only with kLampPlacedKey.
    HideObject(kCaveLight, 0.0f, 0.0f);
    HideObject(kSeatReagent, 0.0f, 0.0f);
    HideObject(kCat, 0.0f, 0.0f);

    // The seat is closed off only when both the reagent and the collectible are gone; with one
    // left it must stay clickable.
    if (Step(kReagentKey) && Step(kPearlKey)) {
        DisableCatcher(kSeatCatcher);
        HideObject(kSeatPatch, 0.0f, 0.0f);
    }
    if (Step(kWaterjetsKey)) {
        HideObject(kWaterPatch, 0.0f, 0.0f);
        HideObject(kScorpion, 0.0f, 0.0f);
    }
    if (Step(kPhosphorusKey)) HideObject(kReagentLight, 0.0f, 0.0f);
    // The lantern glows only with both liquids in, whichever went first. Phosphorus alone just
    // removes the reagent light above.
    if (Step(kReagentUsedKey) && Step(kPhosphorusKey)) {
        HideObject(kCat, 0.0f, 0.0f);
        HideObject(kReagentLight, 0.0f, 0.0f);
        ShowObject(kLampLight, 0.0f, 0.0f);
        ShowObject(kLampPatch, 0.0f, 0.0f);
    } else {
        HideObject(kLampLight, 0.0f, 0.0f);
    }
    // Must stay after the block above: both liquids are still recorded as poured once the lamp is
    // taken, so that block shows the lamp again and this one hides it.
    if (Step(kLampTakenKey)) {
        DisableCatcher(kScorpionCatcher);
        HideObject(kLampPatch, 0.0f, 0.0f);
        HideObject(kReagentLight, 0.0f, 0.0f);
        HideObject(kLampLight, 0.0f, 0.0f);
    }
    // The two catchers swap here: until the lamp is placed only its place responds, and afterwards
    // only the way into the cave does.
    if (Step(kLampPlacedKey)) {
        ShowObject(kCaveLight, 0.0f, 0.0f);
        ShowObject(kCaveLamp, 0.0f, 0.0f);
        DisableCatcher(kLampPlaceCatcher);
        EnableCatcher(kCaveTeleport);
    } else {
        HideObject(kCaveLamp, 0.0f, 0.0f);
        DisableCatcher(kCaveTeleport);
        HideObject(kCaveLight, 0.0f, 0.0f);
    }
}

// Does nothing unless the scorpion's close-up is open, so callers needn't check. Fades apply to
// sprites, while the poured liquids are set at once.
void CH2_CrystalIsland::RefreshScorpion(float fadeTime) {
    CloseUpLoaderBase* closeUp = ScorpionCloseUp();
    if (closeUp == nullptr) return;
    // The lit lantern is hidden first and shown again at the end only when both liquids are in.
    closeUp->HideObject(kLanternLight, fadeTime);
    closeUp->HideObject(kFullLantern, fadeTime);
    // The scorpion's and the lantern cover's animations are drawn only inside the lantern's niche.
    for (const char* name : {kCoverVao, kIdle2Vao, kBackVao})
        if (BaseGameObj* vao = closeUp->FindObject(name))
            vao->SetClipRect(330.0f + 196.0f, 49.0f + 190.0f, 392.0f, 380.0f);

    // Before the jets, the second idle animation is made transparent and the liquids are refused.
    // Afterwards the first idle is hidden, the second becomes opaque, and the catchers change
    // over.
    if (!Step(kWaterjetsKey)) {
        SetAlphaNow(closeUp->FindObject(kIdle2Vao), 0);
        closeUp->DisableCatcher(kLiquidsCatcher);
        closeUp->HideObject(kPuddle, fadeTime);
    } else {
        closeUp->HideObject(kIdle1Vao, fadeTime);
        SetAlphaNow(closeUp->FindObject(kIdle2Vao), 255);
        closeUp->EnableCatcher(kLiquidsCatcher);
        closeUp->DisableCatcher(kWaterjetsCatcher);
        closeUp->ShowObject(kPuddle, fadeTime);
    }
    // A liquid poured earlier is shown at the end of its animation, so reopening the close-up with
    // one liquid in shows it without replaying the pour.
    if (Step(kPhosphorusKey)) closeUp->ShowVaoLastFrame(kGreenVao, 0.0f);
    if (Step(kReagentUsedKey)) closeUp->ShowVaoLastFrame(kBlueVao, 0.0f);
    // Comes after the last frames above because it hides them again: the full lantern replaces
    // both pour animations. It also overrides the liquids catcher enabled by the jets step.
    if (Step(kPhosphorusKey) && Step(kReagentUsedKey)) {
        closeUp->DisableCatcher(kLiquidsCatcher);
        closeUp->EnableCatcher(kTakeLampCatcher);
        closeUp->ShowObject(kLanternLight, fadeTime);
        closeUp->ShowObject(kFullLantern, fadeTime);
        closeUp->HideObject(kBlueVao, fadeTime);
        closeUp->HideObject(kGreenVao, fadeTime);
    } else {
        closeUp->DisableCatcher(kTakeLampCatcher);
    }
}

// ---- Clicks ----

void CH2_CrystalIsland::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name != kLampPlaceCatcher) return;
    const std::wstring held = HeldItem();
    if (held == kLamp) {
        MarkHintDone(kHintLampPlaced);
        // Saved before RefreshIsland, which reads the step to light the cave and open the way in.
        SetSceneBool(kLampPlacedKey, true);
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        RefreshIsland();
        PlaySound("CH2-CrystalIsland/put_lamp_stone");
    } else if (held == kIslandNothing) {
        // An empty hand gets the message for this spot, a wrong item the general one.
        HoMsg::ShowWrongItem(L"BB_CH2_CRYSTAL_ISLAND_USE_LAMP", 0.0f);
    } else {
        HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
    }
}

// Starts a pour but saves nothing: the step is recorded by EndPour when the animation finishes.
// The item is only hidden from the hand meanwhile, so a pour that never finishes hasn't used it
// up.
void CH2_CrystalIsland::PourLiquid(const char* pourVao) {
    CloseUpLoaderBase* closeUp = ScorpionCloseUp();
    if (closeUp == nullptr) return;
    // Raised only after the close-up check, since an early return would otherwise leave the level
    // at 1 with no animation to bring it back to 0.
    SetGuiLevel(1);
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(kHandFade);
    // The marker makes the animation report kMarkerEvent, on which OnVaoEventBegin starts the
    // drops.
    if (VertexAnimObj* pour = closeUp->FindVertexAnimObj(pourVao)) pour->AddMarker(kMarkerEvent, nullptr);
    closeUp->PlayVao(pourVao, 0.0f);
    closeUp->PlayVao(kCoverVao, 0.0f);
    PlaySound("CH2-CrystalIsland/pour_liquid");
}

void CH2_CrystalIsland::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kWaterjetsCatcher) {
        if (held == kWaterjets) {
            CloseUpLoaderBase* closeUp = ScorpionCloseUp();
            // The step is saved at the first use, so a repeated click can't consume an item or
            // start the jets again.
            if (closeUp == nullptr || Step(kWaterjetsKey)) return;
            // Lowered again in OnVaoFinished, when the scorpion's back-off animation ends rather
            // than the jets' own.
            SetGuiLevel(1);
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
            // Unlike a pour, the jets are recorded at the click, together with consuming the item.
            // If the animation is cut short, the next entry still finds the scorpion driven off.
            SetSceneBool(kWaterjetsKey, true);
            closeUp->PlayVao(kWaterjetsVao, 0.0f);
            if (VertexAnimObj* jets = closeUp->FindVertexAnimObj(kWaterjetsVao))
                jets->AddMarker(kMarkerEvent, nullptr);
            MarkHintDone(kHintWaterjets);
            PlaySound("CH2-CrystalIsland/spray_water");
        } else if (held == kIslandNothing) {
            HoMsg::ShowWrongItem(L"BB_CH2_CRYSTAL_ISLAND_USE_WATERJETS", 0.0f);
            PlaySound("CH2-CrystalIsland/click_scorpio");
        } else {
            HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
        }
    } else if (name == kLiquidsCatcher) {
        // Either liquid may go first; each has its own animation, and its name later decides which
        // step is saved.
        if (held == kPhosphorus) {
            PourLiquid(kGreenVao);
        } else if (held == kReagent) {
            PourLiquid(kBlueVao);
        } else if (held == kIslandNothing) {
            HoMsg::ShowWrongItem(L"BB_CH2_CRYSTAL_ISLAND_USE_PHOSPHORUS_AND_REAGENT", 0.0f);
        } else {
            HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
        }
    } else if (name == kTakeLampCatcher) {
        // The lamp is given once: a click while the close-up closes gives nothing more.
        if (held != kIslandNothing || Step(kLampTakenKey)) return;
        MarkHintDone(kHintLampTaken);
        // Saved before the item is added and the close-up closed, so that further clicks meet the
        // check above.
        SetSceneBool(kLampTakenKey, true);
        if (InventoryPanelBase* panel = GetInventoryPanel())
            panel->AddItem(kLamp, 0.0f, 0.0f, 0.0f, 0.0f, false);
        RefreshIsland();
        CloseCurrentCloseUp();
    }
}

void CH2_CrystalIsland::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    // Saved steps are applied without a fade, so the close-up opens in its current state.
    if (closeUpName == kScorpionCloseUp) RefreshScorpion(0.0f);
}

void CH2_CrystalIsland::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId != kReagent) return;
    SetSceneBool(kReagentKey, true);
    RefreshIsland();
    // The reagent and the collectible can be taken in either order; whichever comes second closes
    // the close-up, here or in OnCollectibleTaken.
    if (Step(kPearlKey)) CloseCurrentCloseUp();
    MarkHintDone(kHintReagent);
}

void CH2_CrystalIsland::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    // The object isn't examined: a collectible of whatever name taken on this island sets the
    // step. Adding another one here would need a name check.
    SetSceneBool(kPearlKey, true);
    RefreshIsland();
    if (Step(kReagentKey)) CloseCurrentCloseUp();
}

// ---- Animations ----

void CH2_CrystalIsland::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    if (obj == nullptr || eventId != kMarkerEvent) return;
    CloseUpLoaderBase* closeUp = ScorpionCloseUp();
    const std::wstring name = obj->GetName();
    if (name == StringToWString(kWaterjetsVao)) {
        // Once one event has passed, later ones are dropped until the next entry, so the back-off
        // and the spray start once.
        if (!m_waterjetsArmed) return;
        if (closeUp != nullptr) {
            // The idle scorpion gives way to the back-off animation, whose end leads to
            // OnVaoFinished and the release of the input.
            closeUp->HideObject(kIdle1Vao, 0.0f);
            closeUp->PlayVao(kBackVao, 0.0f);
            closeUp->ShowObject(kPuddle, 0.5f);
            // The spray is attached to the marker when there is one; without it the effect still
            // starts, unattached.
            if (MagicParticleEffect_ext* spray = closeUp->FindParticleEffectExt(kWaterParticles)) {
                if (marker != nullptr) spray->AttachTo(marker, false, false, false, false, 0.0f, 0.0f);
                spray->Start();
            }
        }
        // Disarmed even when the close-up is gone, so the event counts as used in that case too.
        m_waterjetsArmed = false;
        // Without the back-off animation the scorpion is back at once rather than holding the input.
        if (closeUp == nullptr || closeUp->FindVertexAnimObj(kBackVao) == nullptr) OnVaoFinished(nullptr);
    } else if (closeUp != nullptr &&
               (name == StringToWString(kBlueVao) || name == StringToWString(kGreenVao))) {
        // The condition above admits only the two pour animations, so a name that isn't the blue
        // one must be the green.
        const char* effect = name == StringToWString(kBlueVao) ? kBlueParticles : kGreenParticles;
        if (MagicParticleEffect_ext* drops = closeUp->FindParticleEffectExt(effect)) drops->Start();
    }
}

// Completes what PourLiquid began: the hidden item is shown and consumed, the GUI level returns to
// 0 and the step is saved. Both refreshes follow the save because they read it. After phosphorus
// alone the liquids catcher stays on; once the reagent is in too, RefreshScorpion enables taking
// the lamp.
void CH2_CrystalIsland::EndPour(const wchar_t* doneKey) {
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) {
        panel->ShowHandItem(kHandFade);
        panel->ConsumeHandItem();
    }
    SetGuiLevel(0);
    SetSceneBool(doneKey, true);
    RefreshScorpion(kPourFade);
    RefreshIsland();
}

void CH2_CrystalIsland::OnVaoFinished(VertexAnimObj* obj) {
    // Null is passed by OnVaoEventBegin when no back-off animation can play, and is treated as
    // that animation's end. The base class is skipped then, as there is no object to give it.
    const std::wstring name = obj != nullptr ? obj->GetName() : StringToWString(kBackVao);
    if (obj != nullptr) KeySceneBase::OnVaoFinished(obj);
    if (name == StringToWString(kBackVao)) {
        // The jets step was saved at the click, so only the input release and the redraw remain.
        SetGuiLevel(0);
        RefreshScorpion(0.0f);
        RefreshIsland();
    } else if (name == StringToWString(kBlueVao)) {
        MarkHintDone(kHintReagentPoured);
        EndPour(kReagentUsedKey);
    } else if (name == StringToWString(kGreenVao)) {
        MarkHintDone(kHintPhosphorus);
        EndPour(kPhosphorusKey);
    }
}

// ---- The final cut ----

void CH2_CrystalIsland::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // The movie's end lets the monologue finish its current line, which leads on to closing and
    // the scene change.
    m_finalMonolog.StopAfterCurrentLine();
}

void CH2_CrystalIsland::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kFinalMonolog) return;
    if (BaseGameObj* movie = FindObject(kFinalMovie)) {
        // The movie is taken out of rendering before being added with 1, so it is moved rather
        // than added on top of its old entry.
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    PlayMovie(kFinalMovie, 0.0f);
}

void CH2_CrystalIsland::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kFinalMonolog) return;
    // The monologue may run out before the movie, so the movie is stopped and faded here; if it
    // isn't found, nothing is done.
    if (auto* movie = FindObjectAs<MovieObj>(kFinalMovie)) {
        movie->StopMovie(1.0f);
        movie->FadeTo(0, 0.2f, Linear);
    }
}

// No id is compared, unlike in the two handlers above: closing a monologue in this scene stops the
// voice and leaves for kNextScene. A second monologue added here would do the same.
void CH2_CrystalIsland::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    StopVoice();
    ChangeScene(kNextScene, 0.35f);
}

} // namespace Tide
