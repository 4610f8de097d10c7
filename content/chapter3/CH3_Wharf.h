#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The wharf of chapter 3, below the Aquapolis centre. The harpoon gun (a mini-game) lays a girder
// over the broken bridge, which opens the way to the fishing village; a search lies on the pier; the
// bait and a piece of the decoder lie about. Once the source of Aquapolis has been stolen a submarine
// surfaces (until the sea hall has been entered). The trawler takes the minefield map and the fuel,
// in either order, and its engine button sends it through the minefield in a movie, which opens the
// way out to Vasco's schooner.
//
// Nothing but the departure's monologue is kept in memory: InitScene rebuilds the location and
// UpdateTrawlerCloseUp the trawler from the saved steps. The harpoon game's result is taken once per
// state through the location's guard flags.
class CH3_Wharf : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH3-Wharf";
    static constexpr const char* kBackSceneId = "CH3-AquapolisCenter";
    static constexpr const char* kMiniGameId = "CH3-Wharf-MG-Harpoon";
    static constexpr const char* kSearchId = "CH3-WharfHO";
    static constexpr const char* kTrawlerCloseUp = "CH3-Wharf-CU-tralshik";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kMiniGameSeenKey = L"IS_MG_Activated";
    static constexpr const wchar_t* kHarpoonWonKey = L"IS_MG_HARPOON_WIN";
    static constexpr const wchar_t* kSubmarineKey = L"IS_SUBMARINE";
    static constexpr const wchar_t* kMapAddedKey = L"IS_MAP_ADDED";
    static constexpr const wchar_t* kFuelAddedKey = L"IS_CAN_WITH_FUEL_ADDED";
    static constexpr const wchar_t* kButtonPushedKey = L"IS_BUTTON_PUSHED";
    // Profile bools other places write.
    static constexpr const wchar_t* kSeaHallVisitedKey = L"Is_first_visit_sea_hall";
    static constexpr const wchar_t* kSourceStolenKey = L"CH3_AquapolisCenter_IS_SOURCE_STOLEN";

    // Items.
    static constexpr const wchar_t* kMap = L"CH3-MINEFIELD-MAP";
    static constexpr const wchar_t* kFuel = L"CH3-CAN-WITH-FUEL";
    static constexpr const wchar_t* kBait = L"CH3-BAIT";
    static constexpr const wchar_t* kDecoder = L"CH3-DECODER";

    // Hint actions and the journal.
    static constexpr int kHintBait = 283;
    static constexpr int kHintDecoder = 284;
    static constexpr int kHintSearch = 285;
    static constexpr int kHintMap = 286;
    static constexpr int kHintFuel = 287;
    static constexpr int kHintButton = 288;
    static constexpr int kNoteSubmarine = 42;

    // Timed events and the departure's monologue.
    static constexpr int kEventDeparture = 0;
    static constexpr int kEventFuel = 1;
    static constexpr int kDepartureMonolog = 0;

    CH3_Wharf(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Update routine ----

    // The trawler's close-up (when it is the open one) and the trawler's part of the wharf, from the
    // map, the fuel and the engine button; `announce` greets the player in the opened close-up.
    void UpdateTrawlerCloseUp(float fadeTime, bool announce);

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void ReactToHarpoonGame();
    void ShowSubmarine();
    void ShowHarpoonResult();
    void CreateClouds();
    void EndPouring();

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
