/*
 * Shows an explanation that holds the scene's input until it is clicked away. The constructor
 * raises the GUI level, lays the blocker under the window, fits caption and body to it and starts
 * the fade and the unlock timer. The timer connects the blocker to this object, and the first
 * accepted click then fades the window, removes both and lowers the GUI level after a delay.
 */
#include "extras/LilyCounterTutorial.h"

#include "extras/LilyCongratulationCounter.h"
#include "extras/LilyKind.h"
#include "framework/EaseType.h"
#include "framework/TextML.h"
#include "menus/DialogHelpers.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr float kTutorialCentreX = 640.0f, kTutorialCentreY = 384.0f;
// Ten times the 1280 by 768 scene in each direction, centred on it.
constexpr float kBlockerWidth = 12800.0f, kBlockerHeight = 7680.0f;
constexpr float kWindowWidth = 434.0f, kWindowHeight = 452.0f;
constexpr float kCaptionOffsetV = -0.7f;
constexpr float kCaptionSize = 25.0f;
constexpr float kBodyMargin = 90.0f;
constexpr float kBodySize = 18.0f;
constexpr float kBodyLineSpacing = 1.2f;
constexpr int kBrownR = 24, kBrownG = 14, kBrownB = 2;

struct TutorialTexts {
    const wchar_t* caption;
    const wchar_t* text;
};

TutorialTexts TextsOf(int kind) {
    switch (kind) {
    case kLilySeaInhabitant:
        return {L"TT_SEA_INHABITANT_SEA_TUTORIAL_CAPT", L"TT_SEA_INHABITANT_SEA_TUTORIAL_TEXT"};
    case kLilyMoneyShell:
        return {L"TT_MONEY_TUTORIAL_CAPT", L"TT_MONEY_TUTORIAL_TEXT"};
    // Turtle symbols use the default texts, and so would any unlisted kind.
    default:
        return {L"HIDDEN_TURTLES_SYMBOLS_CAPTION", L"HIDDEN_TURTLES_SYMBOLS_TEXT"};
    }
}

} // namespace

LilyCounterTutorial::LilyCounterTutorial(QuenScene* scene, LilyCongratulationCounter* counter, int kind)
    : AnimSprite(scene), m_quenScene(scene), m_counter(counter), m_kind(kind) {
    mTypeTag = L"LilyCounterTutorial";
    // Closing has to lower this level again, which OnMouseDown does for every kind.
    scene->SetGuiLevel(kGuiLevel);

    // Swallows every click until the window listens to it.
    m_blocker = new BaseGameObj(scene);
    m_blocker->SetName("LilyCounterTutorial_blocker");
    m_blocker->Place(0, kTutorialCentreX, kTutorialCentreY, kBlockerWidth, kBlockerHeight);
    scene->AddToRender(m_blocker, kGuiLevel);
    m_blocker->SetClickable(true);

    SetImage(std::string("IMAGE_TutorialWindow_background_f"));
    Place(0, kTutorialCentreX, kTutorialCentreY, kWindowWidth, kWindowHeight);
    scene->AddToRender(this, kGuiLevel);

    const TutorialTexts texts = TextsOf(kind);
    // Needs the window's final place and size, so it follows Place.
    const FPoint captionAt = LocalToWorld(0.0f, kCaptionOffsetV);
    m_caption = AddDialogText(scene, kGuiLevel, this, captionAt.x, captionAt.y, texts.caption);
    m_caption->SetFontSize(kCaptionSize);
    m_caption->SetColor(kBrownR, kBrownG, kBrownB, 255);

    m_body = new TextML(scene);
    // The text width is 434 - 90 = 344. The height of 10 is provisional, as the real one is known
    // only once font, text and line spacing are set; the last SetSize call takes it from the
    // laid-out block.
    m_body->SetSize(kWindowWidth - kBodyMargin, 10.0f);
    m_body->SetPosition(kTutorialCentreX, kTutorialCentreY);
    scene->AddToRender(m_body, kGuiLevel);
    m_body->SetFont(std::string("FONT_MINION24"), kBodySize);
    m_body->SetAlignment(1);
    m_body->SetTextId(texts.text);
    m_body->SetInheritAlphaOnly(true);
    m_body->AttachTo(this, false, false, true, true, 0.0f, 0.0f);
    m_body->SetColor(kBrownR, kBrownG, kBrownB, 255);
    m_body->SetLineSpacingFactor(kBodyLineSpacing);
    m_body->SetSize(m_body->GetWidth(), m_body->GetBlockHeight());

    SetAlpha(0);
    FadeTo(255, kFadeInSeconds, Linear);
    // The fade-in ends at 0.2 s, so the window is fully visible for 0.3 s before a click can close
    // it.
    SetTimer(kUnlockSeconds, kTimerUnlock);
}

LilyCounterTutorial::~LilyCounterTutorial() = default;

void LilyCounterTutorial::OnTimer(int id) {
    if (id == kTimerUnlock) {
        // The window never listens to its own mouse events, so the closing click comes through the
        // blocker.
        if (!m_closing) m_blocker->SetMouseListener(this);
        return;
    }
    AnimSprite::OnTimer(id);
}

void LilyCounterTutorial::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1 || m_closing) return;
    // Set first, so further clicks during the fade are ignored.
    m_closing = true;
    // The blocker stops taking the mouse and goes with the window.
    m_blocker->SetMouseEnabled(false);
    m_blocker->RemoveAfter(kFadeOutSeconds);
    FadeTo(0, kFadeOutSeconds, Linear);
    RemoveAfter(kFadeOutSeconds);
    if (m_kind == kLilySeaInhabitant) {
        // The reveal window below stays modal.
        m_quenScene->SetGuiLevelDelayed(1, kInputBackSeconds);
    } else {
        // The level drops 0.1 s after the fade and the removal are due, at 0.4 s against 0.3 s.
        m_quenScene->SetGuiLevelDelayed(0, kInputBackSeconds);
        // SlideOut works only on a counter made with selfClosing false. Such a counter does not
        // leave by its own timer, so it is still there when this call comes.
        if (m_counter != nullptr) m_counter->SlideOut();
    }
}

} // namespace Tide
