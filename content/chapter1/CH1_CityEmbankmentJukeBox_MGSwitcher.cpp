/*
 * Builds and flips the deflectors of the ball table, keeping picture and walls in step. The
 * constructor stands the piece in both states in turn to record their outline walls in the scene's
 * list, then SetState picks one. After that no wall is moved here: a flip only changes which set
 * is enabled, while the sprite turns or slides. A click raises the GUI level and starts the flip
 * and a timer; OnTimer lowers the level and saves. BarPosition and TriangleAngle hold the geometry
 * that building and flipping share.
 */
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGSwitcher.h"

#include "core/GeometryHelpers.h"
#include "core/NamedValueStore.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Tide {

namespace {

constexpr float kSwitcherCursorHotspotX = 28.0f;
constexpr float kSwitcherCursorHotspotY = 29.0f;
constexpr float kSwitcherCursorSize = 64.0f;

constexpr const char* kVerticalImage = "IMAGE_fishkavertik";
constexpr const char* kHorizontalImage = "IMAGE_fishkagorizont";
constexpr const char* kTriangleImage = "IMAGE_CH1-CityEmbankment-JukeBoxMG_treangle-texture_f";
constexpr const char* kBoltImage = "IMAGE_CH1-CityEmbankment-JukeBoxMG_bolt-texture_f";

constexpr float kVerticalWidth = 16.0f, kVerticalHeight = 66.0f;
constexpr float kHorizontalWidth = 60.0f, kHorizontalHeight = 22.0f;
// The triangle stands down-left of its pivot, which is its corner (0.75, -0.75 of its half size);
// the bolt sits at the pivot.
constexpr float kPivotOffset = 0.75f;
// In half sizes of the bolt: with a half of 11 it sits about 1.7 right of and 3.9 below the pivot.
constexpr float kBoltOffsetX = 0.152f, kBoltOffsetY = 0.354f;

// The outlines in the piece's own coordinates (-1 .. 1 across it).
constexpr std::array<FPoint, 3> kTriangleOutline{{{-0.805f, -0.864f}, {0.82f, -0.864f}, {0.82f, 0.761f}}};
// Listed the same way round as the triangle, since the side the normals in AddPolygonWalls point
// to depends on it.
constexpr std::array<FPoint, 4> kVerticalOutline{
    {{-0.99f, -0.972f}, {0.09f, -0.972f}, {0.09f, 0.761f}, {-1.0f, 0.756f}}};
constexpr std::array<FPoint, 4> kHorizontalOutline{
    {{-1.0f, -0.911f}, {0.923f, -0.897f}, {0.928f, 0.013f}, {-0.997f, 0.0f}}};

// The triangle's angles in states A and B by orientation.
constexpr std::array<std::array<float, 2>, 4> kTriangleAngles{
    {{90.0f, 0.0f}, {180.0f, 90.0f}, {270.0f, 180.0f}, {0.0f, -90.0f}}};

// State A is the built place (x, y); B lies kBarSlide further down for a vertical bar and further
// right for any other orientation. A vertical bar at (300, 200) goes to (300, 250).
FPoint BarPosition(int orientation, float x, float y, bool state) {
    if (state) return FPoint{x, y};
    return orientation == CH1_CityEmbankmentJukeBox_MG::Switcher::kVertical
               ? FPoint{x, y + CH1_CityEmbankmentJukeBox_MG::Switcher::kBarSlide}
               : FPoint{x + CH1_CityEmbankmentJukeBox_MG::Switcher::kBarSlide, y};
}

} // namespace

CH1_CityEmbankmentJukeBox_MG::Switcher::Switcher(CH1_CityEmbankmentJukeBox_MG* scene, int orientation,
                                                 int kind, bool builtState, int id, float x, float y)
    : Sprite(scene), m_scene(scene), m_id(id), m_kind(kind), m_orientation(orientation), m_x(x), m_y(y),
      m_builtState(builtState) {
    mTypeTag = L"CH1_CityEmbankmentJukeBox_MG::Switcher";
    scene->AddToRender(this, 0);
    SetLayer(kLayer);
    SetClickable(true);
    if (kind == kBar)
        SetImage(std::string(orientation == kVertical ? kVerticalImage : kHorizontalImage));
    else
        SetImage(std::string(kTriangleImage));
    Place(*this, kind, orientation, x, y, true);
    SetMouseListener(this);
    if (kind == kTriangle) {
        const float half = kBoltSize / 2.0f;
        m_bolt = AddSceneSprite(scene, kBoltImage, x + kBoltOffsetX * half, y + kBoltOffsetY * half,
                                kBoltSize, kBoltSize, kBoltLayer);
    }
    // Uses the sprite itself as the measuring body. It must come before SetState, which switches
    // the walls whose ids are collected here.
    AddShapeWalls(*this, kind, orientation, x, y, scene->m_walls, m_wallsA, m_wallsB);
    SetState(builtState, 0.0f);
}

// ---- The shape ----

float CH1_CityEmbankmentJukeBox_MG::Switcher::TriangleAngle(int orientation, bool state) {
    // The mask keeps the index within the four rows: 5 reads row 1, with 180 in A and 90 in B. In
    // each row B is A less 90, which is why the last holds -90 and not 270.
    const auto& pair = kTriangleAngles[size_t(orientation & 3)];
    return state ? pair[0] : pair[1];
}

void CH1_CityEmbankmentJukeBox_MG::Switcher::Place(BaseGameObj& body, int kind, int orientation, float x,
                                                   float y, bool state) {
    if (kind == kBar) {
        if (orientation == kVertical)
            body.SetSize(kVerticalWidth, kVerticalHeight);
        else
            body.SetSize(kHorizontalWidth, kHorizontalHeight);
        const FPoint at = BarPosition(orientation, x, y, state);
        body.SetPosition(at.x, at.y);
        return;
    }
    const float half = kTriangleSize / 2.0f;
    body.SetSize(kTriangleSize, kTriangleSize);
    // Puts the centre where the pivot corner falls on (x, y). Half is 31 and the offset 23.25, so
    // a pivot at (100, 100) gives a centre at (76.75, 123.25).
    body.SetPosition(x - kPivotOffset * half, y + kPivotOffset * half);
    // It turns about the pivot (x, y).
    body.mRotationCentreX = kPivotOffset;
    body.mRotationCentreY = -kPivotOffset;
    body.RotateTo(TriangleAngle(orientation, state), 0.0f, EaseType::Linear);
}

void CH1_CityEmbankmentJukeBox_MG::Switcher::AddShapeWalls(BaseGameObj& body, int kind, int orientation,
                                                           float x, float y, WallList& walls,
                                                           std::vector<int>& wallsA,
                                                           std::vector<int>& wallsB) {
    // AddPolygonWalls reads the outline from where the body stands, so each state must be placed
    // before its walls are added.
    Place(body, kind, orientation, x, y, true);
    AddPolygonWalls(body, kind, orientation, walls, wallsA);
    Place(body, kind, orientation, x, y, false);
    AddPolygonWalls(body, kind, orientation, walls, wallsB);
    Place(body, kind, orientation, x, y, true);
}

void CH1_CityEmbankmentJukeBox_MG::Switcher::AddPolygonWalls(const BaseGameObj& body, int kind,
                                                             int orientation, WallList& walls,
                                                             std::vector<int>& set) {
    const FPoint* points = kTriangleOutline.data();
    size_t count = kTriangleOutline.size();
    if (kind == kBar) {
        points = orientation == kVertical ? kVerticalOutline.data() : kHorizontalOutline.data();
        count = orientation == kVertical ? kVerticalOutline.size() : kHorizontalOutline.size();
    }
    const float quarter = float(std::numbers::pi / 2.0);
    const float c = std::cos(quarter), s = std::sin(quarter);
    for (size_t i = 0; i < count; ++i) {
        // The modulo closes the outline: three points give the edges 0-1, 1-2 and 2-0.
        const size_t j = (i + 1) % count;
        const FPoint pi = body.LocalToWorld(points[i].x, points[i].y);
        const FPoint pj = body.LocalToWorld(points[j].x, points[j].y);
        const float dx = pi.x - pj.x, dy = pi.y - pj.y;
        // A quarter turn of the edge, (dx, dy) to (-dy, dx), makes the normal. For the first
        // triangle edge, unturned, dx is negative and dy is 0, so the normal points to smaller y,
        // away from the piece.
        const FPoint normal = NormalizeVector2(dx * c - dy * s, dx * s + dy * c);
        set.push_back(AppendWall(walls, normal, pi, pj));
    }
}

// ---- State ----

void CH1_CityEmbankmentJukeBox_MG::Switcher::SetState(bool state, float seconds) {
    // Set first, since EnableWalls reads it. The walls switch at once, even when the piece takes
    // `seconds` to arrive.
    m_state = state;
    PlaySound(kClickSound);
    if (m_kind == kBar) {
        const FPoint at = BarPosition(m_orientation, m_x, m_y, state);
        if (seconds > 0.0f)
            MoveToEased(EaseType::Linear, seconds, at.x, at.y);
        else
            SetPosition(at.x, at.y);
    } else {
        RotateTo(TriangleAngle(m_orientation, state), seconds, EaseType::Linear);
    }
    EnableWalls();
}

void CH1_CityEmbankmentJukeBox_MG::Switcher::EnableWalls() {
    // The ids are looked up at each switch, and one that finds no wall is skipped.
    for (int id : m_wallsA)
        if (WallSegment* wall = m_scene->FindWall(id)) wall->enabled = m_state;
    for (int id : m_wallsB)
        if (WallSegment* wall = m_scene->FindWall(id)) wall->enabled = !m_state;
}

void CH1_CityEmbankmentJukeBox_MG::Switcher::Save() {
    SetSceneBool(SwitcherKey(m_id), m_state);
}

void CH1_CityEmbankmentJukeBox_MG::Switcher::Load() {
    // Without a saved value this gives state A, whatever the built state.
    SetState(GetSceneBool(SwitcherKey(m_id), true), 0.0f);
}

void CH1_CityEmbankmentJukeBox_MG::Switcher::ResetState(float seconds) {
    // The saved state stays as it was until Save runs.
    SetState(m_builtState, seconds);
}

// ---- Input ----

void CH1_CityEmbankmentJukeBox_MG::Switcher::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (!m_active) return;
    SetHighlight(true);
    m_scene->SetCursor(L"ANIM_CURSOR_WORK", kSwitcherCursorHotspotX, kSwitcherCursorHotspotY,
                       kSwitcherCursorSize, kSwitcherCursorSize);
}

void CH1_CityEmbankmentJukeBox_MG::Switcher::OnMouseLeave(BaseGameObj* /*obj*/) {
    if (!m_active) return;
    SetHighlight(false);
    m_scene->SetCursor(L"ANIM_CURSOR_ARROW", kSwitcherCursorHotspotX, kSwitcherCursorHotspotY,
                       kSwitcherCursorSize, kSwitcherCursorSize);
}

void CH1_CityEmbankmentJukeBox_MG::Switcher::OnMouseUp(BaseGameObj* /*obj*/, float /*x*/, float /*y*/,
                                                       int /*button*/, int /*clicks*/) {
    if (!m_active) return;
    SetHighlight(false);
    m_scene->SetCursor(L"ANIM_CURSOR_ARROW", kSwitcherCursorHotspotX, kSwitcherCursorHotspotY,
                       kSwitcherCursorSize, kSwitcherCursorSize);
    m_scene->SetGuiLevel(1);
    SetState(!m_state, kFlipSeconds);
    // Runs as long as the flip, so OnTimer ends the block and saves when the piece is due to
    // arrive.
    SetTimer(kFlipSeconds, kTimerFlipped);
}

void CH1_CityEmbankmentJukeBox_MG::Switcher::OnTimer(int id) {
    Sprite::OnTimer(id);
    if (id != kTimerFlipped) return;
    m_scene->SetGuiLevel(0);
    Save();
}

} // namespace Tide
