#include "scenes/TutorialListenerObj.h"

namespace Tide {

Tutorial::TutorialListenerObj::TutorialListenerObj(ObjScene* scene) : BaseGameObj(scene) {
    mTypeTag = L"TutorialListenerObj";
    Tutorial::AddListener(this);
}

Tutorial::TutorialListenerObj::~TutorialListenerObj() {
    Tutorial::RemoveListener(this);
}

void Tutorial::TutorialListenerObj::OnStepStart(int, const std::string&) {}

void Tutorial::TutorialListenerObj::OnStepEnd(int) {}

void Tutorial::TutorialListenerObj::Draw(Graphics&) {}

} // namespace Tide
