/*
 * Spawns, moves and draws the particles of one emitter. Update ages the live particles, drops the
 * expired ones and spawns new ones at the current rate; InitParticle draws each particle's base
 * values from curves read at the effect's clock, and Integrate shapes them by curves read at the
 * particle's own age. Particles sit in pooled blocks and move between a free list and a doubly
 * linked active list kept in order of birth. SetupFields must come first, since it sets the
 * effect, the curves and the image holder the rest relies on.
 */
#include "framework/PartEmmiter.h"

#include "core/FRect.h"
#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "framework/AppServices.h"
#include "framework/ObjScene.h"
#include "framework/PartEffect.h"
#include "framework/RandomFloat.h"
#include "core/CommonHelpers.h"
#include "framework/ResourceManager.h"
#include "framework/Sprite.h"
#include "framework/TideImage.h"

#include <cmath>

namespace Tide {

namespace {

constexpr double kEmitterNearZero = 1e-8;
constexpr double kEmitterPi = 3.141592653589793;

int toByte(const PartGraphField& curve, float value) {
    // Cuts rather than rounds: 0.5 gives 127. The result stays within 0..255 because the curves
    // passed here are set up with limits 0 and 1.
    return int(curve.Clamp(value) * 255.0f);
}

} // namespace

PartEmmiter::PartEmmiter() = default;
PartEmmiter::~PartEmmiter() = default;

// Binds the emitter to its effect and puts the curves and settings back to their defaults. Curves
// ending in `_base` and `_var` span 1000 because they are read at the effect's clock in seconds;
// those ending in `_life` span 1 because they are read at age divided by life. A null effect
// leaves an emitter that can hold settings but not spawn, as InitParticle uses the effect.
void PartEmmiter::SetupFields(PartEffect* effect) {
    m_effect = effect;
    struct Curve {
        const char* name;
        PartGraphField PartEmmiter::*field;
        float maxTime, a, b, defaultValue;
    };
    static const Curve kCurves[] = {
        {"particlelife_base", &PartEmmiter::particlelife_base, 1000, 0, 1000, 2},
        {"particlelife_var", &PartEmmiter::particlelife_var, 1000, 0, 2000, 0},
        {"quantity_base", &PartEmmiter::quantity_base, 1000, 0, 1000, 5},
        {"quantity_var", &PartEmmiter::quantity_var, 1000, 0, 2000, 0},
        {"sizex_base", &PartEmmiter::sizex_base, 1000, 0, 1000, 30},
        {"sizex_var", &PartEmmiter::sizex_var, 1000, 0, 2000, 0},
        {"sizex_life", &PartEmmiter::sizex_life, 1, -100, 100, 1},
        {"sizey_base", &PartEmmiter::sizey_base, 1000, 0, 1000, 30},
        {"sizey_var", &PartEmmiter::sizey_var, 1000, 0, 2000, 0},
        {"sizey_life", &PartEmmiter::sizey_life, 1, -100, 100, 1},
        {"speed_base", &PartEmmiter::speed_base, 1000, 0, 1000, 10},
        {"speed_var", &PartEmmiter::speed_var, 1000, 0, 2000, 0},
        {"speed_life", &PartEmmiter::speed_life, 1, -100, 100, 1},
        {"spin_base", &PartEmmiter::spin_base, 1000, -3600, 3600, 0},
        {"spin_var", &PartEmmiter::spin_var, 1000, 0, 2000, 0},
        {"spin_life", &PartEmmiter::spin_life, 1, -100, 100, 1},
        {"fixedforce_base", &PartEmmiter::fixedforce_base, 1000, -1000, 1000, 0},
        {"fixedforce_var", &PartEmmiter::fixedforce_var, 1000, 0, 2000, 0},
        {"fixedforce_life", &PartEmmiter::fixedforce_life, 1, -100, 100, 1},
        {"randommotion_base", &PartEmmiter::randommotion_base, 1000, 0, 1000, 0},
        {"randommotion_var", &PartEmmiter::randommotion_var, 1000, 0, 2000, 0},
        {"randommotion_life", &PartEmmiter::randommotion_life, 1, -100, 100, 1},
        {"emissionforce_base", &PartEmmiter::emissionforce_base, 1000, -1000, 1000, 5},
        {"emissionforce_var", &PartEmmiter::emissionforce_var, 1000, 0, 2000, 0},
        {"emissionangle_base", &PartEmmiter::emissionangle_base, 1000, -3600, 3600, 0},
        {"emissionangle_var", &PartEmmiter::emissionangle_var, 1000, 0, 720, 10},
        {"emissionarc_base", &PartEmmiter::emissionarc_base, 1000, 0, 360, 360},
        {"emissionarc_var", &PartEmmiter::emissionarc_var, 1000, 0, 720, 0},
        {"red_life", &PartEmmiter::red_life, 1, 0, 1, 1},
        {"green_life", &PartEmmiter::green_life, 1, 0, 1, 1},
        {"blue_life", &PartEmmiter::blue_life, 1, 0, 1, 1},
        {"visibility_life", &PartEmmiter::visibility_life, 1, 0, 1, 1},
    };
    // A repeated setup would otherwise register each name twice.
    m_fields.clear();
    m_currentField = nullptr;
    m_currentFieldName.clear();
    for (const Curve& c : kCurves) {
        PartGraphField& field = this->*c.field;
        field.Setup(c.maxTime, c.a, c.b, c.defaultValue);
        RegisterField(c.name, &field);
    }
    transform.Reset();
    emissionTime = 0.0f;
    stopped = false;
    uniformSize = true;
    SetFixedForceAngle(0.0f);
    rotationMode = kFixedAngle;
    angleOffset = 0.0f;
    orientToMotion = false;
    randomAngleCentre = 0.0f;
    randomAngleRange = 360.0f;
    fixedAngle = 0.0f;
    spawnMode = kSpawnAtPosition;
    pivotX = pivotY = 0.5f;
    effectEmission = addEffectAngle = additive = singleParticle = attached = rotateWithEffect = newestFirst =
        false;
    // A new holder replaces the old one, so an image has to be set after this call.
    m_imageHolder = std::make_unique<Sprite>(effect ? effect->GetScene() : nullptr);
}

void PartEmmiter::RegisterField(const std::string& name, PartGraphField* field) {
    m_fields.emplace_back(name, field);
}

PartGraphField* PartEmmiter::FindField(const std::string& name) const {
    return FindNamedField(m_fields, name);
}

// An unknown name clears the selection instead of keeping the previous one.
void PartEmmiter::SelectField(const std::string& name) {
    m_currentField = FindField(name);
    m_currentFieldName = m_currentField ? name : std::string();
}

// Copies the settings and curves, but not the image, the effect, the particles or the emission
// state. Curves are matched by name, so `other` must have been set up already; names it lacks are
// skipped.
void PartEmmiter::CopyTo(PartEmmiter& other) const {
    other.transform = transform;
    other.uniformSize = uniformSize;
    other.fixedForceDirX = fixedForceDirX;
    other.fixedForceDirY = fixedForceDirY;
    other.rotationMode = rotationMode;
    other.angleOffset = angleOffset;
    other.orientToMotion = orientToMotion;
    other.randomAngleCentre = randomAngleCentre;
    other.randomAngleRange = randomAngleRange;
    other.fixedAngle = fixedAngle;
    other.spawnMode = spawnMode;
    other.pivotX = pivotX;
    other.pivotY = pivotY;
    other.effectEmission = effectEmission;
    other.addEffectAngle = addEffectAngle;
    other.additive = additive;
    other.singleParticle = singleParticle;
    other.attached = attached;
    other.rotateWithEffect = rotateWithEffect;
    other.newestFirst = newestFirst;
    for (const auto& [name, field] : m_fields)
        if (PartGraphField* target = other.FindField(name)) field->CopyTo(*target);
}

void PartEmmiter::SetPivot(float px, float py) {
    pivotX = px;
    pivotY = py;
}

void PartEmmiter::SetImage(const std::string& resourceId) {
    if (!m_imageHolder) return;
    // The manager registered now, which may have come after the effect was made.
    if (ResourceManager* resources = AppServices::GetResourceManager())
        m_imageHolder->SetResourceManager(resources);
    m_imageHolder->SetImage(StringToWString(resourceId), 0);
}

// The y part is negated, so angles turn towards smaller y: 0 gives (1, 0) and 90 gives (0, -1).
// Emission directions in InitParticle follow the same rule.
void PartEmmiter::SetFixedForceAngle(float degrees) {
    const double radians = double(degrees) * kEmitterPi / 180.0;
    fixedForceDirX = float(std::cos(radians));
    fixedForceDirY = float(-std::sin(radians));
}

// Attached particles hold positions relative to the effect. Adding the effect's position turns
// them into scene positions, so they stay with the place where the effect stands now. The early
// return keeps it from being added twice.
void PartEmmiter::DetachParticles() {
    if (!attached) return;
    for (Particle* p = m_activeHead; p; p = p->next) {
        p->x += m_effect->GetX();
        p->y += m_effect->GetY();
    }
    attached = false;
}

void PartEmmiter::ClearParticles() {
    while (m_activeHead)
        Kill(m_activeHead);
}

// Unlinks a live particle and puts it on the free list. Where there is no neighbour, the head or
// tail is updated instead. `p->next` then points into the free list, so a caller walking the
// active list has to read it beforehand. The particle must be active, or the links and the count
// go wrong.
void PartEmmiter::Kill(Particle* p) {
    (p->previous ? p->previous->next : m_activeHead) = p->next;
    (p->next ? p->next->previous : m_activeTail) = p->previous;
    p->previous = nullptr;
    p->next = m_free;
    m_free = p;
    --m_activeCount;
}

void PartEmmiter::Spawn() {
    if (!m_free) {
        // The pool grows by whole blocks, each allocated on its own, so growing m_blocks does not
        // move particles that the lists point to.
        m_blocks.push_back(std::make_unique<Particle[]>(kPoolBlock));
        Particle* block = m_blocks.back().get();
        // Linking from the end backwards makes the block's first element the next one handed out.
        for (int i = kPoolBlock - 1; i >= 0; --i) {
            block[i].next = m_free;
            m_free = &block[i];
        }
    }
    Particle* p = m_free;
    // Read before the reset below wipes the link. That reset also clears what the particle's last
    // life left behind.
    m_free = p->next;
    *p = Particle{};
    // New particles join at the tail, so the list runs from oldest to newest, which Draw relies on
    // for its order.
    p->previous = m_activeTail;
    (m_activeTail ? m_activeTail->next : m_activeHead) = p;
    m_activeTail = p;
    ++m_activeCount;
    InitParticle(*p);
}

// Live particles are handled before any are spawned, so a new one is not aged in the update that
// creates it. A stopped emitter still moves its remaining particles. With singleParticle set, one
// particle is kept alive and replaced only when it is gone.
void PartEmmiter::Update() {
    for (Particle* p = m_activeHead; p;) {
        // Saved first, because Kill rewrites the link.
        Particle* next = p->next;
        p->age += kStep;
        // A life of 0 must be caught here, as the other branch divides by it. A single particle
        // does not expire by age, so its age fraction can grow beyond 1.
        if (p->life == 0.0f || (!singleParticle && p->age > p->life))
            Kill(p);
        else
            Integrate(*p, p->age / p->life, kStep);
        p = next;
    }
    if (stopped) return;
    if (singleParticle) {
        if (m_activeCount == 0) Spawn();
        return;
    }
    emissionTime += kStep;
    const float clock = m_effect->GetClock();
    const float rate = PartGraphField::EvaluateBaseVarScale(quantity_base, quantity_var,
                                                            m_effect->quantity_scale.field, clock);
    // Only whole particles are spawned and the time not used is carried over. At a rate of 250,
    // 0.01 seconds gives 2.5, so 2 are spawned and 0.002 seconds remain. A rate of 0 gives no
    // particles and returns before the division by the rate.
    const int count = int(std::floor(rate * emissionTime));
    if (count <= 0) return;
    emissionTime = std::max(0.0f, emissionTime - float(count) / rate);
    if (std::fabs(double(emissionTime)) < kEmitterNearZero) emissionTime = 0.0f;
    for (int i = 0; i < count; ++i)
        Spawn();
}

void PartEmmiter::InitParticle(Particle& p) {
    PartEffect& e = *m_effect;
    const float t = e.GetClock();
    // The box reaches the effect's full width and height to each side of its position, so it is
    // twice as wide and high as the effect. Attached particles keep the bare offset, because Draw
    // adds the effect's position.
    if (spawnMode == kSpawnInBox && !singleParticle) {
        p.x = RandomFloat(-e.GetWidth(), e.GetWidth());
        p.y = RandomFloat(-e.GetHeight(), e.GetHeight());
        if (!attached) {
            p.x += e.GetX();
            p.y += e.GetY();
        }
    } else if (!attached) {
        p.x = e.GetX();
        p.y = e.GetY();
    }
    p.age = 0.0f;
    // Base values are fixed at birth from the effect's clock; later changes of the base, var and
    // scale curves touch only new particles.
    p.life = PartGraphField::EvaluateBaseVarScale(particlelife_base, particlelife_var,
                                                  e.particlelife_scale.field, t);
    p.baseSizeX = PartGraphField::EvaluateBaseVarScale(sizex_base, sizex_var, e.sizex_scale.field, t);
    p.baseSizeY = uniformSize
                      ? p.baseSizeX
                      : PartGraphField::EvaluateBaseVarScale(sizey_base, sizey_var, e.sizey_scale.field, t);
    if (!singleParticle) {
        p.baseSpeed = PartGraphField::EvaluateBaseVarScale(speed_base, speed_var, e.speed_scale.field, t);
        p.baseRandomMotion = PartGraphField::EvaluateBaseVarScale(randommotion_base, randommotion_var,
                                                                  e.randommotion_scale.field, t);
    }
    p.baseSpin = PartGraphField::EvaluateBaseVarScale(spin_base, spin_var, e.spin_scale.field, t);
    p.baseFixedForce =
        PartGraphField::EvaluateBaseVarScale(fixedforce_base, fixedforce_var, e.fixedforce_scale.field, t);

    float direction = 0.0f;
    if (!singleParticle) {
        // Either the emitter's own emission curves or the effect's are used, for force, angle and
        // arc together.
        const bool own = !effectEmission;
        const float force =
            PartGraphField::EvaluateBaseVar(own ? emissionforce_base : e.emissionforce_base.field,
                                            own ? emissionforce_var : e.emissionforce_var.field, t);
        float angle = PartGraphField::EvaluateBaseVar(own ? emissionangle_base : e.emissionangle_base.field,
                                                      own ? emissionangle_var : e.emissionangle_var.field, t);
        const float arc = PartGraphField::EvaluateBaseVar(own ? emissionarc_base : e.emissionarc_base.field,
                                                          own ? emissionarc_var : e.emissionarc_var.field, t);
        if (addEffectAngle) angle += e.GetRotation();
        // The arc is centred on the angle: angle 90 with arc 60 gives a direction between 60 and
        // 120.
        direction = std::fmod(RandomFloat(angle - arc * 0.5f, angle + arc * 0.5f), 360.0f);
        const double radians = double(direction) * kEmitterPi / 180.0;
        p.vx = float(double(force) * std::cos(radians));
        p.vy = float(-double(force) * std::sin(radians));
    }
    // For a single particle the direction is still 0 here, so only the offset counts.
    if (rotationMode == kAlongEmission)
        p.angle = std::fmod(direction - angleOffset, 360.0f);
    else if (rotationMode == kRandomAngle)
        p.angle = std::fmod(RandomFloat(randomAngleCentre - randomAngleRange * 0.5f,
                                        randomAngleCentre + randomAngleRange * 0.5f),
                            360.0f);
    else
        p.angle = std::fmod(fixedAngle, 360.0f);

    p.red = toByte(red_life, red_life.Evaluate(0.0f));
    p.green = toByte(green_life, green_life.Evaluate(0.0f));
    p.blue = toByte(blue_life, blue_life.Evaluate(0.0f));
    p.alpha =
        toByte(visibility_life, visibility_life.Evaluate(0.0f) * e.visibility_scale.field.Evaluate(0.0f));
    // With no time passing, this fills in size, speed and the other current values without moving
    // the particle, so it can be drawn before its first update.
    Integrate(p, 0.0f, 0.0f);
}

// `f` is the age as a fraction of life and `dt` the time to advance. Current values are worked out
// afresh from the base values, not from the last step, so life curves do not build up. Velocity,
// position and spin angle do accumulate.
void PartEmmiter::Integrate(Particle& p, float f, float dt) {
    p.sizeX = sizex_base.Clamp(sizex_life.Evaluate(f) * p.baseSizeX);
    p.sizeY = uniformSize ? p.sizeX : sizey_base.Clamp(sizey_life.Evaluate(f) * p.baseSizeY);
    const ObjScene::View& view = m_effect->GetView();
    // Sizes are kept in screen units, since Draw places the quad at a screen position and does not
    // scale it by the view again.
    p.sizeX *= view.scaleX;
    p.sizeY *= view.scaleY;

    p.speed = speed_base.Clamp(speed_life.Evaluate(f) * p.baseSpeed);
    p.fixedForce = fixedforce_base.Clamp(fixedforce_life.Evaluate(f) * p.baseFixedForce);
    p.randomMotion = randommotion_base.Clamp(randommotion_life.Evaluate(f) * p.baseRandomMotion);
    const bool orient = rotationMode == kAlongEmission && orientToMotion;
    if (!orient) p.spin = spin_life.Evaluate(f) * p.baseSpin;

    p.red = toByte(red_life, red_life.Evaluate(f));
    p.green = toByte(green_life, green_life.Evaluate(f));
    p.blue = toByte(blue_life, blue_life.Evaluate(f));
    p.alpha = toByte(visibility_life, visibility_life.Evaluate(f));

    if (!singleParticle) {
        if (std::fabs(double(p.randomMotion)) >= kEmitterNearZero) {
            // The value is the full width of the random change per second: 100 with a `dt` of 0.01
            // changes each velocity part by at most 0.5.
            const float half = p.randomMotion * 0.5f;
            p.vx += RandomFloat(-half, half) * dt;
            p.vy += RandomFloat(-half, half) * dt;
        }
        if (std::fabs(double(p.fixedForce)) >= kEmitterNearZero) {
            p.vx += dt * p.fixedForce * fixedForceDirX;
            p.vy += dt * p.fixedForce * fixedForceDirY;
        }
        // Speed multiplies the velocity given by the emission force. Force 5 and speed 10 make 50
        // units per second, or 0.5 in a step of 0.01.
        p.x += dt * p.speed * p.vx;
        p.y += dt * p.speed * p.vy;
    }
    if (orient) {
        // Heading 0 points to smaller y and 90 to larger x. It replaces the spin, so an oriented
        // particle turns with its path.
        float heading = float(std::atan2(double(p.vx), -double(p.vy)) * 180.0 / kEmitterPi);
        if (heading < 0.0f) heading += 360.0f;
        p.angle = -angleOffset - heading;
    } else if (std::fabs(double(p.spin)) >= kEmitterNearZero) {
        p.angle = std::fmod(p.angle + dt * p.spin, 360.0f);
    }
}

// Draws the active particles as quads of one picture in a single batch. The early returns come
// before the picture's alpha mode is touched, and a source rectangle without area is refused
// because its sides are divisors below.
void PartEmmiter::Draw(KBatch* batch) {
    if (!m_imageHolder || !batch || m_activeCount == 0) return;
    TideImage* image = m_imageHolder->GetImage();
    KGraphic* picture = image ? image->GetPicture() : nullptr;
    if (!picture) return;
    const FRect src = m_imageHolder->GetSourceRect();
    if (src.width <= 0.0f || src.height <= 0.0f) return;
    PartEffect& e = *m_effect;
    const Color tint = e.GetColor();
    const bool gui = e.IsGui();

    if (additive) picture->setAlphaMode(0);
    batch->beginBatch(picture);
    // Corners lie around the origin, so scaling and rotation act about the quad's middle. They run
    // in the same order as the source corners given to blitArbitraryQuad.
    const float hw = src.width * 0.5f, hh = src.height * 0.5f;
    const float corners[4][3] = {{-hw, -hh, 1}, {hw, -hh, 1}, {hw, hh, 1}, {-hw, hh, 1}};
    bool haveColour = false;
    int lastR = 0, lastG = 0, lastB = 0, lastA = 0;
    // Oldest first puts newer particles on top; newestFirst walks the list from the tail and
    // reverses that.
    for (Particle* p = newestFirst ? m_activeTail : m_activeHead; p;
         p = newestFirst ? p->previous : p->next) {
        // The colour is set again only when it differs from the last particle's. The first
        // particle always sets it, because the picture may still carry another draw's colour.
        if (!haveColour || p->red != lastR || p->green != lastG || p->blue != lastB || p->alpha != lastA) {
            haveColour = true;
            lastR = p->red, lastG = p->green, lastB = p->blue, lastA = p->alpha;
            picture->setBlitColor(tint.r / 255.0f * (p->red / 255.0f), tint.g / 255.0f * (p->green / 255.0f),
                                  tint.b / 255.0f * (p->blue / 255.0f),
                                  tint.a / 255.0f * (p->alpha / 255.0f));
        }
        const FPoint at = e.GetScene()->SceneToScreen(p->x, p->y, gui);
        transform.Reset();
        // A size of 60 with a source 30 wide gives a scale of 2. Scale and rotation come before
        // the move to the screen position, which would otherwise be scaled and turned too.
        transform.Scale(p->sizeX / src.width, p->sizeY / src.height);
        transform.RotateDeg(p->angle);
        if (attached) {
            if (rotateWithEffect) {
                transform.Translate(at.x, at.y);
                transform.RotateDeg(-e.GetRotation());
                transform.Translate(-at.x, -at.y);
            }
            transform.Translate(e.GetX(), e.GetY());
        }
        transform.Translate(at.x, at.y);
        transform.UpdateMatrix();
        float d[4][3];
        for (int i = 0; i < 4; ++i)
            TransformVector3(d[i], transform.matrix, corners[i]);
        batch->blitArbitraryQuad(src.x, src.y, src.x + src.width, src.y, src.x + src.width,
                                 src.y + src.height, src.x, src.y + src.height, d[0][0], d[0][1], d[1][0],
                                 d[1][1], d[2][0], d[2][1], d[3][0], d[3][1]);
    }
    batch->endBatch();
    // The mode is set on the picture and would outlast this draw, so it is put back once the batch
    // has ended.
    if (additive) picture->setAlphaMode(1);
}

} // namespace Tide
