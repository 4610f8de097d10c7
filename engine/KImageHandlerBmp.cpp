#include "engine/KImageHandlerBmp.h"

#include "engine/KImage.h"

bool KImageHandlerBmp::decode(const unsigned char*, size_t, KImage*) { return false; }
bool KImageHandlerBmp::encode(const KImage*, unsigned char**, size_t*, int) { return false; }
