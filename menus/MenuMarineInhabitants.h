#pragma once
#include "framework/Sprite.h"
#include "menus/ListenerStandartButtonNew.h"

#include <string>
#include <vector>

namespace Tide {

class BaseGameObj;
class QuenScene;

// The sea-life picture menu the main menu opens over itself at GUI level 1: three invisible hot
// areas over its background (the sea-creature album, the aquarium, the dolphin pool) and an exit.
// Hovering an area lights it, pressing shows its pressed picture, and releasing over it opens the
// destination; every destination opens without any lock. The menu removes itself.
class MenuMarineInhabitants : public Sprite, public ListenerStandartButtonNew {
public:
    static constexpr int kGuiLevel = 1;
    static constexpr float kCloseSeconds = 0.25f;
    // The hot areas, left to right.
    enum Area { kLeft = 0, kMiddle = 1, kRight = 2, kAreaCount = 3 };

    // What opens the sea-creature album over the menu; the extras register it. Until they do, the
    // album's release only logs that it is missing.
    using AlbumOpener = void (*)(QuenScene& scene);
    static void SetAlbumOpener(AlbumOpener opener);

    explicit MenuMarineInhabitants(QuenScene* scene);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // Fades everything out over `seconds` and removes it; the scene's input comes back after that.
    void Close(float seconds);

    BaseGameObj* GetArea(int area) const { return m_areas[area]; }
    Sprite* GetLight(int area) const { return m_lights[area]; }
    Sprite* GetPressed(int area) const { return m_pressed[area]; }
    Sprite* GetExit() const { return m_exit; }
    bool IsClosing() const { return m_closing; }
    const std::vector<Sprite*>& GetPictures() const { return m_pictures; }

private:
    // The hot area's index, or -1.
    int AreaOf(BaseGameObj* obj) const;
    Sprite* AddMenuPicture(float x, float y, float width, float height, const std::string& imageId);

    QuenScene* m_quenScene;
    Sprite* m_lights[kAreaCount] = {};
    Sprite* m_exit = nullptr;
    Sprite* m_pressed[kAreaCount] = {};
    BaseGameObj* m_areas[kAreaCount] = {};
    std::vector<Sprite*> m_pictures;
    bool m_closing = false;
};

} // namespace Tide
