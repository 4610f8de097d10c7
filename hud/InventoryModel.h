#pragma once
#include "hud/InventoryOp.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace Tide {

// The content of one inventory panel: the item ids in the order they arrived, the pieces held of
// each, the item on the cursor, the queue of changes still to be played and the pin flag, with
// their saving to and reading from the player's profile. The panel owns it for the life of its
// scene; the next scene's panel reads the same keys, so the inventory travels through the profile.
class InventoryModel {
public:
    // What the panel's look adds to the saved state.
    struct PanelPlace {
        bool open = false;
        int firstVisible = 0;
        float closeDelay = 0.0f;
    };
    // What Load finds in the profile.
    struct Saved {
        std::vector<std::wstring> items;
        bool open = false;
        int scrollPos = 0;
        float closeDelay = 0.0f;
    };

    // ---- Queries ----

    bool HasItem(std::wstring id) const;
    // Pieces held, 0 when the item has no count.
    int GetItemCount(std::wstring id) const;
    // Present with at least the pieces the item needs.
    bool HasFullItem(std::wstring id) const;
    // Position in the list, -1 when absent.
    int IndexOf(const std::wstring& id) const;
    int ItemCount() const { return int(m_items.size()); }
    const std::vector<std::wstring>& Items() const { return m_items; }
    const std::map<std::wstring, int>& Counts() const { return m_counts; }

    // ---- Changes (made by the operations as they play) ----

    // 0 deletes the count, anything else stores it.
    void SetItemCount(std::wstring id, int count);
    // Appends a new id (an id already there stays where it is).
    void AppendItem(const std::wstring& id);
    // Takes the id out of the list and deletes its count.
    void RemoveItem(const std::wstring& id);
    void Clear();

    const std::wstring& GetHandItem() const { return m_handItem; }
    void SetHandItem(const std::wstring& id) { m_handItem = id; }
    bool IsHandEmpty() const;

    std::deque<InventoryOp>& Queue() { return m_queue; }
    const std::deque<InventoryOp>& Queue() const { return m_queue; }

    // The item of the Add that is playing (its item-received window or its flight): it has left the
    // queue and is not in the list yet. Empty between adds.
    const std::wstring& GetArrivingItem() const { return m_arrivingItem; }
    void SetArrivingItem(const std::wstring& id) { m_arrivingItem = id; }

    bool IsPinned() const { return m_pinned; }
    void SetPinned(bool pinned) { m_pinned = pinned; }

    // ---- Saving ----

    // The list and counts as they will be once the arriving item has landed and every queued
    // operation has run.
    void Projected(std::vector<std::wstring>& items, std::map<std::wstring, int>& counts) const;
    // The first visible cell stored for `count` items when the strip shows `firstVisible` first.
    static int SavedScrollPos(int count, int firstVisible);
    // Writes the projected state and the panel's place to the profile.
    void Save(const PanelPlace& place) const;
    // Reads the saved list and the panel's place.
    static Saved ReadSaved();
    // The panel's load: takes the saved list when the model holds no item yet, reads the counts of
    // the listed ids and answers the saved place (the first visible cell 0 with six items or fewer,
    // or when negative). The panel makes the cells for Items().
    Saved Load();
    // Replaces the counts by the saved counts of the listed ids.
    void LoadItemCounts();
    // The saved pin flag.
    static bool ReadPinned();
    static void WritePinned(bool pinned);

private:
    std::vector<std::wstring> m_items;
    std::map<std::wstring, int> m_counts;
    std::wstring m_handItem = L"NOTHING";
    std::deque<InventoryOp> m_queue;
    std::wstring m_arrivingItem;
    bool m_pinned = false;
};

} // namespace Tide
