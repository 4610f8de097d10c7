/*
 * Builds a counter that does not close itself, then the explanation that receives it and slides it
 * out on closing.
 */
#include "extras/LilyCongratulationWindow.h"

#include "extras/LilyCongratulationCounter.h"
#include "extras/LilyCounterTutorial.h"
#include "scenes/QuenScene.h"

namespace Tide {

LilyCongratulationWindow::LilyCongratulationWindow(QuenScene* scene, int count, int kind)
    : AnimSprite(scene) {
    mTypeTag = L"LilyCongratulationWindow";
    m_counter = new LilyCongratulationCounter(scene, count, false, kind);
    m_tutorial = new LilyCounterTutorial(scene, m_counter, kind);
    scene->AddToRender(this, 0);
    // The destructor deletes neither child, so the counter and the explanation stay.
    Remove();
}

LilyCongratulationWindow::~LilyCongratulationWindow() = default;

} // namespace Tide
