#pragma once
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

class MiniGameSceneBase;

// The invisible click area that covers a locked mini-game and waits for its missing part to be
// applied from the inventory. It lies on world layer 0, above the game's pieces, so that they get no
// click while it exists; the back catcher is queued again above it and still leads back where the
// two overlap. Each game derives its own nested ApplyObj and says which items it takes and what they
// do; the area acts only on a single click of the left button.
class ApplyObj : public BaseGameObj, public ObjMouseListener {
public:
    static constexpr float kX = 640.0f;
    static constexpr float kY = 300.0f;
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 645.0f;
    static constexpr const wchar_t* kMissingPartText = L"bb_there_is_an_item_missing_here";
    static constexpr const wchar_t* kOtherItemText = L"bb_you_must_try_something_else";
    static constexpr const wchar_t* kNothing = L"NOTHING";

    // Queued in the owner's world list (GUI level 0).
    explicit ApplyObj(MiniGameSceneBase* owner);

    void Draw(Graphics& g) override;

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    MiniGameSceneBase* GetOwner() const { return m_owner; }

protected:
    // ---- The game's own part ----

    // Whether the game takes `item` now.
    virtual bool IsPart(const std::wstring& item) const = 0;
    // The right item was applied: the game plays its sound, takes the item, marks its hint done, makes
    // its own changes and, once it has every part, unlocks itself and removes this area.
    virtual void OnPartApplied(const std::wstring& item) = 0;
    // An empty hand: an item is missing here (casual mode) or a random wrong-item line.
    virtual void OnEmptyHand();
    // Any other item stays on the cursor; the line says to try something else.
    virtual void OnOtherItem(const std::wstring& item);

private:
    MiniGameSceneBase* m_owner;
};

} // namespace Tide
