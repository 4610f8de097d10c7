#pragma once
#include "framework/BaseGameObj.h"
#include "scenes/Tutorial.h"

namespace Tide {

// A scene object that hears the tutorial: made, it places itself on the scene's GUI level 4 (a
// playable scene then deletes it with itself) and registers with the tutorial; it leaves the
// tutorial's listener list as soon as the scene deletes it, so it hears steps exactly as long as it
// lives in its scene. The scenes' own tutorial listeners derive from it and override what they
// need; both operations do nothing here.
class Tutorial::TutorialListenerObj : public BaseGameObj, public Tutorial::TutorialListener {
public:
    static constexpr int kGuiLevel = 4;

    explicit TutorialListenerObj(ObjScene* scene);
    ~TutorialListenerObj() override;

    void OnStepStart(int step, const std::string& text) override;
    void OnStepEnd(int step) override;
    void OnRemovedFromScene() override;
    // Draws nothing.
    void Draw(Graphics& g) override;
};

} // namespace Tide
