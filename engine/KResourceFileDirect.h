#pragma once
#include "engine/KResourceFile.h"

#include <cstdio>

// An open file of the file system; closes its stream when it goes. Listed in
// KList<KResourceFileDirect> while it lives; walk that list only while no other thread opens files.
class KResourceFileDirect : public KResourceFile {
public:
    // Takes over the stream (which may be null).
    explicit KResourceFileDirect(FILE* stream);
    ~KResourceFileDirect() override;
    KResourceFileDirect(const KResourceFileDirect&) = delete;
    KResourceFileDirect& operator=(const KResourceFileDirect&) = delete;

    int seek(int origin, long offset) override;
    int tell(long& position) override;
    int read(void* buffer, size_t size) override;

private:
    FILE* m_stream;
};
