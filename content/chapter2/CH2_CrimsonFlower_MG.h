#pragma once
#include "core/FPoint.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class TideAppBase;
class UniversalDragger;

// The crimson flower's pot on the peak, held by a net of roots: fourteen loose root points, joined
// in a chain, to an outer ring of twenty fixed anchors and across by four chords, and an inner ring
// of twelve anchors whose lines are not drawn. The player drags the loose points (they stay inside
// the outer ring) until no root line crosses another; crossing lines are tinted red. Then the roots
// fade, the pot rises, and a click with an empty hand takes it ("CH2-BOWLER") and leads back to the
// peak. There is no lock: the first visit starts the game.
//
// Every root's place is saved under "ROOT_POS_X_%d" / "ROOT_POS_Y_%d" with its index. The rules of
// the net (which lines cross) are plain functions on points, so that they can be run without a scene.
class CH2_CrimsonFlower_MG : public MiniGameSceneBase {
public:
    class Root;
    class Line;

    static constexpr const char* kSceneId = "CH2-CrimsonFlowerMG";
    static constexpr const char* kBackSceneId = "CH2-Peak";

    // ---- Items, texts, sounds, hints, named objects ----

    static constexpr const wchar_t* kBowl = L"CH2-BOWLER";
    static constexpr const wchar_t* kRulesText = L"CH2_CRIMSON_FLOWER_MG_HINT";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
    static constexpr const char* kDragSound = "CH2-Peak/rubber_move";
    static constexpr const char* kSolvedSound = "CH2-Peak/win_bucket";
    static constexpr const char* kPot = "CH2-CrimsonFlowerMG_pot_f";
    static constexpr const char* kKnots = "CH2-CrimsonFlowerMG_nodes_f";
    static constexpr const char* kRaisedPot = "CH2-CrimsonFlowerMG_pot-up_f";
    static constexpr const char* kFlower = "CH2-CrimsonFlowerMG_CH2-PURPLE-FLOWER_o";
    static constexpr const char* kVaseCatcher = "CATHCER_CLICK_TAKE_VASE";
    static constexpr const char* kFlowerCatcher = "CATHCER_CLICK_TAKE_FLOWER";
    static constexpr const char* kLineImage = "IMAGE_CH2-CrimsonFlowerMG_root-line_f";
    static constexpr int kHintSolved = 213;
    static constexpr int kHintPotTaken = 214;

    // ---- Saved values ----

    static constexpr const wchar_t* kOpenVaseKey = L"isOpenVase";
    static constexpr const wchar_t* kTakenVaseKey = L"isTakenVase";
    static std::wstring RootXKey(int index);
    static std::wstring RootYKey(int index);

    // ---- Timed events ----

    enum Event { kEventLeave = 0, kEventResetEnd = 1, kEventSkipEnd = 2 };

    // ---- The net's rules ----

    static constexpr int kLooseRootCount = 14;
    static constexpr int kOuterRingFirst = 100;
    static constexpr int kOuterRingCount = 20;
    static constexpr int kInnerRingFirst = 200;
    static constexpr int kInnerRingCount = 12;
    static constexpr float kGlideSeconds = 1.0f;
    static constexpr float kSolvedLockSeconds = 1.0f;

    // A root line of the graph: its two root indices and whether it is drawn.
    struct Edge {
        int a;
        int b;
        bool visible;
    };
    // A root's place in one of the two tables (start, solution).
    struct Place {
        int index;
        float x;
        float y;
    };
    // A line on the board: the indices of its ends (lines with a common end never cross) and their
    // places.
    struct Segment {
        int rootA;
        int rootB;
        FPoint a;
        FPoint b;
    };

    // The 78 lines, in the order they are built.
    static const std::vector<Edge>& LineGraph();
    static const std::array<Place, kLooseRootCount>& StartPlaces();
    static const std::array<Place, kLooseRootCount>& SolutionPlaces();
    // The root index a node name gives: the last two characters of a loose root ("RootPoint"), the
    // last three of a fixed one ("CornerPos", "CentralCircle"); -1 for any other name or when those
    // characters are no number.
    static int RootIndexOfNode(const std::string& name, bool& fixed);
    // Two lines cross when they have no common end and, both lengthened by one unit at each end,
    // cross strictly.
    static bool Crosses(const Segment& s, const Segment& t);
    // For each line, whether no other line crosses it.
    static std::vector<bool> ClearLines(const std::vector<Segment>& lines);
    // Where a dragged root goes for the wanted point `target`: the point itself inside the boundary
    // (or with no boundary); otherwise the first boundary edge crossed by the way from the
    // boundary's centre to the target, or `current` when none is crossed.
    static FPoint KeepInside(const std::vector<FPoint>& boundary, FPoint target, FPoint current);

    explicit CH2_CrimsonFlower_MG(TideAppBase* app);
    ~CH2_CrimsonFlower_MG() override;
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void UpdateScene(double gameClock) override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnItemReceived(std::wstring id) override;
    void DeleteObject(BaseGameObj* obj) override;

    // ---- The board ----

    // The first root with that index; none when the scene file has none.
    Root* FindRoot(int index) const;
    // Recolours every line; solves the game when all are clear (not while the roots glide or the
    // board is being set up).
    void CheckCrossings();
    void SaveRootPositions();
    // Puts every root at its saved place. False (the board left as it is) when a saved place is no
    // number; a loose root saved outside the ring is brought back onto it.
    bool LoadRootPositions();
    void ShowVaseState(float fade);
    void HideRootsAndLines(float fade);

    // ---- What the roots use ----

    void BeginRootDrag(Root* root, float x, float y);
    void SaveRootPosition(const Root* root);
    void SetCursorFor(bool work);

    // ---- State for tests ----

    const std::vector<Root*>& GetRoots() const { return m_roots; }
    const std::vector<Line*>& GetLines() const { return m_lines; }
    const std::vector<FPoint>& GetBoundary() const { return m_boundary; }
    UniversalDragger* GetDragger() const { return m_dragger; }
    bool IsGliding() const { return m_gliding; }

private:
    // Joins the two roots with a line; a missing root is logged and the line left out.
    void ConnectRoots(int a, int b, bool visible);
    void BuildLines();
    // Puts the loose roots at the places of the table; at the end of a glide, without a word for a
    // root the scene lacks (the set-up said it).
    void PlaceAt(const std::array<Place, kLooseRootCount>& places, bool glideEnd);
    void GlideTo(const std::array<Place, kLooseRootCount>& places, int endEvent);
    void UpdateAllLines();
    void DragTo(BaseGameObj* piece, float x, float y);
    void OnSolved();

    UniversalDragger* m_dragger = nullptr;
    std::vector<Root*> m_roots;
    std::vector<Line*> m_lines;
    std::vector<FPoint> m_boundary;
    bool m_gliding = false;
    // While the board is set up the crossing check only recolours.
    bool m_settingUp = false;
};

} // namespace Tide
