/*
 * Runs an underwater scene whose puzzles are small step counters kept in saved values. A click
 * checks the held item, then either saves the next step at once or starts an animation whose end
 * saves it in OnVaoFinished. After each saved step an Update routine reads the counters again and
 * brings the scene and the open close-up in line with them. The same routines run on entry and
 * when a close-up opens, so they have to bear being repeated. The boat's lift runs over timed
 * events instead, and cut-scenes are monologs that last as long as their movie.
 */
#include "content/bonus/CE_UnderwaterPlateau.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hints/HintSystem.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "app/GameAppServices.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace underwater_plateau_bonus {

// ---- The plateau ----
constexpr const char* kDolphinCatcher = "CATCHER_CLICK_DOLPHIN";
constexpr const char* kFreeDolphinCatcher = "CATCHER_CLICK_DOLPHIN1";
constexpr const char* kFishCatcher = "CATCHER_FISH";
constexpr const char* kStoneCatcher = "CATCHER_STONE";
constexpr const char* kStatueCatcher = "CATCHER_STATUE";
constexpr const char* kBoatCatcher = "CATCHER_BOAT";
constexpr const char* kUrchinCatcher = "CATCHER_URCHIN";
constexpr const char* kForwardWay = "CATCHER_FORWARD";

constexpr const char* kRuinsUp = "RUINSUP_VAO";
constexpr const char* kRuinsDown = "RUINSDOWN_VAO";
constexpr const char* kBoatVao = "BOAT_VAO";
constexpr const char* kBoatShadowVao = "BOATSHADOW_VAO";
constexpr const char* kBoatEndVao = "BOATEND_VAO";
constexpr const char* kDolphinVao = "DOLPHIN_VAO";
constexpr const char* kIntroMovie = "START_MOVIE";
constexpr const char* kFreedMovie = "DOLPHIN_FREE";
constexpr const char* kRideMovie = "DOLPHIN_MOVIE";

constexpr const char* kDeflatedBoat = "CE-UnderwaterPlateau_deflated-boat_f";
constexpr const char* kChain = "CE-UnderwaterPlateau_chain_f";
constexpr const char* kChains = "CE-UnderwaterPlateau_chains_f";
constexpr const char* kBoatStone = "CE-UnderwaterPlateau_stone_f";
constexpr const char* kStoneShore = "CE-UnderwaterPlateau_stone-sea-shore_f";
constexpr const char* kStoneAnchorShore = "CE-UnderwaterPlateau_stone-ancor-sea-shore_f";
constexpr const char* kSculpturePatch = "CE-UnderwaterPlateau_sculpture-patch_f";
constexpr const char* kEchinus = "CE-UnderwaterPlateau_echinus_f";
constexpr const char* kWeldingGunPicture = "CE-UnderwaterPlateau_welding-gun_f";
constexpr const char* kDolphinShadow = "CE-UnderwaterPlateau_dolphine-shadow_f";
constexpr const char* kDolphinUnderStone = "CE-UnderwaterPlateau_dolphine-under-stone_f";
constexpr const char* kUrchinPatch = "CE-UnderwaterPlateau-SeaUrchinCU_bg-patch_f";

// ---- The stone ----
constexpr const char* kAnchorCatcher = "CATCHER_ANHOR";
constexpr const char* kTakeSeaHorse = "CATCHER_TAKEANHOR";
constexpr const char* kPliersCatcher = "CATCHER_PLIERS";
constexpr const char* kCuAnchor = "CE-UnderwaterPlateau-StoneCU_anchor_f";
constexpr const char* kCuSeaHorse = "CE-UnderwaterPlateau-StoneCU_seahorse_f";
constexpr const char* kListVao = "LIST_VAO";
constexpr const char* kNippersVao = "NIPPERS_VAO";
constexpr const char* kNippersVao2 = "NIPPERS_VAO2";
constexpr const char* kDustDown = "DUSTDOWN_PTC";
constexpr const char* kDustTop = "DUSTTOP_PTC";

// ---- The broken statue ----
constexpr const char* kScepterCatcher = "CATCHER_SCIPETR";
constexpr const char* kTakeFigurine = "CATCHER_FIGURINE";
constexpr const char* kCoverVao = "COVER_VAO";
constexpr const char* kOpenHand = "CH3-Underwater-plateau-brokenstatueCU_openhand_f";

// ---- The boat ----
constexpr const char* kChainCatcher = "CATCHER_CHAIN";
constexpr const char* kBalloonCatcher = "CATCHER_BALLON";
constexpr const char* kTakeRivet = "CATCHER_RIVET";
constexpr const char* kCuBoat1 = "CE-UnderwaterPlateau-BoatCU_boat-1_f";
constexpr const char* kCuBoat2 = "CE-UnderwaterPlateau-BoatCU_boat-2_f";
constexpr const char* kCuBoat3 = "CE-UnderwaterPlateau-BoatCU_boat-3_f";
constexpr const char* kCuChain = "CE-UnderwaterPlateau-BoatCU_chain_f";
constexpr const char* kCuChain2 = "CE-UnderwaterPlateau-BoatCU_chain-2_f";
constexpr const char* kCuStone = "CE-UnderwaterPlateau-BoatCU_stone_f";
constexpr const char* kCuBalloon = "CE-UnderwaterPlateau-BoatCU_balloon-1_f";
constexpr const char* kCuRope = "CE-UnderwaterPlateau-BoatCU_rope_f";

// ---- The sea urchin ----
constexpr const char* kTakeWeldingGun = "CATCHER_PISTOLE";
constexpr const char* kSpikesVao = "SPIKES_VAO";
constexpr const char* kGlovesVao1 = "GLOVES_VAO1";
constexpr const char* kGlovesVao2 = "GLOVES_VAO2";
constexpr const char* kSpikesGlovesVao = "SPIKESGLOVES_VAO";

// HeldItem is compared with this name to tell an empty hand from a held item.
constexpr const wchar_t* kPlateauEmptyHand = L"NOTHING";
constexpr const char* kBubbles = "CE-UnderwaterPlateau/underwater_bubbles_loop";
constexpr float kBubblesSpeed = 5.0f;
constexpr const wchar_t* kPlateauAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";
constexpr const wchar_t* kIntroAmbient = L"Res/Sounds/Music/ambients2/CE_Submarine.ogg";
constexpr const wchar_t* kFreedAmbient = L"Res/Sounds/Music/ambients2/CE_Underwater_ride_on_dolphin_p1.ogg";
constexpr const wchar_t* kRideAmbient = L"Res/Sounds/Music/ambients2/CE_Underwater_ride_on_dolphin_p2.ogg";
constexpr float kPlateauHeldFade = 0.25f;
constexpr float kPlateauMovieFade = 0.25f;
constexpr float kPlateauCloseDelay = 0.3f;
// Time between two steps of the boat's lift. It equals the 0.5 and 0.8 given to each picture's
// delayed fade in OnEvent, so one picture is fully in when the next step comes.
constexpr float kLiftStep = 1.3f;

// A key that was never saved reads as 0, which each puzzle here takes as its untouched first step.
int PlateauInt(const wchar_t* key) {
    return GetSceneInt(key, 0);
}

// Animations and movies report wide names while the constants above are narrow. Each char is
// widened by itself, which is right for plain ASCII names only.
std::wstring PlateauWide(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// The reverse of MarkHintDone: it opens a hint again that was held back. Without a game or a hint
// system it does nothing.
void PlateauHintUndone(int id) {
    GameAppServices* game = GameAppServices::Get();
    if (game == nullptr) return;
    if (HintSystem* hints = game->GetHintSystem()) hints->SetUndone(id);
}

} // namespace underwater_plateau_bonus

using namespace underwater_plateau_bonus;

CE_UnderwaterPlateau::CE_UnderwaterPlateau(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CE_UnderwaterPlateau::Create(TideAppBase* app) {
    return new CE_UnderwaterPlateau(app, kBackSceneId);
}

// Takes the item out of sight while its animation plays. It is still the held item until
// ConsumeHeld, so an animation that never finishes has not used it up. The cast is needed because
// the hiding call is made on InventoryPanel, not on the base panel.
void CE_UnderwaterPlateau::HideHeld() {
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(kPlateauHeldFade);
}

void CE_UnderwaterPlateau::ShowHeld() {
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->ShowHandItem(kPlateauHeldFade);
}

void CE_UnderwaterPlateau::ConsumeHeld() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
}

void CE_UnderwaterPlateau::Give(const wchar_t* item) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

// Tells the player what is needed only when the hand is empty; a wrong item gets the general
// answer instead. Callers have to rule out the right item first, since this does not check for it.
void CE_UnderwaterPlateau::WrongItem(const wchar_t* emptyHandLine) {
    if (HeldItem() == kPlateauEmptyHand)
        HoMsg::ShowWrongItem(emptyHandLine, 0.0f);
    else
        SayWrongItem();
}

void CE_UnderwaterPlateau::MovieOut(const char* name) {
    if (auto* movie = FindObjectAs<MovieObj>(name)) {
        // The fade and the stop get the same time, so picture and movie end together.
        movie->FadeTo(0, kPlateauMovieFade, 0);
        movie->StopMovie(kPlateauMovieFade);
    }
}

void CE_UnderwaterPlateau::MovieToInterface(const char* name) {
    if (BaseGameObj* movie = FindObject(name)) {
        // Drawn above the cut-scene's backdrop.
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
}

// ---- Entering ----

void CE_UnderwaterPlateau::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kPlateauAmbient, true);
    PlayVao(kRuinsUp, 0.0f);
    // On a first visit the world stays hidden behind the intro, and the bubbles start only when
    // OnMonologLinesDone ends it. The seen key is saved there too, not here, so a player who
    // leaves during the intro gets it again.
    if (PlateauInt(kIntroSeenKey) == 0) {
        hideWorld = true;
        StartCutScene(kIntro);
    } else {
        LoopSound(kBubbles, kBubblesSpeed);
    }
    SetProfileBool(kExitingKey, true);
    HideObject(kUrchinPatch, 0.0f, 0.0f);
    // Nothing is announced on entry, because the player has not opened a close-up; these calls
    // only restore the scene's pictures and catchers from the saved steps.
    UpdateBoatCloseUp(false);
    UpdateStatueCloseUp(false);
    UpdateStoneCloseUp(false);
    UpdateUrchinCloseUp(false);
    // Has to come after UpdateBoatCloseUp. If the player has ridden but left the rivet, that
    // routine shows the dolphin and enables its catcher, and if the rivet is taken it opens the
    // free whistle hint again; this call takes all of that back.
    UpdateDolphinRide();
}

void CE_UnderwaterPlateau::StartCutScene(int id) {
    // A single line holds the cut-scene open while its movie plays. OnMovieFinished ends it
    // through m_monolog, and the id comes back in the monolog callbacks to tell the three
    // cut-scenes apart.
    const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, false, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, id, lines, this, false, true, true, false);
    m_monolog = monolog->GetRef();
    monolog->ShowLineText();
}

// ---- Refresh routines ----

void CE_UnderwaterPlateau::UpdateStoneCloseUp(bool announce) {
    if (announce) HoMsg::ShowText(L"BB_CE_UNDERWATER_PLATEAU_STONE_CU", 0.0f);
    // Null unless this close-up is open. Each use is therefore guarded, and the scene's own
    // pictures are set in either case.
    CloseUpLoaderBase* stone = OpenedCloseUp(kStoneCloseUp);
    const int anchor = PlateauInt(kAnchorKey);
    const int pliers = PlateauInt(kPliersKey);
    // Steps of the anchor: 0 not placed, 1 placed with the sea horse ready to take, 2 sea horse
    // taken. In the scene kStoneShore goes at step 1, while kStoneAnchorShore stays until step 2.
    if (anchor == 0) {
        if (stone != nullptr) stone->HideObject(kCuAnchor, 0.0f);
    } else if (anchor == 1) {
        if (stone != nullptr) {
            stone->HideObject(kListVao, 0.0f);
            stone->ShowObject(kCuAnchor, 0.0f);
            stone->DisableCatcher(kAnchorCatcher);
        }
        HideObject(kStoneShore, 0.0f, 0.0f);
    } else if (anchor == 2) {
        if (stone != nullptr) {
            stone->HideObject(kListVao, 0.0f);
            // The sea horse fades away the first time only.
            const bool faded = GetSceneBool(kSeaHorseFadedKey, false);
            stone->HideObject(kCuSeaHorse, faded ? 0.0f : 0.3f);
            if (!faded) SetSceneBool(kSeaHorseFadedKey, true);
            stone->DisableCatcher(kTakeSeaHorse);
        }
        HideObject(kStoneShore, 0.0f, 0.0f);
        HideObject(kStoneAnchorShore, 0.0f, 0.0f);
    }
    // The pliers and the anchor can be done in either order, so the stone is closed for good only
    // when both are over. With pliers at 1 and anchor at 1 it stays open, since the sea horse is
    // still inside.
    if (pliers == 1 && anchor == 2) {
        if (stone != nullptr) stone->CloseAfterDelay(kPlateauCloseDelay);
        DisableCatcher(kStoneCatcher);
    }
}

void CE_UnderwaterPlateau::UpdateStatueCloseUp(bool announce) {
    if (announce) HoMsg::ShowText(L"BB_CE_UNDERWATER_PLATEAU_STATUE_CU", 0.0f);
    CloseUpLoaderBase* statue = OpenedCloseUp(kStatueCloseUp);
    // Steps of the statue: 0 covered, 1 open with the figurine to take, 2 figurine taken. The two
    // catchers swap at step 1, so the figurine cannot be clicked before the cover is gone.
    switch (PlateauInt(kStatueKey)) {
    case 0:
        if (statue != nullptr) statue->DisableCatcher(kTakeFigurine);
        break;
    case 1:
        if (statue != nullptr) {
            statue->HideObject(kCoverVao, 0.0f);
            statue->HideObject(kOpenHand, 0.0f);
            statue->EnableCatcher(kTakeFigurine);
            statue->DisableCatcher(kScepterCatcher);
        }
        HideObject(kSculpturePatch, 0.0f, 0.0f);
        break;
    case 2:
        if (statue != nullptr) {
            statue->DisableCatcher(kTakeFigurine);
            statue->CloseAfterDelay(kPlateauCloseDelay);
        }
        DisableCatcher(kStatueCatcher);
        break;
    default:
        break;
    }
}

void CE_UnderwaterPlateau::UpdateUrchinCloseUp(bool announce) {
    if (announce) HoMsg::ShowText(L"BB_CE_UNDERWATER_PLATEAU_URCHIN_CU", 0.0f);
    CloseUpLoaderBase* urchin = OpenedCloseUp(kUrchinCloseUp);
    // The fish and the urchin are separate puzzles that share this routine. The fish part depends
    // on kFishKey alone and runs whatever step the gloves are at.
    const bool fishCaught = PlateauInt(kFishKey) == 1;
    if (fishCaught) DisableCatcher(kFishCatcher);
    switch (PlateauInt(kGlovesKey)) {
    case 0:
        if (urchin != nullptr) urchin->DisableCatcher(kTakeWeldingGun);
        break;
    case 1:
        if (urchin != nullptr) {
            urchin->DisableCatcher(kUrchinCatcher);
            urchin->EnableCatcher(kTakeWeldingGun);
            // The close-up may be opened afresh at step 1, and its gloves and spikes would then
            // stand there again although the urchin is gone. Hiding them here covers both that
            // case and the moment the animation ends.
            for (const char* name : {kSpikesVao, kGlovesVao1, kGlovesVao2, kSpikesGlovesVao})
                urchin->HideObject(name, 0.0f);
        }
        HideObject(kEchinus, 0.0f, 0.0f);
        break;
    case 2:
        if (urchin != nullptr) urchin->Close();
        DisableCatcher(kUrchinCatcher);
        HideObject(kEchinus, 0.0f, 0.0f);
        HideObject(kWeldingGunPicture, 0.0f, 0.0f);
        break;
    default:
        break;
    }
    // InitScene starts the ruins moving before this routine runs, so on a later visit this is what
    // stops them again.
    if (fishCaught) {
        // The fish are gone: the ruins stand still.
        for (const char* name : {kRuinsUp, kRuinsDown})
            if (auto* ruins = FindObjectAs<VertexAnimObj>(name)) ruins->StopAnimation(true);
    }
}

void CE_UnderwaterPlateau::UpdateBoatCloseUp(bool announce) {
    if (announce) HoMsg::ShowText(L"BB_CE_UNDERWATER_PLATEAU_BOAT_CU", 0.0f);
    CloseUpLoaderBase* boat = OpenedCloseUp(kBoatCloseUp);
    const int chain = PlateauInt(kChainKey);
    const int balloon = PlateauInt(kBalloonKey);
    const int dolphin = PlateauInt(kDolphinKey);
    const int rivet = PlateauInt(kRivetKey);
    // The ride is kept in the profile, unlike the four scene values above. Everything is read once
    // up front, so the balloon branch can rewrite its key below without changing what the rest of
    // this call sees.
    const int ridden = GetProfileInt(kRideSeenKey, 0);

    // The chain.
    if (chain == 1) {
        if (boat != nullptr) {
            // The chain changes with a fade the first time only.
            const bool faded = GetSceneBool(kChainFadedKey, false);
            const float fade = faded ? 0.0f : 0.5f;
            boat->HideObject(kCuChain, fade);
            boat->ShowObject(kCuChain2, fade);
            boat->HideObject(kCuStone, fade);
            if (!faded) SetSceneBool(kChainFadedKey, true);
            boat->DisableCatcher(kChainCatcher);
            boat->EnableCatcher(kBalloonCatcher);
        }
        ShowObject(kChains, 0.0f, 0.0f);
        HideObject(kChain, 0.0f, 0.0f);
    } else {
        if (boat != nullptr) {
            boat->DisableCatcher(kBalloonCatcher);
            boat->HideObject(kCuChain2, 0.0f);
        }
        HideObject(kChains, 0.0f, 0.0f);
    }

    // The balloon: tied on, it starts the lift, which is saved only when the boat has risen.
    if (balloon == 0) {
        if (boat != nullptr)
            for (const char* name : {kCuBalloon, kCuBoat3, kCuBoat2, kCuRope})
                boat->HideObject(name, 0.0f);
    } else if (dolphin == 0 && boat != nullptr) {
        boat->ShowObject(kCuBalloon, 0.3f);
        boat->ShowObject(kCuRope, 0.3f);
        // Raised for as long as an animation or the lift runs. Each place that sets level 1 relies
        // on a matching return to 0, in OnVaoFinished or, for the lift, in BoatRisen; a new path
        // that ends early has to restore it as well.
        SetGuiLevel(1);
        // The click saved 1 only to get here. Putting the key back to 0 means that a player who
        // leaves during the lift finds the balloon still to be tied, with the item not yet used
        // up. BoatRisen writes the 1 that stays.
        SetSceneInt(kBalloonKey, 0);
        PostSceneEvent(kEventBoatRises, kLiftStep);
    }

    // The dolphin.
    if (dolphin == 0) {
        if (boat != nullptr) boat->DisableCatcher(kTakeRivet);
    } else if (dolphin == 1) {
        // Has to follow the chain block. With the chain at 1 that block has just enabled the
        // balloon's catcher and shown kCuChain2 and kChains, and all of these must be off again
        // once the boat is gone.
        if (boat != nullptr) {
            ClearEvents();
            boat->EnableCatcher(kTakeRivet);
            boat->DisableCatcher(kChainCatcher);
            boat->DisableCatcher(kBalloonCatcher);
            for (const char* name : {kCuBalloon, kCuBoat3, kCuBoat2, kCuRope, kCuChain2, kCuStone, kCuBoat1})
                boat->HideObject(name, 0.0f);
        }
        for (const char* name : {kDeflatedBoat, kChains, kBoatStone})
            HideObject(name, 0.0f, 0.0f);
    }

    // The rivet, and the dolphin beside the boat.
    if (rivet == 0 && dolphin == 0) {
        HideObject(kDolphinVao, 0.0f, 0.0f);
        MarkHintDone(kHintWhistleFree);
        DisableCatcher(kFreeDolphinCatcher);
    } else if (rivet == 0 && dolphin == 1) {
        HideObject(kDolphinUnderStone, 0.0f, 0.0f);
        ShowObject(kDolphinVao, 0.9f, 0.0f);
        MarkHintDone(kHintWhistleFree);
        DisableCatcher(kDolphinCatcher);
        EnableCatcher(kFreeDolphinCatcher);
    } else if (rivet == 1) {
        if (boat != nullptr) boat->CloseAfterDelay(kPlateauCloseDelay);
        HideObject(kDolphinShadow, 0.0f, 0.0f);
        HideObject(kDolphinUnderStone, 0.0f, 0.0f);
        // After the ride the dolphin has left, so it is shown and clickable only while the profile
        // says that the ride is still to come.
        if (ridden == 1) {
            HideObject(kDolphinVao, 0.0f, 0.0f);
            DisableCatcher(kFreeDolphinCatcher);
        } else if (ridden == 0) {
            ShowObject(kDolphinVao, 0.0f, 0.0f);
            EnableCatcher(kFreeDolphinCatcher);
        }
        DisableCatcher(kBoatCatcher);
        DisableCatcher(kDolphinCatcher);
        MarkHintDone(kHintWhistle);
        PlateauHintUndone(kHintWhistleFree);
    }
}

void CE_UnderwaterPlateau::UpdateDolphinRide() {
    const int ridden = GetProfileInt(kRideSeenKey, 0);
    // The way forward opens only through the ride. Until then its catcher is off, whatever else is
    // solved.
    if (ridden == 1) {
        for (const char* name : {kDolphinVao, kDolphinShadow, kDolphinUnderStone})
            HideObject(name, 0.0f, 0.0f);
        DisableCatcher(kFreeDolphinCatcher);
        DisableCatcher(kDolphinCatcher);
        EnableCatcher(kForwardWay);
        MarkHintDone(kHintWhistle);
        MarkHintDone(kHintWhistleFree);
    } else if (ridden == 0) {
        DisableCatcher(kForwardWay);
    }
}

// ---- Close-ups opened and closed ----

void CE_UnderwaterPlateau::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kBoatCloseUp) {
        UpdateBoatCloseUp(true);
    } else if (closeUpName == kStatueCloseUp) {
        UpdateStatueCloseUp(true);
    } else if (closeUpName == kUrchinCloseUp) {
        UpdateUrchinCloseUp(true);
        // The patch belongs to the open close-up alone: it is hidden on entry, shown here and
        // hidden again in OnCloseUpClosed.
        ShowObject(kUrchinPatch, 0.0f, 0.0f);
    } else if (closeUpName == kStoneCloseUp) {
        if (CloseUpLoaderBase* stone = OpenedCloseUp(kStoneCloseUp)) {
            // Clicks go through these to the catchers below them.
            for (const char* name : {kCuSeaHorse, kCuAnchor, kNippersVao, kListVao, kDustDown, kDustTop})
                if (BaseGameObj* obj = stone->FindObject(name)) obj->SetClickable(false);
            if (BaseGameObj* dust = stone->FindObject(kDustTop)) dust->SetClipRect(720.0f, 385.0f, 412.0f, 452.0f);
        }
        // Runs after the pictures were made unclickable, so the catchers it turns on can be
        // reached at once.
        UpdateStoneCloseUp(true);
    }
}

void CE_UnderwaterPlateau::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kUrchinCloseUp) HideObject(kUrchinPatch, 0.0f, 0.0f);
}

// ---- Clicks ----

void CE_UnderwaterPlateau::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    // A copy taken before anything is used up. The branches below compare it even after the hand
    // has changed.
    const std::wstring held = HeldItem();
    if (name == kDolphinCatcher || name == kFreeDolphinCatcher) {
        const int dolphin = PlateauInt(kDolphinKey);
        // The whistle works only once the dolphin is free. It is put back, not used up, and the
        // ride starts only if the profile has not recorded it yet.
        if (held == kWhistle && dolphin == 1) {
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->CancelHandItem();
            if (GetProfileInt(kRideSeenKey, 0) == 0) StartCutScene(kRide);
        } else if (held == kPlateauEmptyHand) {
            if (dolphin == 0)
                HoMsg::ShowWrongItem(L"BB_CE_UNDERWATER_PLATEAU_COVERED_DOLPHIN", 0.0f);
            else if (dolphin == 1)
                HoMsg::ShowWrongItem(L"BB_CE_UNDERWATER_PLATEAU_USE_WHISTLE", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kFishCatcher) {
        // Either lamp catches the fish. The plain one is used up and replaced by the one with
        // fish, while a lamp that already holds fish is only put back from the hand.
        if (held == kLuminaire || held == kFishLuminaire) {
            PlaySound("CE-UnderwaterPlateau/catch_fish");
            MarkHintDone(kHintFish1);
            MarkHintDone(kHintFish);
            if (InventoryPanelBase* panel = GetInventoryPanel()) {
                if (held == kLuminaire)
                    panel->ConsumeHandItem();
                else
                    panel->CancelHandItem();
            }
            Give(kFishLuminaire);
            SetSceneInt(kFishKey, 1);
            // This routine also holds the fish part: it reads the key just saved, turns off the
            // fish catcher and stops the ruins.
            UpdateUrchinCloseUp(false);
        } else {
            WrongItem(L"BB_CE_TEMPLERUINS_USE_LUMINAIRE");
        }
    }
}

void CE_UnderwaterPlateau::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp == nullptr) return;
    const std::wstring held = HeldItem();
    const bool empty = held == kPlateauEmptyHand;
    // A catcher name alone does not settle the target, because kUrchinCatcher is used both in the
    // scene and in its close-up. Each branch below therefore tests the close-up and the catcher
    // together.
    const std::string current = GetCurrentCloseUpName();

    if (current == kStoneCloseUp && name == kAnchorCatcher) {
        if (held != kAnchorImage) {
            WrongItem(L"BB_CE_UNDERWATER_PLATEAU_USE_ANHOR");
            return;
        }
        PlaySound("CE-UnderwaterPlateau/insert_ancor");
        // From here to the end of the animation the item is hidden but still held. OnVaoFinished
        // uses it up, saves the step and lowers the GUI level.
        HideHeld();
        SetGuiLevel(1);
        // The marker's id comes back in OnVaoEventBegin, which starts the dust. It is added before
        // the animation plays, so that it cannot be missed.
        if (VertexAnimObj* list = closeUp->FindVertexAnimObj(kListVao)) list->AddMarker(-210, nullptr);
        closeUp->PlayVao(kListVao, 0.0f);
        closeUp->ShowObject(kCuAnchor, 0.3f);
    } else if (current == kStoneCloseUp && name == kTakeSeaHorse) {
        if (!empty) {
            SayWrongItem();
            return;
        }
        // Lets the sea horse be taken once, at step 1 only. The step is saved as 2 right after the
        // item is given, so a further click ends here. The figurine, rivet and welding gun are
        // guarded in the same way.
        if (PlateauInt(kAnchorKey) != 1) return;
        MarkHintDone(kHintSeaHorse);
        Give(kSeaHorse);
        SetSceneInt(kAnchorKey, 2);
        UpdateStoneCloseUp(false);
    } else if (current == kStoneCloseUp && name == kPliersCatcher) {
        if (held != kRustyPliers) {
            WrongItem(L"BB_CE_UNDERWATER_PLATEAU_USE_RUSTY_PLIERS");
            return;
        }
        HideHeld();
        SetGuiLevel(1);
        PlaySound("CE-UnderwaterPlateau/clear_pliers");
        if (VertexAnimObj* nippers = closeUp->FindVertexAnimObj(kNippersVao2)) nippers->AddMarker(-210, nullptr);
        closeUp->PlayVao(kNippersVao, 0.0f);
        // Two animations run side by side, but only the end of kNippersVao2 finishes the step. It
        // is also the one that carries the dust marker.
        closeUp->PlayVao(kNippersVao2, 0.0f);
    } else if (current == kStatueCloseUp && name == kScepterCatcher) {
        if (held == kScepter) {
            PlaySound("CE-UnderwaterPlateau/insert_skipetr");
            HideHeld();
            SetGuiLevel(1);
            closeUp->PlayVao(kCoverVao, 0.0f);
            closeUp->HideObject(kOpenHand, 0.3f);
        } else if (empty) {
            // An empty hand gets a knock on the stone as well as the line, which is why WrongItem
            // is not used here.
            PlaySound("CE-UnderwaterPlateau/click_stone_rock_statue_uw");
            HoMsg::ShowWrongItem(L"BB_CE_UNDERWATER_PLATEAU_USE_SCEPTER", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (current == kStatueCloseUp && name == kTakeFigurine) {
        if (!empty) {
            SayWrongItem();
            return;
        }
        if (PlateauInt(kStatueKey) != 1) return;
        MarkHintDone(kHintFigurine);
        Give(kFigurine);
        SetSceneInt(kStatueKey, 2);
        UpdateStatueCloseUp(false);
    } else if (current == kBoatCloseUp && name == kChainCatcher) {
        if (!empty) {
            SayWrongItem();
            return;
        }
        MarkHintDone(kHintChain);
        PlaySound("CE-UnderwaterPlateau/use_chain");
        // The chain needs no item and no animation, so its step is saved at once and the refresh
        // fades the pictures over.
        SetSceneInt(kChainKey, 1);
        UpdateBoatCloseUp(false);
    } else if (current == kBoatCloseUp && name == kBalloonCatcher) {
        if (held != kBalloon) {
            WrongItem(L"BB_CE_UNDERWATER_PLATEAU_USE_BALLOON");
            return;
        }
        HideHeld();
        PlaySound("CE-UnderwaterPlateau/boat_away");
        // Not final: the refresh sees 1 while the dolphin is still at 0, starts the lift and sets
        // the key back to 0. The balloon is therefore only hidden here and used up in BoatRisen.
        SetSceneInt(kBalloonKey, 1);
        UpdateBoatCloseUp(false);
    } else if (current == kBoatCloseUp && name == kTakeRivet) {
        if (!empty) {
            SayWrongItem();
            return;
        }
        if (PlateauInt(kRivetKey) != 0) return;
        MarkHintDone(kHintRivet);
        Give(kRivet);
        SetSceneInt(kRivetKey, 1);
        UpdateBoatCloseUp(false);
    } else if (current == kUrchinCloseUp && name == kUrchinCatcher) {
        if (held != kGloves) {
            WrongItem(L"BB_CE_UNDERWATER_PLATEAU_USE_GLOVES");
            return;
        }
        PlaySound("CE-UnderwaterPlateau/sea_urchin_away");
        HideHeld();
        // The still spikes fade out while three animations play together. Of these only the end of
        // kSpikesGlovesVao moves the puzzle on.
        closeUp->HideObject(kSpikesVao, 0.3f);
        closeUp->PlayVao(kGlovesVao1, 0.0f);
        closeUp->PlayVao(kGlovesVao2, 0.0f);
        closeUp->PlayVao(kSpikesGlovesVao, 0.0f);
        SetGuiLevel(1);
    } else if (current == kUrchinCloseUp && name == kTakeWeldingGun) {
        if (!empty) {
            SayWrongItem();
            return;
        }
        if (PlateauInt(kGlovesKey) != 1) return;
        MarkHintDone(kHintWeldingGun);
        Give(kWeldingGun);
        SetSceneInt(kGlovesKey, 2);
        UpdateUrchinCloseUp(false);
    }
}

// ---- Animations ----

void CE_UnderwaterPlateau::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    // Other markers are left to the base class; -210 is the one added in the stone's click
    // branches.
    if (obj == nullptr || eventId != -210) return;
    CloseUpLoaderBase* stone = OpenedCloseUp(kStoneCloseUp);
    if (stone == nullptr) return;
    const char* dust = nullptr;
    if (obj->GetName() == PlateauWide(kNippersVao2))
        dust = kDustTop;
    else if (obj->GetName() == PlateauWide(kListVao))
        dust = kDustDown;
    // The dust is only for the eye: a close-up without it goes on without a word.
    if (dust != nullptr)
        if (MagicParticleEffect_ext* effect = stone->FindParticleEffectExt(dust)) effect->Start();
}

void CE_UnderwaterPlateau::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    // Looks the close-up up anew at each call, since it may have been closed while the animation
    // ran.
    auto stopDust = [this](const char* dust) {
        if (CloseUpLoaderBase* stone = OpenedCloseUp(kStoneCloseUp))
            if (MagicParticleEffect_ext* effect = stone->FindParticleEffectExt(dust)) effect->Stop(true);
    };
    if (name == PlateauWide(kListVao)) {
        stopDust(kDustDown);
        MarkHintDone(kHintAnchor);
        SetGuiLevel(0);
        // The item is used up before the hand is shown again, or it would reappear for a moment.
        // The step is saved before the refresh because UpdateStoneCloseUp works from the saved
        // value. The other item animations below keep the same order.
        ConsumeHeld();
        ShowHeld();
        SetSceneInt(kAnchorKey, 1);
        UpdateStoneCloseUp(false);
    } else if (name == PlateauWide(kNippersVao2)) {
        stopDust(kDustTop);
        MarkHintDone(kHintPliers);
        SetGuiLevel(0);
        ConsumeHeld();
        ShowHeld();
        SetSceneInt(kPliersKey, 1);
        // The sharp pliers are given only after the rusty ones have left the hand, so this works
        // as an exchange.
        Give(kSharpPliers);
        UpdateStoneCloseUp(false);
    } else if (name == PlateauWide(kCoverVao)) {
        MarkHintDone(kHintScepter);
        SetGuiLevel(0);
        ConsumeHeld();
        ShowHeld();
        SetSceneInt(kStatueKey, 1);
        UpdateStatueCloseUp(false);
    } else if (name == PlateauWide(kSpikesGlovesVao)) {
        MarkHintDone(kHintGloves);
        ConsumeHeld();
        ShowHeld();
        SetGuiLevel(0);
        SetSceneInt(kGlovesKey, 1);
        UpdateUrchinCloseUp(false);
    } else if (name == PlateauWide(kBoatVao)) {
        // The lift plays in two parts: the first fades away while the second starts, and only the
        // end of the second counts as risen.
        obj->FadeTo(0, 0.25f, 0);
        PlayVao(kBoatEndVao, 0.0f);
    } else if (name == PlateauWide(kBoatEndVao)) {
        BoatRisen();
    } else if (name == PlateauWide(kRuinsUp)) {
        // The two ruins animations start each other in turn, with the finished one hidden. The
        // loop goes on until the fish are caught and UpdateUrchinCloseUp stops both.
        PlayVao(kRuinsDown, 0.0f);
        HideObject(kRuinsUp, 0.0f, 0.0f);
    } else if (name == PlateauWide(kRuinsDown)) {
        PlayVao(kRuinsUp, 0.0f);
        HideObject(kRuinsDown, 0.0f, 0.0f);
    }
}

// ---- The boat's lift ----

void CE_UnderwaterPlateau::BoatRisen() {
    // Only now is the balloon used up and the lift saved.
    ConsumeHeld();
    ShowHeld();
    SetGuiLevel(0);
    MarkHintDone(kHintBalloon);
    SetSceneInt(kChainKey, 1);
    SetSceneInt(kBalloonKey, 1);
    // All three keys have to be saved before the refresh. With the dolphin at 1 the balloon branch
    // of UpdateBoatCloseUp no longer applies; at 0 it would start the lift a second time.
    SetSceneInt(kDolphinKey, 1);
    UpdateBoatCloseUp(false);
    StartCutScene(kDolphinFreed);
}

void CE_UnderwaterPlateau::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    // The close-up may have been closed meanwhile. The pictures are then skipped, but each step
    // still posts the next, so the lift cannot stall halfway.
    CloseUpLoaderBase* boat = OpenedCloseUp(kBoatCloseUp);
    auto riseIn = [boat](const char* name) {
        if (boat == nullptr) return;
        if (BaseGameObj* obj = boat->FindObject(name)) obj->FadeToDelayed(0.5f, 255, 0.8f);
    };
    switch (id) {
    case kEventBoatRises:
        for (const char* name : {kDeflatedBoat, kChains, kBoatStone})
            HideObject(name, 0.0f, 0.0f);
        riseIn(kCuBoat2);
        // Counted from the tying of the balloon, the steps come at 1.3, 2.6 and 3.9: first
        // kCuBoat2, then kCuBoat3 with the chain, then the close-up shuts and the scene's own
        // animation takes over.
        PostSceneEvent(kEventBoatUp, kLiftStep);
        break;
    case kEventBoatUp:
        riseIn(kCuBoat3);
        riseIn(kCuChain2);
        PostSceneEvent(kEventBoatAway, kLiftStep);
        break;
    case kEventBoatAway:
        if (boat != nullptr) boat->Close();
        PlayVao(kBoatShadowVao, 0.0f);
        // A missing first part falls through to the second, and a missing second part to the end
        // result. BoatRisen is reached in each case, which matters because it alone saves the lift
        // and lowers the GUI level.
        if (FindObjectAs<VertexAnimObj>(kBoatVao) != nullptr)
            PlayVao(kBoatVao, 0.0f);
        else if (FindObjectAs<VertexAnimObj>(kBoatEndVao) != nullptr)
            PlayVao(kBoatEndVao, 0.0f);
        else
            BoatRisen(); // without the lift's animations the boat stands risen at once
        break;
    default:
        break;
    }
}

// ---- Cut-scenes ----

void CE_UnderwaterPlateau::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    if (movie == nullptr) return;
    const std::wstring name = movie->GetName();
    // The end of the movie ends the cut-scene's only line, and OnMonologLinesDone then does the
    // clearing up for that id.
    if (name == PlateauWide(kIntroMovie) || name == PlateauWide(kRideMovie) || name == PlateauWide(kFreedMovie))
        m_monolog.StopAfterCurrentLine();
}

void CE_UnderwaterPlateau::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    // This cut-scene starts its movie on the first-line callback and leaves it in its own layer.
    // The intro and the ride start theirs in OnMonologLineShown, after being lifted to the
    // interface.
    if (id != kDolphinFreed) return;
    Tide::StopAmbient();
    PlayAmbientLoop(kFreedAmbient, true);
    FadeOutLoopingSound(kBubbles, kBubblesSpeed);
    PlayMovie(kFreedMovie, kPlateauMovieFade);
}

void CE_UnderwaterPlateau::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (id == kIntro) {
        Tide::StopAmbient();
        FadeOutLoopingSound(kBubbles, kBubblesSpeed);
        MovieToInterface(kIntroMovie);
        PlayAmbientLoop(kIntroAmbient, true);
        PlayMovie(kIntroMovie, kPlateauMovieFade);
    } else if (id == kRide) {
        Tide::StopAmbient();
        MovieToInterface(kRideMovie);
        PlayAmbientLoop(kRideAmbient, true);
        PlayMovie(kRideMovie, kPlateauMovieFade);
        FadeOutLoopingSound(kBubbles, kBubblesSpeed);
    }
}

void CE_UnderwaterPlateau::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    switch (id) {
    case kIntro:
        hideWorld = false;
        Tide::StopAmbient();
        PlayAmbientLoop(kPlateauAmbient, true);
        MovieOut(kIntroMovie);
        LoopSound(kBubbles, kBubblesSpeed);
        // Saved only now that the intro is over. On the next entry InitScene skips it and starts
        // the bubbles itself.
        SetSceneInt(kIntroSeenKey, 1);
        JournalSystem::AddNote(true, kIntroNote, this);
        break;
    case kRide:
        // The world stays hidden while the movie fades, so the plateau does not show through
        // before the scene changes.
        hideWorld = true;
        MovieOut(kRideMovie);
        // Saved before the change of scene, so that a return to the plateau finds the dolphin gone
        // and the way forward open.
        SetProfileInt(kRideSeenKey, 1);
        // Both whistle actions are over with the ride: marked now, not on the next visit, so that
        // the hint does not send the player back here from the cleft.
        MarkHintDone(kHintWhistle);
        MarkHintDone(kHintWhistleFree);
        ChangeScene(kRideTarget, 0.35f);
        break;
    case kDolphinFreed:
        // BoatRisen has already saved the lift, so only sound and picture are wound down here. The
        // close-up opened below then finds the dolphin at 1 and enables the rivet's catcher.
        Tide::StopAmbient();
        PlayAmbientLoop(kPlateauAmbient, true);
        MovieOut(kFreedMovie);
        LoopSound(kBubbles, kBubblesSpeed);
        // The boat's close-up opens by itself, showing the rivet.
        if (MotionCatcher* boat = FindCatcher(kBoatCatcher))
            if (ObjMouseListener* listener = boat->GetMouseListener())
                listener->OnMouseDown(boat, boat->GetX(), boat->GetY(), 0, 1);
        break;
    default:
        break;
    }
}

void CE_UnderwaterPlateau::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    // The greeting waits until the monolog itself is closed, one callback after the world was
    // shown again. The other cut-scenes have no such line.
    if (id == kIntro) HoMsg::ShowText(L"BB_CE_UNDERWATER_PLATEAU_FIRST_VISIT", 0.0f);
}

} // namespace Tide
