#pragma once
#include "framework/PartGraphField.h"
#include "framework/Transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class KBatch;

namespace Tide {

class Graphics;
class PartEffect;
class Sprite;

// One stream of particles of a `PartEffect`, which owns it: spawns particles at the rate of its
// quantity curves, moves, turns, sizes and colours them by its named curves over the effect's clock
// and each particle's life, and draws them through one batch pass. Particles are pooled in blocks
// of 16 and recycled through a free list; the pool grows while the emitter lives and never shrinks.
class PartEmmiter {
public:
    static constexpr int kPoolBlock = 16;
    static constexpr float kStep = 0.01f; // seconds per update

    // Rotation modes.
    static constexpr int kAlongEmission = 0;
    static constexpr int kFixedAngle = 1;
    static constexpr int kRandomAngle = 2;
    // Spawn modes.
    static constexpr int kSpawnAtPosition = 0;
    static constexpr int kSpawnInBox = 3;

    struct Particle {
        Particle* next = nullptr;
        Particle* previous = nullptr;
        float life = 0, age = 0;
        float x = 0, y = 0;
        float vx = 0, vy = 0;
        float angle = 0;
        float sizeX = 0, sizeY = 0;
        float speed = 0, spin = 0, fixedForce = 0, randomMotion = 0;
        float baseSizeX = 0, baseSizeY = 0, baseSpeed = 0, baseSpin = 0, baseFixedForce = 0,
              baseRandomMotion = 0;
        int red = 0, green = 0, blue = 0, alpha = 0;
    };

    PartEmmiter();
    virtual ~PartEmmiter();
    PartEmmiter(const PartEmmiter&) = delete;
    PartEmmiter& operator=(const PartEmmiter&) = delete;

    // Registers and sets up the 32 curves, puts every setting to its default and creates the image
    // holder.
    void SetupFields(PartEffect* effect);
    void RegisterField(const std::string& name, PartGraphField* field);
    PartGraphField* FindField(const std::string& name) const;
    // Makes the named curve the current one; an unknown name leaves none.
    void SelectField(const std::string& name);
    PartGraphField* GetCurrentField() const { return m_currentField; }
    const std::string& GetCurrentFieldName() const { return m_currentFieldName; }
    // Copies the settings and every curve into `other`.
    virtual void CopyTo(PartEmmiter& other) const;

    void SetPivot(float px, float py);
    // The particle image by resource id, found as a sprite finds its image (loaded on demand, an
    // atlas cell's rectangle, the designer's box for an id that names nothing); the sprite's
    // source rectangle is what every particle draws.
    void SetImage(const std::string& resourceId);
    void SetFixedForceAngle(float degrees);
    // Attached particles become free ones at the effect's current position.
    void DetachParticles();
    void ClearParticles();

    // One fixed 10 ms step: ages, kills and moves the particles, then spawns new ones.
    void Update();
    // Queues every live particle into `batch` (begun and ended here).
    void Draw(KBatch* batch);

    int GetActiveCount() const { return m_activeCount; }
    int GetPoolSize() const { return int(m_blocks.size()) * kPoolBlock; }
    // Oldest first.
    const Particle* FirstParticle() const { return m_activeHead; }
    // The sprite that holds the particle image; it is never added to a scene.
    const Sprite* GetImageHolder() const { return m_imageHolder.get(); }
    PartEffect* GetEffect() const { return m_effect; }

    // Settings (see SetupFields for their defaults).
    Transform transform;
    float emissionTime = 0.0f;
    bool stopped = false;
    bool uniformSize = true;
    float fixedForceDirX = 1.0f, fixedForceDirY = 0.0f;
    int rotationMode = kFixedAngle;
    float angleOffset = 0.0f;
    bool orientToMotion = false;
    float randomAngleCentre = 0.0f, randomAngleRange = 360.0f;
    float fixedAngle = 0.0f;
    int spawnMode = kSpawnAtPosition;
    float pivotX = 0.5f, pivotY = 0.5f;
    bool effectEmission = false;
    bool addEffectAngle = false;
    bool additive = false;
    bool singleParticle = false;
    bool attached = false;
    bool rotateWithEffect = false;
    bool newestFirst = false;

    PartGraphField particlelife_base, particlelife_var;
    PartGraphField quantity_base, quantity_var;
    PartGraphField sizex_base, sizex_var, sizex_life;
    PartGraphField sizey_base, sizey_var, sizey_life;
    PartGraphField speed_base, speed_var, speed_life;
    PartGraphField spin_base, spin_var, spin_life;
    PartGraphField fixedforce_base, fixedforce_var, fixedforce_life;
    PartGraphField randommotion_base, randommotion_var, randommotion_life;
    PartGraphField emissionforce_base, emissionforce_var;
    PartGraphField emissionangle_base, emissionangle_var;
    PartGraphField emissionarc_base, emissionarc_var;
    PartGraphField red_life, green_life, blue_life, visibility_life;

private:
    void Spawn();
    void Kill(Particle* p);
    void InitParticle(Particle& p);
    void Integrate(Particle& p, float lifeFraction, float dt);

    PartEffect* m_effect = nullptr;
    PartGraphField* m_currentField = nullptr;
    std::string m_currentFieldName;
    NamedFields m_fields;
    std::vector<std::unique_ptr<Particle[]>> m_blocks;
    Particle* m_free = nullptr;
    Particle* m_activeHead = nullptr;
    Particle* m_activeTail = nullptr;
    int m_activeCount = 0;
    std::unique_ptr<Sprite> m_imageHolder;
};

} // namespace Tide
