#pragma once
#include "engine/KObjectBase.h"
#include "engine/KResourceFile.h"

#include <cstddef>
#include <string>
#include <vector>

// The way every engine file is read: whole-file loads through the static calls, or piece by piece
// through an open handle (fonts, movies). Archives of KList<KResourceArchive> are asked first, then
// the file system. Any thread may open and load files (the background loader does); one handle
// serves one thread at a time.
class KResource : public KObjectBase {
public:
    KResource();
    ~KResource() override;
    KResource(const KResource&) = delete;
    KResource& operator=(const KResource&) = delete;

    // 0 or 1003 (K_RES_NOT_FOUND); a file already open is closed first.
    int open(const char* path);
    // Origin 0 start, 1 current, 2 end; 1000 when nothing is open.
    int seek(int origin, long offset);
    int tell(long& position);
    // Exactly `size` bytes: 0, 1000 when nothing is open, 1002 on a short read.
    int read(void* buffer, size_t size);

    // The whole file in a new[] array of exactly its size, freed by the caller with delete[].
    static bool loadResource(const char* path, unsigned char*& bytes, size_t& size);
    // The same for a wide path, from the file system only.
    static bool loadResourceW(const wchar_t* path, unsigned char*& bytes, size_t& size);

    // False when loadResource would find none of `paths`: no archive is mounted, verbose logging is
    // off (it logs every failed load) and the file system holds none of them in any letter case.
    // True when one of them may load.
    static bool mayLoadAny(const std::vector<std::string>& paths);

    // Made by the system start-up; the layer reads nothing from disk without it.
    static void createFileSystemArchive();
    // Deletes every archive and the file-system archive and turns verbose logging off.
    static void shutdown();

    // Logs every open and whole-file load when on. Off unless a developer turns it on.
    static void setVerbose(bool verbose);

private:
    KResourceFile* m_file = nullptr;
};

// Size in bytes of a file on disk, 0 when it cannot be opened.
long getFileSize(const char* path);
