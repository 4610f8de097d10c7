#pragma once
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MG.h"
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

#include <vector>

namespace Tide {

// A deflector of the juke-box's ball table with two states: a triangle that turns about its pivot
// between two angles, or a bar that slides 50 pixels. Each state has its own set of walls (the
// outline of the piece where it stands then); exactly the set of the current state is enabled. A
// click flips it (input blocked while it moves) and saves the new state.
class CH1_CityEmbankmentJukeBox_MG::Switcher : public Sprite, public ObjMouseListener {
public:
    enum Kind { kTriangle = 0, kBar = 1 };
    enum BarOrientation { kHorizontal = 2, kVertical = 3 };
    static constexpr int kLayer = 25;
    static constexpr int kBoltLayer = 24;
    static constexpr float kTriangleSize = 62.0f;
    static constexpr float kBoltSize = 22.0f;
    static constexpr float kBarSlide = 50.0f;
    static constexpr float kFlipSeconds = 0.5f;
    static constexpr int kTimerFlipped = 0;

    // Queued in the scene's world; its walls go into the scene's wall list.
    Switcher(CH1_CityEmbankmentJukeBox_MG* scene, int orientation, int kind, bool builtState, int id, float x,
             float y);

    void OnTimer(int id) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // Turns or slides to the state over `seconds` (at once for 0) and enables that state's walls.
    void SetState(bool state, float seconds);
    void Save();
    void Load();
    // Back to the state it was built with.
    void ResetState(float seconds);
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

    int GetId() const { return m_id; }
    int GetKind() const { return m_kind; }
    bool GetState() const { return m_state; }
    bool GetBuiltState() const { return m_builtState; }
    const std::vector<int>& GetWallsA() const { return m_wallsA; }
    const std::vector<int>& GetWallsB() const { return m_wallsB; }
    Sprite* GetBolt() const { return m_bolt; }

    // ---- The shape, without a scene ----

    // Sets `body` where a switcher of this kind built at (x, y) stands in `state` (A true, B false).
    static void Place(BaseGameObj& body, int kind, int orientation, float x, float y, bool state);
    // Adds the outline walls of both states to `walls`: placed in A, then in B, then back in A.
    static void AddShapeWalls(BaseGameObj& body, int kind, int orientation, float x, float y, WallList& walls,
                              std::vector<int>& wallsA, std::vector<int>& wallsB);
    // The angle of a triangle of this orientation in a state.
    static float TriangleAngle(int orientation, bool state);

private:
    static void AddPolygonWalls(const BaseGameObj& body, int kind, int orientation, WallList& walls,
                                std::vector<int>& set);
    void EnableWalls();

    CH1_CityEmbankmentJukeBox_MG* m_scene;
    int m_id;
    int m_kind;
    int m_orientation;
    float m_x, m_y;
    bool m_active = true;
    bool m_state = true;
    bool m_builtState;
    std::vector<int> m_wallsA;
    std::vector<int> m_wallsB;
    Sprite* m_bolt = nullptr;
};

} // namespace Tide
