/*
 * Works out the user's folders from environment variables, the password database and the user-dirs
 * file, and creates chains of folders. `home` is the base the other lookups fall back on, and
 * `userDir` also puts it in place of a leading $HOME. Nothing is cached, so each call reads its
 * sources again.
 */
#include "platform/UserFolders.h"

#include "platform/FileSystem.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace platform {
namespace {
// The size test keeps the root "/" from becoming empty.
std::string withoutTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}
} // namespace

std::string UserFolders::home() {
    const char* h = std::getenv("HOME");
    if (h && *h) return withoutTrailingSlash(h);
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return withoutTrailingSlash(pw->pw_dir);
    return "/tmp";
}

std::string UserFolders::dataHome() {
    const char* d = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored as if unset.
    if (d && d[0] == '/') return withoutTrailingSlash(d);
    return home() + "/.local/share";
}

// Reads one entry of "$XDG_CONFIG_HOME/user-dirs.dirs": lines of the form KEY="$HOME/Name" or
// KEY="/absolute/path".
std::string UserFolders::userDir(const char* key, const char* fallback) {
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    const std::string configHome = (cfg && cfg[0] == '/') ? withoutTrailingSlash(cfg) : home() + "/.config";
    std::ifstream in(configHome + "/user-dirs.dirs");
    std::string line;
    const std::string prefix = std::string(key) + "=";
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        // The prefix ends in '=', so a longer key that merely begins with this one does not match.
        if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) continue;
        std::string value = line.substr(start + prefix.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home() + value.substr(5);
        // An entry that is not absolute by now is passed over and the search goes on; a file that
        // cannot be opened yields no lines, which leads to the fallback.
        if (!value.empty() && value[0] == '/') return withoutTrailingSlash(value);
    }
    return home() + "/" + fallback;
}

std::string UserFolders::documents() { return userDir("XDG_DOCUMENTS_DIR", "Documents"); }
std::string UserFolders::desktop() { return userDir("XDG_DESKTOP_DIR", "Desktop"); }

bool UserFolders::makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    // Starting at 1 skips a leading slash: "/a/b/c" makes "/a", then "/a/b", and the last call
    // makes the whole path. Only that last result is answered.
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/' || path[i] == '\\') FileSystem::makeFolder(path.substr(0, i));
    return FileSystem::makeFolder(path);
}

} // namespace platform
