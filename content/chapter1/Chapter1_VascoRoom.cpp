/*
 * Runs the room in two looks, chosen by the chapter 3 profile flag, and rebuilds both at entry
 * from saved flags and mini-game states. Opening the talk close-up starts a chain of monologues:
 * before chapter 3 a speech, then a farewell under a movie that ends in a scene change; in chapter
 * 3 a dialogue, then the animation that empties the chair. The monologue callbacks drive the
 * chain, since closing one monologue starts the next. On the desk, pick-ups set a flag first and
 * then call the refresh routine, which reads the flags. The note's sheets are a queue of object
 * groups with the top sheet in front.
 */
#include "content/chapter1/Chapter1_VascoRoom.h"

#include "app/MusicDuckLevel.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/AnimSprite.h"
#include "framework/SoundEffectTable.h"
#include "framework/Text.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/StopVoice.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace {

// ---- Room ----
constexpr const char* kVascoCatcher = "CATCHER_VASCO_CU";
constexpr const char* kBilliardsTeleport = "CATHCER_TELEPORT_MG_BILIARD";
constexpr const char* kFairwayTeleport = "CATHCER_TELEPORT_MG_FARVATER";
constexpr const char* kDrawingsCatcher = "CATCHER_CLOSEUP_DRAWINGS";
constexpr const char* kOpenTable = "CH1-VaskoRoom_openmg_f";
constexpr const char* kRedBall = "CH1-VaskoRoom_redball_f";
constexpr const char* kTableBall = "CH1-VaskoRoom_mgball_f";
constexpr const char* kPaintedChart = "CH1-VaskoRoom_mgpaint_f";
constexpr const char* kRhombus = "CH1-VaskoRoom_romb_f";
constexpr const char* kUnpaintedChart = "CH1-VascoRoom_mg-without-paint_f";
constexpr const char* kGetUpVao = "VascoDown";
constexpr const char* kVascoIdle = "VaskoIdle";
constexpr const char* kArmchair = "CH1-VaskoRoom_kreslo_f";
constexpr const char* kBird = "IgleIdle";
constexpr const char* kVascoRoomFigurine = "CH1-VaskoRoom_shar_f";
// Kept out of sight by shifting its x by kOutOfView rather than by hiding, because kArmchair
// stands in the room while the chair is taken.
constexpr const char* kEmptyArmchair = "CH1-VascoRoom_ch1-vasco-room_x";
constexpr const char* kVascoRoomMovie = "VASCO_MOVIE";

// ---- Close-ups ----
constexpr const char* kTalkVao = "VascoCUTalkVAO";
constexpr const char* kVascoRoomIdleVao = "VascoCUIdleVAO";
constexpr const char* kEagle = "VascoCUOrel";
constexpr const char* kCuRingBox = "CH1-VascoRoom-DrawingsCU_ring_f";
constexpr const char* kCuDrawing = "CH1-VascoRoom-DrawingsCU_drawing_f";
constexpr const char* kLetterCatcher = "CATCHER_CLOSEUP_LETTER";
constexpr const char* kSheet1 = "CH1-VascoRoom-ListCU_List1_f";
constexpr const char* kSheet2 = "CH1-VascoRoom-ListCU_list2_f";
constexpr const char* kSheetText = "TEXT_1";
constexpr const char* kLeafCatcher = "CATHCER_CLICK_CLOSE_NOTE";
constexpr const char* kVascoRoomShell = "CH1-VascoRoom-Drawings_CH1-VascoRoom-Drawings_v";

// ---- Items and sounds ----
constexpr const wchar_t* kVascoRoomNothing = L"NOTHING";
constexpr const wchar_t* kVascoRoomRingItem = L"CH3-VASCO-SIGNET";
constexpr const wchar_t* kFigurineItem = L"CH3-AQUAPOLIS-TOWER-FIGURINE";
constexpr const wchar_t* kGasMaskItem = L"CH3-GAS-MASK";
constexpr const wchar_t* kVascoRoomHomeAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";
constexpr const wchar_t* kOfficeMusic = L"Res/Sounds/Music/movies/CH1-VaskoRoom_Office.ogg";

// A flag that was never saved reads as false, so a fresh room counts as untouched.
bool VascoRoomFlag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

bool IsChapter3() {
    return GetProfileBool(Chapter1_VascoRoom::kChapter3Key, false);
}

// States 1, 3 and 4 all show the finished look, but only state 1 also closes the way into the game
// at entry. State 2 has a look of its own, and other values, such as 0, get neither.
bool Solved(int state) {
    return state == 1 || state == 3 || state == 4;
}

} // namespace

Chapter1_VascoRoom::Chapter1_VascoRoom(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

// Only the pointers are dropped here; the sheet objects themselves are not deleted by the room.
Chapter1_VascoRoom::~Chapter1_VascoRoom() {
    m_pages.clear();
    m_savedPositions.clear();
}

QuenScene* Chapter1_VascoRoom::Create(TideAppBase* app) {
    return new Chapter1_VascoRoom(app, kBackSceneId);
}

// The reference is replaced at each start, so calls through m_monolog reach the latest monologue.
// The starts that pass atOnce as false are each followed by ShowLineText; the one that passes true
// is not.
void Chapter1_VascoRoom::StartMonolog(int id, const std::vector<MonologLine>& lines, bool atOnce, bool timed,
                                      bool panel) {
    auto* monolog = new CutSceneMonolog(this, 2, id, lines, this, atOnce, timed, true, panel);
    m_monolog = monolog->GetRef();
}

// Adds dx to the present x, so calls add up. One entry may shift the chair by kOutOfView once
// only, because the end of the dialogue takes off exactly that amount to bring it back.
void Chapter1_VascoRoom::MoveArmchairBack(float dx) {
    if (BaseGameObj* armchair = FindObject(kEmptyArmchair))
        armchair->SetPosition(armchair->GetX() + dx, armchair->GetY());
}

// ---- Entering ----

void Chapter1_VascoRoom::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kVascoRoomHomeAmbient, true);
    // All changeable pieces start hidden, and the state checks further down show again those that
    // have been earned.
    for (const char* name : {kOpenTable, kRedBall, kTableBall, kPaintedChart, kGetUpVao})
        HideObject(name, 0.0f, 0.0f);
    RefreshDrawingsAndNote(0.0f);

    // Before chapter 3 the mini-game states are not read at all: the desk and the billiards are
    // shut and the spare chair is moved away, since the seated figure is still there.
    if (!IsChapter3()) {
        DisableCatcher(kBilliardsTeleport);
        DisableCatcher(kDrawingsCatcher);
        MoveArmchairBack(kOutOfView);
        return;
    }

    HideObject(kBird, 0.0f, 0.0f);
    // Shut by default in chapter 3; it is opened again below as long as kVascoGoneKey is not set.
    DisableCatcher(kVascoCatcher);
    MarkHintDone(kHintVasco);
    SetProfileBool(kSeenInChapter3Key, true);

    const int billiards = MiniGameState(kBilliardsId);
    // With state 2 the rhombus stays and the table is closed; with state 3 the rhombus goes, the
    // open table shows and the way in stays; with state 1 the way in is shut too.
    if (billiards != 2) HideObject(kRhombus, 0.0f, 0.0f);
    if (Solved(billiards)) ShowObject(kOpenTable, 0.0f, 0.0f);
    if (billiards == 1) DisableCatcher(kBilliardsTeleport);

    const int fairway = MiniGameState(kFairwayId);
    if (Solved(fairway)) {
        // Runs at each chapter 3 entry with a solved chart, so the journal note does not depend on
        // the moment the game was won.
        JournalSystem::AddNote(true, kNoteFairway, this);
        ShowObject(kPaintedChart, 0.0f, 0.0f);
    }
    if (fairway == 1) DisableCatcher(kFairwayTeleport);
    if (fairway == 2)
        ShowObject(kUnpaintedChart, 0.0f, 0.0f);
    else
        HideObject(kUnpaintedChart, 0.0f, 0.0f);

    // While he is still here, the empty chair is shifted away behind the seated look. Once he has
    // gone the shift is left out, so the empty chair stands at its own place and the seated pieces
    // are hidden instead.
    if (!VascoRoomFlag(kVascoGoneKey)) {
        EnableCatcher(kVascoCatcher);
        MoveArmchairBack(kOutOfView);
    } else {
        HideObject(kVascoIdle, 0.0f, 0.0f);
        HideObject(kArmchair, 0.0f, 0.0f);
    }
}

// ---- Refresh routine ----

void Chapter1_VascoRoom::RefreshDrawingsAndNote(float fadeTime) {
    // Can be called at any time: it only reads flags and touches a close-up only if that one is
    // open. A caller must therefore save its flag before the call, or the old look stays.
    if (VascoRoomFlag(kFigurineTakenKey)) HideObject(kVascoRoomFigurine, fadeTime, 0.0f);

    CloseUpLoaderBase* note = OpenedCloseUp(kNoteCloseUp);
    CloseUpLoaderBase* drawings = OpenedCloseUp(kDrawingsCloseUp);
    if (note != nullptr) {
        int group = 0;
        for (const std::vector<BaseGameObj*>& page : m_pages) {
            // A smaller key lies further in front, and a text goes one before its sheet. At
            // opening sheet 1 gets 21, then the text 22 and sheet 2 23; after one turn the text
            // has 20, sheet 2 21 and sheet 1 23.
            for (BaseGameObj* obj : page)
                obj->mOrderKey = (dynamic_cast<Text*>(obj) != nullptr ? 20 : 21) + 2 * group;
            ++group;
        }
    }
    if (VascoRoomFlag(kRingTakenKey)) {
        if (drawings != nullptr) drawings->HideObject(kCuRingBox, fadeTime);
        // Leafing is allowed only with the ring taken. This also covers a note that is open while
        // the flag changes.
        if (note != nullptr) note->EnableCatcher(kLeafCatcher);
    } else if (note != nullptr) {
        note->DisableCatcher(kLeafCatcher);
    }
    if (VascoRoomFlag(kLetterReadKey)) {
        if (drawings != nullptr) {
            drawings->HideObject(kCuDrawing, fadeTime);
            drawings->DisableCatcher(kLetterCatcher);
        }
        // The desk is done once nothing is left on it: the shell too, so that closing never takes it away.
        if (VascoRoomFlag(kRingTakenKey) && VascoRoomFlag(kFigurineTakenKey) &&
            VascoRoomFlag(kShellTakenKey)) {
            DisableCatcher(kDrawingsCatcher);
            if (drawings != nullptr) drawings->Close();
        }
    }
}

// ---- Timed events ----

void Chapter1_VascoRoom::ShowTalking(bool talking) {
    // Both animations keep running and only their visibility is swapped, so a change of pose needs
    // no restart. With the close-up closed there is nothing to swap, which makes a late timer
    // harmless.
    CloseUpLoaderBase* vasco = OpenedCloseUp(kVascoCloseUp);
    if (vasco == nullptr) return;
    if (talking) {
        vasco->ShowObject(kTalkVao, 0.0f);
        vasco->HideObject(kVascoRoomIdleVao, 0.0f);
    } else {
        vasco->HideObject(kTalkVao, 0.0f);
        vasco->ShowObject(kVascoRoomIdleVao, 0.0f);
    }
}

void Chapter1_VascoRoom::OnEvent(int id) {
    if (id == kEventSpeechIdle || id == kEventDialogueIdle) {
        ShowTalking(false);
    } else if (id == kEventSheetDown) {
        LaySheetDown();
    }
}

// ---- The note ----

void Chapter1_VascoRoom::LiftTopSheet() {
    // Level 1 is held from the lift until after the sheet is laid down, and LaySheetDown gives it
    // back on both of its paths. The event is posted even with no pages, so the level is returned
    // then too.
    SetGuiLevel(1);
    m_savedPositions.clear();
    if (!m_pages.empty())
        for (BaseGameObj* obj : m_pages.front()) {
            // The places are stored in the order of the page's objects, because LaySheetDown pairs
            // them by index. They must be read before the move starts.
            m_savedPositions.emplace_back(obj->GetX(), obj->GetY());
            obj->MoveToEased(4, kSheetMove, obj->GetX(), obj->GetY() - kSheetLift);
        }
    PostSceneEvent(kEventSheetDown, kSheetMove);
}

void Chapter1_VascoRoom::LaySheetDown() {
    if (OpenedCloseUp(kNoteCloseUp) == nullptr || m_pages.empty()) {
        // The note has gone with its sheets: nothing is left to lay down.
        m_pages.clear();
        m_savedPositions.clear();
        SetGuiLevel(0);
        return;
    }
    // A copy is needed: pop_front destroys the stored group, which is then put back at the end of
    // the queue.
    const std::vector<BaseGameObj*> top = m_pages.front();
    // The second bound covers saved places that were cleared since the lift; objects without a
    // saved place are left where they are.
    for (size_t i = 0; i < top.size() && i < m_savedPositions.size(); ++i)
        top[i]->MoveToEased(5, kSheetMove, m_savedPositions[i].first, m_savedPositions[i].second);
    m_pages.pop_front();
    m_pages.push_back(top);
    // The order keys come from the queue positions, so they are worked out again after the turn;
    // the old top sheet now slides back behind the other one.
    RefreshDrawingsAndNote(0.0f);
    SetGuiLevelDelayed(0, 1.0f);
}

// ---- Clicks ----

void Chapter1_VascoRoom::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    if (name != kLeafCatcher) return;
    InventoryPanelBase* panel = GetInventoryPanel();
    // An item in the hand means the click was meant for that item, so the sheet stays. With no
    // panel the hand counts as empty.
    if (panel != nullptr && panel->GetHandItem() != kVascoRoomNothing) return;
    LiftTopSheet();
}

// ---- Close-ups, pick-ups and the shell ----

void Chapter1_VascoRoom::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kVascoCloseUp) {
        CloseUpLoaderBase* vasco = OpenedCloseUp(kVascoCloseUp);
        if (vasco != nullptr) {
            // Both animations are started here and OnVaoFinished starts each again when it ends.
            // The talking one is hidden at once, so the idle pose is seen until a spoken line
            // begins.
            if (vasco->FindVertexAnimObj(kTalkVao) != nullptr) vasco->PlayVao(kTalkVao, 0.0f);
            if (vasco->FindVertexAnimObj(kVascoRoomIdleVao) != nullptr)
                vasco->PlayVao(kVascoRoomIdleVao, 0.0f);
            vasco->HideObject(kTalkVao, 0.0f);
            if (IsChapter3()) vasco->HideObject(kEagle, 0.0f);
        }
        SetMusicDuckLevelQuiet();
        if (!IsChapter3()) {
            InventoryPanelBase* panel = GetInventoryPanel();
            // The held item is hidden before it is given up, as this monologue runs without it;
            // OnMonologClosed shows the hand item again after the speech.
            if (panel != nullptr && panel->GetHandItem() != kVascoRoomNothing) {
                if (auto* view = dynamic_cast<InventoryPanel*>(panel)) view->HideHandItem(0.0f);
                panel->CancelHandItem();
            }
            StartMonolog(kSpeechMonolog,
                         {MonologLine{L"", 0.5f, -1.0f, true, -1.0f},
                          MonologLine{L"TT_CH1_VASCO_ROOM_VASCO_SPEECH", 100000.0f, 14.0f, false, -1.0f}},
                         false, true, true);
            if (CutSceneMonolog* monolog = m_monolog.Get()) monolog->ShowLineText();
        } else {
            StartMonolog(
                kDialogueMonolog,
                {MonologLine{L"BB_CH1_VASCO_ROOM_DIALOG_ABOUT_DIESEL", 6.0f, -1.0f, true, -1.0f},
                 MonologLine{L"BB_CH1_VASCO_ROOM_DIALOG_ABOUT_DIESEL_PART2", 6.0f, -1.0f, true, -1.0f}},
                true, false, true);
        }
    } else if (closeUpName == kDrawingsCloseUp) {
        HoMsg::ShowText(L"BB_CH1_VASCO_ROOM_DRAWINGS_CU_OPEN", 0.0f);
        RefreshDrawingsAndNote(0.0f);
    } else if (closeUpName == kNoteCloseUp) {
        // Sheet 1 lies on top at every opening.
        m_pages.clear();
        CloseUpLoaderBase* note = OpenedCloseUp(kNoteCloseUp);
        if (note != nullptr) {
            // The text is grouped with sheet 2 so that they move and sort together. An object that
            // is not found is left out, but its group is still added, so there are always two
            // groups to turn.
            std::vector<BaseGameObj*> first, second;
            if (BaseGameObj* obj = note->FindObject(kSheet1)) first.push_back(obj);
            for (const char* name : {kSheetText, kSheet2})
                if (BaseGameObj* obj = note->FindObject(name)) second.push_back(obj);
            m_pages.push_back(first);
            m_pages.push_back(second);
        }
        HoMsg::ShowText(L"BB_CH1_VASCO_ROOM_LIST_CU_OPEN", 0.0f);
        RefreshDrawingsAndNote(0.0f);
    }
}

void Chapter1_VascoRoom::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId != kNoteCloseUp) return;
    // The sheets go with their close-up.
    m_pages.clear();
    m_savedPositions.clear();
    JournalSystem::AddNote(true, kNoteLetter, this);
    // The letter counts as read once it could be leafed through, that is with the ring taken.
    if (VascoRoomFlag(kRingTakenKey)) SetSceneBool(kLetterReadKey, true);
    RefreshDrawingsAndNote(0.0f);
}

void Chapter1_VascoRoom::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    if (obj == nullptr) return;
    // The shell is named after its close-up, or with the close-up's id before it.
    const std::wstring name = obj->GetName();
    const std::wstring shell(kVascoRoomShell,
                             kVascoRoomShell + std::char_traits<char>::length(kVascoRoomShell));
    // Compares only the end of the name, which fits both forms. The length is tested first,
    // because the unsigned subtraction would wrap around for a shorter name.
    if (name.size() >= shell.size() && name.compare(name.size() - shell.size(), shell.size(), shell) == 0)
        SetSceneBool(kShellTakenKey, true);
}

void Chapter1_VascoRoom::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kVascoRoomRingItem) {
        SetSceneBool(kRingTakenKey, true);
        RefreshDrawingsAndNote(0.25f);
        MarkHintDone(kHintRing);
    } else if (itemId == kFigurineItem) {
        SetSceneBool(kFigurineTakenKey, true);
        RefreshDrawingsAndNote(0.25f);
        MarkHintDone(kHintFigurine);
    } else if (itemId == kGasMaskItem) {
        // The gas mask has no flag and no refresh here; its pick-up only settles the hint.
        MarkHintDone(kHintGasMask);
    }
}

// ---- Animations and the movie ----

void Chapter1_VascoRoom::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    // Restarting the finished animation makes it loop for as long as the close-up is open, whether
    // it is the visible one or not.
    if (name == L"VascoCUIdleVAO" || name == L"VascoCUTalkVAO") {
        if (CloseUpLoaderBase* vasco = OpenedCloseUp(kVascoCloseUp))
            vasco->PlayVao(name == L"VascoCUIdleVAO" ? kVascoRoomIdleVao : kTalkVao, 0.0f);
    } else if (name == L"VascoDown") {
        // The get-up monologue is the one running here, since its first line starts this
        // animation; it ends with the animation rather than by its own line time.
        m_monolog.SetFinishFlag();
    }
}

void Chapter1_VascoRoom::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    if (movie != nullptr && movie->GetName() == L"VASCO_MOVIE") m_monolog.StopAfterCurrentLine();
}

// ---- Monologues ----

void Chapter1_VascoRoom::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id == kFarewellMonolog) {
        if (BaseGameObj* movie = FindObject(kVascoRoomMovie)) {
            // Taking the movie out and adding it again puts it after the objects already drawn at
            // 1, so they do not cover it.
            RemoveFromRender(movie);
            AddToRender(movie, 1);
        }
        PlayMovie(kVascoRoomMovie, 0.0f);
        StopAmbient();
        PlayAmbientLoop(kOfficeMusic, false);
    } else if (id == kGetUpMonolog) {
        // The seated figure and his chair give way in the same step as the animation starts, or he
        // would be seen twice.
        HideObject(kVascoIdle, 0.0f, 0.0f);
        HideObject(kArmchair, 0.0f, 0.0f);
        PlayVao(kGetUpVao, 0.0f);
        PlaySound("CH1-VascoRoom/vasco_chair_down");
    }
}

void Chapter1_VascoRoom::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    if (id == kSpeechMonolog && line == 1) {
        ShowTalking(true);
        PlayVoice(L"Res/Sounds/voices/vasco_05.ogg");
        // The voice and the mouth are not linked: this timer brings back the idle pose 14.8 after
        // the line starts, so a new recording needs a new value here. The dialogue lines below
        // work alike, with 8.5 and 5.8.
        PostSceneEvent(kEventSpeechIdle, 14.8f);
    } else if (id == kFarewellMonolog) {
        if (line == 1) PlayVoice(L"Res/Sounds/voices/dolores_07.ogg");
        if (line == 2) PlayVoice(L"Res/Sounds/voices/vasco_08.ogg");
    } else if (id == kDialogueMonolog && (line == 0 || line == 1)) {
        // Without the close-up there is no one to be seen talking, so the voice and the timer are
        // left out as well.
        if (OpenedCloseUp(kVascoCloseUp) == nullptr) return;
        ShowTalking(true);
        PlayVoice(line == 0 ? L"Res/Sounds/voices/CH3-VascoRoom/vasco_14.ogg"
                            : L"Res/Sounds/voices/CH3-VascoRoom/vasco_14_b.ogg");
        PostSceneEvent(kEventDialogueIdle, line == 0 ? 8.5f : 5.8f);
    }
}

void Chapter1_VascoRoom::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    StopVoice();
    if (id == kSpeechMonolog) {
        if (CloseUpLoaderBase* vasco = OpenedCloseUp(kVascoCloseUp)) vasco->Close();
    } else if (id == kFarewellMonolog) {
        // The end of the chapter: black over the world, the movie above it fading out.
        auto* black = new AnimSprite(this);
        AddToRender(black, 1);
        black->SetImage(std::string("IMAGE_FG_BLACK"), 0);
        black->Place(0, 640.0f, 384.0f, 1280.0f, 768.0f);
        if (auto* movie = FindObjectAs<MovieObj>(kVascoRoomMovie)) {
            // Added again after the black sprite, otherwise the black would cover the movie before
            // it has faded.
            RemoveFromRender(movie);
            AddToRender(movie, 1);
            movie->FadeTo(0, 0.3f, 0);
            movie->StopMovie(0.3f);
        }
        DisableCatcher(kVascoCatcher);
        hideWorld = true;
        SetSceneBool(kCutSceneEndKey, true);
        ChangeScene(kNextChapterScene, 0.35f);
        MarkHintDone(kHintVasco);
    } else if (id == kGetUpMonolog) {
        // Saved only when the get-up is over; leaving the room earlier brings him back at the next
        // entry, with the dialogue still to be played.
        SetSceneBool(kVascoGoneKey, true);
        HideObject(kGetUpVao, 0.0f, 0.0f);
        DisableCatcher(kVascoCatcher);
        m_monolog.Reset();
    } else if (id == kDialogueMonolog) {
        if (BaseGameObj* armchair = FindObject(kEmptyArmchair)) {
            // Undoes the shift made at entry. The chair is made transparent first so that it fades
            // in at its place instead of popping up.
            armchair->SetPosition(armchair->GetX() - kOutOfView, armchair->GetY());
            armchair->SetAlpha(0);
            armchair->FadeTo(255, 0.3f, 0);
        }
        if (CloseUpLoaderBase* vasco = OpenedCloseUp(kVascoCloseUp)) vasco->Close();
    }
}

void Chapter1_VascoRoom::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    StopVoice();
    // A monologue may close before its timer has run out. A timer left over could switch a later
    // talk to the idle pose in the middle of a line.
    CancelEvent(kEventSpeechIdle);
    CancelEvent(kEventDialogueIdle);
    if (id == kSpeechMonolog) {
        SetMusicDuckLevelSilent();
        if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->ShowHandItem(0.25f);
        // Started from the closing and not from the end of the lines, so the speech and its
        // close-up are finished with before the movie monologue takes over m_monolog.
        StartMonolog(kFarewellMonolog,
                     {MonologLine{L"", 14.3f, -1.0f, true, -1.0f},
                      MonologLine{L"TT_CH1_VASCO_ROOM_DOLORES_SPEACK", 2.0f, -1.0f, true, -1.0f},
                      MonologLine{L"TT_CH1_VASCO_ROOM_VASCO_BYE", 10000.0f, -1.0f, true, -1.0f}},
                     false, true, false);
        if (CutSceneMonolog* monolog = m_monolog.Get()) monolog->ShowLineText();
    } else if (id == kDialogueMonolog) {
        SetMusicDuckLevelSilent();
        StartMonolog(kGetUpMonolog, {MonologLine{L"", 5000.0f, -1.0f, true, -1.0f}}, false, true, false);
        if (CutSceneMonolog* monolog = m_monolog.Get()) monolog->ShowLineText();
    }
}

} // namespace Tide
