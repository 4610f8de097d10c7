#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Tide {

// A curve of the framework particles: keys (time, value) sorted by time, read with linear
// interpolation and wrapped at the curve's last valid time. The "_base"/"_var" curves run over an
// effect's clock in seconds, the "_life" curves over a particle's life fraction 0 .. 1. The range
// set up with the curve clamps the values rolled from it.
class PartGraphField {
public:
    PartGraphField() = default;
    virtual ~PartGraphField() = default;

    // Max time 0 or less becomes 1; a and b become the range in either order (an empty range is
    // widened by 0.001); a default outside the range becomes its minimum. The keys start again.
    void Setup(float maxTime, float a, float b, float defaultValue);
    // Leaves the single key (0, default).
    void ResetKeys();
    // Index of the key set, or -1 for a time beyond the max time. An equal time replaces the value.
    int AddKey(float time, float value);
    float Evaluate(float t) const;
    // Copies the scales, max time, range and default, and adds every key to `other` (whose own keys
    // stay).
    virtual void CopyTo(PartGraphField& other) const;

    // base(t) plus a random value in [-var(t)/2, var(t)/2], clamped to base's range.
    static float EvaluateBaseVar(const PartGraphField& base, const PartGraphField& var, float t);
    // The same times scale(t), clamped to base's range.
    static float EvaluateBaseVarScale(const PartGraphField& base, const PartGraphField& var,
                                      const PartGraphField& scale, float t);

    float Clamp(float value) const;
    const std::vector<std::pair<float, float>>& GetKeys() const { return m_keys; }
    float GetMaxTime() const { return m_maxTime; }
    float GetMinValue() const { return m_minValue; }
    float GetMaxValue() const { return m_maxValue; }
    float GetDefaultValue() const { return m_defaultValue; }

    float valueScale = 1.0f;
    float timeScale = 1.0f;

private:
    std::vector<std::pair<float, float>> m_keys;
    float m_maxTime = 0.0f;
    float m_minValue = 0.0f;
    float m_maxValue = 0.0f;
    float m_defaultValue = 0.0f;
};

// The curves of an emitter or an effect by name, in the order they were registered.
using NamedFields = std::vector<std::pair<std::string, PartGraphField*>>;
// The curve registered under exactly `name`, or null.
PartGraphField* FindNamedField(const NamedFields& fields, const std::string& name);

// Holds one curve; the effect-level scale curves are kept this way.
class t2dGraphField_B {
public:
    virtual ~t2dGraphField_B() = default;
    virtual void CopyTo(t2dGraphField_B& other) const { field.CopyTo(other.field); }

    PartGraphField field;
};

} // namespace Tide
