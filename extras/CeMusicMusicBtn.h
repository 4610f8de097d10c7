#pragma once
#include "extras/CeMusic.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

// A player button of the jukebox (previous, stop, play, next): a left click hides it and keeps it
// out of action for 0.3 s, and passes the press to the screen.
class CeMusic::MusicBtn : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kRestSeconds = 0.3f;
    static constexpr int kRestTimer = 0;

    MusicBtn(const std::string& imageId, QuenScene* scene, int guiLevel, CeMusic* owner, float x, float y,
             float width, float height);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnTimer(int id) override;

private:
    CeMusic* m_owner;
};

// The save button: while pressed it is hidden, so that the pressed picture below it shows; a left
// click saves the selected title.
class CeMusic::SaveTrackBtn : public AnimSprite, public ObjMouseListener {
public:
    explicit SaveTrackBtn(CeMusic* owner);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    CeMusic* m_owner;
};

// The jukebox's own close button: a left click closes the screen at once.
class CeMusic::MusicExitBtn : public AnimSprite, public ObjMouseListener {
public:
    explicit MusicExitBtn(CeMusic* owner);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    CeMusic* m_owner;
};

} // namespace Tide
