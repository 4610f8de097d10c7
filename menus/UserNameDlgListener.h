#pragma once
#include <string>

namespace Tide {

// Told of the name the player typed into the player-name dialog opened without a profiles window
// (the main menu's first-player question); the name is trimmed and not blank.
class UserNameDlgListener {
public:
    virtual ~UserNameDlgListener() = default;
    virtual void OnUserNameEntered(const std::wstring& name) = 0;
};

} // namespace Tide
