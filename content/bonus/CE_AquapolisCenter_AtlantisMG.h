#pragma once
#include "core/FPoint.h"
#include "scenes/MiniGameSceneBase.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tide {

class QuenScene;
class TideAppBase;
class VertexAnimObj;

// The Atlantis device of the Aquapolis centre. Two metal doors keep it shut until both coats of arms
// are in their sockets; then the doors open on a board of bubbles laid out on a hexagonal grid. Three
// pieces wait above the board; a piece dropped on a bubble lights every bubble along its rays. With
// every bubble of a level lit the next level's bubbles fade in and the pieces fly home; after the third
// level the doors close, the final light comes up and the player is back in the centre.
//
// The rules below (the cells of each level, the rays of each piece type, the nearest free cell, the
// packed cell of a saved piece) work without a scene, so that the board and the tests share them.
class CE_AquapolisCenter_AtlantisMG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Board;
    class FakeDraggerObj;
    class GameObj;

    static constexpr const char* kSceneId = "CE-AquapolisCenter-AtlantisMG";
    static constexpr const char* kBackSceneId = "CE-AquapolisCenter";
    static constexpr int kLevels = 3;
    static constexpr int kPieces = 3;
    static constexpr int kPieceTypes = 5;
    // A ray reaches this many steps beyond the piece's own cell.
    static constexpr int kRaySteps = 10;
    // A piece at home is saved as this packed cell.
    static constexpr int kHomeValue = 65535;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kCoat1 = L"CE-ATLANTIS-COAT1";
    static constexpr const wchar_t* kCoat2 = L"CE-ATLANTIS-COAT2";
    static constexpr const wchar_t* kRulesText = L"CE_AquapolisCenter_AtlantisMG";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/aquapolis_amb.ogg";
    static constexpr const char* kInsertCoatSound = "CE-AquapolisCenter/insert_atlant";
    static constexpr const char* kTakeSound = "CE-AquapolisCenter/take_pop";
    static constexpr const char* kDropSound = "CE-AquapolisCenter/insert_pop";
    static constexpr const char* kNextLevelSound = "CE-AquapolisCenter/mg_change_task";
    static constexpr const char* kCloseSound = "CE-AquapolisCenter/close_metal_slide";
    static constexpr const char* kOpenSound = "CE-AquapolisCenter/open_metal_slide";
    static constexpr int kHintCoat1 = 454;
    static constexpr int kHintCoat2 = 455;
    static constexpr int kHintWon = 456;

    // ---- Saved values (scene-scoped) ----

    // The item CE-ATLANTIS-COAT2 fills the left socket, CE-ATLANTIS-COAT1 the right one.
    static constexpr const wchar_t* kLeftKey = L"IS_LEFT_ATLANT_INSERTED";
    static constexpr const wchar_t* kRightKey = L"IS_RIGHT_ATLANT_INSERTED";
    static constexpr const wchar_t* kLevelKey = L"GameLevel";
    // "Obj-<id>": the packed cell of piece `id`.
    static std::wstring PieceKey(int id);

    // ---- Named objects ----

    static constexpr const char* kDoors = "CE-AquapolisCenter-AtlantisMG_doors_f";
    // The left socket's picture is COAT1's, the right one's COAT2's.
    static constexpr const char* kCoat1Picture = "CE-AquapolisCenter-AtlantisMG_CE-ATLANTIS-COAT1_f";
    static constexpr const char* kCoat2Picture = "CE-AquapolisCenter-AtlantisMG_CE-ATLANTIS-COAT2_f";
    static constexpr const char* kDoorRight = "DoorR_VAO";
    static constexpr const char* kDoorLeft = "DoorL_VAO";
    static constexpr const char* kWater1 = "CE-AquapolisCenter-AtlantisMG_voda1_f";
    static constexpr const char* kWater2 = "CE-AquapolisCenter-AtlantisMG_voda2_f";
    static constexpr const char* kLevelLights[kLevels] = {"CE-AquapolisCenter-AtlantisMG_svet-level1-add_f",
                                                          "CE-AquapolisCenter-AtlantisMG_svet-level2-add_f",
                                                          "CE-AquapolisCenter-AtlantisMG_svet-level3-add_f"};
    static constexpr const char* kFinalLight = "CE-AquapolisCenter-AtlantisMG_svet-fina-add_f";

    // ---- Pictures set by resource name ----

    static constexpr const char* kBubbleImage = "IMAGE_CE-AquapolisCenter-AtlantisMG_bubble_f";
    static constexpr const char* kBubbleGlowImage =
        "IMAGE_CE-AquapolisCenter-AtlantisMG_svet-bubble-blue-choice-add_a";
    // With the piece type 0 .. 4.
    static constexpr const char* kPieceImageFormat = "IMAGE_CE-AquapolisCenter-AtlantisMG_bubble-killer%d_a";
    static constexpr const char* kPieceGlowImage =
        "IMAGE_CE-AquapolisCenter-AtlantisMG_svet-bubble-killer1-add_a";

    enum Event {
        kEventFinish = 0,
        kEventOpenDoors = 1,
        kEventLeave = 2,
        kEventDropCheck = 3,
        kEventWaterA = 4,
        kEventWaterB = 5
    };

    // ---- The board's rules ----

    struct CellSpec {
        int col;
        int row;
        float x;
        float y;
    };
    // A piece's type and the cell (col, row) the level's solution puts it on.
    struct PieceSetup {
        int type;
        int col;
        int row;
    };
    // A piece standing on a cell of a level.
    struct Placement {
        int type;
        int col;
        int row;
    };

    // The cells of a level, row by row and left to right (the search order of ties); empty for a level
    // out of 0 .. 2. Each level uses doubled columns: the neighbours of (c, r) are (c +/- 2, r) and
    // (c +/- 1, r +/- 1).
    static const std::vector<CellSpec>& LevelCells(int level);
    // The index of the cell (col, row) in LevelCells(level), -1 when the level has none there.
    static int CellIndex(int level, int col, int row);
    // The ray directions (dx, dy) of a piece type, in their order; empty for a type out of 0 .. 4.
    static const std::vector<std::pair<int, int>>& Directions(int type);
    // The type and solution cell of `piece` on `level` (type -1 out of range).
    static PieceSetup LevelSetup(int level, int piece);
    // The cells (indices into LevelCells) a piece of `type` on (col, row) lights: for each direction the
    // steps 0 .. kRaySteps, in walk order, each cell once.
    static std::vector<int> RayCells(int level, int type, int col, int row);
    // Which cells of the level the placements light, by cell index.
    static std::vector<bool> LitCells(int level, const std::vector<Placement>& placements);
    // Every cell of the level is lit by the placements.
    static bool LightsWholeLevel(int level, const std::vector<Placement>& placements);
    // The cell whose centre lies nearest (x, y) among those not marked in `occupied` (by index; a short
    // list leaves the rest free): the first of equal distances; -1 when every cell is occupied.
    static int NearestFreeCell(int level, float x, float y, const std::vector<bool>& occupied);
    // The saved form of a cell: (col & 255) << 8 | (row & 255); home (-1, -1) is 65535.
    static int PackCell(int col, int row);
    // The two bytes of a saved value, each read as a signed 8-bit number (255 reads as -1).
    static std::pair<int, int> UnpackCell(int value);
    // The drop area in the dragger's normalised coordinates (-1 .. 1 across the screen).
    static const std::vector<FPoint>& DropArea();
    static bool InDropArea(float localX, float localY);

    explicit CE_AquapolisCenter_AtlantisMG(TideAppBase* app);
    ~CE_AquapolisCenter_AtlantisMG() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void DeleteObject(BaseGameObj* obj) override;

    // ---- State for tests ----

    Board* GetBoard() const { return m_board.get(); }
    FakeDraggerObj* GetDragger() const { return m_dragger; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    BaseGameObj* GetFinalLight() const { return m_finalLight; }

private:
    friend class ApplyObj;
    friend class FakeDraggerObj;
    // Both coats are in: the doors open after 0.5 s and the board waits for them.
    void Unlock();
    // A coat of arms from the hand into its socket.
    void InsertCoat(const std::wstring& item);
    void OnDropCheck();
    // The right door has finished: closed after the win (the final light, then back to the centre),
    // open after the unlock (the board takes input).
    void OnDoorsDone();
    void FadeObject(const char* name, int alpha, float seconds);

    std::unique_ptr<Board> m_board;
    FakeDraggerObj* m_dragger = nullptr;
    ApplyObj* m_applyObj = nullptr;
    BaseGameObj* m_finalLight = nullptr;
};

} // namespace Tide
