#pragma once
#include "core/FPoint.h"
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

#include <list>
#include <string>

namespace Tide {

class CH3_AncestorsHall_TableHO;

// The close-up of the box lock on the ancestors' table: four number wheels, an arrow above and
// below each, and a close button, laid over the table scene on its GUI level 2 (the table scene goes
// to that level, so the close-up alone takes input). The object itself is the dark backdrop; a
// press on it closes the close-up. Each turn of a wheel is saved in the table scene at once (its
// "PM_Slot" values), so the wheels keep their places between openings. The values 6, 2, 7, 5 solve
// it: the table scene records the win, the close-up waits 1.5 s without input, fades out and closes,
// and the table scene's restore opens the box. The table scene owns every object made here (they
// are on its render lists); the close-up removes them when it closes.
class CloseUpMiniGame : public Sprite, public ObjMouseListener {
public:
    static constexpr int kGuiLevel = 2;
    static constexpr int kWonGuiLevel = 3;
    // Timers: 0 closes, 1 fades everything out, 2 follows the win.
    static constexpr int kCloseTimer = 0;
    static constexpr int kFadeTimer = 1;
    static constexpr int kWonTimer = 2;
    static constexpr float kFadeTime = 0.2f;
    static constexpr float kWonWait = 1.5f;
    static constexpr int kBackdropAlpha = 100;
    static constexpr int kWheels = 4;
    static constexpr int kSolution[kWheels] = {6, 2, 7, 5};
    static constexpr const char* kTurnSound = "CH3-AncestorsHall/lock_turn";
    static constexpr const char* kOpenSound = "CH3-AncestorsHall/action_open_box";
    static constexpr const char* kBackdropImage = "IMAGE_backBlack";
    static constexpr const char* kDigitImageFormat = "IMAGE_CH3-AncestorsHall-CUinsideHO_%d_f";

    // Button kinds.
    static constexpr int kArrowUp = 0;
    static constexpr int kArrowDown = 1;
    static constexpr int kClose = 2;

    // One number wheel: its value 1..9 and the digit sprite that shows it. Not drawn itself.
    class CellNumber : public Sprite {
    public:
        CellNumber(CloseUpMiniGame* owner, int column);
        ~CellNumber() override;
        void Remove() override;
        // Up: 9 becomes 1; down: 1 becomes 9. Saves the value in the table scene and checks the lock.
        void Step(int kind);
        // Values outside 1..9 change nothing.
        void SetValue(int value);
        int GetColumn() const { return m_column; }
        int GetValue() const { return m_value; }
        Sprite* GetDigit() const { return m_digit; }

    private:
        CloseUpMiniGame* m_owner;
        int m_column;
        int m_value = 1;
        Sprite* m_digit = nullptr;
    };

    // An arrow of a wheel (column 1..4) or the close button (column 0). Not drawn itself: its button
    // sprite is, and tells it of the mouse.
    class Buttons : public Sprite, public ObjMouseListener {
    public:
        Buttons(CloseUpMiniGame* owner, int column, int kind);
        ~Buttons() override;
        void Remove() override;
        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
        void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
        void OnMouseEnter(BaseGameObj* obj) override;
        void OnMouseLeave(BaseGameObj* obj) override;
        int GetColumn() const { return m_column; }
        int GetKind() const { return m_kind; }
        Sprite* GetSprite() const { return m_sprite; }

    private:
        CloseUpMiniGame* m_owner;
        int m_column;
        int m_kind;
        Sprite* m_sprite = nullptr;
    };

    // The backdrop and the close-up picture, fading in; puts the scene on GUI level 2.
    explicit CloseUpMiniGame(CH3_AncestorsHall_TableHO* scene);
    ~CloseUpMiniGame() override;

    // Adds the four wheels, the arrows up, the arrows down and the close button.
    void Build();
    // Gives the scene its input back, removes every object of the close-up and has the table scene
    // restore its picture. Runs once.
    void Close();
    // Hands every object of the close-up to the scene for deletion without touching the scene's
    // state: the scene is being torn down.
    void Discard();
    // The lock opens when the four wheels read the solution.
    void CheckSolved();
    // The last wheel or button of the lists that matches, null when none does.
    CellNumber* FindCell(int column) const;
    Buttons* FindButton(int column, int kind) const;

    void OnTimer(int id) override;
    // A press on the backdrop closes the close-up without a change.
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    // ---- The element table ----
    // 0 the picture, 1 the close button, 2..5 the arrows up, 6..9 the arrows down, 10..13 the digits,
    // 14..17 the pressed and lit arrows (images only).

    static bool GetElementPos(int index, FPoint& centre);
    static bool GetElementSize(int index, FPoint& size);
    // The digits' image is that of the wheel's value (1..9; any other value an empty id).
    static std::string GetElementImage(int index, int value = 0);
    static int ArrowUpElement(int column) { return 1 + column; }
    static int ArrowDownElement(int column) { return 5 + column; }

    CH3_AncestorsHall_TableHO* GetTableScene() const { return m_scene; }
    Sprite* GetPicture() const { return m_picture; }
    bool IsClosing() const { return m_closing; }

private:
    // Timer 1 now and timer 0 after the fade, once.
    void BeginClose();

    CH3_AncestorsHall_TableHO* m_scene;
    Sprite* m_picture = nullptr;
    std::list<CellNumber*> m_cells;
    std::list<Buttons*> m_buttons;
    bool m_closing = false;
    bool m_closed = false;
    // Discarded with its scene: no word back to it.
    bool m_sceneGone = false;
};

} // namespace Tide
