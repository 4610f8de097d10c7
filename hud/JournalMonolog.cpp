/*
 * Runs a list of subtitle lines on timers and reports each stage to a listener. The constructor
 * raises the scene's GUI level and starts a zero-length timer; after that each line's timer
 * finishes the line and shows the next. Running out of lines and Skip both end in Close, which
 * starts a last timer for FinishClosing to restore the level and remove the object. The listener
 * may call Skip from inside a callback, so m_closed is tested again after such calls.
 */
#include "hud/JournalMonolog.h"

#include "engine/KLog.h"
#include "framework/AppServices.h"
#include "framework/StringManager.h"
#include "scenes/CutSceneMonologListener.h"
#include "scenes/QuenScene.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr int kStartTimer = 1;
constexpr int kLineTimer = 2;
constexpr int kCloseTimer = 3;

// An empty key counts as blank too, since all_of is true for an empty range.
bool IsBlankKey(const std::wstring& key) {
    return std::all_of(key.begin(), key.end(), [](wchar_t c) { return c == L' '; });
}

std::wstring LineText(const std::wstring& key) {
    // Blank keys skip the look-up, so a deliberate pause between subtitles logs no warning.
    if (IsBlankKey(key)) return key;
    StringManager* strings = AppServices::GetStringManager();
    if (strings == nullptr || !strings->HasString(key)) {
        logMessage("Tide::JournalMonolog : WARNING : no text for the subtitle [%ls].", key.c_str());
        return std::wstring();
    }
    return strings->GetString(key);
}

} // namespace

JournalMonolog::JournalMonolog(QuenScene* scene, int guiLevel, int id, const std::vector<MonologLine>& lines,
                               CutSceneMonologListener* listener)
    : TextML(scene), m_quenScene(scene), m_id(id), m_lines(lines), m_listener(listener) {
    mTypeTag = L"JournalMonolog";
    SetPosition(kTextX, kTextY);
    SetSize(kTextWidth, 10.0f);
    SetVisible(false);
    scene->AddToRender(this, guiLevel);
    SetFont(L"FONT_DEFAULT", 0.0f);
    SetAlignment(1);
    SetColor(255, 255, 255, 255);
    // Only the levels up to the scene's current one run: the monologue's must be that one.
    m_previousGuiLevel = scene->GetGuiLevel();
    scene->SetGuiLevel(guiLevel);
    // The first line comes at the next tick, when the maker has its monologue.
    SetTimer(0.0f, kStartTimer);
}

std::wstring JournalMonolog::GetCurrentTextKey() const {
    if (m_current < 0 || m_current >= int(m_lines.size())) return std::wstring();
    return m_lines[size_t(m_current)].textKey;
}

void JournalMonolog::OnTimer(int id) {
    TextML::OnTimer(id);
    // Tested before m_closed, because Close sets that flag before it starts this timer; the other
    // way round the monologue would never be removed.
    if (id == kCloseTimer) {
        FinishClosing();
        return;
    }
    if (m_closed) return;
    if (id == kStartTimer) {
        if (m_listener != nullptr) m_listener->OnMonologBegin(m_id);
        ShowLine(0);
    } else if (id == kLineTimer) {
        FinishLine();
        ShowLine(m_current + 1);
    }
}

void JournalMonolog::ShowLine(int index) {
    if (m_closed) return;
    // An empty list ends here on the first call: the listener hears the beginning and the end, but
    // no first line.
    if (index >= int(m_lines.size())) {
        m_current = int(m_lines.size());
        Close();
        return;
    }
    m_current = index;
    const MonologLine& line = m_lines[size_t(index)];
    SetText(LineText(line.textKey));
    SetVisible(m_showText);
    if (index == 0 && m_listener != nullptr) m_listener->OnMonologFirstLine(m_id);
    if (m_listener != nullptr) m_listener->OnMonologLineShown(m_id, index);
    // A listener may have skipped the monologue.
    if (!m_closed) SetTimer(std::max(line.duration, 0.0f), kLineTimer);
}

void JournalMonolog::FinishLine() {
    // Before the first line m_current is -1, so a Skip that early reports no line as done.
    if (m_current >= 0 && m_current < int(m_lines.size()) && m_listener != nullptr)
        m_listener->OnMonologLineDone(m_id, m_current);
}

void JournalMonolog::Skip() {
    if (m_closed) return;
    KillTimer(kLineTimer);
    KillTimer(kStartTimer);
    FinishLine();
    // Moving past the end makes GetCurrentTextKey return an empty key from here on.
    m_current = int(m_lines.size());
    Close();
}

void JournalMonolog::Close() {
    if (m_closed) return;
    // Set before the listener is called, so a Skip from inside that call returns at once.
    m_closed = true;
    SetVisible(false);
    if (m_listener != nullptr) m_listener->OnMonologLinesDone(m_id);
    // The level stays this one a little longer, so that what the listener fades out at the end
    // (the movie) still runs.
    SetTimer(kCloseDelay, kCloseTimer);
}

void JournalMonolog::FinishClosing() {
    if (m_finished) return;
    m_finished = true;
    if (m_previousGuiLevel >= 0) m_quenScene->SetGuiLevel(m_previousGuiLevel);
    CutSceneMonologListener* listener = m_listener;
    // Cleared before the call, so the listener hears nothing from this monologue after
    // OnMonologClosed.
    m_listener = nullptr;
    if (listener != nullptr) listener->OnMonologClosed(m_id);
    Remove();
}

} // namespace Tide
