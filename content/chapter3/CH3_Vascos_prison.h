#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// The dungeon under Vasco's residence. Dolores is held here: at the first opening of her close-up
// she talks, then raises her hands and holds out the octopus symbol; later clicks on her give a
// short second talk. A canister stands by the wall: the tin sheet is laid on its hole and welded
// with the torch, and the empty can is taken (with a money shell in the same close-up). The hose
// lies on the floor.
//
// Nothing but the last monologue is kept in memory: the saved steps rebuild Dolores' close-up
// (RefreshDolores) and the canister in the room and in its close-up (RefreshCanister).
class CH3_Vascos_prison : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH3-Vascos-prison";
    static constexpr const char* kBackSceneId = "CH1-VascoResidence";
    static constexpr const char* kDoloresCloseUp = "CH3-Vascos-prison-CU-Dolores";
    static constexpr const char* kCanisterCloseUp = "CH3-Vascos-prison-CU-Canister";
    static constexpr const char* kCanisterShell =
        "CH3-Vascos-prison-CU-Canister_CH3-Vascos-prison-CU-Canister-shell_v";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kDoloresGivesKey = L"IS_Dolores_gives_Item";
    static constexpr const wchar_t* kSymbolTakenKey = L"IS_OCTOPUS_SYMBOL_TAKEN";
    static constexpr const wchar_t* kTinSheetKey = L"IS_TIN_SHEET_ADDED";
    static constexpr const wchar_t* kWeldedKey = L"IS_WELDING_ADDED";
    static constexpr const wchar_t* kCanTakenKey = L"IS_CAN_TOKEN";
    static constexpr const wchar_t* kShellTakenKey = L"IS_CAN_CU_SHELL_TOKEN";

    // Items.
    static constexpr const wchar_t* kTinSheet = L"CH3-TIN-SHEET";
    static constexpr const wchar_t* kWelding = L"CH3-WELDING";
    static constexpr const wchar_t* kOctopusSymbol = L"CH1-ICON-OCTOPUS";
    static constexpr const wchar_t* kEmptyCan = L"CH3-EMPTY-CAN";
    static constexpr const wchar_t* kHose = L"CH1-HOSE";

    // Hint actions, the journal note and the achievement of the first talk.
    static constexpr int kHintHose = 264;
    static constexpr int kHintSymbol = 265;
    static constexpr int kHintTinSheet = 266;
    static constexpr int kHintWelding = 267;
    static constexpr int kHintCan = 268;
    static constexpr int kNoteDolores = 37;
    static constexpr int kTalkAchievement = 15;

    static constexpr int kFirstTalkMonolog = 0;
    static constexpr int kSecondTalkMonolog = 1;
    static constexpr int kWeldingEvent = -220;
    static constexpr int kSeamEvent = -210;
    static constexpr float kStepFade = 0.25f;

    CH3_Vascos_prison(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnVaoEventEnd(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;
    void OnMonologLineShown(int id, int line) override;

    // ---- Refresh routines ----

    // Dolores' close-up, when it is the open one; `greet` shows its opening line.
    void RefreshDolores(bool greet);
    // The canister in the room and, when it is the open one, in its close-up.
    void RefreshCanister(float fadeTime, bool greet);

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void StartTalk(int id);
    void FinishHandsUp();
    void FinishWelding();

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
