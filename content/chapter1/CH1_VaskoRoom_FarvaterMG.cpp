/*
 * Drives the painting puzzle from its saved values to the exit. InitScene picks the setup by game
 * state, restores the box and builds one Frame per field plus the Brush. A click on a pot loads
 * the Brush, and a press on a field comes back through Paint, which saves the colours and posts
 * kEventSolved once the chart is right. From there OnEvent passes from one timed event to the
 * next: box open and restore, then, after the click on the map, map taken, restore, done and
 * leave. m_solvedPosted keeps that chain from starting twice, and m_dipRunning marks the time
 * between a dip's start and OnVaoFinished.
 */
#include "content/chapter1/CH1_VaskoRoom_FarvaterMG.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_VaskoRoom_FarvaterMGApplyObj.h"
#include "content/chapter1/CH1_VaskoRoom_FarvaterMGBrush.h"
#include "content/chapter1/CH1_VaskoRoom_FarvaterMGFrame.h"
#include "content/shared/LocationState.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace {

// Frame n (1 .. 18): its colour and whether it carries a piece of the route.
struct FrameSpec {
    // A code from 1 to 4 in every row, so a clean field (0) never counts as right.
    int target;
    bool route;
};
// Indexed by frame number minus one: frame 17 is entry 16, {3, true}. Frames 17 and 18 must keep
// the same target, because Paint always colours them together.
constexpr FrameSpec kFrames[CH1_VaskoRoom_FarvaterMG::kFrameCount] = {
    {1, true},  {3, false}, {4, false}, {2, false}, {1, false}, {3, true},  {4, true},  {2, true},  {1, true},
    {4, true},  {2, false}, {3, false}, {1, false}, {3, true},  {2, false}, {2, true},  {3, true},  {3, false},
};

// The four pots and the water jar. The map's catcher is left out because it follows the state of
// the box, not of the tools.
constexpr const char* kToolCatchers[] = {"CATHCER_BLUE", "CATHCER_GREEN", "CATHCER_RED", "CATHCER_YELLOW",
                                         "CATHCER_BANKA"};
constexpr float kToolFade = 0.25f;
constexpr float kCoverCentreY = -0.94f;
constexpr float kCoverOpenAngle = -120.0f;
constexpr float kMapItemX = 200.0f;
constexpr float kMapItemY = 200.0f;
constexpr float kMapItemSize = 64.0f;

} // namespace

// ---- Names and keys ----

std::wstring CH1_VaskoRoom_FarvaterMG::FrameKey(int number) {
    // Not padded, unlike the picture names: frame 7 is COLOR_FRAME_7 here but frame-07 in
    // FramePicture. The saved colours are found again by these keys.
    return StringToWString(StrFormat("COLOR_FRAME_%d", number));
}

std::string CH1_VaskoRoom_FarvaterMG::FramePicture(int number) {
    return StrFormat("CH1-VaskoRoom-FarvaterMG_frame-%02d_a", number);
}

std::string CH1_VaskoRoom_FarvaterMG::RoutePicture(int number) {
    return StrFormat("CH1-VaskoRoom-FarvaterMG_path-%02d_f", number);
}

bool CH1_VaskoRoom_FarvaterMG::ArePaintsSet() {
    return GetSceneBool(kPaintsSetKey, false);
}

// ---- The rules ----

const std::array<CH1_VaskoRoom_FarvaterMG::Dip, 4>& CH1_VaskoRoom_FarvaterMG::Dips() {
    static const std::array<Dip, 4> dips = {{
        {kBlue, "CATHCER_BLUE", "vao_TasselBlue", 609.88f, 498.0f, 2.3f},
        {kGreen, "CATHCER_GREEN", "vao_TasselGreen", 751.06f, 497.0f, 2.9f},
        {kRed, "CATHCER_RED", "vao_TasselRed", 679.53f, 494.0f, 2.6f},
        {kYellow, "CATHCER_YELLOW", "vao_TasselYellow", 527.06f, 497.0f, 2.0f},
    }};
    return dips;
}

const CH1_VaskoRoom_FarvaterMG::Dip* CH1_VaskoRoom_FarvaterMG::FindDip(int code) {
    for (const Dip& dip : Dips())
        if (dip.code == code) return &dip;
    return nullptr;
}

int CH1_VaskoRoom_FarvaterMG::TargetColor(int number) {
    return number >= 1 && number <= kFrameCount ? kFrames[number - 1].target : 0;
}

bool CH1_VaskoRoom_FarvaterMG::HasRoute(int number) {
    return number >= 1 && number <= kFrameCount && kFrames[number - 1].route;
}

// The 0 for single fields fits GetFrame, which answers it with null, so Paint needs no special
// case for them.
int CH1_VaskoRoom_FarvaterMG::PartnerFrame(int number) {
    if (number == 17) return 18;
    if (number == 18) return 17;
    return 0;
}

bool CH1_VaskoRoom_FarvaterMG::IsSolved(const std::array<int, kFrameCount>& colours) {
    for (int n = 1; n <= kFrameCount; ++n)
        if (colours[size_t(n - 1)] != TargetColor(n)) return false;
    return true;
}

std::array<int, 4> CH1_VaskoRoom_FarvaterMG::Tint(int code) {
    switch (code) {
    case kBlue:
        return {0, 0, 255, 255};
    case kGreen:
        return {0, 255, 0, 255};
    case kRed:
        return {255, 0, 0, 255};
    case kYellow:
        return {255, 255, 0, 255};
    default:
        return {255, 255, 255, 255};
    }
}

// ---- Construction ----

CH1_VaskoRoom_FarvaterMG::CH1_VaskoRoom_FarvaterMG(TideAppBase* app)
    : MiniGameSceneBase(app, kBackSceneId, true) {
    ForgetOnDelete(m_applyObj);
}

// DeletePieces is not used here, because it reaches into the pictures through SetMouseEnabled
// before it deletes the frames.
CH1_VaskoRoom_FarvaterMG::~CH1_VaskoRoom_FarvaterMG() {
    // The scene's objects are gone by now: the frames only go with them.
    for (Frame* frame : m_frames)
        delete frame;
    m_frames.clear();
    delete m_brush;
    m_brush = nullptr;
}

QuenScene* CH1_VaskoRoom_FarvaterMG::Create(TideAppBase* app) {
    return new CH1_VaskoRoom_FarvaterMG(app);
}

void CH1_VaskoRoom_FarvaterMG::DeletePieces() {
    // The frames and the brush are never placed in the scene: they are this scene's to delete. The
    // pictures they listen to stop taking the mouse first.
    for (Frame* frame : m_frames) {
        frame->SetMouseEnabled(false);
        delete frame;
    }
    m_frames.clear();
    delete m_brush;
    m_brush = nullptr;
}

CH1_VaskoRoom_FarvaterMG::Frame* CH1_VaskoRoom_FarvaterMG::GetFrame(int number) const {
    return number >= 1 && size_t(number) <= m_frames.size() ? m_frames[size_t(number - 1)] : nullptr;
}

// ---- Building and restoring ----

void CH1_VaskoRoom_FarvaterMG::CreatePieces() {
    // The old pieces go first, so a second call cannot list a frame twice and m_frames[n - 1]
    // stays frame n.
    DeletePieces();
    m_brush = new Brush(this);
    for (int n = 1; n <= kFrameCount; ++n) {
        int saved = GetSceneInt(FrameKey(n), 0);
        // A saved value that names no colour leaves the frame clean.
        if (saved < kClean || saved > kYellow) saved = kClean;
        m_frames.push_back(new Frame(this, n, TargetColor(n), saved, HasRoute(n)));
    }
}

void CH1_VaskoRoom_FarvaterMG::InitScene() {
    MiniGameSceneBase::InitScene();
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    m_dipRunning = false;
    // Cleared before the switch, as the playing state may set it again below.
    m_solvedPosted = false;
    RestoreChartBox();
    switch (GetGameState()) {
    case kLocked:
        HideObject(kBrushAtRest, 0.0f, 0.0f);
        HideObject(kBackGlass, 0.0f, 0.0f);
        HideObject(kGlass, 0.0f, 0.0f);
        CreatePieces();
        m_applyObj = new ApplyObj(this);
        SetToolsActive(false);
        break;
    case kPlaying:
        // This state makes no SetToolsActive call: the apply object switches the tools as the
        // pointer enters and leaves the board.
        m_applyObj = new ApplyObj(this);
        CreatePieces();
        // A game ended on the stroke that finished the chart, before it counted as solved, is
        // solved now.
        if (IsSolved()) {
            m_solvedPosted = true;
            PostSceneEvent(kEventSolved, 0.1f);
        }
        break;
    case kHandedBack:
        CreatePieces();
        SetToolsActive(false);
        break;
    default:
        SetGuiLevel(1);
        CreatePieces();
        SetToolsActive(false);
        PostSceneEvent(kEventLeave, 0.2f);
        break;
    }
}

// Runs on entry and again from kEventRestore. In the handed-back state the box is put open; while
// the map waits it can be clicked, and once it is taken kEventDone is posted to end the game. In
// the other states the cover is left alone and the map cannot be clicked.
void CH1_VaskoRoom_FarvaterMG::RestoreChartBox() {
    const bool mapTaken = GetSceneBool(kMapShowedKey, false);
    if (GetGameState() == kHandedBack) {
        if (BaseGameObj* cover = FindObject(kCover)) {
            cover->mRotateAboutCentre = false;
            cover->mRotationCentreX = 0.0f;
            cover->mRotationCentreY = kCoverCentreY;
            // Same pivot and angle as the swing in kEventOpenBox, so a box restored from saved
            // values stands where the animation would have left it.
            cover->SetRotation(kCoverOpenAngle);
        }
        if (mapTaken) {
            DisableCatcher(kMapCatcher);
            HideObject(kMapFolded, 0.0f, 0.0f);
            HideObject(kMapOpen, 0.0f, 0.0f);
            SetGuiLevel(1);
            PostSceneEvent(kEventDone, 0.2f);
        } else {
            EnableCatcher(kMapCatcher);
            HideObject(kMapOpen, 0.0f, 0.0f);
        }
        return;
    }
    DisableCatcher(kMapCatcher);
    HideObject(kMapOpen, 0.0f, 0.0f);
}

// Call it after CreatePieces: while m_frames is empty and m_brush is null, only the catchers
// change.
void CH1_VaskoRoom_FarvaterMG::SetToolsActive(bool on) {
    for (Frame* frame : m_frames)
        frame->SetMouseEnabled(on);
    if (m_brush != nullptr && m_brush->GetTassel() != nullptr)
        m_brush->GetTassel()->FadeTo(on ? 255 : 0, kToolFade, Linear);
    for (const char* catcher : kToolCatchers) {
        if (on)
            EnableCatcher(catcher);
        else
            DisableCatcher(catcher);
    }
}

void CH1_VaskoRoom_FarvaterMG::SaveFrames() {
    for (int n = 1; n <= kFrameCount && size_t(n) <= m_frames.size(); ++n)
        SetSceneInt(FrameKey(n), m_frames[size_t(n - 1)]->GetColor());
}

bool CH1_VaskoRoom_FarvaterMG::IsSolved() const {
    // Without this check an empty list would pass the loop below and count as a solved chart.
    if (m_frames.size() != size_t(kFrameCount)) return false;
    for (const Frame* frame : m_frames)
        if (!frame->IsRight()) return false;
    return true;
}

// ---- Playing ----

void CH1_VaskoRoom_FarvaterMG::PutPaints() {
    // The apply object reads this flag through ArePaintsSet: from here on its handlers run the
    // tools instead of asking for the paint set.
    SetSceneBool(kPaintsSetKey, true);
    PlaySound(kInsertSound);
    ShowObject(kBackGlass, kToolFade, 0.0f);
    ShowObject(kGlass, kToolFade, 0.0f);
    ShowObject(kBrushAtRest, kToolFade, 0.0f);
    MarkHintDone(kHintPaints);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    SetGameState(kPlaying);
    SetToolsActive(true);
}

// A clean brush paints nothing. The colours are saved after each stroke, so a game left halfway
// comes back with its fields as they were.
void CH1_VaskoRoom_FarvaterMG::Paint(Frame* frame) {
    if (m_brush == nullptr || m_brush->GetColor() == kClean || frame == nullptr) return;
    PlaySound(kPaintSound);
    const int colour = m_brush->GetColor();
    frame->SetColor(colour);
    // With red on the brush, a press on frame 17 sets frames 17 and 18 to 3; on frame 5 the
    // partner is 0 and nothing more is painted.
    if (Frame* partner = GetFrame(PartnerFrame(frame->GetNumber()))) partner->SetColor(colour);
    SaveFrames();
    // The event comes 0.1 seconds later, and strokes made until then must not post it again.
    if (IsSolved() && !m_solvedPosted && GetGameState() == kPlaying) {
        m_solvedPosted = true;
        PostSceneEvent(kEventSolved, 0.1f);
    }
}

void CH1_VaskoRoom_FarvaterMG::OnCatcherClick(const std::string& name, bool /*success*/) {
    // A click on any catcher empties a loaded brush first, so a change of pot passes through Clean
    // before TakePaint starts the next dip.
    if (m_brush != nullptr && m_brush->GetColor() != kClean) m_brush->Clean();
    for (const Dip& dip : Dips())
        if (name == dip.catcher) {
            if (m_brush != nullptr) m_brush->TakePaint(dip.code);
            return;
        }
    if (name == kJarCatcher) {
        if (m_brush != nullptr) m_brush->Clean();
    } else if (name == kMapCatcher) {
        HideObject(kMapFolded, 0.0f, 0.0f);
        ShowObject(kMapOpen, 0.0f, 0.0f);
        // Level 1 stays until kEventRestore sets it back to 0: 1.0 second for the open map and 0.5
        // after it is taken.
        SetGuiLevel(1);
        PostSceneEvent(kEventMapTaken, 1.0f);
    }
}

// Closes what TakePaint opened: the GUI level and the dip flag go back together, and the tassel
// moves to the layer it is carried on.
void CH1_VaskoRoom_FarvaterMG::OnVaoFinished(VertexAnimObj* /*obj*/) {
    if (m_brush != nullptr && m_brush->GetTassel() != nullptr)
        m_brush->GetTassel()->SetLayer(Brush::kCarriedLayer);
    SetGuiLevel(0);
    m_dipRunning = false;
}

// ---- Events ----

void CH1_VaskoRoom_FarvaterMG::OnEvent(int id) {
    switch (id) {
    case kEventSolved:
        if (m_applyObj != nullptr) m_applyObj->Remove();
        SetGuiLevel(1);
        SetToolsActive(false);
        // Set before the box moves, so a scene entered again from this point finds the box open
        // through RestoreChartBox.
        SetGameState(kHandedBack);
        MarkHintDone(kHintSolved);
        PostSceneEvent(kEventOpenBox, 0.5f);
        break;
    case kEventOpenBox:
        PlaySound(kBoxSound);
        if (BaseGameObj* cover = FindObject(kCover)) {
            cover->mRotateAboutCentre = false;
            cover->mRotationCentreX = 0.0f;
            cover->mRotationCentreY = kCoverCentreY;
            cover->RotateTo(kCoverOpenAngle, 0.5f, 0);
        }
        EnableCatcher(kMapCatcher);
        ShowObject(kBall, 0.0f, 0.0f);
        PostSceneEvent(kEventRestore, 0.5f);
        break;
    case kEventDone:
        SetGameState(kSolved);
        PostSceneEvent(kEventLeave, 1.0f);
        break;
    case kEventLeave:
        // Leaves by pressing the back catcher from code, at its own position, with button 0 and
        // one click. Nothing happens while that catcher does not take the mouse.
        if (MotionCatcherTeleport* back = GetBackCatcher(); back != nullptr && back->IsMouseEnabled())
            back->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
        break;
    case kEventMapTaken:
        HideObject(kMapOpen, 0.0f, 0.0f);
        if (InventoryPanelBase* panel = GetInventoryPanel())
            panel->AddItem(kMapItem, kMapItemX, kMapItemY, kMapItemSize, kMapItemSize, false);
        DisableCatcher(kMapCatcher);
        MarkHintDone(kHintMap);
        // Must be set before kEventRestore arrives, because RestoreChartBox reads it to tell a
        // taken map from a waiting one. The player leaves 0.5 + 0.2 + 1.0 = 1.7 seconds after this
        // event.
        SetSceneBool(kMapShowedKey, true);
        PostSceneEvent(kEventRestore, 0.5f);
        break;
    case kEventRestore:
        RestoreChartBox();
        SetGuiLevel(0);
        break;
    case kEventBrushSound:
        PlaySound(kBrushSound);
        break;
    default:
        break;
    }
}

// ---- Skip and reset ----

void CH1_VaskoRoom_FarvaterMG::Skip() {
    MiniGameSceneBase::Skip();
    for (Frame* frame : m_frames)
        frame->SetColor(frame->GetTargetColor());
    // The box opens as for a painted chart; the map must still be taken. A chart whose last field
    // was painted a moment ago has its solved event on the way already: the box opens once.
    if (!m_solvedPosted) {
        m_solvedPosted = true;
        PostSceneEvent(kEventSolved, 0.1f);
    }
    SaveFrames();
}

void CH1_VaskoRoom_FarvaterMG::Reset() {
    // Only the brush and the colours start over; the paint set and the game state stay as they
    // are.
    if (m_brush != nullptr) m_brush->Clean();
    for (Frame* frame : m_frames)
        frame->SetColor(kClean);
    SaveFrames();
}

} // namespace Tide
