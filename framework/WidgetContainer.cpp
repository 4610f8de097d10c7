/*
 * Holds the child list of a widget tree and walks it for updating, drawing, dirty marking and hit
 * testing. The list is kept in ascending z order, so drawing goes front to back of the list and
 * the mouse search goes the other way, topmost first. Dirty marks climb to the root, which alone
 * works out which of its direct children overlap. Update and draw passes hand one flags record
 * down the tree, and each container restores the flags it changed. Children may be removed during
 * an update because unlinking moves the shared update iterator along.
 */
#include "framework/WidgetContainer.h"

#include "framework/Graphics.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"

#include <iterator>

namespace Tide {

WidgetContainer::WidgetContainer() : mUpdateIterator(mWidgets.end()) {}

// The list holds plain pointers and the children are not deleted here; whoever owns them must do
// that, for example through RemoveAllWidgets.
WidgetContainer::~WidgetContainer() = default;

Rect WidgetContainer::GetRect() {
    return Rect{mX, mY, mWidth, mHeight};
}

bool WidgetContainer::Intersects(WidgetContainer* other) {
    return other->mX < mX + mWidth && other->mY < mY + mHeight && mX < other->mX + other->mWidth &&
           mY < other->mY + other->mHeight;
}

// The wished position decides only among children of equal z order. With orders 0, 0, 1, 2 and a
// new widget of order 1, starting at the end puts it after the existing 1, and starting at the
// beginning puts it before.
void WidgetContainer::InsertWidgetHelper(WidgetList::iterator wished, Widget* w) {
    auto it = wished;
    while (it != mWidgets.end() && (*it)->mZOrder < w->mZOrder)
        ++it;
    // Inserting here is right in front of an equal child, or at the very start when even the first
    // child lies higher. In other cases the walk back has to find the place.
    if (it != mWidgets.end() && ((*it)->mZOrder == w->mZOrder || it == mWidgets.begin())) {
        mWidgets.insert(it, w);
        return;
    }
    // At the end or in front of a higher z order: walk back to the nearest child that may lie
    // below the new one.
    while (it != mWidgets.begin()) {
        auto prev = std::prev(it);
        if ((*prev)->mZOrder <= w->mZOrder) {
            mWidgets.insert(it, w);
            return;
        }
        it = prev;
    }
    mWidgets.push_front(w);
}

void WidgetContainer::UnlinkWidget(WidgetList::iterator it) {
    // The child being updated is leaving: step to its successor now, since the old node is gone,
    // and set the flag so the update loop does not step again and skip a child.
    if (it == mUpdateIterator) {
        mUpdateIterator = mWidgets.erase(it);
        mUpdateIteratorModified = true;
        return;
    }
    mWidgets.erase(it);
}

void WidgetContainer::AddWidget(Widget* w) {
    // Null and a widget that is already a child are ignored, so the list holds no duplicates.
    if (w == nullptr || HasWidget(w)) return;
    InsertWidgetHelper(mWidgets.end(), w);
    w->mWidgetManager = mWidgetManager;
    w->mParent = this;
    // InitOnAdd runs once in a widget's life, not at each later add. Manager and parent are set by
    // now, so the hook can use them, though the manager may still be null.
    if (!w->mInitialized) {
        w->InitOnAdd();
        w->mInitialized = true;
    }
    // A tree built without a manager skips this; its widgets get the manager through
    // AddedToManager once an ancestor is added to a container that has one.
    if (mWidgetManager != nullptr) {
        w->AddedToManager(mWidgetManager);
        w->MarkDirtyFull();
        mWidgetManager->RefreshMouseOver();
    }
    MarkDirty();
}

void WidgetContainer::ReleaseFromManager(Widget* w, WidgetManager* manager) {
    // Depth first, so no reference to anything inside w survives in the manager.
    for (Widget* child : w->mWidgets)
        w->ReleaseFromManager(child, manager);
    manager->ForgetWidget(w);
    manager->ForgetPreModal(w);
    w->RemovedFromManager(manager);
    // Reaches the parent through w's own MarkDirtyFull, so the area w leaves is redrawn. This
    // works only while w still has its parent and its place in the list, which is why RemoveWidget
    // clears both afterwards.
    w->MarkChildDirtyFull(w);
    w->mWidgetManager = nullptr;
}

// Detaches w without deleting it; the caller is left with the pointer. Nothing happens when w is
// not a child.
void WidgetContainer::RemoveWidget(Widget* w) {
    auto it = mWidgets.begin();
    while (it != mWidgets.end() && *it != w)
        ++it;
    if (it == mWidgets.end()) return;
    if (w->mWidgetManager != nullptr) ReleaseFromManager(w, w->mWidgetManager);
    w->mParent = nullptr;
    // The release may have reordered nothing, but look the node up again to stay safe against hooks
    // that moved w among its siblings.
    it = mWidgets.begin();
    while (it != mWidgets.end() && *it != w)
        ++it;
    if (it != mWidgets.end()) UnlinkWidget(it);
}

bool WidgetContainer::HasWidget(Widget* w) {
    for (Widget* c : mWidgets)
        if (c == w) return true;
    return false;
}

void WidgetContainer::ForgetWidget(Widget*) {}

void WidgetContainer::RemoveAllWidgets(bool doDelete, bool recursive) {
    while (!mWidgets.empty()) {
        Widget* w = mWidgets.front();
        RemoveWidget(w);
        // Must come before the delete, while w can still be reached. Deleting a whole subtree
        // needs both flags, because destroying w does not delete its children.
        if (recursive) w->RemoveAllWidgets(doDelete, recursive);
        if (doDelete) delete w;
    }
}

void WidgetContainer::SetFocus(Widget*) {}

// Walks the tree in drawing order, a parent before its children, and stops at whichever of a and b
// comes first; a is below b when a is met first. With neither found the answer is false.
bool WidgetContainer::IsBelowHelper(WidgetContainer* c, Widget* a, Widget* b, bool& foundA, bool& foundB) {
    for (Widget* w : c->mWidgets) {
        if (w == a) {
            foundA = true;
            return true;
        }
        if (w == b) {
            foundB = true;
            return false;
        }
        // A false result alone could mean that the branch held neither widget, so foundB is needed
        // to end the search.
        if (IsBelowHelper(w, a, b, foundA, foundB) || foundB) return foundA;
    }
    return false;
}

bool WidgetContainer::IsBelow(Widget* a, Widget* b) {
    bool foundA = false, foundB = false;
    return IsBelowHelper(this, a, b, foundA, foundB);
}

void WidgetContainer::MarkAllDirty() {
    MarkDirty();
    for (Widget* w : mWidgets) {
        // Set beforehand so that the child's own MarkDirty finds it already marked and the parent
        // skips the overlap walk for it.
        w->mDirty = true;
        w->MarkAllDirty();
    }
}

void WidgetContainer::BringToFront(Widget* w) {
    auto it = mWidgets.begin();
    while (it != mWidgets.end() && *it != w)
        ++it;
    if (it == mWidgets.end()) return;
    UnlinkWidget(it);
    // Starting from the end places w above its equals but still below any child with a higher z
    // order.
    InsertWidgetHelper(mWidgets.end(), w);
    w->OrderChanged();
}

void WidgetContainer::BringToBack(Widget* w) {
    auto it = mWidgets.begin();
    while (it != mWidgets.end() && *it != w)
        ++it;
    if (it == mWidgets.end()) return;
    UnlinkWidget(it);
    InsertWidgetHelper(mWidgets.begin(), w);
    w->OrderChanged();
}

void WidgetContainer::PutBehind(Widget* w, Widget* ref) {
    auto it = mWidgets.begin();
    while (it != mWidgets.end() && *it != w)
        ++it;
    if (it == mWidgets.end()) return;
    UnlinkWidget(it);
    // The search for ref comes after the unlinking, so the position is taken from the list as it
    // now stands. If ref is not found the position is the end, which acts like BringToFront.
    auto at = mWidgets.begin();
    while (at != mWidgets.end() && *at != ref)
        ++at;
    InsertWidgetHelper(at, w);
    w->OrderChanged();
}

void WidgetContainer::PutInFront(Widget* w, Widget* ref) {
    auto it = mWidgets.begin();
    while (it != mWidgets.end() && *it != w)
        ++it;
    if (it == mWidgets.end()) return;
    UnlinkWidget(it);
    auto at = mWidgets.begin();
    while (at != mWidgets.end() && *at != ref)
        ++at;
    // One past ref makes w land directly above it when both have the same z order; otherwise the z
    // order wins.
    if (at != mWidgets.end()) ++at;
    InsertWidgetHelper(at, w);
    w->OrderChanged();
}

// Adds up the offsets along the parent chain, the root's included: a root at x = 100, a panel at
// 20 and a button at 5 give 125.
WidgetPoint WidgetContainer::GetAbsPos() {
    if (mParent == nullptr) return WidgetPoint{mX, mY};
    WidgetPoint p = mParent->GetAbsPos();
    return WidgetPoint{p.x + mX, p.y + mY};
}

void WidgetContainer::MarkChildDirty(WidgetContainer* child) {
    // Besides saving work, this ends the recursion below, in which overlapping siblings mark one
    // another.
    if (child->mDirty) return;
    MarkDirty();
    child->mDirty = true;
    if (mParent != nullptr) return;
    // What lies behind shows through a child with alpha, so the siblings behind must be redrawn as
    // well.
    if (child->mHasAlpha) {
        MarkChildDirtyFull(child);
        return;
    }
    auto it = mWidgets.begin();
    while (it != mWidgets.end() && *it != child)
        ++it;
    if (it == mWidgets.end()) return;
    // Only later siblings are drawn over the child and would be overpainted by its redraw.
    for (++it; it != mWidgets.end(); ++it) {
        Widget* w = *it;
        if (w->mVisible && w->Intersects(child)) MarkChildDirty(w);
    }
}

void WidgetContainer::MarkDirty() {
    // The parent sets the flag on this container itself; setting it here first would make
    // MarkChildDirty return before it did anything.
    if (mParent != nullptr)
        mParent->MarkChildDirty(this);
    else
        mDirty = true;
}

// Unlike MarkChildDirty this does not stop at a child that is already dirty, since an earlier
// plain marking may have left out the siblings behind it.
void WidgetContainer::MarkChildDirtyFull(WidgetContainer* child) {
    MarkDirtyFull();
    child->mDirty = true;
    if (mParent != nullptr) return;
    auto it = mWidgets.begin();
    while (it != mWidgets.end() && *it != child)
        ++it;
    if (it == mWidgets.end()) return;
    // Behind the child: an opaque widget that covers the child's visible part ends the walk.
    for (auto back = it; back != mWidgets.begin();) {
        --back;
        Widget* s = *back;
        if (!s->mVisible) continue;
        if (!s->mHasTransparencies && !s->mHasAlpha) {
            // The child is first cut to this container's area. In an 800 by 600 root, a 100 by 50
            // child at (-10, 20) gives the corners (0, 20) and (89, 69); a rectangle holding both
            // holds everything between. The 1 is taken off because right and bottom lie just
            // outside.
            int left = child->mX < 0 ? 0 : child->mX;
            int top = child->mY < 0 ? 0 : child->mY;
            int right = child->mX + child->mWidth < mWidth ? child->mX + child->mWidth : mWidth;
            int bottom = child->mY + child->mHeight < mHeight ? child->mY + child->mHeight : mHeight;
            if (s->Contains(left, top) && s->Contains(right - 1, bottom - 1)) {
                s->MarkDirty();
                break;
            }
        }
        if (s->Intersects(child)) MarkChildDirty(s);
    }
    for (; it != mWidgets.end(); ++it) {
        Widget* w = *it;
        if (w->mVisible && w->Intersects(child)) MarkChildDirty(w);
    }
}

void WidgetContainer::MarkDirtyFull() {
    if (mParent != nullptr)
        mParent->MarkChildDirtyFull(this);
    else
        mDirty = true;
}

void WidgetContainer::AddedToManager(WidgetManager* manager) {
    for (Widget* w : mWidgets) {
        // Set before the call so that the child's override and its own children already see the
        // manager.
        w->mWidgetManager = manager;
        w->AddedToManager(manager);
    }
    MarkDirty();
}

void WidgetContainer::RemovedFromManager(WidgetManager* manager) {
    for (Widget* w : mWidgets) {
        manager->ForgetWidget(w);
        w->RemovedFromManager(manager);
        w->mWidgetManager = nullptr;
    }
    // Keeps the manager from holding a pointer to a widget that may be deleted next.
    if (manager->mPopupCommandWidget == this) manager->mPopupCommandWidget = nullptr;
}

void WidgetContainer::Update() {
    ++mUpdateCnt;
}

// Removal wins over adding: flags 0110 with add 0001 and remove 0100 become 0011. Both sets get
// the same change.
void WidgetContainer::ApplyFlags(WidgetFlagsMod& mod) const {
    mod.flags = (mod.flags | mWidgetFlagsAdd) & ~mWidgetFlagsRemove;
    mod.belowModalFlags = (mod.belowModalFlags | mWidgetFlagsAdd) & ~mWidgetFlagsRemove;
}

void WidgetContainer::UpdateAll(WidgetFlagsMod& mod) {
    const int32_t savedFlags = mod.flags, savedBelow = mod.belowModalFlags;
    ApplyFlags(mod);
    if (mod.InForce() & WIDGETFLAGS_MARK_DIRTY) MarkDirty();
    if (mWidgetManager == nullptr) {
        mod.flags = savedFlags;
        mod.belowModalFlags = savedBelow;
        return;
    }
    // Update runs at most once per manager update, even when a pass visits the tree twice.
    if ((mod.InForce() & WIDGETFLAGS_UPDATE) && mWidgetManager->mUpdateCnt != mLastWMUpdateCount) {
        mLastWMUpdateCount = mWidgetManager->mUpdateCnt;
        Update();
    }
    mUpdateIterator = mWidgets.begin();
    while (mUpdateIterator != mWidgets.end()) {
        mUpdateIteratorModified = false;
        Widget* child = *mUpdateIterator;
        // Set before the child is visited, so the modal widget itself already counts as over. It
        // is not restored with the flags, so it stays set for everything visited later in the
        // pass.
        if (child == mWidgetManager->mBaseModalWidget) mod.isOver = true;
        child->UpdateAll(mod);
        // The child may have removed or even deleted itself, so only the iterator and the flag are
        // used after the call.
        if (!mUpdateIteratorModified) ++mUpdateIterator;
    }
    mUpdateIteratorModified = true;
    mod.flags = savedFlags;
    mod.belowModalFlags = savedBelow;
}

void WidgetContainer::UpdateF(float) {}

// Follows the same steps as UpdateAll but has no once-per-update guard: UpdateF runs on each visit
// and gets the fraction unchanged.
void WidgetContainer::UpdateFAll(WidgetFlagsMod& mod, float fraction) {
    const int32_t savedFlags = mod.flags, savedBelow = mod.belowModalFlags;
    ApplyFlags(mod);
    if (mod.InForce() & WIDGETFLAGS_MARK_DIRTY) MarkDirty();
    if (mWidgetManager == nullptr) {
        mod.flags = savedFlags;
        mod.belowModalFlags = savedBelow;
        return;
    }
    if (mod.InForce() & WIDGETFLAGS_UPDATE) UpdateF(fraction);
    mUpdateIterator = mWidgets.begin();
    while (mUpdateIterator != mWidgets.end()) {
        mUpdateIteratorModified = false;
        Widget* child = *mUpdateIterator;
        if (child == mWidgetManager->mBaseModalWidget) mod.isOver = true;
        child->UpdateFAll(mod, fraction);
        if (!mUpdateIteratorModified) ++mUpdateIterator;
    }
    mUpdateIteratorModified = true;
    mod.flags = savedFlags;
    mod.belowModalFlags = savedBelow;
}

void WidgetContainer::Draw(Graphics&) {}

void WidgetContainer::DrawAll(WidgetFlagsMod& mod, Graphics& g) {
    // Overlays queued below this container's priority go underneath it.
    if (mWidgetManager != nullptr && mWidgetManager->mMinDeferredOverlayPriority < mPriority)
        mWidgetManager->FlushDeferredOverlayWidgets(mPriority);
    const int32_t savedFlags = mod.flags, savedBelow = mod.belowModalFlags;
    ApplyFlags(mod);
    const int32_t inForce = mod.InForce();
    // Applied before any PushState here, so it holds for the children too; it ends with the
    // PopState of the parent that drew this container.
    if (mClip && (inForce & WIDGETFLAGS_CLIP)) g.ClipRect(0, 0, mWidth, mHeight);
    if (!mWidgets.empty()) {
        if (inForce & WIDGETFLAGS_DRAW) {
            // Keeps whatever Draw changes in the graphics state from reaching the children. The
            // branch without children needs no such pair, as nothing is drawn after it here.
            g.PushState();
            Draw(g);
            g.PopState();
        }
        for (Widget* child : mWidgets) {
            // This comes before the modal test, so an invisible modal widget does not set isOver
            // when drawing, while it does in the update passes.
            if (!child->mVisible) continue;
            if (mWidgetManager != nullptr && child == mWidgetManager->mBaseModalWidget) mod.isOver = true;
            g.PushState();
            g.Translate(child->mX, child->mY);
            child->DrawAll(mod, g);
            child->mDirty = false;
            g.PopState();
        }
    } else if (inForce & WIDGETFLAGS_DRAW) {
        Draw(g);
    }
    mod.flags = savedFlags;
    mod.belowModalFlags = savedBelow;
}

void WidgetContainer::NotifyAll() {
    Notify();
    for (Widget* w : mWidgets)
        w->NotifyAll();
}

void WidgetContainer::Notify() {}

void WidgetContainer::InitOnAdd() {}

Widget* WidgetContainer::FindWidgetAt(int x, int y, int32_t flags, bool& found, int& localX, int& localY) {
    const int32_t own = (flags | mWidgetFlagsAdd) & ~mWidgetFlagsRemove;
    WidgetManager* manager = mWidgetManager;
    bool belowModal = false;
    for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it) {
        Widget* child = *it;
        int32_t childFlags = (own | child->mWidgetFlagsAdd) & ~child->mWidgetFlagsRemove;
        // belowModal can be true only when there is a manager, so the pointer is not null here.
        // Walking from the top, the flag is raised after the modal child's own flags are worked
        // out, so the change applies only to the siblings behind it.
        if (belowModal)
            childFlags = (childFlags | manager->mBelowModalFlagsAdd) & ~manager->mBelowModalFlagsRemove;
        if (manager != nullptr && child == manager->mBaseModalWidget) belowModal = true;
        if (!(childFlags & WIDGETFLAGS_ALLOW_MOUSE) || !child->mVisible) continue;
        const Rect inset = child->GetInsetRect();
        const bool inInset =
            x >= inset.x && x < inset.x + inset.width && y >= inset.y && y < inset.y + inset.height;
        // A point outside the inset area also rules out the child's descendants, even those that
        // reach beyond it.
        if (!inInset) continue;
        // Coordinates turn local at each level: for (115, 65), a child at (100, 50) gets (15, 15)
        // and its own child at (10, 10) reports (5, 5).
        Widget* deeper = child->FindWidgetAt(x - child->mX, y - child->mY, childFlags, found, localX, localY);
        // A null result with found set also ends the search, so an override can claim a point
        // without naming a widget.
        if (deeper != nullptr || found) return deeper;
        // A child with mMouseVisible off is not hit itself, but its descendants were already tried
        // and the siblings behind still get their turn.
        if (child->mMouseVisible && child->IsPointVisible(x - child->mX, y - child->mY)) {
            found = true;
            localX = x - child->mX;
            localY = y - child->mY;
            return child;
        }
    }
    found = false;
    return nullptr;
}

} // namespace Tide
