#pragma once
#include "core/FPoint.h"
#include "content/shared/WallSegment.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class SceneManager;
class TideAppBase;
class VertexAnimObj;

// The juke-box on the city embankment. It wants a record ("CH1-RECORD") and then a coin
// ("CH1-GOLD-COIN"); the plate then slides away and shows a ball table: a gun that the player aims,
// sixteen deflectors (switchers) that flip between two states, and the fire catcher. A fired ball
// bounces off the table's walls and the switchers' walls; in the pocket at the top right it makes
// the juke-box play, the record spins and the yellow door part comes up to be taken. A ball that
// hits one wall twice, or flies too long, is lost; the table then takes another shot.
//
// The game goes on in its scene after the win (the reward is taken there): a won game stores 4
// until the reward is taken, then 1; a skip stores 3 and plays the same win. The switchers and the
// gun keep their state in scene values, so a game left half-played comes back as it was.
class CH1_CityEmbankmentJukeBox_MG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Ball;
    class Gun;
    class Switcher;
    using WallList = std::vector<WallSegment>;

    static constexpr const char* kSceneId = "CH1-CityEmbankment-JukeBoxMG";
    static constexpr const char* kParentId = "CH1-CityEmbankment";

    // ---- Scene objects ----
    static constexpr const char* kCover = "CH1-CityEmbankment-JukeBoxMG_cover-programmer-animation_f";
    static constexpr const char* kRecordLight =
        "CH1-CityEmbankment-JukeBoxMG_disk-light-programmer-animation_lm2";
    static constexpr const char* kDisk = "Disk";
    static constexpr const char* kNeedle = "Needle";
    static constexpr const char* kMusik = "Musik";
    static constexpr const char* kCoinVao = "Coin";
    static constexpr const char* kFireVao = "Fire";
    static constexpr const char* kReward = "CH1-CityEmbankment-JukeBoxMG_pickUpPatch_f";
    static constexpr const char* kFireCatcher = "CATHCER_CLICK_FIRE";
    static constexpr const char* kTakeCatcher = "CATHCER_CLICK_TAKE_INV";
    static constexpr const char* kGunNode = "CH1-CityEmbankment-JukeBoxMG_gun_f";
    // The four objects of the plate, which slide away together and come back for the music.
    static constexpr std::array<const char*, 4> kPlateObjects{kRecordLight, kCover, kDisk, kNeedle};

    // ---- Items ----
    static constexpr const wchar_t* kRecordItem = L"CH1-RECORD";
    static constexpr const wchar_t* kCoinItem = L"CH1-GOLD-COIN";
    static constexpr const wchar_t* kRewardItem = L"CH1-YELLOW-DOOR-PART";

    // ---- Saved state (scene values) ----
    static constexpr const wchar_t* kDiskInsertedKey = L"isInsertDisk";
    static constexpr const wchar_t* kRewardShownKey = L"is_play_move_item";
    static constexpr const char* kSwitcherKeyFormat = "SWITCHER_STAE_%d";
    static constexpr const wchar_t* kGunIndexKey = L"GUN_ROT_ANFLE_INDX";
    static constexpr const wchar_t* kGunDirectionKey = L"GUN_DIR_ANFLE_IR";

    // ---- Texts ----
    static constexpr const wchar_t* kRulesText = L"CH1_CITY_EMBAN_KMENT_JUKEBOX_MG_HINT";
    static constexpr const wchar_t* kInsertDiskText = L"CH1_CITY_EMBAN_KMENT_JUKEBOX_MG_INSERT_DISK";
    static constexpr const wchar_t* kInsertCoinText = L"CH1_CITY_EMBAN_KMENT_JUKEBOX_MG_INSERT_COIN";
    static constexpr const wchar_t* kDiskFirstText = L"CH1_CITY_EMBAN_KMENT_JUKEBOX_MG_FIRST_INSERT_DISK";
    static constexpr const wchar_t* kMistakeText = L"CH1_CITY_EMBAN_KMENT_JUKEBOX_MG_MISTAKE";

    // ---- Sounds and music ----
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_city.ogg";
    static constexpr const char* kInsertVinylSound = "CH1-CityEmbankment/insert_vinyl";
    static constexpr const char* kInsertCoinSound = "CH1-CityEmbankment/insert_coin";
    static constexpr const char* kOpenPlateSound = "CH1-CityEmbankment/open_mg_plate";
    static constexpr const char* kPlateMoveSound = "CH1-CityEmbankment/vynil_minigame_win_plate_move";
    static constexpr const char* kMistakeSound = "CH1-CityEmbankment/wood_mistake";
    static constexpr const char* kWinSound = "CH1-CityEmbankment/mg_win";
    static constexpr const char* kWinMusic = "CH1-CityEmbankment/vynil_minigame_win_music";
    static constexpr const char* kClickSound = "CH1-CityEmbankment/click_wood";
    static constexpr const char* kGunSound = "CH1-CityEmbankment/move_metal_latch";
    static constexpr const char* kImpactSound = "CH1-CityEmbankment/wood_impact_small";

    // ---- Hint actions ----
    static constexpr int kHintRecord = 122;
    static constexpr int kHintCoin = 123;
    static constexpr int kHintRewardShown = 124;
    static constexpr int kHintRewardTaken = 125;

    // ---- Scene events ----
    static constexpr int kEventLeave = 0;
    static constexpr int kEventPlateAway = 1;
    static constexpr int kEventNeedle = 2;
    static constexpr int kEventMusic = 3;

    // ---- Timing and placement ----
    static constexpr float kPlateSlide = 1024.0f;
    static constexpr float kPlateSeconds = 1.0f;
    static constexpr float kRecordFade = 0.5f;
    static constexpr float kRewardSeconds = 0.5f;
    static constexpr float kMusicAfterNeedle = 2.0f;
    static constexpr float kLeaveAfterReward = 0.5f;
    static constexpr float kLeaveSolved = 0.2f;
    static constexpr float kResetSeconds = 1.0f;
    // Music streams faded out when the juke-box plays, and the fade speeds.
    static constexpr int kFirstMusicStream = 4;
    static constexpr int kLastMusicStream = 23;
    static constexpr float kMusicFadeOutSpeed = 0.3f;
    static constexpr float kWinMusicFadeInSpeed = 5.0f;
    // The record light's wobble: a new tilt every this many ticks, within this many degrees.
    static constexpr int kWobbleTicks = 10;
    static constexpr float kWobbleDegrees = 1.8f;
    static constexpr float kWobbleSeconds = 0.1f;
    // The gun's aims after its first one (0, straight to the right), and its aim on a new game.
    static constexpr std::array<float, 6> kGunAngles{-15.0f, -30.0f, -45.0f, -60.0f, -75.0f, -90.0f};
    static constexpr int kGunDefaultIndex = 3;
    // The seed of the scene's generator (even: the first switcher stands in state A).
    static constexpr uint32_t kRandomSeed = 0;

    // One switcher of the table as BuildSwitchers makes it.
    struct SwitcherRow {
        int id;
        int kind; // 0 turning triangle, 1 sliding bar
        int orientation;
        float x, y;
    };
    static const std::array<SwitcherRow, 16> kSwitcherRows;
    static constexpr int kFixedWallCount = 28;

    CH1_CityEmbankmentJukeBox_MG(TideAppBase* app, const std::string& backSceneId);
    ~CH1_CityEmbankmentJukeBox_MG() override;
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void UpdateScene(double gameClock) override;
    void OnEvent(int id) override;
    // The gun's node becomes the gun; every other node is made as in any scene.
    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    // Marks the game skipped (stored 3) and plays the win.
    void Skip() override;
    // Switchers and gun back where a new game has them; a flying ball is lost.
    void Reset() override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;

    // ---- The table ----

    // Appends a wall and answers its id (the list's size before).
    int AddWall(FPoint normal, FPoint start, FPoint end);
    int AddWallByDirection(int code, FPoint start, FPoint end);
    WallSegment* FindWall(int id);
    const WallList& GetWalls() const { return m_walls; }
    // The fixed walls and the switchers.
    void BuildWalls();
    void BuildSwitchers();
    // Switchers and gun deaf / answering.
    void LockPieces();
    void UnlockPieces();
    // Every flying ball is lost.
    void RemoveBalls();
    // The fire catcher: the gun shoots.
    void Fire();
    // Draws the next 15-bit value of the scene's generator.
    int NextRandom();

    // ---- Told by the pieces ----

    void OnBallFired(Ball* ball);
    void OnMistake(Ball* ball);
    // The ball is in the pocket (or the game was skipped): the plate comes back and the music plays.
    void Win();
    // The reward was taken.
    void FinishReward();
    // The record went in (the locked phase).
    void OnRecordInserted();
    // The coin went in: the game runs.
    void OnCoinInserted();

    // ---- Pure table rules ----

    // The unit normal of a keypad direction code (8 up, 2 down, 4 left, 6 right, 7 9 1 3 the
    // diagonals); any other code gives (0, 0).
    static FPoint DirectionNormal(int code);
    static int AppendWall(WallList& walls, FPoint normal, FPoint start, FPoint end);
    // The 28 walls of the table itself, ids 0 .. 27.
    static void AppendFixedWalls(WallList& walls);
    // Whether the move from `position` by `velocity` properly crosses the wall's segment (enabled
    // or not).
    static bool MoveCrossesWall(FPoint position, FPoint velocity, const WallSegment& wall);
    // Bounces the move off an enabled wall it crosses: the velocity is mirrored when it runs against
    // the wall's normal, and the position goes to the contact point and on by the rest of the move.
    static bool BounceOffWall(FPoint& position, FPoint& velocity, const WallSegment& wall);
    // The next value of the generator x = 69069 x + 1, its low 15 bits.
    static int NextRandom(uint32_t& state);

    // ---- State for tests ----

    const std::vector<Switcher*>& GetSwitchers() const { return m_switchers; }
    Switcher* FindSwitcher(int id) const;
    Gun* GetGun() const { return m_gun; }
    const std::vector<Ball*>& GetBalls() const { return m_balls; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    bool IsWobbling() const { return m_wobble; }
    FPoint GetPlatePosition(const std::string& name) const;
    static std::wstring SwitcherKey(int id);

private:
    void SaveSwitchers();
    void LoadSwitchers();
    void ShowPlate();
    void PlayRecordLooping();
    void PlayWinMusic();
    void Leave();
    void ForgetBall(Ball* ball);

    WallList m_walls;
    std::vector<Switcher*> m_switchers;
    std::vector<Ball*> m_balls;
    Gun* m_gun = nullptr;
    ApplyObj* m_applyObj = nullptr;
    std::map<std::string, FPoint> m_platePositions;
    bool m_wobble = false;
    int m_wobbleCounter = 0;
    uint32_t m_random = kRandomSeed;
    // The win's plate and music are under way in this visit: no second win, skip or reset.
    bool m_winStarted = false;
};

} // namespace Tide
