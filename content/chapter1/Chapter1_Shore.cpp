/*
 * Runs the shore scene: a box that yields a ladder, a radio that yields a battery, a puddle with a
 * note and a shell, and a fisherman who talks and then gives a heart. Clicks and pickups that make
 * progress save a flag, and the Update routines rebuild pictures and catchers from those flags,
 * both then and on entry. Monologue callbacks drive the movies, voices, music and the fisherman's
 * poses, while the end of a movie or speech animation signals back through m_monolog. Steps that
 * wait for a fade continue in OnEvent.
 */
#include "content/chapter1/Chapter1_Shore.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/Chapter1_ShoreTutorialListener.h"
#include "content/shared/LocationState.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/cHeavenClouds.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalBtn.h"
#include "hud/JournalSystem.h"
#include "hud/MapLocationTable.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/MovieObj.h"
#include "scenes/PickUpObject.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"
#include "scenes/Tutorial.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace {

constexpr const char* kCrabCatcher = "KRAB";
constexpr const char* kStonesCatcher = "STOWNS_CLICK";
constexpr const char* kRadioVideoCatcher = "RADIO_VIDEO";
constexpr const char* kFishermanCatcher = "FISHERMAN_CLICK";
constexpr const char* kHeartCatcher = "TAKE_HEART";
constexpr const char* kAfterHeartCatcher = "FISHERMAN_CLICK_AFTER_HEART";
constexpr const char* kShoreBoxCatcher = "BOX_CU";
constexpr const char* kRadioCatcher = "RADIO_CU";
constexpr const char* kPuddleCatcher = "PUDDLE_CU";

// Catchers inside the close-ups: the first three belong to the box, the fourth to the radio and
// the last to the puddle.
constexpr const char* kAddStone = "ADD_STONE";
constexpr const char* kUseStick = "USE_STICK";
constexpr const char* kTakeLadder = "TAKE_LADDER";
constexpr const char* kOpenCover = "OPEN_COVER";
constexpr const char* kTakeNote = "CATHCER_NOTE";

constexpr const char* kFisher = "fisher";
constexpr const char* kShoreIdleVao = "FishermanIdle_VAO";
constexpr const char* kSpeakVao = "FishermanSpeak_VAO";
constexpr const char* kHeadVao = "FishermanHead_VAO";
constexpr const char* kShowHeartVao = "ShowHeart_VAO";
constexpr const char* kHeartIdleVao = "FishermanHeartIdle_VAO";
constexpr const char* kJustHeartVao = "JustHeartIdle_VAO";
constexpr const char* kHeadShowVao = "FishermanHeadShow_VAO";
constexpr const char* kCrabVao = "CRAB_VAO";
constexpr const char* kCrabRunVao = "CRAB_RUN_VAO";
constexpr const char* kWaveVao = "WAVE2_VAO";
constexpr const char* kBoxVao = "BOX_VAO";
constexpr const char* kArrivalMovie = "Dolphin_MOVIE";
constexpr const char* kMemoryMovie = "CHILD_MEMORI_MOVIE";

constexpr const wchar_t* kShoreStone = L"CH1-STONE";
constexpr const wchar_t* kShoreStick = L"CH1-STICK";
constexpr const wchar_t* kShoreLadder = L"CH1-LADDER";
constexpr const wchar_t* kShoreHeart = L"CH1-HEART";
constexpr const wchar_t* kShoreShell = L"CH1-SHELL";
constexpr const wchar_t* kShoreBattery = L"CH1-UNCHARGED-BATTERY";
// HeldItem() gives this id when the hand is empty, so an empty hand is tested against it and not
// against an empty string.
constexpr const wchar_t* kShoreNothing = L"NOTHING";

constexpr const wchar_t* kShoreNatureAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const wchar_t* kArrivalMusic = L"Res/Sounds/Music/movies/dolphin_01.ogg";
constexpr const wchar_t* kShoreMemoryMusic = L"Res/Sounds/Music/movies/Child_Memory.ogg";
// Indexed by the line number of the memory monologue, so the order must match the lines queued in
// OnCatcherClick, and the bound of 4 in OnMonologLineShown must match the length.
constexpr const wchar_t* kMemoryVoices[] = {
    L"Res/Sounds/voices/velkor_01.ogg", L"Res/Sounds/voices/dolores_01.ogg",
    L"Res/Sounds/voices/vasco_02.ogg", L"Res/Sounds/voices/vasco_03.ogg"};

// The fisherman's lines and the voice of each.
struct TalkLine {
    const wchar_t* key;
    const wchar_t* voice;
};
// Entries 0 to 3 are the first talk in speaking order, and entry 4 is the line heard after the
// heart is taken. The monologue handlers use these positions directly, so an inserted line means
// changing their indices too.
constexpr TalkLine kTalkLines[] = {
    {L"TT_C1_SHORE_FISHER_TALK1", L"Res/Sounds/voices/fisherman_01.ogg"},
    {L"TT_C1_SHORE_FISHER_TALK1_b", L"Res/Sounds/voices/fisherman_02.ogg"},
    {L"TT_C1_SHORE_FISHER_TALK2", L"Res/Sounds/voices/fisherman_03.ogg"},
    {L"TT_C1_SHORE_FISHER_TALK2_b", L"Res/Sounds/voices/fisherman_04.ogg"},
    {L"TT_C1_SHORE_FISHER_TALK2_2", L"Res/Sounds/voices/fisherman_05.ogg"},
};

constexpr float kJournalX = 847.06f, kJournalY = 158.0f;
constexpr float kShoreOutOfView = 3000.0f;

} // namespace

Chapter1_Shore::Chapter1_Shore(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {
    // The listener places itself in the HUD level and goes with the scene.
    m_tutorialListener = new TutorialListener(this);
}

QuenScene* Chapter1_Shore::Create(TideAppBase* app) {
    return new Chapter1_Shore(app, kBackSceneId);
}

// Keeps a reference to the newest monologue only. Handlers fetch it with Get() and test for null,
// since it may be gone by the time they run.
void Chapter1_Shore::StartMonolog(int id, const std::vector<MonologLine>& lines, bool timed, bool panelMode) {
    auto* monolog = new CutSceneMonolog(this, 2, id, lines, this, false, timed, true, panelMode);
    m_monolog = monolog->GetRef();
}

// ---- Entering ----

void Chapter1_Shore::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kShoreNatureAmbient, true);
    PlaySound("CH1-SmallIsland/waves_loop");
    LoopSound("CH1-SmallIsland/waves_loop", 5.0f);

    auto* clouds = new cHeavenClouds(this);
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_4", 384.0f, 214.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_5", 426.0f, 230.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_7", 458.0f, 296.0f, false});
    clouds->SetInitialCount(5);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(29);
    clouds->SetHeightRange(10.0f, 60.0f);
    clouds->SetSpeedRange(0.02f, 0.03f);
    clouds->Start();

    if (!GetSceneBool(kIslandOnMapKey, false)) {
        SetSceneBool(kIslandOnMapKey, true);
        SetMapLocationLocked("CH1-SmallIsland");
    }
    // The flag is saved before the arrival starts, so a visit cut short does not replay it. The
    // world stays hidden until OnMonologLineTextComplete runs for this monologue and clears
    // hideWorld.
    if (!GetSceneBool(kArrivalPlayedKey, false)) {
        SetSceneBool(kArrivalPlayedKey, true);
        StartMonolog(kArrivalMonolog, {MonologLine{L"", 1000.0f, -1.0f, true, -1.0f}}, false, false);
        hideWorld = true;
    }
    AdvanceAchievement(kDolphinAchievement, 1);
    // The back catcher is moved far off the screen, so the player cannot click it in this scene.
    if (BaseGameObj* back = GetBackCatcher()) back->SetPosition(kShoreOutOfView, kShoreOutOfView);
    if (VertexAnimObj* wave = FindObjectAs<VertexAnimObj>(kWaveVao)) wave->SetFrame(40.0f);

    // A fade time of zero makes the saved state appear at once on entry, and false keeps back the
    // texts meant for opening a close-up.
    UpdateBox(0.0f, false);
    UpdateRadio(0.0f, false);
    UpdatePuddle(0.0f, false);
    UpdateFisherman();
    TryStartTravelTutorial();
    // The memory cut short by a quit on an earlier visit (it plays only once) gives its note now.
    if (GetSceneBool(kMemoryPlayedKey, false))
        JournalSystem::AddNote(GetProfileBool(kJournalEnabledKey, false), kNoteMemory, this);
}

// ---- Refresh routines ----

void Chapter1_Shore::UpdateBox(float fadeTime, bool fromCloseUp) {
    // Rebuilds the box from its saved flags in the order stone, stick, ladder, with later blocks
    // overriding earlier ones. With stone and stick both set, the stone block enables kUseStick,
    // then the stick block disables it again and leaves kTakeLadder active. The close-up pointer
    // is null while the box is not open, and then only the scene itself is updated.
    const bool stone = GetSceneBool(kStoneAddedKey, false);
    const bool stick = GetSceneBool(kStickUsedKey, false);
    if (fromCloseUp) {
        if (stone && stick)
            HoMsg::ShowTakeItem(L"BB_C1_SHORE_BOX_CU_OPEN", 0.0f);
        else
            HoMsg::ShowWrongItem(L"BB_C1_SHORE_BOX_CU_OPEN", 0.0f);
    }
    CloseUpLoaderBase* box = OpenedCloseUp(kBoxCloseUp);
    if (box != nullptr) {
        if (BaseGameObj* lid = box->FindObject(kBoxVao)) {
            lid->SetMouseEnabled(false);
            lid->SetClipRect(719.0f, 346.0f, 644.0f, 472.0f);
        }
        // Both later catchers start out disabled, so the stick can be used only after the stone is
        // placed, and the ladder taken only after the lid is levered.
        box->DisableCatcher(kUseStick);
        box->DisableCatcher(kTakeLadder);
    }
    if (stone) {
        HideObject("CH1-Shore_without-stone_f", 0.0f, 0.0f);
        if (box != nullptr) {
            box->HideObject("CH1-Shore-BoxCU_without-stone-patch_f", fadeTime);
            box->DisableCatcher(kAddStone);
            box->EnableCatcher(kUseStick);
        }
    }
    if (stick) {
        HideObject("CH1-Shore_without-stick_f", 0.0f, 0.0f);
        if (box != nullptr) {
            box->ShowVaoLastFrame(kBoxVao, 0.0f);
            box->DisableCatcher(kUseStick);
            box->EnableCatcher(kTakeLadder);
        }
    }
    // With the ladder gone the box has no further use: its catcher is turned off and an open
    // close-up is closed.
    if (GetSceneBool(kLadderTakenKey, false)) {
        HideObject("CH1-Shore_ladder_f", 0.0f, 0.0f);
        DisableCatcher(kShoreBoxCatcher);
        if (box != nullptr) box->Close();
    }
}

void Chapter1_Shore::UpdateRadio(float fadeTime, bool fromCloseUp) {
    if (fromCloseUp) HoMsg::ShowText(L"BB_C1_SHORE_RADIO_CU_OPEN", 0.0f);
    CloseUpLoaderBase* radio = OpenedCloseUp(kRadioCloseUp);
    // The left latch exists only as a picture in the close-up, so this step changes nothing in the
    // scene.
    if (GetSceneBool(kFirstLatchKey, false) && radio != nullptr)
        radio->HideObject("CH1-Shore-RadioCU_left-latch-patch_f", fadeTime);
    if (GetSceneBool(kCoverOpenedKey, false)) {
        HideObject("CH1-Shore_open-radio-patch_f", 0.0f, 0.0f);
        if (radio != nullptr) {
            // No fade here, because the click that opened the cover has already faded the right
            // latch out. On a later visit the latch simply has to be gone.
            radio->HideObject("CH1-Shore-RadioCU_right-latch-patch_f", 0.0f);
            radio->HideObject("CH1-Shore-RadioCU_open-cover-patch_f", fadeTime);
            radio->DisableCatcher(kOpenCover);
        }
    }
    if (GetSceneBool(kBatteryTakenKey, false)) {
        HideObject("CH1-Shore_batteray_f", 0.0f, 0.0f);
        DisableCatcher(kRadioCatcher);
        if (radio != nullptr) radio->Close();
    }
}

// The note and the shell can be taken in either order. The puddle closes and its catcher goes dead
// only when both flags are set, so taking the first one leaves the close-up open for the other.
void Chapter1_Shore::UpdatePuddle(float fadeTime, bool fromCloseUp) {
    if (fromCloseUp) HoMsg::ShowText(L"BB_C1_SHORE_PUDDLE_CU_OPEN", 0.0f);
    if (GetSceneBool(kMemoryPlayedKey, false)) DisableCatcher(kRadioVideoCatcher);
    CloseUpLoaderBase* puddle = OpenedCloseUp(kPuddleCloseUp);
    const bool note = GetSceneBool(kNoteTakenKey, false);
    const bool shell = GetSceneBool(kShellTakenKey, false);
    if (note) {
        HideObject("CH1-Shore_journal_f", 0.0f, 0.0f);
        if (puddle != nullptr) {
            puddle->HideObject("CH1-Shore-PuddleCU_JOURNAL_o", fadeTime);
            puddle->DisableCatcher(kTakeNote);
        }
    }
    if (shell) HideObject("CH1-Shore_shell_f", 0.0f, 0.0f);
    if (note && shell) {
        if (puddle != nullptr) puddle->Close();
        DisableCatcher(kPuddleCatcher);
        // This block is reached again on every later entry, so a saved flag keeps the closing text
        // to a single showing.
        if (!GetSceneBool(kPuddleEmptyToldKey, false)) {
            SetSceneBool(kPuddleEmptyToldKey, true);
            HoMsg::ShowText(L"BB_C1_SHORE_MEMORYES", 0.0f);
        }
    }
}

void Chapter1_Shore::UpdateFisherman() {
    // Handles three stages. Before the talk both heart catchers are off; after it the heart can be
    // taken; once it is taken only the follow-up line remains. When both flags are set the two
    // blocks run in turn, so the second must undo what the first did: it stops and hides the heart
    // animations and swaps kHeartCatcher for kAfterHeartCatcher.
    DisableCatcher(kHeartCatcher);
    DisableCatcher(kAfterHeartCatcher);
    HideObject(kShoreIdleVao, 0.0f, 0.0f);
    if (GetSceneBool(kSecondTalkKey, false)) {
        DisableCatcher(kFishermanCatcher);
        EnableCatcher(kHeartCatcher);
        HideObject(kShoreIdleVao, 0.0f, 0.0f);
        HideObject(kFisher, 0.0f, 0.0f);
        PlayVao(kHeartIdleVao, 0.0f);
        PlayVao(kJustHeartVao, 0.0f);
    }
    if (GetSceneBool(kHeartTakenKey, false)) {
        if (VertexAnimObj* idle = FindObjectAs<VertexAnimObj>(kHeartIdleVao)) idle->StopAnimation(false);
        HideObject(kHeartIdleVao, 0.0f, 0.0f);
        HideObject(kShoreIdleVao, 0.0f, 0.0f);
        ShowObject(kFisher, 0.0f, 0.0f);
        DisableCatcher(kHeartCatcher);
        HideObject(kJustHeartVao, 0.0f, 0.0f);
        EnableCatcher(kAfterHeartCatcher);
    }
}

void Chapter1_Shore::TryStartTravelTutorial() {
    // Several events try this call, and it does nothing until the talk has begun and the heart is
    // taken. The disabled check keeps a finished step from starting again.
    if (!GetSceneBool(kFirstTalkKey, false) || !GetSceneBool(kHeartTakenKey, false)) return;
    if (Tutorial::IsStepDisabled(kTravelStep)) return;
    SetProfileInt(kTravelTutorialKey, 1);
    Tutorial::StartStep(kTravelStep, "");
}

// ---- Timed events ----

void Chapter1_Shore::OnEvent(int id) {
    switch (id) {
    case kEventCoverOpen:
        // The lock set by the click on the cover is held for one more kStepFade, so input stays
        // blocked while the cover fades. The whole step therefore lasts two fades: the latch, then
        // the cover.
        SetGuiLevelDelayed(0, kStepFade);
        UpdateRadio(kStepFade, false);
        break;
    case kEventHeartTaken:
        // Runs once the heart has faded out. The idle animation is stopped, hidden and made
        // transparent before the next one plays, and the end of that one brings UpdateFisherman in
        // to set the final pose.
        if (VertexAnimObj* idle = FindObjectAs<VertexAnimObj>(kHeartIdleVao)) {
            idle->StopAnimation(false);
            HideObject(kHeartIdleVao, 0.0f, 0.0f);
            idle->SetAlpha(0);
        }
        PlayVao(kHeadShowVao, 0.0f);
        HideObject(kHeadVao, 0.0f, 0.0f);
        HideObject(kShowHeartVao, 0.0f, 0.0f);
        break;
    case kEventJournalFound:
        JournalSystem::AnnounceFirstNote(this);
        break;
    case kEventLidLevered:
        FinishLevering();
        break;
    default:
        break;
    }
}

// ---- Clicks ----

void Chapter1_Shore::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    const bool empty = HeldItem() == kShoreNothing;
    if (name == kCrabCatcher) {
        PlaySound("CH1-Shore/click_crab");
        DisableCatcher(kCrabCatcher);
        HideObject(kCrabVao, 0.2f, 0.0f);
        PlayVao(kCrabRunVao, 0.0f);
    } else if (name == kStonesCatcher) {
        HoMsg::ShowText(L"BB_C1_SHORE_STONES_CLICK", 0.0f);
    } else if (name == kRadioVideoCatcher) {
        if (!empty) return;
        // Saved before the first line, so the memory cannot be started twice. If it is cut short,
        // InitScene adds its note on the next entry.
        SetSceneBool(kMemoryPlayedKey, true);
        StartMonolog(kMemoryMonolog,
                     {MonologLine{L"TT_C1_SHORE_CUT_CHILD_IN_A_POOL", 8.5f, 5.0f, false, 0.5f},
                      MonologLine{L"TT_C1_SHORE_CUT_CHILD_ALBUM", 2.1f, -1.0f, false, -1.0f},
                      MonologLine{L"TT_C1_SHORE_CUT_CHILD_ALBUM_VASCO_MON", 6.8f, 8.0f, false, -1.0f},
                      MonologLine{L"TT_C1_SHORE_CUT_VASCO_GO", 1000.0f, -1.0f, false, -1.0f}},
                     true, false);
        if (CutSceneMonolog* monolog = m_monolog.Get()) monolog->ShowLineText();
        DisableCatcher(kRadioVideoCatcher);
    } else if (name == kFishermanCatcher) {
        if (!empty || GetSceneBool(kFirstTalkKey, false)) return;
        std::vector<MonologLine> lines;
        // One value for each line of the first talk, paired by index with entries 0 to 3 of
        // kTalkLines.
        const float preEnds[] = {5.5f, 6.2f, 6.4f, 8.3f};
        for (int i = 0; i < 4; ++i)
            lines.push_back(MonologLine{kTalkLines[i].key, 10000.0f, preEnds[i], true, -1.0f});
        StartMonolog(kTalkMonolog, lines, false, true);
        // Both flags are saved as the talk begins. If the player leaves halfway, UpdateFisherman
        // goes straight to the stage where the heart can be taken, so the talk is never needed
        // twice.
        SetSceneBool(kFirstTalkKey, true);
        SetSceneBool(kSecondTalkKey, true);
    } else if (name == kHeartCatcher) {
        if (InventoryPanelBase* panel = GetInventoryPanel())
            panel->AddItem(kShoreHeart, 0.0f, 0.0f, 0.0f, 0.0f, false);
        MarkHintDone(kHintHeart);
        // The flag is saved before the fade, so leaving during it does not bring the heart back.
        // The fisherman's change of pose waits for the event, which comes when the fade is over.
        SetSceneBool(kHeartTakenKey, true);
        HideObject(kJustHeartVao, kStepFade, 0.0f);
        DisableCatcher(kHeartCatcher);
        PostSceneEvent(kEventHeartTaken, kStepFade);
    } else if (name == kAfterHeartCatcher) {
        if (!empty) return;
        StartMonolog(kAfterHeartMonolog,
                     {MonologLine{L"TT_C1_SHORE_FISHER_TALK2_2", 1000.0f, 2.7f, true, -1.0f}}, false, true);
    }
}

void Chapter1_Shore::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    // The hand item calls below need the concrete InventoryPanel. The cast gives null when there
    // is no panel or it is of another type, hence the tests before each use.
    auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel());
    if (name == kTakeNote) {
        SetSceneBool(kNoteTakenKey, true);
        MarkHintDone(kHintJournal);
        // From here on the memory's note is also added with the journal enabled, since those calls
        // read this same profile flag.
        SetProfileBool(kJournalEnabledKey, true);
        JournalSystem::AddNote(true, 0, this);
        if (JournalBtn* journal = JournalBtn::GetCurrent()) journal->RevealFrom(kJournalX, kJournalY);
        // If the shell was taken earlier, this call also closes the puddle. The announcement comes
        // a second later, after the journal button has begun to appear.
        UpdatePuddle(kStepFade, false);
        PostSceneEvent(kEventJournalFound, 1.0f);
    } else if (name == kAddStone) {
        if (held == kShoreStone) {
            PlaySound("CH1-Shore/set_rock_ground");
            if (panel != nullptr) panel->ConsumeHandItem();
            SetCursorName(L"ANIM_CURSOR_ARROW", 0.0f, 0.0f);
            SetSceneBool(kStoneAddedKey, true);
            MarkHintDone(kHintStone);
            // The refresh reads the saved flags, so the flag has to be set before this call or the
            // stone would not show.
            UpdateBox(kStepFade, false);
        } else if (held == kShoreStick) {
            // The stick is the right item for the next step, so it gets its own text about the
            // order instead of the general refusal.
            PlaySound("CH1-Shore/click_box");
            HoMsg::ShowWrongItem(L"BB_C1_SHORE_ADD_STONE_BEFORE_STICK", 0.0f);
        } else if (held == kShoreNothing) {
            PlaySound("CH1-Shore/click_box");
            // Two texts take turns while the hand is empty. Opening the box has just shown
            // BB_C1_SHORE_BOX_CU_OPEN, so the first click gives the other text, the second gives
            // the opening text again, and so on.
            HoMsg::ShowWrongItem(
                m_boxFirstText ? L"BB_C1_SHORE_ADD_STONE_BOX_CU" : L"BB_C1_SHORE_BOX_CU_OPEN", 0.0f);
            m_boxFirstText = !m_boxFirstText;
        } else {
            HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
        }
    } else if (name == kUseStick) {
        if (held == kShoreStick) {
            PlaySound("CH1-Shore/move_wood");
            // The stick is only hidden while the lid moves. FinishLevering consumes it and saves
            // the step, so a visit that ends in between leaves kStickUsedKey unset.
            if (panel != nullptr) panel->HideHandItem(kStepFade);
            SetCursorName(L"ANIM_CURSOR_ARROW", 0.0f, 0.0f);
            SetGuiLevel(1);
            CloseUpLoaderBase* box = OpenedCloseUp(kBoxCloseUp);
            if (box != nullptr && box->FindVertexAnimObj(kBoxVao) != nullptr) {
                box->PlayVao(kBoxVao, 0.0f);
            } else {
                // A close-up without the lid's animation: the lever takes its usual time, then ends as
                // the animation's end would, so the input lock does not outlive the step.
                PostSceneEvent(kEventLidLevered, kLeverSeconds);
            }
        } else if (held == kShoreNothing) {
            PlaySound("CH1-Shore/click_box");
            HoMsg::ShowWrongItem(L"BB_C1_SHORE_ADD_STICK_BOX_CU", 0.0f);
        } else {
            HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
        }
    } else if (name == kTakeLadder) {
        if (held != kShoreNothing) return;
        if (panel != nullptr) panel->AddItem(kShoreLadder, 0.0f, 0.0f, 0.0f, 0.0f, false);
        SetSceneBool(kLadderTakenKey, true);
        MarkHintDone(kHintLadder);
        UpdateBox(0.0f, false);
    } else if (name == kOpenCover) {
        // One catcher serves both latches: the first click opens the left one, and the second
        // opens the right one and then the cover.
        if (!GetSceneBool(kFirstLatchKey, false)) {
            SetSceneBool(kFirstLatchKey, true);
            UpdateRadio(kStepFade, false);
        } else {
            SetSceneBool(kCoverOpenedKey, true);
            // Input is locked so that nothing else can be clicked between the latch fade and the
            // cover fade. The kEventCoverOpen handler releases it.
            SetGuiLevel(1);
            if (CloseUpLoaderBase* radio = OpenedCloseUp(kRadioCloseUp))
                radio->HideObject("CH1-Shore-RadioCU_right-latch-patch_f", kStepFade);
            PostSceneEvent(kEventCoverOpen, kStepFade);
        }
    }
}

void Chapter1_Shore::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kBoxCloseUp) {
        // Each opening starts the pair of empty-hand texts afresh, because UpdateBox is about to
        // show the opening text itself.
        m_boxFirstText = true;
        UpdateBox(0.0f, true);
    } else if (closeUpName == kRadioCloseUp) {
        UpdateRadio(0.0f, true);
    } else if (closeUpName == kPuddleCloseUp) {
        UpdatePuddle(0.0f, true);
    }
}

void Chapter1_Shore::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kShoreShell) {
        // As with the battery below, the flag comes first because the refresh reads it. The second
        // of shell and note to be taken closes the puddle.
        SetSceneBool(kShellTakenKey, true);
        UpdatePuddle(0.0f, false);
        MarkHintDone(kHintShell);
    } else if (itemId == kShoreBattery) {
        SetSceneBool(kBatteryTakenKey, true);
        UpdateRadio(0.0f, false);
    }
}

void Chapter1_Shore::OnItemReceived(std::wstring id) {
    KeySceneBase::OnItemReceived(id);
    // A battery received before the heart starts nothing, since the tutorial's own conditions
    // still fail.
    if (id == kShoreBattery || id == kShoreHeart) TryStartTravelTutorial();
}

// ---- Animations and movies ----

void Chapter1_Shore::FinishLevering() {
    // Reached from the end of the lid animation or, when that animation is missing, from
    // kEventLidLevered. Both paths must release the input lock taken when the stick was used.
    SetGuiLevel(0);
    SetSceneBool(kStickUsedKey, true);
    MarkHintDone(kHintStick);
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) {
        // Undoes the hiding done at the click before the stick is consumed, so the hand is not
        // left hidden for the next item.
        panel->ShowHandItem(kStepFade);
        panel->ConsumeHandItem();
    }
    UpdateBox(0.0f, false);
}

void Chapter1_Shore::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    // Object names are wide strings while the constants at the top are narrow, so the names are
    // repeated here. Renaming an animation means changing both places.
    if (name == L"BOX_VAO") {
        FinishLevering();
    } else if (name == L"FishermanSpeak_VAO") {
        // The speech animation sets the pace of the talk: its end raises the finish flag on the
        // current monologue.
        m_monolog.SetFinishFlag();
    } else if (name == L"FishermanHead_VAO") {
        // The talk has set kSecondTalkKey by now, so this refresh brings out the heart and its
        // catcher.
        UpdateFisherman();
    } else if (name == L"FishermanHeadShow_VAO") {
        HideObject(kHeadShowVao, 0.0f, 0.0f);
        UpdateFisherman();
    }
}

void Chapter1_Shore::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    if (movie == nullptr) return;
    // Either movie belongs to the monologue that started it, so its end raises that monologue's
    // finish flag.
    if (movie->GetName() == L"CHILD_MEMORI_MOVIE" || movie->GetName() == L"Dolphin_MOVIE")
        m_monolog.SetFinishFlag();
}

// ---- Monologues ----

void Chapter1_Shore::Speak() {
    // Starts the speech animation from the beginning for each spoken line and hides the other two
    // pictures of the fisherman, so that he is not drawn twice.
    ShowObject(kSpeakVao, 0.0f, 0.0f);
    if (VertexAnimObj* speak = FindObjectAs<VertexAnimObj>(kSpeakVao)) speak->PlayAnimation(0.0f);
    HideObject(kShoreIdleVao, 0.0f, 0.0f);
    HideObject(kFisher, 0.0f, 0.0f);
}

void Chapter1_Shore::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id == kMemoryMonolog) {
        PlayMovie(kMemoryMovie, 0.0f);
        // The nature ambient is stopped before the movie's music starts. OnMonologLinesDone makes
        // the opposite change, so the two handlers must stay in step.
        StopAmbient();
        PlayAmbientLoop(kShoreMemoryMusic, false);
    } else if (id == kArrivalMonolog) {
        // The arrival is drawn while the world is hidden.
        if (BaseGameObj* movie = FindObject(kArrivalMovie)) {
            RemoveFromRender(movie);
            AddToRender(movie, 1);
        }
        PlayMovie(kArrivalMovie, 0.0f);
        StopAmbient();
        PlayAmbientLoop(kArrivalMusic, true);
    }
}

void Chapter1_Shore::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (id == kMemoryMonolog) {
        if (line >= 0 && line < 4) PlayVoice(kMemoryVoices[line]);
        return;
    }
    if (id != kTalkMonolog && id != kAfterHeartMonolog) return;
    CutSceneMonolog* monolog = m_monolog.Get();
    if (monolog == nullptr) return;
    // Voices are matched by text key instead of line number, because both talks share one table.
    // The follow-up talk has a single line, numbered from its own start, but its entry is 4, so
    // first and last are both 4 and only that entry is compared.
    const std::wstring key = monolog->GetCurrentTextKey();
    const int first = id == kTalkMonolog ? 0 : 4;
    const int last = id == kTalkMonolog ? 3 : 4;
    for (int i = first; i <= last; ++i) {
        if (key != kTalkLines[i].key) continue;
        Speak();
        PlayVoice(kTalkLines[i].voice);
    }
}

void Chapter1_Shore::OnMonologLineTextComplete(int id, int line) {
    KeySceneBase::OnMonologLineTextComplete(id, line);
    if (id == kArrivalMonolog) {
        if (auto* movie = FindObjectAs<MovieObj>(kArrivalMovie)) {
            // The movie fades and stops over the same half second. The world is shown again at
            // once, so it is already there behind the fading picture.
            movie->FadeTo(0, 0.5f, Linear);
            movie->StopMovie(0.5f);
        }
        hideWorld = false;
        return;
    }
    CutSceneMonolog* monolog = m_monolog.Get();
    if (monolog == nullptr) return;
    const std::wstring key = monolog->GetCurrentTextKey();
    if (id == kTalkMonolog) {
        if (key == kTalkLines[3].key) {
            HideObject(kSpeakVao, 0.0f, 0.0f);
            ShowObject(kShoreIdleVao, 0.0f, 0.0f);
            DisableCatcher(kFishermanCatcher);
            PlayVao(kHeadVao, 0.0f);
            HideObject(kShoreIdleVao, 0.0f, 0.0f);
            HideObject(kFisher, 0.0f, 0.0f);
            PlayVao(kShowHeartVao, 0.0f);
        } else {
            ShowVaoFirstFrame(kSpeakVao, 0.0f);
            StopVoice();
        }
    } else if (id == kAfterHeartMonolog && key == kTalkLines[4].key) {
        // The follow-up line ends with the still figure, the same picture UpdateFisherman shows
        // once the heart is taken.
        HideObject(kSpeakVao, 0.0f, 0.0f);
        ShowObject(kFisher, 0.0f, 0.0f);
    }
}

void Chapter1_Shore::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id == kMemoryMonolog) {
        if (auto* movie = FindObjectAs<MovieObj>(kMemoryMovie)) {
            movie->FadeTo(0, 0.5f, Linear);
            movie->StopMovie(0.5f);
        }
        StopVoice();
        // Gives the note at the normal end of the memory; InitScene makes the same call for one
        // that was interrupted.
        JournalSystem::AddNote(GetProfileBool(kJournalEnabledKey, false), kNoteMemory, this);
        // The puddle opens by itself, as a click on its way in would open it.
        if (MotionCatcher* puddle = FindCatcher(kPuddleCatcher))
            puddle->OnMouseDown(puddle, 0.0f, 0.0f, 0, 1);
        StopAmbient();
        PlayAmbientLoop(kShoreNatureAmbient, true);
    } else if (id == kTalkMonolog) {
        // Has an effect only if the heart is already taken; otherwise receiving the heart tries
        // again.
        TryStartTravelTutorial();
    } else if (id == kArrivalMonolog) {
        StopAmbient();
        PlayAmbientLoop(kShoreNatureAmbient, true);
    }
}

void Chapter1_Shore::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    // Applies to every monologue, so a voice cannot go on playing after its text has closed.
    StopVoice();
}

} // namespace Tide
