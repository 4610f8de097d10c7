#pragma once
#include "tests/support/ProgramProcess.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Tide {
class Profile;
}

namespace testsupport {

// The sample tree with the game beside it, and a home folder of its own holding one player ("Ann",
// so that the main menu asks for no name; `fillAccount` adds to the player's file) and the window
// mode of the player's settings, for the program started on an X server.
class XGameTree {
public:
    // The game's window title holds this.
    static constexpr const char* kTitlePart = "Hollow Runes";

    explicit XGameTree(bool windowed, const std::function<void(Tide::Profile&)>& fillAccount = {});

    bool ready() const { return m_written; }
    const std::string& error() const { return m_error; }
    std::string program() const { return m_dir.file("game/HollowRunes"); }
    std::string appData() const;
    std::string log() const { return TempDir::read(appData() + "log.txt"); }
    std::string output() const { return TempDir::read(m_dir.file("output.txt")); }
    // The window mode the player's settings hold; -1 when the file holds none.
    int savedWindowed() const;

    // Starts the game on `display` with SDL's X11 driver; `environment` entries replace or add
    // variables (an empty value removes one: no SDL_VIDEODRIVER starts it as a player's desktop does).
    bool start(ProgramProcess& game, const std::string& display,
               const std::map<std::string, std::string>& environment = {}) const;
    // Ends the game as the system's quit request does (it saves its settings); its exit status.
    static int quit(ProgramProcess& game, int timeoutMs);

private:
    std::unique_ptr<TempDir> m_ownTree;
    TempDir m_dir;
    bool m_written = false;
    std::string m_error;
};

} // namespace testsupport
