#pragma once
#include <string>
#include <vector>

namespace Tide {

// Later player accounts moving down to lower ids: after a deletion, so that ids run from 0
// without gaps again, and at start-up over gaps an interrupted deletion of an older version left.
// Moving one account is ten renames (main file, four slot files and their backups), a whole
// renumbering many more, and the account list ends at the first missing id: a kill half-way would
// hide every later account. So the moves are written down first, as one atomic file
// ("users/renumbering.xml", a property file: "Moves", "Done", and "From<i>" / "To<i>" for each
// move), the record is brought up to date after every move and removed after the last one. A
// kill at any moment leaves either no record (nothing or everything moved) or a record that the
// next start finishes (`RepairUserAccounts`).
//
// Each move can be made again after a kill inside it: its files go one by one, the main file last,
// and a file already moved is no longer under the old id. A move only takes an id freed before
// it, so it never replaces a file of another account.
class AccountRenumbering {
public:
    struct Move {
        int from = 0;
        int to = 0;
        bool operator==(const Move&) const = default;
    };

    // Most moves one record may hold; a longer one is not taken for ours.
    static constexpr int kMaxMoves = 100000;

    // The moves that bring the accounts at `ids` (ascending) to ids 0, 1, 2, ... in the same order.
    static AccountRenumbering Closing(const std::vector<int>& ids);

    // Adds a move after the others. Only moves to a lower id, each one's ids above the previous
    // one's, make a renumbering `Read` accepts.
    void Add(int from, int to) { m_moves.push_back({from, to}); }
    const std::vector<Move>& Moves() const { return m_moves; }
    // How many moves, from the first, are done.
    int Done() const { return m_done; }
    // "3 -> 2, 4 -> 3", for log lines.
    std::string Describe() const;

    // The record of a renumbering in progress.
    static std::wstring FileName();

    // Reads a record. False, with a log line, when the file does not parse or does not hold moves
    // of the shape above with a count of done moves between 0 and their number.
    bool Read(const std::wstring& fileName);
    // Writes the record in one step; false when it could not be stored.
    bool Write(const std::wstring& fileName) const;

    // Writes the record, makes the moves not done yet, recording each one, and removes the record.
    // False at the first file that cannot be moved, or when a move would replace another account
    // (logged); the record then stays for the next start to finish.
    bool Run();
    // Whether the last `Run` stopped at a move whose target id already holds an account: then the
    // record does not describe these files, and making it again would only stop there again.
    bool Refused() const { return m_refused; }

private:
    bool MoveAccount(const Move& move);

    std::vector<Move> m_moves;
    int m_done = 0;
    bool m_refused = false;
};

} // namespace Tide
