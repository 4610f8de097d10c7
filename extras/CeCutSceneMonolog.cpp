/*
 * Plays a list of text lines between two black bars, letter by letter, and reports each stage to a
 * listener. Timers drive it: the bars open, then each line starts, completes its text and ends,
 * and a short gap leads to the next until the list runs out and the bars close. Clicks can shorten
 * a line or, in skip mode, finish the whole box. m_current, m_lineRunning and m_finishing keep
 * timers, clicks and listener calls from advancing it twice. Ducked music and the changed GUI
 * level last until Close; the destructor covers the music and the listener if Close never ran.
 */
#include "extras/CeCutSceneMonolog.h"

#include "app/GameAppServices.h"
#include "framework/AnimSprite.h"
#include "framework/AppServices.h"
#include "framework/StringManager.h"
#include "framework/Text.h"
#include "menus/ButtonWithText.h"
#include "scenes/AnimSpriteExtTextWrap.h"
#include "scenes/CutSceneMonologListener.h"
#include "scenes/QuenScene.h"

#include <cstdio>

namespace Tide {

namespace {

constexpr int kEaseBars = 2;
// The layout of a line waits on a named timer, which reaches OnNamedTimer with this id.
constexpr int kLayoutTimerId = 0;
constexpr float kSkipHintHeight = 50.0f;

// Centred at 640 and 1280 wide, a bar spans the window from 0 to 1280.
AnimSprite* MakeBar(QuenScene* scene, int guiLevel, float y, float height) {
    auto* bar = new AnimSprite(scene);
    scene->AddToRender(bar, guiLevel);
    bar->SetImage(std::string("IMAGE_FG_BLACK"), 0);
    bar->SetPosition(640.0f, y);
    bar->SetSize(1280.0f, height);
    return bar;
}

} // namespace

CeCutSceneMonolog::CeCutSceneMonolog(QuenScene* scene, int guiLevel, const std::vector<MonologLine>& lines,
                                     CutSceneMonologListener* listener)
    : AnimSpriteExt_mount(scene), m_quenScene(scene), m_listener(listener), m_lines(lines) {
    mTypeTag = L"CeCutSceneMonolog";
    if (GameAppServices* game = GameAppServices::Get()) game->DuckMusic();

    // Read before the level changes, because Close puts this value back.
    m_savedGuiLevel = scene->GetGuiLevel();
    scene->SetGuiLevel(guiLevel);

    // The whole window is the click area.
    scene->AddToRender(this, guiLevel);
    SetPosition(640.0f, 384.0f);
    SetSize(1280.0f, 768.0f);
    SetMouseListener(this);
    mMouseBlocker = true;

    // The template gives the letters their font, size and colour; it never shows a text.
    m_template = new Text(scene);
    scene->AddToRender(m_template, guiLevel);
    m_template->SetFont(std::string("FONT_VANI24"), -1.0f);
    m_template->SetColor(255, 255, 255, 255);
    m_template->AttachToPixelAligned(this, false, false, false, 0.0f, 0.0f);

    m_topBar = MakeBar(scene, guiLevel, kTopBarOutY, kTopBarHeight);
    m_bottomBar = MakeBar(scene, guiLevel, kBottomBarOutY, kBottomBarHeight);
    m_bottomBar->SetAlpha(0);

    // The hint sits in the view's lower right corner.
    m_skipHint = new Text(scene);
    scene->AddToRender(m_skipHint, guiLevel);
    m_skipHint->SetFont(std::string("FONT_VANI24"), -1.0f);
    m_skipHint->SetAlignment(2);
    m_skipHint->SetTextId(L"CUT_SCENE_SKIP");
    // Measured only after the font and text are set, since the width depends on both. The position
    // is a centre: a 200 wide hint stands 100 left of the view's right edge.
    const float hintWidth = MeasuredTextWidth(*m_skipHint);
    m_skipHint->SetSize(hintWidth, kSkipHintHeight);
    const ObjScene::View& view = guiLevel == 0 ? scene->worldView : scene->guiView;
    m_skipHint->SetPosition(view.cameraX + view.offsetX - hintWidth / 2.0f,
                            view.cameraY + view.offsetY - kSkipHintHeight / 2.0f);
    m_skipHint->StartPulse(255, 100, 0.4f, 0.0f);
    m_skipHint->SetVisible(false);

    OpenBars(kBarsTime);
    // The first line waits until the bars are in place.
    SetTimer(kBarsTime, kTimerLineStart);
}

CeCutSceneMonolog::~CeCutSceneMonolog() {
    m_letters.clear();
    // Close has already restored the music and told the listener; doing it again would report the
    // end twice.
    if (m_closed) return;
    // A scene that goes while the box runs must not leave the music ducked, nor the listener holding
    // a box that is gone.
    if (GameAppServices* game = GameAppServices::Get()) game->RestoreMusic();
    if (m_listener != nullptr) m_listener->OnMonologClosed(kMonologId);
}

// ---- The bars ----

void CeCutSceneMonolog::OpenBars(float time) {
    // This runs inside the constructor, so the listener hears it before the creator has the
    // pointer to the new box.
    if (m_listener != nullptr) m_listener->OnMonologBegin(kMonologId);
    m_topBar->MoveToEased(kEaseBars, time, m_topBar->GetX(), kTopBarInY);
    m_bottomBar->MoveToEased(kEaseBars, time, m_bottomBar->GetX(), kBottomBarInY);
    m_topBar->FadeTo(255, time, kEaseBars);
    m_bottomBar->FadeTo(255, time, kEaseBars);
}

// Starts the closing movement but no timer: both callers set kTimerClosed themselves, for the same
// kBarsTime.
void CeCutSceneMonolog::CloseBars() {
    m_finishing = true;
    if (m_listener != nullptr) m_listener->OnMonologLinesDone(kMonologId);
    m_skipHint->SetVisible(false);
    m_topBar->MoveToEased(kEaseBars, kBarsTime, m_topBar->GetX(), kTopBarOutY);
    m_bottomBar->MoveToEased(kEaseBars, kBarsTime, m_bottomBar->GetX(), kBottomBarOutY);
    m_topBar->FadeTo(0, kBarsTime, kEaseBars);
    m_bottomBar->FadeTo(0, kBarsTime, kEaseBars);
}

// ---- Lines ----

void CeCutSceneMonolog::OnTimer(int id) {
    switch (id) {
    case kTimerLineStart:
        if (m_finishing) return;
        // An empty list comes here on the first timer, so the bars open and close again with no
        // line between.
        if (m_current >= m_lines.size()) {
            CloseBars();
            SetTimer(kBarsTime, kTimerClosed);
        } else {
            StartLine();
        }
        break;
    case kTimerTextComplete:
        TextComplete();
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

void CeCutSceneMonolog::OnNamedTimer(int id, const std::string& name) {
    int index = 0;
    if (id == kLayoutTimerId && std::sscanf(name.c_str(), "%d", &index) == 1) {
        ShowLine(index);
        return;
    }
    AnimSpriteExt_mount::OnNamedTimer(id, name);
}

void CeCutSceneMonolog::StartLine() {
    const size_t index = m_current;
    const MonologLine line = m_lines[index];
    m_lineRunning = true;
    m_clickable = line.clickable;
    // From here on clicks count; while the bars open for the first time they are ignored.
    m_started = true;
    if (!m_firstLineReported) {
        m_firstLineReported = true;
        if (m_listener != nullptr) m_listener->OnMonologFirstLine(kMonologId);
    }
    if (m_listener != nullptr) m_listener->OnMonologLineShown(kMonologId, static_cast<int>(index));
    // The listener may have finished the box meanwhile.
    if (m_finishing) return;
    if (!m_typing || m_skipMode) m_skipHint->SetVisible(true);
    m_textComplete = false;
    // A negative preEndTime means just before the end: a duration of 4 s completes the text at
    // 3.99 s, so completion is reported ahead of the end.
    SetTimer(line.preEndTime < 0.0f ? line.duration - 0.01f : line.preEndTime, kTimerTextComplete);
    SetTimer(line.duration, kTimerLineEnd);
    // A negative delay lays the line out at once; zero or more goes through the named timer.
    if (line.textDelay < 0.0f)
        ShowLine(static_cast<int>(index));
    else
        SetTimer(line.textDelay, std::to_string(index));
}

void CeCutSceneMonolog::TextComplete() {
    if (m_listener != nullptr) m_listener->OnMonologLineTextComplete(kMonologId, static_cast<int>(m_current));
    m_textComplete = true;
}

void CeCutSceneMonolog::EndLine() {
    // A click and the end timer may both ask for the end; a second pass would skip a line by
    // raising m_current twice.
    if (!m_lineRunning) return;
    m_lineRunning = false;
    m_clickable = false;
    if (m_listener != nullptr) m_listener->OnMonologLineDone(kMonologId, static_cast<int>(m_current));
    // Drops a layout still waiting for its text delay, so that a line ended early does not show
    // its letters afterwards.
    KillTimer(kLayoutTimerId);
    ClearLetters();
    SetTimer(kBetweenLines, kTimerLineStart);
    // Raised last, because the report above still needs the index of the line that ended.
    ++m_current;
}

void CeCutSceneMonolog::ShowLine(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_lines.size()) return;
    const std::wstring& key = m_lines[static_cast<size_t>(index)].textKey;
    // A line with an empty or single-space key shows nothing, but its timers still run, so it
    // works as a timed pause.
    if (key.empty() || key == L" ") return;
    StringManager* table = AppServices::GetStringManager();
    if (table == nullptr) return;
    const std::wstring text = table->GetString(key);
    if (text.empty()) return;

    std::vector<std::wstring> rows;
    // Wraps with the template's font, the same one the letters use, so the measured widths hold
    // for them.
    WrapTextLines(rows, *m_template, "en", text, kRowWidth, false, 0.0f);
    const float size = m_template->GetFontSize();
    for (size_t r = 0; r < rows.size(); ++r) {
        const FPoint at = WorldToLocal(kRowX, kRowY + kRowStep * static_cast<float>(r));
        std::vector<MountPart> parts;
        // One part per character makes every letter an object of its own, which can appear at its
        // own time.
        for (wchar_t c : rows[r])
            parts.emplace_back(std::wstring(1, c), L"FONT_VANI24", size, at.y, kRowStep, 0.0f, "letter");
        BuildParts(parts, at.x, 0.0f, this);
    }
    // CreateLetter filled m_letters row by row, so k runs on across rows: the first letter of row
    // two follows the last of row one.
    for (size_t k = 0; k < m_letters.size(); ++k)
        m_letters[k]->Schedule(kLetterStep * static_cast<float>(k), kLetterAppear);
}

// ---- Letters ----

Text* CeCutSceneMonolog::CreateLetter(ObjScene* scene, const std::string&) {
    auto* letter = new Letter(scene);
    m_letters.push_back(letter);
    return letter;
}

AnimSprite* CeCutSceneMonolog::CreateSprite(ObjScene* scene, const std::string&) {
    return new AnimSprite(scene);
}

// Forgets the letters as soon as their fade starts, so later clicks and the next line's schedule
// do not touch them.
void CeCutSceneMonolog::ClearLetters() {
    for (Letter* letter : m_letters)
        letter->FadeOut(kLetterFadeOut);
    m_letters.clear();
}

// True with no letters at all, so a click during the text delay or on a silent line ends that line
// directly.
bool CeCutSceneMonolog::AreLettersDone() const {
    for (const Letter* letter : m_letters)
        if (!letter->IsShown()) return false;
    return true;
}

// ---- Ending ----

std::wstring CeCutSceneMonolog::GetCurrentTextKey() const {
    // After the last line m_current equals the size, which is a normal state while the bars close.
    if (m_current >= m_lines.size()) return std::wstring();
    return m_lines[m_current].textKey;
}

void CeCutSceneMonolog::Finish() {
    // Once: the movie's end may come after a click has already finished the box.
    if (m_finishing || m_closed) return;
    SetMouseListener(&ButtonWithText::InertListener());
    // The line timers still pending would report a line, or start the next one with its voice,
    // after the listener heard that the lines are done.
    CancelAllTimers();
    m_lineRunning = false;
    m_clickable = false;
    ClearLetters();
    CloseBars();
    // Has to follow CancelAllTimers, which would drop it and leave the box open.
    SetTimer(kBarsTime, kTimerClosed);
}

void CeCutSceneMonolog::Close() {
    if (m_closed) return;
    // Set before the removals, so that the destructor does not restore the music or report the end
    // again.
    m_closed = true;
    m_quenScene->SetGuiLevel(m_savedGuiLevel);
    m_topBar->Remove();
    m_bottomBar->Remove();
    m_skipHint->Remove();
    Remove();
    if (GameAppServices* game = GameAppServices::Get()) game->RestoreMusic();
    if (m_listener != nullptr) m_listener->OnMonologClosed(kMonologId);
}

// ---- Mouse ----

void CeCutSceneMonolog::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1 || !m_started || m_finishing) return;
    if (m_skipMode) {
        Finish();
        return;
    }
    if (!m_clickable) return;
    // The first click only brings up the remaining letters; the next one ends the line.
    if (!AreLettersDone()) {
        for (Letter* letter : m_letters)
            letter->ShowNow(kLetterAppear);
        return;
    }
    // Left running, these would fire during a later line and report or end that one.
    KillTimer(kTimerTextComplete);
    KillTimer(kTimerLineEnd);
    // Keeps the order for the listener: text complete comes before line done, and only once, even
    // when a click cuts the line short.
    if (!m_textComplete) TextComplete();
    EndLine();
}

} // namespace Tide
