#pragma once
#include "framework/AnimSprite.h"

namespace Tide {

class JournalBtn;
class QuenScene;

// The sheet of paper that flies into the journal button when a note arrives: drawn just above the
// button in its level, one pass of "ANIM_journal-sheet" in 1.3 s with blended frames, then it
// removes itself.
class FlyingNoteSheet : public AnimSprite {
public:
    static constexpr float kX = 193.0f, kY = 639.0f;
    static constexpr float kWidth = 106.0f, kHeight = 188.0f;
    static constexpr float kPassTime = 1.3f;

    FlyingNoteSheet(QuenScene* scene, JournalBtn* button);
};

} // namespace Tide
