/*
 * Checks the application, music manager, sound instance and playback in turn before stopping the
 * voice stream, so a call during silence does nothing.
 */
#include "scenes/StopVoice.h"

#include "app/TideAppBase.h"
#include "core/GameNames.h"
#include "framework/MusicManager.h"

namespace Tide {

void StopVoice() {
    TideAppBase* app = TideAppBase::GetApp();
    MusicManager* music = app != nullptr ? app->GetMusicManager() : nullptr;
    if (music != nullptr && music->GetSoundInstance(kVoiceStream) != nullptr &&
        music->IsStreamPlaying(kVoiceStream))
        music->StopStream(kVoiceStream);
}

} // namespace Tide
