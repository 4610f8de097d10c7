#include "engine/KImageHandlerPng.h"

#include "engine/KImage.h"

bool KImageHandlerPng::decode(const unsigned char*, size_t, KImage*) { return false; }
bool KImageHandlerPng::encode(const KImage*, unsigned char**, size_t*, int) { return false; }
