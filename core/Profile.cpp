#include "core/Profile.h"

#include "core/Buffer.h"
#include "core/CommonHelpers.h"
#include "core/Crc32.h"
#include "core/DataFolderWriteFailure.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "core/XMLWriter.h"
#include "engine/KLog.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/GamePath.h"
#include "platform/TextCodec.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>

namespace Tide {
namespace {

constexpr const wchar_t* kChecksumKey = L"zCRC32";
constexpr int kProfileLastSlot = 4;

// A Profile that is not the program's one instance: used to look into files without touching the
// player's data.
class LocalProfile : public Profile {
public:
    LocalProfile() = default;
};

std::string profileNarrow(const std::wstring& path) {
    return platform::GamePath::toFileSystem(path);
}
bool profileExists(const std::wstring& path) {
    return platform::FileSystem::exists(profileNarrow(path));
}

void makeFoldersFor(const std::wstring& fileName) {
    const std::wstring folder = GetFileDirW(fileName, false);
    if (!folder.empty()) MakeDirectories(folder);
}

// The double as the file stores it: single precision. Out-of-range values become infinities here
// rather than in an undefined conversion.
float toSingle(double value) {
    if (std::isnan(value)) return NAN;
    if (value > double(FLT_MAX)) return INFINITY;
    if (value < -double(FLT_MAX)) return -INFINITY;
    return float(value);
}

// What reading the file gives back for a double: its six-decimal text through atof. A value a
// hair below a whole number is written as that number, so the checksum must see the number.
double asWritten(double value) {
    return std::atof(StrFormat("%.6f", double(toSingle(value))).c_str());
}

// Truncation toward zero to 32 bits; anything outside that range (NaN included) gives the most
// negative value, whose low 16 bits are 0.
int32_t truncateToInt32(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return int32_t(value);
}

void appendUnits(std::vector<uint16_t>& text, const std::wstring& s) {
    for (char16_t unit : platform::TextCodec::toUtf16(s))
        text.push_back(uint16_t(unit));
}

uint32_t crcOf(const std::vector<uint16_t>& text) {
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() * 2);
    for (uint16_t unit : text) {
        bytes.push_back(uint8_t(unit & 0xFF));
        bytes.push_back(uint8_t(unit >> 8));
    }
    return CalcCrc32(int(bytes.size()), bytes.data());
}

// "The standard library's wide-to-integer conversion": white space, sign, digits up to the first
// other character; 0 when there is none. Values beyond 32 bits saturate.
int wideToInt(const std::wstring& text) {
    const long long v = std::wcstoll(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

bool textIsTrue(const std::wstring& t) {
    return t == L"true" || t == L"TRUE" || t == L"1" || t == L"yes" || t == L"YES";
}

// A name in the quarantine folder that nothing uses yet: "User_3.xml", then "User_3-2.xml", ...
std::wstring freeNameIn(const std::wstring& folder, const std::wstring& fileName) {
    const std::wstring base = GetFileNameW(fileName, true);
    const std::wstring extension = GetFileExtensionW(fileName);
    const std::wstring dot = extension.empty() ? L"" : L"." + extension;
    std::wstring candidate = folder + base + dot;
    for (int n = 2; profileExists(candidate); ++n)
        candidate = folder + base + StrFormatW(L"-%d", n) + dot;
    return candidate;
}

} // namespace

Profile::Profile() = default;
Profile::~Profile() = default;

Profile* Profile::GetInstance() {
    static LocalProfile instance;
    return &instance;
}

std::wstring Profile::GetFileName(int userId) {
    const std::wstring folder = GetAppDataFolder();
    if (userId == 1000) return StrFormatW(L"%sBestTime.xml", folder.c_str());
    if (m_saveSlot < 1) return StrFormatW(L"%susers/User_%i.xml", folder.c_str(), userId);
    return StrFormatW(L"%susers/User_%i_Slot_%i.xml", folder.c_str(), userId, m_saveSlot);
}

std::wstring Profile::GetBackupFileName(int userId) {
    const std::wstring folder = GetAppDataFolder();
    if (m_saveSlot < 1) return StrFormatW(L"%susers/bcp/User_%i.xml", folder.c_str(), userId);
    return StrFormatW(L"%susers/bcp/User_%i_Slot_%i.xml", folder.c_str(), userId, m_saveSlot);
}

std::wstring Profile::GetQuarantineFolder() {
    return GetAppDataFolder() + L"users/damaged/";
}

bool Profile::WriteXML(const std::wstring& fileName) {
    auto build = [this, &fileName](Buffer& out) {
        XMLWriter writer;
        writer.OpenFile(fileName);
        writer.StartElement(L"Profile");
        for (const auto& [key, value] : m_integers) {
            writer.StartElement(L"Integer");
            writer.WriteAttribute(L"id", key);
            writer.WriteAttributeInt(L"value", value);
            writer.StopElement();
        }
        for (const auto& [key, value] : m_doubles) {
            writer.StartElement(L"Float");
            writer.WriteAttribute(L"id", key);
            writer.WriteAttributeFloat(L"value", toSingle(value), 6);
            writer.StopElement();
        }
        for (const auto& [key, value] : m_strings) {
            writer.StartElement(L"String");
            writer.WriteAttribute(L"id", key);
            writer.WriteAttribute(L"value", value);
            writer.StopElement();
        }
        for (const auto& [key, value] : m_booleans) {
            writer.StartElement(L"Bool");
            writer.WriteAttribute(L"id", key);
            writer.WriteAttributeInt(L"value", value ? 1 : 0);
            writer.StopElement();
        }
        writer.StopElement();
        return writer.CloseToBuffer(out);
    };
    // Reads the text back the way a later start will, so that no file that would fail its check
    // (or not read at all) ever replaces a good one.
    const bool hasChecksum = m_integers.count(kChecksumKey) != 0;
    auto verify = [hasChecksum](const Buffer& bytes, LocalProfile& back) {
        XMLParser parser;
        if (!parser.OpenData(bytes.GetData(), bytes.GetByteCount())) return false;
        back.ReadValues(parser);
        return !parser.HasFailed() && (!hasChecksum || back.HasValidChecksum());
    };

    Buffer bytes;
    LocalProfile back;
    bool ok = build(bytes) && verify(bytes, back);
    if (!ok && hasChecksum && bytes.GetByteCount() > 0) {
        // Some text does not survive the file unchanged (characters the format cannot carry):
        // the checksum then covers what the file gives back, which is what will be checked.
        LocalProfile reread;
        XMLParser parser;
        if (parser.OpenData(bytes.GetData(), bytes.GetByteCount())) {
            reread.ReadValues(parser);
            if (!parser.HasFailed()) {
                logMessage(
                    "Tide::Profile::WriteXML : WARNING : Some values of \"%s\" change when written; the "
                    "checksum covers them as written.",
                    profileNarrow(fileName).c_str());
                SetInt(kChecksumKey, int32_t(reread.ComputeChecksum(false)));
                Buffer again;
                LocalProfile back2;
                ok = build(again) && verify(again, back2);
                bytes = again;
            }
        }
    }
    if (!ok) {
        logMessage(
            "Tide::Profile::WriteXML : ERROR : Profile \"%s\" does not read back; the file was not replaced.",
            profileNarrow(fileName).c_str());
        return false;
    }
    if (!platform::AtomicFile::write(profileNarrow(fileName), bytes.GetData(), bytes.GetByteCount())) {
        logMessage("Tide::Profile::WriteXML : ERROR : Cannot write \"%s\"; the previous file is kept.",
                   profileNarrow(fileName).c_str());
        DataFolderWriteFailure::Report(profileNarrow(fileName));
        return false;
    }
    return true;
}

bool Profile::ReadXML(const std::wstring& fileName) {
    m_integers.clear();
    m_booleans.clear();
    m_doubles.clear();
    m_strings.clear();
    m_readComplete = false;
    XMLParser parser;
    if (!parser.OpenFile(fileName) || parser.HasFailed()) return false;
    ReadValues(parser);
    m_readComplete = !parser.HasFailed();
    return true;
}

void Profile::ReadValues(XMLParser& parser) {
    XMLElement element;
    while (parser.NextElement(&element)) {
        if (element.type != XMLElement::kStartTag) continue;
        const std::wstring& name = element.value;
        if (name == L"Profile") continue;
        if (name != L"Bool" && name != L"String" && name != L"Float" && name != L"Integer") continue;
        if (!HasAttribute(&element, L"id") || !HasAttribute(&element, L"value")) continue;
        const std::wstring key = element.GetAttribute(L"id", L"");
        const std::wstring text = element.GetAttribute(L"value", L"");
        // emplace: a key listed twice keeps its first value.
        if (name == L"Bool")
            m_booleans.emplace(key, textIsTrue(text));
        else if (name == L"String")
            m_strings.emplace(key, text);
        else if (name == L"Float")
            m_doubles.emplace(key, std::atof(WStringToString(text).c_str()));
        else
            m_integers.emplace(key, wideToInt(text));
    }
}

bool Profile::HasAttribute(const XMLElement* element, const std::wstring& name) {
    return XMLElement::HasAttribute(element, name);
}

void Profile::BuildChecksumText(std::vector<uint16_t>& text) {
    BuildChecksumTextFrom(text, false);
}

void Profile::BuildChecksumTextFrom(std::vector<uint16_t>& text, bool written) {
    text.clear();
    for (const auto& [key, value] : m_integers) {
        if (key == kChecksumKey) continue;
        appendUnits(text, key);
        text.push_back(uint16_t(uint32_t(value) & 0xFFFF));
    }
    for (const auto& [key, value] : m_booleans) {
        appendUnits(text, key);
        text.push_back(value ? 1 : 0);
    }
    for (const auto& [key, value] : m_strings) {
        appendUnits(text, key);
        appendUnits(text, value);
    }
    for (const auto& [key, value] : m_doubles) {
        appendUnits(text, key);
        const double v = written ? asWritten(value) : value;
        text.push_back(uint16_t(uint32_t(truncateToInt32(v)) & 0xFFFF));
    }
}

uint32_t Profile::ComputeChecksum(bool written) {
    std::vector<uint16_t> text;
    BuildChecksumTextFrom(text, written);
    return text.empty() ? kCrcStartValue : crcOf(text);
}

void Profile::UpdateChecksum() {
    SetInt(kChecksumKey, int32_t(ComputeChecksum(true)));
}

bool Profile::HasValidChecksum() {
    const uint32_t stored = uint32_t(GetInt(kChecksumKey, int32_t(kMissingChecksumValue)));
    std::vector<uint16_t> text;
    BuildChecksumText(text);
    const uint32_t computed = text.empty() ? 0xFFFFFFFFu : crcOf(text);
    return stored == computed || stored == kCrcStartValue;
}

bool Profile::ReadVerified(const std::wstring& fileName) {
    return ReadXML(fileName) && m_readComplete && HasValidChecksum();
}

bool Profile::FileIsSound(const std::wstring& fileName) {
    LocalProfile probe;
    return profileExists(fileName) && probe.ReadVerified(fileName);
}

bool Profile::RestoreFileFromBackup(const std::wstring& fileName, const std::wstring& backupName) {
    if (!FileIsSound(backupName)) return false;
    makeFoldersFor(fileName);
    if (!platform::AtomicFile::copy(profileNarrow(backupName), profileNarrow(fileName))) return false;
    logMessage("Tide::Profile::RestoreFromBackup : WARNING : \"%s\" restored from its backup.",
               profileNarrow(fileName).c_str());
    return true;
}

std::wstring Profile::MoveToQuarantine(const std::wstring& fileName, bool isBackup) {
    const std::wstring folder = GetQuarantineFolder() + (isBackup ? L"bcp/" : L"");
    MakeDirectories(RemoveTrailingSlashW(folder));
    const std::wstring target = freeNameIn(folder, fileName);
    return platform::AtomicFile::move(profileNarrow(fileName), profileNarrow(target)) ? target
                                                                                      : std::wstring();
}

bool Profile::SetAside(const std::wstring& fileName, bool isBackup) {
    const std::wstring target = MoveToQuarantine(fileName, isBackup);
    if (target.empty()) {
        logMessage("Tide::Profile::SetAside : ERROR : Cannot move damaged profile \"%s\" to \"%s\".",
                   profileNarrow(fileName).c_str(), profileNarrow(GetQuarantineFolder()).c_str());
        return false;
    }
    logMessage("Tide::Profile::SetAside : WARNING : Damaged profile \"%s\" moved to \"%s\".",
               profileNarrow(fileName).c_str(), profileNarrow(target).c_str());
    return true;
}

bool Profile::LoadUser(int userId, bool backToMainSlot) {
    m_userId = userId;
    if (backToMainSlot) m_saveSlot = 0;
    m_unreadableFile.clear();
    if (userId == -1) return false;
    const std::wstring fileName = GetFileName(userId);
    if (!profileExists(fileName)) return false;

    bool readable = ReadXML(fileName);
    if (!(readable && m_readComplete && HasValidChecksum())) {
        logMessage("Tide::Profile::LoadUser : WARNING : Profile \"%s\" is damaged.",
                   profileNarrow(fileName).c_str());
        if (RestoreFileFromBackup(fileName, GetBackupFileName(userId))) {
            readable = ReadXML(fileName);
        } else {
            // Whatever could be read stays in memory, but the file itself is kept: it is moved
            // aside before anything is saved under its name.
            m_unreadableFile = fileName;
            logMessage(
                "Tide::Profile::LoadUser : WARNING : No sound backup for \"%s\"; the file will be set aside "
                "before the next save.",
                profileNarrow(fileName).c_str());
        }
    }
    if (!readable) return false;
    if (m_saveSlot == 0) m_userName = GetString(L"UserName", L"ErrorUserName");
    return true;
}

bool Profile::Save() {
    if (m_userId == -1) return false;
    const std::wstring fileName = GetFileName(m_userId);
    if (!m_unreadableFile.empty() && m_unreadableFile == fileName) {
        if (profileExists(fileName) && !SetAside(fileName, false)) return false;
        m_unreadableFile.clear();
    }
    BackupUser();
    UpdateChecksum();
    makeFoldersFor(fileName);
    return WriteXML(fileName);
}

bool Profile::NewUser(int userId, const std::wstring& userName) {
    m_userId = userId;
    m_saveSlot = 0;
    m_unreadableFile.clear();
    Clear();
    m_userName = userName;
    SetString(L"UserName", userName);
    return Save();
}

bool Profile::BackupUser() {
    const std::wstring source = GetFileName(m_userId);
    const std::wstring target = GetBackupFileName(m_userId);
    if (!profileExists(source)) return false;
    // A damaged file must never replace the copy that could bring the player's progress back.
    if (!FileIsSound(source)) {
        logMessage("Tide::Profile::BackupUser : WARNING : \"%s\" is damaged; its backup is kept.",
                   profileNarrow(source).c_str());
        return false;
    }
    makeFoldersFor(target);
    return platform::AtomicFile::copy(profileNarrow(source), profileNarrow(target));
}

bool Profile::RestoreFromBackup() {
    // Only files that fail their own check are replaced: a sound slot file is newer than its
    // backup, and copying the backup over it would lose the last save of that slot.
    auto restore = [this]() {
        const std::wstring file = GetFileName(m_userId);
        if (profileExists(file) && FileIsSound(file)) return true;
        return RestoreFileFromBackup(file, GetBackupFileName(m_userId));
    };
    const bool first = restore();
    for (int slot = 1; slot <= kProfileLastSlot; ++slot) {
        m_saveSlot = slot;
        restore();
    }
    m_saveSlot = 0;
    return first;
}

bool Profile::DeleteUserFiles(int userId) {
    // The main file goes last: while it exists the account is still listed and owns the rest, so
    // a kill half-way leaves no file that belongs to no account.
    m_saveSlot = 0;
    if (!profileExists(GetFileName(userId))) return false;
    for (int slot = 0; slot <= kProfileLastSlot; ++slot) {
        m_saveSlot = slot;
        if (slot > 0 && profileExists(GetFileName(userId)))
            platform::AtomicFile::remove(profileNarrow(GetFileName(userId)));
        // The backups go with their account: left behind, a later restore of whoever gets this id
        // would bring back this player's progress.
        if (profileExists(GetBackupFileName(userId)))
            platform::AtomicFile::remove(profileNarrow(GetBackupFileName(userId)));
    }
    m_saveSlot = 0;
    return platform::AtomicFile::remove(profileNarrow(GetFileName(userId)));
}

bool Profile::MoveUser(int fromId, int toId) {
    // Moves one file; where the source is missing, a file left under the target name would be
    // mistaken for the moved account's, so it goes.
    auto moveOne = [](const std::wstring& from, const std::wstring& to) {
        if (!profileExists(from)) {
            if (profileExists(to)) platform::AtomicFile::remove(profileNarrow(to));
            return false;
        }
        makeFoldersFor(to);
        return platform::AtomicFile::move(profileNarrow(from), profileNarrow(to));
    };
    m_saveSlot = 0;
    bool first = false;
    if (profileExists(GetFileName(fromId))) first = moveOne(GetFileName(fromId), GetFileName(toId));
    for (int slot = 0; slot <= kProfileLastSlot; ++slot) {
        m_saveSlot = slot;
        if (slot > 0) moveOne(GetFileName(fromId), GetFileName(toId));
        moveOne(GetBackupFileName(fromId), GetBackupFileName(toId));
    }
    m_saveSlot = 0;
    return first;
}

bool Profile::QuarantineUserFiles(int userId) {
    const int slotBefore = m_saveSlot;
    // The main file last, as when deleting: a kill half-way leaves the account listed, owning
    // whatever is still under its id.
    m_saveSlot = 0;
    if (!profileExists(GetFileName(userId))) {
        m_saveSlot = slotBefore;
        return false;
    }
    for (int slot = 0; slot <= kProfileLastSlot; ++slot) {
        m_saveSlot = slot;
        if (slot > 0 && profileExists(GetFileName(userId))) SetAside(GetFileName(userId), false);
        if (profileExists(GetBackupFileName(userId))) SetAside(GetBackupFileName(userId), true);
    }
    m_saveSlot = 0;
    const std::wstring main = GetFileName(userId);
    const bool first = profileExists(main) && SetAside(main, false);
    m_saveSlot = slotBefore;
    return first;
}

std::wstring Profile::GetUserName() {
    return m_userName;
}

void Profile::SetUserId(int userId) {
    m_userId = userId;
}

void Profile::Clear() {
    m_integers.clear();
    m_booleans.clear();
    m_strings.clear();
    m_doubles.clear();
    if (m_saveSlot == 0) SetString(L"UserName", m_userName);
}

void Profile::SetInt(const std::wstring& key, int value) {
    m_integers[key] = value;
}
int Profile::GetInt(const std::wstring& key, int defaultValue) {
    auto it = m_integers.find(key);
    return it == m_integers.end() ? defaultValue : it->second;
}
void Profile::SetBool(const std::wstring& key, bool value) {
    m_booleans[key] = value;
}
bool Profile::GetBool(const std::wstring& key, bool defaultValue) {
    auto it = m_booleans.find(key);
    return it == m_booleans.end() ? defaultValue : it->second;
}
void Profile::SetFloat(const std::wstring& key, double value) {
    m_doubles[key] = value;
}
double Profile::GetFloat(const std::wstring& key, double defaultValue) {
    auto it = m_doubles.find(key);
    return it == m_doubles.end() ? defaultValue : it->second;
}
void Profile::SetString(const std::wstring& key, const std::wstring& value) {
    m_strings[key] = value;
}
std::wstring Profile::GetString(const std::wstring& key, const std::wstring& defaultValue) {
    auto it = m_strings.find(key);
    return it == m_strings.end() ? defaultValue : it->second;
}

} // namespace Tide
