/*
 * Owns a duplicate emitter from construction to destruction and copies its state back on request;
 * a zero handle makes Restore return false.
 */
#include "platform/particles/MP_Copy.h"

#include "platform/particles/MP_Emitter.h"

MP_Copy::MP_Copy(const MP_Emitter& emitter) : m_copy(Magic_DuplicateEmitter(emitter.GetEmitter())) {}

MP_Copy::~MP_Copy() {
    if (m_copy != 0) Magic_UnloadEmitter(m_copy);
}

bool MP_Copy::Restore(MP_Emitter& emitter) const {
    return m_copy != 0 && Magic_CopyEmitterState(m_copy, emitter.GetEmitter()) == MAGIC_SUCCESS;
}
