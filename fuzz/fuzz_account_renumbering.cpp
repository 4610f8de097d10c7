// Feeds outside bytes to the reader of the account renumbering record: a record it accepts holds
// only moves down to lower ids in ascending order with a done count within them, and what is
// written back reads back to the same moves.
#include "core/AccountRenumbering.h"
#include "fuzz/FuzzTempFile.h"

#include <cstdlib>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzsupport::wide;
    AccountRenumbering read;
    if (!read.Read(wide(fuzzsupport::writeInput("renumbering.xml", data, size)))) {
        if (!read.Moves().empty() || read.Done() != 0) std::abort();
        return 0;
    }
    const auto& moves = read.Moves();
    if (moves.empty() || int(moves.size()) > AccountRenumbering::kMaxMoves) std::abort();
    if (read.Done() < 0 || read.Done() > int(moves.size())) std::abort();
    for (size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].to < 0 || moves[i].to >= moves[i].from) std::abort();
        if (i > 0 && (moves[i].from <= moves[i - 1].from || moves[i].to <= moves[i - 1].to)) std::abort();
    }
    const std::wstring again = wide(fuzzsupport::folder() + "/again.xml");
    if (!read.Write(again)) std::abort();
    AccountRenumbering back;
    if (!back.Read(again) || back.Moves() != moves || back.Done() != read.Done()) std::abort();
    return 0;
}
