#pragma once
#include <string>

namespace Tide {

// An int of the player's profile kept beside its key: read once when made (the default when the
// profile has none), written back by every Set. HUD parts that remember a number between scenes
// (the hint button's state, a window's last page) hold one.
class ProfileIntValue {
public:
    ProfileIntValue(const std::wstring& key, int defaultValue);

    int Get() const { return m_value; }
    void Set(int value);
    const std::wstring& GetKey() const { return m_key; }

private:
    int m_value;
    std::wstring m_key;
};

} // namespace Tide
