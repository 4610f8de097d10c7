#include "scenes/TutorialListenerObj.h"

#include "scenes/HoGameScene.h"

namespace Tide {

Tutorial::TutorialListenerObj::TutorialListenerObj(ObjScene* scene) : BaseGameObj(scene) {
    mTypeTag = L"TutorialListenerObj";
    if (auto* quen = dynamic_cast<QuenScene*>(scene)) quen->AddToRender(this, kGuiLevel);
    if (auto* playable = dynamic_cast<HoGameScene*>(scene)) playable->KeepHudObject(this);
    Tutorial::AddListener(this);
}

Tutorial::TutorialListenerObj::~TutorialListenerObj() {
    Tutorial::RemoveListener(this);
}

void Tutorial::TutorialListenerObj::OnRemovedFromScene() {
    BaseGameObj::OnRemovedFromScene();
    Tutorial::RemoveListener(this);
}

void Tutorial::TutorialListenerObj::OnStepStart(int, const std::string&) {}

void Tutorial::TutorialListenerObj::OnStepEnd(int) {}

void Tutorial::TutorialListenerObj::Draw(Graphics&) {}

} // namespace Tide
