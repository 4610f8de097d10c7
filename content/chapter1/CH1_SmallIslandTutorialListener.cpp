/*
 * Stages the island's six tutorial steps from one table, so that a step's text, places and
 * let-through object are data and the code is shared. A step's start builds the blocker, then the
 * arrows, then the window, and keeps plain pointers to them; its end disables the step and takes
 * them down. The pointers describe the running step alone, so a start clears them before it
 * builds. The hint button takes no mouse input between start and end.
 */
#include "content/chapter1/CH1_SmallIslandTutorialListener.h"

#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelSpider.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"

namespace Tide {

namespace {

constexpr int kWorldLevel = 0;
constexpr int kHudLevel = 4;

struct ArrowPlace {
    float fromX, fromY, toX, toY;
    int guiLevel, layer;
};

// What one step shows: its text, the object let through the blocker (a close-up catcher for step 3),
// its arrows (the second one pointing down at the inventory strip) and its window's centre.
struct StepLook {
    const char* text;
    const char* letThrough;
    bool inCloseUp;
    ArrowPlace first;
    bool hasSecond;
    ArrowPlace second;
    float windowX, windowY;
};

constexpr ArrowPlace kToInventory{516.0f, 600.0f, 516.0f, 660.29f, kHudLevel, 1};

// The index is the step number, so the order of the rows matters. Step 1 lets nothing through the
// blocker; steps 3 and 4 share one text but differ in catcher and places.
const StepLook kSteps[] = {
    {"TT_TUTORIAL_HIDDEN_OBJ", "inv_CH1-SPADE-WITH-SHELL_o", false, {400.41f, 365.0f, 236.24f, 338.0f, 0, 1},
     false, {}, 606.24f, 366.0f},
    {"TT_TUTORIAL_INVENTORY_BTN", nullptr, false, {640.29f, 250.0f, 303.06f, 325.0f, kHudLevel, 0}, false, {},
     776.24f, 296.0f},
    {"TT_TUTORIAL_KEY_CU", "CATCHER_SHOVELCU", false, {622.12f, 410.0f, 490.35f, 447.0f, 0, 1}, false, {},
     943.06f, 253.0f},
    {"TT_TUTORIAL_INV_OBJ_USE", "CATCHER_STONE", true, {568.47f, 324.0f, 464.0f, 422.0f, kHudLevel, 1}, true,
     kToInventory, 876.24f, 296.0f},
    {"TT_TUTORIAL_INV_OBJ_USE", "CATCHER_SAND", false, {633.41f, 375.0f, 782.12f, 441.0f, kHudLevel, 1}, true,
     kToInventory, 488.47f, 312.0f},
    {"TT_TUTORIAL_HIDDEN_SHOW", "CATCHER_HO", false, {559.06f, 457.0f, 735.06f, 449.0f, 0, 1}, false, {},
     418.82f, 303.0f},
};
constexpr int kStepsBuilt = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

Tutorial::TutorialArrow* MakeArrow(QuenScene* scene, const ArrowPlace& at) {
    return new Tutorial::TutorialArrow(scene, at.fromX, at.fromY, at.toX, at.toY, 0.0f, at.guiLevel, at.layer);
}

} // namespace

CH1_SmallIsland::TutorialListener::TutorialListener(CH1_SmallIsland* scene)
    : TutorialListenerObj(scene), m_scene(scene) {}

void CH1_SmallIsland::TutorialListener::SetHintButtonMouse(bool enabled) {
    if (BaseGameObj* button = m_scene->GetHintButton()) button->SetMouseEnabled(enabled);
}

void CH1_SmallIsland::TutorialListener::OnStepStart(int step, const std::string& text) {
    (void)text;
    SetHintButtonMouse(false);
    // The objects of an earlier step belong to the scene; they are only forgotten here.
    m_blocker = nullptr;
    m_window = nullptr;
    m_firstArrow = nullptr;
    m_secondArrow = nullptr;
    // A step outside 0 to 5 gets no objects, though its start has already cleared the pointers and
    // shut the hint button; OnStepEnd opens the button again for any step number.
    if (step < 0 || step >= kStepsBuilt) return;
    const StepLook& look = kSteps[step];

    // ---- The blocker ----
    m_blocker = new Tutorial::TutorialReCover(m_scene, kWorldLevel);
    if (look.letThrough != nullptr) {
        BaseGameObj* through = nullptr;
        if (look.inCloseUp) {
            CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
            // The stone is looked up in the shovel close-up. With another close-up or none open,
            // the pointer stays null and the blocker lets nothing through.
            if (closeUp != nullptr && closeUp->GetCloseUpName() == kShovelCloseUp)
                through = closeUp->FindObject(look.letThrough);
        } else {
            through = m_scene->FindObject(look.letThrough);
        }
        if (through != nullptr) m_blocker->LetThrough(through);
    }

    // ---- The arrows ----
    m_firstArrow = MakeArrow(m_scene, look.first);
    // Step 1 aims at the panel's spider with an offset of 35 in y. The end point in the table
    // stands only when the panel is not an InventoryPanel.
    if (step == 1) {
        if (auto* panel = dynamic_cast<InventoryPanel*>(m_scene->GetInventoryPanel())) {
            m_firstArrow->SetTarget(panel->GetSpider());
            m_firstArrow->SetTargetOffset(0.0f, 35.0f);
        }
    }
    if (look.hasSecond) m_secondArrow = MakeArrow(m_scene, look.second);

    // ---- The window ----
    m_window = new Tutorial::TutorialInfoDlg(0, m_scene, step, look.windowX, look.windowY, look.text, kCaption,
                                             kWorldLevel);
}

// Tests and clears the pointers, so a second call does nothing. Only steps 3 and 4 build a second
// arrow, so only they ask for its removal.
void CH1_SmallIsland::TutorialListener::TakeDown(bool secondArrowToo) {
    if (m_firstArrow != nullptr) m_firstArrow->Remove();
    m_firstArrow = nullptr;
    if (secondArrowToo && m_secondArrow != nullptr) {
        m_secondArrow->Remove();
        m_secondArrow = nullptr;
    }
    if (m_blocker != nullptr) m_blocker->Remove();
    m_blocker = nullptr;
    if (m_window != nullptr) m_window->Close();
    m_window = nullptr;
}

void CH1_SmallIsland::TutorialListener::OnStepEnd(int step) {
    SetHintButtonMouse(true);
    switch (step) {
    case 0:
    case 2:
    case 5:
        Tutorial::DisableStep(step);
        TakeDown(false);
        break;
    case 1:
        // ContinueTutorial may start the next step at once, and OnStepStart overwrites the
        // pointers, so the old objects must be taken down before it.
        Tutorial::DisableStep(step);
        TakeDown(false);
        m_scene->ContinueTutorial();
        break;
    case 3:
    case 4:
        Tutorial::DisableStep(step);
        TakeDown(true);
        break;
    default:
        break;
    }
}

} // namespace Tide
