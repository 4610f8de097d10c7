#pragma once
// The particle manager belongs to our particle library; the program reaches it under this name too.
#include "platform/particles/MP_Manager.h"
