#pragma once
#include "extras/CeContentDlgBase.h"

namespace Tide {

class CrossFadeLightMap;
class MainMenuScene;
class QuenScene;
class SceneLightMap;

// The extras menu the main menu opens over itself: an underwater picture with swaying algae,
// passing fishes, bubbles, two light rays and a lamp, and seven buttons (play the bonus chapter,
// wallpapers, music, concept art, mini-games, videos, exit). Play, mini-games and videos stay
// greyed until the main game has been won once (the flag the main menu copies into the shared
// save slot). Always in GUI level 1 of the main menu scene; the screens it opens come in the same
// level above it.
class CeMain : public CeContentDlgBase {
public:
    class Btn;

    static constexpr int kGuiLevel = 1;
    // The buttons, in the order they are made.
    enum Button { kPlay = 0, kWallpapers, kMusic, kConceptArt, kMiniGames, kVideo, kExit, kButtonCount };

    explicit CeMain(QuenScene* scene);

    // What the main menu registers as its extras opener: the menu, and the mini-game list over it
    // when the player comes back from a replayed mini-game.
    static void Open(MainMenuScene& menu, bool miniGames);

    void OnClose() override;
    // The action of one of the menu's buttons.
    virtual void OnButton(Btn* button);

    Btn* GetButton(int which) const {
        return which >= 0 && which < kButtonCount ? m_buttons[which] : nullptr;
    }
    CrossFadeLightMap* GetRays() const { return m_rays; }
    SceneLightMap* GetLamp() const { return m_lamp; }

private:
    void AddVertexAnimation(const wchar_t* name);

    Btn* m_buttons[kButtonCount] = {};
    CrossFadeLightMap* m_rays = nullptr;
    SceneLightMap* m_lamp = nullptr;
};

} // namespace Tide
