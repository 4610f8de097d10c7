/*
 * Runs a chain-reaction puzzle over several boards and then the closing sequence of the main game.
 * A click spends a drop and hits a gem; a burst sends drops in four directions, and the gems they
 * reach are hit in turn. m_dropsInFlight spans that chain: until it is back at 0, clicks are
 * refused, nothing is saved and CheckEndOfMove gives no verdict. Delayed scene events lead from
 * board to board, through the blinking lights and on to StartEnding. From there the callbacks of
 * the monologue and the movie lead to the credits.
 */
#include "content/chapter3/CH3_AquapolisCenterMGFinal.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_AquapolisCenterMGFinalApplyObj.h"
#include "content/chapter3/CH3_AquapolisCenterMGFinalDiamond.h"
#include "content/chapter3/CH3_AquapolisCenterMGFinalDiamondDrop.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "hud/MonologLine.h"
#include "menus/GoToCredits.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

#include <algorithm>

namespace Tide {

namespace final_gems {

using Board = CH3_AquapolisCenterMGFinal::Board;

// The four boards, rows top to bottom, and their allowances of drops.
constexpr Board kBoards[CH3_AquapolisCenterMGFinal::kLevels] = {
    {4, 2, 2, 2, 4, 0, 2, 4, 3, 2, 4, 2, 4, 1, 2, 4, 3, 0, 1, 3, 3, 1, 2, 1, 2, 4, 2, 0, 4, 4},
    {1, 4, 3, 0, 1, 4, 0, 3, 4, 0, 2, 0, 3, 0, 4, 4, 3, 4, 0, 4, 3, 2, 1, 1, 1, 0, 2, 1, 2, 1},
    {4, 1, 1, 1, 2, 4, 3, 4, 4, 2, 3, 4, 2, 1, 4, 1, 4, 0, 3, 2, 4, 4, 4, 3, 1, 4, 2, 0, 2, 0},
    {4, 2, 4, 3, 1, 4, 0, 1, 0, 1, 1, 3, 3, 1, 1, 4, 3, 3, 0, 4, 3, 4, 4, 4, 0, 2, 1, 1, 3, 3},
};
// Also the highest drop count LoadBoard accepts from a save, so lowering a number here can turn an
// existing save into a damaged one.
constexpr int kAllowance[CH3_AquapolisCenterMGFinal::kLevels] = {4, 6, 1, 5};

struct GemLook {
    const char* image;
    float width, height;
};
// Entry 0 belongs to grade 1, hence the grade - 1 in the functions that read this table.
constexpr GemLook kGemLooks[CH3_AquapolisCenterMGFinal::kTopGrade] = {
    {"IMAGE_CH3-AquapolisCenterMGFinal_stone-violet-poz1_a", 80.0f, 112.0f},
    {"IMAGE_CH3-AquapolisCenterMGFinal_stone-yellow-poz1_a", 94.0f, 100.0f},
    {"IMAGE_CH3-AquapolisCenterMGFinal_stone-green-poz1_a", 104.0f, 110.0f},
    {"IMAGE_CH3-AquapolisCenterMGFinal_stone-red-poz1_a", 98.0f, 102.0f},
};

constexpr float kFirstCellX = 347.0f;
constexpr float kCellStepX = 123.0f;
constexpr float kFirstCellY = 105.0f;
constexpr float kCellStepY = 102.0f;
constexpr int kBackgroundLayer = 24;
constexpr int kCounterLayer = 14;
constexpr float kCounterX = 183.0f;
constexpr float kCounterY = 338.0f;
constexpr float kCounterWidth = 24.0f;
constexpr float kCounterHeight = 36.0f;
constexpr float kGemFade = 0.5f;
constexpr float kLightFade = 0.5f;
constexpr float kBlastLife = 0.35f;
constexpr float kBlinkStep = 0.25f;
// Six steps of 0.25 s put the last one at 1.25 s, before the 1.5 s of kNextLevelDelay and
// kFrameAwayDelay run out. The count is even so that a blink ends with its objects hidden.
constexpr int kBlinkSteps = 6;
constexpr float kNextLevelDelay = 1.5f;
constexpr float kLastLevelDelay = 0.25f;
constexpr float kFrameAwayDelay = 1.5f;
constexpr float kEndingDelay = 1.5f;
constexpr float kRestartDelay = 0.5f;
constexpr float kInputBackDelay = 0.5f;
constexpr float kReplayDelay = 0.2f;
constexpr float kUnlockDelay = 0.5f;
constexpr float kDustDelay = 2.25f;
constexpr float kFrameShrinkWidth = 412.0f;
constexpr float kFrameShrinkHeight = 264.0f;
constexpr float kFrameFade = 0.25f;
constexpr float kOpenWidth = 1198.0f;
constexpr float kOpenHeight = 1218.0f;
constexpr float kOpenX = 638.0f;
constexpr float kOpenY = 360.0f;
// Equal to kUnlockDelay, so the seal has had its full time to grow when the board is unlocked.
constexpr float kOpenSeconds = 0.5f;
constexpr float kMovieOut = 0.25f;
// A far limit for the empty closing line; the movie's end is what normally finishes the monologue.
constexpr float kEndLineSeconds = 1000.0f;

// Both ends belong to the range, and a high below low matches nothing.
bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

} // namespace final_gems

// ---- The rules ----

const CH3_AquapolisCenterMGFinal::Board& CH3_AquapolisCenterMGFinal::LevelBoard(int level) {
    // An unknown level falls back to the first board instead of reading outside the table.
    // LevelDrops falls back the same way, so board and allowance stay matched.
    return final_gems::kBoards[final_gems::InRange(level, 0, kLevels - 1) ? level : 0];
}

int CH3_AquapolisCenterMGFinal::LevelDrops(int level) {
    return final_gems::kAllowance[final_gems::InRange(level, 0, kLevels - 1) ? level : 0];
}

float CH3_AquapolisCenterMGFinal::CellX(int cell) {
    // Cell 0 lies at x 347 and cell 1 one step on, at 470; the remainder makes x start again with
    // each row.
    return final_gems::kFirstCellX + final_gems::kCellStepX * float(cell % kColumns);
}

float CH3_AquapolisCenterMGFinal::CellY(int cell) {
    // The integer division gives the row: cells 0 to kColumns - 1 share y 105, and the next row
    // lies at 207.
    return final_gems::kFirstCellY + final_gems::kCellStepY * float(cell / kColumns);
}

// Walks from the cell in one direction to the first cell that still holds a gem, or gives -1 at
// the edge. In a row starting 4, 0, 0, 2, a walk right from the first cell passes the two empty
// ones and stops at the fourth.
int CH3_AquapolisCenterMGFinal::FindNeighbour(const Board& board, int cell, int direction) {
    if (!final_gems::InRange(cell, 0, kCells - 1)) return -1;
    const int row = cell / kColumns;
    int step = 0, first = 0, last = 0;
    switch (direction) {
    case kUp:
        // The limits of the whole board are enough for up and down, since a step of kColumns stays
        // in the column.
        step = -kColumns, first = 0, last = kCells - 1;
        break;
    case kDown:
        step = kColumns, first = 0, last = kCells - 1;
        break;
    case kLeft:
        // Left and right need the limits of the row, because a step of 1 past its end would land
        // in a neighbouring row.
        step = -1, first = row * kColumns, last = row * kColumns + kColumns - 1;
        break;
    case kRight:
        step = 1, first = row * kColumns, last = row * kColumns + kColumns - 1;
        break;
    default:
        return -1;
    }
    for (int c = cell + step; c >= first && c <= last; c += step)
        if (IsGemGrade(board[size_t(c)])) return c;
    return -1;
}

bool CH3_AquapolisCenterMGFinal::IsClear(const Board& board) {
    // Empty and burst cells both count as cleared, as neither has a gem grade.
    return std::none_of(board.begin(), board.end(), [](int grade) { return IsGemGrade(grade); });
}

// ---- Keys and names ----

std::wstring CH3_AquapolisCenterMGFinal::CellKey(int cell) {
    return StringToWString(StrFormat("MG_DIAMOND_LEVEL_%d", cell));
}

std::string CH3_AquapolisCenterMGFinal::LevelLight(int number) {
    return StrFormat("CH3-AquapolisCenterMGFinal_svet%d_a", number);
}

std::string CH3_AquapolisCenterMGFinal::CounterImage(int drops) {
    return StrFormat("IMAGE_CH3-AquapolisCenterMGFinal_num%d_f", drops);
}

std::string CH3_AquapolisCenterMGFinal::GemImage(int grade) {
    return IsGemGrade(grade) ? final_gems::kGemLooks[grade - 1].image : "";
}

float CH3_AquapolisCenterMGFinal::GemWidth(int grade) {
    return IsGemGrade(grade) ? final_gems::kGemLooks[grade - 1].width : 0.0f;
}

float CH3_AquapolisCenterMGFinal::GemHeight(int grade) {
    return IsGemGrade(grade) ? final_gems::kGemLooks[grade - 1].height : 0.0f;
}

// ---- Construction ----

CH3_AquapolisCenterMGFinal::CH3_AquapolisCenterMGFinal(TideAppBase* app)
    : MiniGameSceneBase(app, kBackSceneId, false) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_counter);
    ForgetOnDelete(m_black);
    DropOnDelete(m_drops);
}

CH3_AquapolisCenterMGFinal::~CH3_AquapolisCenterMGFinal() = default;

QuenScene* CH3_AquapolisCenterMGFinal::Create(TideAppBase* app) {
    return new CH3_AquapolisCenterMGFinal(app);
}

void CH3_AquapolisCenterMGFinal::DeleteObject(BaseGameObj* obj) {
    if (obj != nullptr) {
        // A gem and its sprite are separate objects, so either may be the one deleted, and both
        // pointers are checked before the base class takes the object. The null entry stays in the
        // vector, because GetDiamond uses the cell number as its index.
        for (Diamond*& gem : m_diamonds) {
            if (gem == nullptr) continue;
            if (obj == static_cast<BaseGameObj*>(gem))
                gem = nullptr;
            else if (obj == static_cast<BaseGameObj*>(gem->GetSprite()))
                gem->ForgetSprite();
        }
    }
    MiniGameSceneBase::DeleteObject(obj);
}

// ---- Set-up ----

void CH3_AquapolisCenterMGFinal::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    m_dropsInFlight = 0;
    // UseScepter records the scepter at once, but kPlaying is set only when the opening has run.
    // Without this line, leaving in between would bring back a lock whose scepter is already
    // consumed.
    if (GetGameState() == kLocked && GetSceneBool(kScepterUsedKey, false)) SetGameState(kPlaying);

    switch (GetGameState()) {
    case kLocked:
        m_applyObj = new ApplyObj(this);
        break;
    case kPlaying:
        LoadBoard();
        SaveBoard();
        // A game left in the pause after a board was cleared goes on to the next board (or the
        // ending) rather than showing an empty board only a reset could end.
        if (IsBoardClear()) FinishBoard();
        break;
    case kSolved:
        SetGuiLevel(1);
        // Entering a finished game replays the ending: the board is put up, its gems fade, its
        // frame is hidden, and the ending starts 0.2 s later.
        LoadBoard();
        for (Diamond* gem : m_diamonds)
            if (gem != nullptr) gem->ShowLight(false, final_gems::kGemFade);
        for (int n = 1; n <= kLevels; ++n)
            HideObject(LevelLight(n), 0.0f, 0.0f);
        for (const char* name : {kShell, kBoardBack, kFrame})
            HideObject(name, 0.0f, 0.0f);
        PostSceneEvent(kEventEnding, final_gems::kReplayDelay);
        break;
    default:
        break;
    }
}

// ---- The board ----

CH3_AquapolisCenterMGFinal::Board CH3_AquapolisCenterMGFinal::GetGrades() const {
    Board grades{};
    for (Diamond* gem : m_diamonds)
        if (gem != nullptr && final_gems::InRange(gem->GetCell(), 0, kCells - 1))
            grades[size_t(gem->GetCell())] = gem->GetGrade();
    return grades;
}

CH3_AquapolisCenterMGFinal::Diamond* CH3_AquapolisCenterMGFinal::GetDiamond(int cell) const {
    // A missing neighbour, -1, gives null, so callers can pass it straight in. The size is cast
    // before the subtraction because an unsigned 0 - 1 would wrap round.
    return final_gems::InRange(cell, 0, int(m_diamonds.size()) - 1) ? m_diamonds[size_t(cell)] : nullptr;
}

bool CH3_AquapolisCenterMGFinal::IsBoardClear() const {
    return IsClear(GetGrades());
}

void CH3_AquapolisCenterMGFinal::RemoveGems() {
    for (Diamond* gem : m_diamonds)
        if (gem != nullptr) gem->Remove();
    m_diamonds.clear();
    // Drops still in the air belong to the old board.
    for (BaseGameObj* drop : m_drops)
        drop->Remove();
    // An arrival reported later for one of these drops is ignored, since OnDropArrived looks for
    // the drop in this list.
    m_drops.clear();
    m_dropsInFlight = 0;
}

void CH3_AquapolisCenterMGFinal::CreateGems(const Board& grades) {
    RemoveGems();
    // Filled in cell order, empty cells included, so that the index in m_diamonds is the cell
    // number.
    for (int cell = 0; cell < kCells; ++cell)
        m_diamonds.push_back(new Diamond(this, cell, grades[size_t(cell)]));
    for (Diamond* gem : m_diamonds) {
        if (gem->GetSprite() != nullptr) gem->GetSprite()->SetAlpha(0);
        gem->ShowLight(true, final_gems::kGemFade);
    }
}

void CH3_AquapolisCenterMGFinal::StartLevel() {
    m_dropsLeft = LevelDrops(m_level);
    CreateGems(LevelBoard(m_level));
    UpdateDropCounter();
    // SaveBoard refuses while drops fly; CreateGems has just set that count to 0 through
    // RemoveGems, so the fresh board is stored at once.
    SaveBoard();
}

void CH3_AquapolisCenterMGFinal::LoadBoard() {
    if (BaseGameObj* background = FindObject(kBackground)) background->SetLayer(final_gems::kBackgroundLayer);
    for (const char* name : {kFinal, kFinal2, kShellLight, kVaoBase, kVaoMiddle, kVaoTop})
        HideObject(name, 0.0f, 0.0f);
    for (int n = 1; n <= kLevels; ++n)
        HideObject(LevelLight(n), 0.0f, 0.0f);

    // Made before the save is read, so that UpdateDropCounter has a sprite to set the number on.
    if (m_counter == nullptr) {
        m_counter = new AnimSprite(this);
        AddToRender(m_counter, 0);
        m_counter->Place(final_gems::kCounterLayer, final_gems::kCounterX, final_gems::kCounterY,
                         final_gems::kCounterWidth, final_gems::kCounterHeight);
    }

    if (GetSceneBool(kSavedKey, false)) {
        const int level = GetSceneInt(kLevelKey, 0);
        const int clamped = std::clamp(level, 0, kLevels - 1);
        const int drops = GetSceneInt(kDropsKey, LevelDrops(clamped));
        Board grades{};
        // A saved level of 7 is clamped to 3 and marks the save as damaged, so board index 3
        // starts afresh with its 5 drops. The drop count is judged by the allowance of the clamped
        // level.
        bool damaged = level != clamped || !final_gems::InRange(drops, 0, LevelDrops(clamped));
        for (int cell = 0; cell < kCells; ++cell) {
            // A cell without a saved value reads as kTopGrade. kBurst is accepted because
            // GetGrades copies the grade of a burst gem into the save as it stands.
            grades[size_t(cell)] = GetSceneInt(CellKey(cell), kTopGrade);
            damaged = damaged || !final_gems::InRange(grades[size_t(cell)], kEmpty, kBurst);
        }
        // Set before StartLevel, which takes both board and allowance from m_level.
        m_level = clamped;
        if (damaged) {
            logMessage(
                "CH3_AquapolisCenterMGFinal::LoadBoard : WARNING : the saved board (level %d, %d drops) "
                "is damaged; board %d starts afresh.",
                level, drops, clamped + 1);
            StartLevel();
        } else {
            m_dropsLeft = drops;
            CreateGems(grades);
            UpdateDropCounter();
        }
    } else {
        m_level = 0;
        StartLevel();
    }

    // At level index 2, lights 1 and 2 come on, one for each board already cleared.
    for (int n = 1; n <= m_level; ++n)
        ShowObject(LevelLight(n), 0.0f, 0.0f);
}

void CH3_AquapolisCenterMGFinal::SaveBoard() {
    // A chain in progress isn't stored, so a player who quits in the middle of it finds the board
    // and the drop count from before the click.
    if (m_dropsInFlight > 0) return;
    const Board grades = GetGrades();
    for (int cell = 0; cell < kCells; ++cell)
        SetSceneInt(CellKey(cell), grades[size_t(cell)]);
    SetSceneInt(kLevelKey, m_level);
    SetSceneInt(kDropsKey, m_dropsLeft);
    SetSceneBool(kSavedKey, true);
}

void CH3_AquapolisCenterMGFinal::UpdateDropCounter() {
    if (m_counter != nullptr) m_counter->SetImage(CounterImage(std::max(m_dropsLeft, 0)));
}

// ---- Clicks, bursts and drops ----

void CH3_AquapolisCenterMGFinal::OnGemClicked(Diamond* gem) {
    // Refusing clicks while drops fly keeps chains from overlapping, so one save and one verdict
    // belong to one click.
    if (gem == nullptr || m_dropsLeft <= 0 || GetGameState() != kPlaying || m_dropsInFlight > 0) return;
    PlaySound(kClickSound);
    // Paid before the hit, so that CheckEndOfMove judges the reduced count.
    --m_dropsLeft;
    UpdateDropCounter();
    gem->Hit();
    CheckEndOfMove();
}

void CH3_AquapolisCenterMGFinal::OnGemBurst(Diamond* gem) {
    SetGuiLevel(1);
    // The neighbours are settled at the moment of the burst; OnDropArrived later finds each drop's
    // target through its sender.
    gem->FindNeighbours();
    PlaySound(kBurstSound);
    const BaseGameObj* at = gem->GetSprite() != nullptr ? static_cast<BaseGameObj*>(gem->GetSprite()) : gem;
    if (MagicParticleEffect* blast = CreateParticleEffect(kBlast, Diamond::kGemLayer - 1, 0, 0)) {
        blast->SetPosition(at->GetX(), at->GetY());
        blast->Start();
        blast->RemoveAfter(final_gems::kBlastLife);
    }
    // A direction without a neighbour sends no drop, so a gem in a corner sends two at most. Drops
    // are counted at launch, which holds the move open until they land.
    for (int direction : {kUp, kDown, kLeft, kRight}) {
        Diamond* target = GetDiamond(gem->GetNeighbour(direction));
        if (target == nullptr) continue;
        auto* drop = new Diamond::Drop(this, gem, direction);
        const BaseGameObj* to =
            target->GetSprite() != nullptr ? static_cast<BaseGameObj*>(target->GetSprite()) : target;
        drop->MoveTo(kDropSpeed, true, to->GetX(), to->GetY());
        m_drops.push_back(drop);
        ++m_dropsInFlight;
    }
}

void CH3_AquapolisCenterMGFinal::OnDropArrived(BaseGameObj* drop, int sender, int direction) {
    // Drops taken off the list by RemoveGems or by an earlier arrival are ignored, so
    // m_dropsInFlight can't be lowered twice for one drop.
    if (std::find(m_drops.begin(), m_drops.end(), drop) == m_drops.end()) return;
    Diamond* from = GetDiamond(sender);
    Diamond* target = from != nullptr ? GetDiamond(from->GetNeighbour(direction)) : nullptr;
    if (target != nullptr && target->GetGrade() > kTopGrade) {
        // The gem burst while the drop flew: on to the next one in that direction, if any.
        const int next = FindNeighbour(GetGrades(), sender, direction);
        // The search starts at the sender again and passes over the burst gem. The result is
        // stored in the sender, where the next arrival of this drop looks for its target. If the
        // drop flies on, m_dropsInFlight stays as it is.
        from->SetNeighbour(direction, next);
        if (Diamond* onward = GetDiamond(next)) {
            const BaseGameObj* to =
                onward->GetSprite() != nullptr ? static_cast<BaseGameObj*>(onward->GetSprite()) : onward;
            drop->MoveTo(kDropSpeed, true, to->GetX(), to->GetY());
            return;
        }
        target = nullptr;
    }
    std::erase(m_drops, drop);
    drop->Remove();
    // If the last drop bursts a gem with three neighbours, the count goes from 1 to 0 and then to
    // 3, so the check below leaves the move open.
    --m_dropsInFlight;
    if (target != nullptr) target->Hit();
    // Once per arrival, after the gem it reached has had its say.
    CheckEndOfMove();
}

void CH3_AquapolisCenterMGFinal::CheckEndOfMove() {
    if (m_dropsInFlight > 0 || GetGameState() != kPlaying) return;
    SetGuiLevel(0);
    // The settled board is stored before the verdict, which lets InitScene recognise a cleared
    // board that was left during the pause.
    SaveBoard();
    // Tested before the drop count, so clearing the board with the last drop is a win.
    if (IsBoardClear()) {
        FinishBoard();
    } else if (m_dropsLeft == 0) {
        SetGuiLevel(1);
        HoMsg::ShowText(kTryAgainText, 0.0f);
        PostSceneEvent(kEventRestart, final_gems::kRestartDelay);
    }
}

void CH3_AquapolisCenterMGFinal::FinishBoard() {
    ++m_finishedBoards;
    // Lights are numbered from 1 and levels from 0, so finishing level index 2 switches on light
    // 3.
    ShowObject(LevelLight(m_level + 1), final_gems::kLightFade, 0.0f);
    SetGuiLevel(1);
    if (m_level < kLevels - 1) {
        Blink({kShellLight});
        PostSceneEvent(kEventNextLevel, final_gems::kNextLevelDelay);
    } else {
        PostSceneEvent(kEventLightsBlink, final_gems::kLastLevelDelay);
    }
}

void CH3_AquapolisCenterMGFinal::Blink(const std::vector<std::string>& names) {
    m_blinking = names;
    m_blinkStep = 0;
    // The steps are posted in advance and read m_blinking and m_blinkStep when they arrive. A
    // second Blink begun before the last step would therefore receive the remaining steps of the
    // first.
    for (int step = 0; step < final_gems::kBlinkSteps; ++step)
        PostSceneEvent(kEventBlinkStep, final_gems::kBlinkStep * float(step));
}

// ---- The lock ----

void CH3_AquapolisCenterMGFinal::UseScepter() {
    MarkHintDone(kHintScepter);
    PlaySound(kInsertSound);
    // Stored before the animations start, so that InitScene can go straight to the board if the
    // player leaves during them.
    SetSceneBool(kScepterUsedKey, true);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    SetCursor(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f, 64.0f, 64.0f);
    SetGuiLevel(1);
    for (const char* vao : {kVaoBase, kVaoMiddle, kVaoTop})
        PlayVao(vao, 0.0f);
    PostSceneEvent(kEventDust, final_gems::kDustDelay);
    if (m_applyObj != nullptr) m_applyObj->Remove();
    m_applyObj = nullptr;
}

void CH3_AquapolisCenterMGFinal::OnVaoFinished(VertexAnimObj* obj) {
    // Of the three opening animations, the end of kVaoBase moves the unlocking on; the others are
    // left to the base class.
    if (obj == nullptr || obj->GetName() != StringToWString(kVaoBase)) {
        MiniGameSceneBase::OnVaoFinished(obj);
        return;
    }
    if (auto* dust = FindObjectAs<MagicParticleEffect>(kDust)) dust->Stop(true);
    if (BaseGameObj* seal = FindObject(kFinal2)) {
        seal->SizeTo(final_gems::kOpenSeconds, 0, final_gems::kOpenWidth, final_gems::kOpenHeight);
        seal->MoveToEased(0, final_gems::kOpenSeconds, final_gems::kOpenX, final_gems::kOpenY);
    }
    PostSceneEvent(kEventUnlocked, final_gems::kUnlockDelay);
}

// ---- Events, reset and skip ----

void CH3_AquapolisCenterMGFinal::OnEvent(int id) {
    switch (id) {
    case kEventNextLevel:
        // The event was posted 1.5 s earlier, and the state may have changed since, for example
        // through a skip.
        if (GetGameState() != kPlaying) break;
        m_level = std::min(m_level + 1, kLevels - 1);
        StartLevel();
        SetGuiLevel(0);
        break;
    case kEventEnding:
        StartEnding();
        break;
    case kEventInputBack:
        SetGuiLevel(0);
        break;
    case kEventRestart:
        SetGuiLevel(0);
        // Reset raises the GUI level again and posts kEventInputBack, which lowers it 0.5 s later.
        if (GetGameState() == kPlaying) Reset();
        break;
    case kEventLightsBlink: {
        std::vector<std::string> lights;
        for (int n = 1; n <= kLevels; ++n)
            lights.push_back(LevelLight(n));
        Blink(lights);
        PostSceneEvent(kEventFrameAway, final_gems::kFrameAwayDelay);
        break;
    }
    case kEventFrameAway:
        if (m_counter != nullptr) m_counter->Remove();
        m_counter = nullptr;
        HideObject(kShell, 0.0f, 0.0f);
        for (const char* name : {kBoardBack, kFrame}) {
            if (BaseGameObj* part = FindObject(name)) {
                part->SizeTo(final_gems::kFrameFade, 0, final_gems::kFrameShrinkWidth,
                             final_gems::kFrameShrinkHeight);
                part->FadeTo(0, final_gems::kFrameFade, 0);
            }
            // The hide is delayed by the same 0.25 s that the shrinking and fading take, so it
            // doesn't cut them short.
            HideObject(name, 0.0f, final_gems::kFrameFade);
        }
        PostSceneEvent(kEventEnding, final_gems::kEndingDelay);
        break;
    case kEventUnlocked:
        SetGuiLevel(0);
        SetGameState(kPlaying);
        LoadBoard();
        SaveBoard();
        break;
    case kEventDust:
        StartParticleEffect(kDust, 0.0f);
        break;
    case kEventBlinkStep: {
        // Steps 0, 2 and 4 show the objects, and steps 1, 3 and 5 hide them.
        const bool on = m_blinkStep % 2 == 0;
        ++m_blinkStep;
        for (const std::string& name : m_blinking) {
            if (on)
                ShowObject(name, 0.0f, 0.0f);
            else
                HideObject(name, 0.0f, 0.0f);
        }
        break;
    }
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

void CH3_AquapolisCenterMGFinal::Skip() {
    MiniGameSceneBase::Skip();
    SetGuiLevel(1);
    for (Diamond* gem : m_diamonds)
        if (gem != nullptr) gem->ShowLight(false, final_gems::kGemFade);
    // Joins the path of the last cleared board: the lights blink after 0.25 s, the frame goes 1.5
    // s later and the ending comes 1.5 s after that, 3.25 s in total.
    PostSceneEvent(kEventLightsBlink, final_gems::kLastLevelDelay);
}

void CH3_AquapolisCenterMGFinal::Reset() {
    SetGuiLevel(1);
    PostSceneEvent(kEventInputBack, final_gems::kInputBackDelay);
    // Starts the current board again with its full allowance; m_level and the lights of cleared
    // boards stay as they are.
    StartLevel();
}

// ---- The end of the main game ----

void CH3_AquapolisCenterMGFinal::StartEnding() {
    // Both a finished game and a solved scene entered again post kEventEnding; the flag keeps a
    // repeated event from opening a second monologue.
    if (m_endingStarted) return;
    m_endingStarted = true;
    SetGameState(kSolved);
    MarkHintDone(kHintWon);
    // The single line is empty and serves to hold the monologue open while the movie plays. The
    // rest of the ending runs in its callbacks: first line, lines done, closed.
    auto* monolog = new CutSceneMonolog(this, 2, kEndMonolog,
                                        {MonologLine{L"", final_gems::kEndLineSeconds, -1.0f, true, -1.0f}},
                                        this, false, false, true, false);
    m_monolog = monolog->GetRef();
}

void CH3_AquapolisCenterMGFinal::OnMonologFirstLine(int id) {
    MiniGameSceneBase::OnMonologFirstLine(id);
    if (id != kEndMonolog) return;
    PlayAmbientLoop(kFinalMusic, true);
    // The movie shows above the monologue's backdrop.
    if (BaseGameObj* movie = FindObject(kMovie)) {
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    PlayMovie(kMovie, 0.0f);
}

void CH3_AquapolisCenterMGFinal::OnMovieFinished(MovieObj* movie) {
    MiniGameSceneBase::OnMovieFinished(movie);
    // The reference from StartEnding is used here to finish the monologue, which leads on to
    // OnMonologLinesDone.
    if (movie != nullptr && movie->GetName() == StringToWString(kMovie)) m_monolog.SetFinishFlag();
}

void CH3_AquapolisCenterMGFinal::OnMonologLinesDone(int id) {
    MiniGameSceneBase::OnMonologLinesDone(id);
    if (id != kEndMonolog) return;
    hideWorld = true;
    if (m_black == nullptr) {
        m_black = new AnimSprite(this);
        AddToRender(m_black, 1);
        m_black->SetImage(std::string(kBlackImage), 0);
        m_black->Place(0, 640.0f, 384.0f, 1280.0f, 768.0f);
    }
    if (auto* movie = FindObjectAs<MovieObj>(kMovie)) {
        movie->StopMovie(final_gems::kMovieOut);
        movie->FadeTo(0, final_gems::kMovieOut, 0);
        // Taking the movie out and adding it again places it after the black image in render list
        // 1, so that it fades out over black.
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
}

void CH3_AquapolisCenterMGFinal::OnMonologClosed(int id) {
    MiniGameSceneBase::OnMonologClosed(id);
    if (id != kEndMonolog) return;
    m_monolog.Reset();
    // The win is counted by the first ending that closes: one broken off by a quit is counted when
    // it is played again, one seen to its close before is not counted again.
    if (GetProfileInt(kGameWonKey, 0) == 0) AdvanceAchievement(kGameWonCounter, kGameWonShowMode);
    // Set before GoToCredits, so the flag is in the profile by the time the scene is left.
    SetProfileInt(kGameWonKey, 1);
    GoToCredits(this);
}

} // namespace Tide
