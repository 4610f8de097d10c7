#pragma once
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;
class VaoDoors;

// The city outskirts, up the street from the embankment. In the box the lever jack lies on the lid;
// the oyster plate set into the box's lock and a second click open it, and the net inside is taken.
// The morning star breaks the planks over the showcase (a movie), behind which a search waits. The
// notice board holds the bolt and a newspaper and a ticket to read. The museum door is locked by the
// mermaid's elevator (a mini-game); once that is won the door opens into the museum. The road on the
// left leads down to the fishing village.
//
// Nothing is kept in memory: the saved steps rebuild the look through the four refresh routines at
// every entry.
class CH1_CityOutskirts : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH1-CityOutskirts";
    static constexpr const char* kBackSceneId = "CH1-CityEmbankment";
    static constexpr const char* kMiniGameId = "CH1-CityOutscirts-MermaidMG";
    static constexpr const char* kHidenSceneId = "CH1-CityOutskirts-HO";
    static constexpr const char* kBoxCloseUp = "CH1-CityOutskirts-BoxCU";
    static constexpr const char* kShowcaseCloseUp = "CH1-CityOutskirts-ShowcaseCU";
    static constexpr const char* kWarningCloseUp = "CH1-CityOutskirts-WarningCU";
    static constexpr const char* kNewspaperCloseUp = "CH1-CityOutskirts-WarningNewspaperCU";
    static constexpr const char* kTicketCloseUp = "CH1-CityOutskirts-WarningTicketCU";

    // Saved state.
    static constexpr const wchar_t* kLeverPickUpKey = L"isLeverPickUp";
    static constexpr const wchar_t* kOystersUsedKey = L"isOystersUsed";
    static constexpr const wchar_t* kBoxOpenKey = L"isSecondBoxClick";
    static constexpr const wchar_t* kNetPickUpKey = L"isNetPickUp";
    static constexpr const wchar_t* kMorgenUsedKey = L"isMorgenUsed";
    static constexpr const wchar_t* kBoltUsedKey = L"isBoltUsed";
    static constexpr const wchar_t* kDoorOpenedKey = L"isSceneLoadFromGame";

    // Hint actions.
    static constexpr int kHintLever = 8;
    static constexpr int kHintOysters = 9;
    static constexpr int kHintNet = 10;
    static constexpr int kHintMorgen = 11;
    static constexpr int kHintSearchDone = 12;
    static constexpr int kHintBolt = 13;

    // The journal note of the newspaper and the ticket on the board.
    static constexpr int kNoteBoard = 5;

    // The timed event that gives the input back after reading the board.
    static constexpr int kEventInputBack = 0;
    static constexpr float kStepFade = 0.5f;

    CH1_CityOutskirts(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnMovieFinished(MovieObj* movie) override;

    // ---- Refresh routines ----

    void RefreshBox(float fadeTime);
    void RefreshOutside(float fadeTime);
    void RefreshShowcase(float fadeTime);
    void RefreshWarning(float fadeTime);

    // ---- State for tests ----

    VaoDoors* GetMuseumDoor() const { return m_museumDoor; }

private:
    void GiveItem(const wchar_t* id);
    void ShowcaseMovieDone();

    VaoDoors* m_museumDoor = nullptr;
};

} // namespace Tide
