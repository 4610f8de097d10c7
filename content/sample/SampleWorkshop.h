#pragma once
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The sample workshop of the placeholder data, a location small enough to try the core loop with:
// a key lies on the bench (the pick-up "inv_T-KEY_o"), a locked box wants it (the catcher
// "CATCHER_LOCK"), and the shelf opens a close-up with a gear to take and a jar to look at. The box
// remembers that it was opened, so it stays open on a later visit.
class SampleWorkshop : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "SAMPLE-Workshop";
    static constexpr const char* kBackSceneId = "SCENE_DEFAULT";
    static constexpr const char* kKeyItem = "T-KEY";
    static constexpr const char* kLockCatcher = "CATCHER_LOCK";
    static constexpr const char* kJarCatcher = "CATCHER_JAR";
    // The pictures of the box, locked and open.
    static constexpr const char* kLockedBox = "lock";
    static constexpr const char* kOpenBox = "box_open";
    // The scene's bool that says the box was opened, written out with the scene id so that it is
    // the same key whichever scene or close-up loaded last.
    static constexpr const wchar_t* kOpenedKey = L"SAMPLE-Workshop_BOX_OPENED";
    // The message-line texts.
    static constexpr const wchar_t* kLockedText = L"BB_SAMPLE_WORKSHOP_LOCKED";
    static constexpr const wchar_t* kWrongItemText = L"BB_SAMPLE_WORKSHOP_WRONG_ITEM";
    static constexpr const wchar_t* kOpenedText = L"BB_SAMPLE_WORKSHOP_OPENED";
    static constexpr const wchar_t* kAlreadyOpenText = L"BB_SAMPLE_WORKSHOP_ALREADY_OPEN";
    static constexpr const wchar_t* kJarText = L"BB_SAMPLE_WORKSHOP_JAR";
    static constexpr float kOpenFadeSeconds = 0.3f;

    explicit SampleWorkshop(TideAppBase* app);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    static bool IsBoxOpened();

    // ---- Overrides ----

    // Shows the box as the profile has it, without a fade.
    void InitScene() override;
    // The lock: the key opens it; another item goes back to the panel with the scene's remark; an
    // empty hand hears that it is locked.
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;

private:
    void ShowBox(float fadeTime);
};

} // namespace Tide
