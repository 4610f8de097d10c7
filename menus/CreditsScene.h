#pragma once
#include "scenes/MovieObjListener.h"
#include "scenes/XmlScene.h"

#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class BaseGameObj;

// The credits screen (application screen state 4): a still night picture with flickering lamps,
// rising bubbles and an animated group of figures, over which the credits roll upwards for 127 s;
// then, or 0.3 s after its close button is released, it fades to black and the application opens
// the main menu. Built in code, without a scene file; rebuilt each time it opens.
class CreditsScene : public XmlScene, public MovieObjListener {
public:
    class TitleCloud;
    class ExitBtn;

    // The timed events: leave, fade out to the main menu, start the roll.
    static constexpr int kLeaveEvent = 1;
    static constexpr int kFadeOutEvent = 2;
    static constexpr int kRollEvent = 3;
    static constexpr float kRollSeconds = 127.0f;
    // The anchor moves this many design units per 10 ms update step.
    static constexpr float kRollSpeed = 0.6f;
    // An entry whose id the table lacks is placed here, above the screen.
    static constexpr float kUnknownEntryY = -1100.0f;

    explicit CreditsScene(TideAppBase* app);
    ~CreditsScene() override;

    void OnEvent(int id) override;

    // A text entry for the key at the entry's place, appended to the text list.
    void AddTextEntry(const std::string& key, int entryId);
    // A logo of the image at (640, entry y), of that size, in layer 23, appended to the logo list.
    void AddLogoEntry(const std::string& imageId, float width, float height, int entryId);
    // The entry's y: its height in the table plus 300, or -1100 for an id the table lacks.
    static float GetEntryY(int entryId);
    // Attaches every text entry, then every logo, to the scroll anchor where it stands.
    void AttachEntries();

    BaseGameObj* GetAnchor() const { return m_anchor; }
    const std::vector<TitleCloud*>& GetTextEntries() const { return m_texts; }
    const std::vector<AnimSprite*>& GetLogoEntries() const { return m_logos; }
    ExitBtn* GetExitButton() const { return m_exitButton; }
    bool IsLeaving() const { return m_leaving; }

private:
    void AddLampLight(const wchar_t* imageId, float x, float y, float width, float height);
    void AddParticles(const wchar_t* name);
    void AddEntourage();

    BaseGameObj* m_anchor = nullptr;
    std::vector<TitleCloud*> m_texts;
    std::vector<AnimSprite*> m_logos;
    ExitBtn* m_exitButton = nullptr;
    bool m_leaving = false;
};

} // namespace Tide
