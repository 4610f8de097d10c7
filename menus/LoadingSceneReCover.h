#pragma once
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"
#include "menus/LoadingScene.h"

namespace Tide {

// The invisible full-screen catcher of the loading screen's one click: a left single click asks the
// screen to leave; right clicks and double clicks are ignored. It blocks the mouse for what lies
// below it and draws nothing.
class LoadingScene::ReCover : public BaseGameObj, public ObjMouseListener {
public:
    explicit ReCover(LoadingScene* scene);

    void Draw(Graphics&) override {}
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

private:
    LoadingScene* m_scene;
};

} // namespace Tide
