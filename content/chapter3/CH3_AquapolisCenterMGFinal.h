#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class QuenScene;
class TideAppBase;
class VertexAnimObj;

// The last puzzle of the main game, in the heart of Aquapolis. The sceptre unlocks it; then four
// boards of gems are cleared by chain reactions. A grid of 6 x 5 cells holds gems of four grades; a
// click spends one drop of the board's allowance and raises one gem a grade; a gem raised past the
// fourth grade bursts and sends a drop to the nearest gem in each of the four directions, raising
// those in turn. A board is cleared when no gem is left; out of drops with gems left, it starts
// again. The fourth board cleared (or a skip) plays the final movie and leaves for the credits.
class CH3_AquapolisCenterMGFinal : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Diamond;

    static constexpr const char* kSceneId = "CH3-AquapolisCenterMGFinal";
    static constexpr const char* kBackSceneId = "CH3-AquapolisCenter";

    // ---- The board ----

    static constexpr int kColumns = 6;
    static constexpr int kRows = 5;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kLevels = 4;
    // Grades: 0 an empty cell, 1 violet, 2 yellow, 3 green, 4 red, 5 burst.
    static constexpr int kEmpty = 0;
    static constexpr int kTopGrade = 4;
    static constexpr int kBurst = 5;
    enum Direction { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };
    static constexpr int kDirections = 4;
    static constexpr float kDropSpeed = 3.0f;

    using Board = std::array<int, kCells>;
    // The start board of `level` (0..3; any other gives the first) and its allowance of drops.
    static const Board& LevelBoard(int level);
    static int LevelDrops(int level);
    static float CellX(int cell);
    static float CellY(int cell);
    // The nearest cell from `cell` in `direction` whose gem has a grade 1..4 (empty and burst cells
    // are passed over), or -1.
    static int FindNeighbour(const Board& board, int cell, int direction);
    // No gem of grade 1..4 is left.
    static bool IsClear(const Board& board);
    static bool IsGemGrade(int grade) { return grade >= 1 && grade <= kTopGrade; }

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kScepter = L"CH3-POSEIDON-SCEPTER";
    static constexpr const wchar_t* kRulesText = L"CH3_AquapolisCenterMGFinal_RULES";
    static constexpr const wchar_t* kUseScepterText = L"BB_CH3_AquapolisCenterMGFinal_USE_SCEPETR";
    static constexpr const wchar_t* kTryAgainText = L"CH3_AquapolisCenterMGFinal_TRY_AGAIN_BB";
    static constexpr const char* kInsertSound = "CH3-AquapolisCenter/insert_trident";
    static constexpr const char* kClickSound = "CH3-AquapolisCenter/click_gem";
    static constexpr const char* kBurstSound = "CH3-AquapolisCenter/expl_gem";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";
    static constexpr const wchar_t* kFinalMusic = L"Res/Sounds/Music/ambients2/Ch3_final.ogg";
    static constexpr int kHintScepter = 315;
    static constexpr int kHintWon = 316;
    // The achievement counter of the won main game, and where its pop-up may show.
    static constexpr int kGameWonCounter = 1;
    static constexpr int kGameWonShowMode = 2;
    static constexpr const wchar_t* kGameWonKey = L"IS_GAME_WIN_1113";

    // ---- Saved values (scene-scoped) ----

    static constexpr const wchar_t* kScepterUsedKey = L"IS_SCEPTER_USED";
    static constexpr const wchar_t* kSavedKey = L"MG_SAVE";
    static constexpr const wchar_t* kLevelKey = L"MG_LEVEL";
    static constexpr const wchar_t* kDropsKey = L"MG_DROP_COUNT";
    static std::wstring CellKey(int cell);

    // ---- Named objects and pictures ----

    static constexpr const char* kBackground = "CH3-AquapolisCenterMGFinal_fon_f";
    static constexpr const char* kFinal = "CH3-AquapolisCenterMGFinal_fon-final_a";
    static constexpr const char* kFinal2 = "CH3-AquapolisCenterMGFinal_fon-final2_f";
    static constexpr const char* kShell = "CH3-AquapolisCenterMGFinal_fon-rak_f";
    static constexpr const char* kBoardBack = "CH3-AquapolisCenterMGFinal_fon2_f";
    static constexpr const char* kFrame = "CH3-AquapolisCenterMGFinal_fon-ramka_f";
    static constexpr const char* kShellLight = "CH3-AquapolisCenterMGFinal_svet-rak_a";
    static std::string LevelLight(int number); // 1..4
    static constexpr const char* kVaoBase = "vao_BreakUpOsnovanie";
    static constexpr const char* kVaoMiddle = "vao_BreakUpSloySredniy";
    static constexpr const char* kVaoTop = "vao_BreakUpSloyVerhniy";
    static constexpr const char* kDust = "part_Dust";
    static constexpr const char* kMovie = "video_final";
    static constexpr const char* kDropImage = "IMAGE_CH3-AquapolisCenterMGFinal_DROP";
    static constexpr const char* kBlackImage = "IMAGE_FG_BLACK";
    static constexpr const wchar_t* kBlast = L"CH3-AquapolisCenterMGFinal/JewelBlast";
    static std::string CounterImage(int drops);
    static std::string GemImage(int grade); // empty for grades without a picture
    static float GemWidth(int grade);
    static float GemHeight(int grade);

    enum Event {
        kEventNextLevel = 0,
        kEventEnding = 1,
        kEventInputBack = 3,
        kEventRestart = 4,
        kEventLightsBlink = 5,
        kEventFrameAway = 6,
        kEventUnlocked = 7,
        kEventDust = 8,
        // One step of a blinking light: shown on even steps, hidden on odd ones.
        kEventBlinkStep = 20,
    };
    static constexpr int kEndMonolog = 0;

    explicit CH3_AquapolisCenterMGFinal(TideAppBase* app);
    ~CH3_AquapolisCenterMGFinal() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;
    void DeleteObject(BaseGameObj* obj) override;

    // ---- The board ----

    // A fresh board of the current level.
    void StartLevel();
    // The saved board, or the first one; a damaged saved board is logged and a fresh one of its
    // (clamped) level is started.
    void LoadBoard();
    void SaveBoard();
    bool IsBoardClear() const;
    void UpdateDropCounter();
    // The grade of every cell now (0 where no gem stands).
    Board GetGrades() const;
    Diamond* GetDiamond(int cell) const;

    // ---- What the gems and drops ask ----

    // A single left click on a gem while drops are left.
    void OnGemClicked(Diamond* gem);
    // A gem bursts: its drops go out to its neighbours.
    void OnGemBurst(Diamond* gem);
    // A drop reached the gem it flew to.
    void OnDropArrived(BaseGameObj* drop, int sender, int direction);

    // ---- State for tests ----

    int GetLevel() const { return m_level; }
    int GetDropsLeft() const { return m_dropsLeft; }
    int GetDropsInFlight() const { return m_dropsInFlight; }
    int GetFinishedBoards() const { return m_finishedBoards; }
    const std::vector<Diamond*>& GetDiamonds() const { return m_diamonds; }
    AnimSprite* GetDropCounter() const { return m_counter; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    bool IsEndingStarted() const { return m_endingStarted; }
    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    friend class ApplyObj;
    void UseScepter();
    // Runs once after a click or a drop's arrival: when nothing flies any more, the board is saved and
    // its outcome played.
    void CheckEndOfMove();
    void FinishBoard();
    void Blink(const std::vector<std::string>& names);
    void RemoveGems();
    void CreateGems(const Board& grades);
    void StartEnding();

    std::vector<Diamond*> m_diamonds;
    std::vector<BaseGameObj*> m_drops;
    int m_level = 0;
    int m_dropsLeft = 0;
    int m_dropsInFlight = 0;
    // Boards finished since the scene was entered (each board once).
    int m_finishedBoards = 0;
    AnimSprite* m_counter = nullptr;
    AnimSprite* m_black = nullptr;
    ApplyObj* m_applyObj = nullptr;
    CutSceneMonolog::Ref m_monolog;
    std::vector<std::string> m_blinking;
    int m_blinkStep = 0;
    bool m_endingStarted = false;
};

} // namespace Tide
