/*
 * Runs a turn-based table game in which balls are shot until they stop and the result is judged. A
 * drag reaches DragTo and then OnPlayerShot, which gives a ball its velocity; UpdateScene steps
 * the balls, sends fallen ones to a cache and, once all rest, calls EndOfShot. That hands the turn
 * to ComputerShot or back to the player, or ends the round through RoundWon or Reset. GUI level 1
 * locks the table while something runs and 0 frees it. Level, ball positions and flags are kept as
 * scene values, from which InitScene rebuilds the table.
 */
#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"

#include "core/CommonHelpers.h"
#include "core/MTRand.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGApplyObj.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGArrow.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGBall.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGCache.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGPhysics.h"
#include "content/shared/LocationState.h"
#include "content/shared/UniversalDragger.h"
#include "engine/KLog.h"
#include "framework/ResourceManager.h"
#include "framework/SoundEffectTable.h"
#include "framework/Sprite.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/HintButtonBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneNodeRecord.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Tide {

namespace {

// The hand item that stands for an empty hand; the crown can be taken only while the panel reports
// it.
constexpr const wchar_t* kBilliardsNothing = L"NOTHING";

// The columns of fallen balls: the left one grows upward, the right one downward.
constexpr float kLeftCacheX = 208.94f;
constexpr float kLeftCacheY = 577.0f;
constexpr float kLeftCacheStepY = -60.0f;
constexpr float kRightCacheX = 1079.53f;
constexpr float kRightCacheY = 195.0f;
constexpr float kRightCacheStepY = 60.0f;
constexpr float kCacheSeconds = 0.5f;

// The ball set on the rhombus, then the rhombus going.
constexpr float kPlaceFade = 0.25f;
constexpr float kSecondBallDelay = 0.75f;
constexpr float kGoneDelay = 1.5f;
constexpr float kGoneFade = 0.5f;
constexpr float kAppliedLockSeconds = 2.0f;
constexpr float kAppliedResetDelay = 1.5f;

constexpr float kArrowFade = 0.1f;
constexpr float kDrawerSeconds = 1.0f;
constexpr float kCrownDrawerSeconds = 0.25f;
constexpr float kWonDrawerDelay = 1.0f;
constexpr float kWonFade = 0.5f;
constexpr float kSolvedLeaveDelay = 0.2f;

using Physics = CH1_VaskoRoomBilliards_MG::Physics;

// Builds a wide scene-value key from a narrow format: "BALL_POS_X_%d" with 3 gives
// L"BALL_POS_X_3".
std::wstring Key(const char* format, int index) {
    return StringToWString(StrFormat(format, index));
}

} // namespace

// Shared by all instances and read only in SeedRandom, so a change takes effect at the next
// construction, layout or load and not in the middle of a round.
bool CH1_VaskoRoomBilliards_MG::s_seedFixed = false;
uint32_t CH1_VaskoRoomBilliards_MG::s_seed = 0;

// ---- Construction ----

CH1_VaskoRoomBilliards_MG::CH1_VaskoRoomBilliards_MG(TideAppBase* app, const std::string& backSceneId)
    : MiniGameSceneBase(app, backSceneId, true) {
    ForgetOnDelete(m_dragger);
    ForgetOnDelete(m_arrow);
    ForgetOnDelete(m_applyObj);
    DropOnDelete(m_balls);
    m_caches[0] = std::make_unique<Cache>(this, "LEFT", kLeftCacheX, kLeftCacheY, 0.0f, kLeftCacheStepY);
    m_caches[1] = std::make_unique<Cache>(this, "RIGHT", kRightCacheX, kRightCacheY, 0.0f, kRightCacheStepY);
    SeedRandom();
}

CH1_VaskoRoomBilliards_MG::~CH1_VaskoRoomBilliards_MG() = default;

QuenScene* CH1_VaskoRoomBilliards_MG::Create(TideAppBase* app) {
    return new CH1_VaskoRoomBilliards_MG(app, kParentId);
}

void CH1_VaskoRoomBilliards_MG::SetRandomSeed(uint32_t seed) {
    s_seedFixed = true;
    s_seed = seed;
}

void CH1_VaskoRoomBilliards_MG::ClearRandomSeed() {
    s_seedFixed = false;
}

void CH1_VaskoRoomBilliards_MG::SeedRandom() {
    // With a fixed seed of 100 the third round (level 2) uses 102, and laying that round out again
    // repeats the same draws. A negative level counts as 0. Without a fixed seed, one number is
    // drawn from MTRand.
    m_random.seed(s_seedFixed ? s_seed + uint32_t(std::max(GetLevel(), 0)) : uint32_t(MTRand::Next()));
}

int CH1_VaskoRoomBilliards_MG::NextRandom() {
    // Dropping one bit of the 32-bit draw leaves 0 to 2147483647, so the int is never negative.
    return int(m_random() >> 1);
}

int CH1_VaskoRoomBilliards_MG::GetLevel() {
    return GetSceneInt(kLevelKey, 0);
}

BaseGameObj* CH1_VaskoRoomBilliards_MG::CreateObject(const std::string& objectName,
                                                     const SceneNodeRecord& node) {
    BaseGameObj* made = MiniGameSceneBase::CreateObject(objectName, node);
    // Only the three check marks are treated here. The parsed outline becomes the object's polygon
    // and is also kept by name, because AddChalkMark later follows its points; without an entry
    // there, AddChalkMark returns before making a sprite.
    if (made != nullptr && !node.hitPolygon.empty() &&
        std::find(kCheckMarks.begin(), kCheckMarks.end(), objectName) != kCheckMarks.end()) {
        std::vector<FPoint> points;
        if (ResourceManager::ReadPolygonPairs(StringToWString(node.hitPolygon), points)) {
            made->SetPolygon(points);
            m_checkMarkOutlines[objectName] = points;
        } else {
            logMessage(
                "CH1_VaskoRoomBilliards_MG::CreateObject : WARNING : the outline of %s has an odd count of "
                "numbers; its chalk mark is not written.",
                objectName.c_str());
        }
    }
    return made;
}

// The caches let go of the object before the base class deals with its deletion, so neither column
// keeps a pointer to it.
void CH1_VaskoRoomBilliards_MG::DeleteObject(BaseGameObj* obj) {
    if (obj != nullptr) {
        for (auto& cache : m_caches)
            if (cache) cache->Forget(obj);
    }
    MiniGameSceneBase::DeleteObject(obj);
}

// The id equals the wall's index in m_walls, which holds as long as walls are only appended or the
// whole list is cleared.
int CH1_VaskoRoomBilliards_MG::AddWall(float x1, float y1, float x2, float y2) {
    WallSegment wall = Physics::MakeWall(x1, y1, x2, y2);
    wall.SetId(int(m_walls.size()));
    m_walls.push_back(wall);
    return wall.id;
}

// ---- Entering ----

void CH1_VaskoRoomBilliards_MG::InitScene() {
    MiniGameSceneBase::InitScene();
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);

    // The controller and the arrow live on GUI level 1, whose objects the scene deletes as its own.
    m_dragger = new UniversalDragger(this);
    KeepHudObject(m_dragger);
    m_dragger->SetMoveStep([this](BaseGameObj* piece, float x, float y) { DragTo(piece, x, y); });
    m_arrow = new Arrow(this);
    KeepHudObject(m_arrow);
    KeepHudObject(m_arrow->GetHead());
    m_dragger->SetEndLook([this] {
        if (m_arrow != nullptr) m_arrow->Hide(0.0f);
    });
    // Only the two sides get walls, so balls can leave over the top and the bottom. The left wall
    // runs from kViewHeight to 0 and the right one back from 0 to kViewHeight, so the two follow
    // one sense round the table.
    m_walls.clear();
    AddWall(Physics::kLeftWallX, Physics::kViewHeight, Physics::kLeftWallX, 0.0f);
    AddWall(Physics::kRightWallX, 0.0f, Physics::kRightWallX, Physics::kViewHeight);

    // Everything that depends on the state is hidden first; the switch below then shows only what
    // the saved state needs.
    for (const char* name : {kPlacedBall, kPlacedBall2, kRhombus, kBallSocket, kRedRightLight, kRedLeftLight,
                             kYellowRightLight, kYellowLeftLight, kLockRightOpen, kLockLeftOpen})
        HideObject(name, 0.0f, 0.0f);
    DisableCatcher(kTakeCatcher);
    ShowCheckMarks(0.0f);

    switch (GetGameState()) {
    case kPlaying:
        // The saved board is loaded before the cases are told apart, so a Reset fades out whatever
        // was loaded. In the last case the house's opening shot of the third round was never
        // finished and saved; EndOfShot(false) acts as if the player had just shot, which passes
        // the turn to the house.
        LoadBoard();
        // A replay from the extras menu starts the round afresh; the house then opens the third
        // round from the reset's own event.
        if (Profile::GetInstance()->GetSaveSlot() == kReplaySaveSlot)
            Reset();
        // A game ended after the ball was set but before the balls came out kept an empty table:
        // the round is laid out now.
        else if (GetSceneInt(kBallCountKey, 0) == 0)
            Reset();
        else if (!GetSceneBool(kFirstGunKey, false) && GetLevel() == kLastLevel)
            EndOfShot(false);
        break;
    // The crown was already taken: the drawer is shown open without fade or sound, input is
    // locked, and the scene leaves by itself after a moment.
    case kSolved:
        LoadBoard();
        OpenDrawer(0.0f);
        SetGuiLevel(1);
        PostSceneEvent(kEventLeave, kSolvedLeaveDelay);
        break;
    case kLocked:
        m_applyObj = new ApplyObj(this);
        // No balls exist yet, so this stores a count of 0. The kPlaying case reads that 0 as a
        // round not yet laid out.
        SaveBoard();
        ShowObject(kRhombus, 0.0f, 0.0f);
        ShowObject(kBallSocket, 0.0f, 0.0f);
        break;
    case kHandedBack:
        LoadBoard();
        OpenDrawer(0.0f);
        break;
    default:
        break;
    }
}

// The first ball picture fades in at once and gives way to the second at 0.75 s; at 1.5 s the
// second fades out together with the rhombus and its socket, over half a second. The reset event
// also comes at 1.5 s, so the first layout appears while the rhombus goes.
void CH1_VaskoRoomBilliards_MG::OnBallApplied() {
    auto fade = [this](const char* name, float delay, int alpha, float seconds) {
        if (BaseGameObj* obj = FindObject(name)) obj->FadeToDelayed(delay, alpha, seconds);
    };
    fade(kPlacedBall, 0.0f, 255, kPlaceFade);
    fade(kPlacedBall, kSecondBallDelay, 0, kPlaceFade);
    fade(kPlacedBall2, kSecondBallDelay, 255, kPlaceFade);
    fade(kPlacedBall2, kGoneDelay, 0, kGoneFade);
    for (const char* name : {kPlacedBall, kRhombus, kBallSocket})
        fade(name, kGoneDelay, 0, kGoneFade);
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, kAppliedLockSeconds);
    PostSceneEvent(kEventReset, kAppliedResetDelay);
    MarkHintDone(kHintBall);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    // Set at once, before the reset event has laid out any ball. If the player leaves in between,
    // the stored count of 0 makes InitScene lay out the round on return.
    SetGameState(kPlaying);
    PlaySound(kInsertSound);
}

// ---- Every tick ----

void CH1_VaskoRoomBilliards_MG::UpdateScene(double gameClock) {
    MiniGameSceneBase::UpdateScene(gameClock);
    if (m_balls.empty()) return;
    // Each call advances the balls by the fixed kStep, whatever gameClock says, so their speed on
    // screen follows the number of ticks.
    for (Ball* ball : m_balls)
        ball->UpdatePhysics(Physics::kStep);
    std::vector<Physics::Body*> bodies;
    bodies.reserve(m_balls.size());
    for (Ball* ball : m_balls)
        bodies.push_back(&ball->GetBody());
    // Works on pointers into the balls, so positions and velocities change in place. The result
    // carries the impact counts, one sound being played for each, and the bodies that left the
    // table.
    const Physics::TickResult tick = Physics::Resolve(bodies, m_walls);
    for (int i = 0; i < tick.ballImpacts; ++i)
        PlaySound(kImpactSound);
    for (int i = 0; i < tick.wallImpacts; ++i)
        PlaySound(kWoodSound);
    // Sprites follow only after collisions are resolved, so they are drawn at the corrected
    // positions.
    for (Ball* ball : m_balls)
        ball->PlaceSprite();
    for (Physics::Body* body : tick.left) {
        const auto it = std::find_if(m_balls.begin(), m_balls.end(),
                                     [body](const Ball* ball) { return &ball->GetBody() == body; });
        if (it == m_balls.end()) continue;
        Ball* ball = *it;
        // Taken off the list first, so the next tick neither moves the ball nor waits for it to
        // stop. Its body and type are still read by OnBallAway, hence the removal comes last.
        m_balls.erase(it);
        OnBallAway(ball);
        ball->RemoveAfter(0.0f);
    }
    // One moving ball keeps the shot open. If the last ball has just left, the loop has nothing to
    // wait for and the shot ends in this same tick, before the empty-table return above could stop
    // later ones.
    if (m_shotRunning) {
        for (Ball* ball : m_balls)
            if (!ball->GetBody().stopped) return;
        // Cleared before EndOfShot, because that call may start the house's shot and set the flag
        // again; clearing it afterwards would leave the new shot without an end.
        m_shotRunning = false;
        EndOfShot(!m_lastShotByPlayer);
    }
}

void CH1_VaskoRoomBilliards_MG::OnBallAway(Ball* ball) {
    PlaySound(kAwaySound);
    // A ball that left beyond the middle line, with the larger y, goes to the right column, any
    // other to the left.
    GetCache(ball->GetBody().y > Physics::kMiddleLine).Add(ball->GetType(), kCacheSeconds);
}

// ---- Shots ----

void CH1_VaskoRoomBilliards_MG::BeginShot(Ball* ball) {
    if (m_dragger != nullptr) m_dragger->BeginDrag(ball);
}

// Runs for each pointer move of a drag, as the move step set in InitScene. Slingshot turns the
// pull into a velocity and says whether it is armed; the ball is told in either case, so pulling
// back to an unarmed distance reaches it too.
void CH1_VaskoRoomBilliards_MG::DragTo(BaseGameObj* piece, float x, float y) {
    auto* ball = dynamic_cast<Ball*>(piece);
    if (ball == nullptr) return;
    const Physics::Body& body = ball->GetBody();
    const FPoint centre{body.x, body.y};
    const FPoint pointer{x, y};
    const Physics::Shot shot = Physics::Slingshot(centre, pointer);
    if (m_arrow != nullptr) {
        // The arrow points away from the pull: its far point is the pointer mirrored through the
        // centre. With the centre at (600, 500) and the pointer at (620, 560) it is (580, 440).
        m_arrow->Aim(centre, FPoint{centre.x - (x - centre.x), centre.y - (y - centre.y)});
        if (shot.armed)
            m_arrow->Show(kArrowFade);
        else
            m_arrow->Hide(kArrowFade);
    }
    FPoint velocity{shot.vx, shot.vy};
    ball->OnDrag(velocity, shot.armed);
}

// The shot stored in the body becomes its velocity. The table stays locked until EndOfShot, and
// m_lastShotByPlayer tells UpdateScene whose shot ended when the balls rest.
void CH1_VaskoRoomBilliards_MG::OnPlayerShot(Ball* ball) {
    m_shotRunning = true;
    m_lastShotByPlayer = true;
    SetGuiLevel(1);
    Physics::Body& body = ball->GetBody();
    body.vx = body.shotX;
    body.vy = body.shotY;
    body.frozen = false;
    PlaySound(kShotSound);
}

bool CH1_VaskoRoomBilliards_MG::ComputerShot() {
    std::vector<Physics::Body*> bodies;
    for (Ball* ball : m_balls)
        bodies.push_back(&ball->GetBody());
    Physics::Body* shooter = nullptr;
    float vx = 0.0f, vy = 0.0f;
    // HouseShot picks the ball and its velocity through the reference arguments, taking its random
    // numbers from this scene's generator. When it finds no shot, neither the lock nor the flags
    // are touched, so the turn stays with the player.
    if (!Physics::HouseShot(
            bodies, [this] { return NextRandom(); }, shooter, vx, vy))
        return false;
    shooter->vx = vx;
    shooter->vy = vy;
    m_shotRunning = true;
    m_lastShotByPlayer = false;
    SetGuiLevel(1);
    return true;
}

void CH1_VaskoRoomBilliards_MG::FlashLights(const char* left, const char* right) {
    for (const char* name : {left, right})
        if (BaseGameObj* light = FindObject(name)) {
            // The light rises for kLightSeconds and falls for as long again, 3 seconds in all.
            light->FadeTo(255, kLightSeconds, 0);
            light->FadeToDelayed(kLightSeconds, 0, kLightSeconds);
        }
}

void CH1_VaskoRoomBilliards_MG::EndOfShot(bool afterHouse) {
    // The table is freed first, and whichever branch starts something new locks it again. After
    // the house's shot nothing does, so the player can move.
    SetGuiLevel(0);
    std::vector<Physics::Body*> bodies;
    for (Ball* ball : m_balls)
        bodies.push_back(&ball->GetBody());
    switch (Physics::Judge(bodies)) {
    case Physics::kContinue:
        // The board is stored only once the house's shot has come to rest, so leaving during
        // either shot brings back the position before the player's turn. The flag records that the
        // house has opened, which keeps InitScene and the house-opens event from making it shoot
        // again.
        if (afterHouse) {
            SetSceneBool(kFirstGunKey, true);
            SaveBoard();
        } else {
            ComputerShot();
        }
        break;
    case Physics::kRoundWon:
        RoundWon();
        FlashLights(kRedRightLight, kRedLeftLight);
        break;
    // The level is not raised here or in a dead heat, so Reset lays out the same round again.
    case Physics::kHouseWon:
        FlashLights(kYellowRightLight, kYellowLeftLight);
        HoMsg::ShowText(kHouseWonText, 0.0f);
        Reset();
        break;
    case Physics::kDeadHeat:
        HoMsg::ShowText(kDeadHeatText, 0.0f);
        Reset();
        break;
    }
}

void CH1_VaskoRoomBilliards_MG::RoundWon() {
    SetGuiLevel(1);
    const int level = GetLevel();
    // Raised before Reset or SetupLevel, since both lay out the balls of the current level.
    // Winning at level 0 stores 1, chalks the first mark and sets up the second round.
    SetSceneInt(kLevelKey, level + 1);
    if (level == 0 || level == 1) {
        AddChalkMark(FindObject(kCheckMarks[size_t(level)]), kChalkSeconds);
        Reset();
    } else if (level == kLastLevel) {
        SetGuiLevel(1);
        AddChalkMark(FindObject(kCheckMarks[2]), kChalkSeconds);
        // The last win does not go through Reset, so no house-opens event is posted. The caches
        // are cleared before SaveBoard so that the stored columns are empty too. The lock lasts
        // until the drawer event a second later has run its own second.
        SetupLevel(kWonFade);
        for (auto& cache : m_caches)
            cache->Clear(kWonFade);
        SaveBoard();
        SetGameState(kHandedBack);
        MarkHintDone(kHintPlay);
        PostSceneEvent(kEventOpenDrawer, kWonDrawerDelay);
    }
    // Uses the raised level, so the mark just won fades in during the second in which the chalk
    // writes it.
    ShowCheckMarks(kChalkSeconds);
}

// ---- The board ----

void CH1_VaskoRoomBilliards_MG::SetupLevel(float fadeTime) {
    // The old balls leave m_balls at once, so physics and SaveBoard no longer see them, while
    // their sprites fade and are removed after fadeTime.
    for (Ball* ball : m_balls) {
        ball->GetBody().frozen = true;
        ball->FadeTo(0, fadeTime, 0);
        ball->RemoveAfter(fadeTime);
    }
    m_balls.clear();
    for (const Physics::Spot& spot : Physics::Layout(GetLevel())) {
        auto* ball = new Ball(spot.x, spot.y, this, spot.type);
        ball->SetAlpha(0);
        ball->FadeTo(255, fadeTime, 0);
    }
    SeedRandom();
}

void CH1_VaskoRoomBilliards_MG::SaveBoard() {
    // Only resting data is kept: position and type, no velocity. After a drop from 8 balls to 5
    // the entries 5 to 7 stay in the store, but LoadBoard stops at the count.
    SetSceneInt(kBallCountKey, int(m_balls.size()));
    for (size_t i = 0; i < m_balls.size(); ++i) {
        const Physics::Body& body = m_balls[i]->GetBody();
        SetSceneFloat(Key(kBallXFormat, int(i)), body.x);
        SetSceneFloat(Key(kBallYFormat, int(i)), body.y);
        SetSceneInt(Key(kBallTypeFormat, int(i)), body.type);
    }
    for (auto& cache : m_caches)
        cache->Save();
}

void CH1_VaskoRoomBilliards_MG::LoadBoard() {
    int count = GetSceneInt(kBallCountKey, 0);
    // A stored count outside 0 to kMaxBalls is not used to create balls. Likewise, a stored type
    // other than yellow becomes red.
    if (count < 0 || count > kMaxBalls) {
        logMessage(
            "CH1_VaskoRoomBilliards_MG::LoadBoard : WARNING : %d balls saved; the table is left empty.",
            count);
        count = 0;
    }
    for (int i = 0; i < count; ++i) {
        const int type = GetSceneInt(Key(kBallTypeFormat, i), Physics::kRed) == Physics::kYellow
                             ? Physics::kYellow
                             : Physics::kRed;
        new Ball(GetSceneFloat(Key(kBallXFormat, i), 0.0f), GetSceneFloat(Key(kBallYFormat, i), 0.0f), this,
                 type);
    }
    for (auto& cache : m_caches)
        cache->Load();
    // The generator's state is not saved, so a loaded board starts from a fresh seed, or from the
    // fixed one for this level.
    SeedRandom();
}

void CH1_VaskoRoomBilliards_MG::Reset() {
    // The dragged ball is about to be taken away, so the drag ends before SetupLevel.
    if (m_dragger != nullptr) m_dragger->EndDrag();
    // Whatever still ran belongs to the balls taken away now.
    m_shotRunning = false;
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, kResetLockSeconds);
    SetupLevel(kResetSeconds);
    for (auto& cache : m_caches)
        cache->Clear(kResetSeconds);
    // Saved after the new layout and the emptied caches, so leaving now brings back the start of
    // the round. The flag is cleared before the event is posted, because the event acts only while
    // it is false; in the first two rounds the level test makes it do nothing.
    SaveBoard();
    SetSceneBool(kFirstGunKey, false);
    PostSceneEvent(kEventHouseOpens, kResetSeconds);
}

// ---- Check marks and the drawer ----

void CH1_VaskoRoomBilliards_MG::ShowCheckMarks(float fadeTime) {
    const int level = GetLevel();
    // The level counts rounds won, so mark n shows from level n on: level 2 shows the first two.
    for (int n = 1; n <= int(kCheckMarks.size()); ++n) {
        if (level < n)
            HideObject(kCheckMarks[size_t(n - 1)], fadeTime, 0.0f);
        else
            ShowObject(kCheckMarks[size_t(n - 1)], fadeTime, 0.0f);
    }
}

void CH1_VaskoRoomBilliards_MG::AddChalkMark(BaseGameObj* checkMark, float duration) {
    if (checkMark == nullptr) return;
    std::vector<FPoint> points;
    // Outlines are stored by object name, so the mark is found by comparing objects. Its local
    // points become world points here, which takes its current placement into account.
    for (const auto& [name, outline] : m_checkMarkOutlines)
        if (FindObject(name) == checkMark)
            for (const FPoint& local : outline)
                points.push_back(checkMark->LocalToWorld(local.x, local.y));
    if (points.size() < 2) return;
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += std::sqrt((points[i].x - points[i - 1].x) * (points[i].x - points[i - 1].x) +
                            (points[i].y - points[i - 1].y) * (points[i].y - points[i - 1].y));
    // An outline with no length would give a speed of 0; written this way, the test also rejects a
    // NaN length.
    if (!(length > FLT_EPSILON)) return;

    auto* chalk = new Sprite(this);
    AddToRender(chalk, 0);
    chalk->SetLayer(kChalkLayer);
    chalk->SetImage(std::string(kChalkImage));
    chalk->SetSize(kChalkWidth, kChalkHeight);
    chalk->SetPosition(points[0].x + kChalkOffsetX, points[0].y + kChalkOffsetY);
    if (duration > 0.0f) {
        // One speed for the whole outline makes the stroke last `duration`, long and short pieces
        // alike: 200 units in 1 second is 200 per second. With no duration the chalk is put at the
        // last point instead.
        const float speed = length / duration;
        for (size_t i = 1; i < points.size(); ++i)
            chalk->MoveTo(speed, i == 1, points[i].x + kChalkOffsetX, points[i].y + kChalkOffsetY);
    } else {
        chalk->SetPosition(points.back().x + kChalkOffsetX, points.back().y + kChalkOffsetY);
    }
    chalk->SetAlpha(0);
    chalk->FadeTo(255, kChalkFadeSeconds, 0);
    // Fading out starts when the stroke ends and the sprite goes when the fade does: with a
    // duration of 1 s, at 1.1 s.
    chalk->FadeToDelayed(duration, 0, kChalkFadeSeconds);
    chalk->RemoveAfter(duration + kChalkFadeSeconds);
    if (duration > 0.0f) PlaySound(kChalkSound);
}

void CH1_VaskoRoomBilliards_MG::OpenDrawer(float fadeTime) {
    // Entering the scene with the drawer already open passes 0, which also keeps it silent.
    if (fadeTime > 0.0f) PlaySound(kDrawerSound);
    for (const char* name : {kClosedDrawer, kLockRightClosed, kLockLeftClosed})
        HideObject(name, fadeTime, 0.0f);
    for (const char* name : {kLockRightOpen, kLockLeftOpen})
        ShowObject(name, fadeTime, 0.0f);
    // Also called right after the crown is taken; with the flag set by then, this turns the
    // catcher off and fades the crown out.
    if (!GetSceneBool(kCrownTakenKey, false)) {
        EnableCatcher(kTakeCatcher);
    } else {
        DisableCatcher(kTakeCatcher);
        HideObject(kCrown, fadeTime, 0.0f);
    }
}

// ---- Events, skip and the reward ----

void CH1_VaskoRoomBilliards_MG::OnEvent(int id) {
    switch (id) {
    case kEventLeave:
        // Leaves by passing the back catcher's own listener a press at the catcher's position, so
        // the normal way back is used. If the catcher is missing, disabled or has no listener,
        // nothing happens.
        if (MotionCatcherTeleport* back = GetBackCatcher();
            back != nullptr && back->IsMouseEnabled() && back->GetMouseListener() != nullptr)
            back->GetMouseListener()->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
        break;
    case kEventReset:
        Reset();
        break;
    case kEventOpenDrawer:
        OpenDrawer(kDrawerSeconds);
        SetGuiLevel(1);
        SetGuiLevelDelayed(0, kDrawerSeconds);
        break;
    case kEventHouseOpens:
        // Only once per reset: a house shot already running is not shot over.
        if (!GetSceneBool(kFirstGunKey, false) && GetLevel() == kLastLevel && !m_shotRunning &&
            GetGameState() == kPlaying)
            EndOfShot(false);
        break;
    default:
        break;
    }
}

bool CH1_VaskoRoomBilliards_MG::OnHintRequest(bool& handled, FPoint& point) {
    // Only a button in skip mode is held back by the lock; an ordinary hint request goes to the
    // base class even while balls run.
    const bool skipMode = GetPuzzleHintButton() != nullptr && !GetPuzzleHintButton()->IsHintMode();
    if (skipMode && GetGuiLevel() != 0) {
        handled = false;
        return false;
    }
    return MiniGameSceneBase::OnHintRequest(handled, point);
}

void CH1_VaskoRoomBilliards_MG::Skip() {
    // A shot or an animation holds the table: the skip is refused before anything of it is stored.
    if (GetGuiLevel() != 0 || GetGameState() != kPlaying) return;
    MiniGameSceneBase::Skip();
    // Whatever round was being played, RoundWon now takes its last-level branch and raises the
    // level to 3, so all three check marks show although the chalk writes only the third.
    SetSceneInt(kLevelKey, kLastLevel);
    RoundWon();
}

void CH1_VaskoRoomBilliards_MG::OnCatcherClick(const std::string& name, bool success) {
    MiniGameSceneBase::OnCatcherClick(name, success);
    if (name != kTakeCatcher || GetSceneBool(kCrownTakenKey, false)) return;
    InventoryPanelBase* panel = GetInventoryPanel();
    if (panel == nullptr || panel->GetHandItem() != kBilliardsNothing) return;
    panel->AddItem(kCrownItem, 0.0f, 0.0f, 0.0f, 0.0f, false);
    // Set before OpenDrawer, which reads it to decide whether the crown is still there, and it
    // also stops a second click from giving the item twice. With kSolved stored, entering the
    // scene again leads straight out.
    SetSceneBool(kCrownTakenKey, true);
    OpenDrawer(kCrownDrawerSeconds);
    SetGameState(kSolved);
    MarkHintDone(kHintCrown);
}

void CH1_VaskoRoomBilliards_MG::OnItemReceived(std::wstring id) {
    MiniGameSceneBase::OnItemReceived(id);
    // Called directly rather than posted, so the scene is left as soon as the base class has
    // handled the item.
    if (id == kCrownItem) OnEvent(kEventLeave);
}

} // namespace Tide
