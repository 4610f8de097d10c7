#pragma once

namespace Tide {

class BaseGameObj;
class ObjScene;
class Text;

// Where one text of an item window stands: its centre in design pixels, its font size and its
// letter spacing.
struct CompleteWindowText {
    float x, y, size, spacing;
};

// A text of the item windows (the hidden-object reward window and the inventory's new-item window):
// dark brown Georgia, centred, at `place`, in the scene's GUI level `guiLevel`, attached to `window`
// so that it fades with it and keeps its own colour.
Text* AddCompleteWindowText(ObjScene* scene, int guiLevel, BaseGameObj* window,
                            const CompleteWindowText& place);

} // namespace Tide
