#pragma once
#include "framework/Sprite.h"

#include <string>

namespace Tide {

class TextML;

// The message line at the top edge of a playable scene, through which the player character
// comments: a dark backing (this sprite) with a wrapping text, in the HUD level. A text fades in,
// stays until the next click and fades out. The playable scene makes one and owns it.
//
// Scene code reaches it through the static operations, which act on the line made last. That line
// is forgotten as soon as it is removed from its scene or deleted, so a call made after its scene
// has gone (or before the next scene has made its own) does nothing but log.
class HoMsg : public Sprite {
public:
    static constexpr int kHideStep = 0;
    static constexpr int kRevealStep = 2;

    explicit HoMsg(ObjScene* scene);
    ~HoMsg() override;

    // ---- Speaking ----
    // Keys are string-table keys; delays are seconds (none when 0 or less).

    // Shows a text, replacing whatever is shown or waiting.
    static void ShowText(const std::wstring& key, float delay);
    // The held item does not fit here: the scene's own remark in casual, a generic one otherwise.
    static void ShowWrongItem(const std::wstring& key, float delay);
    // A remark on taking something, chosen the same way.
    static void ShowTakeItem(const std::wstring& key, float delay);
    // Lets the line disappear: it starts fading 0.3 s later.
    static void Hide();

    // The line the static operations use, or null.
    static HoMsg* GetCurrent();
    TextML* GetText() const { return m_text; }

    // ---- Object hooks ----

    void OnTimer(int id) override;
    void OnRemovedFromScene() override;

private:
    void Show(const std::wstring& key, float delay);
    void Reveal();
    // The generic remarks are for playable scenes only, and not while one opens a close-up.
    bool TakesGenericRemarks() const;
    // Hands the text over to the scene for deletion.
    void ReleaseText();

    TextML* m_text = nullptr;
};

} // namespace Tide
