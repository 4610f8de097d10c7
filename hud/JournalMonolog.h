#pragma once
#include "framework/TextML.h"
#include "hud/MonologLine.h"

#include <string>
#include <vector>

namespace Tide {

class CutSceneMonologListener;
class QuenScene;

// The subtitles of a journal replay: the lines one after the other in a text line at the bottom of
// the screen, each for its duration, on the GUI clock. The listener hears, with the monologue's id,
// that it begins, of its first line, of every line shown and done, that all lines are done and that
// it has closed (0.3 s after the last line, once the level is given back); then it removes itself. While it
// runs the scene's input goes to the monologue's GUI level (so the movie over the book draws and plays);
// closing gives back the level there was. Skip ends it at once (the line on show is done). A blank key shows
// an empty line; a key missing from the string table shows nothing, with a log line.
class JournalMonolog : public TextML {
public:
    static constexpr float kTextX = 640.0f, kTextY = 700.0f;
    static constexpr float kTextWidth = 1000.0f;
    static constexpr float kCloseDelay = 0.3f;

    JournalMonolog(QuenScene* scene, int guiLevel, int id, const std::vector<MonologLine>& lines,
                   CutSceneMonologListener* listener);

    // The line text is shown at every line start (it starts hidden).
    void ShowLineText() { m_showText = true; }
    void Skip();
    // The listener is going away: it hears nothing more.
    void ForgetListener() { m_listener = nullptr; }
    void OnTimer(int id) override;

    // The key of the line on show; empty before the first and after the last.
    std::wstring GetCurrentTextKey() const;
    int GetCurrentLine() const { return m_current; }
    // All lines are done (the monologue is closing or closed).
    bool IsClosed() const { return m_closed; }
    bool IsFinished() const { return m_finished; }
    const std::vector<MonologLine>& GetLines() const { return m_lines; }

private:
    void ShowLine(int index);
    void FinishLine();
    void Close();
    void FinishClosing();

    QuenScene* m_quenScene;
    int m_previousGuiLevel = -1;
    int m_id;
    std::vector<MonologLine> m_lines;
    CutSceneMonologListener* m_listener;
    int m_current = -1;
    bool m_showText = false;
    bool m_closed = false;
    bool m_finished = false;
};

} // namespace Tide
