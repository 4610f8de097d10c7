#pragma once
#include "core/SaveSlotWindow.h"
#include "menus/InfoDlgListener.h"
#include "menus/YesNoDlgListener.h"
#include "scenes/XmlScene.h"

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Tide {

class MagicParticleEffect;
class Sprite;
class Text;
class TideAppBase;
class VertexAnimObj;

// The aquarium (application screen 6): a tank with two fish that the player furnishes with the
// money of the money shells. Seven shop items (castle, lamp, corals, oxygen, weed, feeder, filter)
// are bought once each; a bought item shows in the tank and may bring a fish, an animation, a
// particle effect or a sound, and the bought feeder feeds the fish. Built in code; the screen keeps
// the shared save slot current while it lives, and its exit leads back to the main menu, which
// reopens the sea-life menu.
class Aquarium : public XmlScene, public InfoDlgListener, public YesNoDlgListener {
public:
    class InventoryItem;
    class ExitButton;
    class FeederEat;
    class Fish;

    // Scene events: a feeding starts, the fish swim to the feeder.
    static constexpr int kFeedEvent = 0;
    static constexpr int kFishToFeederEvent = 1;
    // The id of the buy question and of the not-enough-money message.
    static constexpr int kBuyQuestion = 1;
    static constexpr int kNoMoneyMessage = 0;
    static constexpr int kFishCount = 5;
    // Where the shop packs the icons of the items not bought: from x 375, 88.5 apart.
    static constexpr float kShopLeft = 375.0f;
    static constexpr float kShopStep = 88.5f;

    explicit Aquarium(TideAppBase* app);
    ~Aquarium() override;

    void OnEvent(int id) override;
    void OnYesNo(int id, bool yes) override;

    // Money minus the price, shown and written to the profile.
    void SpendMoney(int price);
    // Shows the state of the purchases, every fade over `fadeSeconds`.
    void Refresh(float fadeSeconds);
    void LayoutShopIcons();
    // The exit: the former slot back, the sea-life menu asked for, the main menu next.
    void Leave();

    int GetMoney() const { return m_money; }
    Text* GetMoneyText() const { return m_moneyText; }
    const std::vector<std::unique_ptr<InventoryItem>>& GetItems() const { return m_items; }
    // The item of that word ("CASTLE", "LAMP", ...), or null.
    InventoryItem* GetItem(const std::string& word) const;
    ExitButton* GetExitButton() const { return m_exit; }
    FeederEat* GetFeeder() const { return m_feeder; }
    // Fish 0..4 ("Fish" .. "Fish5"); null while absent.
    Fish* GetFish(int index) const { return m_fish[index]; }
    Sprite* GetDecoration(const std::string& imageId) const;
    VertexAnimObj* GetAnimation(const std::string& name) const;
    MagicParticleEffect* GetEffect(const std::string& name) const;
    bool IsLeaving() const { return m_leaving; }
    // The fish's draw: 0 .. count - 1.
    int RandomIndex(int count);

private:
    Sprite* AddPicture(const std::string& imageId, float x, float y, float width, float height, int layer,
                       bool additive = false);
    VertexAnimObj* AddVao(const std::string& name, int layer, bool looped);
    MagicParticleEffect* AddEffect(const std::string& name, int layer, bool looping);
    void CreateFish(int index);
    bool IsBought(const std::string& word) const;
    void ShowDecoration(BaseGameObj* obj, bool shown, float fadeSeconds);

    std::vector<std::unique_ptr<InventoryItem>> m_items;
    int m_money = 0;
    std::optional<SaveSlotWindow> m_slot;
    ExitButton* m_exit = nullptr;
    Fish* m_fish[kFishCount] = {};
    FeederEat* m_feeder = nullptr;
    Text* m_moneyText = nullptr;
    std::vector<Sprite*> m_decorations;
    std::vector<VertexAnimObj*> m_animations;
    std::vector<MagicParticleEffect*> m_effects;
    bool m_leaving = false;
    std::mt19937 m_random;
};

} // namespace Tide
