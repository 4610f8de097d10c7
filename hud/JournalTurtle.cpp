#include "hud/JournalTurtle.h"

namespace Tide {

Journal::Turtle::Turtle(ObjScene* scene) : VertexAnimObj(scene) {
    mTypeTag = L"JournalTurtle";
}

void Journal::Turtle::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button, int clicks) {
    if (button != 0 || clicks != 1 || m_busy) return;
    m_busy = true;
    SetReverse(false);
    PlayAnimation(0.0f);
}

void Journal::Turtle::OnAnimationEnd() {
    VertexAnimObj::OnAnimationEnd();
    if (!IsReverse()) {
        SetReverse(true);
        PlayAnimation(float(GetFrameCount() - 1));
        if (!IsPlaying()) m_busy = false;
    } else {
        SetReverse(false);
        m_busy = false;
    }
}

} // namespace Tide
