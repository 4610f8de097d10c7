#pragma once
#include "content/bonus/CE_Cleft_PortableRadioMG.h"
#include "framework/Sprite.h"

#include <string>

namespace Tide {

// The radio's claw: an object of no picture of its own in the world level, carrying its two tongs,
// the rod of cable above it and a cross that shows when it closes on a blocked stone. It knows its
// cell and carries out the program's steps; the board makes it.
class CE_Cleft_PortableRadioMG::Elevator : public Sprite {
public:
    static constexpr float kWidth = 75.0f;
    static constexpr float kHeight = 65.0f;
    static constexpr int kLayer = 13;
    static constexpr float kOpenAngle = 30.0f;
    static constexpr float kTongsSeconds = 0.5f;
    static constexpr float kGrabDrop = 20.0f;
    static constexpr float kLiftHeight = 1000.0f;
    static constexpr float kLiftSeconds = 2.0f;
    static constexpr float kJiggleHeight = 5.0f;
    static constexpr float kJiggleSeconds = 0.2f;
    static constexpr float kReturnSeconds = 0.5f;
    // The claw's colours, and the pictures of the left tongs, the right tongs and the rod in each.
    enum TongsColour { kBlack = 0, kRed = 1, kOrange = 2 };
    static constexpr const char* kTongsPictures[3][3] = {
        {"IMAGE_CE-Cleft-PortableRadioMG_tongs-left-black_f",
         "IMAGE_CE-Cleft-PortableRadioMG_tongs-right-black_f",
         "IMAGE_CE-Cleft-PortableRadioMG_tongs-center-black_f"},
        {"IMAGE_CE-Cleft-PortableRadioMG_tongs-left-red_f",
         "IMAGE_CE-Cleft-PortableRadioMG_tongs-right-red_f",
         "IMAGE_CE-Cleft-PortableRadioMG_tongs-center-red_f"},
        {"IMAGE_CE-Cleft-PortableRadioMG_tongs-left-orange_f",
         "IMAGE_CE-Cleft-PortableRadioMG_tongs-right-orange_f",
         "IMAGE_CE-Cleft-PortableRadioMG_tongs-center-orange_f"},
    };

    explicit Elevator(CE_Cleft_PortableRadioMG* scene);

    int GetCol() const { return m_col; }
    int GetRow() const { return m_row; }

    // ---- The steps ----

    bool CanExecute(int type) const;
    void MoveLeft();
    void MoveRight();
    void MoveDown();
    void Grab();

    // ---- Looks and ways back ----

    void OpenTongs();
    // The claw and the grabbed stone rise off the screen; the stone leaves the wall.
    void LiftStone();
    // A small shake of the claw and the grabbed stone, up then down, one half a call.
    void Jiggle();
    void SetTongsColor(TongsColour colour);
    // Lowered onto the start cell from high above.
    void ReturnToStart();
    // Up to row 0 of its column, then home (event 10).
    void ReturnUp();
    // The last part of the way back: to the start cell, black, the cross gone.
    void GoHome();
    void ShowCross(bool shown);

    Sprite* GetLeftTongs() const { return m_left; }
    Sprite* GetRightTongs() const { return m_right; }
    Sprite* GetRod() const { return m_rod; }
    Sprite* GetCross() const { return m_cross; }
    TongsColour GetTongsColor() const { return m_colour; }

private:
    // Moves to the centre of its cell over the move time.
    void GlideToCell();
    // Sets the claw at a point at once, ending a move it may be making.
    void SetAt(float x, float y);

    CE_Cleft_PortableRadioMG* m_owner;
    int m_col = kStartColumn;
    int m_row = kStartRow;
    Sprite* m_left = nullptr;
    Sprite* m_right = nullptr;
    Sprite* m_rod = nullptr;
    Sprite* m_cross = nullptr;
    TongsColour m_colour = kBlack;
    bool m_jiggleUp = true;
};

} // namespace Tide
