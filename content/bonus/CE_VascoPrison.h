#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The prison under Vasco's fortress, entered through the rusty hatch (the bottom edge leads back up).
// Three close-ups hold its puzzles: on the table the hook and the algae are laid down and joined by
// carrying one onto the other, which gives the rope with the hook (a note and a money shell lie there
// too); the machinery's cover comes off with the wrench and uncovers the way into its search; the
// typewriter takes a blank sheet and a black printing tape and prints the safe's code. The sharp
// razor lies in the room.
//
// Nothing but the two carried objects of the open table is kept in memory: every step is a saved
// scene bool, and the three refresh routines rebuild the scene and the open close-up from them.
class CE_VascoPrison : public KeySceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CE-VascoPrison";
    static constexpr const char* kBackSceneId = "CE-VascoFortress";
    static constexpr const char* kTableCloseUp = "CE-VascoPrison-TableCU";
    static constexpr const char* kNoteCloseUp = "CE-VascoPrison-TableCUpaper";
    static constexpr const char* kMachineryCloseUp = "CE-VascoPrison-MachineryCU";
    static constexpr const char* kTypewriterCloseUp = "CE-VascoRoom-TypewriterCU";
    static constexpr const char* kMachinerySearch = "CE-VascoPrison-MachineryHO";
    static constexpr const char* kTableShell = "CE-VascoPrison-TableCU_CE-VascoPrison-TableCU-shell_v";
    static constexpr const char* kAlgaeSprite = "CE-VascoPrison-TableCU_algae_a";
    static constexpr const char* kHookSprite = "CE-VascoPrison-TableCU_hook_a";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kRazorKey = L"IS_SHARP_RAZOR_TOKEN";
    static constexpr const wchar_t* kNoteKey = L"IS_NOTE_TOKEN";
    static constexpr const wchar_t* kHookKey = L"IS_HOOK_ADDED";
    static constexpr const wchar_t* kAlgaeKey = L"IS_ALGAE_ADDED";
    static constexpr const wchar_t* kJoinedKey = L"IS_INTERACTIVE_USED";
    static constexpr const wchar_t* kRopeKey = L"IS_ROPE_WITH_HOOK_TOKEN";
    static constexpr const wchar_t* kShellKey = L"IS_TABLE_CU_SHELL_TOKEN";
    static constexpr const wchar_t* kWrenchKey = L"IS_WRENCH_ADDED";
    static constexpr const wchar_t* kBlankKey = L"IS_PAPER_BLANK_ADDED";
    static constexpr const wchar_t* kTapeKey = L"IS_BLACK_PRINTING_TAPE_ADDED";
    static constexpr const wchar_t* kCodeKey = L"IS_PAPER_WITH_CODE_TOKEN";

    // Items.
    static constexpr const wchar_t* kHook = L"CE-HOOK";
    static constexpr const wchar_t* kAlgae = L"CE-ALGAE";
    static constexpr const wchar_t* kWrench = L"CE-WRENCH";
    static constexpr const wchar_t* kPaperBlank = L"CE-PAPER-BLANK";
    static constexpr const wchar_t* kTape = L"CE-BLACK-PRINTING-TAPE";
    static constexpr const wchar_t* kRazor = L"CE-SHARP-RAZOR";
    static constexpr const wchar_t* kRopeWithHook = L"CE-ROPE-WITH-HOOK";
    static constexpr const wchar_t* kPaperWithCode = L"CE-PAPER-WITH-CODE";

    // Hint actions.
    static constexpr int kHintRazor = 440;
    static constexpr int kHintNote = 441;
    static constexpr int kHintHook = 442;
    static constexpr int kHintAlgae = 443;
    static constexpr int kHintJoin = 444;
    static constexpr int kHintRope = 445;
    static constexpr int kHintWrench = 446;
    static constexpr int kHintSearch = 447;
    static constexpr int kHintBlank = 448;
    static constexpr int kHintTape = 449;
    static constexpr int kHintCode = 450;

    // Scene events: the machinery opened, the tape put in, the second splash of water.
    static constexpr int kMachineryOpenEvent = 0;
    static constexpr int kTapeInEvent = 1;
    static constexpr int kSecondWaterEvent = 1000;
    // The sheet waits at this frame for the tape.
    static constexpr int kSheetWaitFrame = 24;
    static constexpr int kSheetEvent = -210;

    CE_VascoPrison(TideAppBase* app, const std::string& backSceneId);
    ~CE_VascoPrison() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    bool OnHintRequest(bool& handled, FPoint& point) override;

    // Carried objects of the table: dropped on their target, sent home, home again.
    void OnDropped(DreamInteractiveObj* object) override;
    void OnRejected(DreamInteractiveObj* object) override;
    void OnReturned(DreamInteractiveObj* object) override;

    // ---- Refresh routines ----
    // Each acts on the scene always and on its close-up only while that one is open; `announce`
    // shows the close-up's opening line first.

    void UpdateTableCloseUp(float fadeTime, bool announce);
    void UpdateMachineryCloseUp(bool announce);
    void UpdateTypewriterCloseUp(bool announce);

    // ---- State for tests ----

    DreamInteractiveObjExt* GetAlgaeObject() const { return m_algae; }
    DreamInteractiveObjExt* GetHookObject() const { return m_hook; }

private:
    void ClickTable(const std::wstring& held);
    void ClickTakeRope(const std::wstring& held);
    void ClickWrench(const std::wstring& held);
    void ClickTypewriter(const std::wstring& held);
    void ClickTakeCode(const std::wstring& held);
    void CreateTableObjects();
    void RemoveTableObjects();
    void Join();
    void StartPrinting();

    DreamInteractiveObjExt* m_algae = nullptr;
    DreamInteractiveObjExt* m_hook = nullptr;
};

} // namespace Tide
