#pragma once
#include "framework/BaseGameObj.h"
#include "scenes/Tutorial.h"

namespace Tide {

// A scene object that hears the tutorial: it registers itself when made and unregisters when
// deleted, so it hears steps exactly as long as it lives in its scene. The scenes' own tutorial
// listeners derive from it and override what they need; both operations do nothing here.
class Tutorial::TutorialListenerObj : public BaseGameObj, public Tutorial::TutorialListener {
public:
    explicit TutorialListenerObj(ObjScene* scene);
    ~TutorialListenerObj() override;

    void OnStepStart(int step, const std::string& text) override;
    void OnStepEnd(int step) override;
    // Draws nothing.
    void Draw(Graphics& g) override;
};

} // namespace Tide
