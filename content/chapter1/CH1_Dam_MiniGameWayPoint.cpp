/*
 * Draws one slot of a circuit and passes clicks on it to the scene. The kind it holds is kept in
 * the circuit's pieces, and PlacePiece changes the picture, the mouse state and that entry
 * together. The preview methods change just the picture and its alpha, so a hovering piece leaves
 * the circuit as it was.
 */
#include "content/chapter1/CH1_Dam_MiniGameWayPoint.h"

#include "content/chapter1/CH1_Dam_MiniGameGamePartDragger.h"
#include "framework/EaseType.h"

namespace Tide {

namespace {

constexpr float kWayPointCursorHotspotX = 28.0f;
constexpr float kWayPointCursorHotspotY = 29.0f;
constexpr float kWayPointCursorSize = 64.0f;
constexpr float kPreviewFade = 0.1f;

} // namespace

CH1_Dam_MiniGame::WayPoint::WayPoint(CH1_Dam_MiniGame* scene, Circuit* circuit, int index,
                                     const std::wstring& image)
    : AnimSprite(scene), m_index(index), m_scene(scene), m_circuit(circuit) {
    mTypeTag = L"CH1_Dam_MiniGame::WayPoint";
    const SlotSpec& spec = circuit->specs[size_t(index)];
    m_fixedPiece = spec.piece;
    m_vertical = spec.vertical;
    m_reversed = spec.reversed;
    m_fixed = spec.fixed;
    scene->AddToRender(this, 0);
    SetLayer(kLayer);
    SetPosition(spec.x, spec.y);
    if (m_vertical)
        SetSize(kVerticalWidth, kVerticalHeight);
    else
        SetSize(kHorizontalWidth, kHorizontalHeight);
    if (!image.empty()) SetImage(image);
    SetMouseListener(this);
    SetClickable(true);
    // Kind 0 takes the branch that looks up no stock, so a slot can be built before its stocks
    // exist.
    PlacePiece(0, 0.0f);
}

int CH1_Dam_MiniGame::WayPoint::GetPiece() const {
    return m_circuit->pieces[size_t(m_index)];
}

// The position is taken as the middle of the box. An upright slot of 52 by 80 at (100, 100) holds
// x from 74 up to but not including 126, and y from 60 up to but not including 140.
bool CH1_Dam_MiniGame::WayPoint::Holds(float x, float y) const {
    const float left = GetX() - GetWidth() / 2.0f;
    const float top = GetY() - GetHeight() / 2.0f;
    return x >= left && x < left + GetWidth() && y >= top && y < top + GetHeight();
}

void CH1_Dam_MiniGame::WayPoint::PlacePiece(int kind, float fade) {
    if (kind > 0) {
        // The slot takes over the size as well as the image of the stock's drag picture, so Holds
        // then tests against the new size.
        if (GamePartDragger* stock = m_scene->StockOfKind(kind)) {
            AnimSprite* look = stock->GetDragPicture(m_vertical);
            SetSize(look->GetWidth(), look->GetHeight());
            SetImage(look->GetImageId());
        }
        FadeTo(255, fade, Linear);
        SetMouseEnabled(true);
    } else {
        FadeTo(0, fade, Linear);
        SetMouseEnabled(false);
    }
    m_circuit->SetPiece(m_index, kind);
}

void CH1_Dam_MiniGame::WayPoint::ShowPreview(AnimSprite* dragPicture) {
    if (dragPicture != nullptr) SetImage(dragPicture->GetImageId());
    FadeTo(kPreviewAlpha, kPreviewFade, Linear);
}

void CH1_Dam_MiniGame::WayPoint::EndPreview(float fade) {
    // A piece dropped here during the preview is already in the circuit, so its picture must stay.
    if (GetPiece() == 0) FadeTo(0, fade, Linear);
}

void CH1_Dam_MiniGame::WayPoint::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                             int clicks) {
    if (button != 0 || clicks != 1 || m_fixed || GetPiece() == 0) return;
    SetHighlight(false);
    m_scene->OnPieceTakenBack(this);
}

void CH1_Dam_MiniGame::WayPoint::OnMouseEnter(BaseGameObj* /*obj*/) {
    m_scene->SetCursor(L"ANIM_CURSOR_WORK", kWayPointCursorHotspotX, kWayPointCursorHotspotY,
                       kWayPointCursorSize, kWayPointCursorSize);
    SetHighlight(true);
}

void CH1_Dam_MiniGame::WayPoint::OnMouseLeave(BaseGameObj* /*obj*/) {
    m_scene->SetCursor(L"ANIM_CURSOR_ARROW", kWayPointCursorHotspotX, kWayPointCursorHotspotY,
                       kWayPointCursorSize, kWayPointCursorSize);
    SetHighlight(false);
}

} // namespace Tide
