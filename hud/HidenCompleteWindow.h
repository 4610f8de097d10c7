#pragma once
#include "framework/AnimSprite.h"
#include "framework/BaseGameObj.h"
#include "framework/LeftClickListener.h"

#include <string>

namespace Tide {

class HoGameScene;
class KeySceneBase;
class QuenScene;
class Text;

// The reward window of a completed hidden-object scene: the reward item large, two fixed texts and
// the item's description. The pending reward is kept in the profile ("HIDEN_COMPLETE_WINDOW" 1 and
// the item id in "HIDEN_COMPLETE_WINDOW_ITEM") until a location hands it over, so quitting between
// the two scenes loses nothing.
//
// Fresh (opened at completion): it fades in over 0.3 s; from 1.0 s on, the first click leaves the
// hidden-object scene for the scene behind it. Reopened (in the next location): shown at once, with
// the inventory panel snapped open; 0.2 s later the item flies from the picture into the panel, the
// window fades out, the reward is no longer pending and the location takes input again.
class HidenCompleteWindow : public AnimSprite {
public:
    // The full-window click catcher of a fresh window.
    class ReCover : public BaseGameObj, public LeftClickListener {
    public:
        ReCover(QuenScene* scene, HidenCompleteWindow* window);
        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    private:
        HidenCompleteWindow* m_window;
    };

    enum Timer { kTimerUnlock = 0, kTimerHandOver = 1 };
    static constexpr int kWindowLevel = 2;
    static constexpr int kHudLevel = 4;
    static constexpr float kUnlockDelay = 1.0f;
    static constexpr float kHandOverDelay = 0.2f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kLeaveDelay = 0.35f;

    HidenCompleteWindow(QuenScene* scene, bool fresh);

    void OnTimer(int id) override;

    bool IsClickLocked() const { return m_clickLock == 1; }
    bool IsFresh() const { return m_fresh; }
    const std::wstring& GetItemId() const { return m_itemId; }
    AnimSprite* GetItemPicture() const { return m_itemPicture; }
    ReCover* GetReCover() const { return m_reCover; }
    Text* GetDescription() const { return m_description; }

private:
    // The click that leaves the hidden-object scene; only the first one after the lock opened.
    void Leave();

    QuenScene* m_quenScene;
    int m_clickLock = 1;
    bool m_fresh;
    std::wstring m_itemId;
    AnimSprite* m_itemPicture = nullptr;
    ReCover* m_reCover = nullptr;
    Text* m_description = nullptr;
};

// The profile keys of the pending reward.
extern const wchar_t* const kHidenCompleteWindowKey;     // "HIDEN_COMPLETE_WINDOW"
extern const wchar_t* const kHidenCompleteWindowItemKey; // "HIDEN_COMPLETE_WINDOW_ITEM"

// A hidden-object scene was completed: the reward becomes pending and a fresh window opens on it.
void OpenHidenCompleteWindow(HoGameScene& scene, const std::string& itemId);
// A location is being built: a pending reward reopens on it. Null when nothing is pending.
HidenCompleteWindow* ShowPendingHidenCompleteWindow(KeySceneBase& scene);

// The brown title look shared by the journal and the strategy guide.
void ApplyBrownTitleStyle(Text* text);

} // namespace Tide
