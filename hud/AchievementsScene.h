#pragma once
#include "scenes/XmlScene.h"

#include <string>
#include <vector>

namespace Tide {

class QuenApp;

// The achievements screen the main menu opens: a painted room with one place per achievement. An
// earned achievement shows its picture; hovering a place lights it and shows the achievement's text
// in the hint panel at the top right; the exit button leads back to the main menu. It reads the
// counters of save slot 2 (which is current while it is open) and changes nothing in them; the slot
// that was current before comes back when it closes. Built in code, without a scene file; it shows
// no achievement pop-ups.
class AchievementsScene : public XmlScene {
public:
    class AchieveObj;
    class AchieveHint;
    class ExitBtn;

    // The one timed event: leave for the main menu.
    static constexpr int kLeaveEvent = 1;
    // What one place of the screen shows: its counter and threshold, its text key, and its two
    // pictures (id, centre, size, layer).
    struct Picture {
        const wchar_t* id;
        float x, y, width, height;
        int layer;
    };
    struct Entry {
        int counter;
        int threshold;
        const wchar_t* textKey;
        Picture earned;
        Picture hover;
    };
    static const std::vector<Entry>& Entries();

    explicit AchievementsScene(QuenApp* app);
    ~AchievementsScene() override;

    void OnEvent(int id) override;
    void AddAchieveObj(AchieveObj* entry);

    const std::vector<AchieveObj*>& GetEntries() const { return m_entries; }
    AchieveHint* GetHint() const { return m_hint; }
    ExitBtn* GetExitButton() const { return m_exitButton; }
    int GetPreviousSaveSlot() const { return m_previousSaveSlot; }

    // A world sprite of the screen with its picture, place and layer.
    Sprite* AddSceneSprite(const Picture& picture);

private:
    void AddSceneLightMap(const wchar_t* imageId, float x, float y, float width, float height, int layer);
    void AddGrass();
    // Brings the save slot of before back, once.
    void RestoreSaveSlot();

    int m_previousSaveSlot = 0;
    bool m_slotRestored = false;
    AchieveHint* m_hint = nullptr;
    std::vector<AchieveObj*> m_entries;
    ExitBtn* m_exitButton = nullptr;
};

} // namespace Tide
