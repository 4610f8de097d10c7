#pragma once
#include "scenes/ForgetList.h"
#include "scenes/KeySceneBase.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class HintButtonBase;
class TextML;

// The base of every mini-game scene. It keeps the game's progress in the scene int "GAME_STATE",
// which the parent location reads: 2 locked until the missing part is applied (content's click area
// then sets 0), 0 playing, 1 solved, 3 solved by a skip in a game that goes on in its scene after
// the solution (read back as 4 on the next visit), 4 handed back to the player. It swaps the bottom
// of the screen between the inventory panel (while an item may be needed) and the mini-game panel
// with its reset and info buttons (while the game runs), turns the hint button into a skip button
// while the game runs, skips the game when that button is used, and shows the game's rules (the
// panel caption, whose text key content sets in its InitScene) in a dialog.
//
// The back catcher lies in the world level along the bottom edge, below the mini-game panel.
class MiniGameSceneBase : public KeySceneBase {
public:
    class Button;
    class Dialog;

    enum GameState { kPlaying = 0, kSolved = 1, kLocked = 2, kSkipped = 3, kHandedBack = 4 };

    static constexpr int kHudLevel = 4;
    static constexpr const wchar_t* kStateKey = L"GAME_STATE";
    static constexpr const wchar_t* kSkippedKey = L"Is_Skip_This_MG___ACHIEVE";
    static constexpr const char* kWinSound = "misc/minigame_win";
    // The achievement counter of mini-games solved without a skip, and where its pop-up may show.
    static constexpr int kSolvedCounter = 6;
    static constexpr int kSolvedShowMode = 2;
    // The mini-game panel: its place on screen, its size, the slide, the place it waits at while the
    // inventory is shown.
    static constexpr float kPanelX = 643.0f;
    static constexpr float kPanelY = 686.0f;
    static constexpr float kPanelWidth = 816.0f;
    static constexpr float kPanelHeight = 164.0f;
    static constexpr float kPanelSlideSeconds = 0.3f;
    static constexpr float kPanelAwayX = 640.0f;
    static constexpr float kPanelAwayY = kPanelHeight + 702.0f;
    static constexpr const char* kPanelImage = "IMAGE_GAME_SCENE_HIDDEN_PANEL";
    // The back catcher's place in the world level.
    static constexpr float kBackX = 640.0f;
    static constexpr float kBackY = 728.0f;
    static constexpr float kBackWidth = 572.0f;
    static constexpr float kBackHeight = 160.0f;
    // A replaced hint button goes this long after it lost the mouse.
    static constexpr float kOldButtonDelay = 0.1f;

    // `backSceneId` is the parent location the back catcher leads to. With `winInScene` a solved game
    // gives the inventory back so that the player goes on inside the mini-game scene (and a skip
    // stores 3); without it a solved game keeps its panel.
    MiniGameSceneBase(TideAppBase* app, const std::string& backSceneId, bool winInScene);
    ~MiniGameSceneBase() override;

    // ---- Overrides ----

    // The panel caption is as high as its text.
    void UpdateScene(double gameClock) override;
    // Reads "GAME_STATE" (2 when none; a stored 3 comes back as 4) and applies it without sound.
    void InitScene() override;
    // Hint mode: the location's hint. Skip mode: the button goes inactive and the game is skipped;
    // no point to show, the charge is spent.
    bool OnHintRequest(bool& handled, FPoint& point) override;
    // Forgets the object in the members the game registered (below) before the base's own.
    void DeleteObject(BaseGameObj* obj) override;

    // ---- Content hooks (in slot order) ----

    // Marks the game skipped (no achievement step for it) and solves it: 3 with the win-in-scene
    // flag, 1 without. A game's own Skip calls this first.
    virtual void Skip();
    // Puts the game's pieces back; the reset button calls it only while the game is played.
    virtual void Reset() {}
    // A developer hook that writes the game's state out; false here.
    virtual bool DumpState() { return false; }

    // ---- The game state ----

    // Stores the state and sets the screen up for it: the hint or skip button, and the mini-game
    // panel or the inventory. Solving (1) counts the no-skip achievement unless the game was
    // skipped; leaving play (0) for 1, 3 or 4 plays the win sound.
    void SetGameState(int state);
    int GetGameState() const { return m_gameState; }
    bool IsWinInScene() const { return m_winInScene; }
    static bool WasSkipped();

    // ---- Hint button and panels ----

    // Makes or replaces the hint button for the state: hint mode while an item may be needed (2, 4,
    // and 1 with the win-in-scene flag), skip mode while the game runs; a skip button of a solved or
    // locked game takes the mouse again.
    void UpdateHintButton();
    // A skip button goes inactive and deaf; a hint button is left alone.
    void ResetHintButton();
    // Slides the mini-game panel in (once a visit) and raises it, its caption, its buttons and the
    // HUD buttons; the back catcher goes to its place.
    void ShowGamePanel();
    // Raises the HUD buttons; the back catcher goes to its place.
    void ShowInventoryPanel();
    // A panel button was clicked: the info button opens the rules dialog, the reset button resets a
    // game in play.
    void OnPanelButton(Button* button);

    HintButtonBase* GetPuzzleHintButton() const { return m_puzzleButton; }
    AnimSprite* GetPanelPicture() const { return m_panel; }
    TextML* GetPanelCaption() const { return m_caption; }
    Button* GetInfoButton() const { return m_infoButton; }
    Button* GetResetButton() const { return m_resetButton; }
    Dialog* GetDialog() const { return m_dialog; }
    bool IsGamePanelShown() const { return m_gamePanelShown; }
    // The dialog forgets itself when it closes.
    void OnDialogClosed(Dialog* dialog);

protected:
    // ---- Members that forget a deleted object ----

    // A game registers, once (in its constructor), each member that may point at one of its objects:
    // the member goes null when that object is deleted. A row of slots keeps its length, its slot
    // goes null; a list drops the entry instead.
    template <class T>
    void ForgetOnDelete(T*& member) {
        m_forgets.Pointer(member);
    }
    template <class T>
    void ForgetOnDelete(std::vector<T*>& slots) {
        m_forgets.Slots(slots);
    }
    template <class T, size_t N>
    void ForgetOnDelete(std::array<T*, N>& slots) {
        m_forgets.Slots(slots);
    }
    template <class T>
    void DropOnDelete(std::vector<T*>& list) {
        m_forgets.List(list);
    }

    // A mini-game is no location: it is not stored as the current one and not opened on the map.
    bool IsKeyLocation() const override { return false; }

    int m_gameState = kLocked;
    bool m_winInScene;
    bool m_gamePanelShown = false;
    AnimSprite* m_panel = nullptr;
    TextML* m_caption = nullptr;
    Button* m_infoButton = nullptr;
    Button* m_resetButton = nullptr;
    Dialog* m_dialog = nullptr;
    HintButtonBase* m_puzzleButton = nullptr;

private:
    ForgetList m_forgets;

    void CreateHintButton(bool hintMode);
    void ReplaceHintButton(bool hintMode);
    void BringHudToFront();
    void PlaceBackCatcher();
    void HideInventory();
    void ShowInventory();
};

} // namespace Tide
