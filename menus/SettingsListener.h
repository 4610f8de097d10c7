#pragma once

namespace Tide {

// Told once, when the settings window has been closed with its OK button. The pause menu listens to
// bring itself back; the main menu opens the window without a listener.
class SettingsListener {
public:
    virtual ~SettingsListener() = default;
    virtual void OnSettingsClosed() = 0;
};

} // namespace Tide
