/*
 * Runs the shore scene: its catchers, its close-ups, and the talks and movies that carry the
 * story. Saved flags hold the progress, and RestoreState and the close-up update routines turn
 * them into pictures and catchers, later tests overruling earlier ones. Longer steps are chains of
 * callbacks: a click starts an animation or a monologue, its end saves a flag, and the closing of
 * a monologue may start the next link. m_monolog refers to the monologue started last. Because a
 * game can be quit in the middle of a chain, InitScene also picks up an arrival or boat trip that
 * was cut short.
 */
#include "content/chapter2/CH2_Shore.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "hud/MapLocationTable.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/StopVoice.h"
#include "scenes/VaoDoors.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace {
namespace ch2shore {

// Scene catchers.
constexpr const char* kLandslideCatcher = "CATHCER_OBVALL";
// The names are matched as whole strings against the scene's own, so the mixed spellings CATHCER
// and CATCHER are part of them.
constexpr const char* kDoorTalkCatcher = "CATHCER_BB_DOOR";
constexpr const char* kRopeCatcher = "CATHCER_TAKE_FOOT";
constexpr const char* kCrowCatcher = "CATHCER_CROW";
constexpr const char* kBranchCatcher = "CATCHER_BRANCH_CU";
constexpr const char* kBoatCatcher = "CATCHER_BOAT_CU";
constexpr const char* kOldDoloresCatcher = "CATCHER_DOLORES_OLD_CU";
constexpr const char* kDoloresCatcher = "CATCHER_DOLORES_CU";
constexpr const char* kTogetherCatcher = "CATCHER_DOLORES_AND_VASCO_CU";
constexpr const char* kVascoCatcher = "CATCHER_VASCO_CU";
constexpr const char* kShipHouseWay = "CATHCER_TELEPORT_SHIP_HOUSE";
constexpr const char* kRazorWay = "CATHCER_TELEPORT_MG";
constexpr const char* kMountainWay = "CATHCER_TELEPORT_MOUNTAIN";
constexpr const char* kNestWay = "CATHCER_TELEPORT_HO";
constexpr const char* kIslandWay = "CATHCER_TELEPORT_CRISTAL_ISLAND";

// Scene objects.
constexpr const char* kDoloresIdle = "DOLORES_IDLE_VAO";
// OnVaoFinished tests this name, and those of several other animations, as separate wide literals,
// so a change here has to be made there too.
constexpr const char* kDoloresPoints = "DOLORES_IDLE_UKAZIVAET_VAO";
constexpr const char* kVascoIdle = "VASCO_IDLE";
constexpr const char* kCrowIdle = "CROW_IDLE";
constexpr const char* kCrowFly = "CROW_FLY";
constexpr const char* kRopeVao = "ROPE_CE";
constexpr const char* kEntourage = "ENTURAGE_IDLE_VAO";
constexpr const char* kEntourageWithout = "ENTURAGE_IDLE_WITH_OUT_VAO";
constexpr const char* kChains = "CH2-Shore_cepi_f";
constexpr const char* kDoorPatch = "CH2-Shore_doorpatch_f";
constexpr const char* kLandslide = "CH2-Shore_obval_f";
constexpr const char* kOars = "CH2-Shore_vesla_f";
constexpr const char* kBoatChain = "CH2-Shore_chain_f";
constexpr const char* kKeyInLock = "CH2-Shore_key_f";
constexpr const char* kLassoOnBranch = "CH2-Shore_arkan_f";
constexpr const char* kArrivalMovie = "FIRST";
constexpr const char* kVascoDoloresMovie = "VASCO_DOLORES";
constexpr const char* kIslandMovie = "GO_TO_CRISTAL_ISLAND";
constexpr const char* kDoloresOutMovie = "DOLORES_OUT";

// The branch and the boat.
constexpr const char* kShoreLassoCatcher = "CATHCER_LASSO";
constexpr const char* kLassoVao = "LASSO_VAO";
constexpr const char* kFishCatcher = "CATHCER_FISH";
constexpr const char* kFishVao = "FISH_IDLE";
constexpr const char* kBoatKeyPicture = "CH2-Shore-BoatCU_key_f";
constexpr const char* kBoatLock = "CH2-Shore-BoatCU_lock_f";
constexpr const char* kBoatCloseUpChain = "CH2-Shore-BoatCU_chain_f";

// Dolores' close-ups.
constexpr const char* kOldTalkCatcher = "CATHCER_FIRST_TALK_OLD_CU";
constexpr const char* kMedallionCatcher = "CATHCER_USE_MEDALION_OLD";
constexpr const char* kShoreStarCatcher = "CATHCER_TAKE_STAR_OLD";
constexpr const char* kStarTalkCatcher = "CATHCER_TAKE_STAR_EMPTY_TALK_OLD";
constexpr const char* kFirstTalkCatcher = "CATHCER_FIRST_TALK";
constexpr const char* kSecondMedallionCatcher = "CATHCER_USE_MEDALION";
constexpr const char* kShoreFlowerCatcher = "CATHCER_USE_FLOWER";
constexpr const char* kBoreytsCatcher = "CATHCER_TAKE_BOREYTS";
constexpr const char* kIdleNoMedallion = "DoloresforVaskoIdleNoMedalion";
constexpr const char* kTalkNoMedallion = "DoloresforVaskoTalkNoMedalion";
constexpr const char* kIdleMedallion = "DoloresforVaskoIdleWithMedalion";
constexpr const char* kTalkMedallion = "DoloresforVaskoTalkWithMedalion";
constexpr const char* kOpenHand = "CU_DOLORES_IDLE_OPEN_HAND_VAO";
constexpr const char* kShoreIdle = "DoloresShoreIdleWithOutMedNew";
constexpr const char* kShoreTalk = "DoloresShoreTalkWithOutMedNew";
constexpr const char* kStarPickUp = "inv_CH2-STAR_o";
constexpr const char* kShoreSilverMan = "CH2-Shore-CUDolores_CH2-SILVER-MAN_o";

// Vasco's close-up and the two of them.
constexpr const char* kTakeKeyCatcher = "CATHCER_TAKE_KEY";
constexpr const char* kVascoTalkCatcher = "CATHCER_VASKO_TALK_CU";
constexpr const char* kVascoGive = "VASCOSHOREGIVE_VAO";
constexpr const char* kVascoGiveIdle = "VASCOSHOREGIVEIDLE_VAO";
constexpr const char* kVascoTalk = "VASCOTALK_VAO";
constexpr const char* kVascoCloseUpIdle = "VASCOCUIDLE_VAO";
constexpr const char* kKeyPickUp = "inv_CH2-KEY_o";
constexpr const char* kVascoTalkWith = "VascoTalkwithDolores";
constexpr const char* kVascoIdleWith = "VascoIdlewithDolores";
constexpr const char* kDoloresIdleWith = "DoloresIdlewithVasko";
constexpr const char* kDoloresTalkWith = "DoloresTalkCuDoloresVasko";

constexpr const wchar_t* kShoreNothing = L"NOTHING";
constexpr const wchar_t* kSomethingElse = L"bb_you_must_try_something_else";

constexpr const wchar_t* kShoreNatureAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const wchar_t* kVascoDoloresAmbient = L"Res/Sounds/Music/ambients2/talk_with_dolores_3_part1.ogg";
constexpr const wchar_t* kIslandAmbient = L"Res/Sounds/Music/ambients2/go_to_the_island.ogg";
constexpr const wchar_t* kDoloresOutAmbient = L"Res/Sounds/Music/ambients2/talk_with_dolores_3_part2.ogg";
constexpr const wchar_t* kArrivalAmbient = L"Res/Sounds/Music/ambients2/feedback_with_dolores.ogg";

// The voice of each spoken line, by its text key.
struct ShoreVoice {
    const wchar_t* key;
    const wchar_t* file;
};
constexpr ShoreVoice kVoices[] = {
    {L"CUT_DOLORES_FIRST_TALK_OLD_CU", L"Res/Sounds/voices/CH2-Shore/Dolores_01_shore.ogg"},
    {L"CUT_DOLORES_FIRST_TALK_OLD_CU_IDLE", L"Res/Sounds/voices/CH2-Shore/Dolores_01_Idle.ogg"},
    {L"CUT_FIRST_FALK", L"Res/Sounds/voices/CH2-Shore/Dolores_02_After_we_give.ogg"},
    {L"CUT_DOLORES_TAKE_STAR_EMPTY_TALK_OLD", L"Res/Sounds/voices/CH2-Shore/Dolores_02_Idle.ogg"},
    {L"CUT_START_TALK", L"Res/Sounds/voices/CH2-Shore/Dolores_03_After.ogg"},
    {L"CUT_EMPTY_TALK", L"Res/Sounds/voices/CH2-Shore/Dolores_03_Idle.ogg"},
    {L"CUT_VASKO_DOLORES", L"Res/Sounds/voices/CH2-Shore/Dolores_04_cutscene_part1.ogg"},
    {L"CUT_DOLORES_WITH_VASKO_TALK_DOLORES", L"Res/Sounds/voices/CH2-Shore/Dolores_04_Dialogue.ogg"},
    {L"CUT_DOLORES_GO_WAY", L"Res/Sounds/voices/CH2-Shore/Dolores_04_cutscene_part2.ogg"},
    {L"CUT_DOLORES_WITH_VASKO_TALK_VASKO", L"Res/Sounds/voices/CH2-Shore/vasco_09.ogg"},
    {L"CUT_VASKO_TALK", L"Res/Sounds/voices/CH2-Shore/vasco_10.ogg"},
    {L"CUT_VASKO_TALK_WITHOUT_KEY", L"Res/Sounds/voices/CH2-Shore/vasco_11.ogg"},
};

// A line that waits for a click, with its end notice (seconds; negative: none).
MonologLine TalkLine(const wchar_t* key, float notice) {
    // With a blank key and a notice of -1 this makes the line that merely accompanies a movie, as
    // on arrival and for the boat; OnMovieFinished brings it to its end.
    return MonologLine{key, 1000.0f, notice, true, -1.0f};
}

// Dolores' talking figures are drawn inside her close-up's picture and never take its clicks.
constexpr float kDoloresClipX = 780.0f, kDoloresClipY = 314.0f, kDoloresClipW = 528.0f,
                kDoloresClipH = 478.0f;
// Vasco's giving figures: left 290, top 32, 612 by 552.
constexpr float kVascoClipW = 612.0f, kVascoClipH = 552.0f;
// The clip rectangle is given by its centre: 290 + 612 / 2 = 596 across and 32 + 552 / 2 = 308
// down.
constexpr float kVascoClipX = 290.0f + kVascoClipW / 2.0f, kVascoClipY = 32.0f + kVascoClipH / 2.0f;

} // namespace ch2shore
} // namespace

using namespace ch2shore;

CH2_Shore::CH2_Shore(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH2_Shore::Create(TideAppBase* app) {
    return new CH2_Shore(app, kBackSceneId);
}

// Acts on whichever close-up is current and does nothing when there is none, so the monologue
// callbacks can call it without asking whether one is still open. The switch is immediate, with no
// fade.
void CH2_Shore::CloseUpShow(const char* name, bool shown) {
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp == nullptr) return;
    if (shown)
        closeUp->ShowObject(name, 0.0f);
    else
        closeUp->HideObject(name, 0.0f);
}

// The id given here comes back in the OnMonolog callbacks and selects the case there. Each start
// overwrites m_monolog, so it refers to the latest monologue only. The text is switched on for
// talks and left off for monologues that accompany a movie.
void CH2_Shore::StartMonolog(int id, const std::vector<MonologLine>& lines, bool startAtOnce, bool showText) {
    auto* monolog = new CutSceneMonolog(this, 2, id, lines, this, startAtOnce, false, true, false);
    if (showText) monolog->ShowLineText();
    m_monolog = monolog->GetRef();
}

// The item is only hidden, not used up: until ConsumeHeldItem runs, the step it was offered for is
// not paid.
void CH2_Shore::HideHeldItem() {
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(kHandFade);
}

// Counterpart of HideHeldItem. The hand is shown again before its item is consumed, so the hiding
// does not carry over to whatever is held next. A panel that is not an InventoryPanel was never
// hidden by this scene and just loses the item.
void CH2_Shore::ConsumeHeldItem() {
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) {
        panel->ShowHandItem(kHandFade);
        panel->ConsumeHandItem();
    } else if (InventoryPanelBase* base = GetInventoryPanel()) {
        base->ConsumeHandItem();
    }
}

// The picture fades out in 0.2 s while the movie is told to stop; a name that finds no movie is
// ignored.
void CH2_Shore::StopMovieSoon(const char* name) {
    if (auto* movie = FindObjectAs<MovieObj>(name)) {
        movie->FadeTo(0, 0.2f, Linear);
        movie->StopMovie(1.0f);
    }
}

// Plays a press on a catcher, button 0 and one click at its own position, so a cutscene opens a
// close-up by the same route as the player. Callers see to it that the catcher is enabled first.
void CH2_Shore::PressCatcher(const char* name) {
    MotionCatcher* catcher = FindCatcher(name);
    if (catcher == nullptr) return;
    catcher->OnMouseDown(catcher, catcher->GetX(), catcher->GetY(), 0, 1);
}

// ---- Entering ----

void CH2_Shore::InitScene() {
    KeySceneBase::InitScene();
    m_monolog.Reset();

    // Both flags read true while unset, so an entry that finds neither saved runs both blocks, and
    // the second call has the last word on the map locations. Each flag is then saved as false,
    // which keeps its block from running again.
    if (GetSceneBool(kFirstRunKey, true)) {
        SetSceneBool(kFirstRunKey, false);
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->RemoveItem(kWhistle);
        SetOtherMapLocationsState(kSceneId, true);
    }
    if (GetProfileBool(kMapNeedsUnlockKey, true)) {
        SetProfileBool(kMapNeedsUnlockKey, false);
        SetOtherMapLocationsState(kSceneId, false);
    }

    // The ship house's door opens under the pointer; its click area lies on the way in.
    m_door = new VaoDoors(this, L"DoorShore", 25, FindCatcher(kShipHouseWay), nullptr);
    // The door must exist, with its click area on, before RestoreState runs: that routine turns
    // the area off again once Dolores has gone, and this line placed after it would bring the area
    // back.
    m_door->SetClickAreaVisible(true);
    m_door->SetLayer(6);
    m_door->SetSound("CH2-Shore/door_metal_old_slide");

    RestoreState(0.0f);
    // Vasco stands on the shore only once he has come in his movie.
    if (GetSceneBool(kVascoIdleKey, false))
        PlayVao(kVascoIdle, 0.0f);
    else
        HideObject(kVascoIdle, 0.0f, 0.0f);
    RefreshRazorAndMountain();

    if (!GetSceneBool(kFirstInKey, false)) {
        // Saved before the movie has ended, so a quit during the arrival does not replay it; the
        // other branch then makes up for the missing note.
        SetSceneBool(kFirstInKey, true);
        StartMonolog(kArrivalMonolog, {TalkLine(L" ", -1.0f)}, true, false);
        // Stays set until OnMonologLinesDone handles kArrivalMonolog and clears it.
        hideWorld = true;
    } else {
        const bool boatTripCut = BoatTripCut();
        if (JournalSystem::GetNoteState(kNoteArrival) == JournalSystem::kAbsent) {
            // The opening movie plays once, and the game was ended under it: what its end gives
            // comes now.
            JournalSystem::AddNote(true, kNoteArrival, this);
            // When a boat trip is to be resumed only the note is given, since the movie monologue
            // starts right below.
            if (!boatTripCut) HoMsg::ShowText(L"BB_CH2_SHORE_GO_FIRST_SHORE", 0.0f);
        }
        if (boatTripCut) {
            // The key went into the lock and the game was quit during the boat's movie: the boat
            // leaves again, and the trip ends on the island as it would have.
            HideObject(kBoatChain, 0.0f, 0.0f);
            MarkHintDone(kHintBoat);
            StartMonolog(kBoatMonolog, {TalkLine(L" ", -1.0f)}, false, false);
        }
    }

    if (GetProfileBool(kMountainVisitedKey, false))
        ShowObject(kLandslide, 0.0f, 0.0f);
    else
        HideObject(kLandslide, 0.0f, 0.0f);
}

// Infers an interrupted trip from what it left behind: the key was received in either way, the
// panel no longer has it, and kKeyUsedKey, saved only at the end of the trip, is unset. For
// example, kKeyTakenKey true with no key in the panel gives true, while the same flags with the
// key still there give false and the boat waits for it. Without a panel the answer is false.
bool CH2_Shore::BoatTripCut() {
    if (GetSceneBool(kKeyUsedKey, false)) return false;
    if (!GetSceneBool(kKeyTakenKey, false) && !GetSceneBool(kKeyPickedKey, false)) return false;
    InventoryPanelBase* panel = GetInventoryPanel();
    return panel != nullptr && !panel->HasItem(kBoatKey);
}

// Sets the ways to the razor puzzle and the mountain from the puzzle's state, then lets the rock
// fall overrule them. With state 1 the mountain way is enabled, but if kRockFallEndKey is set the
// second part disables it again and turns on the landslide's own catcher. In the opposite order
// the way would stay open behind the fallen rocks.
void CH2_Shore::RefreshRazorAndMountain() {
    const int razor = MiniGameState(kRazorGameId);
    // Hidden first, so that state 2 alone shows the chains.
    HideObject(kChains, 0.0f, 0.0f);
    if (razor == 2) {
        ShowObject(kChains, 0.0f, 0.0f);
        DisableCatcher(kMountainWay);
    } else if (razor == 1) {
        DisableCatcher(kRazorWay);
        EnableCatcher(kMountainWay);
        HideObject(kDoorPatch, 0.0f, 0.0f);
    } else {
        DisableCatcher(kMountainWay);
    }

    if (GetProfileBool(kRockFallEndKey, false)) {
        ShowObject(kLandslide, 0.0f, 0.0f);
        DisableCatcher(kMountainWay);
        EnableCatcher(kLandslideCatcher);
    } else {
        HideObject(kLandslide, 0.0f, 0.0f);
        DisableCatcher(kLandslideCatcher);
    }
}

// ---- The look ----

void CH2_Shore::RestoreState(float fadeTime) {
    // The tests follow the story, and a later one may undo what an earlier one set, so their
    // sequence is part of the result. fadeTime reaches only the rope, the entourage and the lasso
    // on the branch; everything else switches at once.
    if (GetSceneBool(kPointsTheWayKey, false)) {
        ShowObject(kDoloresPoints, 0.0f, 0.0f);
        HideObject(kDoloresIdle, 0.0f, 0.0f);
    } else {
        HideObject(kDoloresPoints, 0.0f, 0.0f);
        ShowObject(kDoloresIdle, 0.0f, 0.0f);
    }
    // With this flag and kPointsTheWayKey both set, the pointing figure shown above is hidden
    // again and the idle one returns: Dolores stops pointing once she has the medallion.
    if (GetSceneBool(kMedallionGivenKey, false)) {
        HideObject(kDoloresPoints, 0.0f, 0.0f);
        ShowObject(kDoloresIdle, 0.0f, 0.0f);
    }
    const bool secondShore = GetProfileBool(kSecondShoreVisitedKey, false);
    if (secondShore) {
        EnableCatcher(kDoloresCatcher);
        ShowObject(kDoloresIdle, 0.0f, 0.0f);
    } else {
        DisableCatcher(kDoloresCatcher);
    }
    // Once the star is taken and the second shore seen, Dolores is talked to in her second close-up:
    // the first one, with nothing more to give, is retired.
    if (secondShore && GetSceneBool(kStarTakenKey, false)) DisableCatcher(kOldDoloresCatcher);
    // From here on the close-up of the two together replaces Dolores' own. kDoloresOutKey, tested
    // further down, turns this catcher off again in its turn.
    if (GetSceneBool(kDoloresCloseUpWonKey, false)) {
        DisableCatcher(kDoloresCatcher);
        EnableCatcher(kTogetherCatcher);
    } else {
        DisableCatcher(kTogetherCatcher);
    }
    if (GetSceneBool(kCrowKey, false)) {
        // The branch can be opened only once the crow has gone, and only until the lasso test
        // below closes it again.
        DisableCatcher(kCrowCatcher);
        EnableCatcher(kBranchCatcher);
        HideObject(kCrowIdle, 0.0f, 0.0f);
    } else {
        DisableCatcher(kBranchCatcher);
    }
    if (GetSceneBool(kRopeTakenKey, false)) {
        HideObject(kRopeVao, fadeTime, 0.0f);
        DisableCatcher(kRopeCatcher);
        ShowObject(kEntourageWithout, fadeTime, 0.0f);
        HideObject(kEntourage, fadeTime, 0.0f);
    } else {
        HideObject(kEntourageWithout, fadeTime, 0.0f);
    }
    // The boat is drawn held by its chain on every entry, also after the trip: the restore knows no
    // freed boat.
    HideObject(kOars, 0.0f, 0.0f);
    DisableCatcher(kIslandWay);
    HideObject(kKeyInLock, 0.0f, 0.0f);
    // With the crow gone and the lasso used, the branch catcher was enabled above and is disabled
    // here, and the way to the nest opens in its place. A completed nest search then closes that
    // way too.
    if (GetSceneBool(kLassoUsedKey, false)) {
        DisableCatcher(kBranchCatcher);
        EnableCatcher(kNestWay);
        ShowObject(kLassoOnBranch, fadeTime, 0.0f);
    } else {
        HideObject(kLassoOnBranch, 0.0f, 0.0f);
        DisableCatcher(kNestWay);
    }
    if (IsHidenSceneComplete(kNestSearchId)) {
        // The end of the search is noticed here and not reported by a callback, so the hint is
        // marked on each restore that finds it complete.
        MarkHintDone(kHintNest);
        DisableCatcher(kNestWay);
    }
    // From this flag on Vasco alone can be spoken to. kDoloresGoneKey follows a little later, when
    // the same monologue closes, and also shuts the way to the ship house, leaving its door with a
    // message.
    if (GetSceneBool(kDoloresOutKey, false)) {
        DisableCatcher(kTogetherCatcher);
        HideObject(kDoloresIdle, 0.0f, 0.0f);
        EnableCatcher(kVascoCatcher);
    } else {
        DisableCatcher(kVascoCatcher);
    }
    if (GetSceneBool(kDoloresGoneKey, false)) {
        HideObject(kDoloresIdle, 0.0f, 0.0f);
        DisableCatcher(kShipHouseWay);
        DisableCatcher(kOldDoloresCatcher);
        DisableCatcher(kDoloresCatcher);
        DisableCatcher(kTogetherCatcher);
        if (m_door != nullptr) m_door->SetClickAreaVisible(false);
        EnableCatcher(kDoorTalkCatcher);
    } else {
        DisableCatcher(kDoorTalkCatcher);
    }
    // Once the joint close-up has been opened, Dolores' own two stay off, even if the game was
    // left before the talk in it ended.
    if (GetSceneBool(kTogetherOpenedKey, false)) {
        DisableCatcher(kOldDoloresCatcher);
        DisableCatcher(kDoloresCatcher);
    }
}

// Leads the close-up through talk, medallion, star and idle talk, later flags overruling earlier
// ones. With the nest complete, the medallion given and the star taken, the medallion catcher is
// enabled and then disabled, the star catcher likewise, and the idle-talk catcher is the one left
// on. Another order would offer a step already done.
void CH2_Shore::UpdateOldDoloresCloseUp() {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kOldDoloresCloseUp);
    if (closeUp == nullptr) return;
    // The nest's result is a profile number: unset reads as 0, and only exactly 1 swaps the talk
    // for the medallion step.
    if (GetProfileInt(std::wstring(L"CH2-Shore-NestHO_complete_no_object_name"), 0) == 1) {
        closeUp->DisableCatcher(kOldTalkCatcher);
        closeUp->EnableCatcher(kMedallionCatcher);
    } else {
        closeUp->DisableCatcher(kMedallionCatcher);
    }
    if (GetSceneBool(kMedallionGivenKey, false)) {
        closeUp->DisableCatcher(kMedallionCatcher);
        closeUp->EnableCatcher(kShoreStarCatcher);
        // The hand is shown at the end of its animation, already open, because on a later visit
        // the star lies in it without the movement being played again.
        closeUp->ShowVaoLastFrame(kOpenHand, 0.0f);
        closeUp->ShowObject(kStarPickUp, 0.0f);
        closeUp->ShowObject(kIdleMedallion, 0.0f);
        closeUp->HideObject(kIdleNoMedallion, 0.0f);
        closeUp->HideObject(kTalkMedallion, 0.0f);
    } else {
        closeUp->DisableCatcher(kShoreStarCatcher);
        closeUp->HideObject(kStarPickUp, 0.0f);
    }
    if (GetSceneBool(kStarTakenKey, false)) {
        closeUp->HideObject(kIdleNoMedallion, 0.0f);
        closeUp->HideObject(kTalkMedallion, 0.0f);
        closeUp->DisableCatcher(kShoreStarCatcher);
        closeUp->EnableCatcher(kStarTalkCatcher);
        closeUp->HideObject(kOpenHand, 0.0f);
        // The star lies in her hand only until it is taken.
        closeUp->HideObject(kStarPickUp, 0.0f);
    } else {
        closeUp->DisableCatcher(kStarTalkCatcher);
    }
}

void CH2_Shore::UpdateDoloresCloseUp() {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kDoloresCloseUp);
    if (closeUp == nullptr) return;
    closeUp->HideObject(kOpenHand, 0.0f);
    closeUp->HideObject(kStarPickUp, 0.0f);
    // Saved when the second talk has run through its lines. It retires the talk and medallion
    // catchers and turns on the one that takes the flower.
    if (GetSceneBool(kFirstTalkKey, false)) {
        closeUp->DisableCatcher(kFirstTalkCatcher);
        closeUp->DisableCatcher(kSecondMedallionCatcher);
        closeUp->EnableCatcher(kShoreFlowerCatcher);
    }
    // The silver man and his catcher are never offered.
    closeUp->HideObject(kShoreSilverMan, 0.0f);
    closeUp->DisableCatcher(kBoreytsCatcher);
}

void CH2_Shore::UpdateVascoCloseUp() {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kVascoCloseUp);
    if (closeUp == nullptr) return;
    for (const char* name : {kVascoGiveIdle, kVascoGive})
        if (BaseGameObj* obj = closeUp->FindObject(name))
            obj->SetClipRect(kVascoClipX, kVascoClipY, kVascoClipW, kVascoClipH);
    // The key can leave Vasco in two ways: a click on the catcher saves kKeyTakenKey, and a
    // pick-up saves kKeyPickedKey. Either one turns off the key catcher that this test has just
    // turned on, so the later tests must stay below it.
    if (GetSceneBool(kVascoTalkedKey, false)) {
        closeUp->HideObject(kVascoGive, 0.0f);
        closeUp->EnableCatcher(kTakeKeyCatcher);
        // This second flag comes only when the talk has closed, so a talk cut short leaves the key
        // catcher on without the giving figure.
        if (GetSceneBool(kVascoHoldsKeyKey, false)) closeUp->ShowVaoLastFrame(kVascoGiveIdle, 0.0f);
    }
    if (GetSceneBool(kKeyPickedKey, false)) {
        closeUp->HideObject(kVascoGiveIdle, 0.0f);
        closeUp->DisableCatcher(kTakeKeyCatcher);
    }
    if (GetSceneBool(kKeyTakenKey, false)) {
        closeUp->HideObject(kVascoGiveIdle, 0.0f);
        closeUp->HideObject(kVascoGive, 0.0f);
        closeUp->DisableCatcher(kTakeKeyCatcher);
        // The key was taken from his hand: the same key lying as a pick-up is gone with it.
        if (BaseGameObj* pickUp = closeUp->FindObject(kKeyPickUp)) {
            pickUp->SetAlpha(0);
            pickUp->SetMouseEnabled(false);
        }
        closeUp->EnableCatcher(kVascoTalkCatcher);
    } else {
        closeUp->DisableCatcher(kVascoTalkCatcher);
    }
}

// ---- Clicks ----

void CH2_Shore::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kLandslideCatcher) {
        HoMsg::ShowWrongItem(L"BB_CH2_SHORE_OBVAL", 0.0f);
    } else if (name == kDoorTalkCatcher) {
        HoMsg::ShowWrongItem(L"BB_CH2_SHORE_BB_DOOR", 0.0f);
    } else if (name == kRopeCatcher) {
        // The rope is given once: a second click while the picture fades gives nothing more.
        if (GetSceneBool(kRopeTakenKey, false)) return;
        if (InventoryPanelBase* panel = GetInventoryPanel())
            panel->AddItem(kRope, 0.0f, 0.0f, 0.0f, 0.0f, false);
        SetSceneBool(kRopeTakenKey, true);
        MarkHintDone(kHintRope);
        RestoreState(0.0f);
    } else if (name == kCrowCatcher) {
        if (held != kShoreNothing) return;
        PlaySound("CH2-Shore/click_raven");
        // Saved while the flying crow is still playing, so RestoreState hides the sitting one at
        // once and opens the branch.
        SetSceneBool(kCrowKey, true);
        PlayVao(kCrowFly, 0.0f);
        RestoreState(0.0f);
    }
}

void CH2_Shore::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    const bool empty = held == kShoreNothing;
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (name == kFishCatcher) {
        if (held == kBoatKey) {
            PlaySound("CH2-Shore/open_lock_boat");
            // Level 1 holds until OnVaoFinished sees FISH_IDLE end and sets 0 again. The key is
            // merely hidden for now and is consumed there, when the lock has opened.
            SetGuiLevel(1);
            HideHeldItem();
            ShowObject(kKeyInLock, 0.0f, 0.0f);
            if (closeUp != nullptr) {
                closeUp->HideObject(kBoatKeyPicture, 0.0f);
                closeUp->HideObject(kBoatLock, 0.0f);
                closeUp->HideObject(kBoatCloseUpChain, 0.0f);
                closeUp->PlayVao(kFishVao, 0.0f);
            }
        } else if (empty) {
            HoMsg::ShowWrongItem(L"BB_CH2-SHORE_USE_KEY", 0.0f);
            PlaySound("CH2-Shore/closed_lock");
        } else {
            HoMsg::ShowText(kSomethingElse, 0.0f);
        }
    } else if (name == kShoreLassoCatcher) {
        if (held == kLasso) {
            PlaySound("CH2-Shore/rope_throw");
            // Works like the boat lock: the end of LASSO_VAO resets the level, consumes the lasso
            // and saves the step.
            SetGuiLevel(1);
            HideHeldItem();
            if (closeUp != nullptr) closeUp->PlayVao(kLassoVao, 0.0f);
        } else if (held == kHorseshoeLasso) {
            HoMsg::ShowWrongItem(L"BB_CH2_SHORE_USE_CH2_HORSHOE_WITH_LASS", 0.0f);
        } else if (empty) {
            HoMsg::ShowWrongItem(L"BB_CH2-SHORE_USE_LASSO", 0.0f);
        } else {
            HoMsg::ShowText(kSomethingElse, 0.0f);
        }
    } else if (name == kOldTalkCatcher) {
        if (!empty) return;
        // The first talk has the long line with a notice of 13 s, later ones a short line with 3
        // s. kAlreadyTalkedKey is saved as soon as the first line starts, so a talk broken off
        // counts as held.
        const bool again = GetSceneBool(kAlreadyTalkedKey, false);
        StartMonolog(kFirstTalkMonolog,
                     {again ? TalkLine(L"CUT_DOLORES_FIRST_TALK_OLD_CU_IDLE", 3.0f)
                            : TalkLine(L"CUT_DOLORES_FIRST_TALK_OLD_CU", 13.0f)},
                     false, true);
    } else if (name == kShoreFlowerCatcher) {
        if (held == kPurpleFlower) {
            HideHeldItem();
            if (closeUp != nullptr) {
                if (BaseGameObj* hand = closeUp->FindObject(kOpenHand)) hand->FadeTo(0, 0.3f, Linear);
            }
            // Must be set before Close, because OnCloseUpClosed reads it to decide whether the
            // movie starts. The flower is only hidden at this point; it is used up much later,
            // when the lines of kDoloresLeavesMonolog are done.
            SetSceneBool(kMovieDueKey, true);
            if (closeUp != nullptr) closeUp->Close();
        } else if (empty) {
            StartMonolog(kFlowerTalkMonolog, {TalkLine(L"CUT_EMPTY_TALK", 4.0f)}, false, true);
        }
    } else if (name == kFirstTalkCatcher) {
        if (empty) StartMonolog(kSecondTalkMonolog, {TalkLine(L"CUT_START_TALK", 11.0f)}, false, true);
    } else if (name == kTakeKeyCatcher) {
        // Either flag means that the key has been received, so a repeated click cannot give a
        // second one.
        if (!empty || GetSceneBool(kKeyTakenKey, false) || GetSceneBool(kKeyPickedKey, false)) return;
        MarkHintDone(kHintKey);
        if (InventoryPanelBase* panel = GetInventoryPanel())
            panel->AddItem(kBoatKey, 0.0f, 0.0f, 0.0f, 0.0f, false);
        SetSceneBool(kKeyTakenKey, true);
        UpdateVascoCloseUp();
    } else if (name == kVascoTalkCatcher) {
        if (empty)
            StartMonolog(kVascoIdleTalkMonolog, {TalkLine(L"CUT_VASKO_TALK_WITHOUT_KEY", 3.0f)}, false, true);
    } else if (name == kMedallionCatcher) {
        if (held == kMedallionShell) {
            // Hidden only: OnMonologLinesDone consumes the medallion shell and saves the step
            // after the talk, so a talk cut short leaves the step undone.
            HideHeldItem();
            if (closeUp != nullptr) {
                if (BaseGameObj* hand = closeUp->FindObject(kOpenHand)) hand->FadeTo(0, 0.3f, Linear);
            }
            StartMonolog(kMedallionMonolog, {TalkLine(L"CUT_FIRST_FALK", 16.0f)}, false, true);
        } else if (empty) {
            HoMsg::ShowWrongItem(L"BB_CH2_SHORE_USE_MEDALION", 0.0f);
        } else {
            HoMsg::ShowText(kSomethingElse, 0.0f);
        }
    } else if (name == kStarTalkCatcher) {
        if (empty)
            StartMonolog(kStarIdleTalkMonolog, {TalkLine(L"CUT_DOLORES_TAKE_STAR_EMPTY_TALK_OLD", 4.0f)},
                         false, true);
    }
}

// ---- Close-ups ----

void CH2_Shore::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp == nullptr) return;
    auto frameDolores = [closeUp](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (BaseGameObj* obj = closeUp->FindObject(name)) {
                // Given by its centre like Vasco's, this rectangle runs from 780 - 264 = 516 to
                // 1044 across and from 314 - 239 = 75 to 553 down.
                obj->SetClipRect(kDoloresClipX, kDoloresClipY, kDoloresClipW, kDoloresClipH);
                obj->SetClickable(false);
            }
    };
    if (closeUpName == kBranchCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH2_SHORE_BRANCH_CU_OPEN", 0.0f);
    } else if (closeUpName == kBoatCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH2_SHORE_DOLORES_CU_BOAT_OPEN", 0.0f);
        closeUp->HideObject(kBoatKeyPicture, 0.0f);
        // By centre and size, the fish is clipped from about 388.7 to 684.2 across and from 256 to
        // 673 down.
        if (BaseGameObj* fish = closeUp->FindObject(kFishVao))
            fish->SetClipRect(536.47f, 464.5f, 295.53f, 417.0f);
    } else if (closeUpName == kOldDoloresCloseUp) {
        frameDolores({kIdleNoMedallion, kTalkNoMedallion, kIdleMedallion, kTalkMedallion});
        // Every figure but the first idle one is hidden before the update, which then brings out
        // the one that the saved flags call for.
        for (const char* name : {kTalkNoMedallion, kIdleMedallion, kTalkMedallion})
            closeUp->HideObject(name, 0.0f);
        HoMsg::ShowText(L"BB_CH2_SHORE_DOLORES_OLD_CU_OPEN", 0.0f);
        UpdateOldDoloresCloseUp();
    } else if (closeUpName == kDoloresCloseUp) {
        frameDolores({kIdleMedallion, kTalkMedallion});
        closeUp->HideObject(kTalkMedallion, 0.0f);
        UpdateDoloresCloseUp();
        HideObject(kDoloresPoints, 0.0f, 0.0f);
        ShowObject(kDoloresIdle, 0.0f, 0.0f);
        if (GetSceneBool(kMovieDueKey, false)) {
            // Cleared before the talk begins, so the talk belongs to one reopening only and later
            // closes do not start the movie again.
            SetSceneBool(kMovieDueKey, false);
            StartMonolog(kAfterMovieMonolog, {TalkLine(L"CUT_SECOND_TALK", -1.0f)}, false, true);
        }
    } else if (closeUpName == kVascoCloseUp) {
        if (GetSceneBool(kVascoTalkedKey, false)) {
            UpdateVascoCloseUp();
        } else {
            closeUp->HideObject(kKeyPickUp, 0.0f);
            // Saved before the talk, so a quit during it does not lose the key: the next opening
            // takes the other branch, where UpdateVascoCloseUp turns the key catcher on.
            SetSceneBool(kVascoTalkedKey, true);
            StartMonolog(kVascoMonolog, {TalkLine(L"CUT_VASKO_TALK", 10.0f)}, false, true);
        }
    } else if (closeUpName == kTogetherCloseUp) {
        SetSceneBool(kTogetherOpenedKey, true);
        closeUp->HideObject(kDoloresTalkWith, 0.0f);
        StartMonolog(kTogetherMonolog,
                     {TalkLine(L"CUT_DOLORES_WITH_VASKO_TALK_VASKO", 12.0f),
                      TalkLine(L"CUT_DOLORES_WITH_VASKO_TALK_DOLORES", 10.0f)},
                     false, true);
    }
}

void CH2_Shore::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    // Only a close that follows the giving of the flower finds this flag set. It is left set here
    // and is cleared when the close-up is next opened.
    if (closeUpId == kDoloresCloseUp && GetSceneBool(kMovieDueKey, false))
        StartMonolog(kVascoDoloresMonolog, {TalkLine(L"CUT_VASKO_DOLORES", -1.0f)}, false, false);
}

void CH2_Shore::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kBoatKey) {
        MarkHintDone(kHintKey);
        SetSceneBool(kKeyPickedKey, true);
        UpdateVascoCloseUp();
    } else if (itemId == kStar) {
        JournalSystem::AddNote(true, kNoteStar, this);
        MarkHintDone(kHintStar);
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
        // Must precede RestoreState, which uses it to retire Dolores' first close-up once the
        // second shore has been seen.
        SetSceneBool(kStarTakenKey, true);
        RestoreState(0.0f);
    }
}

// ---- Animations and movies ----

void CH2_Shore::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (name == L"DOLORES_IDLE_UKAZIVAET_VAO" || name == L"DOLORES_IDLE_VAO" || name == L"VASCO_IDLE") {
        // A finished idle figure is started again under its own name, and that is what makes it
        // loop. Hiding or leaving it elsewhere is not this branch's concern.
        PlayVao(WStringToString(name), 0.0f);
    } else if (name == L"FISH_IDLE") {
        // The level is released first, then the key is consumed, and the trip starts last. From
        // the consuming until kKeyUsedKey is saved at the trip's end, a quit leaves just the state
        // that BoatTripCut recognises.
        SetGuiLevel(0);
        HideObject(kBoatChain, 0.0f, 0.0f);
        // The key stays in the lock: its action is done with it, whatever becomes of the trip.
        ConsumeHeldItem();
        MarkHintDone(kHintBoat);
        if (closeUp != nullptr) closeUp->Close();
        StartMonolog(kBoatMonolog, {TalkLine(L" ", -1.0f)}, false, false);
    } else if (name == L"LASSO_VAO") {
        SetGuiLevel(0);
        ConsumeHeldItem();
        if (closeUp != nullptr) closeUp->Close();
        MarkHintDone(kHintLasso);
        SetSceneBool(kLassoUsedKey, true);
        RestoreState(0.0f);
    } else if (name == L"VASCOTALK_VAO" || name == L"VASCOSHOREGIVEIDLE_VAO") {
        if (closeUp != nullptr) closeUp->PlayVao(WStringToString(name), 0.0f);
    } else if (name == L"VASCOSHOREGIVE_VAO") {
        // The giving movement runs once and hands over to its idle figure, which the branch above
        // then repeats.
        if (closeUp != nullptr) closeUp->PlayVao(kVascoGiveIdle, 0.0f);
    } else if (name == L"CU_DOLORES_TAKING_VAO") {
        m_monolog.StopAfterCurrentLine();
    }
}

void CH2_Shore::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // The end of a movie changes no story flag itself. It lets the monologue end after its current
    // line, and OnMonologLinesDone and OnMonologClosed do the rest.
    m_monolog.StopAfterCurrentLine();
}

// ---- Monologues ----

void CH2_Shore::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    // Talking figures replace the idle ones here, and monologues that accompany a movie start it
    // with its music, so that pictures and sound begin with the first line and not when the
    // monologue is created.
    switch (id) {
    case kFlowerTalkMonolog:
    case kSecondTalkMonolog:
    case kAfterMovieMonolog:
        CloseUpShow(kIdleMedallion, false);
        CloseUpShow(kTalkMedallion, true);
        break;
    case kMedallionMonolog:
    case kStarIdleTalkMonolog:
        CloseUpShow(kIdleNoMedallion, false);
        CloseUpShow(kIdleMedallion, false);
        CloseUpShow(kTalkNoMedallion, false);
        CloseUpShow(kTalkMedallion, true);
        break;
    case kFirstTalkMonolog:
        CloseUpShow(kIdleNoMedallion, false);
        CloseUpShow(kTalkNoMedallion, true);
        SetSceneBool(kAlreadyTalkedKey, true);
        break;
    case kVascoMonolog:
    case kVascoIdleTalkMonolog:
        CloseUpShow(kVascoCloseUpIdle, false);
        if (closeUp != nullptr) closeUp->PlayVao(kVascoTalk, 0.0f);
        break;
    case kTogetherMonolog:
        CloseUpShow(kVascoIdleWith, false);
        break;
    case kVascoDoloresMonolog:
        PlayMovie(kVascoDoloresMovie, 0.0f);
        PlayAmbientLoop(kVascoDoloresAmbient, true);
        break;
    case kBoatMonolog:
        PlayMovie(kIslandMovie, 0.0f);
        PlayAmbientLoop(kIslandAmbient, true);
        break;
    case kDoloresLeavesMonolog:
        PlayMovie(kDoloresOutMovie, 0.0f);
        PlayAmbientLoop(kDoloresOutAmbient, true);
        break;
    case kArrivalMonolog:
        if (auto* movie = FindObjectAs<MovieObj>(kArrivalMovie)) {
            // Drawn over the hidden world.
            RemoveFromRender(movie);
            AddToRender(movie, 1);
        }
        PlayMovie(kArrivalMovie, 0.0f);
        PlayAmbientLoop(kArrivalAmbient, true);
        break;
    default:
        break;
    }
}

void CH2_Shore::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    CutSceneMonolog* monolog = m_monolog.Get();
    if (monolog == nullptr) return;
    const std::wstring key = monolog->GetCurrentTextKey();
    // The first entry with the current text key is played and the search ends. The blank line used
    // for the arrival and the boat matches no entry and stays silent.
    for (const ShoreVoice& voice : kVoices)
        if (key == voice.key) {
            PlayVoice(voice.file);
            return;
        }
}

void CH2_Shore::OnMonologLineDone(int id, int line) {
    KeySceneBase::OnMonologLineDone(id, line);
    if (id != kTogetherMonolog || line != 0) return;
    CloseUpShow(kVascoTalkWith, false);
    CloseUpShow(kVascoIdleWith, true);
    CloseUpShow(kDoloresIdleWith, false);
    CloseUpShow(kDoloresTalkWith, true);
}

void CH2_Shore::OnMonologLineTextComplete(int id, int line) {
    KeySceneBase::OnMonologLineTextComplete(id, line);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    // A fully shown text returns the speaker to the idle figure, although the monologue may still
    // be waiting for the player's click.
    switch (id) {
    case kStarIdleTalkMonolog:
        CloseUpShow(kTalkMedallion, false);
        CloseUpShow(kIdleNoMedallion, false);
        CloseUpShow(kTalkNoMedallion, false);
        CloseUpShow(kIdleMedallion, true);
        break;
    case kFirstTalkMonolog:
        CloseUpShow(kIdleNoMedallion, true);
        CloseUpShow(kTalkNoMedallion, false);
        break;
    case kFlowerTalkMonolog:
    case kSecondTalkMonolog:
        CloseUpShow(kIdleMedallion, true);
        CloseUpShow(kTalkMedallion, false);
        break;
    case kMedallionMonolog:
        CloseUpShow(kIdleNoMedallion, false);
        CloseUpShow(kIdleMedallion, true);
        CloseUpShow(kTalkNoMedallion, false);
        CloseUpShow(kTalkMedallion, false);
        break;
    case kAfterMovieMonolog:
        CloseUpShow(kShoreIdle, true);
        CloseUpShow(kShoreTalk, false);
        break;
    case kVascoMonolog:
        CloseUpShow(kVascoCloseUpIdle, true);
        CloseUpShow(kVascoTalk, false);
        break;
    case kVascoIdleTalkMonolog:
        CloseUpShow(kVascoCloseUpIdle, true);
        CloseUpShow(kVascoTalk, false);
        if (closeUp != nullptr)
            if (VertexAnimObj* talk = closeUp->FindVertexAnimObj(kVascoTalk)) talk->StopAnimation(true);
        break;
    case kTogetherMonolog:
        if (line == 0) {
            CloseUpShow(kVascoTalkWith, false);
            CloseUpShow(kVascoIdleWith, true);
        } else {
            CloseUpShow(kDoloresIdleWith, true);
            CloseUpShow(kDoloresTalkWith, false);
        }
        break;
    default:
        break;
    }
}

void CH2_Shore::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    // The figures are set to idle once more, so the final look does not depend on the
    // text-complete call having come first. Steps earned by Dolores' talks are saved here and not
    // at their start, so a talk cut off by a quit can be held again.
    switch (id) {
    case kStarIdleTalkMonolog:
        CloseUpShow(kTalkMedallion, false);
        CloseUpShow(kIdleNoMedallion, false);
        CloseUpShow(kTalkNoMedallion, false);
        CloseUpShow(kIdleMedallion, true);
        break;
    case kFirstTalkMonolog:
        CloseUpShow(kIdleNoMedallion, true);
        CloseUpShow(kTalkNoMedallion, false);
        JournalSystem::AddNote(true, kNoteFirstTalk, this);
        // RestoreState reads this at once and swaps the idle Dolores in the scene for the one who
        // points the way.
        SetSceneBool(kPointsTheWayKey, true);
        RestoreState(0.0f);
        break;
    case kVascoIdleTalkMonolog:
        CloseUpShow(kVascoCloseUpIdle, true);
        CloseUpShow(kVascoTalk, false);
        break;
    case kSecondTalkMonolog:
        CloseUpShow(kIdleMedallion, true);
        CloseUpShow(kTalkMedallion, false);
        SetSceneBool(kFirstTalkKey, true);
        UpdateDoloresCloseUp();
        break;
    case kFlowerTalkMonolog:
        CloseUpShow(kIdleMedallion, true);
        CloseUpShow(kTalkMedallion, false);
        break;
    case kAfterMovieMonolog:
        CloseUpShow(kShoreIdle, true);
        CloseUpShow(kShoreTalk, false);
        break;
    case kMedallionMonolog:
        CloseUpShow(kIdleNoMedallion, false);
        CloseUpShow(kIdleMedallion, false);
        CloseUpShow(kTalkNoMedallion, false);
        // Shown only for a moment: with kMedallionGivenKey saved below, UpdateOldDoloresCloseUp
        // hides the talking figure again, shows the idle one and puts the star in the open hand.
        CloseUpShow(kTalkMedallion, true);
        ConsumeHeldItem();
        MarkHintDone(kHintMedallion);
        SetSceneBool(kMedallionGivenKey, true);
        UpdateOldDoloresCloseUp();
        RestoreState(0.0f);
        break;
    case kVascoMonolog:
        if (closeUp != nullptr) {
            if (VertexAnimObj* talk = closeUp->FindVertexAnimObj(kVascoTalk)) {
                // The talk loops through OnVaoFinished, so it is made invisible and stopped before
                // the idle figure takes over.
                talk->SetAlpha(0);
                talk->StopAnimation(true);
            }
            closeUp->PlayVao(kVascoCloseUpIdle, 0.0f);
        }
        break;
    case kVascoDoloresMonolog:
        StopMovieSoon(kVascoDoloresMovie);
        // InitScene reads this flag on later entries to decide whether Vasco stands on the shore.
        SetSceneBool(kVascoIdleKey, true);
        PlayVao(kVascoIdle, 0.0f);
        break;
    case kDoloresLeavesMonolog:
        // The flower she takes with her: from the hand that gave it, or from the panel when a quit
        // during the talks put it back there; whatever else is held stays the player's.
        if (InventoryPanelBase* panel = GetInventoryPanel()) {
            if (panel->GetHandItem() == kPurpleFlower)
                ConsumeHeldItem();
            else
                panel->RemoveItem(kPurpleFlower);
        }
        MarkHintDone(kHintFlower);
        StopMovieSoon(kDoloresOutMovie);
        SetSceneBool(kDoloresOutKey, true);
        RestoreState(0.0f);
        break;
    case kBoatMonolog:
        StopMovieSoon(kIslandMovie);
        // Once this is saved BoatTripCut answers false, so a later entry does not run the trip
        // again.
        SetSceneBool(kKeyUsedKey, true);
        MarkHintDone(kHintBoat);
        RestoreState(0.0f);
        ChangeScene(kCrystalIslandId, 0.35f);
        // Keeps the shore out of sight while the change to the island is under way.
        hideWorld = true;
        break;
    case kArrivalMonolog:
        if (auto* movie = FindObjectAs<MovieObj>(kArrivalMovie)) {
            movie->StopMovie(1.0f);
            movie->FadeTo(0, 0.2f, Linear);
        }
        hideWorld = false;
        break;
    default:
        break;
    }
}

void CH2_Shore::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    // Whatever the monologue was, its voice is cut and the shore's own sound returns, since the
    // movies put other music in its place. The stop has to come before the new loop, or it would
    // silence that loop instead.
    StopVoice();
    Tide::StopAmbient();
    PlayAmbientLoop(kShoreNatureAmbient, true);
    switch (id) {
    case kVascoDoloresMonolog:
        // kDoloresCloseUpWonKey is saved only after the press, so RestoreState has not enabled
        // this catcher yet and it is done by hand.
        EnableCatcher(kTogetherCatcher);
        PressCatcher(kTogetherCatcher);
        SetSceneBool(kDoloresCloseUpWonKey, true);
        RestoreState(0.0f);
        break;
    case kDoloresLeavesMonolog:
        SetSceneBool(kDoloresGoneKey, true);
        // Has to run before the press: it enables Vasco's catcher through kDoloresOutKey, which
        // was saved when the lines ended.
        RestoreState(0.0f);
        PressCatcher(kVascoCatcher);
        JournalSystem::AddNote(true, kNoteDoloresLeaves, this);
        break;
    case kArrivalMonolog:
        HoMsg::ShowText(L"BB_CH2_SHORE_GO_FIRST_SHORE", 0.0f);
        // InitScene takes this note as the sign that the arrival ran to its end; while it is
        // absent, the next entry gives it.
        JournalSystem::AddNote(true, kNoteArrival, this);
        break;
    case kVascoMonolog:
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kVascoCloseUp)) closeUp->PlayVao(kVascoGiveIdle, 0.0f);
        // Saved even if the close-up is no longer open; the next opening then shows the giving
        // figure through UpdateVascoCloseUp.
        SetSceneBool(kVascoHoldsKeyKey, true);
        UpdateVascoCloseUp();
        break;
    case kTogetherMonolog:
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
        // The chain goes on to Dolores' leaving. It starts after the ambient reset above, so the
        // music that its first line brings in is not stopped by the closing of this talk.
        StartMonolog(kDoloresLeavesMonolog, {TalkLine(L"CUT_DOLORES_GO_WAY", -1.0f)}, false, false);
        break;
    case kFlowerTalkMonolog:
        CloseUpShow(kShoreIdle, true);
        CloseUpShow(kShoreTalk, false);
        break;
    default:
        break;
    }
}

} // namespace Tide
