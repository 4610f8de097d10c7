/*
 * Caches one profile float; the lookup uses the key parameter because m_value is initialized
 * before m_key.
 */
#include "hud/ProfileFloatValue.h"

#include "core/NamedValueStore.h"

namespace Tide {

ProfileFloatValue::ProfileFloatValue(const std::wstring& key, float defaultValue)
    : m_value(GetProfileFloat(key, defaultValue)), m_key(key) {}

void ProfileFloatValue::Set(float value) {
    m_value = value;
    SetProfileFloat(m_key, value);
}

} // namespace Tide
