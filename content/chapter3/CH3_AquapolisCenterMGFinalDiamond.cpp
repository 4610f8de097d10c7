/*
 * Keeps one cell's grade in step with its picture, a second sprite that reports its mouse events
 * back here. A click changes no grade by itself but goes to the scene's OnGemClicked; Hit does the
 * raising and hands a burst back through OnGemBurst.
 */
#include "content/chapter3/CH3_AquapolisCenterMGFinalDiamond.h"

namespace Tide {

CH3_AquapolisCenterMGFinal::Diamond::Diamond(CH3_AquapolisCenterMGFinal* scene, int cell, int grade)
    : AnimSprite(scene), m_game(scene), m_cell(cell), m_grade(grade) {
    mTypeTag = L"CH3_AquapolisCenterMGFinal::Diamond";
    scene->AddToRender(this, 0);
    SetPosition(CellX(cell), CellY(cell));
    m_sprite = new AnimSprite(scene);
    scene->AddToRender(m_sprite, 0);
    m_sprite->SetLayer(kGemLayer);
    m_sprite->SetPosition(CellX(cell), CellY(cell));
    m_sprite->SetMouseListener(this);
    m_sprite->SetClickable(true);
    ShowGrade();
}

void CH3_AquapolisCenterMGFinal::Diamond::ShowGrade() {
    if (m_sprite == nullptr) return;
    // An empty or burst cell gets no new picture; it only stops taking the mouse.
    if (!IsGemGrade(m_grade)) {
        m_sprite->SetMouseEnabled(false);
        return;
    }
    m_sprite->SetImage(GemImage(m_grade));
    m_sprite->SetSize(GemWidth(m_grade), GemHeight(m_grade));
    m_sprite->SetMouseEnabled(true);
}

int CH3_AquapolisCenterMGFinal::Diamond::GetNeighbour(int direction) const {
    return direction >= 0 && direction < kDirections ? m_neighbours[size_t(direction)] : -1;
}

void CH3_AquapolisCenterMGFinal::Diamond::SetNeighbour(int direction, int cell) {
    if (direction >= 0 && direction < kDirections) m_neighbours[size_t(direction)] = cell;
}

// Grade 3 becomes 4 and shows the red gem; the next hit makes it 5 and bursts it. The grade is
// already 5 when OnGemBurst runs, so a chain that comes back here ends at the first check.
void CH3_AquapolisCenterMGFinal::Diamond::Hit() {
    if (!IsGemGrade(m_grade)) return;
    ++m_grade;
    if (m_grade <= kTopGrade) {
        ShowGrade();
        return;
    }
    m_burst = true;
    if (m_sprite != nullptr) {
        m_sprite->SetAlpha(0);
        m_sprite->SetMouseEnabled(false);
        m_sprite->SetHighlight(false);
    }
    m_game->OnGemBurst(this);
}

// Stores cells from the grades of this moment, so the result goes stale once a neighbour bursts.
void CH3_AquapolisCenterMGFinal::Diamond::FindNeighbours() {
    const Board grades = m_game->GetGrades();
    for (int direction : {kUp, kDown, kLeft, kRight})
        m_neighbours[size_t(direction)] = FindNeighbour(grades, m_cell, direction);
}

void CH3_AquapolisCenterMGFinal::Diamond::ShowLight(bool on, float seconds) {
    if (m_sprite != nullptr) m_sprite->FadeTo(on ? 255 : 0, seconds, 0);
}

void CH3_AquapolisCenterMGFinal::Diamond::Remove() {
    if (m_sprite != nullptr) {
        m_sprite->SetMouseEnabled(false);
        m_sprite->Remove();
    }
    // Clearing the pointer turns later picture, fade and highlight calls into no-ops.
    m_sprite = nullptr;
    AnimSprite::Remove();
}

void CH3_AquapolisCenterMGFinal::Diamond::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/,
                                                      int button, int clicks) {
    // The second press of a double click is dropped here, as are the other buttons.
    if (button != 0 || clicks != 1 || IsRemoved()) return;
    m_game->OnGemClicked(this);
}

void CH3_AquapolisCenterMGFinal::Diamond::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (m_sprite != nullptr) m_sprite->SetHighlight(true);
}

void CH3_AquapolisCenterMGFinal::Diamond::OnMouseLeave(BaseGameObj* /*obj*/) {
    if (m_sprite != nullptr) m_sprite->SetHighlight(false);
}

} // namespace Tide
