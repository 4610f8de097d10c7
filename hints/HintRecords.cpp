#include "hints/HintRecords.h"

namespace Tide {

std::vector<HintRecord> AllHintRecords() {
    std::vector<HintRecord> out;
    out.reserve(500);
    AppendHintRecordsChapter1Coast(out);
    AppendHintRecordsChapter1Village(out);
    AppendHintRecordsChapter1Houses(out);
    AppendHintRecordsChapter2(out);
    AppendHintRecordsChapter3(out);
    AppendHintRecordsBonus(out);
    return out;
}

} // namespace Tide
