#pragma once

namespace platform {

// The game window's X connection, watched for the two ends that Xlib would otherwise make by
// itself, with status 1 and nothing saved: the window destroyed from outside (the errors of every
// later request on it) and the connection lost. A destroyed window is a close request, handed to
// the event pump as a window close; a lost connection ends the program through ExitSave, since
// nothing that touches the display may run again. Nothing is done under other video drivers.
class XConnectionWatch {
public:
    // Watches the SDL window `sdlWindow`, the handlers put in front of those in place.
    static void watch(void* sdlWindow);
    // The window is going by the program's own hand: errors about it are no longer a close request.
    static void forget(void* sdlWindow);
    // Once the program has destroyed its window: the errors its last requests on a window destroyed
    // from outside bring are taken in while the watch's handler is still in place (SDL puts Xlib's
    // own back as its video stops, and that one would end the process for them).
    static void settle();

    // Whether the watched window was destroyed from outside since the last call.
    static bool takeCloseRequest();
};

} // namespace platform
