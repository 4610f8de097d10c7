/*
 * Runs the juke-box mini-game from the closed plate, through the ball table, to the reward.
 * InitScene builds walls, switchers and gun, then uses the stored game state to pick the stage to
 * show. From there the stages are chained by delayed scene events and animation callbacks: the end
 * of one animation or timer starts the next step, so a broken link stops the chain. The GUI level
 * is raised when such a chain starts and lowered by a later step in it. m_winStarted marks the
 * table as finished and turns away further shots, skips, resets and wins.
 */
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MG.h"

#include "app/TideAppBase.h"
#include "core/CommonHelpers.h"
#include "core/GeometryHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGApplyObj.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGBall.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGGun.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGSwitcher.h"
#include "content/shared/LocationState.h"
#include "content/shared/MiniGamePieces.h"
#include "framework/EaseType.h"
#include "framework/MusicManager.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VertexAnimObj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tide {

namespace {

// Ties the marker added in OnEvent to the test in OnVaoEventBegin; both use this one id.
constexpr int kNeedleEvent = -210;
constexpr int kRewardEase = 5;
constexpr int kRewardAwayEase = 4;

// The table's own walls: start, end and the keypad direction of the side the ball comes from.
struct FixedWall {
    float sx, sy, ex, ey;
    int direction;
};
// A wall's place in this table becomes its id, because AppendFixedWalls adds the rows in order to
// a cleared list. The y axis runs downwards: the first row is the bottom edge near y = 605, and
// its direction 8 gives the normal (0, -1), pointing up into the table.
constexpr FixedWall kFixedWalls[CH1_CityEmbankmentJukeBox_MG::kFixedWallCount] = {
    {385.88f, 604.0f, 959.06f, 606.0f, 8},  {1001.41f, 557.0f, 1000.47f, 7.0f, 4},
    {998.59f, 7.0f, 421.65f, 7.0f, 2},      {386.82f, 43.0f, 384.94f, 608.0f, 6},
    {948.71f, 606.0f, 1001.41f, 553.0f, 7}, {1005.18f, 408.0f, 951.53f, 350.0f, 1},
    {951.53f, 350.0f, 1001.41f, 277.0f, 7}, {1001.41f, 212.0f, 946.82f, 160.0f, 1},
    {964.71f, 162.0f, 792.47f, 164.0f, 2},  {792.47f, 164.0f, 792.47f, 151.0f, 4},
    {792.47f, 151.0f, 1000.47f, 150.0f, 8}, {830.12f, 5.0f, 782.12f, 52.0f, 3},
    {782.12f, 52.0f, 684.24f, 55.0f, 2},    {684.24f, 55.0f, 646.59f, 12.0f, 1},
    {626.82f, 10.0f, 578.82f, 54.0f, 3},    {578.82f, 54.0f, 535.53f, 8.0f, 1},
    {520.47f, 250.0f, 470.59f, 301.0f, 7},  {470.59f, 301.0f, 522.35f, 355.0f, 1},
    {522.35f, 355.0f, 576.94f, 356.0f, 2},  {576.94f, 356.0f, 528.0f, 304.0f, 9},
    {528.0f, 304.0f, 574.12f, 252.0f, 3},   {574.12f, 252.0f, 520.47f, 250.0f, 8},
    {443.29f, 4.0f, 384.0f, 58.0f, 3},      {689.88f, 109.0f, 789.65f, 109.0f, 8},
    {789.65f, 109.0f, 845.18f, 57.0f, 7},   {845.18f, 57.0f, 844.24f, 120.0f, 6},
    {844.24f, 120.0f, 689.88f, 122.0f, 2},  {689.88f, 122.0f, 689.88f, 109.0f, 4},
};

} // namespace

// BuildSwitchers draws one random value per row, in this order, so moving or inserting a row
// changes the starting state of the rows after it. The ids are used in the saved scene value keys.
const std::array<CH1_CityEmbankmentJukeBox_MG::SwitcherRow, 16> CH1_CityEmbankmentJukeBox_MG::kSwitcherRows{{
    {1, Switcher::kTriangle, 1, 889.41f, 447.0f},
    {2, Switcher::kTriangle, 1, 751.06f, 448.0f},
    {3, Switcher::kTriangle, 1, 621.18f, 447.0f},
    {4, Switcher::kTriangle, 3, 747.29f, 350.0f},
    {5, Switcher::kTriangle, 3, 847.06f, 282.0f},
    {6, Switcher::kTriangle, 3, 891.29f, 217.0f},
    {7, Switcher::kTriangle, 3, 692.71f, 169.0f},
    {8, Switcher::kTriangle, 1, 522.35f, 151.0f},
    {9, Switcher::kTriangle, 2, 393.41f, 282.0f},
    {20, Switcher::kBar, Switcher::kVertical, 623.06f, 506.0f},
    {21, Switcher::kBar, Switcher::kVertical, 686.12f, 506.0f},
    {22, Switcher::kBar, Switcher::kVertical, 811.29f, 322.0f},
    {23, Switcher::kBar, Switcher::kHorizontal, 665.41f, 290.0f},
    {24, Switcher::kBar, Switcher::kHorizontal, 488.47f, 166.0f},
    {25, Switcher::kBar, Switcher::kHorizontal, 418.82f, 371.0f},
    {26, Switcher::kBar, Switcher::kHorizontal, 488.47f, 458.0f},
}};

// ---- Construction ----

CH1_CityEmbankmentJukeBox_MG::CH1_CityEmbankmentJukeBox_MG(TideAppBase* app, const std::string& backSceneId)
    : MiniGameSceneBase(app, backSceneId, true) {
    // The class holds these pieces by raw pointer and never deletes them itself.
    ForgetOnDelete(m_gun);
    ForgetOnDelete(m_applyObj);
    DropOnDelete(m_switchers);
    DropOnDelete(m_balls);
}

// The pieces go with the scene's objects.
CH1_CityEmbankmentJukeBox_MG::~CH1_CityEmbankmentJukeBox_MG() = default;

QuenScene* CH1_CityEmbankmentJukeBox_MG::Create(TideAppBase* app) {
    return new CH1_CityEmbankmentJukeBox_MG(app, kParentId);
}

BaseGameObj* CH1_CityEmbankmentJukeBox_MG::CreateObject(const std::string& objectName,
                                                        const SceneNodeRecord& node) {
    if (objectName != kGunNode) return MiniGameSceneBase::CreateObject(objectName, node);
    // m_gun stays null when the scene data has no such node, which is why the other methods test
    // it before use.
    m_gun = new Gun(this, node);
    return m_gun;
}

// ---- Entering ----

void CH1_CityEmbankmentJukeBox_MG::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);

    // The home positions are read before anything slides the plate, since Win brings the parts
    // back to them. An object that is not found gets no entry, and GetPlatePosition then answers
    // (0, 0).
    for (const char* name : kPlateObjects)
        if (BaseGameObj* obj = FindObject(name)) m_platePositions[name] = FPoint{obj->GetX(), obj->GetY()};

    // Everything that depends on the stage is hidden first; the switch below shows again only what
    // the stored state needs.
    HideObject(kReward, 0.0f, 0.0f);
    DisableCatcher(kTakeCatcher);

    // The walls have to come before the switchers: BuildWalls clears the wall list, so a wall
    // added earlier would be lost, and the fixed walls need the ids from 0.
    BuildWalls();
    BuildSwitchers();

    HideObject(kRecordLight, 0.0f, 0.0f);
    HideObject(kCover, 0.0f, 0.0f);
    HideObject(kDisk, 0.0f, 0.0f);
    HideObject(kRecordLight, kRecordFade, 0.0f);
    HideObject(kNeedle, 0.0f, 0.0f);

    if (m_gun != nullptr) {
        // The aims are added before Load, so the gun has its full list when its stored state is
        // read.
        for (float angle : kGunAngles)
            m_gun->AddAngle(angle);
        m_gun->Load();
    }

    switch (GetGameState()) {
    case kLocked:
        // Created only in the locked stage, so m_applyObj is null in a visit that starts in a
        // later one.
        m_applyObj = new ApplyObj(this);
        // Stores the starting states now, so that LoadSwitchers has values to read when a later
        // visit starts in the playing stage.
        SaveSwitchers();
        ShowObject(kRecordLight, 0.0f, 0.0f);
        ShowObject(kCover, 0.0f, 0.0f);
        if (GetSceneBool(kDiskInsertedKey, false)) {
            ShowObject(kDisk, 0.0f, 0.0f);
            ShowObject(kRecordLight, 0.0f, 0.0f);
        }
        ShowObject(kNeedle, 0.0f, 0.0f);
        break;
    case kPlaying:
        LoadSwitchers();
        break;
    case kHandedBack:
        // The table is over in this visit: the flag makes Fire, Skip, Reset and Win return at
        // once.
        m_winStarted = true;
        PlayWinMusic();
        ShowPlate();
        ShowObject(kReward, 0.0f, 0.0f);
        EnableCatcher(kTakeCatcher);
        // The event finds kRewardShownKey already set by the earlier visit, so the reward stays
        // where it is and does not drop in again.
        PostSceneEvent(kEventMusic, kMusicAfterNeedle);
        LockPieces();
        DisableCatcher(kFireCatcher);
        break;
    case kSolved:
        m_winStarted = true;
        SetGuiLevel(1);
        LoadSwitchers();
        // Nothing is left to do here, so the scene shows the finished juke-box and leaves after
        // 0.2 seconds.
        PostSceneEvent(kEventLeave, kLeaveSolved);
        ShowPlate();
        LockPieces();
        DisableCatcher(kFireCatcher);
        break;
    default:
        break;
    }
}

// The juke-box as it plays after the win: the plate in place, the arm down on the spinning record.
void CH1_CityEmbankmentJukeBox_MG::ShowPlate() {
    ShowObject(kRecordLight, 0.0f, 0.0f);
    ShowObject(kCover, 0.0f, 0.0f);
    ShowVaoLastFrame(kMusik, 0.0f);
    // The needle is put on its last frame and not played, because the end of its animation is what
    // OnVaoFinished uses to start the music step.
    ShowVaoLastFrame(kNeedle, 0.0f);
    ShowObject(kDisk, 0.0f, 0.0f);
    PlayRecordLooping();
}

void CH1_CityEmbankmentJukeBox_MG::PlayRecordLooping() {
    for (const char* name : {kDisk, kMusik}) {
        // The looping flag is set before the animation starts. The music animation may already
        // have run once from the needle's marker; this call turns it into a loop.
        if (VertexAnimObj* vao = FindObjectAs<VertexAnimObj>(name)) vao->SetLoop(true);
        PlayVao(name, 0.0f);
    }
    // From here on UpdateScene tilts the record light.
    m_wobble = true;
}

// Fades out the playing streams with ids 4 to 23, then loops the win music. Without an app or
// music manager only the fade is left out; the loop still starts.
void CH1_CityEmbankmentJukeBox_MG::PlayWinMusic() {
    TideAppBase* app = TideAppBase::GetApp();
    if (MusicManager* music = app != nullptr ? app->GetMusicManager() : nullptr)
        for (int id = kFirstMusicStream; id <= kLastMusicStream; ++id)
            if (music->GetSoundInstance(id) != nullptr && music->IsStreamPlaying(id))
                music->FadeOutStream(id, kMusicFadeOutSpeed);
    LoopSound(kWinMusic, kWinMusicFadeInSpeed);
}

FPoint CH1_CityEmbankmentJukeBox_MG::GetPlatePosition(const std::string& name) const {
    auto it = m_platePositions.find(name);
    return it != m_platePositions.end() ? it->second : FPoint{0.0f, 0.0f};
}

// ---- Frames and events ----

void CH1_CityEmbankmentJukeBox_MG::UpdateScene(double gameClock) {
    MiniGameSceneBase::UpdateScene(gameClock);
    if (!m_wobble) return;
    // With kWobbleTicks at 10, ten updates return here and the eleventh draws a new tilt.
    if (++m_wobbleCounter <= kWobbleTicks) return;
    m_wobbleCounter = 0;
    // The draw is 0 to 32767, so u lies in [0, 1) and the tilt runs from -1.8 to just under 1.8
    // degrees. A draw of 24576 gives u = 0.75 and a tilt of 0.9 degrees. The switchers use the
    // same generator, but BuildSwitchers reseeds it first, so the wobble does not affect their
    // starting states.
    const float u = float(NextRandom()) / 32768.0f;
    if (BaseGameObj* light = FindObject(kRecordLight))
        light->RotateTo(kWobbleDegrees * (2.0f * u - 1.0f), kWobbleSeconds, EaseType::Linear);
}

void CH1_CityEmbankmentJukeBox_MG::OnEvent(int id) {
    switch (id) {
    case kEventLeave:
        Leave();
        break;
    case kEventPlateAway:
        // Posted to arrive when the slide ends, so the parts vanish only once they are off to the
        // left.
        for (const char* name : kPlateObjects)
            HideObject(name, 0.0f, 0.0f);
        break;
    case kEventNeedle:
        PlayVao(kNeedle, 0.0f);
        // The marker makes the running needle animation call OnVaoEventBegin, which starts the
        // music animation. It is added only when none is found, so that it is not doubled.
        if (VertexAnimObj* needle = FindObjectAs<VertexAnimObj>(kNeedle))
            if (needle->FindMarker210() == nullptr) needle->AddMarker(kNeedleEvent, nullptr);
        break;
    case kEventMusic: {
        // A reward already taken is not offered again.
        if (GetGameState() == kSolved) break;
        PlayWinMusic();
        if (!GetSceneBool(kRewardShownKey, false)) {
            // The flag is a scene value, so the drop is played once for the game and not once per
            // visit.
            SetSceneBool(kRewardShownKey, true);
            if (BaseGameObj* reward = FindObject(kReward)) {
                ShowObject(kReward, 0.0f, 0.0f);
                reward->SetAlpha(255);
                const float x = reward->GetX(), y = reward->GetY();
                // The reward starts at minus half its height and eases down to the place read just
                // before: with a height of 100 it starts at y = -50. Its place has to be read
                // before SetPosition overwrites it.
                reward->SetPosition(x, -reward->GetHeight() / 2.0f);
                reward->MoveToEased(kRewardEase, kRewardSeconds, x, y);
            }
        }
        // Win does not store this state itself; the win is recorded only when this event arrives.
        SetGameState(kHandedBack);
        // Ends the raised GUI level that Win set, once the reward has landed.
        SetGuiLevelDelayed(0, kRewardSeconds);
        EnableCatcher(kTakeCatcher);
        MarkHintDone(124);
        LockPieces();
        DisableCatcher(kFireCatcher);
        break;
    }
    default:
        break;
    }
}

// Leaves by handing the back catcher's own listener a mouse press at the catcher's position, so
// the exit takes the same path as a click. If the catcher is missing, disabled or has no listener,
// nothing happens.
void CH1_CityEmbankmentJukeBox_MG::Leave() {
    MotionCatcherTeleport* back = GetBackCatcher();
    if (back == nullptr || back->IsDisabled() || back->GetMouseListener() == nullptr) return;
    back->GetMouseListener()->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
}

void CH1_CityEmbankmentJukeBox_MG::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId,
                                                   int frame) {
    MiniGameSceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    // The literal names here and in OnVaoFinished must match kNeedle and kCoinVao.
    if (obj != nullptr && obj->GetName() == L"Needle" && eventId == kNeedleEvent) PlayVao(kMusik, 0.0f);
}

void CH1_CityEmbankmentJukeBox_MG::OnVaoFinished(VertexAnimObj* obj) {
    MiniGameSceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    if (name == L"Coin") {
        // The plate slides away to the left and the table is there.
        PlaySound(kPlateMoveSound);
        for (const char* plate : kPlateObjects)
            if (BaseGameObj* part = FindObject(plate))
                part->MoveToEased(EaseType::Linear, kPlateSeconds, part->GetX() - kPlateSlide, part->GetY());
        // Ends the GUI level raised by OnCoinInserted, just as the plate finishes its slide.
        SetGuiLevelDelayed(0, kPlateSeconds);
        PostSceneEvent(kEventPlateAway, kPlateSeconds);
    } else if (name == L"Needle") {
        PlayRecordLooping();
        PostSceneEvent(kEventMusic, kMusicAfterNeedle);
    }
}

// ---- The locked phase ----

void CH1_CityEmbankmentJukeBox_MG::OnRecordInserted() {
    PlaySound(kInsertVinylSound);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    // The literal hint numbers 122 to 125 used in these methods equal the kHint constants in the
    // header; keep the two in step.
    MarkHintDone(122);
    ShowObject(kDisk, kRecordFade, 0.0f);
    ShowObject(kRecordLight, kRecordFade, 0.0f);
    // The game state stays locked after the record; this scene value alone lets InitScene show the
    // disk on the next visit.
    SetSceneBool(kDiskInsertedKey, true);
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, kRecordFade);
}

void CH1_CityEmbankmentJukeBox_MG::OnCoinInserted() {
    PlaySound(kInsertCoinSound);
    PlaySound(kOpenPlateSound);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    MarkHintDone(123);
    PlayVao(kCoinVao, 0.0f);
    // The state is stored before the plate has opened, so a player who leaves during the animation
    // comes back to the open table and does not need a second coin.
    SetGameState(kPlaying);
    // The level comes down again only through OnVaoFinished for the coin animation.
    SetGuiLevel(1);
}

// ---- Playing ----

void CH1_CityEmbankmentJukeBox_MG::OnCatcherClick(const std::string& name, bool success) {
    MiniGameSceneBase::OnCatcherClick(name, success);
    if (name == kFireCatcher) {
        Fire();
    } else if (name == kTakeCatcher) {
        // Disabled before the item is added, so a second click cannot give the reward twice.
        DisableCatcher(kTakeCatcher);
        if (InventoryPanelBase* panel = GetInventoryPanel())
            panel->AddItem(kRewardItem, 0.0f, 0.0f, 0.0f, 0.0f, false);
        FinishReward();
    }
}

void CH1_CityEmbankmentJukeBox_MG::Fire() {
    // One ball at a time: a shot needs an empty ball list, a game in the playing state and no win
    // under way.
    if (m_gun == nullptr || !m_balls.empty() || GetGameState() != kPlaying || m_winStarted) return;
    PlayVao(kFireVao, 0.0f);
    m_gun->Fire();
}

void CH1_CityEmbankmentJukeBox_MG::OnBallFired(Ball* ball) {
    m_balls.push_back(ball);
    // Switchers and gun stay locked while the ball flies; OnMistake or Reset frees them, and a win
    // leaves them locked.
    LockPieces();
    DisableCatcher(kFireCatcher);
}

void CH1_CityEmbankmentJukeBox_MG::ForgetBall(Ball* ball) {
    std::erase(m_balls, ball);
}

void CH1_CityEmbankmentJukeBox_MG::OnMistake(Ball* ball) {
    // The ball must leave the list first, or Fire would go on refusing the next shot.
    ForgetBall(ball);
    HoMsg::ShowWrongItem(kMistakeText, 0.0f);
    PlaySound(kMistakeSound);
    UnlockPieces();
    EnableCatcher(kFireCatcher);
}

void CH1_CityEmbankmentJukeBox_MG::Win() {
    if (m_winStarted) return;
    m_winStarted = true;
    // Only the pointers are dropped here; the ball objects are not removed by this call.
    m_balls.clear();
    PlaySound(kWinSound);
    SetGuiLevel(1);
    LockPieces();
    DisableCatcher(kFireCatcher);
    for (const char* name : kPlateObjects) {
        BaseGameObj* part = FindObject(name);
        if (part == nullptr) continue;
        const FPoint home = GetPlatePosition(name);
        part->SetPosition(home.x, home.y);
        ShowObject(name, 0.0f, 0.0f);
        // After the coin slide the parts are already off to the left, but in a later visit they
        // are hidden at home. Setting the position outright gives both cases the same start: a
        // part with home x 500 begins at -524.
        part->SetPosition(home.x - kPlateSlide, home.y);
    }
    PlaySound(kPlateMoveSound);
    for (const char* name : kPlateObjects)
        if (BaseGameObj* part = FindObject(name)) {
            const FPoint home = GetPlatePosition(name);
            part->MoveToEased(EaseType::Linear, kPlateSeconds, home.x, home.y);
        }
    // The needle starts when the plate is back. Its end then posts kEventMusic, which hands out
    // the reward.
    PostSceneEvent(kEventNeedle, kPlateSeconds);
}

void CH1_CityEmbankmentJukeBox_MG::FinishReward() {
    // Set at once, so a kEventMusic still on its way finds the solved state and does nothing. This
    // happens when a returning player takes the reward within the first two seconds.
    SetGameState(kSolved);
    // The solved branch of InitScene loads these states on a later visit.
    SaveSwitchers();
    PostSceneEvent(kEventLeave, kLeaveAfterReward);
    SetGuiLevel(1);
    if (BaseGameObj* reward = FindObject(kReward))
        reward->MoveToEased(kRewardAwayEase, kRewardSeconds, reward->GetX(), -reward->GetHeight() / 2.0f);
    MarkHintDone(125);
}

void CH1_CityEmbankmentJukeBox_MG::Skip() {
    // A win under way is not skipped again: the skip's charge has nothing left to do.
    if (m_winStarted || GetGameState() != kPlaying) return;
    // The loop runs over a copy, because removing a ball can change m_balls.
    for (Ball* ball : std::vector<Ball*>(m_balls))
        ball->Remove();
    m_balls.clear();
    MiniGameSceneBase::Skip();
    // Win has to come after the base call and before anything else sets m_winStarted, or it would
    // return without playing.
    Win();
}

void CH1_CityEmbankmentJukeBox_MG::Reset() {
    if (m_winStarted) return;
    SetGuiLevel(1);
    // The raised level lasts as long as the pieces take to turn back.
    SetGuiLevelDelayed(0, kResetSeconds);
    for (Switcher* switcher : m_switchers)
        switcher->ResetState(kResetSeconds);
    if (m_gun != nullptr) m_gun->SetAngle(kGunDefaultIndex, kResetSeconds);
    // Saved after ResetState, so a later visit loads the reset table and not the one before it.
    SaveSwitchers();
    RemoveBalls();
    EnableCatcher(kFireCatcher);
    UnlockPieces();
}

// ---- The table ----

int CH1_CityEmbankmentJukeBox_MG::AddWall(FPoint normal, FPoint start, FPoint end) {
    return AppendWall(m_walls, normal, start, end);
}

int CH1_CityEmbankmentJukeBox_MG::AddWallByDirection(int code, FPoint start, FPoint end) {
    return AddWall(DirectionNormal(code), start, end);
}

// The pointer goes into the wall vector, so it must not be kept across AddWall, which may move the
// elements. An unknown id gives null.
WallSegment* CH1_CityEmbankmentJukeBox_MG::FindWall(int id) {
    for (WallSegment& wall : m_walls)
        if (wall.id == id) return &wall;
    return nullptr;
}

void CH1_CityEmbankmentJukeBox_MG::BuildWalls() {
    m_walls.clear();
    AppendFixedWalls(m_walls);
}

// Reseeding gives the same starting table on each visit. The generator's lowest bit alternates, so
// from seed 0 the rows alternate too: id 1 starts in state A, id 2 not, id 3 in A again. Call it
// once per scene object, as it adds to m_switchers without clearing it.
void CH1_CityEmbankmentJukeBox_MG::BuildSwitchers() {
    m_random = kRandomSeed;
    for (const SwitcherRow& row : kSwitcherRows) {
        const bool stateA = (NextRandom() & 1) != 0;
        auto* switcher = new Switcher(this, row.orientation, row.kind, stateA, row.id, row.x, row.y);
        m_switchers.push_back(switcher);
    }
}

CH1_CityEmbankmentJukeBox_MG::Switcher* CH1_CityEmbankmentJukeBox_MG::FindSwitcher(int id) const {
    for (Switcher* switcher : m_switchers)
        if (switcher->GetId() == id) return switcher;
    return nullptr;
}

void CH1_CityEmbankmentJukeBox_MG::SaveSwitchers() {
    for (Switcher* switcher : m_switchers)
        switcher->Save();
}

void CH1_CityEmbankmentJukeBox_MG::LoadSwitchers() {
    for (Switcher* switcher : m_switchers)
        switcher->Load();
}

void CH1_CityEmbankmentJukeBox_MG::LockPieces() {
    for (Switcher* switcher : m_switchers)
        switcher->SetActive(false);
    if (m_gun != nullptr) m_gun->SetActive(false);
}

void CH1_CityEmbankmentJukeBox_MG::UnlockPieces() {
    for (Switcher* switcher : m_switchers)
        switcher->SetActive(true);
    if (m_gun != nullptr) m_gun->SetActive(true);
}

void CH1_CityEmbankmentJukeBox_MG::RemoveBalls() {
    // Losing a ball can lead to OnMistake, which erases it from m_balls, so the loop needs its own
    // copy.
    for (Ball* ball : std::vector<Ball*>(m_balls))
        ball->Lose();
}

int CH1_CityEmbankmentJukeBox_MG::NextRandom() {
    return NextRandom(m_random);
}

// Id 20 gives "SWITCHER_STAE_20". The spelling is part of the saved key; changing it would cut off
// states already stored.
std::wstring CH1_CityEmbankmentJukeBox_MG::SwitcherKey(int id) {
    return StringToWString(StrFormat(kSwitcherKeyFormat, id));
}

// ---- Pure table rules ----

FPoint CH1_CityEmbankmentJukeBox_MG::DirectionNormal(int code) {
    // The angles are negative because y grows downwards. Code 7 is -135 degrees and gives
    // (-0.7071, -0.7071), up and to the left; code 1 is -225 degrees and gives (-0.7071, 0.7071),
    // down and to the left.
    constexpr double pi = std::numbers::pi;
    double a = 0.0;
    switch (code) {
    case 1:
        a = -(pi / 4 + pi);
        break;
    case 2:
        a = -(pi / 2 + pi);
        break;
    case 3:
        a = -(pi / 4 + pi / 2 + pi);
        break;
    case 4:
        a = -pi;
        break;
    case 6:
        a = 0.0;
        break;
    case 7:
        a = -(pi / 4 + pi / 2);
        break;
    case 8:
        a = -pi / 2;
        break;
    case 9:
        a = -pi / 4;
        break;
    default:
        return FPoint{0.0f, 0.0f};
    }
    // The straight directions are exact; the diagonals keep four decimals.
    auto component = [](double c) {
        // The cosine of pi / 2 comes out as a tiny non-zero number in floating point; rounding
        // makes it 0, so a level or upright wall does not bend a ball slightly sideways.
        const double rounded = std::round(c * 10000.0) / 10000.0;
        return float(rounded);
    };
    return FPoint{component(std::cos(a)), component(std::sin(a))};
}

int CH1_CityEmbankmentJukeBox_MG::AppendWall(WallList& walls, FPoint normal, FPoint start, FPoint end) {
    WallSegment wall;
    wall.Set(start.x, start.y, end.x, end.y, normal.x, normal.y);
    // The id is the index the wall is about to get, so it has to be taken before push_back.
    const int id = int(walls.size());
    wall.SetId(id);
    walls.push_back(wall);
    return id;
}

void CH1_CityEmbankmentJukeBox_MG::AppendFixedWalls(WallList& walls) {
    for (const FixedWall& w : kFixedWalls)
        AppendWall(walls, DirectionNormal(w.direction), FPoint{w.sx, w.sy}, FPoint{w.ex, w.ey});
}

bool CH1_CityEmbankmentJukeBox_MG::MoveCrossesWall(FPoint position, FPoint velocity,
                                                   const WallSegment& wall) {
    return SegmentsCross(position.x, position.y, position.x + velocity.x, position.y + velocity.y,
                         wall.startX, wall.startY, wall.endX, wall.endY);
}

// On false, position and velocity are untouched. True means the move met the wall, even when the
// ball came from behind and kept its velocity.
bool CH1_CityEmbankmentJukeBox_MG::BounceOffWall(FPoint& position, FPoint& velocity,
                                                 const WallSegment& wall) {
    if (!wall.enabled) return false;
    FPoint contact;
    const FPoint next{position.x + velocity.x, position.y + velocity.y};
    if (!SegmentsIntersect(position, next, FPoint{wall.startX, wall.startY}, FPoint{wall.endX, wall.endY},
                           contact))
        return false;
    const float dx = contact.x - position.x, dy = contact.y - position.y;
    const float moveSquared = velocity.x * velocity.x + velocity.y * velocity.y;
    float t = moveSquared > 0.0f ? (dx * dx + dy * dy) / moveSquared : 1.0f;
    t = std::min(t, 1.0f);
    const float along = velocity.x * wall.normalX + velocity.y * wall.normalY;
    // Only a move against the normal is mirrored. With normal (0, -1), velocity (3, 4) gives -4
    // and becomes (3, -4), while (3, -4) gives 4 and stays. A zero normal, from an unknown
    // direction code, gives 0 and never turns the ball.
    if (along < 0.0f) {
        // A diagonal normal kept to four decimals is slightly shorter than 1, so it is normalised
        // here; otherwise each bounce would change the ball's speed a little.
        const FPoint n = NormalizeVector2(wall.normalX, wall.normalY);
        const float dot = velocity.x * n.x + velocity.y * n.y;
        velocity = FPoint{velocity.x - 2.0f * dot * n.x, velocity.y - 2.0f * dot * n.y};
    }
    // Uses the velocity after mirroring, so the ball goes on from the contact point in its new
    // direction.
    position = FPoint{contact.x + (1.0f - t) * velocity.x, contact.y + (1.0f - t) * velocity.y};
    return true;
}

int CH1_CityEmbankmentJukeBox_MG::NextRandom(uint32_t& state) {
    // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on. From
    // state 0 the states are 1 and 69070, and the values returned are 1 and 3534.
    state = state * 69069u + 1u;
    return int(state & 0x7FFFu);
}

} // namespace Tide
