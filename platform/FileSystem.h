#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// File access for game paths. The game's data mixes letter case ("res/" and "Res/") and both
// separators, so every open, exists, stat and listing goes through `resolve`: '\' becomes '/',
// an exact match wins, otherwise each component is looked up case-insensitively in a cached
// listing of its folder. Listings come out sorted case-insensitively so that no order depends
// on the file system.
class FileSystem {
public:
    struct Entry {
        std::string name;
        bool isFolder = false;
    };
    struct Info {
        bool isFolder = false;
        int64_t modified = 0; // seconds since 1970
        uint64_t size = 0;
    };

    // The existing path that matches `path` case-insensitively. Components that match nothing are
    // kept as given, so the result also names a file about to be created.
    static std::string resolve(const std::string& path);

    static FILE* open(const std::string& path, const char* mode);
    static bool exists(const std::string& path);
    static bool stat(const std::string& path, Info& info);

    // Every entry of the folder, "." and ".." included, sorted case-insensitively (ties by bytes).
    static bool listFolder(const std::string& path, std::vector<Entry>& entries);

    // Creates one folder with the user's default permissions (never writable by other users).
    // True when it was created or already exists as a folder.
    static bool makeFolder(const std::string& path);

    // Reads a whole file; false when it cannot be opened or read.
    static bool readFile(const std::string& path, std::vector<unsigned char>& bytes);
    // Reads a regular file found exactly where `path` says (no separator or letter-case help) into
    // one new[] array of its size: one open, one fstat and the reads. kNotTaken means the caller
    // should load the file its usual way: the path needs resolving, names a folder or a special
    // file, or the file read shorter than its size. kFailed: the array could not be had.
    enum class DirectRead { kLoaded, kFailed, kNotTaken };
    static DirectRead readRegularAsWritten(const std::string& path, unsigned char*& bytes, size_t& size);

    // False when none of `names` can be opened in `folder` in any letter case: the folder, found
    // the way `resolve` finds it, does not exist or lists none of them. True when one of them may
    // be there (also for folder or name shapes this answer does not cover). One listing answers
    // the whole set: a file looked for under several names costs one question instead of a failed
    // open and stat per name.
    static bool mayHoldAny(const std::string& folder, const std::vector<std::string>& names);

    // The folder that holds the running executable, without a trailing separator.
    static std::string executableFolder();

    // Makes `path` the process's current folder; false when it cannot be entered.
    static bool setCurrentFolder(const std::string& path);
    // The process's current folder; empty when it cannot be read.
    static std::string currentFolder();

    // Forgets the cached folder listings (files created or renamed outside `open`).
    static void clearCache();
    // Whether a miss may be answered from a folder's kept listing (yes by default). The fuzz
    // targets say no: whether a listing is old enough to trust depends on the clock, and the same
    // inputs must take the same paths in every run of theirs.
    static void trustKeptListings(bool trust);

    // ASCII-only case-insensitive ordering used by listings.
    static bool lessNoCase(const std::string& a, const std::string& b);
};

} // namespace platform
