#pragma once
#include "core/FPoint.h"
#include "content/shared/WallSegment.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class TideAppBase;
class UniversalDragger;

// The light-beam puzzle in the temple ruins. A kraken note lies over the board; once it is taken
// the board waits for the five crown parts (they land on five turntable disks that stand at
// scrambled angles) and then for Vasco's blueprint, which turns the disks home and lights the
// puzzle: six blue buttons joined by eight beams. The player drags the buttons inside the temple's
// floor until the beams together touch all eight round targets; the crown then shines, and a click
// with an empty hand takes it ("CE-CROWN") and leads back to the ruins.
//
// Every step is a scene value: "isTakenNote", "isInsertParts", "isRotatePartsToZero",
// "isInsBlueprint", the buttons' places "point_x_%d" / "point_y_%d" (1 .. 6) and the framework's
// GAME_STATE (2 locked, 0 playing, 4 solved with the crown waiting, 1 crown taken). The ruins read
// "CE-TempleRuinsMG_isInsertParts". The rules (which beam touches which target, where a dragged
// button stops, the disks' angles, a beam's picture) are plain functions on points, so that they
// run without a scene.
class CE_TempleRuinsMG : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Circle;
    class Laser;
    class Point;

    static constexpr const char* kSceneId = "CE-TempleRuinsMG";
    static constexpr const char* kBackSceneId = "CE-TempleRuins";

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kCrownParts = L"CE-PIECE-OF-CROWN";
    static constexpr const wchar_t* kBlueprint = L"CE-CROWN-BLUEPRINT";
    static constexpr const wchar_t* kCrown = L"CE-CROWN";
    static constexpr const wchar_t* kRulesText = L"CE_TEMPLE_RUINS_MG_HINT";
    static constexpr const wchar_t* kNeedPartsText = L"CE_TEMPLE_RUINS_NEED_INS_PARTS";
    static constexpr const wchar_t* kNeedBlueprintText = L"CE_TEMPLE_RUINS_NEED_BLUEPRINT";
    static constexpr const wchar_t* kBlueprintTooEarlyText = L"CE_TEMPLE_RUINS_BEFORE_INS_PARTS";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";
    static constexpr const char* kMagicLoop = "CE-TempleRuins/magic_loop_02";
    static constexpr const char* kWinSound = "CE-TempleRuins/win_mg_magic";
    static constexpr const char* kPartsSound = "CE-TempleRuins/insert_crown_details";
    static constexpr const char* kPaperSound = "CE-TempleRuins/action_paper_2";
    static constexpr const char* kTurnSound = "CE-TempleRuins/crown_mg_turn";
    static constexpr float kLoopSpeed = 5.0f;
    static constexpr int kNote = 47;
    static constexpr int kHintNote = 411;
    static constexpr int kHintParts = 412;
    static constexpr int kHintBlueprint = 413;
    static constexpr int kHintSolved = 414;
    static constexpr int kHintCrown = 415;

    // ---- Saved values (scene-scoped) ----

    static constexpr const wchar_t* kNoteTakenKey = L"isTakenNote";
    static constexpr const wchar_t* kPartsInKey = L"isInsertParts";
    static constexpr const wchar_t* kDisksHomeKey = L"isRotatePartsToZero";
    static constexpr const wchar_t* kBlueprintInKey = L"isInsBlueprint";
    // "point_x_%d" and "point_y_%d" of button `id`.
    static std::wstring PointXKey(int id);
    static std::wstring PointYKey(int id);

    // ---- Named objects ----

    // The crown parts and the disks they lie on, in the same order (the order the disks scramble in).
    static constexpr int kDisks = 5;
    static constexpr const char* kCrownPartNames[kDisks] = {
        "CE-TempleRuins_center-top_f", "CE-TempleRuins_top-right_f", "CE-TempleRuins_top-left_f",
        "CE-TempleRuins_bottom-right_f", "CE-TempleRuins_bottom-left_f"};
    static constexpr const char* kDiskNames[kDisks] = {
        "CE-TempleRuins_disk-center-top_f", "CE-TempleRuins_disk-top-right_f",
        "CE-TempleRuins_disk-top-left_f", "CE-TempleRuins_disk-right-bottom_f",
        "CE-TempleRuins_disk-left-bottom_f"};
    // The target standing on each disk (same order); targets 0, 1 and 7 stand on the floor.
    static constexpr int kDiskCircles[kDisks] = {6, 3, 5, 2, 4};
    static constexpr const char* kCrownCentre = "CE-TempleRuins_center_f";
    static constexpr const char* kCrownShadow = "CE-TempleRuins_shadow-center-right_f";
    static constexpr const char* kFinalLights[3] = {"CE-TempleRuins_final-light1_lm2",
                                                    "CE-TempleRuins_final-light2_lm2",
                                                    "CE-TempleRuins_final-light3_lm2"};
    static constexpr const char* kBlueprintPicture = "CE-TempleRuins_vasco-blueprint_f";
    static constexpr const char* kNotePicture = "CE-TempleRuins_craken-note_f";
    static constexpr const char* kNoteText = "TEXT_BOX_1";
    static constexpr const char* kNoteCatcher = "CATHCER_CLICK_TAKE_NOTE";
    static constexpr const char* kCrownCatcher = "CATHCER_CLICK_TAKE_SUBJ";
    static constexpr const char* kSparks[3] = {"SparksCrown1", "SparksCrown2", "SparksCrown3"};
    // Every node whose name holds this is a target.
    static constexpr const char* kCircleNodeMark = "Circle";

    // ---- Timed events ----

    enum Event {
        kEventLeave = 0,
        kEventUnlocked = 1,
        kEventSolvedLook = 2,
        kEventSkipEnd = 3,
        kEventResetEnd = 4
    };

    // ---- The board's rules ----

    static constexpr int kPoints = 6;
    static constexpr int kBeams = 8;
    static constexpr int kCircles = 8;
    static constexpr float kCircleRadius = 25.0f;
    static constexpr float kGlideSeconds = 1.0f;

    // A button's place in one of the two tables.
    struct Place {
        int id;
        float x;
        float y;
    };
    // A beam by the ids of its start and end buttons.
    struct BeamEnds {
        int start;
        int end;
    };

    static const std::array<Place, kPoints>& StartPlaces();
    static const std::array<Place, kPoints>& SolutionPlaces();
    // The beams in the order they are made.
    static const std::array<BeamEnds, kBeams>& BeamTable();
    // The corners of the temple floor the buttons stay on, in order; the last edge closes the ring.
    static const std::vector<FPoint>& PlayAreaCorners();
    // The id a target node's name gives: the number in its last two characters; -1 when they are
    // no number.
    static int CircleIdOfNode(const std::string& name);
    // A beam lights a target when the line through its ends cuts the target's circle in two
    // distinct points and one of them lies on the beam (ends included): a tangent, or a beam lying
    // wholly inside, does not.
    static bool BeamLights(const FPoint& start, const FPoint& end, const FPoint& centre);
    // For each target (by position), whether some beam between the buttons at `places` (by id,
    // 1 .. 6) lights it.
    static std::vector<bool> LitTargets(const std::array<FPoint, kPoints>& places,
                                        const std::vector<FPoint>& targets);
    // Where a button dragged to `wanted` stops: the point itself inside the floor; otherwise where
    // the way from the corners' mean to it crosses the first edge in corner order; the point itself
    // when no edge is crossed.
    static FPoint ClampToPlayArea(const std::vector<FPoint>& corners, FPoint wanted);
    // The five disks' angles (degrees) before the blueprint, in disk order: always the same, drawn
    // from a fixed seed.
    static std::array<float, kDisks> ScrambleAngles();

    explicit CE_TempleRuinsMG(TideAppBase* app);
    ~CE_TempleRuinsMG() override;
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnItemReceived(std::wstring id) override;
    void DeleteObject(BaseGameObj* obj) override;

    // ---- The board ----

    Point* FindPoint(int id) const;
    Circle* FindCircle(int id) const;
    void ShowPieces(float seconds);
    void HidePieces(float seconds);
    void SavePoints();
    // Every button at its saved place (a damaged place is logged and replaced), then the trace.
    void LoadPoints();
    // Lights the targets the beams touch now and darkens the others.
    void TraceBeams();
    bool AllCirclesLit() const;
    // Where a button wanted at `wanted` stops (ClampToPlayArea on this floor's walls).
    FPoint ClampToPlayArea(FPoint wanted) const;
    // All targets lit: the crown shines.
    void Solve();

    // ---- What the pieces use ----

    // A press on a shown button at the scene point (x, y) starts its drag.
    void BeginPointDrag(Point* point, float x, float y);
    void SetCursorFor(bool work);
    UniversalDragger* GetDragger() const { return m_dragger; }

    // ---- The lock ----

    // The crown parts, complete, go onto the disks.
    void InsertParts();
    // The blueprint turns the disks home and opens the board.
    void InsertBlueprint();
    // Whether the hand holds every piece of the crown.
    bool HoldsFullCrown() const;

    // ---- State for tests ----

    const std::vector<Circle*>& GetCircles() const { return m_circles; }
    const std::vector<Laser*>& GetBeams() const { return m_beams; }
    const std::vector<Point*>& GetPoints() const { return m_points; }
    const std::vector<WallSegment>& GetWalls() const { return m_walls; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    // The places of the buttons, by id (a missing button stands at 0, 0).
    std::array<FPoint, kPoints> GetPointPlaces() const;

private:
    void BuildWalls();
    void AddWallPoint(const FPoint& corner, bool first);
    void CreatePoints();
    void CreateBeams();
    void Connect(int a, int b);
    void AssembleDisks();
    void ScrambleDisks();
    void MakeApplyObj();
    void HideCircles(int first, int last, float seconds);
    // Ends the glides of Skip and Reset at their targets (their end is frame-timed, the events that
    // follow them tick-timed).
    void FinishGlides();

    std::vector<Circle*> m_circles;
    std::vector<Laser*> m_beams;
    UniversalDragger* m_dragger = nullptr;
    std::vector<Point*> m_points;
    std::vector<WallSegment> m_walls;
    FPoint m_lastCorner{0.0f, 0.0f};
    ApplyObj* m_applyObj = nullptr;
};

} // namespace Tide
