/*
 * Builds one centred, styled text and ties it to its window. The place is given in design pixels,
 * but the attachment takes an offset local to the window, so the same point is converted before
 * the text is attached.
 */
#include "hud/CompleteWindowText.h"

#include "framework/Text.h"

namespace Tide {

Text* AddCompleteWindowText(ObjScene* scene, int guiLevel, BaseGameObj* window,
                            const CompleteWindowText& place) {
    auto* text = new Text(scene);
    text->SetLayer(0);
    scene->AddToRender(text, guiLevel);
    text->SetFont(L"FONT_Georgia32", place.size);
    text->SetSpacing(place.spacing);
    text->SetAlignment(1);
    text->SetColor(61, 35, 16, 255);
    text->SetPosition(place.x, place.y);
    // The texts fade with the window and keep their own colour.
    text->SetInheritAlphaOnly(true);
    const FPoint local = window->WorldToLocal(place.x, place.y);
    text->AttachToPixelAligned(window, false, true, true, local.x, local.y);
    return text;
}

} // namespace Tide
