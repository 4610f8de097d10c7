#include "engine/KImageHandlerJpg.h"

#include "engine/KImage.h"

bool KImageHandlerJpg::decode(const unsigned char*, size_t, KImage*) { return false; }
bool KImageHandlerJpg::encode(const KImage*, unsigned char**, size_t*, int) { return false; }
