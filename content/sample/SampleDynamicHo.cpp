/*
 * Plays a short chain of steps in which each object used on a catcher makes the next one findable.
 * OnCatcherUsed advances the chain in the panel, and ShowProgress then draws the rope and the
 * chest from the panel's object states. No progress is kept in the class itself.
 */
#include "content/sample/SampleDynamicHo.h"

#include "hud/HoMsg.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"

namespace Tide {

SampleDynamicHo::SampleDynamicHo(TideAppBase* app) : DynamicHidenScene(app, kBackSceneId) {
    SetObjectList({kKnife, kKey, kCompass});
    SetRewardItem(kRewardItem);
}

QuenScene* SampleDynamicHo::Create(TideAppBase* app) {
    return new SampleDynamicHo(app);
}

bool SampleDynamicHo::IsRopeCut() const {
    DynamicObject* knife = GetPanel()->FindObjectByName(kKnife);
    // A knife missing from the panel counts as unused, so the rope stays whole.
    return knife != nullptr && knife->GetState() == DynamicObject::kUsed;
}

bool SampleDynamicHo::IsChestOpen() const {
    DynamicObject* key = GetPanel()->FindObjectByName(kKey);
    return key != nullptr && key->GetState() == DynamicObject::kUsed;
}

void SampleDynamicHo::InitScene() {
    DynamicHidenScene::InitScene();
    if (DynamicCatcher* rope = FindDynamicCatcher(kRopeCatcher)) rope->SetRequiredObject(kKnife);
    if (DynamicCatcher* chest = FindDynamicCatcher(kChestCatcher)) chest->SetRequiredObject(kKey);
    GetPanel()->ActivateObject(kKnife);
    // Fade time 0 puts earlier progress on screen at once instead of playing it again.
    ShowProgress(0.0f);
}

void SampleDynamicHo::ShowProgress(float fadeTime) {
    if (IsRopeCut()) {
        HideObject(kRopeCatcher, fadeTime, 0.0f);
        DisableCatcher(kRopeCatcher);
    }
    if (IsChestOpen()) {
        HideObject(kChestCatcher, fadeTime, 0.0f);
        DisableCatcher(kChestCatcher);
        ShowObject(kOpenChest, fadeTime, 0.0f);
    } else {
        HideObject(kOpenChest, 0.0f, 0.0f);
    }
}

void SampleDynamicHo::OnCatcherUsed(const std::string& catcherName) {
    const char* next = nullptr;
    if (catcherName == kRopeCatcher)
        next = kKey;
    else if (catcherName == kChestCatcher)
        next = kCompass;
    if (next == nullptr) {
        // A catcher other than the rope and the chest is left to the base class.
        DynamicHidenScene::OnCatcherUsed(catcherName);
        return;
    }
    // The state first, then the look.
    GetPanel()->UseSelected(kUseSeconds);
    GetPanel()->ActivateObject(next);
    // ShowProgress asks IsRopeCut and IsChestOpen, so it must follow UseSelected to see the new
    // state.
    ShowProgress(kUseSeconds);
}

void SampleDynamicHo::OnObjectNeeded(const std::string& /*catcherName*/) {
    HoMsg::ShowText(kNeedObjectText, 0.0f);
}

} // namespace Tide
