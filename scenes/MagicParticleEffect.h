#pragma once
#include "framework/BaseGameObj.h"

#include <string>

class MP_Emitter;

namespace Tide {

// A scene object that plays the first emitter of one particle effect file,
// "res/particles/" + name + ".ptc". It runs from its construction, placed where the file puts
// its emitter. An effect whose file cannot be read or holds no emitter lives on without one:
// every operation checks for it, it draws nothing, and the fault is logged once.
class MagicParticleEffect : public BaseGameObj {
public:
    // Timer ids: stop emitting (the living particles finish), and remove the effect.
    static constexpr int kStopTimer = -1000;
    static constexpr int kRemoveTimer = -999;

    MagicParticleEffect(ObjScene* scene, const std::wstring& name);
    ~MagicParticleEffect() override;

    // The object position, then the emitter's (its depth kept).
    void SetPosition(float x, float y) override;
    // Advances a playing or interrupted emitter by the step's 10 ms ticks.
    void UpdateActions(float step) override;
    void Draw(Graphics& g) override;
    virtual void SetPositionXY(float x, float y);

    void SetScale(float scale);
    void SetLoopMode(int mode);
    // Moving the effect leaves its particles where they are, and turning it leaves their course.
    void UseWorldCoordinates();
    // The effect starts as if it had already run this long.
    void SetTimeJump(float seconds);
    void Start();
    // At once: the particles vanish; otherwise emission stops and the living particles finish.
    void Stop(bool immediately);
    // Stops emitting after that many seconds (timer kStopTimer, acted on by the extended effect).
    void StopAfter(float seconds);

    // 0 stopped, 1 playing, 2 interrupted; 0 without an emitter.
    int GetState() const;
    bool HasEmitter() const { return m_emitter != nullptr; }
    MP_Emitter* GetEmitter() const { return m_emitter; }
    ObjScene* GetScene() const { return mScene; }
    // The narrow path the effect was opened from.
    const std::string& GetFilePath() const { return m_filePath; }

    // "res/particles/" + name + ".ptc"; the first backslash and the character after it become
    // one '/', so a name with a doubled backslash names a sub-folder.
    static std::string EffectPath(const std::string& dataFolder, const std::wstring& name);

private:
    MP_Emitter* m_emitter = nullptr;
    int m_emitterId = 0;
    std::string m_filePath;
};

} // namespace Tide
