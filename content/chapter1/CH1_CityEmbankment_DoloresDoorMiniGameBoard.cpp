/*
 * Keeps the pictures in step with the rules in m_maze: the rules are asked first, and the chip,
 * pearls, light and arrows follow only a placement they accept. A step runs from Move through
 * PlaceChip, which shifts the chip and takes a pearl, to UpdateStops, which opens or blocks the
 * arrows for the new cell. The constructor and Load place the chip through PlaceChip as well,
 * while CollectAll and ResetPieces set the pieces directly. The pictures are looked up once, in
 * the constructor, so they have to be in the scene by then.
 */
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameBoard.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameBoardGemObj.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/SceneLightMap.h"

namespace Tide {

namespace {

using Board = CH1_CityEmbankment_DoloresDoorMiniGame::Board;
using Maze = CH1_CityEmbankment_DoloresDoorMiniGame::Maze;

// The stop pictures' slots: left, right, up, down.
int StopSlot(int id) {
    switch (id) {
    case Maze::kLeft:
        return 0;
    case Maze::kRight:
        return 1;
    case Maze::kUp:
        return 2;
    case Maze::kDown:
        return 3;
    default:
        // Not an arrow: Move refuses such an id and GetStop returns null for it.
        return -1;
    }
}

// Sets the object there at once, ending a move it may be making.
void SetAt(BaseGameObj* obj, float x, float y) {
    obj->MoveToEased(Linear, 0.0f, x, y);
    obj->SetPosition(x, y);
}

// Pearl 7 gets the key "gameObj-07". Save and Load both build their keys here, so a changed format
// would leave earlier saves unread.
std::wstring PearlKey(int pearl) {
    return CH1_CityEmbankment_DoloresDoorMiniGame::kPearlKeyPrefix +
           StringToWString(StrFormat("%02d", pearl));
}

} // namespace

Board::Board(CH1_CityEmbankment_DoloresDoorMiniGame* owner) : BaseGameObj(owner), m_owner(owner) {
    mTypeTag = L"CH1_CityEmbankment_DoloresDoorMiniGame::Board";
    SetLayer(kLayer);
    owner->AddToRender(this, 0);
    SetPosition(0.0f, 0.0f);
    SetSize(1.0f, 1.0f);

    m_stops[0] = owner->FindAnimSprite(kStopLeft);
    m_stops[1] = owner->FindAnimSprite(kStopRight);
    m_stops[2] = owner->FindAnimSprite(kStopUp);
    m_stops[3] = owner->FindAnimSprite(kStopDown);
    m_chip = owner->FindAnimSprite(kChip);
    m_chipLight = owner->GetChipLight();
    // The chip hangs on its light where it stands: it goes and comes with the light, not its colour.
    if (m_chip != nullptr && m_chipLight != nullptr) {
        const FPoint offset = m_chipLight->WorldToLocal(m_chip->GetX(), m_chip->GetY());
        m_chip->AttachTo(m_chipLight, false, true, false, false, offset.x, offset.y);
    }
    // No pearl object exists yet at this point; the check against m_gems.size() in PlaceChip is
    // what permits this early call.
    PlaceChip(Maze::kStartColumn, Maze::kStartRow, 0.0f);

    const std::wstring image =
        owner->GetPearlTemplate() != nullptr ? owner->GetPearlTemplate()->GetImageId() : std::wstring();
    // A pearl's place in m_gems equals its number in the maze, and PlaceChip and Load index the
    // vector by that number.
    for (int pearl = 0; pearl < Maze::kPearlCount; ++pearl) {
        const Maze::Cell& cell = m_maze.PearlCell(pearl);
        m_gems.push_back(new BoardGemObj(owner, pearl, cell.column, cell.row, image, cell.x, cell.y));
    }
    UpdateStops();
}

void Board::Draw(Graphics& /*g*/) {}

void Board::OnTimer(int id) {
    BaseGameObj::OnTimer(id);
    if (id != kTimerLightOut || m_chipLight == nullptr) return;
    m_chipLight->Pause();
    m_chipLight->CancelAllTimers();
    m_chipLight->FadeTo(0, kLightFadeSeconds, Linear);
}

// ---- Moves ----

bool Board::Move(int id, float seconds) {
    // Only the chip's own cell is checked here; walls and the edge are left to PlaceChip. The
    // target is worked out on local copies, so a refused step leaves the maze as it was.
    if (StopSlot(id) < 0 || !m_maze.Leaves(id)) return false;
    int column = m_maze.GetColumn(), row = m_maze.GetRow();
    Maze::Neighbour(id, column, row);
    if (!PlaceChip(column, row, seconds)) return false;
    UpdateStops();
    return true;
}

bool Board::PlaceChip(int column, int row, float seconds) {
    // The rules move first and mark the pearl as taken. Once they accept the cell it is known to
    // be on the board, so the pointer below needs no null check.
    if (!m_maze.PlaceChip(column, row)) return false;
    const Maze::Cell* cell = m_maze.GetCell(column, row);
    if (m_chip != nullptr) {
        if (seconds > 0.0f)
            m_chip->MoveToEased(Linear, seconds, cell->x, cell->y);
        else
            SetAt(m_chip, cell->x, cell->y);
    }
    if (cell->type != Maze::kPearl) return true;
    if (m_chipLight != nullptr) {
        m_chipLight->CancelAllTimers();
        m_chipLight->Resume();
    }
    // The light-out delay starts afresh with each pearl, so a second one taken within 0.2 seconds
    // keeps the chip lit for its own full delay.
    KillTimer(kTimerLightOut);
    SetTimer(kLightOutDelay, kTimerLightOut);
    const int pearl = m_maze.PearlAt(column, row);
    if (pearl >= 0 && pearl < static_cast<int>(m_gems.size()) &&
        m_gems[static_cast<size_t>(pearl)] != nullptr) {
        BoardGemObj* gem = m_gems[static_cast<size_t>(pearl)];
        PlaySound(CH1_CityEmbankment_DoloresDoorMiniGame::kPearlSound);
        gem->SetCollected(true, seconds);
        // Position, size and fade run side by side. A pearl of 22 x 30 grows to 26.4 x 36 in half
        // the step's time, 0.15 of 0.3 seconds, while the move and the fade take all of it.
        const float x = gem->GetX() - kPearlRise, y = gem->GetY() - kPearlRise;
        const float width = gem->GetWidth() * kPearlGrowth, height = gem->GetHeight() * kPearlGrowth;
        if (seconds > 0.0f) {
            gem->MoveToEased(Linear, seconds, x, y);
            gem->SizeTo(seconds / 2.0f, Linear, width, height);
        } else {
            SetAt(gem, x, y);
            gem->SizeTo(0.0f, Linear, width, height);
        }
    }
    return true;
}

void Board::UpdateStops() {
    ShowStops(m_maze.OpenWays());
}

void Board::ShowStops(const Maze::Ways& ways) {
    // The maze's direction ids are also used to find the buttons, so they must stay equal to the
    // arrow buttons' ids.
    const std::pair<int, bool> open[] = {
        {Maze::kLeft, ways.left}, {Maze::kRight, ways.right}, {Maze::kUp, ways.up}, {Maze::kDown, ways.down}};
    for (const auto& [id, isOpen] : open) {
        if (MgToolButtonExt* button = m_owner->GetButton(id)) button->SetMouseEnabled(isOpen);
        // Alpha 0 hides the stop picture of an open way, 255 shows that of a closed one.
        if (AnimSprite* stop = GetStop(id)) stop->FadeTo(isOpen ? 0 : 255, kStopFadeSeconds, Linear);
    }
}

AnimSprite* Board::GetStop(int id) const {
    const int slot = StopSlot(id);
    return slot >= 0 ? m_stops[static_cast<size_t>(slot)] : nullptr;
}

// ---- Whole board ----

void Board::CollectAll(float seconds) {
    // The flags and the chip's cell are set without PlaceChip, so no pearl sound is played and the
    // light is not lit. The arrows are not refreshed here either; that is left to UpdateStops.
    m_maze.CollectAll();
    for (BoardGemObj* gem : m_gems) {
        if (gem == nullptr) continue;
        const Maze::Cell& cell = m_maze.PearlCell(gem->GetIndex());
        // A taken pearl has been shifted off its cell, so it is put back before it fades.
        SetAt(gem, cell.x, cell.y);
        gem->SetCollected(true, seconds);
    }
    // The layout's "T" at column 1, row 9 supplies these coordinates, which is why the cell is
    // used unchecked.
    const Maze::Cell* exit = m_maze.GetCell(m_maze.GetExitColumn(), m_maze.GetExitRow());
    if (m_chip != nullptr) SetAt(m_chip, exit->x, exit->y);
}

void Board::ResetPieces(float seconds) {
    m_maze.ResetPieces();
    for (BoardGemObj* gem : m_gems) {
        if (gem == nullptr) continue;
        const Maze::Cell& cell = m_maze.PearlCell(gem->GetIndex());
        SetAt(gem, cell.x, cell.y);
        // Undoes the growth PlaceChip gave to a taken pearl; fading in alone would show it too
        // large.
        gem->SizeTo(0.0f, Linear, BoardGemObj::kWidth, BoardGemObj::kHeight);
        gem->SetCollected(false, seconds);
    }
    const Maze::Cell* start = m_maze.GetCell(Maze::kStartColumn, Maze::kStartRow);
    if (m_chip != nullptr) SetAt(m_chip, start->x, start->y);
}

void Board::Save() const {
    SetSceneInt(CH1_CityEmbankment_DoloresDoorMiniGame::kChipColumnKey, m_maze.GetColumn());
    SetSceneInt(CH1_CityEmbankment_DoloresDoorMiniGame::kChipRowKey, m_maze.GetRow());
    for (int pearl = 0; pearl < Maze::kPearlCount; ++pearl)
        SetSceneBool(PearlKey(pearl), m_maze.IsCollected(pearl));
}

void Board::Load() {
    // The chip's present cell is the default, so without stored values it stays put.
    const int column =
        GetSceneInt(CH1_CityEmbankment_DoloresDoorMiniGame::kChipColumnKey, m_maze.GetColumn());
    const int row = GetSceneInt(CH1_CityEmbankment_DoloresDoorMiniGame::kChipRowKey, m_maze.GetRow());
    // A stored wall or a cell off the board is refused: the chip stays where it is.
    PlaceChip(column, row, 0.0f);
    // This has to follow the placing of the chip: PlaceChip marks a pearl on its cell as taken,
    // and the stored flags must have the last word. A pearl without a stored value counts as not
    // taken.
    for (int pearl = 0; pearl < Maze::kPearlCount; ++pearl) {
        const bool collected = GetSceneBool(PearlKey(pearl), false);
        m_maze.SetCollected(pearl, collected);
        if (pearl < static_cast<int>(m_gems.size()) && m_gems[static_cast<size_t>(pearl)] != nullptr)
            m_gems[static_cast<size_t>(pearl)]->SetCollected(collected, 0.0f);
    }
    UpdateStops();
}

void Board::Forget(BaseGameObj* obj) {
    if (obj == nullptr) return;
    // The entry is set to null and not erased, because erasing would shift the later pearls away
    // from their numbers. The maze keeps its own flags, so the count of pearls taken does not
    // change.
    for (BoardGemObj*& gem : m_gems)
        if (static_cast<BaseGameObj*>(gem) == obj) gem = nullptr;
    for (AnimSprite*& stop : m_stops)
        if (static_cast<BaseGameObj*>(stop) == obj) stop = nullptr;
    if (static_cast<BaseGameObj*>(m_chip) == obj) m_chip = nullptr;
    if (static_cast<BaseGameObj*>(m_chipLight) == obj) m_chipLight = nullptr;
}

} // namespace Tide
