/*
 * Runs a chain of finds in which each object taken is used on a spot that frees the next one, with
 * a sliding-tile box in the middle that yields the razor. A spot either acts at once or locks
 * input and plays an animation, whose end spends the held object, saves a flag and calls
 * RestoreState. RestoreState rebuilds the whole picture from the saved flags, both on entry and
 * after a step, so flags must be written before it is called. The box works on its own board,
 * saved cell by cell after each counted press, and reports back through one win flag.
 */
#include "content/hidden_object/CH3_UnderwaterPlateauHo.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/hidden_object/CH3_UnderwaterPlateauHoBackFon.h"
#include "content/hidden_object/CH3_UnderwaterPlateauHoButton.h"
#include "content/hidden_object/CH3_UnderwaterPlateauHoChip.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DifficultyMode.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

#include <algorithm>
#include <cmath>

namespace Tide {

namespace plateau_ho {

constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";

// Pictures of the picture.
constexpr const char* kBrokenGlass = "CH3-UnderwaterPlateau-HO_broken-glass_f";
constexpr const char* kLampOff = "CH3-UnderwaterPlateau-HO_lamp-of_f";
constexpr const char* kLampOn = "CH3-UnderwaterPlateau-HO_lamp-on_f";
constexpr const char* kDarkShadow = "CH3-UnderwaterPlateau-HO_shadow_f";
constexpr const char* kHintPaper = "CH3-UnderwaterPlateau-HO_hint-paper_f";
constexpr const char* kBoxOpenCover = "CH3-UnderwaterPlateau-HO_box-open-cover_f";
constexpr const char* kWithoutKey = "CH3-UnderwaterPlateau-HO_without-key_f";
constexpr const char* kKeyTurned = "CH3-UnderwaterPlateau-HO_key-turned_f";
constexpr const char* kCloseCage = "CH3-UnderwaterPlateau-HO_close-cage_f";
constexpr const char* kOpenCage = "CH3-UnderwaterPlateau-HO_open-cage_f";
constexpr const char* kOpenScalesBox = "CH3-UnderwaterPlateau-HO_open-scales-box_f";
constexpr const char* kLampLight = "CH3-UnderwaterPlateau-HO_lamp-light_lm2";
constexpr const char* kKeyPicture = "CH3-UnderwaterPlateau-HO_TakeKey";

// The steps' pictures in the scene and their shadows.
constexpr const char* kTweezersHi = "CH3-UnderwaterPlateau-HO_TakeTweezers_hi";
constexpr const char* kTweezersHis = "CH3-UnderwaterPlateau-HO_TakeTweezers_his";
constexpr const char* kLampHi = "CH3-UnderwaterPlateau-HO_TakeLamp_hi";
constexpr const char* kCorkscrewHi = "CH3-UnderwaterPlateau-HO_TakeCorkscrew_hi";
constexpr const char* kRazorHi = "CH3-UnderwaterPlateau-HO_TakeRazor_hi";
constexpr const char* kRazorHis = "CH3-UnderwaterPlateau-HO_TakeRazor_his";
constexpr const char* kKeyHi = "CH3-UnderwaterPlateau-HO_TakeKey_hi";
constexpr const char* kSeaHorseHi = "CH3-UnderwaterPlateau-HO_TakeSeaHorse_hi";
constexpr const char* kPearlHi = "CH3-UnderwaterPlateau-HO_TakePearl_hi";
constexpr const char* kPearlHis = "CH3-UnderwaterPlateau-HO_TakePearl_his";
constexpr const char* kScepterHi = "CH3-UnderwaterPlateau-HO_TakeScepter_hi";
constexpr const char* kScepterHis = "CH3-UnderwaterPlateau-HO_TakeScepter_his";

// Where the freed fish and the two sea horses stand.
constexpr float kFishX = 243.76f, kFishY = 143.0f;
constexpr float kHorseX = 625.29f, kVioletHorseY = 452.0f, kGreenHorseY = 442.0f;

constexpr float kStepFade = 0.3f;
constexpr float kCageBeatDelay = 0.2f;

// The object each spot needs.
struct Requirement {
    const char* catcher;
    const char* object;
};
// Read downwards this is the order of play: the object in one row is used on that row's spot,
// which leads to the object in the next. Between the corkscrew and the razor come the paper and
// the box, which need no object and so have no row.
constexpr Requirement kRequirements[] = {
    {CH3_UnderwaterPlateauHo::kLampCatcher, CH3_UnderwaterPlateauHo::kTakeTweezers},
    {CH3_UnderwaterPlateauHo::kCorkscrewCatcher, CH3_UnderwaterPlateauHo::kTakeLamp},
    {CH3_UnderwaterPlateauHo::kBottleCatcher, CH3_UnderwaterPlateauHo::kTakeCorkscrew},
    {CH3_UnderwaterPlateauHo::kFishCatcher, CH3_UnderwaterPlateauHo::kTakeRazor},
    {CH3_UnderwaterPlateauHo::kCageCatcher, CH3_UnderwaterPlateauHo::kTakeKey},
    {CH3_UnderwaterPlateauHo::kPearlCatcher, CH3_UnderwaterPlateauHo::kTakeSeaHorse},
    {CH3_UnderwaterPlateauHo::kScepterCatcher, CH3_UnderwaterPlateauHo::kTakePearl},
    {CH3_UnderwaterPlateauHo::kShellCatcher, CH3_UnderwaterPlateauHo::kTakeScepter},
};

// The casual line of each spot clicked with an empty hand while its object waits in the panel.
struct Line {
    const char* catcher;
    const wchar_t* text;
};
constexpr Line kLines[] = {
    {CH3_UnderwaterPlateauHo::kLampCatcher, L"BB_CH3_UNDERWATERPLATEAU_HO_TAKE_LAMP_C"},
    {CH3_UnderwaterPlateauHo::kCorkscrewCatcher, L"BB_CH3_UNDERWATERPLATEAU_HO_TAKE_CORKSCREW_C"},
    {CH3_UnderwaterPlateauHo::kBottleCatcher, L"BB_CH3_UNDERWATERPLATEAU_HO_OPEN_BOTTLE_C"},
    {CH3_UnderwaterPlateauHo::kFishCatcher, L"BB_CH3_UNDERWATERPLATEAU_HO_SAVE_FISH_C"},
    {CH3_UnderwaterPlateauHo::kCageCatcher, L"BB_CH3_UNDERWATERPLATEAU_HO_OPEN_CAGE_C"},
    {CH3_UnderwaterPlateauHo::kPearlCatcher, L"BB_CH3_UNDERWATERPLATEAU_HO_TAKE_PEARL_C"},
    {CH3_UnderwaterPlateauHo::kScepterCatcher, L"BB_CH3_UNDERWATERPLATEAU_HO_TAKE_SCEPTER_C"},
    {CH3_UnderwaterPlateauHo::kShellCatcher, L"BB_CH3_UNDERWATERPLATEAU_HO_TAKE_SHELL_C"},
};
// Shown in place of the spot's own line whenever the difficulty mode is not 0.
constexpr const wchar_t* kOtherModesLine = L"NO_CASUAL_WRONG_ITEM1";

// What the object found sets, and the fade of the restore that follows.
struct Find {
    const char* object;
    const wchar_t* flag;
    float fade;
};
// The first three finds redraw at once and the rest fade over 0.3 seconds. The shell, last in the
// chain, has no flag: its null means that nothing is saved and the picture is just restored.
constexpr Find kFinds[] = {
    {CH3_UnderwaterPlateauHo::kTakeTweezers, CH3_UnderwaterPlateauHo::kTakeTweezersKey, 0.0f},
    {CH3_UnderwaterPlateauHo::kTakeLamp, CH3_UnderwaterPlateauHo::kTakeLampKey, 0.0f},
    {CH3_UnderwaterPlateauHo::kTakeCorkscrew, CH3_UnderwaterPlateauHo::kTakeCorkscrewKey, 0.0f},
    {CH3_UnderwaterPlateauHo::kTakeRazor, CH3_UnderwaterPlateauHo::kTakeRazorKey, kStepFade},
    {CH3_UnderwaterPlateauHo::kTakeKey, CH3_UnderwaterPlateauHo::kTakeKeyKey, kStepFade},
    {CH3_UnderwaterPlateauHo::kTakeSeaHorse, CH3_UnderwaterPlateauHo::kTakeSeaHorseKey, kStepFade},
    {CH3_UnderwaterPlateauHo::kTakePearl, CH3_UnderwaterPlateauHo::kTakePearlKey, kStepFade},
    {CH3_UnderwaterPlateauHo::kTakeScepter, CH3_UnderwaterPlateauHo::kTakeScepterKey, kStepFade},
    {CH3_UnderwaterPlateauHo::kTakeShell, nullptr, kStepFade},
};

// Each cell is saved under its own key built from row and column. SaveBoard and LoadBoard both
// come through here, so they can't disagree about a name.
std::wstring BoardKey(int row, int column) {
    return StringToWString(StrFormat(CH3_UnderwaterPlateauHo::kBoardKeyFormat, row, column));
}

} // namespace plateau_ho

// ---- The box's rules ----

bool CH3_UnderwaterPlateauHo::FindOnBoard(const Board& board, int value, int& row, int& column) {
    // Row and column are written only when the value is found. On failure they keep what the
    // caller put in them, so callers set their own defaults.
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            if (board[size_t(r)][size_t(c)] == value) {
                row = r;
                column = c;
                return true;
            }
    return false;
}

CH3_UnderwaterPlateauHo::PressOutcome CH3_UnderwaterPlateauHo::PressTile(Board& board, int& count,
                                                                         Selection& selection, int value) {
    // A move takes two presses: first the tile, then the blank beside it. The count tells them
    // apart, and the selection carries the tile from one call to the next. The board changes on
    // the second press alone.
    PressOutcome outcome;
    ++count;
    if (count == 1) {
        outcome.first = true;
        selection.value = value;
        // A value missing from the board gives -1, -1, which fails the range test on the second
        // press and so can't index outside the board.
        if (!FindOnBoard(board, value, selection.row, selection.column))
            selection.row = selection.column = -1;
        return outcome;
    }
    int blankRow = -1, blankColumn = -1;
    const bool inside =
        selection.row >= 0 && selection.row < kSide && selection.column >= 0 && selection.column < kSide;
    // The row and column distances must add up to 1, which allows side neighbours and bars
    // diagonals. With the blank at 2, 2, a tile at 2, 1 gives 0 + 1 and moves, while one at 1, 1
    // gives 1 + 1 and stays. A blank chosen first is at distance 0 from itself, so it stays too.
    if (value == kBlank && inside && FindOnBoard(board, kBlank, blankRow, blankColumn) &&
        std::abs(blankRow - selection.row) + std::abs(blankColumn - selection.column) == 1) {
        std::swap(board[size_t(selection.row)][size_t(selection.column)],
                  board[size_t(blankRow)][size_t(blankColumn)]);
        outcome.moved = true;
        outcome.fromRow = selection.row;
        outcome.fromColumn = selection.column;
        outcome.toRow = blankRow;
        outcome.toColumn = blankColumn;
    }
    // The second press ends the pair whether or not anything moved, so a refused move drops the
    // selection and the next press chooses afresh. The selection's value is left in place because
    // OnChipPressed uses it to find the piece to slide.
    count = 0;
    return outcome;
}

bool CH3_UnderwaterPlateauHo::IsPlayableBoard(const Board& board) {
    std::array<bool, kSide * kSide> seen{};
    std::vector<int> tiles;
    for (const auto& row : board)
        for (int value : row) {
            // The range test comes before the lookup, since the value is used as an index into the
            // seen table. With as many cells as allowed values and no repeats, passing every cell
            // means that each value is present exactly once.
            if (value < 0 || value >= kSide * kSide || seen[size_t(value)]) return false;
            seen[size_t(value)] = true;
            if (value != kBlank) tiles.push_back(value);
        }
    // On a board of odd width a move never changes the parity of the tiles' inversions, and the
    // solved board has none.
    int inversions = 0;
    // An inversion is a pair where the larger tile comes first in reading order, with the blank
    // left out. Swapping the first two tiles of the solved board gives one inversion, which is
    // odd, so that board is refused; the order 2, 0, 1 at the start gives two and can be sorted.
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[i] > tiles[j]) ++inversions;
    return inversions % 2 == 0;
}

// ---- Construction ----

CH3_UnderwaterPlateauHo::CH3_UnderwaterPlateauHo(TideAppBase* app, const std::string& backSceneId)
    : DynamicHidenScene(app, backSceneId) {
    // The press count is static and outlives a scene, while the selection belongs to the scene.
    // Starting from zero keeps a first press made in an earlier scene from pairing with a press in
    // this one.
    s_pressCount = 0;
}

CH3_UnderwaterPlateauHo::~CH3_UnderwaterPlateauHo() {
    // The pieces are the scene's HUD objects and go with it.
    m_chips.clear();
}

// The steps and the reward come from the registry, keyed by the scene id. The return scene does
// too, but it has a constant to fall back on when there is no row.
QuenScene* CH3_UnderwaterPlateauHo::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CH3_UnderwaterPlateauHo(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(SceneRegistryTable::DynamicHidenSteps(kSceneId));
    scene->SetRewardItem(SceneRegistryTable::DynamicHidenRewardItem(kSceneId));
    return scene;
}

// ---- Helpers ----

bool CH3_UnderwaterPlateauHo::Flag(const wchar_t* key) const {
    return GetSceneBool(key, false);
}

void CH3_UnderwaterPlateauHo::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

void CH3_UnderwaterPlateauHo::Activate(const char* step) {
    GetPanel()->ActivateObject(step);
}

void CH3_UnderwaterPlateauHo::HideAtOnce(const char* name) {
    HideObject(name, 0.0f, 0.0f);
}

// ---- Start ----

void CH3_UnderwaterPlateauHo::InitScene() {
    using namespace plateau_ho;
    DynamicHidenScene::InitScene();
    PlayAmbientLoop(kAmbient, true);
    // The catchers learn which object they accept before the first restore. A spot missing from
    // the scene is skipped.
    for (const Requirement& r : kRequirements)
        if (DynamicCatcher* catcher = FindDynamicCatcher(r.catcher)) catcher->SetRequiredObject(r.object);
    RestoreState(0.0f);
    for (const char* name : {kVioletHorseVao, kGreenHorseVao})
        if (auto* vao = FindObjectAs<VertexAnimObj>(name)) vao->AddMarker(kHorseMarkerEvent, nullptr);
    // On a later entry the sledge ride is not played again, so the horses are put straight at the
    // place where it ended and their idle animations are started. OnVaoFinished keeps them going
    // from there.
    if (Flag(kUseSeaHorseKey)) {
        if (BaseGameObj* violet = FindObject(kVioletHorseVao)) violet->SetPosition(kHorseX, kVioletHorseY);
        PlayVao(kVioletHorseVao, 0.0f);
        PlayVao(kGreenHorseVao, 0.0f);
        if (BaseGameObj* green = FindObject(kGreenHorseVao)) green->SetPosition(kHorseX, kGreenHorseY);
    }
    // This is the base that LoadBoard falls back on for cells with no saved value; the saved board
    // itself is read when the box is opened.
    m_board = kStartBoard;
}

void CH3_UnderwaterPlateauHo::RestoreState(float fadeTime) {
    using namespace plateau_ho;
    // The blocks below follow the order of play, and later ones correct earlier ones. With the
    // tweezers used and the lamp taken, one block shows the lamp and the next hides it again;
    // swapping them would bring back a taken object. The method runs many times in a visit, so
    // each block must give the same picture when repeated.
    const float t = fadeTime;
    // The tweezers are the first step and depend on no flag. Each later step is activated by the
    // flag of the action that frees it.
    Activate(kTakeTweezers);

    if (Flag(kTakeTweezersKey)) {
        HideObject(kTweezersHi, t, 0.0f);
        HideObject(kTweezersHis, t, 0.0f);
    }

    if (Flag(kUseTweezersKey)) {
        HideAtOnce(kLampVao);
        ShowObject(kLampHi, t, 0.0f);
        ShowObject(kBrokenGlass, t, 0.0f);
        DisableCatcher(kLampCatcher);
        Activate(kTakeLamp);
    } else {
        HideObject(kBrokenGlass, t, 0.0f);
        HideObject(kLampHi, t, 0.0f);
    }

    if (Flag(kTakeLampKey)) HideObject(kLampHi, t, 0.0f);

    if (Flag(kUseLampKey)) {
        DisableCatcher(kCorkscrewCatcher);
        ShowObject(kLampOff, t, 0.0f);
        ShowObject(kLampOn, t, 0.0f);
        ShowObject(kLampLight, t, 0.0f);
        HideObject(kDarkShadow, t, 0.0f);
        ShowObject(kCorkscrewHi, t, 0.0f);
        Activate(kTakeCorkscrew);
    } else {
        HideObject(kLampOff, t, 0.0f);
        HideObject(kLampOn, t, 0.0f);
        HideObject(kLampLight, t, 0.0f);
    }

    if (Flag(kTakeCorkscrewKey)) HideObject(kCorkscrewHi, t, 0.0f);

    if (Flag(kUseCorkscrewKey)) {
        HideObject(kOpenBottleVao, t, 0.0f);
        DisableCatcher(kBottleCatcher);
        EnableCatcher(kPaperCatcher);
        // The unrolled paper is shown as the last frame of its animation until it is turned over.
        // After this restore OnVaoFinished starts that animation from its beginning, so the order
        // of those two calls matters.
        if (!Flag(kUsePaperKey)) ShowVaoLastFrame(kPaperVao, 0.0f);
    } else {
        DisableCatcher(kPaperCatcher);
    }

    if (Flag(kUsePaperKey)) {
        ShowObject(kHintPaper, t, 0.0f);
        HideObject(kPaperVao, t, 0.0f);
        DisableCatcher(kPaperCatcher);
        // The box can be opened only once the paper has been turned, and the win block just below
        // switches it off again. That block has to stay after this one, or a solved box would open
        // again.
        EnableCatcher(kBoxCatcher);
    } else {
        HideObject(kHintPaper, t, 0.0f);
        DisableCatcher(kBoxCatcher);
    }

    if (Flag(kWinKey)) {
        DisableCatcher(kBoxCatcher);
        ShowObject(kBoxOpenCover, t, 0.0f);
        ShowObject(kRazorHi, t, 0.0f);
        ShowObject(kRazorHis, t, 0.0f);
        Activate(kTakeRazor);
    } else {
        HideObject(kBoxOpenCover, t, 0.0f);
        HideObject(kRazorHi, t, 0.0f);
        HideObject(kRazorHis, t, 0.0f);
    }

    if (Flag(kTakeRazorKey)) {
        // The win block has just asked for the razor to be shown with the caller's fade. Hiding it
        // with no fade settles the matter at once for a razor already taken.
        HideAtOnce(kRazorHi);
        HideAtOnce(kRazorHis);
    }

    if (Flag(kUseRazorKey)) {
        ShowObject(kKeyPicture, t, 0.0f);
        ShowObject(kKeyHi, t, 0.0f);
        DisableCatcher(kFishCatcher);
        HideObject(kNetIdleVao, t, 0.0f);
        HideObject(kFreeFishVao, t, 0.0f);
        // The freeing animation is not replayed on entry, so the fish is moved to where that
        // animation leaves it before its idle loop starts.
        if (BaseGameObj* fish = FindObject(kFishIdleVao)) fish->SetPosition(kFishX, kFishY);
        PlayVao(kFishIdleVao, 0.0f);
        EnableCatcher(kKeyCatcher);
        HideAtOnce(kNetTopIdleVao);
    } else {
        HideObject(kKeyPicture, t, 0.0f);
        HideObject(kKeyHi, t, 0.0f);
        DisableCatcher(kKeyCatcher);
    }

    if (Flag(kTakeKeyKey)) {
        HideObject(kKeyPicture, t, 0.0f);
        HideObject(kKeyHi, t, 0.0f);
        DisableCatcher(kKeyCatcher);
    }

    if (Flag(kUseKeyKey)) {
        // During play the timed beats have already removed the first two of these pictures. On
        // entry no beats run, so all three are hidden here.
        HideObject(kWithoutKey, t, 0.0f);
        HideObject(kKeyTurned, t, 0.0f);
        HideObject(kCloseCage, t, 0.0f);
        ShowObject(kOpenCage, t, 0.0f);
        DisableCatcher(kCageCatcher);
        DisableCatcher(kSeaHorseCatcher);
        Activate(kTakeSeaHorse);
    } else {
        HideAtOnce(kOpenCage);
        DisableCatcher(kSeaHorseCatcher);
    }

    if (Flag(kTakeSeaHorseKey)) HideAtOnce(kSeaHorseHi);

    if (Flag(kUseSeaHorseKey)) {
        // Any restore made after the sea horse is used also unlocks input. Code that means to keep
        // input locked has to raise the level after calling this method, not before.
        SetGuiLevel(0);
        ShowObject(kPearlHis, t, 0.0f);
        ShowObject(kPearlHi, t, 0.0f);
        Activate(kTakePearl);
        ShowVaoLastFrame(kSledgeVao, 0.0f);
        DisableCatcher(kPearlCatcher);
    } else {
        HideObject(kPearlHis, t, 0.0f);
        HideObject(kPearlHi, t, 0.0f);
    }

    if (Flag(kTakePearlKey)) {
        HideObject(kPearlHi, t, 0.0f);
        HideObject(kPearlHis, t, 0.0f);
    }

    if (Flag(kUsePearlKey)) {
        ShowObject(kScepterHis, t, 0.0f);
        ShowObject(kScepterHi, t, 0.0f);
        ShowObject(kOpenScalesBox, t, 0.0f);
        ShowVaoLastFrame(kScalesVao, 0.0f);
        DisableCatcher(kScepterCatcher);
        Activate(kTakeScepter);
    } else {
        HideObject(kScepterHis, t, 0.0f);
        HideObject(kScepterHi, t, 0.0f);
        HideObject(kOpenScalesBox, t, 0.0f);
    }

    if (Flag(kTakeScepterKey)) {
        HideObject(kScepterHis, t, 0.0f);
        HideObject(kScepterHi, t, 0.0f);
    }

    if (Flag(kUseScepterKey)) {
        ShowVaoLastFrame(kStatueVao, 0.0f);
        Activate(kTakeShell);
    }
}

// ---- Spots ----

void CH3_UnderwaterPlateauHo::OnCatcherUsed(const std::string& catcherName) {
    // Spots with an animation hide the held object, raise the input level and leave the rest to
    // OnVaoFinished, which spends the object and saves the flag. Spots without one spend the
    // object and save the flag right here. A new spot must follow one of the two patterns in full,
    // or input stays locked or the object is never spent.
    DynamicHidenScene::OnCatcherUsed(catcherName);
    DynamicHidenPanel* panel = GetPanel();
    if (catcherName == kBoxCatcher) {
        OpenPuzzle();
    } else if (catcherName == kLampCatcher) {
        PlaySound("CH3-Underwater-plateau/take_bulb");
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayVao(kLampVao, 0.0f);
    } else if (catcherName == kCorkscrewCatcher) {
        PlaySound("CH3-Underwater-plateau/insert_lamp");
        panel->UseSelected(0.0f);
        SetFlag(kUseLampKey);
        // Recorded in the profile as well as in the scene's own flags.
        SetProfileBool(kLampLitKey, true);
        RestoreState(plateau_ho::kStepFade);
    } else if (catcherName == kBottleCatcher) {
        PlaySound("CH3-Underwater-plateau/cork_bottle");
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayVao(kOpenBottleVao, 0.0f);
    } else if (catcherName == kPaperCatcher) {
        PlaySound("CH3-Underwater-plateau/turn_paper");
        SetFlag(kUsePaperKey);
        RestoreState(plateau_ho::kStepFade);
    } else if (catcherName == kFishCatcher) {
        PlaySound("CH3-Underwater-plateau/free_fish");
        panel->HideSelectedObject();
        PlayVao(kCutNetVao, plateau_ho::kStepFade);
        SetGuiLevel(1);
    } else if (catcherName == kCageCatcher) {
        PlaySound("CH3-Underwater-plateau/action_open_box");
        panel->UseSelected(0.0f);
        // The flag is saved before the beats play, so a scene left halfway through comes back with
        // the cage open. The picture follows in OnEvent at 0.2, 0.4 and 0.6 seconds.
        SetFlag(kUseKeyKey);
        PostSceneEvent(kCageBeat1, plateau_ho::kCageBeatDelay);
    } else if (catcherName == kPearlCatcher) {
        PlaySound("CH3-Underwater-plateau/seehorse_run");
        SetGuiLevel(1);
        panel->HideSelectedObject();
        PlayVao(kSledgeVao, 0.0f);
        // The marker gives OnVaoEventBegin the moment to fasten the horses to the sledge. The
        // lookup keeps a second one from being added when the animation already has it.
        if (auto* sledge = FindObjectAs<VertexAnimObj>(kSledgeVao);
            sledge != nullptr && sledge->FindMarker210() == nullptr)
            sledge->AddMarker(kHorseMarkerEvent, nullptr);
        PlayVao(kVioletHorseVao, 0.0f);
    } else if (catcherName == kScepterCatcher) {
        PlaySound("CH3-Underwater-plateau/insert_pearl");
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayVao(kScalesVao, 0.0f);
    } else if (catcherName == kShellCatcher) {
        PlaySound("CH3-Underwater-plateau/insert_scepter");
        panel->HideSelectedObject();
        SetGuiLevel(1);
        PlayVao(kStatueVao, 0.0f);
    }
}

void CH3_UnderwaterPlateauHo::OnObjectNeeded(const std::string& catcherName) {
    // Mode 0 gets the line written for the spot, and any other mode gets one general line that
    // gives nothing away. In mode 0 a spot without a line stays silent.
    if (GetHardMode() != 0) {
        HoMsg::ShowWrongItem(plateau_ho::kOtherModesLine, 0.0f);
        return;
    }
    for (const plateau_ho::Line& line : plateau_ho::kLines)
        if (catcherName == line.catcher) HoMsg::ShowText(line.text, 0.0f);
}

void CH3_UnderwaterPlateauHo::OnObjectFound(DynamicObject* object) {
    if (object == nullptr) return;
    const std::string& name = object->GetObjectName();
    for (const plateau_ho::Find& find : plateau_ho::kFinds) {
        if (name != find.object) continue;
        // Saved before the restore, which reads it. The search stops at the first match, and a
        // name not in the table changes nothing.
        if (find.flag != nullptr) SetFlag(find.flag);
        RestoreState(find.fade);
        return;
    }
}

// ---- Events and animations ----

void CH3_UnderwaterPlateauHo::OnEvent(int id) {
    DynamicHidenScene::OnEvent(id);
    // Three beats 0.2 seconds apart: the first two each take away one picture to show the key
    // going in and turning, and the last brings in the open cage through RestoreState. Each beat
    // posts the next, so their order can't slip.
    if (id == kCageBeat1) {
        HideAtOnce(plateau_ho::kWithoutKey);
        PostSceneEvent(kCageBeat2, plateau_ho::kCageBeatDelay);
    } else if (id == kCageBeat2) {
        HideAtOnce(plateau_ho::kKeyTurned);
        PostSceneEvent(kCageBeat3, plateau_ho::kCageBeatDelay);
    } else if (id == kCageBeat3) {
        RestoreState(plateau_ho::kStepFade);
    }
}

void CH3_UnderwaterPlateauHo::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId,
                                              int /*frame*/) {
    // The sledge is the one animation that matters here; the horses carry the same event number
    // and are turned away by the name test.
    if (obj == nullptr || marker == nullptr || eventId != kHorseMarkerEvent) return;
    if (GetObjectName(obj) != kSledgeVao) return;
    // Both horses are fastened to the sledge where they stand and ride with it.
    for (const char* name : {kVioletHorseVao, kGreenHorseVao}) {
        BaseGameObj* horse = FindObject(name);
        if (horse == nullptr) continue;
        // The horse's place is turned into the marker's own coordinates before it is attached.
        // Passing its scene position instead would make it jump as the ride begins.
        const FPoint local = marker->WorldToLocal(horse->GetX(), horse->GetY());
        horse->AttachTo(marker, false, false, false, false, local.x, local.y);
    }
}

void CH3_UnderwaterPlateauHo::OnVaoFinished(VertexAnimObj* obj) {
    if (obj == nullptr) return;
    const std::string name = GetObjectName(obj);
    DynamicHidenPanel* panel = GetPanel();
    const float fade = plateau_ho::kStepFade;
    // These idle animations are made to loop by starting them again whenever they end.
    if (name == kVioletHorseVao || name == kGreenHorseVao || name == kNetTopIdleVao || name == kFishIdleVao) {
        PlayVao(name, 0.0f);
    } else if (name == kLampVao) {
        SetGuiLevel(0);
        // The object was hidden when the spot was used, so it is brought back before being spent.
        // The other animated spots do the same.
        panel->ShowSelectedObject();
        panel->UseSelected(0.0f);
        SetFlag(kUseTweezersKey);
        RestoreState(0.0f);
    } else if (name == kOpenBottleVao) {
        // Input stays locked here, because the paper's animation follows straight on and its own
        // end releases it.
        panel->ShowSelectedObject();
        panel->UseSelected(0.0f);
        SetFlag(kUseCorkscrewKey);
        RestoreState(fade);
        PlayVao(kPaperVao, 0.0f);
    } else if (name == kPaperVao) {
        SetGuiLevel(0);
        RestoreState(fade);
    } else if (name == kCutNetVao) {
        // Cutting the net leads into the fish swimming free. Input stays locked and the razor
        // unspent until that second animation ends, so a scene left in between repeats the whole
        // step.
        PlayVao(kFreeFishVao, 0.0f);
        HideObject(kNetTopIdleVao, fade, 0.0f);
        HideObject(kNetIdleVao, fade, 0.0f);
    } else if (name == kFreeFishVao) {
        panel->ShowSelectedObject();
        panel->UseSelected(0.0f);
        SetGuiLevel(0);
        SetFlag(kUseRazorKey);
        RestoreState(fade);
        PlayVao(kFishIdleVao, 0.0f);
        HideAtOnce(kNetTopIdleVao);
    } else if (name == kSledgeVao) {
        panel->ShowSelectedObject();
        panel->UseSelected(0.0f);
        SetGuiLevel(0);
        SetFlag(kUseSeaHorseKey);
        RestoreState(fade);
        // The violet horse has been moving since the ride began; the green one starts here. From
        // now on both loop through the first branch of this method.
        PlayVao(kVioletHorseVao, 0.0f);
        PlayVao(kGreenHorseVao, 0.0f);
    } else if (name == kScalesVao) {
        SetGuiLevel(0);
        panel->ShowSelectedObject();
        panel->UseSelected(0.0f);
        SetFlag(kUsePearlKey);
        RestoreState(fade);
    } else if (name == kStatueVao) {
        SetGuiLevel(0);
        panel->ShowSelectedObject();
        panel->UseSelected(0.0f);
        SetFlag(kUseScepterKey);
        SetProfileBool(kScepterSetKey, true);
        RestoreState(fade);
    }
}

// ---- The box puzzle ----

void CH3_UnderwaterPlateauHo::SaveBoard() {
    // Writes every cell, one number each, so the saved board is always replaced as a whole.
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            SetSceneInt(plateau_ho::BoardKey(r, c), m_board[size_t(r)][size_t(c)]);
}

void CH3_UnderwaterPlateauHo::LoadBoard() {
    // The current board supplies the value of any cell that was never saved, so it has to be
    // playable itself before it is used that way.
    if (!IsPlayableBoard(m_board)) m_board = kStartBoard;
    Board saved = m_board;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            saved[size_t(r)][size_t(c)] =
                GetSceneInt(plateau_ho::BoardKey(r, c), m_board[size_t(r)][size_t(c)]);
    // Saved cells mixed with defaults can repeat a tile, for example when a single cell is
    // missing, and this check catches that too. The starting board is then written over the
    // damaged one, so the next opening loads cleanly.
    if (!IsPlayableBoard(saved)) {
        logMessage(
            "CH3_UnderwaterPlateauHo::LoadBoard : WARNING : the saved box board is damaged (not each tile "
            "0 to 8 once in an order the moves can sort); the box starts afresh.");
        m_board = kStartBoard;
        SaveBoard();
        return;
    }
    m_board = saved;
}

CH3_UnderwaterPlateauHo::Chip* CH3_UnderwaterPlateauHo::FindChip(int value) const {
    for (Chip* chip : m_chips)
        if (chip->GetValue() == value) return chip;
    return nullptr;
}

void CH3_UnderwaterPlateauHo::OpenPuzzle() {
    // A second opening would add another set of pieces and lose the pointers to the first, leaving
    // it with no way to be closed.
    if (m_puzzleOpen) return;
    LoadBoard();
    m_puzzleOpen = true;
    m_backdrop = new BackFon(this, kPuzzleLevel, kBackdropImage, true, 640.0f, 384.0f, 1280.0f, 768.0f);
    m_picture = new BackFon(this, kPuzzleLevel, kPictureImage, false, 484.0f, 264.0f, 348.0f, 342.0f);
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            const int value = m_board[size_t(r)][size_t(c)];
            // Pictures are numbered from 1 and tiles from 0, so tile 0 loads picture 1 and tile 8
            // loads picture 9. The value picks the picture, while the row and column pick the
            // place.
            auto* chip = new Chip(this, StrFormat(kTileImageFormat, value + 1), value, kColumnX[c], kRowY[r],
                                  kTileSize, kTileSize);
            // The blank is a real piece that can't be seen. It still has to take presses, because
            // a move is completed by pressing it.
            if (value == kBlank) chip->SetAlpha(0);
            m_chips.push_back(chip);
        }
    m_closeButton = new Button(this, Button::kClose);
    m_solveButton = new Button(this, Button::kSolve);
}

void CH3_UnderwaterPlateauHo::ClosePuzzle() {
    // The pieces keep taking presses while they fade; a press then finds the puzzle closed.
    if (!m_puzzleOpen) return;
    // The state is cleared before anything is removed, so that a press arriving from here on is
    // turned away. Each pointer is dropped as its piece is sent off, and the fading pieces finish
    // by themselves. The board needs no saving here, as each counted press has done it.
    m_puzzleOpen = false;
    for (Button** button : {&m_closeButton, &m_solveButton}) {
        if (*button != nullptr) (*button)->Remove();
        *button = nullptr;
    }
    for (BackFon** plate : {&m_picture, &m_backdrop}) {
        if (*plate == nullptr) continue;
        (*plate)->FadeTo(0, kPuzzleFade, 0);
        (*plate)->RemoveAfter(kPuzzleFade);
        *plate = nullptr;
    }
    for (Chip* chip : m_chips) {
        chip->FadeTo(0, kPuzzleFade, 0);
        chip->RemoveAfter(kPuzzleFade);
    }
    m_chips.clear();
    // Input comes back after a delay instead of at once.
    SetGuiLevelDelayed(0, kPuzzleInputBack);
}

void CH3_UnderwaterPlateauHo::WinPuzzle() {
    // The solve button leads here as well, so the flag, not the order of the tiles, is what says
    // the box is open. It must be set before RestoreState, which then shows the razor and switches
    // the box's catcher off.
    SetFlag(kWinKey);
    ClosePuzzle();
    RestoreState(0.0f);
}

void CH3_UnderwaterPlateauHo::OnChipPressed(Chip* chip, int button, int clicks) {
    // The list is searched for the pointer before the piece is used. ClosePuzzle empties that
    // list, so a piece still fading out is refused here.
    if (!m_puzzleOpen || chip == nullptr || std::find(m_chips.begin(), m_chips.end(), chip) == m_chips.end())
        return;
    PlaySound(kTileSound);
    // The sound has already played, but a press with another button or a double click does not
    // count towards a move.
    if (button != 0 || clicks != 1) return;
    const PressOutcome outcome = PressTile(m_board, s_pressCount, m_selection, chip->GetValue());
    if (outcome.first) {
        chip->SetHighlight(true);
    } else {
        if (outcome.moved) {
            Chip* selected = FindChip(m_selection.value);
            if (selected != nullptr && selected != chip) {
                // By now the board has been swapped and the pieces only have to catch up. The
                // tile's starting place is read before it is sent off, since the blank needs it as
                // its own target.
                const float fromX = std::round(selected->GetX()), fromY = std::round(selected->GetY());
                selected->MoveTo(kTileSpeed, true, chip->GetX(), chip->GetY());
                chip->MoveTo(kTileSpeed, true, fromX, fromY);
            }
        }
        // The pair of presses is over, moved or not, so no tile may stay lit as if it were still
        // selected.
        for (Chip* each : m_chips)
            each->SetHighlight(false);
    }
    SaveBoard();
    // Winning closes the puzzle and schedules the pieces for removal, this one included, so
    // nothing after this block may touch the chip.
    if (IsSolved()) {
        PlaySound(kBoxOpenSound);
        WinPuzzle();
    }
}

void CH3_UnderwaterPlateauHo::OnBackdropPressed() {
    ClosePuzzle();
}

void CH3_UnderwaterPlateauHo::OnButtonPressed(int kind) {
    // The buttons are refused once the puzzle is closed; otherwise a late press on solve would win
    // a box the player had left. Any kind other than solve closes without winning.
    if (!m_puzzleOpen) return;
    if (kind == Button::kSolve)
        WinPuzzle();
    else
        ClosePuzzle();
}

} // namespace Tide
