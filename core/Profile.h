#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tide {

class XMLElement;
class XMLParser;

// Value of "zCRC32" that the start-up check assumes when a profile has no checksum entry: our own
// tamper-check constant, distinct from the checksum start value so that a file without a checksum
// fails its check.
constexpr uint32_t kMissingChecksumValue = 0x0DDBA11Du;

// The single store of a player's progress: four typed maps of named values for one account
// (user id) and one save slot (0 the main file, 1 to 4 the slot files), saved as an XML file in
// the application-data folder with a checksum entry, and a backup copy of the previous save under
// "users/bcp/". Game code reaches it through the named-value functions; the account functions
// choose which file is loaded.
//
// Losing a player's progress is the worst thing this program can do, so every write replaces its
// file in one step (a crash leaves the old or the new save, never a mix), is checked to read back
// before it replaces anything, never copies a damaged file over a good backup, and never saves
// over a file that exists but could not be read: such a file is restored from its backup when
// loading, or set aside in "users/damaged/" before the first save.
class Profile {
public:
    template <typename T> using Map = std::map<std::wstring, T>;

    static Profile* GetInstance();

    virtual std::wstring GetBackupFileName(int userId);
    virtual ~Profile();
    // Writes the four maps as a Profile XML file; false when it could not be stored.
    virtual bool WriteXML(const std::wstring& fileName);
    // Empties the maps and reads the file into them; false when it cannot be opened or parsed at
    // all (entries before a later XML error stay read).
    virtual bool ReadXML(const std::wstring& fileName);
    virtual void ReadValues(XMLParser& parser);
    virtual bool HasAttribute(const XMLElement* element, const std::wstring& name);
    // The checksum text: every integer but "zCRC32", then booleans, strings and doubles, each
    // key's UTF-16 units followed by its value's units.
    virtual void BuildChecksumText(std::vector<uint16_t>& text);
    virtual bool LoadUser(int userId, bool backToMainSlot);
    virtual bool Save();
    virtual bool NewUser(int userId, const std::wstring& userName);
    // Deletes the account's slot files 1 to 4 and its backups, then its main file; false (nothing
    // deleted) when the account has no main file.
    virtual bool DeleteUserFiles(int userId);
    virtual bool BackupUser();
    virtual bool RestoreFromBackup();
    virtual std::wstring GetUserName();
    virtual std::wstring GetFileName(int userId);
    // Renames the account's main file and slot files 1 to 4, and their backups, to another id.
    virtual bool MoveUser(int fromId, int toId);
    virtual void SetUserId(int userId);
    virtual void Clear();

    virtual void SetInt(const std::wstring& key, int value);
    virtual int GetInt(const std::wstring& key, int defaultValue);
    virtual void SetBool(const std::wstring& key, bool value);
    virtual bool GetBool(const std::wstring& key, bool defaultValue);
    virtual void SetFloat(const std::wstring& key, double value);
    virtual double GetFloat(const std::wstring& key, double defaultValue);
    virtual void SetString(const std::wstring& key, const std::wstring& value);
    virtual std::wstring GetString(const std::wstring& key, const std::wstring& defaultValue);

    // Stores the checksum of the maps as "zCRC32".
    void UpdateChecksum();
    // The start-up check's test on the maps in memory: the stored checksum matches the content,
    // or is the start value (which passes whatever the content).
    bool HasValidChecksum();
    // Moves the account's slot files 1 to 4 and backups, then its main file, into "users/damaged/"
    // under names not used there yet, and logs each move. True when the main file was moved.
    bool QuarantineUserFiles(int userId);

    int GetUserId() const { return m_userId; }
    int GetSaveSlot() const { return m_saveSlot; }
    void SetSaveSlot(int slot) { m_saveSlot = slot; }

    const Map<int>& Integers() const { return m_integers; }
    const Map<bool>& Booleans() const { return m_booleans; }
    const Map<std::wstring>& Strings() const { return m_strings; }
    const Map<double>& Doubles() const { return m_doubles; }

    // The folder that holds damaged files set aside (application-data folder + "users/damaged/").
    static std::wstring GetQuarantineFolder();
    // Moves a file into that folder ("bcp/" under it for a backup) under a name not used there yet
    // ("User_3.xml", then "User_3-2.xml", ...). The new name, or empty when it could not be moved.
    static std::wstring MoveToQuarantine(const std::wstring& fileName, bool isBackup);

protected:
    Profile();

private:
    // Reads the file and applies the start-up check's test to it. The maps hold what was read.
    bool ReadVerified(const std::wstring& fileName);
    // Whether the file on disk reads completely and passes its checksum; the maps are untouched.
    bool FileIsSound(const std::wstring& fileName);
    // Copies a sound backup over the file; false when the backup is missing or damaged too.
    bool RestoreFileFromBackup(const std::wstring& fileName, const std::wstring& backupName);
    bool SetAside(const std::wstring& fileName, bool isBackup);
    uint32_t ComputeChecksum(bool asWritten);
    void BuildChecksumTextFrom(std::vector<uint16_t>& text, bool asWritten);

    int32_t m_saveSlot = 0;
    int32_t m_userId = -1;
    std::wstring m_userName;
    Map<int> m_integers;
    Map<bool> m_booleans;
    Map<std::wstring> m_strings;
    Map<double> m_doubles;
    // Whether the last ReadXML met no XML error.
    bool m_readComplete = false;
    // A file that exists but could not be read nor restored at its last load: it is set aside
    // before anything is saved under its name.
    std::wstring m_unreadableFile;
};

} // namespace Tide
