/*
 * Wraps one emitter handle of the particle library and gates it with a small state machine. Update
 * and Render do nothing while the state is stopped, and Update moves a finished emitter there by
 * itself. Render takes the atlas for each list from the owning manager, so the library's atlas
 * changes must have been applied there first.
 */
#include "platform/particles/MP_Emitter.h"

#include "platform/particles/MP_Atlas.h"
#include "platform/particles/MP_Manager.h"

MP_Emitter::MP_Emitter(HM_EMITTER emitter, MP_Manager* owner) : m_emitter(emitter), m_owner(owner) {}

MP_Emitter::~MP_Emitter() {
    Magic_UnloadEmitter(m_emitter);
}

const char* MP_Emitter::GetEmitterName() const {
    return Magic_GetEmitterName(m_emitter);
}

void MP_Emitter::SetState(int state) {
    switch (state) {
    case kStopped:
        Magic_Stop(m_emitter);
        break;
    case kPlaying:
        // Playing clears the interrupt without a restart, so an interrupted emitter carries on
        // from where it is.
        Magic_SetInterrupt(m_emitter, false);
        break;
    case kInterrupted:
        Magic_SetInterrupt(m_emitter, true);
        break;
    default:
        return;
    }
    m_state = state;
}

void MP_Emitter::Update(double milliseconds) {
    if (m_state == kStopped) return;
    // False means the effect has ended. Going through SetState also calls Magic_Stop, which
    // restarts the simulation ready for the next play.
    if (!Magic_Update(m_emitter, milliseconds)) SetState(kStopped);
}

void MP_Emitter::Render(void* context) {
    if (m_state == kStopped || m_owner == nullptr) return;
    const int lists = Magic_PrepareRenderedLists(m_emitter);
    for (int i = 0; i < lists; ++i) {
        MAGIC_RENDERED_LIST list;
        if (Magic_GetRenderedList(m_emitter, i, &list) != MAGIC_SUCCESS) continue;
        MP_Atlas* atlas = m_owner->GetAtlas(list.atlas);
        // A list whose atlas is unknown to the manager is skipped whole; the other lists are still
        // drawn.
        if (atlas == nullptr) continue;
        atlas->BeginDraw();
        atlas->SetBlending(list.blending == MAGIC_BLENDING_ADD);
        for (int k = 0; k < list.count; ++k)
            atlas->Draw(&list.particles[k], context);
        atlas->EndDraw();
    }
}

void MP_Emitter::GetPosition(MAGIC_POSITION& position) const {
    Magic_GetEmitterPosition(m_emitter, &position);
}

void MP_Emitter::SetPosition(const MAGIC_POSITION& position) {
    Magic_SetEmitterPosition(m_emitter, &position);
}

void MP_Emitter::Move(const MAGIC_POSITION& position) {
    const bool mode = Magic_GetEmitterPositionMode(m_emitter);
    Magic_SetEmitterPositionMode(m_emitter, !mode);
    Magic_SetEmitterPosition(m_emitter, &position);
    Magic_SetEmitterPositionMode(m_emitter, true);
}

void MP_Emitter::SetScale(float scale) {
    Magic_SetScale(m_emitter, scale);
}

float MP_Emitter::GetScale() const {
    return Magic_GetScale(m_emitter);
}
