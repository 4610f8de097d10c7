#pragma once
#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes bytes to a file under the folder, creating the folders on the way.
    void write(const std::string& relative, const std::string& bytes) const;
    static std::string read(const std::string& path);

private:
    std::string m_path;
};

// Points HOME and the XDG variables at a temporary folder for the life of the object, or at a
// folder the caller keeps (a game started twice on one home, as after a restart).
class TempHome {
public:
    TempHome();
    explicit TempHome(const std::string& keptHome);
    ~TempHome();
    const std::string& path() const { return m_path; }

private:
    TempDir m_dir;
    std::string m_path;
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    Saved m_saved[4];
};

} // namespace testsupport
