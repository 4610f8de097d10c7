/*
 * Builds caption buttons and texts for dialogs and places them at points given in scene
 * coordinates. Each such point goes through WorldToLocal of the dialog or parent first, because
 * attaching needs an offset and not a scene position. So the parent must already stand at its
 * final place when these helpers are called. PrepareDialogButton is a second step for a button
 * that already has its caption and light.
 */
#include "menus/DialogHelpers.h"

#include "framework/Text.h"
#include "menus/ButtonWithText.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

// The scene an object lives in. The object keeps it to itself; a pointer to the member taken through
// a derived class reads it without widening the object's interface.
struct SceneOfObject : BaseGameObj {
    static ObjScene* Get(const BaseGameObj& obj) { return obj.*(&SceneOfObject::mScene); }
};

} // namespace

ButtonWithText* AddDialogButton(BaseGameObj* parent, float x, float y, ObjMouseListener* listener,
                                const std::wstring& captionKey, int tag, int kind, int guiLevel) {
    if (parent == nullptr) return nullptr;
    // The button needs a QuenScene; a parent living in another kind of scene, or in none, gives
    // null just as a null parent does.
    auto* scene = dynamic_cast<QuenScene*>(SceneOfObject::Get(*parent));
    if (scene == nullptr) return nullptr;
    auto* button = new ButtonWithText(kind, guiLevel, scene);
    button->SetMouseListener(listener);
    button->buttonTag = tag;
    button->GetCaption()->SetTextId(captionKey);
    const FPoint at = parent->WorldToLocal(x, y);
    button->AttachTo(parent, true, true, true, true, at.x, at.y);
    return button;
}

Text* AddDialogText(QuenScene* scene, int guiLevel, BaseGameObj* dialog, float x, float y,
                    const std::wstring& key) {
    auto* text = new Text(scene);
    text->SetSize(10.0f, 10.0f);
    scene->AddToRender(text, guiLevel);
    text->SetInheritAlphaOnly(true);
    if (dialog != nullptr) {
        const FPoint at = dialog->WorldToLocal(x, y);
        text->AttachToPixelAligned(dialog, true, true, true, at.x, at.y);
    } else {
        text->SetPosition(x, y);
    }
    text->SetTextId(key);
    text->SetAlignment(1);
    // Only the colour changes; the alpha the text already has is passed back in.
    text->SetColor(56, 36, 10, text->GetColor().a);
    text->SetFont(std::string("FONT_Georgia32"), 30.0f);
    text->SetSpacing(3.0f);
    return text;
}

void PrepareDialogButton(BaseGameObj* button, BaseGameObj* dialog) {
    auto* captioned = dynamic_cast<ButtonWithText*>(button);
    if (captioned == nullptr) return;
    if (AnimSprite* light = captioned->GetLight()) {
        // Attached again in the same place, no longer following the button's visibility.
        const FPoint at = captioned->WorldToLocal(light->GetX(), light->GetY());
        light->Detach();
        light->AttachTo(captioned, true, false, false, true, at.x, at.y);
    }
    captioned->SetVisible(false);
    Text* caption = captioned->GetCaption();
    if (dialog != nullptr && caption != nullptr) {
        // The same point is now measured from the dialog, so the caption keeps its place on screen
        // while its parent changes from button to dialog.
        const FPoint at = dialog->WorldToLocal(caption->GetX(), caption->GetY());
        caption->Detach();
        caption->SetInheritAlphaOnly(true);
        caption->AttachToPixelAligned(dialog, true, true, true, at.x, at.y);
        // The caption takes the dialog's visibility now, since its button has just been hidden.
        caption->SetVisible(dialog->IsVisible());
    }
}

} // namespace Tide
