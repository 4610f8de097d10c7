/*
 * Joins the rows of all parts of the game into one list and recognises rows that have nothing to
 * point at yet.
 */
#include "hints/HintRecords.h"

namespace Tide {

std::vector<HintRecord> AllHintRecords() {
    std::vector<HintRecord> out;
    // Only saves reallocations; the list may grow past it.
    out.reserve(500);
    // The call order matters, since a later row with the same id wins.
    AppendHintRecordsChapter1Coast(out);
    AppendHintRecordsChapter1Village(out);
    AppendHintRecordsChapter1Houses(out);
    AppendHintRecordsChapter2(out);
    AppendHintRecordsChapter3(out);
    AppendHintRecordsBonus(out);
    return out;
}

bool IsPlaceholderRecord(const HintRecord& row) {
    return row.x == 0.0f && row.y == 0.0f && row.closeUpPoints.empty() && row.prerequisites.empty() &&
           (row.requiredItem == nullptr || row.requiredItem[0] == L'\0');
}

} // namespace Tide
