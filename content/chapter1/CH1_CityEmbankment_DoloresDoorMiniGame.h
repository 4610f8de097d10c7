#pragma once
#include "scenes/MgToolButtonListener.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class MgToolButtonExt;
class SceneLightMap;
class VertexAnimObj;

// The lock of Dolores's door on the city embankment. Two parts of the lock are missing (the yellow
// and the violet one, applied from the inventory in either order); with both in place the two halves
// of a cover slide away from a 10 x 10 maze, in which a chip is steered with four arrow buttons. The
// chip must take all twelve pearls and end on the exit cell: then the door opens, its lamps light and
// the game returns to the embankment by itself. The chip's cell and the pearls taken are saved after
// every move.
class CH1_CityEmbankment_DoloresDoorMiniGame : public MiniGameSceneBase, public MgToolButtonListener {
public:
    class ApplyObj;
    class Board;
    class BoardGemObj;
    class Maze;

    static constexpr const char* kSceneId = "CH1-CityEmbankment-DoloresDoorMG";
    static constexpr const char* kParentId = "CH1-CityEmbankment";

    // ---- Items, keys, hints ----

    static constexpr const wchar_t* kYellowPart = L"CH1-YELLOW-DOOR-PART";
    static constexpr const wchar_t* kVioletPart = L"CH1-VIOLET-DOOR-PART";
    static constexpr const wchar_t* kYellowPlacedKey = L"IS_YELLOWPART_IN_DOLORESDOOR_MG_PLACED";
    static constexpr const wchar_t* kVioletPlacedKey = L"IS_VIOLETPART_IN_DOLORESDOOR_MG_PLACED";
    static constexpr const wchar_t* kChipColumnKey = L"gameObjPosX";
    static constexpr const wchar_t* kChipRowKey = L"gameObjPosY";
    // Followed by the pearl's number in two digits.
    static constexpr const wchar_t* kPearlKeyPrefix = L"gameObj-";
    static constexpr int kYellowHint = 137;
    static constexpr int kVioletHint = 138;
    static constexpr int kWinHint = 139;

    // ---- Sounds, music, texts ----

    static constexpr const char* kInsertSound = "CH1-CityEmbankment/insert_medal";
    static constexpr const char* kButtonSound = "CH1-CityEmbankment/metal_button_game";
    static constexpr const char* kPearlSound = "CH1-CityEmbankment/mg_metal_button_take";
    static constexpr const char* kOpenSound = "CH1-CityEmbankment/open_mg_plate";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_city.ogg";
    static constexpr const wchar_t* kRulesText = L"CH1_CityEmbankment_DoloresDoorMiniGame";

    // ---- Scene objects ----

    static constexpr const char* kYellowSprite =
        "CH1-CityEmbankment-DoloresDoorMG_Dolores-door-part-yellow_f";
    static constexpr const char* kVioletSprite =
        "CH1-CityEmbankment-DoloresDoorMG_Dolores-door-part-violet_f";
    static constexpr const char* kCoverLeft =
        "CH1-CityEmbankment-DoloresDoorMG_programmer-animation-cover-left-side_f";
    static constexpr const char* kCoverRight =
        "CH1-CityEmbankment-DoloresDoorMG_programmer-animation-cover-right-side_f";
    static constexpr const char* kCoverPatch =
        "CH1-CityEmbankment-DoloresDoorMG_programmer-animation-patch-cover_f";
    static constexpr const char* kCoverLight =
        "CH1-CityEmbankment-DoloresDoorMG_programmer-animation-light-from-cover_lm2";
    static constexpr const wchar_t* kFinalAnimation = L"MgDoloresFinal";
    static constexpr int kFinalLayer = 24;
    // Where the cover halves slide to.
    static constexpr float kCoverLeftX = -400.0f;
    static constexpr float kCoverRightX = 1660.0f;
    static constexpr float kCoverY = 384.0f;

    // ---- Timing ----

    static constexpr float kPartFadeSeconds = 0.5f;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kCoverSeconds = 1.0f;
    static constexpr float kCoverDelay = 0.7f;
    static constexpr float kLeaveDelay = 3.0f;
    static constexpr float kSolvedLeaveDelay = 0.2f;
    static constexpr float kSkipSeconds = 1.0f;
    static constexpr float kResetSeconds = 1.0f;

    // Scene events.
    enum Event { kEventWin = 0, kEventLeave = 1, kEventOpenCover = 2, kEventMoveDone = 3 };
    // The arrow buttons' ids.
    enum ButtonId { kButtonLeft = 2, kButtonRight = 3, kButtonUp = 4, kButtonDown = 5 };

    explicit CH1_CityEmbankment_DoloresDoorMiniGame(TideAppBase* app);
    ~CH1_CityEmbankment_DoloresDoorMiniGame() override;
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    // The arrow buttons, the pearl template and the lights are made here.
    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    // The board as saved, and the click area while parts are missing.
    void InitScene() override;
    void OnEvent(int id) override;
    // The pearls are taken and the chip stands on the exit; the win follows after a second.
    void Skip() override;
    // Every piece back on its start.
    void Reset() override;
    // An arrow: the chip steps that way.
    void OnToolButtonAction(int id, MgToolButtonExt* button) override;
    void DeleteObject(BaseGameObj* obj) override;

    // ---- The game ----

    // Slides the cover halves away over `seconds` (at once when not positive); input comes back when
    // they are gone.
    void OpenCover(float seconds);
    // A part was applied; with both in place the game starts and the cover opens.
    void OnPartPlaced(bool yellow);
    static bool IsPartPlaced(bool yellow);

    Board* GetBoard() const { return m_board; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    // The arrow button of that id, or null.
    MgToolButtonExt* GetButton(int id) const;
    SceneLightMap* GetChipLight() const { return m_chipLight; }
    SceneLightMap* GetCoverLight() const { return m_coverLight; }
    const std::vector<SceneLightMap*>& GetFinishLamps() const { return m_finishLamps; }
    AnimSprite* GetPearlTemplate() const { return m_pearlTemplate; }
    VertexAnimObj* GetFinal() const { return m_final; }
    AnimSprite* GetCoverHalf(bool left) const { return left ? m_coverLeft : m_coverRight; }

private:
    // Paused, its pending steps dropped, transparent at once.
    static void Darken(SceneLightMap* light);
    void PressBackCatcher();

    std::array<MgToolButtonExt*, 4> m_buttons{};
    AnimSprite* m_pearlTemplate = nullptr;
    SceneLightMap* m_coverLight = nullptr;
    SceneLightMap* m_chipLight = nullptr;
    std::vector<SceneLightMap*> m_finishLamps;
    AnimSprite* m_yellowPart = nullptr;
    AnimSprite* m_violetPart = nullptr;
    AnimSprite* m_coverLeft = nullptr;
    AnimSprite* m_coverRight = nullptr;
    VertexAnimObj* m_final = nullptr;
    Board* m_board = nullptr;
    ApplyObj* m_applyObj = nullptr;
};

} // namespace Tide
