#pragma once
#include <string>

namespace Tide {

// The opening chapter's lessons on the controls: eleven numbered steps (0 to 10). This registry
// remembers which steps are on screen, keeps in the player's profile which steps are done or
// switched off, and tells its listeners when a step starts or ends. The scenes that teach something
// are the listeners and build a step's pieces from the nested objects: the message window with its
// two buttons, the pointing arrow and the click blocker. Program-wide state; never instantiated.
class Tutorial {
public:
    // Told of steps starting and ending, in this slot order.
    class TutorialListener {
    public:
        virtual ~TutorialListener() = default;
        virtual void OnStepStart(int step, const std::string& text) = 0;
        virtual void OnStepEnd(int step) = 0;
    };
    class TutorialListenerObj;
    class TutorialInfoDlg;
    class SkipTutorialBtn;
    class TutorialArrow;
    class TutorialReCover;

    static constexpr int kStepCount = 11;
    // The step that teaches the hint button: no scene starts it, the button ends it.
    static constexpr int kHintStep = 7;
    static constexpr const char* kStartSound = "misc/tutorial_app";

    Tutorial() = delete;

    // ---- Listeners ----

    // Inserted when absent; removed when present. Listeners hear of steps in the order they came.
    static void AddListener(TutorialListener* listener);
    static void RemoveListener(TutorialListener* listener);
    static bool HasListener(const TutorialListener* listener);

    // ---- Steps on screen ----

    // Plays the start sound every time; a disabled or already active step goes no further, any
    // other becomes active and every listener hears OnStepStart.
    static void StartStep(int step, const std::string& text);
    // An active step stops being active and every listener hears OnStepEnd; otherwise nothing.
    static void EndStep(int step);
    static bool IsStepActive(int step);
    static bool IsAnyStepActive();
    // Forgets the active steps without telling anyone (a new playable scene, leaving the game).
    static void ClearActiveSteps();

    // ---- Steps done or switched off (profile) ----

    static void DisableStep(int step);
    static void EnableStep(int step);
    static bool IsStepDisabled(int step);

    // Writes the int skip key, disables steps 0 to 10, ends them in order (the listeners take their
    // windows down) and writes the bool skip key.
    static void SkipTutorial();

    // The hint button's question whether a click may act: yes while no step is active; while the
    // hint step is, yes, and that step is ended and disabled; no while another step is active.
    static bool LetHintButtonAct();
};

} // namespace Tide
