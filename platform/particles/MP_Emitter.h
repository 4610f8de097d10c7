#pragma once
#include "platform/particles/Magic.h"

class MP_Manager;

// One loaded emitter of the particle library, owned by the manager. Its state is 0 stopped (no
// particles), 1 playing, 2 interrupted (no new particles; the living ones finish, then the state
// becomes 0).
class MP_Emitter {
public:
    static constexpr int kStopped = 0;
    static constexpr int kPlaying = 1;
    static constexpr int kInterrupted = 2;

    MP_Emitter(HM_EMITTER emitter, MP_Manager* owner);
    // Unloads the library's emitter.
    virtual ~MP_Emitter();
    MP_Emitter(const MP_Emitter&) = delete;
    MP_Emitter& operator=(const MP_Emitter&) = delete;

    HM_EMITTER GetEmitter() const { return m_emitter; }
    const char* GetEmitterName() const;

    int GetState() const { return m_state; }
    // 0 stops (Magic_Stop), 1 plays (clearing an interrupt), 2 interrupts.
    void SetState(int state);

    // Advances a playing or interrupted emitter; a finished one becomes stopped.
    void Update(double milliseconds);
    // Hands the rendered lists to their atlases: begin, blending, one call per particle, end.
    void Render(void* context);

    void GetPosition(MAGIC_POSITION& position) const;
    void SetPosition(const MAGIC_POSITION& position);
    // Places the emitter with its position mode switched to the opposite for the move, then sets
    // position mode 1.
    void Move(const MAGIC_POSITION& position);
    void SetScale(float scale);
    float GetScale() const;

private:
    HM_EMITTER m_emitter;
    MP_Manager* m_owner;
    int m_state = kStopped;
};
