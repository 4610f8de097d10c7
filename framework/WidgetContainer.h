#pragma once
#include "core/Rect.h"
#include "framework/WidgetFlagsMod.h"

#include <cstdint>
#include <list>

namespace Tide {

class Graphics;
class Widget;
class WidgetManager;

// An integer point of widget space.
struct WidgetPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// A rectangle with an ordered list of child widgets (back to front, kept sorted by z order), dirty
// tracking and the recursive update and draw passes. The container does not own its children: the
// owner of a widget deletes it, normally through the application's deferred deletion after the
// frame, so a widget may remove itself or a sibling from inside a pass.
class WidgetContainer {
public:
    using WidgetList = std::list<Widget*>;

    WidgetContainer();
    virtual ~WidgetContainer();
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    virtual Rect GetRect();
    virtual bool Intersects(WidgetContainer* other);
    virtual void AddWidget(Widget* w);
    virtual void RemoveWidget(Widget* w);
    virtual bool HasWidget(Widget* w);
    virtual void ForgetWidget(Widget* w);
    virtual void RemoveAllWidgets(bool doDelete, bool recursive);
    virtual void SetFocus(Widget* w);
    virtual bool IsBelow(Widget* a, Widget* b);
    virtual void MarkAllDirty();
    virtual void BringToFront(Widget* w);
    virtual void BringToBack(Widget* w);
    virtual void PutBehind(Widget* w, Widget* ref);
    virtual void PutInFront(Widget* w, Widget* ref);
    virtual WidgetPoint GetAbsPos();
    virtual void MarkChildDirty(WidgetContainer* child);
    virtual void MarkDirty();
    virtual void MarkChildDirtyFull(WidgetContainer* child);
    virtual void MarkDirtyFull();
    virtual void AddedToManager(WidgetManager* manager);
    virtual void RemovedFromManager(WidgetManager* manager);
    virtual void Update();
    virtual void UpdateAll(WidgetFlagsMod& mod);
    virtual void UpdateF(float fraction);
    virtual void UpdateFAll(WidgetFlagsMod& mod, float fraction);
    virtual void Draw(Graphics& g);
    virtual void DrawAll(WidgetFlagsMod& mod, Graphics& g);
    virtual void NotifyAll();
    virtual void Notify();
    virtual void InitOnAdd();

    // Hit search in this container's own coordinates; the manager's GetWidgetAt and hover tracking
    // use it. `found` is set with the result.
    Widget* FindWidgetAt(int x, int y, int32_t flags, bool& found, int& localX, int& localY);

    const WidgetList& Children() const { return mWidgets; }

    bool mInitialized = false;
    WidgetList mWidgets;
    WidgetManager* mWidgetManager = nullptr;
    WidgetContainer* mParent = nullptr;
    bool mUpdateIteratorModified = false;
    WidgetList::iterator mUpdateIterator;
    int32_t mLastWMUpdateCount = 0;
    int32_t mUpdateCnt = 0;
    bool mDirty = true;
    int32_t mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    bool mHasAlpha = false;
    bool mClip = true;
    int32_t mWidgetFlagsAdd = 0, mWidgetFlagsRemove = 0;
    int32_t mPriority = 0;
    int32_t mZOrder = 0;

protected:
    // Applies this container's masks to both words of the record, answering the saved words.
    void ApplyFlags(WidgetFlagsMod& mod) const;
    // Inserts w as near the wished position as its z order allows.
    void InsertWidgetHelper(WidgetList::iterator wished, Widget* w);
    // Unlinks w (a direct child), keeping a running update pass on the next child.
    void UnlinkWidget(WidgetList::iterator it);

private:
    void ReleaseFromManager(Widget* w, WidgetManager* manager);
    static bool IsBelowHelper(WidgetContainer* c, Widget* a, Widget* b, bool& foundA, bool& foundB);
};

} // namespace Tide
