#pragma once
#include "engine/KObjectBase.h"

#include <cstddef>

class KImage;

// One picture codec. A handler is made for one call and deleted after it. Decoders answer false
// with a log line on bad input and leave no pixels in the image; encoders hand out a new array
// the caller frees with delete[].
class KImageHandler : public KObjectBase {
public:
    virtual bool decode(const unsigned char* bytes, size_t count, KImage* image) = 0;
    virtual bool encode(const KImage* image, unsigned char** bytes, size_t* count, int quality) = 0;

    // The handler of a format code, or null.
    static KImageHandler* create(int format);
};
