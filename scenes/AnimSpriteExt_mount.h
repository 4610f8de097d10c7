#pragma once
#include "scenes/AnimSpriteExt.h"
#include "scenes/MountPart.h"

#include <vector>

namespace Tide {

class CreateObjectToVectorCallBack;
class Text;

// The base of the message, tutorial and monologue boxes: an extended sprite that lays out a row of
// text and picture parts on itself and calls OnLayoutReady once, at the end of its third drawing,
// when the texts have been measured and drawn.
class AnimSpriteExt_mount : public AnimSpriteExt {
public:
    explicit AnimSpriteExt_mount(ObjScene* scene);

    void Draw(Graphics& g) override;
    virtual void OnLayoutReady() {}

    // Creates one object per text or picture record, in the mount's layer and render group, and
    // attaches them in a row centred on the mount's point (anchorX, 0) with `spacing` between
    // parts; gaps take room but get no object. The scene owns the parts and removes them with
    // the mount. Returns the row's total width (0 for an empty vector).
    float BuildParts(const std::vector<MountPart>& parts, float anchorX, float spacing,
                     CreateObjectToVectorCallBack* callback);

    bool IsAttachingParts() const { return m_attachParts; }
    int GetDrawCountdown() const { return m_drawCountdown; }

protected:
    AnimSprite* CreateImagePart(const MountPart& part, CreateObjectToVectorCallBack* callback);
    Text* CreateTextPart(const MountPart& part, CreateObjectToVectorCallBack* callback);

    bool m_attachParts = true;
    int m_drawCountdown = 2;
};

} // namespace Tide
