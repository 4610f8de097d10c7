#include "hud/InventoryModel.h"

#include "core/NamedValueStore.h"
#include "engine/KLog.h"
#include "hud/InventoryItemKeys.h"

#include <algorithm>
#include <string>

namespace Tide {

namespace {

constexpr const wchar_t* kItemsCountKey = L"INVENTORY_ITEMS_COUNT";
constexpr const wchar_t* kIsOpenKey = L"INVENTORY_IS_OPEN";
constexpr const wchar_t* kScrollPosKey = L"INVENTORY_SCROLL_POS";
constexpr const wchar_t* kCloseTimeKey = L"INVENTORY_CLOSE_TIME";
constexpr const wchar_t* kSpiderKey = L"INVENTORY_SPIDER";
// More saved positions than this is a damaged profile, not an inventory.
constexpr int kMaxSavedItems = 4096;
// Six cells are visible at a time.
constexpr int kVisibleCells = 6;

std::wstring PositionKey(int index) {
    return L"INVENTORY_POS_" + std::to_wstring(index);
}

} // namespace

// ---- Queries ----

bool InventoryModel::HasItem(std::wstring id) const {
    return IndexOf(id) >= 0;
}

int InventoryModel::GetItemCount(std::wstring id) const {
    auto found = m_counts.find(id);
    return found == m_counts.end() ? 0 : found->second;
}

bool InventoryModel::HasFullItem(std::wstring id) const {
    return HasItem(id) && GetItemCount(id) >= GetRequiredItemCount(id);
}

int InventoryModel::IndexOf(const std::wstring& id) const {
    auto found = std::find(m_items.begin(), m_items.end(), id);
    return found == m_items.end() ? -1 : int(found - m_items.begin());
}

bool InventoryModel::IsHandEmpty() const {
    return m_handItem == kInventoryNothing;
}

// ---- Changes ----

void InventoryModel::SetItemCount(std::wstring id, int count) {
    if (count == 0)
        m_counts.erase(id);
    else
        m_counts[id] = count;
}

void InventoryModel::AppendItem(const std::wstring& id) {
    if (!HasItem(id)) m_items.push_back(id);
}

void InventoryModel::RemoveItem(const std::wstring& id) {
    m_items.erase(std::remove(m_items.begin(), m_items.end(), id), m_items.end());
    m_counts.erase(id);
}

void InventoryModel::Clear() {
    m_items.clear();
    m_counts.clear();
    m_handItem = kInventoryNothing;
    m_queue.clear();
    m_arrivingItem.clear();
}

// ---- Saving ----
// The profile holds the state the queue leads to, so a scene change in the middle of an animation
// loses nothing.

void InventoryModel::Projected(std::vector<std::wstring>& items, std::map<std::wstring, int>& counts) const {
    items = m_items;
    counts = m_counts;
    const auto add = [&](const std::wstring& id) {
        if (std::find(items.begin(), items.end(), id) != items.end()) {
            ++counts[id];
        } else {
            items.push_back(id);
            counts[id] = 1;
        }
    };
    // The item being received came off the queue before everything still in it.
    if (!m_arrivingItem.empty()) add(m_arrivingItem);
    for (const InventoryOp& op : m_queue) {
        const bool present = std::find(items.begin(), items.end(), op.item) != items.end();
        if (op.kind == InventoryOpKind::Add) {
            add(op.item);
        } else if (op.kind == InventoryOpKind::Remove && present) {
            items.erase(std::remove(items.begin(), items.end(), op.item), items.end());
            counts.erase(op.item);
        }
    }
}

int InventoryModel::SavedScrollPos(int count, int firstVisible) {
    if (count <= kVisibleCells) return 0;
    return firstVisible + 5 < count ? firstVisible : count - kVisibleCells;
}

void InventoryModel::Save(const PanelPlace& place) const {
    std::vector<std::wstring> items;
    std::map<std::wstring, int> counts;
    Projected(items, counts);
    const int count = int(items.size());
    SetProfileInt(kItemsCountKey, count);
    SetProfileInt(kIsOpenKey, place.open ? 1 : 0);
    SetProfileInt(kScrollPosKey, SavedScrollPos(count, place.firstVisible));
    SetProfileInt(kCloseTimeKey, int(place.closeDelay));
    for (int i = 0; i < count; ++i)
        SetProfileString(PositionKey(i), items[size_t(i)]);
    // Counts of items no longer held stay behind; no position names them.
    for (const auto& [id, pieces] : counts)
        SetProfileInt(ItemCountKey(id), pieces);
}

InventoryModel::Saved InventoryModel::ReadSaved() {
    Saved saved;
    int count = GetProfileInt(kItemsCountKey, 0);
    if (count < 0 || count > kMaxSavedItems) {
        logMessage("Tide::InventoryModel::ReadSaved : ERROR : saved item count %d out of range, the "
                   "inventory starts empty.",
                   count);
        count = 0;
    }
    saved.open = GetProfileInt(kIsOpenKey, 0) != 0;
    saved.scrollPos = GetProfileInt(kScrollPosKey, 0);
    saved.closeDelay = float(GetProfileInt(kCloseTimeKey, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring id = GetProfileString(PositionKey(i), kInventoryNothing);
        // An id holds one cell; a second position naming it would make a second cell for it.
        if (std::find(saved.items.begin(), saved.items.end(), id) != saved.items.end()) {
            logMessage("Tide::InventoryModel::ReadSaved : ERROR : item [%ls] saved twice, at position %d "
                       "too; the second is dropped.",
                       id.c_str(), i);
            continue;
        }
        saved.items.push_back(std::move(id));
    }
    return saved;
}

InventoryModel::Saved InventoryModel::Load() {
    Saved saved = ReadSaved();
    // A panel that already holds items keeps them.
    if (m_items.empty()) m_items = saved.items;
    // The strip is placed at the saved index only with seven or more items.
    if (saved.scrollPos < 0 || int(m_items.size()) <= kVisibleCells) saved.scrollPos = 0;
    LoadItemCounts();
    return saved;
}

void InventoryModel::LoadItemCounts() {
    m_counts.clear();
    for (const std::wstring& id : m_items)
        SetItemCount(id, GetProfileInt(ItemCountKey(id), 0));
}

bool InventoryModel::ReadPinned() {
    return GetProfileInt(kSpiderKey, 0) != 0;
}

void InventoryModel::WritePinned(bool pinned) {
    SetProfileInt(kSpiderKey, pinned ? 1 : 0);
}

} // namespace Tide
