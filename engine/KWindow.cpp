/*
 * Keeps one process-wide pointer to the current game window, without owning it.
 */
#include "engine/KWindow.h"

namespace {
KWindow* g_currentGameWindow = nullptr;
}

KWindow* KWindow::getCurrentGameWindow() {
    return g_currentGameWindow;
}

void KWindow::setCurrentGameWindow(KWindow* window) {
    g_currentGameWindow = window;
}
