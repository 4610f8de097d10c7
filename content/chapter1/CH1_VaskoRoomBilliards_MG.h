#pragma once
#include "core/FPoint.h"
#include "content/shared/WallSegment.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class QuenScene;
class TideAppBase;
class UniversalDragger;

// The billiards of the antagonist's room: a table game against the house in three rounds. Locked
// until the billiard ball is set on the rhombus in the middle of the table. The player's red balls
// stand in a row near the bottom edge, the house's yellow ones near the top; the player flicks one
// red ball a turn with a slingshot drag, the house answers with one yellow ball. Balls pushed over
// the top or the bottom edge fall off and are laid out in two columns beside the table. A round is
// won when only red balls are left; after the third the drawer opens on the crown image, and taking
// it finishes the game (the item-received window then sends the player back to the room).
//
// The board lives in scene values: the balls at rest after the house's last shot (or a reset), the
// fallen balls beside the table, the rounds won. A scene left while balls run comes back as it was at
// the last save, with the turn the player's (or, before the house opens the third round, the house's).
class CH1_VaskoRoomBilliards_MG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Arrow;
    class Ball;
    class Cache;
    class Physics;

    static constexpr const char* kSceneId = "CH1-VaskoRoomMGBilliards";
    static constexpr const char* kParentId = "CH1-VascoRoom";

    // ---- Saved values (scene-scoped) ----

    static constexpr const wchar_t* kLevelKey = L"Current_scene_level";
    static constexpr const wchar_t* kFirstGunKey = L"isFirstGun";
    static constexpr const wchar_t* kCrownTakenKey = L"isTake_korona";
    static constexpr const wchar_t* kBallCountKey = L"BALL_NUM";
    static constexpr const char* kBallXFormat = "BALL_POS_X_%d";
    static constexpr const char* kBallYFormat = "BALL_POS_Y_%d";
    static constexpr const char* kBallTypeFormat = "BALL_POS_TYPE_%d";
    static constexpr const char* kCacheCountFormat = "CACHE_%s_COUNT";
    static constexpr const char* kCacheTypeFormat = "CACHE_%s_TYPE_%d";

    // ---- Items, texts, hints ----

    static constexpr const wchar_t* kBallItem = L"CH3-BILLIARD-BALL";
    static constexpr const wchar_t* kCrownItem = L"CH1-IMAGE-CORONA";
    static constexpr const wchar_t* kRulesText = L"CH1_VASKO_ROOM_BILLIARDS_MG_HINT";
    static constexpr const wchar_t* kHouseWonText = L"CH1_VASKO_ROOM_BILLIARDS_MG_WIN_AI_HAL";
    static constexpr const wchar_t* kDeadHeatText = L"CH1_VASKO_ROOM_BILLIARDS_MG_DEAD_HEAT";
    static constexpr int kHintBall = 134;
    static constexpr int kHintPlay = 135;
    static constexpr int kHintCrown = 136;

    // ---- Scene objects ----

    static constexpr const char* kPlacedBall = "CH1-VaskoRoomMGBilliards_CH3-BILLIARD-BALL_a";
    static constexpr const char* kPlacedBall2 = "CH1-VaskoRoomMGBilliards_CH3-BILLIARD-BALL-2_a";
    static constexpr const char* kRhombus = "CH1-VaskoRoomMGBilliards_romb_f";
    static constexpr const char* kBallSocket = "CH1-VaskoRoomMGBilliards_sharromb_f";
    static constexpr const char* kRedRightLight = "CH1-VaskoRoomMGBilliards_victoryrightred_lm";
    static constexpr const char* kRedLeftLight = "CH1-VaskoRoomMGBilliards_victoryleftred_lm";
    static constexpr const char* kYellowRightLight = "CH1-VaskoRoomMGBilliards_victoryrightyellow_lm";
    static constexpr const char* kYellowLeftLight = "CH1-VaskoRoomMGBilliards_victoryleftyellow_lm";
    static constexpr std::array<const char*, 3> kCheckMarks = {"CH1-VaskoRoomMGBilliards_galka1_a",
                                                               "CH1-VaskoRoomMGBilliards_galka2_a",
                                                               "CH1-VaskoRoomMGBilliards_galka3_a"};
    static constexpr const char* kClosedDrawer = "CH1-VaskoRoomMGBilliards_stolopen1_a";
    static constexpr const char* kLockRightClosed = "CH1-VaskoRoomMGBilliards_zamokright1_a";
    static constexpr const char* kLockLeftClosed = "CH1-VaskoRoomMGBilliards_zamokleft1_a";
    static constexpr const char* kLockRightOpen = "CH1-VaskoRoomMGBilliards_zamokright2_a";
    static constexpr const char* kLockLeftOpen = "CH1-VaskoRoomMGBilliards_zamokleft2_a";
    static constexpr const char* kCrown = "CH1-VaskoRoomMGBilliards_korona_a";
    static constexpr const char* kTakeCatcher = "CATHCER_CLICK_TAKE";

    // ---- Pictures and sounds ----

    static constexpr const char* kRedBallImage = "IMAGE_CH1-VaskoRoomMGBilliards_red_ball";
    static constexpr const char* kYellowBallImage = "IMAGE_CH1-VaskoRoomMGBilliards_yellow_ball";
    static constexpr const char* kShaftImage = "IMAGE_CH1-VaskoRoomMGBilliards_strela1_a";
    static constexpr const char* kHeadImage = "IMAGE_CH1-VaskoRoomMGBilliards_strela2_a";
    static constexpr const char* kChalkImage = "IMAGE_CH1-VaskoRoomMGBilliards_melok_a";
    static constexpr const char* kInsertSound = "CH1-VascoRoom/insert_ball";
    static constexpr const char* kShotSound = "CH1-VascoRoom/ball_shot";
    static constexpr const char* kImpactSound = "CH1-VascoRoom/ball_impact";
    static constexpr const char* kWoodSound = "CH1-VascoRoom/wood_impact";
    static constexpr const char* kAwaySound = "CH1-VascoRoom/ball_away";
    static constexpr const char* kChalkSound = "CH1-VascoRoom/chalk_write";
    static constexpr const char* kDrawerSound = "CH1-VascoRoom/open_wood_drawer_3";

    // ---- Events and times ----

    enum Event { kEventLeave = 0, kEventReset = 1, kEventOpenDrawer = 2, kEventHouseOpens = 3 };
    static constexpr int kLastLevel = 2;
    // No saved count of balls on the table or in a column goes beyond every ball of the last round.
    static constexpr int kMaxBalls = 16;
    static constexpr float kResetSeconds = 0.7f;
    static constexpr float kResetLockSeconds = 0.73f;
    static constexpr float kLightSeconds = 1.5f;
    static constexpr float kChalkSeconds = 1.0f;
    // The chalk sprite: its size, layer and place beside the outline it writes.
    static constexpr float kChalkWidth = 62.0f;
    static constexpr float kChalkHeight = 54.0f;
    static constexpr int kChalkLayer = 5;
    static constexpr float kChalkOffsetX = -20.0f;
    static constexpr float kChalkOffsetY = 20.0f;
    static constexpr float kChalkFadeSeconds = 0.1f;

    CH1_VaskoRoomBilliards_MG(TideAppBase* app, const std::string& backSceneId);
    ~CH1_VaskoRoomBilliards_MG() override;
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // The house's shots draw from a generator of the scene, seeded afresh whenever a round is laid
    // out or loaded: from the program's generator, or, once a seed is fixed here, from that seed and
    // the round, so that the same drags give the same game (replays of a recorded game, tests).
    static void SetRandomSeed(uint32_t seed);
    static void ClearRandomSeed();

    // ---- Overrides ----

    // Check-mark nodes keep their outline for the chalk.
    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    // The base tick, then one step of the balls.
    void UpdateScene(double gameClock) override;
    void OnEvent(int id) override;
    // A skip is refused while a shot or an animation holds the table (GUI level not 0): the charge
    // of the skip button is kept and nothing of the game changes.
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void Skip() override;
    void Reset() override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnItemReceived(std::wstring id) override;
    void DeleteObject(BaseGameObj* obj) override;

    // ---- The table ----

    // The player's press on a red ball starts its drag; its release at an armed pull fires it.
    void BeginShot(Ball* ball);
    void OnPlayerShot(Ball* ball);
    // The pointer at (x, y) during the drag of `piece`: the arrow aims and the ball learns its shot.
    void DragTo(BaseGameObj* piece, float x, float y);
    // A ball has left the table: it goes into the column of its side.
    void OnBallAway(Ball* ball);
    // The end of a shot: the next turn, the end of the round, or the round again.
    void EndOfShot(bool afterHouse);
    // The house's answer; false when it has nothing to shoot at.
    bool ComputerShot();
    void RoundWon();
    // The balls of the current round's layout, fading in over `fadeTime`; the old ones fade out.
    void SetupLevel(float fadeTime);
    void SaveBoard();
    void LoadBoard();
    void ShowCheckMarks(float fadeTime);
    void AddChalkMark(BaseGameObj* checkMark, float duration);
    void OpenDrawer(float fadeTime);

    const std::vector<Ball*>& GetBalls() const { return m_balls; }
    Cache& GetCache(bool right) { return *m_caches[right ? 1 : 0]; }
    UniversalDragger* GetDragger() const { return m_dragger; }
    Arrow* GetArrow() const { return m_arrow; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    const std::vector<WallSegment>& GetWalls() const { return m_walls; }
    bool IsShotRunning() const { return m_shotRunning; }
    bool IsLastShotByPlayer() const { return m_lastShotByPlayer; }
    static int GetLevel();

    // The locked table took the ball.
    void OnBallApplied();

private:
    int AddWall(float x1, float y1, float x2, float y2);
    void FlashLights(const char* left, const char* right);
    void SeedRandom();
    int NextRandom();

    std::vector<WallSegment> m_walls;
    UniversalDragger* m_dragger = nullptr;
    std::vector<Ball*> m_balls;
    std::array<std::unique_ptr<Cache>, 2> m_caches;
    bool m_shotRunning = false;
    bool m_lastShotByPlayer = false;
    Arrow* m_arrow = nullptr;
    ApplyObj* m_applyObj = nullptr;
    std::mt19937 m_random;
    // The outline of each check mark, in its own box coordinates, from the scene file.
    std::map<std::string, std::vector<FPoint>> m_checkMarkOutlines;

    static bool s_seedFixed;
    static uint32_t s_seed;
};

} // namespace Tide
