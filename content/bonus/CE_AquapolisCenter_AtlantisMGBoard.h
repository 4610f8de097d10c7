#pragma once
#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"

#include <array>
#include <vector>

namespace Tide {

class BaseGameObj;

// The board of the Atlantis device: the bubbles of all three levels, the three pieces and the three
// level lights. A plain record that the scene owns; its cells and pieces are scene objects, owned and
// deleted by the scene. Every operation works on the current level.
class CE_AquapolisCenter_AtlantisMG::Board {
public:
    class BoardCell;

    // Builds the cells of every level in table order, the pieces at their homes and looks the level
    // lights up; everything goes into the scene's world level.
    explicit Board(CE_AquapolisCenter_AtlantisMG* scene);

    // Shows the level's bubbles (the others fade out), gives the pieces the level's types and
    // solutions and lights the lights of the levels before it, all over `time`.
    void SetLevel(int level, float time);
    // The next level fades in while the pieces fly home.
    void NextLevel(float time);
    // The current level's cell at (col, row), null when it has none there.
    BoardCell* GetCell(int col, int row) const;
    // The current level's free cell whose centre lies nearest (x, y), null when none is free.
    BoardCell* FindNearestFreeCell(float x, float y) const;
    void ClearPreview();
    // Every cell of the current level is lit.
    bool IsLevelLit() const;
    void Save() const;
    // Reads the saved level and pieces; damaged values are logged, and the repaired board is saved.
    void Load();
    // Every piece onto its solution cell.
    void SolveLevel(float time);
    // No cell of any level lit or taken; every piece home.
    void ResetLevel(float time);
    void ReturnPiecesHome(float time);
    // The pieces and the current level's cells fade out.
    void FadeOut(float time);
    // The placed pieces other than `piece` light their rays again.
    void RelightOthers(GameObj* piece);

    CE_AquapolisCenter_AtlantisMG* GetScene() const { return m_scene; }
    int GetLevel() const { return m_level; }
    // The cells of `level` in table order (an empty list out of range).
    const std::vector<BoardCell*>& GetCells(int level) const;
    const std::array<GameObj*, kPieces>& GetPieces() const { return m_pieces; }
    const std::array<BaseGameObj*, kLevels>& GetLights() const { return m_lights; }
    // The scene has deleted `obj`: the board forgets it.
    void Forget(BaseGameObj* obj);

private:
    CE_AquapolisCenter_AtlantisMG* m_scene;
    int m_level = 0;
    std::array<std::vector<BoardCell*>, kLevels> m_levels;
    std::array<GameObj*, kPieces> m_pieces{};
    std::array<BaseGameObj*, kLevels> m_lights{};
};

} // namespace Tide
