/*
 * Caches one profile integer; a change made to the store elsewhere does not reach Get.
 */
#include "hud/ProfileIntValue.h"

#include "core/NamedValueStore.h"

namespace Tide {

ProfileIntValue::ProfileIntValue(const std::wstring& key, int defaultValue)
    : m_value(GetProfileInt(key, defaultValue)), m_key(key) {}

void ProfileIntValue::Set(int value) {
    m_value = value;
    SetProfileInt(m_key, value);
}

} // namespace Tide
