#pragma once
#include "engine/KImageHandler.h"

class KImageHandlerGif : public KImageHandler {
public:
    bool decode(const unsigned char* bytes, size_t count, KImage* image) override;
    bool encode(const KImage* image, unsigned char** bytes, size_t* count, int quality) override;
};
