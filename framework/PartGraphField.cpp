/*
 * Keeps a curve as time-sorted keys and reads it by linear interpolation, optionally with a random
 * spread. Setup has to come before AddKey, because it sets the time limit that AddKey tests and
 * throws away existing keys. The static evaluators read their curves at one shared time and clamp
 * the result to the base curve's range, which Evaluate alone does not do.
 */
#include "framework/PartGraphField.h"

#include "framework/RandomFloat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Tide {

namespace {
constexpr double kGraphNearZero = 1e-8;
}

void PartGraphField::Setup(float maxTime, float a, float b, float defaultValue) {
    m_maxTime = maxTime <= 0.0f ? 1.0f : maxTime;
    m_minValue = std::min(a, b);
    m_maxValue = std::max(a, b);
    if (m_minValue == m_maxValue) m_maxValue = m_minValue + 0.001f;
    // Checked after the range is ordered and widened: Setup(0, 5, 5, 9) ends with max time 1,
    // range 5 to 5.001 and default 5.
    m_defaultValue = (defaultValue < m_minValue || defaultValue > m_maxValue) ? m_minValue : defaultValue;
    ResetKeys();
}

void PartGraphField::ResetKeys() {
    m_keys.clear();
    m_keys.emplace_back(0.0f, m_defaultValue);
}

int PartGraphField::AddKey(float time, float value) {
    if (time > m_maxTime) return -1;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (std::fabs(double(m_keys[i].first) - double(time)) < kGraphNearZero) {
            m_keys[i].second = value;
            return int(i);
        }
        // Inserting before the first later key keeps the order Evaluate relies on. Later indices
        // shift: with keys at 0 and 1, adding 0.5 returns 1 and the old key 1 becomes key 2.
        if (m_keys[i].first > time) {
            m_keys.insert(m_keys.begin() + std::ptrdiff_t(i), {time, value});
            return int(i);
        }
    }
    m_keys.emplace_back(time, value);
    return int(m_keys.size() - 1);
}

float PartGraphField::Evaluate(float t) const {
    if (m_keys.empty()) return 0.0f;
    if (std::fabs(double(t)) < kGraphNearZero || m_keys.size() < 2) return m_keys.front().second * valueScale;
    // The wrap length sits just past the max time, so that the max time itself reads the last key.
    double time = std::clamp(double(t), 0.0, double(m_maxTime)) * double(timeScale);
    // The clamp came before the scaling, so only timeScale can push the time past the end: max 1,
    // scale 2 and t 0.75 give 1.5, which wraps to about 0.5.
    time = std::fmod(time, double(m_maxTime) + kGraphNearZero);
    if (time >= double(m_keys.back().first)) return m_keys.back().second * valueScale;
    size_t i = 0;
    while (i < m_keys.size() && double(m_keys[i].first) < time)
        ++i;
    const auto& [keyTime, keyValue] = m_keys[i];
    if (std::fabs(double(keyTime) - time) < kGraphNearZero || i == 0) return keyValue * valueScale;
    const auto& [prevTime, prevValue] = m_keys[i - 1];
    // Between keys (0, 10) and (1, 20), time 0.25 gives f = 0.25 and the value 12.5.
    const float f = float((time - double(prevTime)) / (double(keyTime) - double(prevTime)));
    return (prevValue + (keyValue - prevValue) * f) * valueScale;
}

void PartGraphField::CopyTo(PartGraphField& other) const {
    other.valueScale = valueScale;
    other.timeScale = timeScale;
    other.m_maxTime = m_maxTime;
    other.m_minValue = m_minValue;
    other.m_maxValue = m_maxValue;
    other.m_defaultValue = m_defaultValue;
    for (const auto& [time, value] : m_keys)
        other.AddKey(time, value);
}

float PartGraphField::Clamp(float value) const {
    return std::clamp(value, m_minValue, m_maxValue);
}

float PartGraphField::EvaluateBaseVar(const PartGraphField& base, const PartGraphField& var, float t) {
    const float half = var.Evaluate(t) * 0.5f;
    return base.Clamp(base.Evaluate(t) + RandomFloat(-half, half));
}

float PartGraphField::EvaluateBaseVarScale(const PartGraphField& base, const PartGraphField& var,
                                           const PartGraphField& scale, float t) {
    const float half = var.Evaluate(t) * 0.5f;
    // The spread is scaled along with the base: base 8, var 4 and scale 0.5 roll 6 to 10, then 3
    // to 5 before the clamp.
    return base.Clamp((base.Evaluate(t) + RandomFloat(-half, half)) * scale.Evaluate(t));
}

PartGraphField* FindNamedField(const NamedFields& fields, const std::string& name) {
    for (const auto& [fieldName, field] : fields)
        if (fieldName == name) return field;
    return nullptr;
}

} // namespace Tide
