#pragma once
#include "hud/JournalSystem.h"
#include "scenes/GhostItem.h"

namespace Tide {

class AnimSprite;
class QuenScene;
class SceneLightMap;

// The journal at the bottom left of every playable scene. Its cover shows once the player has
// picked the journal up; a light glows over it while some note is unread; a left click opens the
// book (a short opening animation, then the journal window over the paused scene). A click with an
// item on the cursor, before any note exists or before the journal is picked up does nothing.
// The button, its cover, its opening animation and its light live in the HUD level; the parts are
// attached to the button and handed to the scene when the button goes.
//
// The most recently made button is the current one (the flying note sheet lands on it); a button
// stops being current and leaves the journal's listeners when it is removed or deleted, so nothing
// reaches a button whose scene has gone.
class JournalBtn : public GhostItem, public JournalSystem::JournalSystemListener {
public:
    static constexpr float kX = 189.0f, kY = 686.0f;
    static constexpr float kSlideDistance = 100.0f;
    static constexpr float kSlideTime = 0.4f;
    // Timer 1 lights the light; timer 2 opens the window after the opening animation.
    static constexpr int kLightTimer = 1;
    static constexpr int kOpenTimer = 2;
    static constexpr float kRevealTime = 0.4f;
    static constexpr float kRevealLightDelay = 0.3f;
    static constexpr int kJournalGuiLevel = 1;
    static constexpr float kJournalFadeTime = 0.3f;

    explicit JournalBtn(QuenScene* scene);
    ~JournalBtn() override;

    // The current button; null when the last one made has gone.
    static JournalBtn* GetCurrent();

    void OnTimer(int id) override;
    void OnRemovedFromScene() override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnNotesChanged() override;

    // The journal has been picked up at (x, y): the cover grows there into its place and, when a
    // note exists, the light comes on 0.3 s later.
    void RevealFrom(float x, float y);
    void SlideOut();
    void SlideIn();
    // The button and its three parts to the front of their levels.
    void BringToFront();

    QuenScene* GetQuenScene() const { return m_quenScene; }
    AnimSprite* GetCover() const { return m_cover; }
    AnimSprite* GetOpening() const { return m_opening; }
    SceneLightMap* GetLight() const { return m_light; }
    bool IsLit() const { return m_lit; }

private:
    void LightOn();
    void LightOff();
    void ReleaseParts();
    // Stops being current and leaves the listeners; safe to run twice.
    void Unregister();

    QuenScene* m_quenScene;
    AnimSprite* m_cover = nullptr;
    AnimSprite* m_opening = nullptr;
    SceneLightMap* m_light = nullptr;
    bool m_lit = false;
    bool m_registered = false;
};

} // namespace Tide
