#pragma once
#include "extras/LilyKind.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

class HoGameScene;
struct SceneNodeRecord;

// A collectible of a game scene: a turtle symbol, a sea inhabitant or a money shell. One left click
// takes it for good: it fades out, its taken flag is stored, its kind's counter goes up, a sound
// plays and its pop-up window opens. Every value lives in the player's shared save slot 2, whatever
// slot the game runs in. A taken one hides itself (no fade, no mouse) as soon as its scene or its
// close-up has loaded; an untaken turtle symbol blinks every 6 to 18 seconds.
class Lily : public AnimSprite, public ObjMouseListener {
public:
    static constexpr int kTaken = 1;
    static constexpr int kNotTaken = 2;
    static constexpr int kTurtleGoal = 35;
    static constexpr int kTurtleAchievement = 0;
    static constexpr const char* kLoadedEvent = "OnSceneOrCloseUpLoaded";

    // Reads the taken state from the shared slot.
    Lily(HoGameScene* scene, const std::string& nodeName, int kind);
    ~Lily() override;

    // The collectible of a "LilyX", "Lily" or "LilyM" node, placed and pictured by the node (a money
    // shell is worth the node's "fps"); null for any other node.
    static Lily* CreateFromNode(HoGameScene& scene, const SceneNodeRecord& node);
    // The node types and the saved keys.
    static int KindOfNodeType(const std::string& nodeType);
    static std::wstring TakenKey(const std::string& nodeName);

    void OnTimer(int id) override;
    // The scene's load announcement; a close-up announces it through OnEventName as well.
    void HandleEvent(std::string name) override;
    void OnEventName(const char* name) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    // Shows the state: taken fades out over `fadeSeconds` with the mouse off; an untaken turtle
    // symbol (re)starts its blink.
    void ApplyState(float fadeSeconds);
    int GetState() const { return m_state; }
    int GetKind() const { return m_kind; }
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    const std::string& GetNodeName() const { return m_name; }

private:
    void MarkTaken();
    void Collect();
    void CollectTurtleSymbol();
    void CollectSeaInhabitant();
    void CollectMoneyShell();
    void ArmBlink();

    std::string m_name;
    int m_kind;
    int m_state = kNotTaken;
    int m_value = 1;
    HoGameScene* m_gameScene;
};

} // namespace Tide
