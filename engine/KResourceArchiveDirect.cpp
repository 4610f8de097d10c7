#include "engine/KResourceArchiveDirect.h"

#include "engine/KList.h"
#include "engine/KResourceFileDirect.h"
#include "platform/FileSystem.h"
#include "platform/GamePath.h"

#include <cstdio>
#include <new>

namespace {

// Whole-file load of a regular file. Folders open as streams on Linux, and their "size" means
// nothing, so they are refused before any allocation; so are files too large for one array.
bool loadWhole(const std::string& path, unsigned char*& bytes, size_t& size) {
    bytes = nullptr;
    size = 0;
    // Most loads name a regular file exactly as it is on disk: that one is read without the
    // checks and the stream below.
    switch (platform::FileSystem::readRegularAsWritten(path, bytes, size)) {
    case platform::FileSystem::DirectRead::kLoaded:
        return true;
    case platform::FileSystem::DirectRead::kFailed:
        return false;
    case platform::FileSystem::DirectRead::kNotTaken:
        break;
    }
    platform::FileSystem::Info info;
    if (!platform::FileSystem::stat(path, info) || info.isFolder) return false;
    FILE* stream = platform::FileSystem::open(path, "rb");
    if (!stream) return false;
    long length = -1;
    if (std::fseek(stream, 0, SEEK_END) == 0) length = std::ftell(stream);
    if (length < 0 || std::fseek(stream, 0, SEEK_SET) != 0) {
        std::fclose(stream);
        return false;
    }
    // new[] of zero bytes still gives a unique array, so an empty file loads like any other.
    unsigned char* data = new (std::nothrow) unsigned char[size_t(length)];
    if (!data) {
        std::fclose(stream);
        return false;
    }
    const size_t got = length > 0 ? std::fread(data, 1, size_t(length), stream) : 0;
    std::fclose(stream);
    if (got != size_t(length)) {
        delete[] data;
        return false;
    }
    bytes = data;
    size = size_t(length);
    return true;
}

} // namespace

KResourceArchiveDirect::KResourceArchiveDirect() {
    KList<KResourceArchiveDirect>::instance().add(this);
}

KResourceArchiveDirect::~KResourceArchiveDirect() {
    KList<KResourceArchiveDirect>::instance().remove(this);
}

int KResourceArchiveDirect::reserved1(const char*, void*, void*) {
    return K_RES_NOT_OPEN;
}

bool KResourceArchiveDirect::reserved2(const char*, void*, void*) {
    return true;
}

bool KResourceArchiveDirect::getFileInfo(const char* path, KResourceFileInfo& info) {
    if (!path) return false;
    platform::FileSystem::Info stat;
    if (!platform::FileSystem::stat(path, stat)) return false;
    info.isFolder = stat.isFolder ? 1 : 0;
    info.reserved = 0;
    info.modified = stat.modified;
    info.size = uint32_t(stat.size);
    return true;
}

KResourceFile* KResourceArchiveDirect::openFile(const char* path) {
    if (!path) return nullptr;
    platform::FileSystem::Info info;
    if (platform::FileSystem::stat(path, info) && info.isFolder) return nullptr;
    FILE* stream = platform::FileSystem::open(path, "rb");
    if (!stream) return nullptr;
    return new KResourceFileDirect(stream);
}

bool KResourceArchiveDirect::loadFile(const char* path, unsigned char*& bytes, size_t& size) {
    bytes = nullptr;
    size = 0;
    return path && loadWhole(path, bytes, size);
}

bool KResourceArchiveDirect::loadFileW(const wchar_t* path, unsigned char*& bytes, size_t& size) {
    bytes = nullptr;
    size = 0;
    return path && loadWhole(platform::GamePath::toFileSystem(path), bytes, size);
}
