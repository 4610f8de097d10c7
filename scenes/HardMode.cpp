/*
 * Builds and runs the dialog where the player picks a difficulty. Three boxes choose one mode
 * between them and a fourth switches interactive mode on its own. A click on a box takes effect at
 * once, and RefreshButtons then redraws the boxes from the current settings, so OK has no choice
 * left to store: it deals with the tutorial, fades the dialog and tells the listener. The OK
 * button maker has to be set before a dialog is constructed, the tutorial skipper only before OK
 * is pressed.
 */
#include "scenes/HardMode.h"

#include "core/NamedValueStore.h"
#include "framework/EaseType.h"
#include "framework/ObjMouseListener.h"
#include "framework/Text.h"
#include "framework/TextML.h"
#include "scenes/DifficultyMode.h"
#include "scenes/HardModeListener.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr float kFadeTime = 0.2f;
constexpr int kTicked = 0;
constexpr int kEmpty = 1;
constexpr int kOkNormal = 0;
constexpr int kOkHover = 1;
constexpr int kOkPressed = 2;
constexpr int kCentred = 1;
constexpr const wchar_t* kTextFont = L"FONT_GEORGIA18";

struct BoxPlace {
    float x, y;
};
// Row i places m_boxes[i], in the same coordinates as the dialog's own position.
constexpr BoxPlace kBoxPlaces[HardMode::kBoxCount] = {{834, 251}, {834, 346}, {834, 437}, {836, 538}};

// The blocker only has to catch the pointer.
ObjMouseListener& DoNothingListener() {
    // One static listener serves every dialog, so the pointer a blocker holds stays valid after
    // the constructor returns.
    static ObjMouseListener listener;
    return listener;
}

// Both hooks are shared by all dialogs and may stay null: the constructor then uses
// MakeStandInOkButton, and OnOk makes no skipper call.
HardMode::OkButtonMaker gOkButtonMaker = nullptr;
HardMode::TutorialSkipper gTutorialSkipper = nullptr;

AnimSprite* MakeStandInOkButton(QuenScene& scene, int guiLevel, const std::wstring& captionKey) {
    auto* button = new AnimSprite(&scene);
    scene.AddToRender(button, guiLevel);
    auto* caption = new Text(&scene);
    scene.AddToRender(caption, guiLevel);
    caption->SetAlignment(kCentred);
    caption->SetTextId(captionKey);
    caption->AttachTo(button, false, false, true, true, 0.0f, 0.0f);
    return button;
}

// Attached children follow the dialog's fade but keep their own colours.
void Attach(BaseGameObj* child, BaseGameObj* dialog, float x, float y, bool pixelAligned) {
    // Callers give scene coordinates, which are converted against the dialog, so the dialog must
    // have its position and size before its first child is attached.
    const FPoint at = dialog->WorldToLocal(x, y);
    child->SetInheritAlphaOnly(true);
    if (pixelAligned)
        child->AttachToPixelAligned(dialog, false, false, true, at.x, at.y);
    else
        child->AttachTo(dialog, false, false, true, true, at.x, at.y);
}

} // namespace

void HardMode::SetOkButtonMaker(OkButtonMaker maker) {
    gOkButtonMaker = maker;
}

void HardMode::SetTutorialSkipper(TutorialSkipper skipper) {
    gTutorialSkipper = skipper;
}

// ---- Construction ----

HardMode::HardMode(QuenScene* scene, HardModeListener* listener)
    : AnimSprite(scene), m_listener(listener), m_quenScene(scene) {
    mTypeTag = L"HardMode";
    scene->SetGuiLevel(kGuiLevel);
    SetImage(L"IMAGE_difficultylevel_difficulty-back_f");
    SetPosition(652.0f, 335.0f);
    SetSize(542.0f, 638.0f);
    scene->AddToRender(this, kGuiLevel);

    m_blocker = new BaseGameObj(scene);
    m_blocker->SetPosition(640.0f, 384.0f);
    // A hundred times 1280 by 768, centred on 640, 384, so the pointer cannot get past its edges
    // on screen.
    m_blocker->SetSize(128000.0f, 76800.0f);
    m_blocker->SetLayer(0);
    m_blocker->SetMouseListener(&DoNothingListener());
    m_blocker->SetClickable(true);
    scene->AddToRenderRelative(m_blocker, this, false);
    Attach(m_blocker, this, 640.0f, 384.0f, false);

    m_okButton =
        (gOkButtonMaker != nullptr ? gOkButtonMaker : MakeStandInOkButton)(*scene, kGuiLevel, L"TT_OK");
    // A maker may return null; the dialog then has no OK button, which is why the other methods
    // test for it too.
    if (m_okButton != nullptr) {
        m_okButton->SetSize(196.0f, 56.0f);
        m_okButton->SetMouseListener(&m_okListener);
        Attach(m_okButton, this, 652.0f, 603.0f, false);
    }

    for (int i = 0; i < kBoxCount; ++i) {
        auto* box = new AnimSprite(scene);
        scene->AddToRender(box, kGuiLevel);
        box->SetImage(L"IMAGE_options_checkbutton");
        box->SetSize(22.0f, 20.0f);
        box->SetMouseListener(&m_modeListener);
        Attach(box, this, kBoxPlaces[i].x, kBoxPlaces[i].y, false);
        m_boxes[i] = box;
    }
    // Must follow the loop, as it uses all the boxes.
    RefreshButtons();

    AddText(false, L"GAME_MODE_CAPTION", 24, 400, 653, 157, 161, 0, 0, 1.2f);
    AddText(false, L"GAME_MODE_CASUAL_CAPTION", 20, 400, 648, 204, 42, 13, 86, 1.2f);
    AddText(false, L"GAME_MODE_ADVANCED_CAPTION", 20, 400, 648, 298, 42, 13, 86, 1.2f);
    AddText(false, L"GAME_MODE_HARDCORE_CAPTION", 20, 400, 652, 391, 42, 13, 86, 1.2f);
    AddText(false, L"GAME_MODE_INTERACTIVE_CAPTION", 20, 400, 652, 483, 42, 13, 86, 1.2f);
    // Each line 15 pixels below its title, whose letters would otherwise touch its own (the
    // line's box is drawn from its top).
    AddText(true, L"GAME_MODE_CASUAL_TEXT", 15, 380, 619, 219, 44, 20, 6, 0.0f);
    // The advanced text's box is wider than the others'; the layout was made with it so.
    AddText(true, L"GAME_MODE_ADVANCED_TEXT", 15, 400, 625, 313, 44, 20, 6, 0.0f);
    AddText(true, L"GAME_MODE_HARDCORE_TEXT", 15, 380, 623, 406, 44, 20, 6, 0.0f);
    AddText(true, L"GAME_MODE_INTERACTIVE_TEXT", 15, 380, 624, 498, 44, 20, 6, 0.0f);

    // Starts invisible and fades in; the attached children follow.
    SetAlpha(0);
    FadeTo(255, kFadeTime, Linear);
}

void HardMode::AddText(bool multiLine, const wchar_t* key, float fontSize, float width, float x, float y,
                       int red, int green, int blue, float spacing) {
    Text* text = multiLine ? new TextML(mScene) : new Text(mScene);
    mScene->AddToRender(text, kGuiLevel);
    text->SetFont(kTextFont, fontSize);
    text->SetAlignment(kCentred);
    text->SetSize(width, 5.0f);
    text->SetColor(red, green, blue, 255);
    // Zero means that the text keeps its own spacing, as the four description texts do.
    if (spacing > 0.0f) text->SetSpacing(spacing);
    text->SetTextId(key);
    text->SetPosition(x, y);
    Attach(text, this, x, y, true);
}

// ---- Choosing ----

void HardMode::RefreshButtons() {
    for (AnimSprite* box : m_boxes)
        box->SetCel(kEmpty);
    // The mode number is used directly as a box index, so the mode values must match the order of
    // the boxes. Interactive mode is ticked separately, so two boxes can be ticked at once.
    m_boxes[GetHardMode()]->SetCel(kTicked);
    if (IsInteractiveModeEnabled()) m_boxes[kInteractiveBox]->SetCel(kTicked);
}

// Clicking the current mode again just sets it again, so one mode stays chosen; the interactive
// box toggles.
void HardMode::OnModeButton(BaseGameObj* box) {
    if (box == m_boxes[kCasualBox])
        SetHardMode(kHardModeCasual);
    else if (box == m_boxes[kAdvancedBox])
        SetHardMode(kHardModeAdvanced);
    else if (box == m_boxes[kHardcoreBox])
        SetHardMode(kHardModeHardcore);
    else if (box == m_boxes[kInteractiveBox])
        SetInteractiveModeEnabled(!IsInteractiveModeEnabled());
    RefreshButtons();
}

void HardMode::OnOk() {
    if (m_okButton != nullptr) m_okButton->SetCel(kOkPressed);
    if (DoesModeSkipTutorial(GetHardMode())) {
        // The skipper is optional, but the profile flag is set either way for a mode that skips
        // the tutorial.
        if (gTutorialSkipper != nullptr) gTutorialSkipper();
        SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
    }
    FadeTo(0, kFadeTime, Linear);
    // Called as the fade starts, not when it ends, so the dialog is still on screen at this point.
    if (m_listener != nullptr) m_listener->OnModeChosen();
}

// ---- Listeners ----

void HardMode::MyButtonListener::OnLeftButtonDown(BaseGameObj*, float, float) {
    // OK acts on the press, while the mode boxes act on the release.
    m_dialog.OnOk();
}

void HardMode::MyButtonListener::OnMouseEnter(BaseGameObj*) {
    if (m_dialog.m_okButton != nullptr) m_dialog.m_okButton->SetCel(kOkHover);
}

void HardMode::MyButtonListener::OnMouseLeave(BaseGameObj*) {
    if (m_dialog.m_okButton != nullptr) m_dialog.m_okButton->SetCel(kOkNormal);
}

void HardMode::ModeButtonListener::OnLeftButtonUp(BaseGameObj* obj, float, float) {
    // One listener serves all four boxes; the object passed on tells OnModeButton which was
    // clicked.
    m_dialog.OnModeButton(obj);
}

} // namespace Tide
