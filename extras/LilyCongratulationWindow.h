#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

class LilyCongratulationCounter;
class LilyCounterTutorial;
class QuenScene;

// The first find of a turtle symbol, or a money shell found with no money left: opens the counter
// (staying until the explanation closes) and the explanation together, and goes at once.
class LilyCongratulationWindow : public AnimSprite, public ObjMouseListener {
public:
    LilyCongratulationWindow(QuenScene* scene, int count, int kind);
    ~LilyCongratulationWindow() override;

    LilyCongratulationCounter* GetCounter() const { return m_counter; }
    LilyCounterTutorial* GetTutorial() const { return m_tutorial; }

private:
    LilyCongratulationCounter* m_counter;
    LilyCounterTutorial* m_tutorial;
};

} // namespace Tide
