#pragma once
#include "platform/particles/Magic.h"

class MP_Emitter;

// A snapshot of an emitter (its particles, clock and random sequence) that can be put back into
// it, or into another emitter of the same description, any number of times.
class MP_Copy {
public:
    explicit MP_Copy(const MP_Emitter& emitter);
    ~MP_Copy();
    MP_Copy(const MP_Copy&) = delete;
    MP_Copy& operator=(const MP_Copy&) = delete;

    bool IsValid() const { return m_copy != 0; }
    // False when the emitter comes from another description.
    bool Restore(MP_Emitter& emitter) const;

private:
    HM_EMITTER m_copy;
};
