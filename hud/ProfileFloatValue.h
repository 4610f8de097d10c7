#pragma once
#include <string>

namespace Tide {

// A float of the player's profile kept beside its key: read once when made (the default when the
// profile has none), written back by every Set.
class ProfileFloatValue {
public:
    ProfileFloatValue(const std::wstring& key, float defaultValue);

    float Get() const { return m_value; }
    void Set(float value);
    const std::wstring& GetKey() const { return m_key; }

private:
    float m_value;
    std::wstring m_key;
};

} // namespace Tide
