#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The city square, where the bonus chapter ends. A crowbar lies there to take; the kraken guards the
// statue until the portable radio drives it off (its movie plays under a text-less monologue, and
// the submarine fights it from then on). The statue's close-up then opens: the crown put on the
// statue starts the final movie, after which the ending counts its achievements in the main game's
// save slot, marks the bonus game won in its own slot and shows the credits. A later entry after the
// end goes straight to the credits again.
//
// Only the current monologue is kept in memory; the look is rebuilt from the saved steps.
class CE_CitySquare : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CE-CitySquare";
    static constexpr const char* kBackSceneId = "CE-AncientCity";
    static constexpr const char* kStatueCloseUp = "CE-CitySquare-StatueCU";

    // Scene catchers.
    static constexpr const char* kKrakenCatcher = "CATCHER_KRAKEN";
    static constexpr const char* kStatueCatcher = "CATCHER_STATUE";
    static constexpr const char* kCrowbarCatcher = "CATCHER_TAKE_CROWBAR";
    static constexpr const char* kStatueCloseUpCatcher = "CATCHER_CU_STATUE";
    // The statue close-up's catcher.
    static constexpr const char* kCrownCatcher = "CU1_CATCHER_STATUE";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kCrowbarTakenKey = L"isTakenCrowbar";
    static constexpr const wchar_t* kRadioUsedKey = L"PM_isRadioUsed";
    static constexpr const wchar_t* kCrownUsedKey = L"PM_isCrownUsed";
    static constexpr const wchar_t* kFinalEndedKey = L"PM_isFinalCSEnded";
    // The ending's achievements have been counted (so a later entry does not count them again).
    static constexpr const wchar_t* kAchievementsCountedKey = L"PM_isAchievementsCounted";
    // Profile int of the bonus slot: the bonus game is won.
    static constexpr const wchar_t* kGameWonKey = L"IS_GAME_WIN_1113";

    // Items.
    static constexpr const wchar_t* kCrowbar = L"CE-CROWBAR";
    static constexpr const wchar_t* kRadio = L"CE-PORTABLE-RADIO";
    static constexpr const wchar_t* kCrown = L"CE-CROWN";
    static constexpr const wchar_t* kFigurine = L"CE-BOREAN-FIGURINE1";

    // Hint actions.
    static constexpr int kHintRadio = 342;
    static constexpr int kHintCrown = 343;
    static constexpr int kHintFigurine = 344;
    static constexpr int kHintCrowbar = 345;

    static constexpr int kKrakenMonolog = 0;
    static constexpr int kFinalMonolog = 1;
    static constexpr int kFinalEvent = 1;
    // The ending run again at an entry after the end.
    static constexpr int kFinishEvent = 2;
    // The main game's save slot, where the ending counts its achievements.
    static constexpr int kMainSlot = 0;
    static constexpr int kFirstAchievement = 3;
    static constexpr int kSecondAchievement = 5;
    static constexpr int kAchievementShowMode = 2;

    static constexpr const wchar_t* kUnderwaterAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";
    static constexpr const wchar_t* kKrakenAmbient = L"Res/Sounds/Music/ambients2/CE_Final_part1.ogg";
    static constexpr const wchar_t* kFinalAmbient = L"Res/Sounds/Music/ambients2/CE_Final_part2.ogg";

    CE_CitySquare(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    static bool IsRadioUsed();
    static void SetRadioUsed();
    static bool IsCrownUsed();
    static void SetCrownUsed();
    static void SetFinalCSEnded();

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void RefreshKraken();
    void RefreshStatue(float fadeTime);
    void RefreshCrowbar(float fadeTime);
    // The end of the bonus game: achievements in the main slot, the win in the bonus slot, credits.
    void FinishBonusGame();

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
