#include "engine/KImageHandlerTga.h"

#include "engine/KImage.h"

bool KImageHandlerTga::decode(const unsigned char*, size_t, KImage*) { return false; }
bool KImageHandlerTga::encode(const KImage*, unsigned char**, size_t*, int) { return false; }
