#pragma once
#include "content/chapter1/CH1_VaskoRoom_FarvaterMG.h"
#include "framework/AnimSprite.h"

namespace Tide {

class BaseGameObj;
class VertexAnimObj;

// The brush of the fairway chart. It is never placed in the scene: it keeps the colour it holds and
// moves a small pointer object, which carries the dipped tassel and follows the mouse over the board.
class CH1_VaskoRoom_FarvaterMG::Brush : public AnimSprite {
public:
    static constexpr float kPointerSize = 20.0f;
    static constexpr float kReturnSpeed = 15.0f;
    static constexpr int kCarriedLayer = 9;
    static constexpr int kCleanLayer = 13;
    static constexpr const char* kFirstTassel = "vao_TasselYellow";

    explicit Brush(CH1_VaskoRoom_FarvaterMG* scene);

    // Dips the brush into the pot of `code`: the tassel plays its dip, and the input waits for it.
    void TakePaint(int code);
    // Back to its rest, clean.
    void Clean();

    int GetColor() const { return m_color; }
    BaseGameObj* GetPointer() const { return m_pointer; }
    VertexAnimObj* GetTassel() const { return m_tassel; }

private:
    CH1_VaskoRoom_FarvaterMG* m_owner;
    int m_color = 0;
    BaseGameObj* m_pointer = nullptr;
    VertexAnimObj* m_tassel = nullptr;
};

} // namespace Tide
