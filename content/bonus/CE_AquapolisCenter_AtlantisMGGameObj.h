#pragma once
#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <utility>
#include <vector>

namespace Tide {

// One of the three pieces (bubble killers): its type and rays, the cell it stands on (-1, -1 at home),
// the cell the level's solution puts it on, and a glow that goes with it. A left click picks a piece
// at home up for the drag, or takes a placed one off the board; the pointer on it highlights it.
class CE_AquapolisCenter_AtlantisMG::GameObj : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kWidth = 92.0f;
    static constexpr float kHeight = 90.0f;
    static constexpr int kLayer = 16;
    static constexpr float kGlowWidth = 162.0f;
    static constexpr float kGlowHeight = 160.0f;
    static constexpr int kGlowLayer = 16;
    static constexpr float kHomeY = 77.0f;
    static constexpr float kHomeX[kPieces] = {418.0f, 641.0f, 868.0f};

    // Queued in the scene's world level at its home, with its glow.
    GameObj(CE_AquapolisCenter_AtlantisMG* scene, Board* board, int id);

    // The picture of the type and its rays.
    void SetType(int type);
    // Onto the current level's cell (col, row), lighting its rays; (-1, -1): home, its rays unlit.
    void MoveToCell(int col, int row, float time);
    void LightRays();
    void ClearRays();
    // The unlit cells the rays from (col, row) would reach show their glow.
    void PreviewRays(int col, int row);
    // A placed piece lights its rays again where it stands.
    void Relight();
    void MoveToSolution(float time);
    void MoveHome(float time);
    void SetSolution(int col, int row);
    void Save() const;
    // Reads the saved cell; one the level has not, or one already taken, is logged and the piece
    // stays home (false then).
    bool Load();
    // A flight still under way stops where it is (the pointer takes the piece).
    void StopFlight();

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetId() const { return m_id; }
    int GetType() const { return m_type; }
    int GetCol() const { return m_col; }
    int GetRow() const { return m_row; }
    bool IsPlaced() const { return m_placed; }
    int GetSolutionCol() const { return m_solutionCol; }
    int GetSolutionRow() const { return m_solutionRow; }
    float GetHomeX() const { return m_homeX; }
    float GetHomeY() const { return m_homeY; }
    const std::vector<std::pair<int, int>>& GetDirections() const { return m_directions; }
    AnimSprite* GetGlow() const { return m_glow; }
    void ForgetGlow() { m_glow = nullptr; }

private:
    void GoTo(float x, float y, float time);

    CE_AquapolisCenter_AtlantisMG* m_scene;
    Board* m_board;
    int m_id;
    int m_type = 0;
    int m_col = -1;
    int m_row = -1;
    int m_solutionCol = -1;
    int m_solutionRow = -1;
    bool m_placed = false;
    std::vector<std::pair<int, int>> m_directions;
    float m_homeX;
    float m_homeY;
    AnimSprite* m_glow = nullptr;
};

} // namespace Tide
