#pragma once
#include "framework/ObjMouseListener.h"
#include "scenes/CutSceneDoorListener.h"
#include "scenes/VertexAnimObj.h"

#include <string>

namespace Tide {

// A door drawn by a vertex animation that opens while the pointer rests on its click area and
// closes again when the pointer leaves, from whatever frame it has reached. Scene code may take it
// over for good (OpenAfter, ShowOpened, ShowClosed); after that the pointer no longer moves it.
class VaoDoors : public VertexAnimObj, public ObjMouseListener, public CutSceneDoorListener {
public:
    static constexpr const char* kDefaultSound = "misc/door_open";

    // Queues the door in the world group at `layer`, shows the first frame of `animationName`
    // fitted to the animation's world box, and makes the click area: a plain world object with the
    // place, size and layer of `clickTemplate` (a catcher the scene found by name), the door as its
    // mouse listener, its mouse input off until SetClickAreaVisible.
    VaoDoors(ObjScene* scene, const std::wstring& animationName, int layer, BaseGameObj* clickTemplate,
             CutSceneDoorListener* doorListener);

    void SetClickAreaVisible(bool on);
    // Opens after `seconds`, and the door is scripted from now on.
    void OpenAfter(float seconds);
    void SetSound(const std::string& name) { m_doorSound = name; }
    void SetSoundOn(bool on) { m_soundOn = on; }
    // The last or the first frame, shown at once; the door is scripted from now on.
    void ShowOpened();
    void ShowClosed();

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    // Timer 0 opens, timer 1 closes.
    void OnTimer(int id) override;
    void OnAnimationEnd() override;

    BaseGameObj* GetClickArea() const { return m_clickArea; }
    bool IsScripted() const { return m_scripted; }
    const std::string& GetSound() const { return m_doorSound; }

private:
    void Move(bool open, bool withSound);
    // Seconds left of an opening or a closing from the current frame; 0 without speed.
    float SecondsTo(bool open) const;

    std::wstring m_doorName;
    BaseGameObj* m_clickArea = nullptr;
    std::string m_doorSound = kDefaultSound;
    bool m_soundOn = true;
    bool m_scripted = false;
    CutSceneDoorListener* m_doorListener = nullptr;
};

} // namespace Tide
