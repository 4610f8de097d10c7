#pragma once
#include "extras/CeMusic.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

class Text;

// One title of the soundtrack list: an invisible, slightly turned click area whose label is all that
// shows; a left click tells the listener, hovering an unselected title lights its label.
class CeMusic::MusicTrack : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kWidth = 236.0f, kHeight = 18.0f;
    static constexpr float kRotation = -3.95f;

    MusicTrack(QuenScene* scene, MusicTrackListener* listener, int guiLevel, int layer,
               const std::wstring& titleKey, int streamId, float x, float y);

    // Selected titles show their label in the selected colour.
    void Select(bool selected);
    bool IsSelected() const { return m_selected; }
    int GetStreamId() const { return m_streamId; }
    Text* GetLabel() const { return m_label; }

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    MusicTrackListener* m_listener;
    int m_streamId;
    Text* m_label = nullptr;
    bool m_selected = false;
};

} // namespace Tide
