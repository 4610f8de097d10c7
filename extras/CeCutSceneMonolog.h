#pragma once
#include "framework/ObjMouseListener.h"
#include "hud/MonologLine.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/AnimSpriteExt_mount.h"
#include "scenes/CreateObjectToVectorCallBack.h"

#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class CutSceneMonologListener;
class QuenScene;
class Text;

// The cinema frame of the extras' video replay: two black bars slide in, the movie's lines are typed
// letter by letter as subtitles at the bottom, each on its own timers, and a pulsing hint in the
// corner says that a click skips. It takes the scene's input (its GUI level becomes the active one)
// and ducks the music while it runs, tells the listener of every step (the replay starts its movie
// and its voices from these notices) and removes itself when its lines are done or the player
// skipped, giving back the GUI level it found and the music. Made with `new`; the scene owns it.
//
// The game's own cut-scene monologue types the same way; this one has no text panel and no skip
// button (a click anywhere skips in skip mode), thinner top bars, the font's own letter size and a
// fixed id.
class CeCutSceneMonolog : public AnimSpriteExt_mount,
                          public ObjMouseListener,
                          public CreateObjectToVectorCallBack {
public:
    // The letters type and fade exactly as the game monologue's do.
    using Letter = CutSceneMonolog::Letter;

    static constexpr int kMonologId = 9;
    // Timer ids, the game monologue's.
    static constexpr int kTimerLineStart = 1;
    static constexpr int kTimerLineEnd = 2;
    static constexpr int kTimerTextComplete = 800;
    static constexpr int kTimerClosed = 801;
    // Seconds.
    static constexpr float kBarsTime = 0.4f;
    static constexpr float kBetweenLines = 0.3f;
    static constexpr float kLetterStep = 0.01f;
    static constexpr float kLetterAppear = 0.2f;
    static constexpr float kLetterFadeOut = 0.3f;
    // Layout in design pixels.
    static constexpr float kRowWidth = 950.0f;
    static constexpr float kRowX = 640.0f;
    static constexpr float kRowY = 650.0f;
    static constexpr float kRowStep = 30.0f;
    static constexpr float kTopBarHeight = 28.0f, kTopBarOutY = -14.0f, kTopBarInY = 14.0f;
    static constexpr float kBottomBarHeight = 135.0f, kBottomBarOutY = 835.5f, kBottomBarInY = 700.5f;

    CeCutSceneMonolog(QuenScene* scene, int guiLevel, const std::vector<MonologLine>& lines,
                      CutSceneMonologListener* listener);
    ~CeCutSceneMonolog() override;

    // Skip mode: the hint shows at every line start and the first click ends the box.
    void ShowLineText() { m_skipMode = true; }
    // Ends the box at once: no more clicks, the letters go, the bars leave; closed 0.4 s later.
    void Finish();
    // The key of the current line; empty past the last.
    std::wstring GetCurrentTextKey() const;
    // The listener is going away: it hears nothing more.
    void ForgetListener() { m_listener = nullptr; }

    // ---- Letters ----

    Text* CreateLetter(ObjScene* scene, const std::string& partName) override;
    AnimSprite* CreateSprite(ObjScene* scene, const std::string& partName) override;

    // ---- Object and mouse hooks ----

    void OnNamedTimer(int id, const std::string& name) override;
    void OnTimer(int id) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    // ---- State for the owner and tests ----

    int GetCurrentLine() const { return static_cast<int>(m_current); }
    const std::vector<MonologLine>& GetLines() const { return m_lines; }
    const std::vector<Letter*>& GetLetters() const { return m_letters; }
    bool IsSkipMode() const { return m_skipMode; }
    bool IsStarted() const { return m_started; }
    bool IsLineRunning() const { return m_lineRunning; }
    bool IsFinishing() const { return m_finishing; }
    bool IsClosed() const { return m_closed; }
    int GetSavedGuiLevel() const { return m_savedGuiLevel; }
    AnimSprite* GetTopBar() const { return m_topBar; }
    AnimSprite* GetBottomBar() const { return m_bottomBar; }
    Text* GetSkipHint() const { return m_skipHint; }
    Text* GetTemplateText() const { return m_template; }

private:
    void OpenBars(float time);
    void CloseBars();
    void StartLine();
    void TextComplete();
    void EndLine();
    void ShowLine(int index);
    void ClearLetters();
    bool AreLettersDone() const;
    void Close();

    QuenScene* m_quenScene;
    CutSceneMonologListener* m_listener;
    std::vector<MonologLine> m_lines;
    size_t m_current = 0;
    int m_savedGuiLevel = 0;
    // Flags.
    bool m_typing = true;
    bool m_skipMode = false;
    bool m_started = false;
    bool m_firstLineReported = false;
    bool m_lineRunning = false;
    bool m_clickable = false;
    bool m_textComplete = false;
    bool m_finishing = false;
    bool m_closed = false;
    // Parts in the scene (owned by it).
    Text* m_template = nullptr;
    AnimSprite* m_topBar = nullptr;
    AnimSprite* m_bottomBar = nullptr;
    Text* m_skipHint = nullptr;
    std::vector<Letter*> m_letters;
};

} // namespace Tide
