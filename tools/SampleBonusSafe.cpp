// The part of the sample tree for the safe in Vasco's room: its rules text, the line an empty hand
// hears at the locked safe, and the sounds of the paper, the dial, the chips and the doors.
#include "tools/SamplePart.h"

namespace sampledata {

void AddBonusSafe(SamplePartFiles& out) {
    out.strings +=
        R"(    <Text id="CE_VASCOROOM_SAFEMG_DESCRIPTION">Turn the dial through the figures of the code, one stop at a time. Then exchange the chips two at a time until every chip is in its own place; a row's light shows when it is complete.</Text>
    <Text id="CE_VASCOROOM_SAFEMG_CLICK_PICHER">The dial needs a code. Maybe it is written down somewhere.</Text>
)";
    double hz = 610.0;
    for (const char* name :
         {"CE-VascoRoom/insert_paper_02", "CE-VascoRoom/safe_turn", "CE-VascoRoom/click_detail",
          "CE-VascoRoom/move_detail", "CE-VascoRoom/open_safe", "CE-VascoRoom/open_safe_mg"}) {
        out.sounds.emplace_back(name, hz);
        hz += 20.0;
    }
}

} // namespace sampledata
