#pragma once
#include "core/FPoint.h"
#include "core/SaveSlotWindow.h"
#include "menus/InfoDlgListener.h"
#include "menus/YesNoDlgListener.h"
#include "scenes/VertexAnimObjListener.h"
#include "scenes/XmlScene.h"

#include <optional>
#include <string>
#include <vector>

namespace Tide {

class MagicParticleEffect;
class Sprite;
class Text;
class TideAppBase;
class VertexAnimObj;

// The dolphin pool (application screen 7): a dolphin in the sea and a menu of four toys (whistle,
// ball, fish, ring) bought once each with the money of the money shells. A bought toy can be used
// any number of times: the dolphin performs its trick, starting when its idle reaches its next start
// point. The bought fish can also be carried from its bucket and thrown to the dolphin. Built in
// code; the pool keeps the shared save slot current while it lives, and its exit leads back to the
// main menu, which reopens the sea-life menu.
class Dolphin : public XmlScene,
                public InfoDlgListener,
                public YesNoDlgListener,
                public VertexAnimObjListener {
public:
    class DolphinToy;
    class BigObj;
    class ExitButton;

    // Scene event: the hoop has arrived up or down.
    static constexpr int kHoopEvent = 0;
    static constexpr int kBuyQuestion = 1;
    static constexpr int kNoMoneyMessage = 0;
    static constexpr float kHoopSeconds = 1.5f;
    enum Toy { kWhistle = 0, kBall = 1, kFish = 2, kRing = 3, kToyCount = 4 };

    explicit Dolphin(TideAppBase* app);
    ~Dolphin() override;

    void OnEvent(int id) override;
    void OnYesNo(int id, bool yes) override;
    void OnVaoFinished(VertexAnimObj* animation) override;
    void OnVaoEventBegin(VertexAnimObj* animation, BaseGameObj* marker, int eventId, int frame) override;

    VertexAnimObj* AddVao(const std::string& name, int layer, bool looped);
    // Shows the saved purchases and the money.
    void Refresh();
    // The four bought flags and the money into the profile, on disk at once.
    void SaveState();
    // The pending toy's trick becomes due; input waits until it is over.
    void PlayWithToy();
    // Starts the pending toy's trick; false when it cannot start yet (the hoop is not down).
    bool StartTrick();
    // The buy question or the not-enough-money message for an unbought toy, the trick for a bought.
    void OnToyPressed(DolphinToy* toy);
    // The fish carried and thrown: the fish trick.
    void ThrowFish();
    // The exit: the former slot back, the sea-life menu asked for, the main menu next.
    void Leave();

    int GetMoney() const { return m_money; }
    Text* GetMoneyText() const { return m_moneyText; }
    DolphinToy* GetToy(int toy) const { return m_toys[toy]; }
    DolphinToy* GetPendingToy() const { return m_pending; }
    Sprite* GetPriceTag(int toy) const { return m_priceTags[toy]; }
    ExitButton* GetExitButton() const { return m_exit; }
    BigObj* GetFishCarrier() const { return m_carrier; }
    bool IsCarrying() const;
    Sprite* GetBucket() const { return m_bucket; }
    Sprite* GetBucketOverlay() const { return m_bucketOverlay; }
    Sprite* GetFishSprite() const { return m_fishSprite; }
    Sprite* GetHoop() const { return m_hoop; }
    bool IsTrickDue() const { return m_trickDue; }
    bool IsHoopRaised() const { return m_hoopRaised; }
    VertexAnimObj* GetIdle() const { return m_idle; }
    VertexAnimObj* GetTrick(int toy) const { return m_tricks[toy]; }
    MagicParticleEffect* GetEffect(const std::string& name) const;
    bool IsLeaving() const { return m_leaving; }

private:
    Sprite* AddPicture(const std::string& imageId, float x, float y, float width, float height, int layer);
    void EndTrick();
    void AttachEffect(const std::string& name, BaseGameObj* marker, bool atOrigin);

    int m_money = 0;
    std::optional<SaveSlotWindow> m_slot;
    Text* m_moneyText = nullptr;
    ExitButton* m_exit = nullptr;
    DolphinToy* m_toys[kToyCount] = {};
    Sprite* m_priceTags[kToyCount] = {};
    Sprite* m_ballPatch = nullptr;
    DolphinToy* m_pending = nullptr;
    VertexAnimObj* m_idle = nullptr;
    VertexAnimObj* m_tricks[kToyCount] = {};
    VertexAnimObj* m_sea = nullptr;
    std::vector<MagicParticleEffect*> m_effects;
    Sprite* m_hoop = nullptr;
    FPoint m_hoopRaisedAt{618.0f, -200.0f};
    FPoint m_hoopLoweredAt{618.0f, 200.0f};
    Sprite* m_bucket = nullptr;
    Sprite* m_bucketOverlay = nullptr;
    Sprite* m_fishSprite = nullptr;
    BigObj* m_carrier = nullptr;
    bool m_trickDue = false;
    bool m_hoopRaised = true;
    bool m_leaving = false;
};

} // namespace Tide
