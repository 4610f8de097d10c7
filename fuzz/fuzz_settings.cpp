// Feeds outside bytes to the application as the player's settings file: whatever the file holds,
// the volumes come out in 0..100, the mute switch is on or off, and what is written back reads
// back to the same settings.
#include "core/CommonHelpers.h"
#include "app/TideAppBase.h"
#include "fuzz/FuzzTempFile.h"

#include <cstdlib>
#include <fstream>

using namespace Tide;

namespace {

class SettingsApp : public TideAppBase {
public:
    bool InRange() const {
        return mMusicVolume >= 0 && mMusicVolume <= 100 && mSfxVolume >= 0 && mSfxVolume <= 100 &&
               (mMuteCount == 0 || mMuteCount == 1);
    }
    bool SameAs(const SettingsApp& o) const {
        return mWindowed == o.mWindowed && mMusicVolume == o.mMusicVolume && mSfxVolume == o.mSfxVolume &&
               mMuteCount == o.mMuteCount && mWaitForVSync == o.mWaitForVSync &&
               mBufferedRender == o.mBufferedRender;
    }
};

std::string playerFolder() {
    static const std::string folder = [] {
        const std::string home = fuzzsupport::folder();
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        ResetFolderCaches();
        SetAppDataFolderNameGlobal(L"fuzz");
        return WStringToString(GetAppDataFolder());
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = playerFolder();
    std::ofstream(folder + "settings.xml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    SettingsApp first;
    first.ReadSettings();
    if (!first.InRange()) std::abort();
    first.WriteSettings();
    // The constructor's singleton moves to the second application; the first is only compared.
    SettingsApp second;
    second.ReadSettings();
    if (!second.SameAs(first)) std::abort();
    return 0;
}
