#pragma once
#include "core/SaveSlotWindow.h"
#include "extras/SeaCreaturePage.h"
#include "framework/AnimSprite.h"

#include <optional>
#include <vector>

namespace Tide {

class MagicParticleEffect;
class QuenScene;

// The sea-creature album: a book of two-page spreads over the main menu's sea-life menu, one page
// for each sea inhabitant the player has found, in the order of finding, after a page on the dolphin
// that every player sees. Two arrows turn the spreads, the back button closes the book. Everything
// it makes lives in GUI level 2 of the scene; it reads the shared save slot while it is open and
// removes itself when it closes.
class SeaCreatures : public AnimSprite {
public:
    class ImageObj;
    class TextObj;
    class ButtonInSeaCreatures;

    static constexpr int kGuiLevel = 2;
    static constexpr int kPageCount = 21;
    static constexpr int kDolphinPage = 20;
    // The right page's picture stands this far right of the left page's.
    static constexpr float kRightPageShift = 410.0f;

    explicit SeaCreatures(QuenScene* scene);
    ~SeaCreatures() override;

    void ShowNextSpread();
    void ShowPreviousSpread();
    void Close();

    const std::vector<SeaCreaturePage>& GetAllPages() const { return m_allPages; }
    const std::vector<SeaCreaturePage>& GetShownPages() const { return m_shownPages; }
    int GetPageCounter() const { return m_pageCounter; }
    ImageObj* GetPicture(int side) const { return m_pictures[side]; }
    TextObj* GetCaption(int side) const { return m_captions[side]; }
    TextObj* GetDescription(int side) const { return m_descriptions[side]; }
    ImageObj* GetArrowCover(int side) const { return m_covers[side]; }
    // 0 back, 1 previous, 2 next.
    ButtonInSeaCreatures* GetButton(int kind) const { return m_buttons[kind]; }
    MagicParticleEffect* GetBulb(int side) const { return m_bulbs[side]; }
    bool IsClosing() const { return m_closing; }

private:
    void ShowOnSide(int side, const SeaCreaturePage& page);
    void HidePageObjects();

    QuenScene* m_quenScene;
    int m_savedGuiLevel = 0;
    std::optional<SaveSlotWindow> m_slot;
    int m_pageCounter = 0;
    std::vector<SeaCreaturePage> m_allPages;
    std::vector<SeaCreaturePage> m_shownPages;
    ImageObj* m_pictures[2] = {};
    TextObj* m_captions[2] = {};
    TextObj* m_descriptions[2] = {};
    ImageObj* m_covers[2] = {};
    ButtonInSeaCreatures* m_buttons[3] = {};
    MagicParticleEffect* m_bulbs[2] = {};
    bool m_closing = false;
};

// What the sea-life menu's album area opens: a new album over the scene, which owns itself.
void OpenSeaCreatures(QuenScene& scene);

} // namespace Tide
