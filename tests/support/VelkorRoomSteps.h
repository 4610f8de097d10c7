#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of Velkor's room. Each is played with real clicks and checked as it goes: the hint button
// is asked before the step's action, and the state, the items and the hint actions it changes are
// checked after it. Each step starts with the room on screen and no close-up open, and ends so.
class VelkorRoomSteps : public virtual LocationPlay {
protected:
    // ---- The first visit, from the city's centre ----

    // The drawing's close-up: the empty lens taken, then the paper read in its own close-up; the
    // second of them closes the drawing for good, and its closing adds its two journal notes.
    void VelkorDrawing();
    // The mechanism's close-up: the empty socket asks for the eel; the lever plate is taken.
    void VelkorLeverPlate();

    // ---- The memories: eel, lens and card in any order; the last of them starts the memories ----

    // The caged eel put into the socket: the input held while it is released, then the close-up
    // closes, the room glows, and with lens and card in the memories start.
    void VelkorPutEel();
    // The filled lens, and the memory card, put into the projector (an empty hand asks for what is
    // missing); with both in the projector closes, and starts the memories when the eel gives power.
    void VelkorPutLens();
    void VelkorPutCard();
    // The memories clicked through: the projector then opens by itself with the decoder to take.
    void VelkorMemories();
    // The decoder taken from the projector, which closes for good.
    void VelkorTakeDecoder();

private:
    void PutInProjector(const wchar_t* item, int hint, const wchar_t* key, const char* picture);
    // The hint button points at the first of eel, lens and card still to be put in.
    void ExpectNextPowerHint();
    // The memories have started when all three are in; otherwise the room takes input again.
    void ExpectMemoriesIfComplete();
};

} // namespace testsupport
