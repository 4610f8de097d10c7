#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The sunken ancient city of the bonus chapter, reached from the cleft. The first visit opens with
// the kraken's movie over a text-less monologue; afterwards a shoal of fish swims to and fro until
// the luminaire catches it. Two close-ups hold the puzzles: the wall paintings, where the missing
// part of the wall is put back, the wall opened and a crown piece taken; and the tablet, where a
// shovel lies and the gems turn the hologram of a Borean into a figurine to take. A teleport leads
// into the city's search.
//
// Only the opening's monologue is kept in memory: every entry and every step rebuild the look from
// the saved steps.
class CE_AncientCity : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CE-AncientCity";
    static constexpr const char* kBackSceneId = "CE-Cleft";
    static constexpr const char* kSearchId = "CE-AncientCity-AncientCityHO";
    static constexpr const char* kWallCloseUp = "CE-AncientCity-WallPaintingsCU";
    static constexpr const char* kTabletCloseUp = "CE-TabletCU";

    // Scene catchers.
    static constexpr const char* kFishCatcher = "CATCHER_CLICK_USE_LUMINARE";
    static constexpr const char* kWallCatcher = "CATCHER_ANCIENT_CITY_WALLPAINTINGS_CU";
    static constexpr const char* kTabletCatcher = "CATCHER_ANCIENT_CITY_TABLET_CU";
    static constexpr const char* kSearchCatcher = "CATCHER_TELEPORT_TO_HO";
    // Close-up catchers.
    static constexpr const char* kWallPartCatcher = "CATCHER_CLICK_USE_WALL_PART";
    static constexpr const char* kOpenWallCatcher = "CATCHER_CLICK_OPEN_WALL";
    static constexpr const char* kCrownCatcher = "CATCHER_CLICK_TAKE_CROWN";
    static constexpr const char* kShovelCatcher = "CATCHER_CLICK_TAKE_SHOWEL";
    static constexpr const char* kJewelsCatcher = "CATCHER_CLICK_USE_JEWELS";
    static constexpr const char* kBoreanCatcher = "CATCHER_CLICK_TAKE_BOREAN";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kFirstLoadKey = L"isFirstLoad";
    static constexpr const wchar_t* kLuminaireUsedKey = L"isLuminareUsed";
    static constexpr const wchar_t* kWallPartUsedKey = L"isWallPartused";
    static constexpr const wchar_t* kWallClickedKey = L"isWallClicked";
    static constexpr const wchar_t* kCrownTakenKey = L"isCrownTaked";
    static constexpr const wchar_t* kShovelTakenKey = L"isShowelTaked";
    static constexpr const wchar_t* kJewelsUsedKey = L"isJewelsUSed";
    static constexpr const wchar_t* kBoreanFirstShowKey = L"isBoreanFirstShow";
    static constexpr const wchar_t* kBoreanTakenKey = L"isBoreanTaked";
    static constexpr const wchar_t* kSearchCompleteKey = L"CE-AncientCity-AncientCityHO_complete_no_object_name";

    // Items.
    static constexpr const wchar_t* kLuminaire = L"CE-LUMINAIRE";
    static constexpr const wchar_t* kFishesLuminaire = L"CE-FISHES-LUMINAIRE";
    static constexpr const wchar_t* kWallPart = L"CE-PART-OF-WALL";
    static constexpr const wchar_t* kGems = L"CE-GEMS";
    static constexpr const wchar_t* kCrownPiece = L"CE-PIECE-OF-CROWN";
    static constexpr const wchar_t* kShovel = L"CE-SHOVEL";
    static constexpr const wchar_t* kFigurine = L"CE-BOREAN-FIGURINE2";

    // Hint actions.
    static constexpr int kHintShovel = 377;
    static constexpr int kHintGems = 378;
    static constexpr int kHintFigurine = 379;
    static constexpr int kHintLuminaire = 380;
    static constexpr int kHintFishes = 381;
    static constexpr int kHintSearch = 382;
    static constexpr int kHintWallPart = 383;
    static constexpr int kHintOpenWall = 384;
    static constexpr int kHintCrownPiece = 385;

    static constexpr int kOpeningMonolog = 0;
    // The ambient of the city, looped at every entry and again after the opening.
    static constexpr const wchar_t* kUnderwaterAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";
    static constexpr const wchar_t* kOpeningAmbient = L"Res/Sounds/Music/ambients2/CE_Kraken_goes_to_city.ogg";

    CE_AncientCity(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    static bool IsWallPartUsed();
    static bool IsWallClicked();
    static bool IsCrownTaken();
    static bool IsShovelTaken();
    static bool IsJewelsUsed();
    static bool IsBoreanTaken();
    static bool IsLuminaireUsed();
    static bool IsHiddenObjectSceneComplete();

    // ---- Overrides ----

    void InitScene() override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnVaoEventEnd(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void UpdateLocation();
    void UpdateWallPaintingsCloseUp(float fadeTime);
    void UpdateTabletCloseUp(float fadeTime);

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
