/*
 * Builds a soundtrack title from a click area and a text label, and keeps the label's colour and
 * highlight in step with selection and hovering. A click doesn't select the title by itself: it
 * goes to the listener, and the selected state changes only in Select.
 */
#include "extras/CeMusicMusicTrack.h"

#include "framework/Text.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr int kNormal[4] = {235, 235, 235, 255};
constexpr int kSelected[4] = {206, 195, 111, 255};

} // namespace

CeMusic::MusicTrack::MusicTrack(QuenScene* scene, MusicTrackListener* listener, int guiLevel, int layer,
                                const std::wstring& titleKey, int streamId, float x, float y)
    : AnimSprite(scene), m_listener(listener), m_streamId(streamId) {
    mTypeTag = L"CeMusic::MusicTrack";
    Place(layer, x, y, kWidth, kHeight);
    SetRotation(kRotation);
    scene->AddToRender(this, guiLevel);
    SetMouseListener(this);
    mMouseBlocker = true;
    mAdditive = true;

    m_label = new Text(scene);
    m_label->Place(layer, x, y, kWidth, kHeight);
    scene->AddToRender(m_label, guiLevel);
    m_label->SetFont(std::string("FONT_VANI24"), 24.0f);
    m_label->SetAlignment(1);
    m_label->SetTextId(titleKey);
    m_label->SetColor(kNormal[0], kNormal[1], kNormal[2], kNormal[3]);
    m_label->SetInheritAlphaOnly(true);
    m_label->AttachTo(this, true, false, true, true, 0.0f, 0.0f);
}

void CeMusic::MusicTrack::Select(bool selected) {
    m_selected = selected;
    const int* colour = selected ? kSelected : kNormal;
    // The tables give red, green and blue only; the label keeps its present alpha, so selecting a
    // title during a fade doesn't make it jump to full opacity.
    m_label->SetColor(colour[0], colour[1], colour[2], m_label->GetColor().a);
    // OnMouseLeave skips selected titles, so a highlight left on here would stay after the mouse
    // has gone.
    if (selected) m_label->SetHighlight(false);
}

void CeMusic::MusicTrack::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    if (m_listener != nullptr) m_listener->OnTrackSelected(this);
}

void CeMusic::MusicTrack::OnMouseEnter(BaseGameObj*) {
    if (!m_selected) m_label->SetHighlight(true);
}

void CeMusic::MusicTrack::OnMouseLeave(BaseGameObj*) {
    if (!m_selected) m_label->SetHighlight(false);
}

} // namespace Tide
