#pragma once
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGame.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameMaze.h"
#include "framework/BaseGameObj.h"

#include <array>
#include <vector>

namespace Tide {

// The door game's maze on the scene: the chip picture, the twelve pearls and the four stop pictures
// beside the arrows, kept in step with the maze's rules. An invisible object of the world; its timer
// puts out the chip's light after a pearl was taken.
class CH1_CityEmbankment_DoloresDoorMiniGame::Board : public BaseGameObj {
public:
    static constexpr const char* kChip = "CH1-CityEmbankment-DoloresDoorMG_chip_f";
    static constexpr const char* kStopLeft = "CH1-CityEmbankment-DoloresDoorMG_left-button-joystick-stop_f";
    static constexpr const char* kStopRight = "CH1-CityEmbankment-DoloresDoorMG_right-button-joystick-stop_f";
    static constexpr const char* kStopDown = "CH1-CityEmbankment-DoloresDoorMG_lower-button-joystick-stop_f";
    static constexpr const char* kStopUp = "CH1-CityEmbankment-DoloresDoorMG_top-button-joystick-stop_f";
    static constexpr int kLayer = 31;
    static constexpr int kTimerLightOut = 0;
    static constexpr float kLightOutDelay = 0.2f;
    static constexpr float kLightFadeSeconds = 1.3f;
    static constexpr float kStopFadeSeconds = 0.4f;
    // A pearl taken rises a little and grows.
    static constexpr float kPearlRise = 10.0f;
    static constexpr float kPearlGrowth = 1.2f;

    // Queued in the owner's world; the chip is hung on the chip light where it stands, and stands
    // on the start cell.
    explicit Board(CH1_CityEmbankment_DoloresDoorMiniGame* owner);

    void Draw(Graphics& g) override;
    void OnTimer(int id) override;

    // ---- Moves ----

    // Steps the chip towards an arrow's id over `seconds`; refused by a one-way cell closed that way,
    // the board's edge or a wall.
    bool Move(int id, float seconds);
    // Puts the chip on the cell (moving there over `seconds`, at once when not positive); a pearl
    // cell lights the chip and takes its pearl. Refused outside the board and on a wall.
    bool PlaceChip(int column, int row, float seconds);
    // The arrows of closed ways lose the mouse and show their stop pictures.
    void UpdateStops();
    bool IsSolved() const { return m_maze.IsSolved(); }

    // ---- Whole board ----

    // Every pearl set back on its cell and fading out, the chip on the exit at once.
    void CollectAll(float seconds);
    // Every pearl back on its cell at its size and fading in, the chip on the start cell at once.
    void ResetPieces(float seconds);
    // The chip's cell and the pearls taken, in the scene's values.
    void Save() const;
    void Load();

    const Maze& GetMaze() const { return m_maze; }
    const std::vector<BoardGemObj*>& GetGems() const { return m_gems; }
    AnimSprite* GetChip() const { return m_chip; }
    // The stop picture of an arrow's id, or null.
    AnimSprite* GetStop(int id) const;
    // The scene deletes one of the board's pictures.
    void Forget(BaseGameObj* obj);

private:
    void ShowStops(const Maze::Ways& ways);

    CH1_CityEmbankment_DoloresDoorMiniGame* m_owner;
    Maze m_maze;
    std::vector<BoardGemObj*> m_gems;
    AnimSprite* m_chip = nullptr;
    SceneLightMap* m_chipLight = nullptr;
    // Left, right, up, down.
    std::array<AnimSprite*, 4> m_stops{};
};

} // namespace Tide
