#pragma once
#include "scenes/DynamicCatcherLst.h"
#include "scenes/HoGameScene.h"

#include <memory>
#include <string>
#include <vector>

namespace Tide {

class DynamicCatcher;
class DynamicHidenPanel;
class DynamicObject;
class HintButtonBase;
class MassiveDynamic;

// The base of the dynamic hidden-object scenes. Instead of a word list the panel shows pictures of
// the scene's step objects (silhouettes until found); the scene is solved step by step: the content
// makes objects findable, the player clicks them in the picture and they fly into the panel, then
// picks a found one up from the panel and uses it on a catcher of the scene (a node ending in "_c"),
// which makes the next ones findable. Finding the last object of the list completes the scene with
// the completion window and its reward, as a classic hidden-object scene does.
//
// Step N has the scene objects N_i (panel picture), N_is (panel silhouette), N_hi (hidden in the
// picture) and optionally N_his (its shadow); each step's state lives in the profile under N.
class DynamicHidenScene : public HoGameScene, public DynamicCatcherLst {
public:
    static constexpr int kCompleteEvent = 100000;
    // A scene completed on an earlier visit, whose reward was handed over, leads back at once.
    static constexpr int kLeaveCompletedEvent = 100001;
    static constexpr float kCompleteDelay = 1.0f;
    static constexpr const wchar_t* kCompleteKey = L"complete_no_object_name";
    static constexpr const wchar_t* kCompleteEventKey = L"EVENT_complete_no_object_name";
    static constexpr const wchar_t* kSkipAchievementKey = L"Is_Skip_This_HO___ACHIEVE";
    static constexpr int kAchievementCounter = 4;
    static constexpr int kAchievementShowMode = 2;
    static constexpr const char* kCompleteSound = "misc/item_recieve";
    // The reward the completion window keeps until a location hands it over.
    static constexpr const wchar_t* kPendingRewardKey = L"HIDEN_COMPLETE_WINDOW";
    static constexpr const wchar_t* kPendingRewardItemKey = L"HIDEN_COMPLETE_WINDOW_ITEM";

    DynamicHidenScene(TideAppBase* app, const std::string& backSceneId);
    ~DynamicHidenScene() override;
    // The base scene of a dynamic hidden-object id of the game's scene table, with its steps, reward
    // and back scene; null for an id without steps.
    static DynamicHidenScene* CreateFromTable(TideAppBase* app, const std::string& sceneId);

    // ---- Overrides ----

    // Remembers the pointer in scene units; a held object follows it.
    void MouseMove(int x, int y) override;
    // Hides the message line, lets the scene's objects have the click, then the panel (which drops
    // a held object on a left click that nothing used). Ignored while a dropped object flies back.
    void OnMouseDown(int x, int y, int button, int clicks) override;
    // The work cursor over a catcher that can be used.
    void UpdateScene(double gameClock) override;
    void OnEvent(int id) override;
    // Nodes ending in "_c" become catchers.
    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    // The panel objects as the profile has them; an interrupted completion finishes here. A scene
    // completed before gives nothing again: its window shows once more while its reward waits to be
    // handed over, else the scene leads back to where it was entered from.
    void InitScene() override;

    // ---- Own hooks (in slot order) ----

    // A catcher that needs an object in the panel view was clicked with an empty hand.
    virtual void OnObjectNeeded(const std::string& catcherName) { (void)catcherName; }
    virtual void OnObjectFound(DynamicObject* object) { (void)object; }
    virtual void OnObjectArrived(DynamicObject* object) { (void)object; }
    virtual void OnObjectSelected(DynamicObject* object) { (void)object; }
    virtual void OnObjectDeselected(DynamicObject* object) { (void)object; }
    // The last object of the list was found: the completion follows a second later.
    virtual void OnAllFound();

    // ---- Listeners ----

    // Hands the name to the catcher receiver (which does nothing unless content registered one).
    void OnCatcherUsed(const std::string& catcherName) override;
    // Points at the next thing to do; asking withholds the achievement step.
    bool OnHintRequest(bool& handled, FPoint& point) override;

    // ---- What the creators and the content use ----

    void SetObjectList(const std::vector<std::string>& steps) { m_objectList = steps; }
    const std::vector<std::string>& GetObjectList() const { return m_objectList; }
    void SetRewardItem(const std::string& itemId) { m_rewardItem = itemId; }
    const std::string& GetRewardItem() const { return m_rewardItem; }
    DynamicHidenPanel* GetPanel() const { return m_panel; }
    DynamicCatcher* FindDynamicCatcher(const std::string& name) const;
    void EnableCatcher(const std::string& name);
    void DisableCatcher(const std::string& name);
    // The first catcher (creation order) that needs the object.
    DynamicCatcher* FindCatcherForObject(const std::string& objectName) const;
    const std::vector<DynamicCatcher*>& GetCatchers() const { return m_catchers; }
    void ShowHintEffectAt(float x, float y);
    MassiveDynamic* GetCatcherReceiver() const { return m_receiver.get(); }
    HintButtonBase* GetHintButton() const { return m_hintButton; }
    FPoint GetLastMousePosition() const { return FPoint{m_lastMouseX, m_lastMouseY}; }
    // The last object was found and the completion has not run yet.
    bool IsCompletionPending() const;
    bool IsCompleted() const;

    // ---- Objects of the HUD level ----

    // An object of the HUD level the scene deletes with itself.
    void AdoptHudObject(BaseGameObj* obj) { KeepHudObject(obj); }
    // Takes a scene-file object out of the picture into the HUD level; the scene deletes it.
    void MoveIntoHud(BaseGameObj* obj);

protected:
    // The completion: the reward window and the achievement step, once per scene.
    void OnComplete();
    // The work cursor or the arrow, set when the choice changes.
    void ChooseCursor(const std::wstring& name);

private:
    std::unique_ptr<MassiveDynamic> m_receiver;
    HintButtonBase* m_hintButton = nullptr;
    DynamicHidenPanel* m_panel = nullptr;
    std::string m_rewardItem;
    std::vector<std::string> m_objectList;
    std::vector<DynamicCatcher*> m_catchers;
    float m_lastMouseX = 0.0f, m_lastMouseY = 0.0f;
    // The cursor the scene chose last (the scene's own name may be the empty drawn cursor).
    std::wstring m_cursorChoice;
};

} // namespace Tide
