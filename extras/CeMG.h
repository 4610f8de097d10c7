#pragma once
#include "extras/CeContentDlgBase.h"

#include <map>
#include <string>

namespace Tide {

class QuenScene;

// The extras screen that replays mini-games outside the story: nine games behind glass, each a
// glowing hot area with its name below. A replay runs in save slot 3, emptied first, so the
// player's own saves are never touched; the game continues at the chosen mini-game and its exits
// lead back to the main menu, which reopens this screen. The bonus chapter's two games stay locked
// until the bonus chapter has been won; a game that this build does not have is locked the same way.
class CeMG : public CeContentDlgBase {
public:
    class MgBtn;

    static constexpr int kGameCount = 9;
    static constexpr int kReplaySlot = 3;

    // One game of the list.
    struct Game {
        const char* sceneId;
        const char* labelKey;
        float x, y, width, height;
        // Scene-scoped values the game finds set to true ("%s_..." with the scene id), up to four.
        const char* extraValues[4];
        // A bonus-chapter game: locked until the bonus chapter has been won.
        bool lockable;
    };
    static const Game kGames[kGameCount];

    CeMG(QuenScene* scene, int guiLevel);

    // Empties the replay slot, writes the game's start into it and leaves the main menu for it.
    void StartMiniGame(int number);

    MgBtn* GetButton(int number) const {
        return number >= 0 && number < kGameCount ? m_buttons[number] : nullptr;
    }
    const std::map<int, std::string>& GetReplayTable() const { return m_replayTable; }
    bool IsBonusWon() const { return m_bonusWon; }

private:
    std::map<int, std::string> m_replayTable;
    MgBtn* m_buttons[kGameCount] = {};
    bool m_bonusWon = false;
    bool m_starting = false;
};

} // namespace Tide
