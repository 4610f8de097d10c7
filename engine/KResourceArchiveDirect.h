#pragma once
#include "engine/KResourceArchive.h"

// The file system as an archive. Paths are resolved case-insensitively, since the game's data mixes
// letter case. Listed in KList<KResourceArchiveDirect> while it lives.
class KResourceArchiveDirect : public KResourceArchive {
public:
    KResourceArchiveDirect();
    ~KResourceArchiveDirect() override;

    int reserved1(const char* a, void* b, void* c) override;
    bool reserved2(const char* a, void* b, void* c) override;
    bool getFileInfo(const char* path, KResourceFileInfo& info) override;
    KResourceFile* openFile(const char* path) override;
    bool loadFile(const char* path, unsigned char*& bytes, size_t& size) override;
    bool loadFileW(const wchar_t* path, unsigned char*& bytes, size_t& size) override;
};
