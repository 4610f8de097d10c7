#pragma once
#include <string>

namespace Tide {

class BaseGameObj;
class ButtonWithText;
class ObjMouseListener;
class QuenScene;
class Text;

// Builders the dialogs and windows share. Positions are design points; the objects are attached to
// their parent at the matching offset.

// A caption button of `kind` at `guiLevel` in the parent's scene with the listener, tag and caption
// key, attached to `parent` at (x, y): it follows the parent's rotation and visibility, takes its
// colour and goes with it. Null when the parent is null.
ButtonWithText* AddDialogButton(BaseGameObj* parent, float x, float y, ObjMouseListener* listener,
                                const std::wstring& captionKey, int tag, int kind, int guiLevel);

// A dialog caption: centred brown text in "FONT_Georgia32" at size 30, letter spacing 3, attached
// pixel-aligned to `dialog` at (x, y), taking only its alpha.
Text* AddDialogText(QuenScene* scene, int guiLevel, BaseGameObj* dialog, float x, float y,
                    const std::wstring& key);

// Makes a caption button draw only its caption and glow: the picture is hidden, the light stops
// following the button's visibility and the caption moves over to the dialog at the same place.
// Nothing for an object that is not a caption button.
void PrepareDialogButton(BaseGameObj* button, BaseGameObj* dialog);

} // namespace Tide
