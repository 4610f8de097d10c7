/*
 * Runs a lamp puzzle in which a switch toggles the lamp of its own number and the game is solved
 * once all are lit. The lamps live in the saved scene values, and ShowBoard redraws them from
 * there after each change. Switches count only in the playing state, which OnGearFitted sets.
 */
#include "content/sample/SampleMiniGame.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/sample/SampleMiniGameApplyObj.h"
#include "framework/TextML.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneNodeRecord.h"

#include <cstdlib>

namespace Tide {

SampleMiniGame::SampleMiniGame(TideAppBase* app) : MiniGameSceneBase(app, kParentId, true) {
    ForgetOnDelete(m_switches);
    ForgetOnDelete(m_applyObj);
}

QuenScene* SampleMiniGame::Create(TideAppBase* app) {
    return new SampleMiniGame(app);
}

void SampleMiniGame::Register(SceneManager& scenes) {
    scenes.RegisterScene(kSceneId, &SampleMiniGame::Create, SceneManager::kMiniGame, kParentId);
}

// ---- Building ----

BaseGameObj* SampleMiniGame::CreateObject(const std::string& objectName, const SceneNodeRecord& node) {
    // Searching with rfind from position 0 can match only at the start, so this is a prefix test;
    // other names go to the base class.
    if (objectName.rfind(kSwitchPrefix, 0) != 0) return MiniGameSceneBase::CreateObject(objectName, node);
    auto* button = new MgToolButtonExt(objectName, this, this, MgToolButtonExt::kResize, node, 1);
    button->SetDuration(kPressSeconds);
    button->SetActionDelay(kPressSeconds / 2.0f);
    button->SetPressedSize(node.width * kPressScale, node.height * kPressScale);
    const int id = button->GetId();
    // Ids start at 1 and the array at 0, so id 1 goes to slot 0. A button with an id outside the
    // range is still made, but GetSwitch cannot find it.
    if (id >= 1 && id <= kSwitchCount) m_switches[size_t(id - 1)] = button;
    return button;
}

void SampleMiniGame::InitScene() {
    MiniGameSceneBase::InitScene();
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    // The apply object is made only while the gear is still to be fitted.
    if (GetGameState() == kLocked) m_applyObj = new ApplyObj(this);
    ShowBoard(0.0f);
}

// ---- The board ----

std::wstring SampleMiniGame::LampKey(int id) {
    return L"LAMP_ON_" + std::to_wstring(id);
}

bool SampleMiniGame::IsLampOn(int id) {
    return GetSceneBool(LampKey(id), false);
}

void SampleMiniGame::SetLampOn(int id, bool on) {
    SetSceneBool(LampKey(id), on);
}

MgToolButtonExt* SampleMiniGame::GetSwitch(int id) const {
    return id >= 1 && id <= kSwitchCount ? m_switches[size_t(id - 1)] : nullptr;
}

void SampleMiniGame::ShowBoard(float fadeTime) {
    // A solved or skipped machine shows every lamp lit, whatever was saved of the play.
    const bool solved = GetGameState() != kPlaying && GetGameState() != kLocked;
    for (int id = 1; id <= kSwitchCount; ++id) {
        const std::string lamp = StrFormat(kLampOnFormat, id);
        if (solved || IsLampOn(id))
            ShowObject(lamp, fadeTime, 0.0f);
        else
            HideObject(lamp, fadeTime, 0.0f);
    }
    if (GetGameState() == kLocked)
        HideObject(kFittedGear, fadeTime, 0.0f);
    else
        ShowObject(kFittedGear, fadeTime, 0.0f);
}

void SampleMiniGame::OnGearFitted() {
    SetGameState(kPlaying);
    ShowBoard(kShowSeconds);
}

void SampleMiniGame::OnToolButtonAction(int id, MgToolButtonExt* /*button*/) {
    if (GetGameState() != kPlaying || id < 1 || id > kSwitchCount) return;
    SetLampOn(id, !IsLampOn(id));
    ShowBoard(kShowSeconds);
    // Reads the saved values, so the toggle above has to be stored first. One dark lamp ends the
    // check.
    for (int lamp = 1; lamp <= kSwitchCount; ++lamp)
        if (!IsLampOn(lamp)) return;
    // The state is no longer kPlaying after this, so further presses are turned away at the top.
    SetGameState(kSolved);
}

void SampleMiniGame::Reset() {
    // Only the lamps are cleared; the game state, and with it the fitted gear, stays as it is.
    for (int id = 1; id <= kSwitchCount; ++id)
        SetLampOn(id, false);
    ShowBoard(kShowSeconds);
}

void SampleMiniGame::Skip() {
    // The base class goes first because ShowBoard decides by the game state what to light.
    MiniGameSceneBase::Skip();
    ShowBoard(kShowSeconds);
}

} // namespace Tide
