/*
 * Runs the frame around a mini-game: panel, caption, info and reset buttons, hint button and
 * stored state. The constructor builds the panel and its parts; InitScene reads the saved state
 * and passes it to SetGameState, which stores it, fits the hint button to it and shows either the
 * game panel or the inventory. Skipping goes through SetGameState as well. DeleteObject clears the
 * members that point at deleted scene objects, so the other methods have to allow for null.
 */
#include "scenes/MiniGameSceneBase.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HintButtonBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/MiniGameSceneBaseDialog.h"
#include "scenes/MotionCatcherTeleport.h"

#include <algorithm>

namespace Tide {

namespace {

// The panel caption: the game's title or rules in warm gold, left of the panel's centre.
constexpr const char* kCaptionFont = "FONT_Arial16Italics";
constexpr float kCaptionSize = 16.0f;
constexpr int kCaptionAlignment = 1;
constexpr float kCaptionSpacing = 2.0f;
constexpr float kCaptionWidth = 600.0f;
constexpr float kCaptionHeight = 20.0f;
constexpr float kCaptionOffsetX = -100.0f;
constexpr float kCaptionParkedX = 0.0f;
constexpr float kCaptionParkedY = -1000.0f;

// The buttons and their lights, by their offset below the panel's centre.
struct ButtonPlace {
    const char* image;
    // `x` is a scene coordinate as it stands; only `below` is relative, added to the panel's y
    // when the button is made.
    float x, below, width, height;
};
constexpr ButtonPlace kResetButton{"IMAGE_MenuInventory_mg-button-reset_f", 762.0f, 38.0f, 174.0f, 88.0f};
constexpr ButtonPlace kResetLight{"IMAGE_MenuInventory_mg-button-reset-light_lm2", 759.0f, 27.0f, 194.0f,
                                  104.0f};
constexpr ButtonPlace kInfoButton{"IMAGE_MenuInventory_mg-button-info_f", 509.0f, 37.0f, 174.0f, 90.0f};
constexpr ButtonPlace kInfoLight{"IMAGE_MenuInventory_mg-button-info-light_lm2", 509.0f, 27.0f, 194.0f,
                                 104.0f};

// A null scene gives false too, since the cast passes null through.
bool IsMiniGameScene(ObjScene* scene) {
    return dynamic_cast<MiniGameSceneBase*>(scene) != nullptr;
}

} // namespace

// ---- Construction ----

MiniGameSceneBase::MiniGameSceneBase(TideAppBase* app, const std::string& backSceneId, bool winInScene)
    : KeySceneBase(app, backSceneId, false), m_winInScene(winInScene) {
    // Objects carried about a mini-game leave its panel where it is.
    DreamInteractiveObjExt::SetMiniGameQuery(&IsMiniGameScene);

    // The panel waits below the screen until the game runs.
    m_panel = new AnimSprite(this);
    m_panel->SetSize(kPanelWidth, kPanelHeight);
    // Exactly one panel height below the shown place; ShowGamePanel sets the same start again
    // before it slides the panel in.
    m_panel->SetPosition(kPanelX, kPanelY + kPanelHeight);
    m_panel->SetLayer(0);
    AddToRender(m_panel, kHudLevel);
    KeepHudObject(m_panel);

    // Added to the scene first: its font is set for the HUD level's view.
    m_caption = new TextML(this);
    m_caption->SetLayer(0);
    AddToRender(m_caption, kHudLevel);
    m_caption->SetFont(std::string(kCaptionFont), kCaptionSize);
    m_caption->SetAlignment(kCaptionAlignment);
    m_caption->SetSpacing(kCaptionSpacing);
    m_caption->SetSize(kCaptionWidth, kCaptionHeight);
    m_caption->SetColor(255, 202, 105, 255);
    m_caption->AttachToPixelAligned(m_panel, false, false, false, kCaptionOffsetX, 0.0f);
    m_caption->SetPosition(kCaptionParkedX, kCaptionParkedY);
    // Hidden until ShowGamePanel turns it on.
    m_caption->SetVisible(false);
    KeepHudObject(m_caption);

    // Both buttons and their lights ride on the panel.
    auto makeButton = [this](const ButtonPlace& button, const ButtonPlace& light) {
        // The panel is still parked at this point, so the parts are placed against its current y
        // and not against kPanelY.
        const float panelY = m_panel->GetY();
        auto* made =
            new Button(this, {button.image, button.x, panelY + button.below, button.width, button.height},
                       {light.image, light.x, panelY + light.below, light.width, light.height});
        for (BaseGameObj* part :
             {static_cast<BaseGameObj*>(made), static_cast<BaseGameObj*>(made->GetLight())}) {
            // The parts are created in scene coordinates. Converting to the panel's local ones
            // before attaching keeps each part where it was placed and lets it slide along with
            // the panel.
            const FPoint local = m_panel->WorldToLocal(part->GetX(), part->GetY());
            part->AttachTo(m_panel, false, false, false, true, local.x, local.y);
            KeepHudObject(part);
        }
        return made;
    };
    m_resetButton = makeButton(kResetButton, kResetLight);
    m_infoButton = makeButton(kInfoButton, kInfoLight);

    // The back catcher leaves the HUD level for the world, where the panel covers it.
    if (m_backCatcher != nullptr) {
        // Left in this list, the catcher would still be treated as a HUD object after its move to
        // level 0.
        std::erase(m_hudObjects, static_cast<BaseGameObj*>(m_backCatcher));
        RemoveFromRender(m_backCatcher);
        m_backCatcher->StoreLayer(0);
        m_backCatcher->SetPosition(kBackX, kBackY);
        m_backCatcher->SetSize(kBackWidth, kBackHeight);
        AddToRender(m_backCatcher, 0);
    }
}

// The panel, its parts, the hint button and an open dialog go with the scene's HUD objects; the
// back catcher with its world objects. The game's registered members are gone by now.
MiniGameSceneBase::~MiniGameSceneBase() {
    m_forgets.Clear();
}

void MiniGameSceneBase::DeleteObject(BaseGameObj* obj) {
    // The pointers are dropped before the base class deletes the object, so later calls find null
    // and not a dead object. The hint button is matched through the object it wraps, because
    // m_puzzleButton is not itself the scene object.
    m_forgets.Forget(obj);
    if (obj != nullptr) {
        if (m_puzzleButton != nullptr && obj == m_puzzleButton->GetButtonObject()) m_puzzleButton = nullptr;
        if (obj == static_cast<BaseGameObj*>(m_backCatcher)) m_backCatcher = nullptr;
        if (obj == m_panel) m_panel = nullptr;
        if (obj == m_caption) m_caption = nullptr;
        if (obj == m_infoButton) m_infoButton = nullptr;
        if (obj == m_resetButton) m_resetButton = nullptr;
        if (obj == m_dialog) m_dialog = nullptr;
    }
    KeySceneBase::DeleteObject(obj);
}

// ---- Frames and loading ----

void MiniGameSceneBase::UpdateScene(double gameClock) {
    KeySceneBase::UpdateScene(gameClock);
    // The height follows the caption's text block on each update, while the width is kept.
    if (m_caption != nullptr) m_caption->SetSize(m_caption->GetWidth(), m_caption->GetBlockHeight());
}

void MiniGameSceneBase::InitScene() {
    KeySceneBase::InitScene();
    // A scene with no stored state starts locked.
    int state = GetSceneInt(kStateKey, kLocked);
    // A game skipped last time comes back handed over.
    if (state == kSkipped) state = kHandedBack;
    // Set before the call so that SetGameState sees no change of state: restoring a solved game
    // then neither advances the achievement nor plays the win sound again.
    m_gameState = state;
    SetGameState(state);
}

bool MiniGameSceneBase::WasSkipped() {
    return GetSceneBool(kSkippedKey, false);
}

// ---- The game state ----

void MiniGameSceneBase::SetGameState(int state) {
    const int old = m_gameState;
    // Counts only the step into kSolved, and not for a game that was skipped.
    if (state == kSolved && old != kSolved && !WasSkipped())
        AdvanceAchievement(kSolvedCounter, kSolvedShowMode);
    // Skipping a running game plays this sound too, since it also leaves kPlaying.
    if (old == kPlaying && (state == kSolved || state == kSkipped || state == kHandedBack))
        PlaySound(kWinSound);
    m_gameState = state;
    SetSceneInt(kStateKey, state);
    UpdateHintButton();
    if (state == kPlaying) {
        UpdateHintButton();
        HideInventory();
        ShowGamePanel();
        return;
    }
    // Has to come after UpdateHintButton, which activates a skip button in some of these states;
    // here it ends up inactive and deaf to the mouse. A button in hint mode is left alone.
    ResetHintButton();
    // The inventory returns when the game is locked, handed back or solved within the scene. With
    // m_winInScene set, a skip gives kSkipped and keeps the game panel up; on the next load
    // InitScene turns that into kHandedBack and the inventory appears.
    if (state == kLocked || state == kHandedBack || (state == kSolved && m_winInScene)) {
        ShowInventory();
        ShowInventoryPanel();
    } else {
        HideInventory();
        ShowGamePanel();
    }
}

void MiniGameSceneBase::Skip() {
    // The flag has to be set first: SetGameState reads it through WasSkipped, and a skip that ends
    // in kSolved would otherwise advance the achievement.
    SetSceneBool(kSkippedKey, true);
    SetGameState(m_winInScene ? kSkipped : kSolved);
}

// ---- Hint button ----

void MiniGameSceneBase::CreateHintButton(bool hintMode) {
    // A skip button gets the location name and an underscore as its prefix, so a location "Attic"
    // gives "Attic_"; a hint button gets none.
    const std::wstring prefix = hintMode ? std::wstring() : StringToWString(GetLocationName()) + L"_";
    m_puzzleButton = KeySceneHud::Get().CreatePuzzleHintButton(*this, this, hintMode, prefix);
    // The overlays that pause the scene find it where a location keeps its hint button.
    m_hintButton = m_puzzleButton != nullptr ? m_puzzleButton->GetButtonObject() : nullptr;
    if (m_hintButton != nullptr) KeepHudObject(m_hintButton);
}

// Needs a non-null m_puzzleButton, which UpdateHintButton checks beforehand. The old button stops
// taking the mouse at once but stays for kOldButtonDelay. By the time it is deleted m_puzzleButton
// refers to its successor, so DeleteObject does not clear the new one.
void MiniGameSceneBase::ReplaceHintButton(bool hintMode) {
    if (BaseGameObj* old = m_puzzleButton->GetButtonObject()) {
        old->SetMouseEnabled(false);
        old->RemoveAfter(kOldButtonDelay);
    }
    CreateHintButton(hintMode);
}

void MiniGameSceneBase::UpdateHintButton() {
    const int state = m_gameState;
    const bool solvedInScene = state == kSolved && m_winInScene;
    if (m_puzzleButton == nullptr) {
        // The first button takes its kind from the state: a hint button when the game is locked,
        // handed back or solved in the scene, otherwise a skip button, as during play.
        CreateHintButton(state == kHandedBack || state == kLocked || solvedInScene);
        return;
    }
    // An existing button is replaced only when its kind no longer fits: a skip button once the
    // game is over and the scene goes on, a hint button once play begins.
    const bool hintMode = m_puzzleButton->IsHintMode();
    if ((state == kHandedBack || solvedInScene) && !hintMode) {
        ReplaceHintButton(true);
    } else if (state == kPlaying && hintMode) {
        ReplaceHintButton(false);
    } else if ((state == kLocked || state == kSkipped || (state == kSolved && !m_winInScene)) && !hintMode) {
        m_puzzleButton->SetActive(true);
        if (BaseGameObj* button = m_puzzleButton->GetButtonObject()) button->SetMouseEnabled(true);
    }
}

void MiniGameSceneBase::ResetHintButton() {
    if (m_puzzleButton == nullptr || m_puzzleButton->IsHintMode()) return;
    m_puzzleButton->SetActive(false);
    if (BaseGameObj* button = m_puzzleButton->GetButtonObject()) button->SetMouseEnabled(false);
}

bool MiniGameSceneBase::OnHintRequest(bool& handled, FPoint& point) {
    // A hint button, or none at all, leaves the request to the base scene. With a skip button the
    // request is the skip itself, and `point` stays untouched.
    if (m_puzzleButton == nullptr || m_puzzleButton->IsHintMode())
        return KeySceneBase::OnHintRequest(handled, point);
    m_puzzleButton->SetActive(false);
    Skip();
    handled = false;
    return true;
}

// ---- Panels ----

void MiniGameSceneBase::HideInventory() {
    if (m_inventoryPanel != nullptr) m_inventoryPanel->Hide();
}

void MiniGameSceneBase::ShowInventory() {
    if (m_inventoryPanel != nullptr) m_inventoryPanel->Show();
    // Moving the panel is enough, as the caption, the buttons and their lights are attached to it.
    if (m_panel != nullptr) m_panel->MoveToEased(SineInOut, kPanelSlideSeconds, kPanelAwayX, kPanelAwayY);
}

void MiniGameSceneBase::ShowGamePanel() {
    // The flag keeps repeated calls from restarting the slide. The code after this block still
    // runs each time, from back to front: caption, each light beneath its button, then the HUD
    // buttons and the hint button.
    if (!m_gamePanelShown && m_panel != nullptr) {
        m_gamePanelShown = true;
        BringToFront(m_panel);
        // The constructor made the panel without a picture; it gets one here, just before it comes
        // into view.
        m_panel->SetImage(std::string(kPanelImage));
        m_panel->SetSize(kPanelWidth, kPanelHeight);
        m_panel->SetPosition(kPanelX, kPanelY + kPanelHeight);
        m_panel->MoveToEased(SineInOut, kPanelSlideSeconds, kPanelX, kPanelY);
    }
    if (m_caption != nullptr) {
        BringToFront(m_caption);
        m_caption->SetVisible(true);
    }
    for (Button* button : {m_infoButton, m_resetButton}) {
        if (button == nullptr) continue;
        button->SetVisible(true);
        BringToFront(button->GetLight());
        BringToFront(button);
    }
    BringHudToFront();
    PlaceBackCatcher();
}

void MiniGameSceneBase::ShowInventoryPanel() {
    BringHudToFront();
    PlaceBackCatcher();
}

void MiniGameSceneBase::BringHudToFront() {
    KeySceneHud::Get().BringHudButtonsToFront(*this);
    if (m_puzzleButton != nullptr) m_puzzleButton->BringToFront();
}

// Puts the catcher back to the place and size the constructor gave it.
void MiniGameSceneBase::PlaceBackCatcher() {
    if (m_backCatcher == nullptr) return;
    m_backCatcher->SetPosition(kBackX, kBackY);
    m_backCatcher->SetSize(kBackWidth, kBackHeight);
}

void MiniGameSceneBase::OnPanelButton(Button* button) {
    if (button == nullptr) return;
    if (button == m_infoButton) {
        // One dialog at a time: while m_dialog is set, further clicks on the info button do
        // nothing. The dialog shows the caption's text, or an empty one if the caption is gone.
        if (m_dialog == nullptr)
            m_dialog = new Dialog(this, m_caption != nullptr ? m_caption->GetText() : L"");
    } else if (button == m_resetButton && m_gameState == kPlaying) {
        Reset();
    }
}

void MiniGameSceneBase::OnDialogClosed(Dialog* dialog) {
    // A report from a dialog other than the current one changes nothing; clearing the pointer lets
    // the info button open a new one.
    if (dialog == m_dialog) m_dialog = nullptr;
}

} // namespace Tide
