#pragma once
// The scene test helpers in one include: SceneProbe (an object that logs what its scene does to
// it), SceneMouseLog (a listener that logs mouse calls) and RecordingScene (a scene that logs its
// hooks).
#include "tests/support/RecordingScene.h"
#include "tests/support/SceneMouseLog.h"
#include "tests/support/SceneProbe.h"
