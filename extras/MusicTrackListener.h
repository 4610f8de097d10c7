#pragma once

namespace Tide {

class BaseGameObj;

// Told when the player picks a title of the soundtrack list.
class MusicTrackListener {
public:
    virtual ~MusicTrackListener() = default;
    // `track` is the title's object (a CeMusic::MusicTrack).
    virtual void OnTrackSelected(BaseGameObj* track) = 0;
};

} // namespace Tide
