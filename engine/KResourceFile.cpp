#include "engine/KResourceFile.h"

// Out of line so that the interface's vtable lives in this one unit.
KResourceFile::~KResourceFile() = default;
