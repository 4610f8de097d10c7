#include "core/AccountRenumbering.h"

#include "core/CommonHelpers.h"
#include "core/Profile.h"
#include "core/TideProperties.h"
#include "core/TidePropertiesParser.h"
#include "core/TidePropertiesWriter.h"
#include "engine/KLog.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/GamePath.h"

namespace Tide {
namespace {

constexpr const wchar_t* kMovesKey = L"Moves";
constexpr const wchar_t* kDoneKey = L"Done";
constexpr int kRenumberLastSlot = 4;

// Names the files of any account without touching the program's one profile.
class NamingProfile : public Profile {
public:
    NamingProfile() = default;
};

std::string renumberNarrow(const std::wstring& path) {
    return platform::GamePath::toFileSystem(path);
}
bool renumberExists(const std::wstring& path) {
    return platform::FileSystem::exists(renumberNarrow(path));
}

std::wstring fromKey(int i) {
    return StrFormatW(L"From%d", i);
}
std::wstring toKey(int i) {
    return StrFormatW(L"To%d", i);
}

// Every file of one account, the main file last: while it is still under an id, the account is
// listed there and the files not moved yet are its own.
std::vector<std::wstring> filesOf(int userId) {
    NamingProfile names;
    std::vector<std::wstring> files;
    for (int slot = 1; slot <= kRenumberLastSlot; ++slot) {
        names.SetSaveSlot(slot);
        files.push_back(names.GetFileName(userId));
    }
    for (int slot = 0; slot <= kRenumberLastSlot; ++slot) {
        names.SetSaveSlot(slot);
        files.push_back(names.GetBackupFileName(userId));
    }
    names.SetSaveSlot(0);
    files.push_back(names.GetFileName(userId));
    return files;
}

} // namespace

AccountRenumbering AccountRenumbering::Closing(const std::vector<int>& ids) {
    AccountRenumbering closing;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != int(i)) closing.Add(ids[i], int(i));
    return closing;
}

std::string AccountRenumbering::Describe() const {
    std::string text;
    for (const Move& move : m_moves)
        text += (text.empty() ? "" : ", ") + std::to_string(move.from) + " -> " + std::to_string(move.to);
    return text;
}

std::wstring AccountRenumbering::FileName() {
    return GetAppDataFolder() + L"users/renumbering.xml";
}

bool AccountRenumbering::Read(const std::wstring& fileName) {
    m_moves.clear();
    m_done = 0;
    auto reject = [&fileName, this](const char* why) {
        logMessage("Tide::AccountRenumbering::Read : ERROR : \"%s\" %s.", renumberNarrow(fileName).c_str(),
                   why);
        m_moves.clear();
        m_done = 0;
        return false;
    };
    TideProperties record;
    TidePropertiesParser parser;
    parser.SetProperties(&record);
    if (!parser.ParsePropertiesFile(fileName) || parser.HasFailed()) return reject("cannot be read");
    const int count = record.GetInteger(kMovesKey, 0);
    if (!record.HasInteger(kMovesKey) || count < 1 || count > kMaxMoves) return reject("holds no moves");
    m_done = record.GetInteger(kDoneKey, -1);
    if (!record.HasInteger(kDoneKey) || m_done < 0 || m_done > count)
        return reject("has no valid count of done moves");
    for (int i = 0; i < count; ++i) {
        if (!record.HasInteger(fromKey(i)) || !record.HasInteger(toKey(i))) return reject("lacks a move");
        const Move move{record.GetInteger(fromKey(i), -1), record.GetInteger(toKey(i), -1)};
        // Down to a lower id, each move above the one before: no move then takes an id that a
        // later one still has to empty, nor empties one that an earlier one filled.
        if (move.to < 0 || move.to >= move.from) return reject("moves an account up");
        if (!m_moves.empty() && (move.from <= m_moves.back().from || move.to <= m_moves.back().to))
            return reject("lists its moves out of order");
        m_moves.push_back(move);
    }
    return true;
}

bool AccountRenumbering::Write(const std::wstring& fileName) const {
    TideProperties record;
    record.SetInteger(kMovesKey, int(m_moves.size()));
    record.SetInteger(kDoneKey, m_done);
    for (size_t i = 0; i < m_moves.size(); ++i) {
        record.SetInteger(fromKey(int(i)), m_moves[i].from);
        record.SetInteger(toKey(int(i)), m_moves[i].to);
    }
    TidePropertiesWriter writer;
    writer.SetProperties(&record);
    return writer.WritePropertiesFile(fileName);
}

bool AccountRenumbering::MoveAccount(const Move& move) {
    const std::vector<std::wstring> from = filesOf(move.from), to = filesOf(move.to);
    // Without its main file the account has gone from the old id already: the move was made.
    if (!renumberExists(from.back())) return true;
    if (renumberExists(to.back())) {
        m_refused = true;
        logMessage("Tide::AccountRenumbering::Run : ERROR : Account %d cannot move to %d: \"%s\" is another "
                   "account.",
                   move.from, move.to, renumberNarrow(to.back()).c_str());
        return false;
    }
    for (size_t i = 0; i < from.size(); ++i) {
        if (!renumberExists(from[i])) continue;
        if (!platform::AtomicFile::move(renumberNarrow(from[i]), renumberNarrow(to[i]))) {
            logMessage(
                "Tide::AccountRenumbering::Run : ERROR : Cannot move \"%s\" to \"%s\"; the renumbering "
                "is finished at the next start.",
                renumberNarrow(from[i]).c_str(), renumberNarrow(to[i]).c_str());
            return false;
        }
    }
    return true;
}

bool AccountRenumbering::Run() {
    m_refused = false;
    if (m_done >= int(m_moves.size())) return true;
    const std::wstring record = FileName();
    if (!Write(record)) {
        logMessage("Tide::AccountRenumbering::Run : ERROR : Cannot write \"%s\"; no account was moved.",
                   renumberNarrow(record).c_str());
        return false;
    }
    while (m_done < int(m_moves.size())) {
        if (!MoveAccount(m_moves[size_t(m_done)])) return false;
        ++m_done;
        // The record must never fall behind by more than the move just made (which a next start
        // finds made): a later move may fill the id this one emptied.
        if (m_done < int(m_moves.size()) && !Write(record)) {
            logMessage("Tide::AccountRenumbering::Run : ERROR : Cannot write \"%s\"; the renumbering is "
                       "finished at the next start.",
                       renumberNarrow(record).c_str());
            return false;
        }
    }
    if (!platform::AtomicFile::remove(renumberNarrow(record)))
        logMessage("Tide::AccountRenumbering::Run : WARNING : Cannot remove \"%s\".",
                   renumberNarrow(record).c_str());
    return true;
}

} // namespace Tide
