/*
 * Runs a monologue as a chain of timers. The constructor builds the parts and starts the first
 * line; StartLine notifies the listener and sets the timers for the text, the pre-end notice and
 * the end; EndLine clears the letters and schedules the next start. Once m_current has passed the
 * last line, HideOverlay fades the parts and Close removes them 0.4 s later, and Skip jumps
 * straight to that stage. Listener calls can come back into the monologue, so m_hiding and
 * m_lineRunning are set before or checked again after such calls.
 */
#include "menus/CutSceneMonolog.h"

#include "app/GameAppServices.h"
#include "framework/AppServices.h"
#include "framework/StringManager.h"
#include "hud/GameMenuBtn.h"
#include "hud/HintPanelBtn.h"
#include "hud/JournalBtn.h"
#include "hud/MapBtn.h"
#include "menus/ButtonWithText.h"
#include "scenes/AnimSpriteExtTextWrap.h"
#include "scenes/CutSceneMonologListener.h"
#include "scenes/HintButtonBase.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MiniGameSceneBase.h"
#include "scenes/QuenScene.h"

#include <cstdlib>

namespace Tide {

namespace {

// The sizes and places of the overlay's parts, in design pixels.
constexpr float kTopBarHeight = 40.0f, kTopBarOutY = -20.0f, kTopBarInY = 20.0f;
// Places are centres: at 700.5 the bar spans 633 to 768, and at 835.5 it starts at 768, just below
// the screen.
constexpr float kBottomBarHeight = 135.0f, kBottomBarOutY = 835.5f, kBottomBarInY = 700.5f;
constexpr float kSkipSignWidth = 206.0f, kSkipSignHeight = 102.0f;
constexpr int kEaseBars = 2;
// The letters' layout timer is a named timer, which reaches OnTimer with id 0.
constexpr int kLayoutTimerId = 0;

// A timed move or fade; with no time it happens at once.
void MoveEased(BaseGameObj* obj, float duration, float x, float y) {
    if (duration <= 0.0f)
        obj->SetPosition(x, y);
    else
        obj->MoveToEased(kEaseBars, duration, x, y);
}
void Fade(BaseGameObj* obj, int alpha, float duration, int ease) {
    if (duration <= 0.0f)
        obj->SetAlpha(alpha);
    else
        obj->FadeTo(alpha, duration, ease);
}

// A part starts transparent. ShowOverlay fades in those its mode uses, and the skip area waits for
// the pointer.
AnimSprite* MakePart(QuenScene* scene, int group, const char* image, float x, float y, float width,
                     float height) {
    auto* part = new AnimSprite(scene);
    scene->AddToRender(part, group);
    part->SetImage(std::string(image), 0);
    part->Place(0, x, y, width, height);
    part->SetAlpha(0);
    return part;
}

} // namespace

// ---- Letters ----

CutSceneMonolog::Letter::Letter(ObjScene* scene) : Text(scene) {
    mTypeTag = L"CutSceneMonolog::Letter";
}

// A letter counts as shown from the start of its fade, so AreLettersDone can be true while the
// last letters are still faint. ShowNow calls this directly as well.
void CutSceneMonolog::Letter::OnTimer(int id) {
    if (id != 0) return;
    m_shown = true;
    FadeTo(255, m_appearDuration, 0);
}

void CutSceneMonolog::Letter::Schedule(float delay, float appearDuration) {
    m_appearDuration = appearDuration;
    SetAlpha(0);
    m_shown = false;
    m_fadingOut = false;
    SetTimer(delay, 0);
}

void CutSceneMonolog::Letter::ShowNow(float appearDuration) {
    if (m_shown) return;
    m_appearDuration = appearDuration;
    // The pending timer would otherwise start the fade a second time.
    CancelAllTimers();
    OnTimer(0);
}

void CutSceneMonolog::Letter::FadeOut(float duration) {
    if (m_fadingOut) return;
    m_fadingOut = true;
    // A letter still waiting for its turn would otherwise begin to fade in while it is on its way
    // out.
    CancelAllTimers();
    FadeTo(0, duration, 0);
    RemoveAfter(duration);
}

// ---- Handles ----

void CutSceneMonolog::Ref::SetFinishFlag() const {
    if (CutSceneMonolog* monolog = Get()) monolog->SetFinishFlag();
}

void CutSceneMonolog::Ref::StopAfterCurrentLine() const {
    if (CutSceneMonolog* monolog = Get()) monolog->StopAfterCurrentLine();
}

// ---- Construction ----

CutSceneMonolog::CutSceneMonolog(QuenScene* scene, int renderGroup, int id,
                                 const std::vector<MonologLine>& lines, CutSceneMonologListener* listener,
                                 bool startAtOnce, bool timed, bool hideHud, bool panelMode)
    : AnimSpriteExt_mount(scene), m_panelMode(panelMode), m_timed(timed), m_hideHud(hideHud),
      m_quenScene(scene), m_listener(listener), m_id(id), m_lines(lines),
      m_self(std::make_shared<CutSceneMonolog*>(this)) {
    mTypeTag = L"CutSceneMonolog";
    // 100000 s is more than 27 hours, so in practice a click, a finish request or a skip ends such
    // a line. A pre-end time given in the line still applies.
    if (!timed)
        for (MonologLine& line : m_lines)
            line.duration = kUntimedDuration;

    // Balanced by a single RestoreMusic, in Close or, if that never ran, in the destructor.
    if (GameAppServices* game = GameAppServices::Get()) game->DuckMusic();

    // Read before the next line overwrites it; Close puts it back.
    m_savedGuiLevel = scene->GetGuiLevel();
    scene->SetGuiLevel(renderGroup);

    // The overlay takes every click on it and does nothing with it.
    scene->AddToRender(this, renderGroup);
    SetPosition(640.0f, 384.0f);
    SetSize(1280.0f, 768.0f);
    SetMouseListener(&ButtonWithText::InertListener());
    mMouseBlocker = true;

    // The template carries the letters' font, size and colour; it never shows a text.
    m_template = new Text(scene);
    scene->AddToRender(m_template, renderGroup);
    m_template->SetFont(std::string("FONT_VANI24"), 20.0f);
    m_template->AttachToPixelAligned(this, false, false, false, 0.0f, 0.0f);
    if (panelMode)
        m_template->SetColor(43, 6, 0, 0);
    else
        m_template->SetColor(255, 255, 255, 255);

    m_topBar = MakePart(scene, renderGroup, "IMAGE_FG_BLACK", 640.0f, kTopBarOutY, 1280.0f, kTopBarHeight);
    m_bottomBar =
        MakePart(scene, renderGroup, "IMAGE_FG_BLACK", 640.0f, kBottomBarOutY, 1280.0f, kBottomBarHeight);
    m_skipSign = MakePart(scene, renderGroup, "IMAGE_cutscene_button_skip_f", 1026.0f, 71.0f, kSkipSignWidth,
                          kSkipSignHeight);

    GameAppServices* game = GameAppServices::Get();
    const bool wide = game != nullptr && game->IsWideScreen();
    m_skipCaption = new Text(scene);
    scene->AddToRender(m_skipCaption, renderGroup);
    m_skipCaption->SetFont(std::string("FONT_VANI24"), panelMode && !wide ? 15.0f : 20.0f);
    m_skipCaption->SetAlignment(2);
    m_skipCaption->SetTextId(panelMode ? L"CUT_SCENE_SKIP" : L"TT_SKIP");
    // Font and text must be set by now, since the measured width depends on both.
    m_skipCaption->SetSize(MeasuredTextWidth(*m_skipCaption), 50.0f);
    m_skipCaption->StartPulse(255, 100, 0.4f, 0.0f);
    m_skipCaption->SetVisible(false);
    if (panelMode) {
        if (wide)
            m_skipCaption->SetPosition(898.82f, 590.0f);
        else
            m_skipCaption->SetPosition(901.0f, 592.0f);
    }

    // Only the skip area reacts to clicks.
    m_skipArea = MakePart(scene, renderGroup, "IMAGE_cutscene_light", 901.0f, 590.0f, 188.0f, 54.0f);
    m_skipArea->mAdditive = true;
    m_skipArea->SetMouseListener(static_cast<ObjMouseListener*>(this));
    m_skipArea->mMouseBlocker = true;

    if (panelMode) {
        // Panel mode shows no sign, so it is parked far outside the screen, while the area and the
        // caption keep the places given above.
        m_skipSign->SetPosition(-5000.0f, -5000.0f);
    } else {
        // The sign's right edge lies on cameraX. Its centre at -51 puts its 102 pixels just above
        // the top edge, and ShowOverlay brings it down to 51, where the area and the caption
        // already are.
        const ObjScene::View& view = renderGroup == 0 ? scene->worldView : scene->guiView;
        const float cx = view.cameraX;
        const float hx = kSkipSignWidth / 2.0f, hy = kSkipSignHeight / 2.0f;
        m_skipSign->SetPosition(cx - hx, -hy);
        m_skipArea->SetPosition(cx - hx, hy);
        m_skipCaption->SetPosition(cx - hx, hy);
        m_skipArea->SetImage(std::string("IMAGE_cutscene_skip_light_lm2"), 0);
        m_skipArea->SetSize(178.0f, 78.0f);
    }

    if (hideHud) SlideHud(true);

    // Either branch calls the listener from inside the constructor, before the caller holds the
    // pointer: OnMonologBegin comes through ShowOverlay, and with startAtOnce the first line's
    // notices follow immediately.
    if (startAtOnce) {
        ShowOverlay(0.0f);
        OnTimer(kTimerLineStart);
    } else {
        ShowOverlay(kComeInTime);
        SetTimer(kComeInTime, kTimerLineStart);
    }
}

CutSceneMonolog::~CutSceneMonolog() {
    m_letters.clear();
    *m_self = nullptr;
    // A scene that goes while its monologue runs must not leave the music ducked.
    if (!m_closed)
        if (GameAppServices* game = GameAppServices::Get()) game->RestoreMusic();
}

// ---- Coming in and going out ----

void CutSceneMonolog::ShowOverlay(float duration) {
    if (m_listener != nullptr) m_listener->OnMonologBegin(m_id);
    if (m_panelMode) {
        // The bottom bar doubles as the text panel here, and the top bar stays transparent outside
        // the screen.
        m_bottomBar->SetImage(std::string("IMAGE_cutscene"), 0);
        m_bottomBar->Place(0, 640.0f, 656.0f, 1032.0f, 234.0f);
        Fade(m_bottomBar, 255, duration, 0);
        return;
    }
    MoveEased(m_topBar, duration, m_topBar->GetX(), kTopBarInY);
    MoveEased(m_bottomBar, duration, m_bottomBar->GetX(), kBottomBarInY);
    MoveEased(m_skipSign, duration, m_skipSign->GetX(), kSkipSignHeight / 2.0f);
    Fade(m_topBar, 255, duration, kEaseBars);
    Fade(m_bottomBar, 255, duration, kEaseBars);
    Fade(m_skipSign, 255, duration, kEaseBars);
}

void CutSceneMonolog::HideOverlay() {
    // Set before the notice, so a listener that calls Skip or passes on a click from there cannot
    // start the hiding again.
    m_hiding = true;
    if (m_listener != nullptr) m_listener->OnMonologLinesDone(m_id);
    m_skipCaption->SetVisible(false);
    m_skipArea->FadeTo(0, kGoOutTime, 0);
    m_skipSign->FadeTo(0, kGoOutTime, 0);
    if (m_panelMode) {
        m_bottomBar->FadeTo(0, kGoOutTime, 0);
        return;
    }
    MoveEased(m_topBar, kGoOutTime, m_topBar->GetX(), kTopBarOutY);
    MoveEased(m_bottomBar, kGoOutTime, m_bottomBar->GetX(), kBottomBarOutY);
    MoveEased(m_skipSign, kGoOutTime, m_skipSign->GetX(), -kSkipSignHeight / 2.0f);
    m_topBar->FadeTo(0, kGoOutTime, kEaseBars);
    m_bottomBar->FadeTo(0, kGoOutTime, kEaseBars);
    m_skipSign->FadeTo(0, kGoOutTime, kEaseBars);
}

void CutSceneMonolog::SlideHud(bool out) {
    // Slid out once, back in once.
    if (out == m_hudOut) return;
    m_hudOut = out;
    if (auto* playable = dynamic_cast<HoGameScene*>(m_quenScene)) {
        const PlayableSceneHooks::HudObjects& hud = playable->GetHud();
        // A button that is missing or of another type casts to null and is left alone.
        if (auto* journal = dynamic_cast<JournalBtn*>(hud.journalButton))
            out ? journal->SlideOut() : journal->SlideIn();
        if (auto* menu = dynamic_cast<GameMenuBtn*>(hud.menuButton)) out ? menu->SlideOut() : menu->SlideIn();
        if (auto* map = dynamic_cast<MapBtn*>(hud.mapButton)) out ? map->SlideOut() : map->SlideIn();
    }
    HintPanelBtn* hint = nullptr;
    // A mini-game scene is asked first; if it has no hint button of its own, no hint slides,
    // because the location branch is not tried for it.
    if (auto* miniGame = dynamic_cast<MiniGameSceneBase*>(m_quenScene)) {
        if (HintButtonBase* own = miniGame->GetPuzzleHintButton()) hint = dynamic_cast<HintPanelBtn*>(own);
    } else if (auto* location = dynamic_cast<KeySceneBase*>(m_quenScene)) {
        hint = dynamic_cast<HintPanelBtn*>(location->GetHintButton());
    }
    if (hint != nullptr) out ? hint->SlideOut() : hint->SlideIn();
}

// ---- Lines ----

void CutSceneMonolog::OnTimer(int id) {
    switch (id) {
    case kTimerLineStart:
        if (m_hiding) return;
        // m_current equals the number of ended lines, so with three lines the hiding starts when
        // it reaches 3. An empty list goes straight to hiding.
        if (m_current < static_cast<int>(m_lines.size())) {
            StartLine();
        } else {
            HideOverlay();
            SetTimer(kGoOutTime, kTimerClosed);
        }
        break;
    case kTimerPreEnd:
        PreEnd();
        break;
    case kTimerLineEnd:
        EndLine();
        break;
    case kTimerClosed:
        Close();
        break;
    default:
        break;
    }
}

void CutSceneMonolog::OnNamedTimer(int id, const std::string& name) {
    // The timer's name carries the line index as text, for example "2" for the third line.
    if (id == kLayoutTimerId && !name.empty()) {
        LayoutLine(std::atoi(name.c_str()));
        return;
    }
    AnimSpriteExt_mount::OnNamedTimer(id, name);
}

void CutSceneMonolog::StartLine() {
    const int index = m_current;
    const MonologLine line = m_lines[static_cast<size_t>(index)];
    m_lineRunning = true;
    m_lineClickable = line.clickable;
    m_started = true;
    if (!m_firstLineNotified) {
        m_firstLineNotified = true;
        if (m_listener != nullptr) m_listener->OnMonologFirstLine(m_id);
        if (m_hiding) return;
    }
    if (m_listener != nullptr) m_listener->OnMonologLineShown(m_id, index);
    // The listener may have skipped or stopped the monologue meanwhile.
    if (m_hiding || !m_lineRunning) return;
    // With timed lines and black bars the caption appears only after ShowLineText has made the
    // monologue skippable.
    if (!m_timed || m_skippable || m_panelMode) m_skipCaption->SetVisible(true);
    m_preEndGiven = false;
    // A negative pre-end time means just before the end: 4.99 s for a line of 5 s.
    SetTimer(line.preEndTime < 0.0f ? line.duration - 0.01f : line.preEndTime, kTimerPreEnd);
    SetTimer(line.duration, kTimerLineEnd);
    // A negative delay types the text at once; zero or more goes through the named timer to
    // OnNamedTimer.
    if (line.textDelay < 0.0f)
        LayoutLine(index);
    else
        SetTimer(line.textDelay, std::to_string(index));
}

void CutSceneMonolog::PreEnd() {
    // Set before the notice, so an EndLine reached from the listener does not give it again.
    m_preEndGiven = true;
    if (m_listener != nullptr) m_listener->OnMonologLineTextComplete(m_id, m_current);
}

void CutSceneMonolog::EndLine() {
    if (!m_lineRunning) return;
    const int index = m_current;
    // The pre-end notice always comes before the end of its line.
    if (!m_preEndGiven) {
        KillTimer(kTimerPreEnd);
        PreEnd();
    }
    // Both flags fall before the notice, so a click or an update coming from the listener cannot
    // end the same line twice.
    m_lineClickable = false;
    m_lineRunning = false;
    if (m_listener != nullptr) m_listener->OnMonologLineDone(m_id, index);
    // If the listener skipped, Skip has already cleared the letters and set the closing timer, and
    // another line start must not be scheduled.
    if (m_hiding) return;
    // The HUD returns as the last line ends, 0.3 s before the overlay starts to hide. The size is
    // read here because StopAfterCurrentLine may have shortened the list.
    if (m_hideHud && index + 1 >= static_cast<int>(m_lines.size())) SlideHud(false);
    // A line ended before its text delay ran out still has this timer pending, and it would type
    // the old text during the pause or the next line.
    KillTimer(kLayoutTimerId);
    ClearLetters();
    SetTimer(kBetweenLines, kTimerLineStart);
    // Advanced after the done notice, so GetCurrentTextKey still gives the ended line during it
    // and the next line during the pause.
    ++m_current;
}

void CutSceneMonolog::Close() {
    if (m_closed) return;
    m_closed = true;
    *m_self = nullptr;
    m_quenScene->SetGuiLevel(m_savedGuiLevel);
    for (BaseGameObj* part : {static_cast<BaseGameObj*>(m_topBar), static_cast<BaseGameObj*>(m_bottomBar),
                              static_cast<BaseGameObj*>(m_skipCaption), static_cast<BaseGameObj*>(m_skipArea),
                              static_cast<BaseGameObj*>(m_skipSign)})
        part->Remove();
    Remove();
    if (GameAppServices* game = GameAppServices::Get()) game->RestoreMusic();
    // Comes last, so a listener that opens another monologue from here has it save the restored
    // GUI level and not this overlay's.
    if (m_listener != nullptr) m_listener->OnMonologClosed(m_id);
}

void CutSceneMonolog::LayoutLine(int index) {
    if (index < 0 || index >= static_cast<int>(m_lines.size())) return;
    const std::wstring& key = m_lines[static_cast<size_t>(index)].textKey;
    // A line without text still runs for its full time and gives its notices.
    if (key.empty() || key == L" ") return;
    StringManager* table = AppServices::GetStringManager();
    if (table == nullptr) return;
    const std::wstring text = table->GetString(key);
    if (text.empty()) return;

    std::vector<std::wstring> rows;
    WrapTextLines(rows, *m_template, "en", text, kRowWidth, false, 0.0f);
    const float size = m_template->GetFontSize();
    for (size_t r = 0; r < rows.size(); ++r) {
        // Rows are 30 pixels apart, so the third is at 650 + 60 = 710. The parts are placed
        // relative to the overlay, hence the conversion.
        const FPoint at = WorldToLocal(kRowX, kRowY + kRowStep * static_cast<float>(r));
        std::vector<MountPart> parts;
        for (wchar_t c : rows[r])
            parts.emplace_back(std::wstring(1, c), L"FONT_VANI24", size, at.y, kRowStep, 0.0f, "letter");
        // This object is passed as the maker of the parts; CreateLetter appends each letter to
        // m_letters, and the order there sets the typing order below.
        BuildParts(parts, at.x, 0.0f, this);
    }
    const Color colour = m_template->GetColor();
    for (size_t k = 0; k < m_letters.size(); ++k) {
        if (m_panelMode) m_letters[k]->SetColor(colour.r, colour.g, colour.b, colour.a);
        // k runs on across the rows, so letter 50 starts at 0.5 s and is opaque at 0.7 s,
        // whichever row it is in.
        m_letters[k]->Schedule(kLetterStep * static_cast<float>(k), kLetterAppear);
    }
}

// ---- Letters ----

Text* CutSceneMonolog::CreateLetter(ObjScene* scene, const std::string&) {
    auto* letter = new Letter(scene);
    m_letters.push_back(letter);
    return letter;
}

AnimSprite* CutSceneMonolog::CreateSprite(ObjScene* scene, const std::string&) {
    return new AnimSprite(scene);
}

// The letters fade and remove themselves; the list is emptied at once, so the next line never
// touches those still fading.
void CutSceneMonolog::ClearLetters() {
    for (Letter* letter : m_letters)
        letter->FadeOut(kLetterFadeOut);
    m_letters.clear();
}

// An empty list counts as done, so a click on a line without text, or before its text delay is
// over, ends the line directly.
bool CutSceneMonolog::AreLettersDone() const {
    for (const Letter* letter : m_letters)
        if (!letter->IsShown()) return false;
    return true;
}

void CutSceneMonolog::ShowAllLetters() {
    for (Letter* letter : m_letters)
        letter->ShowNow(kLetterAppear);
}

// ---- Requests of the scene ----

void CutSceneMonolog::SetFinishFlag() {
    if (m_closed) return;
    m_finishRequested = true;
}

void CutSceneMonolog::StopAfterCurrentLine() {
    if (m_closed) return;
    // Between two lines the one about to start counts as the current one.
    const size_t keep = static_cast<size_t>(m_current) + 1;
    if (keep < m_lines.size()) m_lines.resize(keep);
    m_finishRequested = true;
}

std::wstring CutSceneMonolog::GetCurrentTextKey() const {
    if (m_current < 0 || m_current >= static_cast<int>(m_lines.size())) return std::wstring();
    return m_lines[static_cast<size_t>(m_current)].textKey;
}

void CutSceneMonolog::Skip() {
    if (m_hiding) return;
    SetMouseListener(&ButtonWithText::InertListener());
    // Hovering can then no longer light the area up again while HideOverlay fades it out.
    m_skipArea->SetMouseListener(&ButtonWithText::InertListener());
    // Must come before the closing timer is set below, or that timer would be cancelled too and
    // Close would not run.
    CancelAllTimers();
    // The running line is dropped without its pre-end and done notices; the listener gets
    // OnMonologLinesDone from HideOverlay.
    m_lineRunning = false;
    m_lineClickable = false;
    ClearLetters();
    HideOverlay();
    SetTimer(kGoOutTime, kTimerClosed);
    if (m_hideHud) SlideHud(false);
}

// ---- Object and mouse hooks ----

void CutSceneMonolog::UpdateActions(float step) {
    AnimSpriteExt_mount::UpdateActions(step);
    // A request made between two lines stays pending until the next line runs.
    if (m_finishRequested && m_lineRunning) {
        m_finishRequested = false;
        // The request takes the path of a click, so a line closed to the player's clicks is opened
        // for it first.
        m_lineClickable = true;
        OnMouseDown(this, 0.0f, 0.0f, 0, 1);
    }
}

void CutSceneMonolog::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1 || !m_started || m_hiding) return;
    // A skippable monologue ends as a whole on the first click. Otherwise a click while letters
    // are still due shows them all, and the next one ends the line.
    if (m_skippable) {
        Skip();
        return;
    }
    if (!m_lineClickable) return;
    if (!AreLettersDone()) {
        ShowAllLetters();
        return;
    }
    // Left running, this timer could fire during a later line and cut it short.
    KillTimer(kTimerLineEnd);
    EndLine();
}

// The light follows the pointer alone, whether or not the current line takes clicks.
void CutSceneMonolog::OnMouseEnter(BaseGameObj*) {
    m_skipArea->FadeTo(255, 0.2f, 0);
}

void CutSceneMonolog::OnMouseLeave(BaseGameObj*) {
    m_skipArea->FadeTo(0, 0.2f, 0);
}

} // namespace Tide
