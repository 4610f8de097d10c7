#include "engine/KResourceArchive.h"

// Out of line so that the interface's vtable lives in this one unit.
KResourceArchive::~KResourceArchive() = default;
