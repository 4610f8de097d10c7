#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// The ship house on the shore. The closed case: the star goes into its castle, a click opens the
// lock, and inside lie a book and the absorber that gives the wire cutter. The workbench: the
// horseshoe and the rope, in either order, make the lasso, which is then taken. The table: the
// insulating tape, the glove and a book of two pages (a journal note on the second). The tied oars
// have a close-up whose ropes nothing cuts yet.
//
// Nothing is kept in memory: UpdateShipHouse and the close-ups' update routines rebuild the look from
// the saved steps at every entry and after every action.
class CH2_ShipHouse : public KeySceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH2-ShipHouse";
    static constexpr const char* kBackSceneId = "CH2-Shore";

    static constexpr const char* kCaseCloseUp = "CH2-ShipHouse-ClosedCaseCU";
    static constexpr const char* kCaseBookCloseUp = "CH2-ShipHouse-ClosedCaseCUbook";
    static constexpr const char* kWorkbenchCloseUp = "CH2-ShipHouse-WorkbenchCU";
    static constexpr const char* kTableCloseUp = "CH2-ShipHouse-TableCU";
    static constexpr const char* kTableBookCloseUp = "CH2-ShipHouse-TableCUbook";
    static constexpr const char* kOarsCloseUp = "CH2-ShipHouse-TiedOarsCU";

    // ---- Saved steps (scene values of the house) ----

    static constexpr const wchar_t* kStarUsedKey = L"isUseStar";
    static constexpr const wchar_t* kLockOpenKey = L"isUseStarClickOpen";
    static constexpr const wchar_t* kCaseBookKey = L"isOpenCaseBook";
    static constexpr const wchar_t* kAbsorberKey = L"isTakeAbsorberElectricity";
    static constexpr const wchar_t* kNippersKey = L"isTakeNippers";
    static constexpr const wchar_t* kHorseshoeKey = L"isUseHourehoe";
    static constexpr const wchar_t* kRopeKey = L"isUseRope";
    static constexpr const wchar_t* kLassoKey = L"isTakeLasso";
    static constexpr const wchar_t* kTapeKey = L"isTakeInsulatedTape";
    static constexpr const wchar_t* kGloveKey = L"isTakeGlove";
    static constexpr const wchar_t* kOarsCutKey = L"isUseMachete";
    // Read, but written by nothing in the game.
    static constexpr const wchar_t* kOpenBookKey = L"isOpenBook";
    static constexpr const wchar_t* kBootKey = L"isTakeBoot";
    static constexpr const wchar_t* kRakeUsedKey = L"isUseRake";
    static constexpr const wchar_t* kInteractiveRakeKey = L"isInteractiveRake";
    static constexpr const wchar_t* kPaddleKey = L"isTakePaddle";

    // ---- Hint actions and journal ----

    static constexpr int kHintHorseshoe = 481;
    static constexpr int kHintRope = 482;
    static constexpr int kHintLasso = 483;
    static constexpr int kHintTape = 484;
    static constexpr int kHintGlove = 485;
    static constexpr int kHintTableBook = 486;
    static constexpr int kHintCaseBook = 487;
    static constexpr int kHintStar = 488;
    static constexpr int kHintLock = 489;
    static constexpr int kHintAbsorber = 490;
    static constexpr int kNoteTableBook = 23;

    static constexpr int kEventLockOpen = 1;

    CH2_ShipHouse(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    static bool Flag(const wchar_t* key);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherMouseEnter(const std::string& name) override;
    void OnCloseUpCatcherMouseLeave(const std::string& name) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Update routines ----

    void UpdateShipHouse();
    void UpdateClosedCase(float fade);
    void UpdateWorkbench(float fade);
    void UpdateTable(float fade);
    void UpdateTiedOars();
    void InitTableBook();

private:
    void ConsumeHeld();
    void GiveItem(const wchar_t* item);
};

} // namespace Tide
