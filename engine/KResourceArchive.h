#pragma once
#include "engine/KObjectBase.h"
#include "engine/KObjectListable.h"

#include <cstddef>
#include <cstdint>
#include <string>

class KResourceFile;

// What an archive tells about one of its files.
struct KResourceFileInfo {
    unsigned char isFolder = 0;
    unsigned char reserved = 0;
    int64_t modified = 0; // seconds since 1970
    uint32_t size = 0;
};

// A place files come from. The resource layer asks the archives of KList<KResourceArchive> first,
// in list order, and then the file system through its one KResourceArchiveDirect. Paths reach an
// archive with '/' separators.
class KResourceArchive : public KObjectListable, public KObjectBase {
public:
    ~KResourceArchive() override;
    // Two operations reserved for packed archives; nothing in the game calls them.
    virtual int reserved1(const char* a, void* b, void* c) = 0;
    virtual bool reserved2(const char* a, void* b, void* c) = 0;
    virtual bool getFileInfo(const char* path, KResourceFileInfo& info) = 0;
    // A new open file owned by the caller, or null.
    virtual KResourceFile* openFile(const char* path) = 0;
    // The whole file in a new[] array of exactly its size (owned by the caller), or false.
    virtual bool loadFile(const char* path, unsigned char*& bytes, size_t& size) = 0;
    virtual bool loadFileW(const wchar_t* path, unsigned char*& bytes, size_t& size) = 0;
};
