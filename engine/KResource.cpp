/*
 * Finds engine files by asking the listed archives in order and then the file system, either
 * handing back a whole file at once or keeping one open for piecewise reading. An archive is given
 * the path with the data path taken off its front, while the disk is given the cleaned path as a
 * whole. The file-system archive and the verbose switch are process-wide state shared by every
 * handle and static load. Until createFileSystemArchive has run, and again after shutdown, nothing
 * is found on disk.
 */
#include "engine/KResource.h"

#include "engine/KList.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KResourceArchive.h"
#include "engine/KResourceArchiveDirect.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Paths are cut to this many characters before any archive sees them.
constexpr size_t kResourceMaxPath = 259;

// Paths are prepared in buffers of each call rather than in shared ones, so that a loading thread
// and the main thread may load files at the same time.
struct LayerState {
    // Owned here: createFileSystemArchive makes it and shutdown deletes it. Null means that the
    // disk is skipped.
    KResourceArchiveDirect* fileSystem = nullptr;
    // Atomic because loading threads read it while another thread may switch it.
    std::atomic<bool> verbose{false};
};

LayerState& layer() {
    static LayerState state;
    return state;
}

KList<KResourceArchive>& archives() {
    return KList<KResourceArchive>::instance();
}

// Folds only the ASCII letters A to Z. Both strings must have at least `length` bytes, which
// archivePath checks before calling.
bool sameNoCase(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'A' && x <= 'Z') x = (unsigned char)(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = (unsigned char)(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Archives hold files relative to the data path with '/' separators.
std::string archivePath(const char* path) {
    const char* dataPath = KMiscTools::getDataPath();
    const size_t dataLength = std::strlen(dataPath);
    const char* rest = path;
    if (dataLength > 0 && std::strlen(path) >= dataLength && sameNoCase(path, dataPath, dataLength)) {
        rest = path + dataLength;
        if (*rest == '/' || *rest == '\\' || *rest == ':') ++rest;
    }
    // The length limit applies to what is left after the data path is removed.
    std::string out(rest, strnlen(rest, kResourceMaxPath));
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string fileSystemPath(const char* path) {
    std::string out(path, strnlen(path, kResourceMaxPath));
    KMiscTools::cleanPath(out);
    return out;
}

// A null `how` reports a failure; otherwise it names the source that had the file.
void logOutcome(const char* how, const char* path) {
    if (!layer().verbose) return;
    if (how)
        logMessage("Resource: opened '%s' (%s)", path, how);
    else
        logMessage("Resource: failed to open '%s'", path);
}

} // namespace

KResource::KResource() = default;

KResource::~KResource() {
    delete m_file;
}

int KResource::open(const char* path) {
    delete m_file;
    // Cleared before the early return below, so a failed open leaves a closed handle and not a
    // pointer to the deleted file.
    m_file = nullptr;
    if (!path) return K_RES_NOT_FOUND;
    if (archives().count() > 0) {
        const std::string inArchive = archivePath(path);
        for (KResourceArchive* a = archives().head(); a; a = KList<KResourceArchive>::next(a)) {
            // The first archive that has the file wins, so list order decides between duplicates.
            if ((m_file = a->openFile(inArchive.c_str())) != nullptr) {
                logOutcome("archive", path);
                return K_RES_OK;
            }
        }
    }
    if (KResourceArchiveDirect* fs = layer().fileSystem) {
        if ((m_file = fs->openFile(fileSystemPath(path).c_str())) != nullptr) {
            logOutcome("filesystem", path);
            return K_RES_OK;
        }
    }
    logOutcome(nullptr, path);
    return K_RES_NOT_FOUND;
}

int KResource::seek(int origin, long offset) {
    if (!m_file) return K_RES_NOT_OPEN;
    return m_file->seek(origin, offset);
}

int KResource::tell(long& position) {
    if (!m_file) return K_RES_NOT_OPEN;
    return m_file->tell(position);
}

int KResource::read(void* buffer, size_t size) {
    if (!m_file) return K_RES_NOT_OPEN;
    return m_file->read(buffer, size);
}

bool KResource::loadResource(const char* path, unsigned char*& bytes, size_t& size) {
    bytes = nullptr;
    size = 0;
    if (!path) return false;
    if (archives().count() > 0) {
        const std::string inArchive = archivePath(path);
        for (KResourceArchive* a = archives().head(); a; a = KList<KResourceArchive>::next(a)) {
            if (a->loadFile(inArchive.c_str(), bytes, size)) {
                logOutcome("archive", path);
                return true;
            }
        }
    }
    if (KResourceArchiveDirect* fs = layer().fileSystem) {
        if (fs->loadFile(fileSystemPath(path).c_str(), bytes, size)) {
            logOutcome("filesystem", path);
            return true;
        }
    }
    logOutcome(nullptr, path);
    return false;
}

bool KResource::mayLoadAny(const std::vector<std::string>& paths) {
    // Answers true without looking whenever a disk check can't settle it; with verbose on, the
    // caller must still attempt the load so that its failure gets logged.
    if (archives().count() > 0 || layer().verbose || !layer().fileSystem) return true;
    // The names of each folder, asked together.
    std::vector<std::pair<std::string, std::vector<std::string>>> folders;
    for (const std::string& path : paths) {
        const std::string onDisk = fileSystemPath(path.c_str());
        const size_t slash = onDisk.find_last_of('/');
        // "gfx/a.png", "gfx/b.png" and "c.png" give two groups: "gfx" with two names, and "." with
        // one.
        const std::string folder = slash == std::string::npos ? std::string(".") : onDisk.substr(0, slash);
        const std::string name = slash == std::string::npos ? onDisk : onDisk.substr(slash + 1);
        auto it = std::find_if(folders.begin(), folders.end(), [&](const auto& f) { return f.first == folder; });
        if (it == folders.end()) it = folders.insert(folders.end(), {folder, {}});
        it->second.push_back(name);
    }
    for (const auto& [folder, names] : folders)
        if (platform::FileSystem::mayHoldAny(folder, names)) return true;
    return false;
}

bool KResource::loadResourceW(const wchar_t* path, unsigned char*& bytes, size_t& size) {
    bytes = nullptr;
    size = 0;
    if (!path) return false;
    std::wstring out(path, wcsnlen(path, kResourceMaxPath));
    KMiscTools::convertSlashesW(out);
    KResourceArchiveDirect* fs = layer().fileSystem;
    const bool loaded = fs && fs->loadFileW(out.c_str(), bytes, size);
    // Tested here as well as in logOutcome, to spare the UTF-8 conversion when nothing is logged.
    if (layer().verbose)
        logOutcome(loaded ? "filesystem" : nullptr, platform::TextCodec::toUtf8(path).c_str());
    return loaded;
}

void KResource::createFileSystemArchive() {
    // The class list is made first so that it outlives the process-wide system object, whose
    // destructor shuts this layer down.
    archives();
    // A repeated call keeps the existing object.
    if (!layer().fileSystem) layer().fileSystem = new KResourceArchiveDirect;
}

void KResource::shutdown() {
    while (KResourceArchive* a = archives().head()) {
        // Unlinked before deletion, because the archive's base destructor doesn't do it and head()
        // must move on for the loop to end. Listed archives must therefore have been created with
        // new.
        archives().remove(a);
        delete a;
    }
    delete layer().fileSystem;
    layer().fileSystem = nullptr;
    layer().verbose = false;
}

void KResource::setVerbose(bool verbose) {
    layer().verbose = verbose;
}

long getFileSize(const char* path) {
    if (!path) return 0;
    platform::FileSystem::Info info;
    // Folders can open as streams on Linux, so they are refused first. A failed stat isn't final:
    // the open below decides.
    if (platform::FileSystem::stat(path, info) && info.isFolder) return 0;
    FILE* stream = platform::FileSystem::open(path, "rb");
    if (!stream) return 0;
    long size = 0;
    if (std::fseek(stream, 0, SEEK_END) == 0) size = std::ftell(stream);
    std::fclose(stream);
    // ftell gives -1 on failure, which becomes 0, the same answer as for an empty file.
    return size < 0 ? 0 : size;
}
