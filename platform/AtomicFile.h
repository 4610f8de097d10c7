#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Safe replacement of the files that hold a player's data (profiles, their backups, settings).
// A file is never rewritten in place: the new content goes to a temporary file in the same folder,
// is flushed to the disk, and is then renamed over the old name, after which the folder itself is
// flushed so that the rename survives a power cut. A crash at any moment therefore leaves either
// the old file or the new one, never a truncated mix; a failure leaves the old file untouched and
// reports false.
class AtomicFile {
public:
    // The temporary name used while `path` is being replaced: the same folder, so the final rename
    // never crosses file systems. A temporary left behind by a crash is simply overwritten later.
    static std::string temporaryPath(const std::string& path);

    // Replaces `path` with the bytes.
    static bool write(const std::string& path, const void* data, size_t size);
    static bool write(const std::string& path, const std::vector<unsigned char>& bytes);

    // Replaces `path` with a temporary file that something else has written completely (and
    // closed): flushes it, renames it over `path` and flushes the folder. On failure the temporary
    // is removed and `path` stays as it was.
    static bool commit(const std::string& temporary, const std::string& path);

    // Replaces `to` with a copy of `from`; false (and `to` untouched) when `from` cannot be read.
    static bool copy(const std::string& from, const std::string& to);

    // Renames `from` to `to` (replacing it) and flushes both folders.
    static bool move(const std::string& from, const std::string& to);

    // Deletes the file and flushes its folder; false when it could not be deleted.
    static bool remove(const std::string& path);

private:
    static bool syncFolderOf(const std::string& path);
};

} // namespace platform
