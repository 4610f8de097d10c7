#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

std::string foldCase(const std::string& s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

bool pathExists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

// Folded name -> names on disk, per folder. A miss re-reads the folder, so files created since the
// last reading are still found, unless the folder has not changed since: a folder whose change time
// is the same as when it was read, and was already old then, holds the same names. (A folder's
// times are kept to the file system's clock tick, so a reading made right after a change is not
// trusted on a miss.) Looking for picture files that mostly are not there, a game would otherwise
// read each picture folder again for every name it tries.
class ListingCache {
public:
    bool find(const std::string& folder, const std::string& name, std::string& actual) {
        return findFirst(folder, &name, 1, actual);
    }
    // Whether the folder lists one of the names, under the same rule for trusting a kept listing.
    bool findAny(const std::string& folder, const std::vector<std::string>& names) {
        std::string actual;
        return findFirst(folder, names.data(), names.size(), actual);
    }
    void clear() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_folders.clear();
    }
    void trustKept(bool trust) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_trustKept = trust;
    }

private:
    // The first of `count` names the folder lists, as it is on disk in `actual`.
    bool findFirst(const std::string& folder, const std::string* names, size_t count, std::string& actual) {
        std::lock_guard<std::mutex> guard(m_lock);
        const std::string key = folder.empty() ? "." : folder;
        auto it = m_folders.find(key);
        if (it != m_folders.end()) {
            for (size_t i = 0; i < count; ++i)
                if (lookup(it->second.names, names[i], actual)) return true;
            if (m_trustKept && it->second.settled && unchangedSince(key, it->second)) return false;
        }
        const bool searched = it != m_folders.end();
        Listing& listing = m_folders[key];
        // A reading that lists what the kept one listed answers as the kept one just did.
        if (!readFolder(key, listing) && searched) return false;
        for (size_t i = 0; i < count; ++i)
            if (lookup(listing.names, names[i], actual)) return true;
        return false;
    }
    using Table = std::multimap<std::string, std::string>;
    struct Listing {
        Table names;
        // The names as the folder listed them, in its order: a new reading that lists the same
        // keeps the table built from them.
        std::vector<std::string> listed;
        timespec modified{}, changed{};
        // Read long enough after its last change that no later change can share its time.
        bool settled = false;
    };
    static constexpr long long kSettledNs = 2'000'000'000LL;

    static bool lookup(const Table& table, const std::string& name, std::string& actual) {
        auto range = table.equal_range(foldCase(name));
        if (range.first == range.second) return false;
        // Several names may fold alike; pick the smallest for a stable answer.
        actual = range.first->second;
        for (auto it = range.first; it != range.second; ++it)
            actual = std::min(actual, it->second);
        return true;
    }
    static long long nanoseconds(const timespec& t) {
        return (long long)t.tv_sec * 1'000'000'000LL + t.tv_nsec;
    }
    static bool unchangedSince(const std::string& folder, const Listing& listing) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) return false;
        return nanoseconds(st.st_mtim) == nanoseconds(listing.modified) &&
               nanoseconds(st.st_ctim) == nanoseconds(listing.changed);
    }
    // Reads the folder's names into the listing; true when they differ from those it held.
    static bool readFolder(const std::string& folder, Listing& listing) {
        listing.modified = timespec{};
        listing.changed = timespec{};
        listing.settled = false;
        struct stat before {};
        const bool known = ::stat(folder.c_str(), &before) == 0;
        // The names are compared with the kept ones as they come; from the first that differs
        // on, they are collected to build the table again.
        size_t same = 0;
        bool differs = false;
        std::vector<std::string> fresh;
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* e = readdir(dir)) {
                if (!differs) {
                    if (same < listing.listed.size() && listing.listed[same] == e->d_name) {
                        ++same;
                        continue;
                    }
                    differs = true;
                    fresh.assign(listing.listed.begin(), listing.listed.begin() + std::ptrdiff_t(same));
                }
                fresh.emplace_back(e->d_name);
            }
            closedir(dir);
        }
        if (!differs && same != listing.listed.size()) {
            differs = true;
            fresh.assign(listing.listed.begin(), listing.listed.begin() + std::ptrdiff_t(same));
        }
        if (differs) {
            listing.names.clear();
            for (const std::string& name : fresh)
                listing.names.emplace(foldCase(name), name);
            listing.listed = std::move(fresh);
        }
        struct stat after {};
        timespec now{};
        if (!known || ::stat(folder.c_str(), &after) != 0 || clock_gettime(CLOCK_REALTIME, &now) != 0)
            return differs;
        // The latest of the folder's two change times: a rename inside it may move only one.
        const timespec latest =
            nanoseconds(after.st_ctim) > nanoseconds(after.st_mtim) ? after.st_ctim : after.st_mtim;
        listing.modified = after.st_mtim;
        listing.changed = after.st_ctim;
        listing.settled = nanoseconds(before.st_mtim) == nanoseconds(after.st_mtim) &&
                          nanoseconds(before.st_ctim) == nanoseconds(after.st_ctim) &&
                          nanoseconds(now) - nanoseconds(latest) >= kSettledNs;
        return differs;
    }
    std::mutex m_lock;
    std::unordered_map<std::string, Listing> m_folders;
    bool m_trustKept = true;
};

ListingCache& cache() {
    static ListingCache instance;
    return instance;
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

} // namespace

bool FileSystem::lessNoCase(const std::string& a, const std::string& b) {
    // The names compared as their folded copies would be (bytes unsigned, a prefix first), without
    // making the copies: a listing is sorted with this, and its names are mostly long.
    const auto fold = [](char c) {
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
    };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char fa = fold(a[i]), fb = fold(b[i]);
        if (fa != fb) return fa < fb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

namespace {

std::string withSlashes(const std::string& path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// The path on disk for `p` (forward slashes), which does not exist as it is written.
std::string resolveAbsent(const std::string& p) {
    // Most misses are a name looked for in a folder that exists as written (a picture tried under
    // each of its extensions, a companion mask that is not there): then only that folder's listing
    // is asked, instead of every folder on the way being checked again.
    const size_t slash = p.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && slash + 1 < p.size()) {
        const std::string folder = p.substr(0, slash);
        const std::string name = p.substr(slash + 1);
        if (name != "." && name != ".." && folder.find("//") == std::string::npos && folder.back() != '/' &&
            pathExists(folder)) {
            std::string actual;
            return cache().find(folder, name, actual) ? join(folder, actual) : p;
        }
    }

    std::string result = p[0] == '/' ? "/" : "";
    size_t pos = p[0] == '/' ? 1 : 0;
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        const std::string component = p.substr(pos, next - pos);
        const bool last = next >= p.size();
        if (component.empty()) {
            // Doubled or trailing separator: keep it as written.
            if (!last) result += "/";
        } else {
            std::string candidate = join(result, component);
            std::string actual;
            if (component == "." || component == ".." || pathExists(candidate)) {
                result = candidate;
            } else if (cache().find(result, component, actual)) {
                result = join(result, actual);
            } else {
                // Nothing matches: the rest stays as given.
                return join(result, p.substr(pos));
            }
        }
        if (last) break;
        pos = next + 1;
    }
    return result;
}

} // namespace

std::string FileSystem::resolve(const std::string& path) {
    const std::string p = withSlashes(path);
    if (p.empty() || pathExists(p)) return p;
    return resolveAbsent(p);
}

bool FileSystem::mayHoldAny(const std::string& folder, const std::vector<std::string>& names) {
    const std::string f = withSlashes(folder);
    // Shapes whose lookups take other ways (the root, doubled or trailing separators, names that
    // step between folders) are left to the lookups themselves.
    if (f.empty() || f.find("//") != std::string::npos || f.back() == '/') return true;
    for (const std::string& name : names)
        if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
            return true;
    // The folder a lookup of one of the names would search: as written when it exists so, else as
    // the letter-case search finds it.
    std::string actual = f;
    if (!pathExists(actual)) {
        actual = resolveAbsent(f);
        if (!pathExists(actual)) return false;
    }
    return cache().findAny(actual, names);
}

FILE* FileSystem::open(const std::string& path, const char* mode) {
    return std::fopen(resolve(path).c_str(), mode);
}

// Both ask for the path as written first, and look further only when it is not there.
bool FileSystem::exists(const std::string& path) {
    struct stat st {};
    const std::string p = withSlashes(path);
    if (p.empty()) return false;
    if (::stat(p.c_str(), &st) == 0) return true;
    const std::string actual = resolveAbsent(p);
    return actual != p && pathExists(actual);
}

bool FileSystem::stat(const std::string& path, Info& info) {
    struct stat st {};
    const std::string p = withSlashes(path);
    if (p.empty()) return false;
    if (::stat(p.c_str(), &st) != 0) {
        const std::string actual = resolveAbsent(p);
        if (actual == p || ::stat(actual.c_str(), &st) != 0) return false;
    }
    info.isFolder = S_ISDIR(st.st_mode);
    info.modified = int64_t(st.st_mtime);
    info.size = uint64_t(st.st_size);
    return true;
}

bool FileSystem::listFolder(const std::string& path, std::vector<Entry>& entries) {
    entries.clear();
    const std::string folder = resolve(path.empty() ? std::string(".") : path);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    while (dirent* e = readdir(dir)) {
        Entry entry;
        entry.name = e->d_name;
        if (e->d_type == DT_DIR) {
            entry.isFolder = true;
        } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st {};
            entry.isFolder = ::stat(join(folder, entry.name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back(std::move(entry));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return lessNoCase(a.name, b.name); });
    return true;
}

bool FileSystem::makeFolder(const std::string& path) {
    const std::string p = resolve(path);
    if (::mkdir(p.c_str(), 0755) == 0) return true;
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileSystem::readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    bytes.clear();
    FILE* f = open(path, "rb");
    if (!f) return false;
    bool ok = true;
    unsigned char chunk[65536];
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof chunk, f);
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (n < sizeof chunk) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) bytes.clear();
    return ok;
}

FileSystem::DirectRead FileSystem::readRegularAsWritten(const std::string& path, unsigned char*& bytes,
                                                         size_t& size) {
    if (path.empty() || path.find('\\') != std::string::npos) return DirectRead::kNotTaken;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return DirectRead::kNotTaken;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        uint64_t(st.st_size) > uint64_t(LONG_MAX)) {
        ::close(fd);
        return DirectRead::kNotTaken;
    }
    const size_t length = size_t(st.st_size);
    // new[] of zero bytes still gives a unique array, so an empty file reads like any other.
    unsigned char* data = new (std::nothrow) unsigned char[length];
    if (!data) {
        ::close(fd);
        return DirectRead::kFailed;
    }
    size_t got = 0;
    while (got < length) {
        const ssize_t n = ::read(fd, data + got, length - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    if (got != length) {
        delete[] data;
        return DirectRead::kNotTaken;
    }
    bytes = data;
    size = length;
    return DirectRead::kLoaded;
}

std::string FileSystem::executableFolder() {
    char buffer[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) return ".";
    std::string exe(buffer, size_t(n));
    size_t slash = exe.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return exe.substr(0, slash);
}

bool FileSystem::setCurrentFolder(const std::string& path) {
    if (path.empty()) return false;
    if (chdir(resolve(path).c_str()) != 0) return false;
    // Relative paths name other files now.
    clearCache();
    return true;
}

std::string FileSystem::currentFolder() {
    char buffer[PATH_MAX + 1];
    if (!getcwd(buffer, sizeof buffer)) return {};
    return buffer;
}

void FileSystem::clearCache() {
    cache().clear();
}

void FileSystem::trustKeptListings(bool trust) {
    cache().trustKept(trust);
}

} // namespace platform
