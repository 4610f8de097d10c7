#pragma once
#include "framework/BaseGameObj.h"

#include <cstdint>

namespace Tide {

struct SceneNodeRecord;

// Two images of a scene faded against each other: in one phase image A rises to the top of its
// range while B sinks to the bottom of its own, in the next the other way round, each phase lasting
// a random time between the minimum and the maximum (the program's Mersenne Twister). In the
// instant mode the alphas jump at the start of each phase. It runs on the interface clock and moves
// its images onto it, so the light goes on while the game clock is paused. The images are other
// objects of the scene; it does not own them. Inert until started with both images set.
class CrossFadeLightMap : public BaseGameObj {
public:
    enum Timer { kTimerPhaseA = 0, kTimerPhaseB = 1 };
    static constexpr uint8_t kImagesRangeMin = 150;
    static constexpr uint8_t kImagesRangeMax = 255;

    explicit CrossFadeLightMap(ObjScene* scene);
    // Both images, both ranges 150..255, the times.
    CrossFadeLightMap(ObjScene* scene, BaseGameObj* imageA, BaseGameObj* imageB, float minTime,
                      float maxTime);

    // The cross-fade of a "CrossFadeObj" scene-file node: its two ranges and times and the instant
    // flag; nothing else of the node (its images are linked once the scene's objects exist).
    static CrossFadeLightMap* CreateFromNode(ObjScene* scene, const SceneNodeRecord& node);

    void SetImageA(BaseGameObj* image);
    void SetImageB(BaseGameObj* image);
    // What the scene does once its objects exist: both images, then the first phase without start
    // alphas.
    void Link(BaseGameObj* imageA, BaseGameObj* imageB);
    void SetParams(uint8_t minA, uint8_t maxA, uint8_t minB, uint8_t maxB, float minTime, float maxTime);
    void SetRangeA(uint8_t min, uint8_t max);
    void SetRangeB(uint8_t min, uint8_t max);
    void SetTimes(float min, float max);
    void SetInstant(bool instant) { m_instant = instant; }
    void SetEase(int ease) { m_ease = ease; }

    // A at its minimum, B at its maximum, at once.
    void ApplyStartAlpha();
    // With both images set: the start alphas when asked, then the first phase at once; phases still
    // pending are dropped.
    void Start(bool applyStartAlpha);
    void StopTimers();
    // With both images set: both fade to 0 over `seconds` and the phases stop.
    void FadeOut(float seconds);
    void OnTimer(int id) override;

    BaseGameObj* GetImageA() const { return m_imageA; }
    BaseGameObj* GetImageB() const { return m_imageB; }
    uint8_t GetMinA() const { return m_minA; }
    uint8_t GetMaxA() const { return m_maxA; }
    uint8_t GetMinB() const { return m_minB; }
    uint8_t GetMaxB() const { return m_maxB; }
    float GetMinTime() const { return m_minTime; }
    float GetMaxTime() const { return m_maxTime; }
    bool IsInstant() const { return m_instant; }

private:
    bool HasImages() const { return m_imageA != nullptr && m_imageB != nullptr; }

    BaseGameObj* m_imageA = nullptr;
    BaseGameObj* m_imageB = nullptr;
    uint8_t m_minA = 0, m_maxA = 255;
    uint8_t m_minB = 0, m_maxB = 255;
    float m_minTime = 1.0f, m_maxTime = 1.0f;
    bool m_instant = false;
    int m_ease = 0;
};

} // namespace Tide
