/*
 * Builds a framed number, slides it down into view and later slides it out and removes it. The
 * kind selects a table of picture, fonts, colour and positions, and the text is attached to the
 * frame so that one movement carries both. Two timers run in sequence, arrival and then leaving,
 * and both ways out meet in Leave.
 */
#include "extras/LilyCongratulationCounter.h"

#include "extras/Lily.h"
#include "framework/EaseType.h"
#include "framework/Text.h"
#include "scenes/QuenScene.h"

#include <cstdio>

namespace Tide {

namespace {

// The look of one kind, in scene coordinates. The frame is first placed at frameY to line up the
// text, but comes to rest at restingY; outlineFont is null where the text has no outline.
struct CounterLook {
    const char* frameImage;
    float frameX, frameY, frameWidth, frameHeight;
    const char* font;
    const char* outlineFont;
    int red, green, blue;
    float textX, textY;
    float restingY;
};

constexpr CounterLook kTurtleLook{"IMAGE_Turtle_turtle-object-score-window_f",
                                  242,
                                  95,
                                  234,
                                  100,
                                  "FONT_GEORGIA18",
                                  nullptr,
                                  24,
                                  14,
                                  2,
                                  304,
                                  87,
                                  85};
constexpr CounterLook kMoneyLook{"IMAGE_GUI-MENU-MenuDolphin_frame_f",
                                 1131,
                                 77,
                                 292,
                                 142,
                                 "FONT_MINION24",
                                 "FONT_MINION24_OUTLINE",
                                 237,
                                 217,
                                 143,
                                 1100,
                                 87,
                                 59};
constexpr float kFontSize = 22.0f;
constexpr float kTextWidth = 60.0f, kTextHeight = 2.0f;

std::wstring CounterText(int count, int kind) {
    // Two ints of at most 11 characters, the slash and the terminator need 24 characters, so 32
    // are enough. A third turtle symbol gives "3/35".
    char text[32];
    if (kind == kLilyTurtleSymbol)
        std::snprintf(text, sizeof text, "%d/%d", count, Lily::kTurtleGoal);
    else
        std::snprintf(text, sizeof text, "%d", count);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

} // namespace

LilyCongratulationCounter::LilyCongratulationCounter(QuenScene* scene, int count, bool selfClosing, int kind)
    : AnimSprite(scene), m_selfClosing(selfClosing) {
    mTypeTag = L"LilyCongratulationCounter";
    // Only money gets the money look here, while CounterText writes the fraction only for turtle
    // symbols. A new kind has to be considered in both places.
    const CounterLook& look = kind == kLilyMoneyShell ? kMoneyLook : kTurtleLook;
    SetImage(std::string(look.frameImage));
    Place(0, look.frameX, look.frameY, look.frameWidth, look.frameHeight);
    scene->AddToRender(this, 0);

    m_text = new Text(scene);
    m_text->Place(0, look.textX, look.textY, kTextWidth, kTextHeight);
    scene->AddToRender(m_text, 0);
    m_text->SetFont(std::string(look.font), kFontSize);
    if (look.outlineFont != nullptr) m_text->SetOutlineFont(std::string(look.outlineFont));
    m_text->SetColor(look.red, look.green, look.blue, 255);
    m_text->SetAlignment(1);
    m_text->SetText(CounterText(count, kind));
    m_text->SetInheritAlphaOnly(true);
    // Measured while the frame still stands at its table position, so it must come before the move
    // off screen. For turtle symbols the text lies 8 above the frame's centre, 87 against 95.
    const FPoint at = WorldToLocal(look.textX, look.textY);
    m_text->AttachTo(this, false, false, true, true, at.x, at.y);

    // In from above the screen.
    SetPosition(look.frameX, -GetHeight());
    // The start is one full height above the top edge: the turtle frame, 100 high, travels from
    // -100 to 85.
    MoveToEased(Linear, kSlideSeconds, look.frameX, look.restingY);
    SetTimer(kSlideSeconds, kTimerArrived);
}

LilyCongratulationCounter::~LilyCongratulationCounter() = default;

void LilyCongratulationCounter::OnTimer(int id) {
    if (id == kTimerArrived) {
        // Started on arrival, so a self-closing counter begins to leave 4.4 s after it was made.
        SetTimer(kShownSeconds, kTimerLeave);
    } else if (id == kTimerLeave) {
        if (m_selfClosing) Leave();
    } else {
        AnimSprite::OnTimer(id);
    }
}

void LilyCongratulationCounter::SlideOut() {
    if (!m_selfClosing) Leave();
}

void LilyCongratulationCounter::Leave() {
    // A second call would restart the slide and the removal.
    if (m_leaving) return;
    m_leaving = true;
    MoveToEased(Linear, kSlideSeconds, GetX(), -GetHeight());
    // Removal waits as long as the slide, so the counter is out of view by then.
    RemoveAfter(kSlideSeconds);
}

} // namespace Tide
