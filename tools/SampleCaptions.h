#pragma once
#include "tools/SampleCanvas.h"

#include <span>
#include <string>

namespace sampledata {

// The words on the sample tree's buttons. The real art carries a button's words in its pictures, so
// the placeholders do too: every picture a button shows (normal, hover and pressed) names what the
// button does, in words a player understands.
struct SampleCaption {
    const char* picture; // image id without "IMAGE_"
    const char* caption;
};

// A button that shows nothing of its own until the pointer is over it (a hover glow, or a caption
// button whose picture a dialog hides): its shape and words are part of the picture beneath it, at
// the button's place on the screen.
struct SampleBackdropButton {
    const char* backdrop;      // image id of the picture beneath, without "IMAGE_"
    const char* caption;       // empty: the button's own caption text shows, the backdrop gives the shape
    float x, y, width, height; // the button's box on the screen, in design pixels (centre and size)
    bool plate = true;         // false: only the words, a label beside a control
};

// Every picture of a button and its caption.
std::span<const SampleCaption> SampleButtonCaptions();
// Every button (and label) drawn into the picture beneath it.
std::span<const SampleBackdropButton> SampleBackdropButtons();
// The caption of a button picture; empty when the picture is not a button's.
std::string SampleCaptionOf(const std::string& picture);

// The packaged TrueType font the captions, the journal, the map and the guide are drawn with; empty
// when it cannot be read. Read once: every labelled picture of the tree draws with it.
const std::string& SampleCaptionFont();
// The whole of a file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Colours of a caption plate: a light face, a dark edge and dark words.
inline constexpr Rgb kCaptionFace{240, 226, 188};
inline constexpr Rgb kCaptionEdge{96, 60, 24};
inline constexpr Rgb kCaptionInk{60, 30, 10};

// The "Back" plate over a mini-game's way back, in design pixels: right of the panel's reset button,
// above the closed inventory panel, where the back catcher answers whether the game runs (on the
// mini-game panel's picture) or waits for its part (on the game's own background).
inline constexpr int kWayBackPlateLeft = 854, kWayBackPlateTop = 651;
inline constexpr int kWayBackPlateWidth = 68, kWayBackPlateHeight = 42;

// The shape drawn beneath a button whose own caption text shows (light words): a dark plate.
inline constexpr Rgb kShapeFace{110, 70, 40};
inline constexpr Rgb kShapeEdge{220, 180, 100};

// A button picture: a light plate with a dark edge and the caption in the middle; `face` tints the
// plate (hover and pressed pictures are told apart by it), `ink` colours the words.
Canvas CaptionedButton(const std::string& ttf, int width, int height, const std::string& caption,
                       Rgb face = kCaptionFace, Rgb ink = kCaptionInk);

// A plate with its caption drawn into `canvas` at (x, y), w x h: what `CaptionedButton` draws on a
// picture of its own, for pictures holding several states side by side.
void DrawCaptionPlate(Canvas& canvas, const std::string& ttf, int x, int y, int width, int height,
                      const std::string& caption, Rgb face = kCaptionFace, Rgb ink = kCaptionInk);

// The light a button shows under the pointer when it is added to what lies beneath: a soft warm
// glow, dim enough that the words beneath stay dark against their lit plate.
Canvas CaptionGlow(int width, int height);
// A soft glow of `colour` over an ellipse filling the picture: `alpha` at its middle, fading out
// before the picture's edge, so that a light added over a page cuts no line through it.
Canvas SoftGlow(int width, int height, Rgb colour, int alpha);
inline constexpr Rgb kGlowColour{120, 100, 60};
inline constexpr int kGlowAlpha = 160; // at the glow's middle

// The light a button shows under the pointer when it is drawn over the button: a halo along the
// light's edge, `band` pixels wide, clear inside, so that it never covers the button's words.
Canvas CaptionHalo(int width, int height, Rgb colour, int band);

// Where a picture with buttons on it lies on the screen, in design pixels (centre and size).
struct SampleBackdrop {
    const char* picture; // image id without "IMAGE_"
    float x, y, width, height;
};
std::span<const SampleBackdrop> SampleBackdrops();

// Draws the buttons that lie on `backdrop` into `canvas`, the placeholder of that picture (of any
// size: the buttons' boxes are scaled from the picture's box on the screen). Nothing for a picture
// without buttons.
void DrawBackdropButtons(Canvas& canvas, const std::string& ttf, const std::string& backdrop);

} // namespace sampledata
