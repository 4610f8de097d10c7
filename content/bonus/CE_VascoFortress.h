#pragma once
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class QuenScene;
class TideAppBase;

// Vasco's fortress on its rock, reached from the cleft (the bottom edge leads back there). Two ways
// lead on: the rope with the hook thrown up the wall opens the way to the captain's room, and the
// rusty hatch, once the anticorrosive has worked, is pushed open into the prison. Four close-ups hold
// the rest: the salmon family (the fishing rod catches one), the toolbox (rusty pliers and a hammer),
// the rusty hatch, and the crab that lets go of a piece of the crown for an oyster.
//
// Once the captain's safe has been opened the way up is gone for good: the grapnel falls, the way to
// the captain's room closes and the rope's place only says that the way is blocked.
//
// Nothing is kept in memory: every step is a saved scene bool, and the refresh routines rebuild the
// scene and the open close-up from them at every entry and after every step.
class CE_VascoFortress : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CE-VascoFortress";
    static constexpr const char* kBackSceneId = "CE-Cleft";
    static constexpr const char* kSalmonCloseUp = "CE-VascoFortress-SalmonFamilyCU";
    static constexpr const char* kToolboxCloseUp = "CE-VascoFortress-ToolboxCU";
    static constexpr const char* kHatchCloseUp = "CE-VascoFortress-RustyHatchCU";
    static constexpr const char* kCrabCloseUp = "CE-VascoFortress-CrabCU";
    static constexpr const char* kSalmonShell =
        "CE-VascoFortress-SalmonFamilyCU_CE-VascoFortress-SalmonFamilyCU-shell_v";
    static constexpr const char* kSafeGameId = "CE-VascoRoom-SafeMG";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kSafeWonKey = L"IS_MG_SAFE_WIN";
    static constexpr const wchar_t* kBlockedShownKey = L"IS_MESSEGE_SHOWN";
    static constexpr const wchar_t* kRopeKey = L"IS_ROPE_WITH_HOOK_ADDED";
    static constexpr const wchar_t* kFishCaughtKey = L"IS_FISHING_ROD_ADDED";
    static constexpr const wchar_t* kShellKey = L"IS_SALMON_CU_SHELL_TOKEN";
    static constexpr const wchar_t* kHammerKey = L"IS_HAMMER_TOKEN";
    static constexpr const wchar_t* kPliersKey = L"IS_RUSTY_PLIERS_TOKEN";
    static constexpr const wchar_t* kAnticorrosiveKey = L"IS_ANTICORROSIAN_ADDED";
    static constexpr const wchar_t* kDoorOpenedKey = L"IS_DOOR_OPENED";
    static constexpr const wchar_t* kOysterKey = L"IS_OYSTER_ADDED";
    static constexpr const wchar_t* kCrabRunKey = L"IS_CRAB_RUN";
    static constexpr const wchar_t* kCrownKey = L"IS_PIECE_OF_CROWN_TOKEN";

    // Items.
    static constexpr const wchar_t* kRopeWithHook = L"CE-ROPE-WITH-HOOK";
    static constexpr const wchar_t* kFishingRod = L"CE-FISHING-ROD";
    static constexpr const wchar_t* kAnticorrosive = L"CE-ANTICORROSIAN";
    static constexpr const wchar_t* kOyster = L"CE-OYSTER";
    static constexpr const wchar_t* kSalmon = L"CE-SALMON";
    static constexpr const wchar_t* kRustyPliers = L"CE-RUSTY-PLIERS";
    static constexpr const wchar_t* kHammer = L"CE-HAMMER";
    static constexpr const wchar_t* kPieceOfCrown = L"CE-PIECE-OF-CROWN";

    // Hint actions.
    static constexpr int kHintRope = 416;
    static constexpr int kHintPliers = 417;
    static constexpr int kHintHammer = 418;
    static constexpr int kHintFishingRod = 419;
    static constexpr int kHintAnticorrosive = 420;
    static constexpr int kHintHandle = 421;
    static constexpr int kHintOyster = 422;
    static constexpr int kHintCrown = 423;

    // The door's opening ends with this scene event.
    static constexpr int kDoorOpenedEvent = 0;
    static constexpr float kDoorOpenSeconds = 1.5f;
    static constexpr float kHandFade = 0.25f;

    CE_VascoFortress(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;

    // ---- Refresh routines ----
    // Each acts on the scene always and on its close-up only while that one is open; `announce`
    // shows the close-up's opening line first.

    void UpdateSalmonCloseUp(bool announce);
    void UpdateToolboxCloseUp(bool announce);
    void UpdateRustyHatchCloseUp(bool announce);
    void UpdateCrabCloseUp(bool announce);
    // The grapnel, the rope's place and the way up to the captain's room.
    void UpdateGrapnel(float fadeTime);

private:
    void ClickRope();
    void ClickSalmon(const std::wstring& held);
    void ClickHandle(const std::wstring& held);
    void ClickAnticorrosive(const std::wstring& held);
    void ClickOyster(const std::wstring& held);
    void FinishCatch();
};

} // namespace Tide
