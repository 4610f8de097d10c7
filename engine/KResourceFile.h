#pragma once
#include "engine/KObjectBase.h"
#include "engine/KObjectListable.h"

#include <cstddef>
#include <cstdint>

// Status codes of the engine's file layer.
enum KResourceStatus {
    K_RES_OK = 0,
    K_RES_NOT_OPEN = 1000, // the KResource handle has no open file
    K_RES_IO_ERROR = 1002, // a seek, tell or read failed, or a read came up short
    K_RES_NOT_FOUND = 1003 // no archive and no file on disk had the file
};

// One open file of an archive, read piece by piece. Owned by the KResource handle that opened it.
class KResourceFile : public KObjectListable, public KObjectBase {
public:
    ~KResourceFile() override;
    // Origin 0 from the start, 1 from the current position, 2 from the end.
    virtual int seek(int origin, long offset) = 0;
    virtual int tell(long& position) = 0;
    // Reads exactly `size` bytes.
    virtual int read(void* buffer, size_t size) = 0;
};
