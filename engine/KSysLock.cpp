#include "engine/KSysLock.h"

KSysLock::KSysLock() = default;

// Destroying a lock that a thread still holds is the owner's fault, as with a critical section.
KSysLock::~KSysLock() = default;
