/*
 * Runs a puzzle in which beams of light stretch between draggable points and must touch the
 * targets on the crown. The note comes first, then the crown parts and the blueprint, which turns
 * the scrambled disks home and starts play. Points carry the ends of the beams, and TraceBeams
 * works out from the beams which targets are lit. Solve stores kHandedBack, meaning won with the
 * crown still on the board, and taking the crown stores kSolved. Timed steps hold the input with
 * GUI level 1 and finish in OnEvent. InitScene rebuilds the board from the saved flags, state and
 * point places.
 */
#include "content/bonus/CE_TempleRuinsMG.h"

#include "core/CommonHelpers.h"
#include "core/GeometryHelpers.h"
#include "core/NamedValueStore.h"
#include "content/bonus/CE_TempleRuinsMGApplyObj.h"
#include "content/bonus/CE_TempleRuinsMGCircle.h"
#include "content/bonus/CE_TempleRuinsMGLaser.h"
#include "content/bonus/CE_TempleRuinsMGPoint.h"
#include "content/shared/LocationState.h"
#include "content/shared/UniversalDragger.h"
#include "engine/KLog.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Tide {

namespace {

constexpr const wchar_t* kTempleNothing = L"NOTHING";
constexpr float kTempleCursorHotspotX = 28.0f;
constexpr float kTempleCursorHotspotY = 29.0f;
constexpr float kTempleStepFade = 0.25f;
constexpr float kTempleLightFade = 0.5f;
constexpr float kTempleLeaveDelay = 0.2f;
constexpr float kTempleSolvedLookDelay = 0.75f;
constexpr float kTempleSolvedInputDelay = 0.5f;

// A missing panel counts as an empty hand, so clicks on the board still work without one.
bool TempleHeldNothing(InventoryPanelBase* panel) {
    return panel == nullptr || panel->GetHandItem() == kTempleNothing;
}

} // namespace

// ---- The board's rules ----

std::wstring CE_TempleRuinsMG::PointXKey(int id) {
    return StringToWString(StrFormat("point_x_%d", id));
}

std::wstring CE_TempleRuinsMG::PointYKey(int id) {
    return StringToWString(StrFormat("point_y_%d", id));
}

// Ids run from 1 to 6 without gaps, because LitTargets and GetPointPlaces use id - 1 as the array
// index.
const std::array<CE_TempleRuinsMG::Place, CE_TempleRuinsMG::kPoints>& CE_TempleRuinsMG::StartPlaces() {
    static const std::array<Place, kPoints> places = {{
        {1, 345.40826f, 213.0f},
        {2, 467.76642f, 570.0f},
        {3, 632.4687f, 324.0f},
        {4, 632.4741f, 179.0f},
        {5, 923.2965f, 214.0f},
        {6, 804.70654f, 575.0f},
    }};
    return places;
}

// One arrangement for Skip to glide to. AllCirclesLit looks only at the targets and not at these
// places, so any other arrangement that lights them all satisfies it too.
const std::array<CE_TempleRuinsMG::Place, CE_TempleRuinsMG::kPoints>& CE_TempleRuinsMG::SolutionPlaces() {
    static const std::array<Place, kPoints> places = {{
        {1, 253.17299f, 96.0f},
        {2, 308.70764f, 560.0f},
        {3, 638.1157f, 41.0f},
        {4, 640.00354f, 596.0f},
        {5, 1024.9436f, 104.0f},
        {6, 957.1771f, 566.0f},
    }};
    return places;
}

// Each pair holds the ids of the points a beam joins. Point 3 is in three pairs, so dragging it
// moves the beams to points 2, 6 and 4 together.
const std::array<CE_TempleRuinsMG::BeamEnds, CE_TempleRuinsMG::kBeams>& CE_TempleRuinsMG::BeamTable() {
    static const std::array<BeamEnds, kBeams> beams = {{
        {1, 2},
        {2, 6},
        {6, 5},
        {5, 4},
        {4, 1},
        {2, 3},
        {3, 6},
        {3, 4},
    }};
    return beams;
}

// The outline of the floor, in order around the ring: neighbours form an edge and the last corner
// joins the first. The order also decides which way the wall normals point, see AddWallPoint.
const std::vector<FPoint>& CE_TempleRuinsMG::PlayAreaCorners() {
    static const std::vector<FPoint> corners = {
        {241.88f, 0.0f},    {217.41f, 98.0f},   {146.82f, 154.0f},  {110.12f, 287.0f},  {156.24f, 437.0f},
        {214.59f, 472.0f},  {241.88f, 583.0f},  {322.82f, 628.0f},  {401.88f, 627.0f},  {875.29f, 628.0f},
        {976.0f, 628.0f},   {1055.06f, 553.0f}, {1065.41f, 473.0f}, {1138.82f, 424.0f}, {1168.0f, 287.0f},
        {1129.41f, 145.0f}, {1060.71f, 99.0f},  {1038.12f, 0.0f},
    };
    return corners;
}

// Reads exactly the last two characters as a decimal number: a name ending in 05 gives 5, one
// ending in _5 gives -1, as does a name shorter than two characters.
int CE_TempleRuinsMG::CircleIdOfNode(const std::string& name) {
    if (name.size() < 2) return -1;
    const char tens = name[name.size() - 2], ones = name[name.size() - 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
    return (tens - '0') * 10 + (ones - '0');
}

bool CE_TempleRuinsMG::BeamLights(const FPoint& start, const FPoint& end, const FPoint& centre) {
    // The call wants somewhere to put the crossing points, but only whether there is a hit counts
    // here.
    FPoint near{0.0f, 0.0f}, far{0.0f, 0.0f};
    return SegmentCircleIntersect(start, end, near, far, centre, kCircleRadius) != 0;
}

// The rule of TraceBeams on bare coordinates, without scene objects. The result runs parallel to
// the targets. Beam {2, 6} reads places[1] and places[5]; one beam that hits is enough.
std::vector<bool> CE_TempleRuinsMG::LitTargets(const std::array<FPoint, kPoints>& places,
                                               const std::vector<FPoint>& targets) {
    std::vector<bool> lit(targets.size(), false);
    for (size_t c = 0; c < targets.size(); ++c)
        for (const BeamEnds& beam : BeamTable())
            if (BeamLights(places[size_t(beam.start - 1)], places[size_t(beam.end - 1)], targets[c])) {
                lit[c] = true;
                break;
            }
    return lit;
}

// Keeps a point on the floor. A place inside comes back unchanged; one outside is pulled along the
// line to the mean of the corners, to where that line crosses an edge. The mean must itself lie
// inside, as it does here at about (642, 362). A point wanted at (642, 700) meets the bottom edge
// and ends near (642, 627.5). With no corners or no crossing the wanted place is returned as it
// is.
FPoint CE_TempleRuinsMG::ClampToPlayArea(const std::vector<FPoint>& corners, FPoint wanted) {
    if (corners.empty() || PointInPolygon(wanted, corners.data(), int(corners.size()))) return wanted;
    FPoint sum{0.0f, 0.0f};
    for (const FPoint& corner : corners) {
        sum.x += corner.x;
        sum.y += corner.y;
    }
    const float share = 1.0f / float(corners.size());
    const FPoint mean{sum.x * share, sum.y * share};
    for (size_t i = 0; i < corners.size(); ++i) {
        FPoint crossing = wanted;
        // The modulo makes the last corner pair up with the first, so the closing edge is tested
        // too.
        if (SegmentsIntersect(corners[i], corners[(i + 1) % corners.size()], mean, wanted, crossing))
            return crossing;
    }
    return wanted;
}

std::array<float, CE_TempleRuinsMG::kDisks> CE_TempleRuinsMG::ScrambleAngles() {
    // The generator starts from 0 every time, so the disks always stand at the same angles.
    std::array<float, kDisks> angles{};
    uint32_t state = 0;
    for (float& angle : angles) {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // The low 23 bits become the mantissa of a float from 1 up to 2, so f lies from 0 up to
        // but not including 1 and the angle from -180 up to but not including 0. No disk can
        // therefore start at its home angle of 0. The first state, 1013904223, gives f of about
        // 0.867 and an angle of about -24.
        const float f = std::bit_cast<float>((state & 0x7FFFFFu) | 0x3F800000u) - 1.0f;
        angle = 180.0f * f - 180.0f;
    }
    return angles;
}

// ---- Construction ----

CE_TempleRuinsMG::CE_TempleRuinsMG(TideAppBase* app) : MiniGameSceneBase(app, kBackSceneId, true) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_dragger);
}

// The pieces are the scene's objects; the scene deletes them.
CE_TempleRuinsMG::~CE_TempleRuinsMG() = default;

QuenScene* CE_TempleRuinsMG::Create(TideAppBase* app) {
    return new CE_TempleRuinsMG(app);
}

// Nodes with the mark in their name become targets, everything else goes to the base class. The
// list keeps plain pointers for lookup; DeleteObject takes them out again.
BaseGameObj* CE_TempleRuinsMG::CreateObject(const std::string& objectName, const SceneNodeRecord& node) {
    if (objectName.find(kCircleNodeMark) == std::string::npos)
        return MiniGameSceneBase::CreateObject(objectName, node);
    const int id = CircleIdOfNode(objectName);
    if (id < 0)
        logMessage("CE_TempleRuinsMG::CreateObject : WARNING : the target %s ends in no number; it is traced "
                   "but no step finds it.",
                   objectName.c_str());
    auto* circle = new Circle(this, node, id);
    m_circles.push_back(circle);
    return circle;
}

// Removes each pointer the board holds to the object before the base class gets it. The order
// matters: the casts and the points' ForgetBeam need the object alive, and a stale entry would be
// followed by the next trace.
void CE_TempleRuinsMG::DeleteObject(BaseGameObj* obj) {
    if (obj != nullptr) {
        if (auto* beam = dynamic_cast<Laser*>(obj)) {
            for (Point* point : m_points)
                point->ForgetBeam(beam);
            std::erase(m_beams, beam);
        }
        if (auto* point = dynamic_cast<Point*>(obj)) std::erase(m_points, point);
        if (auto* circle = dynamic_cast<Circle*>(obj)) std::erase(m_circles, circle);
    }
    MiniGameSceneBase::DeleteObject(obj);
}

// ---- Entering ----

void CE_TempleRuinsMG::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    if (int(m_circles.size()) != kCircles)
        logMessage("CE_TempleRuinsMG::InitScene : WARNING : the scene has %d targets of %d; the beams light "
                   "those it has.",
                   int(m_circles.size()), kCircles);

    // The controller lives on GUI level 1, whose objects the scene deletes as its own.
    m_dragger = new UniversalDragger(this);
    // The dragger hands over whatever piece it holds as a plain object; only points react to its
    // moves.
    KeepHudObject(m_dragger);
    m_dragger->SetMoveStep([](BaseGameObj* piece, float x, float y) {
        if (auto* point = dynamic_cast<Point*>(piece)) point->DragTo(x, y);
    });

    // These three build on one another: loading points clamps them against the walls, and a beam
    // is made only when both of its points exist.
    BuildWalls();
    CreatePoints();
    CreateBeams();
    // Points and beams start out hidden and appear only in the playing state; the crown can't be
    // taken until the board is solved.
    HidePieces(0.0f);
    for (const char* light : kFinalLights)
        HideObject(light, 0.0f, 0.0f);
    DisableCatcher(kCrownCatcher);

    const bool noteTaken = GetSceneBool(kNoteTakenKey, false);
    const bool partsIn = GetSceneBool(kPartsInKey, false);
    const bool disksHome = GetSceneBool(kDisksHomeKey, false);
    const bool blueprintIn = GetSceneBool(kBlueprintInKey, false);

    // Must run before ScrambleDisks. The parts and targets are attached at the place they have on
    // an unturned disk; attached after the turn, they would be off once the disk came home.
    AssembleDisks();
    if (!partsIn) {
        for (const char* part : kCrownPartNames)
            HideObject(part, 0.0f, 0.0f);
        // The same five targets that InsertParts shows again; the others stay visible from the
        // start.
        for (int id : {5, 4, 6, 2, 3})
            if (Circle* circle = FindCircle(id)) circle->Hide(0.0f);
    }
    if (!disksHome) ScrambleDisks();
    if (!blueprintIn) HideObject(kBlueprintPicture, 0.0f, 0.0f);
    // Before the note is taken no state applies. The click on the note creates the apply object
    // that the locked state creates further down.
    if (!noteTaken) return;

    HideObject(kNotePicture, 0.0f, 0.0f);
    HideObject(kNoteText, 0.0f, 0.0f);
    DisableCatcher(kNoteCatcher);
    switch (GetGameState()) {
    case kPlaying:
        // Places are loaded before the pieces are shown, so nothing is seen jumping from its
        // start.
        LoadPoints();
        ShowPieces(0.0f);
        LoopSound(kMagicLoop, kLoopSpeed);
        break;
    case kSolved:
        // The crown is already taken, so the board is emptied, the input held, and the leave event
        // sends the player back after a moment.
        HideObject(kCrownCentre, 0.0f, 0.0f);
        for (const char* part : kCrownPartNames)
            HideObject(part, 0.0f, 0.0f);
        HideObject(kCrownShadow, 0.0f, 0.0f);
        HideCircles(0, 7, 0.0f);
        SetGuiLevel(1);
        LoadPoints();
        PostSceneEvent(kEventLeave, kTempleLeaveDelay);
        break;
    case kHandedBack:
        // Won, but the crown is still here: the lights come on and the crown's catcher waits for
        // the click. Target 0 is kept and goes only with the crown.
        LoadPoints();
        for (const char* light : kFinalLights)
            ShowObject(light, kTempleLightFade, 0.0f);
        HideCircles(1, 7, 0.0f);
        EnableCatcher(kCrownCatcher);
        break;
    default:
        // An unknown state is put back to kLocked, so later code meets only states it knows.
        if (GetGameState() != kLocked) {
            logMessage(
                "CE_TempleRuinsMG::InitScene : WARNING : the saved game state %d is none of this game's; "
                "the board waits for its parts again.",
                GetGameState());
            SetGameState(kLocked);
        }
        MakeApplyObj();
        // Stores the start places, so that a later load finds a number for every point.
        SavePoints();
        break;
    }
}

// The first corner only sets m_lastCorner, so 18 corners give 17 walls, and the closing call adds
// the 18th.
void CE_TempleRuinsMG::BuildWalls() {
    m_walls.clear();
    const std::vector<FPoint>& corners = PlayAreaCorners();
    for (size_t i = 0; i < corners.size(); ++i)
        AddWallPoint(corners[i], i == 0);
    // The last edge closes the ring.
    if (!corners.empty()) AddWallPoint(corners.front(), false);
}

void CE_TempleRuinsMG::AddWallPoint(const FPoint& corner, bool first) {
    if (!first) {
        const float ex = corner.x - m_lastCorner.x, ey = corner.y - m_lastCorner.y;
        const float length = std::sqrt(ex * ex + ey * ey);
        WallSegment wall;
        // The normal is the edge turned by a right angle. The first edge runs by (-24.47, 98),
        // which gives about (0.97, 0.24) and points into the floor; listing the corners the other
        // way round would turn the normals outward. An edge of no length gets a zero normal
        // instead of a division by zero.
        wall.Set(m_lastCorner.x, m_lastCorner.y, corner.x, corner.y, length > 0.0f ? ey / length : 0.0f,
                 length > 0.0f ? -ex / length : 0.0f);
        wall.enabled = true;
        wall.SetId(int(m_walls.size()));
        m_walls.push_back(wall);
    }
    m_lastCorner = corner;
}

void CE_TempleRuinsMG::CreatePoints() {
    for (const Place& place : StartPlaces())
        m_points.push_back(new Point(this, place.id, place.x, place.y));
    // Matched by id, so the two tables need not be in the same order.
    for (const Place& place : SolutionPlaces())
        if (Point* point = FindPoint(place.id)) point->SetSolution(place.x, place.y);
}

void CE_TempleRuinsMG::CreateBeams() {
    for (const BeamEnds& beam : BeamTable())
        Connect(beam.start, beam.end);
}

// Without both points there is no beam. The flag tells each point which end of the beam it
// carries, false for the start and true for the end; both are then updated so the beam has its two
// ends before the first trace.
void CE_TempleRuinsMG::Connect(int a, int b) {
    Point* start = FindPoint(a);
    Point* end = FindPoint(b);
    if (start == nullptr || end == nullptr) return;
    auto* beam = new Laser(this, start->GetLayer() + 1);
    start->AddConnection(beam, false);
    end->AddConnection(beam, true);
    m_beams.push_back(beam);
    start->UpdateBeams();
    end->UpdateBeams();
}

void CE_TempleRuinsMG::AssembleDisks() {
    // A child keeps its place: its offset is its centre in the disk's own box. It turns and hides
    // with the disk, keeps its own colour and goes with it.
    auto attach = [](BaseGameObj* child, BaseGameObj* disk) {
        if (child == nullptr || disk == nullptr) return;
        const FPoint local = disk->WorldToLocal(child->GetX(), child->GetY());
        child->AttachTo(disk, true, true, false, true, local.x, local.y);
    };
    // Disk names, crown parts and disk targets belong together by index. A missing disk is
    // reported here only; the second loop passes it over through the null test in attach.
    for (int i = 0; i < kDisks; ++i) {
        BaseGameObj* disk = FindObject(kDiskNames[i]);
        if (disk == nullptr)
            logMessage("CE_TempleRuinsMG::AssembleDisks : WARNING : the scene has no disk %s; its crown part "
                       "and target stay where they are.",
                       kDiskNames[i]);
        attach(FindObject(kCrownPartNames[i]), disk);
    }
    for (int i = 0; i < kDisks; ++i)
        attach(FindCircle(kDiskCircles[i]), FindObject(kDiskNames[i]));
}

void CE_TempleRuinsMG::ScrambleDisks() {
    const std::array<float, kDisks> angles = ScrambleAngles();
    for (int i = 0; i < kDisks; ++i)
        if (BaseGameObj* disk = FindObject(kDiskNames[i])) disk->SetRotation(angles[size_t(i)]);
}

void CE_TempleRuinsMG::MakeApplyObj() {
    // There is at most one apply object; InsertBlueprint removes it and clears the pointer.
    if (m_applyObj == nullptr) m_applyObj = new ApplyObj(this);
}

// ---- The board ----

CE_TempleRuinsMG::Point* CE_TempleRuinsMG::FindPoint(int id) const {
    for (Point* point : m_points)
        if (point->GetId() == id) return point;
    return nullptr;
}

CE_TempleRuinsMG::Circle* CE_TempleRuinsMG::FindCircle(int id) const {
    for (Circle* circle : m_circles)
        if (circle->GetId() == id) return circle;
    return nullptr;
}

// Point id n goes into slot n - 1, the layout LitTargets expects. The slot of a point that no
// longer exists stays at (0, 0).
std::array<FPoint, CE_TempleRuinsMG::kPoints> CE_TempleRuinsMG::GetPointPlaces() const {
    std::array<FPoint, kPoints> places{};
    for (const Point* point : m_points)
        if (point->GetId() >= 1 && point->GetId() <= kPoints)
            places[size_t(point->GetId() - 1)] = point->GetPlace();
    return places;
}

// Both ends of the range are included, and ids without a target are passed over.
void CE_TempleRuinsMG::HideCircles(int first, int last, float seconds) {
    for (int id = first; id <= last; ++id)
        if (Circle* circle = FindCircle(id)) circle->Hide(seconds);
}

void CE_TempleRuinsMG::ShowPieces(float seconds) {
    for (Point* point : m_points) {
        point->SetShown(true);
        point->FadeTo(255, seconds, Linear);
    }
    // Beams have no fade: they switch at once while the points fade in.
    for (Laser* beam : m_beams)
        beam->SetActive(true);
}

void CE_TempleRuinsMG::HidePieces(float seconds) {
    for (Point* point : m_points) {
        point->SetShown(false);
        point->FadeTo(0, seconds, Linear);
    }
    for (Laser* beam : m_beams)
        beam->SetActive(false);
}

void CE_TempleRuinsMG::SavePoints() {
    for (Point* point : m_points)
        point->SavePosition();
}

void CE_TempleRuinsMG::LoadPoints() {
    // A default that is not a number can't be mistaken for a saved place. A missing key and a
    // damaged value then take the same path, and one bad coordinate is enough to send the point to
    // its start.
    const float none = std::numeric_limits<float>::quiet_NaN();
    for (Point* point : m_points) {
        const int id = point->GetId();
        FPoint place{GetSceneFloat(PointXKey(id), none), GetSceneFloat(PointYKey(id), none)};
        bool repaired = false;
        if (!std::isfinite(place.x) || !std::isfinite(place.y)) {
            logMessage(
                "CE_TempleRuinsMG::LoadPoints : WARNING : button %d has no saved place that is a number; "
                "it goes back to its start.",
                id);
            place = point->GetStart();
            repaired = true;
        } else {
            const FPoint inside = ClampToPlayArea(place);
            // An exact comparison is right here, because a place on the floor comes back from the
            // clamp untouched.
            if (inside.x != place.x || inside.y != place.y) {
                logMessage(
                    "CE_TempleRuinsMG::LoadPoints : WARNING : button %d was saved off the temple floor at "
                    "(%g, %g); it stands at (%g, %g).",
                    id, double(place.x), double(place.y), double(inside.x), double(inside.y));
                place = inside;
                repaired = true;
            }
        }
        point->LoadPosition(place);
        // Writes the corrected place back, so the next load reads it and not the bad one.
        if (repaired) point->SavePosition();
    }
    // One trace after all points are placed, since a beam hangs on two of them.
    TraceBeams();
}

// Puts every target out, then lights each one that some beam touches. The centres are read anew
// each time because targets attached to a disk turn with it.
void CE_TempleRuinsMG::TraceBeams() {
    for (Circle* circle : m_circles)
        circle->SetLit(false, kTempleStepFade);
    for (Circle* circle : m_circles) {
        const FPoint centre{circle->GetX(), circle->GetY()};
        for (const Laser* beam : m_beams)
            if (BeamLights(beam->GetStart(), beam->GetEnd(), centre)) {
                circle->SetLit(true, kTempleStepFade);
                break;
            }
    }
}

// Reads the result of the last TraceBeams, so a trace must come first. A board without targets
// counts as lit.
bool CE_TempleRuinsMG::AllCirclesLit() const {
    for (const Circle* circle : m_circles)
        if (!circle->IsLit()) return false;
    return true;
}

// The walls form a closed ring, so their start points give every corner exactly once and in order.
FPoint CE_TempleRuinsMG::ClampToPlayArea(FPoint wanted) const {
    std::vector<FPoint> corners;
    corners.reserve(m_walls.size());
    for (const WallSegment& wall : m_walls)
        corners.push_back(FPoint{wall.startX, wall.startY});
    return ClampToPlayArea(corners, wanted);
}

// The state is saved at once, before the closing show, so a player who leaves during it comes back
// to a won board with the crown ready. The input held here is released by kEventSolvedLook.
void CE_TempleRuinsMG::Solve() {
    SetGuiLevel(1);
    for (const char* name : kSparks)
        if (auto* sparks = FindObjectAs<MagicParticleEffect>(name)) sparks->Start();
    PostSceneEvent(kEventSolvedLook, kTempleSolvedLookDelay);
    SetGameState(kHandedBack);
    MarkHintDone(kHintSolved);
    FadeOutLoopingSound(kMagicLoop, kLoopSpeed);
    PlaySound(kWinSound);
}

void CE_TempleRuinsMG::FinishGlides() {
    for (Point* point : m_points)
        point->FinishGlide();
}

// ---- Dragging ----

void CE_TempleRuinsMG::SetCursorFor(bool work) {
    SetCursorName(work ? L"ANIM_CURSOR_WORK" : L"ANIM_CURSOR_ARROW", kTempleCursorHotspotX,
                  kTempleCursorHotspotY);
}

void CE_TempleRuinsMG::BeginPointDrag(Point* point, float x, float y) {
    if (m_dragger == nullptr || point == nullptr) return;
    m_dragger->BeginDrag(point);
    // Remembers where on the point it was grabbed, so it doesn't jump to the cursor. A point at
    // (345, 213) grabbed at (350, 210) gets the offset (-5, 3).
    point->SetDragOffset(point->GetX() - x, point->GetY() - y);
}

// ---- The lock ----

bool CE_TempleRuinsMG::HoldsFullCrown() const {
    auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel());
    return panel != nullptr && panel->GetHandItem() == kCrownParts && panel->HasFullItem(kCrownParts);
}

void CE_TempleRuinsMG::InsertParts() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    MarkHintDone(kHintParts);
    SetSceneBool(kPartsInKey, true);
    for (const char* part : kCrownPartNames)
        ShowObject(part, kTempleStepFade, 0.0f);
    for (int id : {5, 4, 6, 2, 3})
        if (Circle* circle = FindCircle(id)) circle->Show(kTempleStepFade);
    // Input is held for just as long as the parts take to fade in.
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, kTempleStepFade);
    PlaySound(kPartsSound);
}

// Everything that must last is saved before the disks begin to turn, so leaving during the turn
// comes back to an unlocked board with the disks home. SavePoints writes the places that the
// playing state loads.
void CE_TempleRuinsMG::InsertBlueprint() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    SetGameState(kPlaying);
    SavePoints();
    MarkHintDone(kHintBlueprint);
    SetSceneBool(kDisksHomeKey, true);
    SetSceneBool(kBlueprintInKey, true);
    ShowObject(kBlueprintPicture, kTempleStepFade, 0.0f);
    SetGuiLevel(1);
    for (const char* name : kDiskNames)
        if (BaseGameObj* disk = FindObject(name)) disk->RotateTo(0.0f, kGlideSeconds, Linear);
    // The pieces appear, and the input returns, only when the disks have come to rest.
    PostSceneEvent(kEventUnlocked, kGlideSeconds);
    if (m_applyObj != nullptr) m_applyObj->Remove();
    m_applyObj = nullptr;
    PlaySound(kPaperSound);
    PlaySound(kTurnSound);
    LoopSound(kMagicLoop, kLoopSpeed);
}

// ---- Clicks and events ----

void CE_TempleRuinsMG::OnCatcherClick(const std::string& name, bool success) {
    MiniGameSceneBase::OnCatcherClick(name, success);
    // Neither the note nor the crown can be taken with an item in hand.
    if (!TempleHeldNothing(GetInventoryPanel())) return;
    if (name == kNoteCatcher) {
        SetSceneBool(kNoteTakenKey, true);
        JournalSystem::AddNote(true, kNote, this);
        HideObject(kNotePicture, kTempleStepFade, 0.0f);
        HideObject(kNoteText, kTempleStepFade, 0.0f);
        DisableCatcher(kNoteCatcher);
        MarkHintDone(kHintNote);
        // With the note taken, the board can now accept the parts and the blueprint.
        MakeApplyObj();
        SetGuiLevel(1);
        SetGuiLevelDelayed(0, kTempleStepFade);
    } else if (name == kCrownCatcher) {
        for (const char* light : kFinalLights)
            HideObject(light, kTempleStepFade, 0.0f);
        HideObject(kCrownCentre, kTempleStepFade, 0.0f);
        for (const char* part : {kCrownPartNames[3], kCrownPartNames[1], kCrownPartNames[0],
                                 kCrownPartNames[4], kCrownPartNames[2]})
            HideObject(part, kTempleStepFade, 0.0f);
        HideObject(kCrownShadow, kTempleStepFade, 0.0f);
        HideCircles(0, 7, kTempleStepFade);
        DisableCatcher(kCrownCatcher);
        MarkHintDone(kHintCrown);
        if (InventoryPanelBase* panel = GetInventoryPanel())
            panel->AddItem(kCrown, 0.0f, 0.0f, 0.0f, 0.0f, false);
        // From here on entering the board only empties it and leads back out.
        SetGameState(kSolved);
    }
}

void CE_TempleRuinsMG::OnItemReceived(std::wstring id) {
    MiniGameSceneBase::OnItemReceived(id);
    // Waits until the crown has been received before leaving, so the player sees it arrive.
    if (id == kCrown) OnEvent(kEventLeave);
}

void CE_TempleRuinsMG::OnEvent(int id) {
    switch (id) {
    case kEventLeave:
        ClickBackCatcher();
        break;
    case kEventUnlocked:
        SetGuiLevelDelayed(0, kTempleStepFade);
        ShowPieces(kTempleStepFade);
        break;
    case kEventSolvedLook:
        for (const char* light : kFinalLights)
            ShowObject(light, kTempleLightFade, 0.0f);
        EnableCatcher(kCrownCatcher);
        HidePieces(kTempleStepFade);
        SetGuiLevelDelayed(0, kTempleSolvedInputDelay);
        break;
    case kEventSkipEnd:
        // The glides are ended first, so that the trace sees the points in their final places.
        FinishGlides();
        TraceBeams();
        Solve();
        break;
    case kEventResetEnd:
        FinishGlides();
        TraceBeams();
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

// ---- Panel buttons ----

void CE_TempleRuinsMG::Skip() {
    MiniGameSceneBase::Skip();
    // The game counts as solved again only when the glide has ended and Solve runs.
    SetGameState(kPlaying);
    // The input stays held from here through the glide and Solve until the solved look ends.
    SetGuiLevel(1);
    for (Point* point : m_points)
        point->MoveToSolution(kGlideSeconds);
    PostSceneEvent(kEventSkipEnd, kGlideSeconds);
}

void CE_TempleRuinsMG::Reset() {
    SetGuiLevel(1);
    // Reset frees the input by itself when the glide is over, as no Solve follows. The closing
    // event only settles the points and traces the beams again.
    SetGuiLevelDelayed(0, kGlideSeconds);
    for (Point* point : m_points)
        point->MoveToStart(kGlideSeconds);
    PostSceneEvent(kEventResetEnd, kGlideSeconds);
}

} // namespace Tide
