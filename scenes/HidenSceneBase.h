#pragma once
#include "framework/ObjMouseListener.h"
#include "scenes/HidenPanelSlot.h"
#include "scenes/HoGameScene.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class HidenObj;
class HintButtonBase;

// The base of the classic hidden-object scenes: a cluttered picture and a panel of twelve text
// slots at the bottom naming what to find. Scene objects become findable by their names (kind "o"
// a single object, a digit kind a member of a group that fills one slot), a deal of twelve slots is
// drawn from the scene's object list and kept in the saved values so that leaving and coming back
// restores it, a click on a dealt object finds it with its effects, the hint button points at a
// random object still to find, and finding the last one completes the scene with the reward window.
// In the harder difficulties random clicking on the picture is punished with a short lock of the
// pointer. Each hidden-object scene derives from it and passes its object list through its creator.
//
// Saved values: scene-scoped "state_no_object_name" (odd while a deal runs), "complete_no_object_name"
// (1 once completed), "Is_Skip_This_HO___ACHIEVE" (the hint was used), "<name>_inContainer",
// "dealValuesOwn" (the values below are the search's own); and under the exact key "<scene id>/<name>"
// of each object its deal state (0 never dealt, 2 S + 1 to find in deal S, 2 S found) and under
// "<scene id>/<name>_position" the slot it was dealt into. Saved games from before held these two
// under the bare object name; a search takes them over on its first entry (TakeOverSharedDealValues).
class HidenSceneBase : public HoGameScene {
public:
    static constexpr int kSlotCount = 12;
    // Scene events: the completion, and the end of the misclick penalty.
    static constexpr int kCompleteEvent = -99;
    static constexpr int kPenaltyEndEvent = -100;
    static constexpr float kCompleteDelay = 1.0f;
    // The misclick penalty: the count of misses that starts it and how long it lasts.
    static constexpr unsigned kPenaltyMissCount = 8;
    static constexpr float kPenaltySeconds = 3.0f;

    // The mouse listener of every object of the current deal: a press of any button finds it.
    class MyListener : public ObjMouseListener {
    public:
        explicit MyListener(HidenSceneBase* scene) : m_scene(scene) {}
        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    private:
        HidenSceneBase* m_scene;
    };
    // The strike line drawn over a slot's text when one of its objects is found.
    class FireLine;
    // The puff of smoke where a found object stood.
    class SmokePaw;
    // The misclick penalty: the catcher of clicks on the picture that hit nothing, the penalty
    // sprite, and the wanderer that drags the system pointer while the game's own cursor is off.
    class MissClickReCover;
    class BrockenCursor;
    class BrockenCursorNotCustomMove;

    // `backSceneId` is the scene the back catcher leads to.
    HidenSceneBase(TideAppBase* app, const std::string& backSceneId);
    ~HidenSceneBase() override;

    // ---- Overrides (in slot order) ----

    // Ignored while the input lock is on.
    void MouseMove(int x, int y) override;
    // An object handed over for deletion is no longer to be found, nor the scene's hint button or panel.
    void DeleteObject(BaseGameObj* obj) override;
    // A single click first hides the message line.
    void OnMouseDown(int x, int y, int button, int clicks) override;
    // Counts the misses of the tick after the playable scene's update.
    void UpdateScene(double gameClock) override;
    // -99 completes the scene, -100 ends the misclick penalty.
    void OnEvent(int id) override;
    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    // Makes the slot texts, restores the running deal or deals a new one, then makes the miss catcher
    // and checks for completion.
    void InitScene() override;
    bool WriteObjectXml(BaseGameObj* obj, const SceneNodeRecord& node, XMLWriter& writer) override;
    // Points at a random object still to find; the achievement step of this scene is withheld.
    bool OnHintRequest(bool& handled, FPoint& point) override;
    // A catcher took the click: it is no miss.
    void OnCatcherHit() override;

    // ---- Own hooks ----

    // Called after every found object; empty here.
    virtual void OnObjectFound(HidenObj* obj) { (void)obj; }

    // ---- What the hidden-object scenes use ----

    // The ordered object list: first the reward's scene object "inv_<item>_o", then the other
    // objects of kind "o" or one member of each group. Set before the scene loads.
    void SetObjectList(const std::vector<std::string>& list) { m_objectList = list; }
    const std::vector<std::string>& GetObjectList() const { return m_objectList; }
    // Writes the in-container value of the named findable object and refreshes the panel.
    void SetObjectInContainer(const std::string& name, bool inContainer);
    // The hint button's sparkles fly to (x, y).
    void ShowHintEffectAt(float x, float y);
    // Finds every remaining object, one after the other, as clicks would.
    void FindAllObjects();
    // Takes back the count of the current click as a miss.
    void ForgiveMissClick();
    void HideObjectAndShadow(const std::string& name);
    // True for the node types "CatcherClick", "CatcherTeleport" and "CatcherCloseUp".
    bool IsCatcherNode(const std::string& name) const;
    void RefreshPanel();
    // An object of the HUD level (a found object, an effect of a find) that the scene deletes with
    // itself unless it goes before.
    void KeepWithScene(BaseGameObj* obj) { KeepHudObject(obj); }
    // Finds a remaining object: what a click on it does.
    void FindHidenObject(BaseGameObj* obj);
    // When nothing is left to find: modal level 3 and the completion event a second later.
    void CheckAllFound();
    // The completion: the reward window and the achievement step, given once per scene.
    void OnComplete();

    // ---- State ----

    const std::vector<BaseGameObj*>& GetRemaining() const { return m_remaining; }
    bool IsRemaining(BaseGameObj* obj) const;
    // The object `name` takes the finding click, or not: switched on only while it is still to be
    // found (an object found on an earlier visit stays out of the mouse's way).
    void SetFindable(const char* name, bool on);
    HidenPanelSlot& GetSlot(int index) { return m_slots[static_cast<size_t>(index)]; }
    const HidenPanelSlot& GetSlot(int index) const { return m_slots[static_cast<size_t>(index)]; }
    const std::string& GetHintTargetName() const { return m_hintTargetName; }
    // A copy of the name of the object the last hint request picked; empty when it found none.
    // A scene's own hint listener asks it right after the base pick to see whether the pick is an
    // object still blocked in its picture.
    std::string GetHintObjectName() const { return m_hintTargetName; }
    HintButtonBase* GetHintButton() const { return m_hintButton; }
    AnimSprite* GetPanelSprite() const { return m_panelSprite; }
    ObjMouseListener* GetFindListener() { return &m_listener; }
    // The deal state "state_no_object_name" of this scene.
    int GetDealState() const;
    // The deal value of an object of this search (0 never dealt, 2 S + 1 to find in deal S, 2 S
    // found) and the slot it was dealt into.
    int GetDealValue(const std::string& name) const;
    void SetDealValue(const std::string& name, int value);
    int GetDealSlot(const std::string& name) const;
    void SetDealSlot(const std::string& name, int slot);
    // The exact key of an object's deal value: the search's id, "/" and the object name.
    std::wstring DealValueKey(const std::string& name) const;

    // ---- The misclick penalty ----

    unsigned GetMisclickCount() const { return m_misclickCount; }
    void SetMisclickCount(unsigned count) { m_misclickCount = count; }
    bool IsInputLocked() const { return m_inputLock == 1; }
    void SetInputLock(int lock) { m_inputLock = lock; }
    int GetPenaltyFlag() const { return m_penaltyFlag; }
    void SetPenaltyFlag(int flag) { m_penaltyFlag = flag; }
    bool GetMissFlag() const { return m_missFlag; }
    void SetMissFlag(bool on) { m_missFlag = on; }
    bool GetCatcherClickFlag() const { return m_catcherClickFlag; }
    void SetCatcherClickFlag(bool on) { m_catcherClickFlag = on; }
    BrockenCursor* GetPenaltyCursor() const { return m_penaltyCursor; }
    void SetPenaltyCursor(BrockenCursor* cursor) { m_penaltyCursor = cursor; }
    MissClickReCover* GetMissCatcher() const { return m_missCatcher; }

protected:
    // ---- The misclick penalty (scenes/HidenSceneBasePenalty.cpp) ----

    // The counting step of every update tick.
    void UpdateMissCounting();
    // Event -100: the penalty cursor finishes and the counter starts again.
    void EndPenalty();
    // Makes the miss catcher, the last object of world layer 0, and stores it in m_missCatcher.
    void CreateMissCatcher();

    // ---- Dealing ----

    // Takes the values of a saved game in which every search kept them under the bare object names.
    void TakeOverSharedDealValues();
    void RestoreDeal(int state);
    void DealNew(int state);
    // Deals one candidate into slot `slot`; false when it is not dealt (the slot stays free).
    bool DealCandidate(const std::string& name, int slot, int state);
    void AddRemaining(BaseGameObj* obj, const std::string& name, int slot);
    void CreateSlotTexts();
    // The scene objects in name order (the order of the saved values).
    std::vector<std::string> SceneObjectNames() const;

    std::string m_hintTargetName;
    bool m_missFlag = false;
    bool m_catcherClickFlag = false;
    BrockenCursor* m_penaltyCursor = nullptr;
    int m_penaltyFlag = 0;
    int m_inputLock = 0;
    std::vector<std::string> m_objectList;
    unsigned m_misclickCount = 0;
    std::array<HidenPanelSlot, kSlotCount> m_slots;
    MyListener m_listener{this};
    std::vector<BaseGameObj*> m_remaining;
    HintButtonBase* m_hintButton = nullptr;
    AnimSprite* m_panelSprite = nullptr;
    MissClickReCover* m_missCatcher = nullptr;
};

// Whether the named object of `scene` is a findable object still lying in its closed container;
// false when it is no findable object.
bool IsHidenObjInContainer(HidenSceneBase* scene, const std::string& name);

} // namespace Tide
