#include "engine/KImageHandlerGif.h"

#include "engine/KImage.h"

bool KImageHandlerGif::decode(const unsigned char*, size_t, KImage*) { return false; }
bool KImageHandlerGif::encode(const KImage*, unsigned char**, size_t*, int) { return false; }
