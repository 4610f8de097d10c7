#pragma once
#include "content/chapter3/CH3_AquapolisCenterMGFinal.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <array>

namespace Tide {

// One cell of the gem board. The gem itself draws nothing; its picture is a sprite of its own on
// world layer 15, centred on the cell, which hands its mouse events to the gem. An empty cell and a
// burst gem take no mouse.
class CH3_AquapolisCenterMGFinal::Diamond : public AnimSprite, public ObjMouseListener {
public:
    class Drop;

    static constexpr int kGemLayer = 15;

    Diamond(CH3_AquapolisCenterMGFinal* scene, int cell, int grade);

    // Raises the grade by one (grades outside 1..4 are left alone); past the fourth grade the gem
    // bursts and the scene sends its drops.
    void Hit();
    // The nearest gem of grade 1..4 in each direction, or none.
    void FindNeighbours();
    // Fades the picture in (on) or out over `seconds`.
    void ShowLight(bool on, float seconds);
    // Removes the picture, then the gem.
    void Remove() override;

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetCell() const { return m_cell; }
    int GetGrade() const { return m_grade; }
    bool IsBurst() const { return m_burst; }
    AnimSprite* GetSprite() const { return m_sprite; }
    // The neighbour's cell in `direction`, or -1.
    int GetNeighbour(int direction) const;
    void SetNeighbour(int direction, int cell);
    // The scene forgets the picture once it is deleted.
    void ForgetSprite() { m_sprite = nullptr; }

private:
    void ShowGrade();

    CH3_AquapolisCenterMGFinal* m_game;
    int m_cell;
    int m_grade;
    bool m_burst = false;
    AnimSprite* m_sprite = nullptr;
    std::array<int, kDirections> m_neighbours{-1, -1, -1, -1};
};

} // namespace Tide
