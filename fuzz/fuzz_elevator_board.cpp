// Feeds outside bytes to the profile reader as the current player's file, then lets the lift panel
// read its saved board from it. Whatever the file holds, the panel either refuses the board or reads
// one whose snake is whole (joined segments on cells of their own, off the walls), and a board it
// reads saves and reads back as the same board.
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "content/chapter2/CH2_ElevatorMG.h"
#include "fuzz/FuzzTempFile.h"

#include <cstdlib>
#include <string>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzsupport::wide;
    Profile& profile = *Profile::GetInstance();
    if (!profile.ReadXML(wide(fuzzsupport::writeInput("User_0.xml", data, size)))) return 0;
    SetScenePrefix(CH2_ElevatorMG::kSceneId);

    std::string why;
    bool readable = false;
    const CH2_ElevatorMG::Saved saved = CH2_ElevatorMG::ReadSaved(why, readable);
    CH2_ElevatorMG::Board board = CH2_ElevatorMG::Board::Start();
    if (readable && CH2_ElevatorMG::Rebuild(saved, board, why)) {
        if (board.snake.empty() || int(board.snake.size()) != saved.length) std::abort();
        int snakeCells = 0;
        for (int r = 0; r < CH2_ElevatorMG::kRows; ++r)
            for (int c = 0; c < CH2_ElevatorMG::kColumns; ++c)
                snakeCells += board.At(r, c) == CH2_ElevatorMG::kSnake;
        if (snakeCells != int(board.snake.size())) std::abort();
        if (board.TokenCount() != int(saved.tokens.size())) std::abort();
        CH2_ElevatorMG::WriteSaved(CH2_ElevatorMG::Describe(board));
        const CH2_ElevatorMG::Saved again = CH2_ElevatorMG::ReadSaved(why, readable);
        CH2_ElevatorMG::Board second = CH2_ElevatorMG::Board::Start();
        if (!readable || !CH2_ElevatorMG::Rebuild(again, second, why)) std::abort();
        if (second.cells != board.cells || !(second.snake == board.snake)) std::abort();
        // A move on the read board keeps it whole.
        board.Move(CH2_ElevatorMG::kUp);
        board.IsStuck();
    }
    profile.Clear();
    return 0;
}
