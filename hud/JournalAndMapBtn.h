#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

class JournalAndMapBtn;
class QuenScene;

// Told when one of the journal window's light buttons (exit, map) is clicked.
class JournalAndMapBtnListener {
public:
    virtual ~JournalAndMapBtnListener() = default;
    virtual void OnOpenMap(JournalAndMapBtn* button) = 0;
};

// A light button of the journal window: an additive glow, invisible until the pointer is over it
// (it fades in and out in 0.2 s); a single left click tells the listener and fades it out.
class JournalAndMapBtn : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kFadeTime = 0.2f;

    JournalAndMapBtn(QuenScene* scene, int guiLevel, JournalAndMapBtnListener* listener, float x, float y,
                     float width, float height, const std::wstring& imageId);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    JournalAndMapBtnListener* m_listener;
};

} // namespace Tide
