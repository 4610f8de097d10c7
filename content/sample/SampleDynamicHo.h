#pragma once
#include "scenes/DynamicHidenScene.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The sample dynamic hidden-object scene of the placeholder data, reached from the sample workshop:
// find the knife, cut the rope with it so that the key it holds can be taken, open the chest with
// the key, and find the compass inside, which completes the scene with the compass as its reward.
// What was done is read back from the steps' own states, so a later visit shows the rope cut and
// the chest open.
class SampleDynamicHo : public DynamicHidenScene {
public:
    static constexpr const char* kSceneId = "SAMPLE-DynamicHO";
    static constexpr const char* kBackSceneId = "SAMPLE-Workshop";
    static constexpr const char* kRewardItem = "T-COMPASS";
    static constexpr const char* kKnife = "SAMPLE-DynamicHO_TakeKnife";
    static constexpr const char* kKey = "SAMPLE-DynamicHO_TakeKey";
    static constexpr const char* kCompass = "SAMPLE-DynamicHO_TakeCompass";
    static constexpr const char* kRopeCatcher = "SAMPLE-DynamicHO_rope_c";
    static constexpr const char* kChestCatcher = "SAMPLE-DynamicHO_chest_c";
    static constexpr const char* kOpenChest = "chest_open";
    // The message-line texts.
    static constexpr const wchar_t* kNeedObjectText = L"BB_SAMPLE_DYNAMIC_HO_PICK_UP";
    static constexpr float kUseSeconds = 0.3f;

    explicit SampleDynamicHo(TideAppBase* app);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    // The knife is findable from the start; the rope and the chest show as the steps have them.
    void InitScene() override;
    // The knife cuts the rope (the key becomes findable), the key opens the chest (the compass).
    void OnCatcherUsed(const std::string& catcherName) override;
    // The object the catcher wants lies in the panel: the message line says to pick it up.
    void OnObjectNeeded(const std::string& catcherName) override;

    bool IsRopeCut() const;
    bool IsChestOpen() const;

private:
    void ShowProgress(float fadeTime);
};

} // namespace Tide
