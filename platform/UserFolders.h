#pragma once
#include <string>

namespace platform {

// The per-user folders the game writes to, from the XDG conventions. Each answer is an absolute
// path without a trailing separator; nothing is created here.
class UserFolders {
public:
    // $XDG_DATA_HOME, else $HOME/.local/share.
    static std::string dataHome();
    // XDG_DOCUMENTS_DIR of the user-dirs file, else $HOME/Documents.
    static std::string documents();
    // XDG_DESKTOP_DIR of the user-dirs file, else $HOME/Desktop.
    static std::string desktop();
    // $HOME, else the password database's home, else "/tmp".
    static std::string home();

    // Creates every missing folder along the path with the user's default permissions.
    static bool makeDirectories(const std::string& path);

private:
    static std::string userDir(const char* key, const char* fallback);
};

} // namespace platform
