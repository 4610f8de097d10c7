/*
 * Runs a puzzle in which loose roots are dragged until no line of a net crosses another, after
 * which a pot can be taken. CreateObject collects the roots as the scene's nodes are made;
 * InitScene then joins them with lines, takes the outer ring as boundary, and restores the board
 * according to the game state. Dragging and the skip and reset glides move roots, and
 * CheckCrossings recolours the lines and decides whether the board is solved. Two saved flags, pot
 * open and pot taken, drive ShowVaseState, so the same routine serves the moment of solving and a
 * later visit. The flags m_settingUp and m_gliding keep a board that is merely being arranged from
 * counting as solved.
 */
#include "content/chapter2/CH2_CrimsonFlower_MG.h"

#include "core/CommonHelpers.h"
#include "core/GeometryHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_CrimsonFlower_MGLine.h"
#include "content/chapter2/CH2_CrimsonFlower_MGRoot.h"
#include "content/shared/LocationState.h"
#include "content/shared/UniversalDragger.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"

#include <algorithm>
#include <cmath>

namespace Tide {

namespace {

// The value GetHandItem() is compared with in OnCatcherClick: the pot is given only while the hand
// holds this.
constexpr const wchar_t* kFlowerNothing = L"NOTHING";
constexpr float kFlowerCursorHotspotX = 28.0f;
constexpr float kFlowerCursorHotspotY = 29.0f;
constexpr float kFlowerTakeFade = 0.5f;
// Used when an already finished game is entered again: the scene shows for this many seconds, then
// leaves by itself.
constexpr float kFlowerLeaveDelay = 0.2f;

bool FlowerNameHas(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

// The number written in the last `digits` characters of the name; -1 when they are no number.
int FlowerTrailingNumber(const std::string& name, size_t digits) {
    // A name shorter than the wanted digits is rejected first, which also keeps the unsigned
    // subtraction in the loop from wrapping round.
    if (name.size() < digits) return -1;
    int value = 0;
    // Exactly the last `digits` characters count, so the number must be padded: with two digits
    // "RootPoint07" gives 7, while "RootPoint7" reads "t7" and gives -1.
    for (size_t i = name.size() - digits; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        value = value * 10 + (name[i] - '0');
    }
    return value;
}

// The line from `a` to `b`, lengthened by one unit at each end.
void FlowerLengthen(const FPoint& a, const FPoint& b, FPoint& outA, FPoint& outB) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float squared = dx * dx + dy * dy;
    // Stays zero when both ends lie on one point. The division by the length is then skipped and
    // the line keeps its zero length instead of turning into NaN.
    float ux = 0.0f, uy = 0.0f;
    if (squared > 0.0f) {
        const float length = FastSqrt(squared);
        ux = dx / length;
        uy = dy / length;
    }
    // Each end moves outwards along the line's own direction. From (0, 0) to (3, 4) the length is
    // 5 and the unit step (0.6, 0.8), so the ends become about (-0.6, -0.8) and (3.6, 4.8).
    outA = FPoint{a.x - ux, a.y - uy};
    outB = FPoint{b.x + ux, b.y + uy};
}

} // namespace

// ---- The net's rules ----

std::wstring CH2_CrimsonFlower_MG::RootXKey(int index) {
    // The index goes in without padding: root 7 saves under "ROOT_POS_X_7", anchor 103 under
    // "ROOT_POS_X_103". A changed format would leave boards saved under the old keys unread.
    return StringToWString(StrFormat("ROOT_POS_X_%d", index));
}

std::wstring CH2_CrimsonFlower_MG::RootYKey(int index) {
    return StringToWString(StrFormat("ROOT_POS_Y_%d", index));
}

// Built once, on the first call, and shared afterwards. Both rings close through the modulo: the
// last outer edge has i = 19 and joins 119 to 100. Edges with `visible` false still become lines
// and still take part in the crossing check, so a root line laid across the inner ring keeps the
// board unsolved although nothing is drawn there.
const std::vector<CH2_CrimsonFlower_MG::Edge>& CH2_CrimsonFlower_MG::LineGraph() {
    static const std::vector<Edge> graph = [] {
        std::vector<Edge> out;
        // The chain of loose roots.
        const int chain[] = {1, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
        // Root 1 stands at both ends of the table, so its 15 entries give 14 edges and a closed
        // loop.
        for (size_t i = 0; i + 1 < std::size(chain); ++i)
            out.push_back({chain[i], chain[i + 1], true});
        // The outer ring.
        for (int i = 0; i < kOuterRingCount; ++i)
            out.push_back({kOuterRingFirst + i, kOuterRingFirst + (i + 1) % kOuterRingCount, true});
        // Spokes from the ring to the chain.
        const int spokes[][2] = {{103, 1},  {102, 1},  {102, 14}, {101, 14}, {101, 13}, {100, 13}, {100, 12},
                                 {119, 12}, {119, 11}, {118, 11}, {118, 10}, {117, 10}, {116, 9},  {115, 9},
                                 {114, 8},  {113, 8},  {111, 7},  {112, 7},  {109, 6},  {110, 6},  {108, 5},
                                 {109, 5},  {106, 4},  {107, 4},  {105, 3},  {106, 3},  {103, 2},  {104, 2}};
        for (const auto& spoke : spokes)
            out.push_back({spoke[0], spoke[1], true});
        // Chords across the chain.
        const int chords[][2] = {{5, 8}, {8, 11}, {12, 14}, {5, 3}};
        for (const auto& chord : chords)
            out.push_back({chord[0], chord[1], true});
        // The inner ring, not drawn.
        for (int i = 0; i < kInnerRingCount; ++i)
            out.push_back({kInnerRingFirst + i, kInnerRingFirst + (i + 1) % kInnerRingCount, false});
        // The total is 14 chain edges, 20 outer ring edges, 28 spokes, 4 chords and 12 inner ring
        // edges: 78.
        return out;
    }();
    return graph;
}

// Serves as the first placing at every entry, as the target of Reset, and as the fallback when the
// saved board cannot be used.
const std::array<CH2_CrimsonFlower_MG::Place, CH2_CrimsonFlower_MG::kLooseRootCount>&
CH2_CrimsonFlower_MG::StartPlaces() {
    static const std::array<Place, kLooseRootCount> places = {{
        {1, 727.059f, 431.0f},
        {2, 770.412f, 168.0f},
        {3, 640.118f, 452.0f},
        {4, 584.941f, 239.0f},
        {5, 719.177f, 129.0f},
        {6, 849.941f, 258.0f},
        {7, 579.882f, 290.0f},
        {8, 497.235f, 184.0f},
        {9, 629.765f, 252.0f},
        {10, 639.294f, 304.0f},
        {11, 447.177f, 404.0f},
        {12, 382.412f, 311.0f},
        {13, 404.059f, 368.0f},
        {14, 502.823f, 433.0f},
    }};
    return places;
}

// Here the roots stand in the order of their numbers around the ring, so the chain 1 to 14 opens
// into one plain loop. Skip glides to these places, and they must stay in step with LineGraph: a
// changed edge can make this layout cross itself.
const std::array<CH2_CrimsonFlower_MG::Place, CH2_CrimsonFlower_MG::kLooseRootCount>&
CH2_CrimsonFlower_MG::SolutionPlaces() {
    static const std::array<Place, kLooseRootCount> places = {{
        {1, 399.53f, 143.0f},
        {2, 312.059f, 248.0f},
        {3, 310.706f, 367.0f},
        {4, 386.353f, 483.0f},
        {5, 512.118f, 527.0f},
        {6, 635.353f, 533.0f},
        {7, 856.588f, 521.0f},
        {8, 913.235f, 482.0f},
        {9, 929.059f, 368.0f},
        {10, 905.647f, 270.0f},
        {11, 859.412f, 178.0f},
        {12, 772.059f, 109.0f},
        {13, 649.706f, 81.0f},
        {14, 541.411f, 85.0f},
    }};
    return places;
}

int CH2_CrimsonFlower_MG::RootIndexOfNode(const std::string& name, bool& fixed) {
    // Loose roots are tested first and carry two digits, anchors three. The `fixed` flag is
    // written on every path, so the caller may read it even when the result is -1.
    if (FlowerNameHas(name, "RootPoint")) {
        fixed = false;
        return FlowerTrailingNumber(name, 2);
    }
    if (FlowerNameHas(name, "CornerPos") || FlowerNameHas(name, "CentralCircle")) {
        fixed = true;
        return FlowerTrailingNumber(name, 3);
    }
    fixed = false;
    return -1;
}

bool CH2_CrimsonFlower_MG::Crosses(const Segment& s, const Segment& t) {
    // Lines with a common root always touch there. Once lengthened they would run past that root
    // and cross just beyond it, so no board could ever be clear without this test.
    if (s.rootA == t.rootA || s.rootA == t.rootB || s.rootB == t.rootA || s.rootB == t.rootB) return false;
    FPoint a1, b1, a2, b2, at;
    // The extra unit catches a line whose end just rests on another line, which a strict test of
    // the bare segments would let through.
    FlowerLengthen(s.a, s.b, a1, b1);
    FlowerLengthen(t.a, t.b, a2, b2);
    return SegmentsIntersect(a1, b1, a2, b2, at);
}

std::vector<bool> CH2_CrimsonFlower_MG::ClearLines(const std::vector<Segment>& lines) {
    // The result runs parallel to `lines`. Each pair is looked at from both sides, so both lines
    // of a crossing are marked, and the inner loop stops at the first hit because one crossing is
    // enough.
    std::vector<bool> clear(lines.size(), true);
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = 0; j < lines.size(); ++j)
            if (j != i && Crosses(lines[i], lines[j])) {
                clear[i] = false;
                break;
            }
    return clear;
}

FPoint CH2_CrimsonFlower_MG::KeepInside(const std::vector<FPoint>& boundary, FPoint target, FPoint current) {
    // An empty boundary must return here, since the averages below divide by its size.
    if (boundary.empty() || PointInPolygon(target, boundary.data(), int(boundary.size()))) return target;
    // The centre is the plain average of the corner points. For a square from (0, 0) to (10, 10)
    // it is (5, 5); a target of (15, 5) then meets the right-hand edge and comes back as (10, 5).
    FPoint centre{0.0f, 0.0f};
    for (const FPoint& p : boundary) {
        centre.x += p.x;
        centre.y += p.y;
    }
    centre.x /= float(boundary.size());
    centre.y /= float(boundary.size());
    // Edges are tried in the order of the boundary points, the last one joining back to the first,
    // and the first hit wins. The points must therefore be listed in order around the ring.
    for (size_t i = 0; i < boundary.size(); ++i) {
        FPoint at;
        if (SegmentsIntersect(centre, target, boundary[i], boundary[(i + 1) % boundary.size()], at))
            return at;
    }
    return current;
}

// ---- Construction ----

CH2_CrimsonFlower_MG::CH2_CrimsonFlower_MG(TideAppBase* app) : MiniGameSceneBase(app, kBackSceneId, true) {
    ForgetOnDelete(m_dragger);
}

CH2_CrimsonFlower_MG::~CH2_CrimsonFlower_MG() = default;

QuenScene* CH2_CrimsonFlower_MG::Create(TideAppBase* app) {
    return new CH2_CrimsonFlower_MG(app);
}

BaseGameObj* CH2_CrimsonFlower_MG::CreateObject(const std::string& objectName, const SceneNodeRecord& node) {
    bool fixed = false;
    // A node is judged by its name below as well as by this index, so that a root name with a bad
    // number is logged. It then falls through to the base class and becomes an ordinary object
    // that no line can join.
    const int index = RootIndexOfNode(objectName, fixed);
    if (FlowerNameHas(objectName, "RootPoint") || FlowerNameHas(objectName, "CornerPos") ||
        FlowerNameHas(objectName, "CentralCircle")) {
        if (index < 0) {
            logMessage(
                "CH2_CrimsonFlower_MG::CreateObject : WARNING : the root node %s ends in no number; it "
                "is no root.",
                objectName.c_str());
        } else {
            auto* root = new Root(this, node, index, fixed);
            m_roots.push_back(root);
            return root;
        }
    }
    return MiniGameSceneBase::CreateObject(objectName, node);
}

void CH2_CrimsonFlower_MG::DeleteObject(BaseGameObj* obj) {
    // Lines and roots point at each other and both stand in this scene's lists. All of these links
    // are cut before the base class gets the object, so that nothing here keeps a pointer to a
    // deleted one.
    if (obj != nullptr) {
        if (auto* line = dynamic_cast<Line*>(obj)) {
            for (Root* root : m_roots)
                root->ForgetLine(line);
            std::erase(m_lines, line);
        }
        if (auto* root = dynamic_cast<Root*>(obj)) {
            for (Line* line : m_lines)
                line->ForgetRoot(root);
            std::erase(m_roots, root);
        }
    }
    MiniGameSceneBase::DeleteObject(obj);
}

// ---- Entering ----

void CH2_CrimsonFlower_MG::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    // Both start hidden; the closing ShowVaseState call brings the raised pot back if it was
    // uncovered earlier and not taken.
    HideObject(kRaisedPot, 0.0f, 0.0f);
    HideObject(kFlower, 0.0f, 0.0f);

    // The controller lives on GUI level 1, whose objects the scene deletes as its own.
    m_dragger = new UniversalDragger(this);
    KeepHudObject(m_dragger);
    m_dragger->SetMoveStep([this](BaseGameObj* piece, float x, float y) { DragTo(piece, x, y); });

    // Until this is cleared, a restored board that happens to have no crossings is only recoloured
    // and does not run OnSolved. BuildLines has to come before any loading, because
    // LoadRootPositions keeps roots inside the boundary it fills.
    m_settingUp = true;
    BuildLines();
    PlaceAt(StartPlaces(), false);
    CheckCrossings();
    // The first visit turns kLocked into kPlaying and saves the start board. kHandedBack means
    // solved with the pot not yet taken, and kSolved that the pot is gone, in which case the scene
    // only shows itself briefly and leaves.
    switch (GetGameState()) {
    case kLocked:
        SetGameState(kPlaying);
        SaveRootPositions();
        break;
    case kPlaying:
    case kHandedBack:
        if (!LoadRootPositions()) {
            PlaceAt(StartPlaces(), false);
            SaveRootPositions();
        }
        break;
    case kSolved:
        SetGuiLevel(1);
        if (!LoadRootPositions()) PlaceAt(StartPlaces(), false);
        PostSceneEvent(kEventLeave, kFlowerLeaveDelay);
        break;
    default:
        break;
    }
    CheckCrossings();
    m_settingUp = false;
    ShowVaseState(0.0f);
}

void CH2_CrimsonFlower_MG::ConnectRoots(int a, int b, bool visible) {
    Root* rootA = FindRoot(a);
    Root* rootB = FindRoot(b);
    if (rootA == nullptr || rootB == nullptr) {
        logMessage("CH2_CrimsonFlower_MG::ConnectRoots : WARNING : the scene has no root %d; the root line "
                   "%d-%d is left out.",
                   rootA == nullptr ? a : b, a, b);
        return;
    }
    // The line knows both roots and each root knows the line, so that moving a root can refresh
    // its lines. DeleteObject relies on these links being made on both sides.
    auto* line = new Line(this, rootA, rootB, visible);
    rootA->AddLine(line);
    rootB->AddLine(line);
    m_lines.push_back(line);
}

void CH2_CrimsonFlower_MG::BuildLines() {
    // Needs every root to exist already. A second call would refill the boundary but add a further
    // set of lines, since m_lines is not emptied.
    for (const Edge& edge : LineGraph())
        ConnectRoots(edge.a, edge.b, edge.visible);
    // The corners are copied in ring order, as KeepInside needs. The copies stay valid because the
    // anchors do not move after this.
    m_boundary.clear();
    for (int i = 0; i < kOuterRingCount; ++i) {
        if (Root* root = FindRoot(kOuterRingFirst + i))
            m_boundary.push_back(FPoint{root->GetX(), root->GetY()});
        else
            logMessage("CH2_CrimsonFlower_MG::BuildLines : WARNING : the scene has no ring root %d; the ring "
                       "goes on without it.",
                       kOuterRingFirst + i);
    }
}

CH2_CrimsonFlower_MG::Root* CH2_CrimsonFlower_MG::FindRoot(int index) const {
    for (Root* root : m_roots)
        if (root->GetIndex() == index) return root;
    return nullptr;
}

void CH2_CrimsonFlower_MG::PlaceAt(const std::array<Place, kLooseRootCount>& places, bool glideEnd) {
    for (const Place& place : places) {
        Root* root = FindRoot(place.index);
        if (root == nullptr) {
            if (glideEnd) continue;
            logMessage("CH2_CrimsonFlower_MG::PlaceAt : WARNING : the scene has no root %d; it is left out.",
                       place.index);
            continue;
        }
        // Aims the eased movement at the final place with no duration, so that it and the position
        // set next agree on the same point.
        if (glideEnd) root->MoveToEased(0, 0.0f, place.x, place.y);
        root->SetPosition(place.x, place.y);
        root->UpdateLines();
    }
}

void CH2_CrimsonFlower_MG::UpdateAllLines() {
    for (Line* line : m_lines)
        line->Update();
}

// ---- The board ----

void CH2_CrimsonFlower_MG::CheckCrossings() {
    // The segments are taken in the order of m_lines, so clear[i] belongs to m_lines[i]. Undrawn
    // lines are included.
    std::vector<Segment> segments;
    segments.reserve(m_lines.size());
    for (const Line* line : m_lines)
        segments.push_back(line->GetSegment());
    const std::vector<bool> clear = ClearLines(segments);
    bool allClear = true;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i]->SetClear(clear[i]);
        allClear = allClear && clear[i];
    }
    // The saved flag lets solving happen once: OnSolved sets it, and later checks of a clear board
    // do nothing more.
    if (allClear && !m_settingUp && !m_gliding && !GetSceneBool(kOpenVaseKey, false)) OnSolved();
}

void CH2_CrimsonFlower_MG::SaveRootPosition(const Root* root) {
    SetSceneFloat(RootXKey(root->GetIndex()), root->GetX());
    SetSceneFloat(RootYKey(root->GetIndex()), root->GetY());
}

void CH2_CrimsonFlower_MG::SaveRootPositions() {
    // Anchors are saved too, though loading never moves them and only compares their values.
    for (const Root* root : m_roots)
        SaveRootPosition(root);
}

bool CH2_CrimsonFlower_MG::LoadRootPositions() {
    // Everything is read and checked before a root moves, so that a damaged board moves none.
    std::vector<FPoint> saved;
    saved.reserve(m_roots.size());
    for (const Root* root : m_roots) {
        const float x = GetSceneFloat(RootXKey(root->GetIndex()), 0.0f);
        const float y = GetSceneFloat(RootYKey(root->GetIndex()), 0.0f);
        if (!std::isfinite(x) || !std::isfinite(y)) {
            logMessage("CH2_CrimsonFlower_MG::LoadRootPositions : WARNING : the saved place of root %d is no "
                       "number; the board starts afresh.",
                       root->GetIndex());
            return false;
        }
        saved.push_back(FPoint{x, y});
    }
    // `saved` was filled in the order of m_roots, so one index serves both.
    for (size_t i = 0; i < m_roots.size(); ++i) {
        Root* root = m_roots[i];
        FPoint place = saved[i];
        if (root->IsFixed()) {
            // The anchors stay where the scene file puts them.
            if (place.x != root->GetX() || place.y != root->GetY())
                logMessage(
                    "CH2_CrimsonFlower_MG::LoadRootPositions : WARNING : the saved place (%g, %g) of the "
                    "fixed root %d is not its own; it stays at (%g, %g).",
                    double(place.x), double(place.y), root->GetIndex(), double(root->GetX()),
                    double(root->GetY()));
            continue;
        }
        // The root still stands at its earlier place here, which is what it keeps if no way back
        // to the ring is found.
        const FPoint inside = KeepInside(m_boundary, place, FPoint{root->GetX(), root->GetY()});
        if (inside.x != place.x || inside.y != place.y)
            logMessage(
                "CH2_CrimsonFlower_MG::LoadRootPositions : WARNING : root %d was saved outside the ring "
                "at (%g, %g); it goes to (%g, %g).",
                root->GetIndex(), double(place.x), double(place.y), double(inside.x), double(inside.y));
        root->SetPosition(inside.x, inside.y);
        root->UpdateLines();
    }
    return true;
}

// ---- Dragging ----

void CH2_CrimsonFlower_MG::SetCursorFor(bool work) {
    SetCursorName(work ? L"ANIM_CURSOR_WORK" : L"ANIM_CURSOR_ARROW", kFlowerCursorHotspotX,
                  kFlowerCursorHotspotY);
}

void CH2_CrimsonFlower_MG::BeginRootDrag(Root* root, float x, float y) {
    // While a glide runs it owns the roots' places, so no drag may start.
    if (m_dragger == nullptr || m_gliding) return;
    m_dragger->BeginDrag(root);
    // Stores root minus cursor, so the root does not jump to the cursor when grabbed. A root at
    // (640, 452) pressed at (645, 450) gives (-5, 2); with the cursor at (700, 400) DragTo then
    // aims for (695, 402).
    m_dragger->SetGrabOffset(root->GetX() - x, root->GetY() - y);
    PlaySound(kDragSound);
}

void CH2_CrimsonFlower_MG::DragTo(BaseGameObj* piece, float x, float y) {
    auto* root = dynamic_cast<Root*>(piece);
    if (root == nullptr || m_dragger == nullptr) return;
    const FPoint offset = m_dragger->GetGrabOffset();
    const FPoint target{offset.x + x, offset.y + y};
    FPoint at = KeepInside(m_boundary, target, FPoint{root->GetX(), root->GetY()});
    root->SetPosition(at.x, at.y);
    root->OnDrag(at, true);
}

// ---- Solving, skip and reset ----

void CH2_CrimsonFlower_MG::OnSolved() {
    // Runs from CheckCrossings or at the end of a skip. The open flag must be set before
    // ShowVaseState, which would otherwise return early and leave the net on screen. GUI level 1
    // holds for the length of the fade, then level 0 returns so that the pot can be clicked.
    MarkHintDone(kHintSolved);
    SetGameState(kHandedBack);
    SetSceneBool(kOpenVaseKey, true);
    if (m_dragger != nullptr) m_dragger->EndDrag();
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, kSolvedLockSeconds);
    ShowVaseState(kSolvedLockSeconds);
    PlaySound(kSolvedSound);
}

void CH2_CrimsonFlower_MG::ShowVaseState(float fade) {
    // Both catchers are switched off first, and only the pot's comes back, while the pot is open
    // and not yet taken. A fade of 0 sets the picture at once, as on entry.
    DisableCatcher(kVaseCatcher);
    DisableCatcher(kFlowerCatcher);
    if (!GetSceneBool(kOpenVaseKey, false)) return;
    HideRootsAndLines(fade);
    HideObject(kPot, fade, 0.0f);
    HideObject(kKnots, fade, 0.0f);
    ShowObject(kRaisedPot, fade, 0.0f);
    EnableCatcher(kVaseCatcher);
    if (GetSceneBool(kTakenVaseKey, false)) {
        HideObject(kRaisedPot, fade, 0.0f);
        DisableCatcher(kVaseCatcher);
    }
}

void CH2_CrimsonFlower_MG::HideRootsAndLines(float fade) {
    for (Root* root : m_roots) {
        if (fade > 0.0f)
            root->FadeTo(0, fade, 0);
        else
            root->SetAlpha(0);
        root->SetActive(false);
    }
    // ShowVaseState gets here only with this flag already true, but a direct call also marks the
    // pot as open.
    SetSceneBool(kOpenVaseKey, true);
    for (Line* line : m_lines) {
        if (fade > 0.0f)
            line->FadeTo(0, fade, 0);
        else
            line->SetAlpha(0);
    }
}

void CH2_CrimsonFlower_MG::GlideTo(const std::array<Place, kLooseRootCount>& places, int endEvent) {
    // A drag still in progress would pull its root away from the glide.
    if (m_dragger != nullptr && m_dragger->IsDragging()) m_dragger->EndDrag();
    // Roots the scene lacks are passed over. The event posted below has the same duration as the
    // movement and is what ends the glide, settles the places and clears m_gliding.
    for (const Place& place : places)
        if (Root* root = FindRoot(place.index)) root->MoveToEased(0, kGlideSeconds, place.x, place.y);
    m_gliding = true;
    PostSceneEvent(endEvent, kGlideSeconds);
    SetGuiLevel(1);
}

void CH2_CrimsonFlower_MG::Skip() {
    MiniGameSceneBase::Skip();
    GlideTo(SolutionPlaces(), kEventSkipEnd);
}

void CH2_CrimsonFlower_MG::Reset() {
    // The saved board is replaced only when the glide ends, in kEventResetEnd.
    GlideTo(StartPlaces(), kEventResetEnd);
}

void CH2_CrimsonFlower_MG::UpdateScene(double gameClock) {
    MiniGameSceneBase::UpdateScene(gameClock);
    if (!m_gliding) return;
    // The roots move by themselves during a glide, so the lines are refreshed and recoloured every
    // frame. CheckCrossings cannot solve the game here because m_gliding is set.
    UpdateAllLines();
    CheckCrossings();
}

void CH2_CrimsonFlower_MG::OnEvent(int id) {
    switch (id) {
    case kEventLeave:
        // Leaves by sending the back catcher's own listener a press at the catcher's position, so
        // the exit takes the same path as a player's click. Nothing happens while the catcher is
        // hidden or has no listener.
        if (MotionCatcherTeleport* back = GetBackCatcher();
            back != nullptr && back->IsVisible() && back->GetMouseListener() != nullptr)
            back->GetMouseListener()->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
        break;
    case kEventResetEnd:
        // Cleared before the check, since CheckCrossings would refuse to act on a gliding board.
        m_gliding = false;
        // The glide may end a frame short of its places.
        PlaceAt(StartPlaces(), true);
        CheckCrossings();
        SaveRootPositions();
        SetGuiLevel(0);
        break;
    case kEventSkipEnd:
        m_gliding = false;
        PlaceAt(SolutionPlaces(), true);
        // Normally this already solves the game and sets the open flag, so the next line does
        // nothing. That line makes the skip succeed even if a crossing is still found. The
        // solution places are not saved, as the roots stay hidden once the pot is open.
        CheckCrossings();
        if (!GetSceneBool(kOpenVaseKey, false)) OnSolved();
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

// ---- The pot ----

void CH2_CrimsonFlower_MG::OnCatcherClick(const std::string& name, bool success) {
    MiniGameSceneBase::OnCatcherClick(name, success);
    if (name != kVaseCatcher) return;
    InventoryPanelBase* panel = GetInventoryPanel();
    // With an item in hand the click is ignored and the catcher stays active, so the player can
    // put the item away and try again.
    if (panel == nullptr || panel->GetHandItem() != kFlowerNothing) return;
    panel->AddItem(kBowl, 0.0f, 0.0f, 0.0f, 0.0f, false);
    SetSceneBool(kTakenVaseKey, true);
    HideObject(kRaisedPot, kFlowerTakeFade, 0.0f);
    DisableCatcher(kVaseCatcher);
    // From now on each entry takes the kSolved branch of InitScene and leaves by itself.
    SetGameState(kSolved);
    MarkHintDone(kHintPotTaken);
}

void CH2_CrimsonFlower_MG::OnItemReceived(std::wstring id) {
    MiniGameSceneBase::OnItemReceived(id);
    // Other items leave the scene open. For the bowl, input is held and the scene leaves at once,
    // without the delay used on a later visit.
    if (id != kBowl) return;
    SetGuiLevel(1);
    OnEvent(kEventLeave);
}

} // namespace Tide
