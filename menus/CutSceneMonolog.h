#pragma once
#include "framework/ObjMouseListener.h"
#include "framework/Text.h"
#include "hud/MonologLine.h"
#include "scenes/AnimSpriteExt_mount.h"
#include "scenes/CreateObjectToVectorCallBack.h"

#include <memory>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class CutSceneMonologListener;
class QuenScene;

// The typed overlay of a spoken monologue or dialogue in a game scene. It takes the scene's input
// (its render group becomes the active GUI level), ducks the music, slides black bars in (or shows a
// text panel), types each line letter by letter, ends each line by its time or a click, tells the
// listener of every step (the scene plays the voices from those notices) and removes itself when the
// last line has ended or the player skipped, giving back the GUI level and the music. Made with
// `new`; the scene owns it and its parts and deletes them after they removed themselves.
//
// A scene that wants to end a line when its movie or animation ends keeps a Ref rather than the
// pointer: a Ref goes empty when the monologue closes, so a late end never reaches a closed one.
class CutSceneMonolog : public AnimSpriteExt_mount,
                        public ObjMouseListener,
                        public CreateObjectToVectorCallBack {
public:
    // One typed letter: fades in from its scheduled time, fades out and removes itself at the end.
    class Letter : public Text {
    public:
        explicit Letter(ObjScene* scene);
        void OnTimer(int id) override;
        void Schedule(float delay, float appearDuration);
        void ShowNow(float appearDuration);
        void FadeOut(float duration);
        bool IsShown() const { return m_shown; }
        bool IsFadingOut() const { return m_fadingOut; }

    private:
        bool m_shown = false;
        float m_appearDuration = 0.2f;
        bool m_fadingOut = false;
    };

    // A checked handle: Get is null once the monologue has closed or is gone.
    class Ref {
    public:
        Ref() = default;
        CutSceneMonolog* Get() const { return m_slot ? *m_slot : nullptr; }
        explicit operator bool() const { return Get() != nullptr; }
        // Forwarders that do nothing once the monologue has closed.
        void SetFinishFlag() const;
        void StopAfterCurrentLine() const;
        void Reset() { m_slot.reset(); }

    private:
        friend class CutSceneMonolog;
        explicit Ref(std::shared_ptr<CutSceneMonolog*> slot) : m_slot(std::move(slot)) {}
        std::shared_ptr<CutSceneMonolog*> m_slot;
    };

    // Timer ids.
    static constexpr int kTimerLineStart = 1;
    static constexpr int kTimerLineEnd = 2;
    static constexpr int kTimerPreEnd = 800;
    static constexpr int kTimerClosed = 801;
    // Seconds.
    static constexpr float kComeInTime = 0.4f;
    static constexpr float kGoOutTime = 0.4f;
    static constexpr float kBetweenLines = 0.3f;
    static constexpr float kLetterStep = 0.01f;
    static constexpr float kLetterAppear = 0.2f;
    static constexpr float kLetterFadeOut = 0.3f;
    static constexpr float kUntimedDuration = 100000.0f;
    // Layout in design pixels.
    static constexpr float kRowWidth = 950.0f;
    static constexpr float kRowX = 640.0f;
    static constexpr float kRowY = 650.0f;
    static constexpr float kRowStep = 30.0f;

    CutSceneMonolog(QuenScene* scene, int renderGroup, int id, const std::vector<MonologLine>& lines,
                    CutSceneMonologListener* listener, bool startAtOnce, bool timed, bool hideHud,
                    bool panelMode);
    ~CutSceneMonolog() override;

    // ---- Requests of the scene ----

    // From now on the skip caption shows at every line start and a click on it skips the rest.
    void ShowLineText() { m_skippable = true; }
    // The current line ends at the next update as if clicked; nothing once closed.
    void SetFinishFlag();
    // The lines after the current one are dropped and the current one ends at the next update.
    void StopAfterCurrentLine();
    std::wstring GetCurrentTextKey() const;
    void Skip();
    Ref GetRef() const { return Ref(m_self); }

    // ---- Letters ----

    void ClearLetters();
    bool AreLettersDone() const;
    void ShowAllLetters();
    Text* CreateLetter(ObjScene* scene, const std::string& partName) override;
    AnimSprite* CreateSprite(ObjScene* scene, const std::string& partName) override;

    // ---- Object and mouse hooks ----

    void UpdateActions(float step) override;
    void OnNamedTimer(int id, const std::string& name) override;
    void OnTimer(int id) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // ---- State for the scenes and tests ----

    int GetId() const { return m_id; }
    int GetCurrentLine() const { return m_current; }
    const std::vector<MonologLine>& GetLines() const { return m_lines; }
    const std::vector<Letter*>& GetLetters() const { return m_letters; }
    bool IsSkippable() const { return m_skippable; }
    bool IsLineRunning() const { return m_lineRunning; }
    bool IsClosed() const { return m_closed; }
    AnimSprite* GetTopBar() const { return m_topBar; }
    AnimSprite* GetBottomBar() const { return m_bottomBar; }
    AnimSprite* GetSkipSign() const { return m_skipSign; }
    AnimSprite* GetSkipArea() const { return m_skipArea; }
    Text* GetSkipCaption() const { return m_skipCaption; }
    Text* GetTemplateText() const { return m_template; }

private:
    void ShowOverlay(float duration);
    void HideOverlay();
    void SlideHud(bool out);
    void StartLine();
    void PreEnd();
    void EndLine();
    void Close();
    void LayoutLine(int line);

    // Mode flags.
    bool m_panelMode;
    bool m_timed;
    bool m_hideHud;
    bool m_skippable = false;
    QuenScene* m_quenScene;
    CutSceneMonologListener* m_listener;
    int m_id;
    std::vector<MonologLine> m_lines;
    int m_current = 0;
    int m_savedGuiLevel = 0;
    // Run flags.
    bool m_started = false;
    bool m_firstLineNotified = false;
    bool m_lineRunning = false;
    bool m_lineClickable = false;
    bool m_preEndGiven = false;
    bool m_finishRequested = false;
    bool m_closed = false;
    bool m_hiding = false;
    bool m_hudOut = false;
    // Parts in the scene (owned by it).
    Text* m_template = nullptr;
    AnimSprite* m_topBar = nullptr;
    AnimSprite* m_bottomBar = nullptr;
    AnimSprite* m_skipSign = nullptr;
    AnimSprite* m_skipArea = nullptr;
    Text* m_skipCaption = nullptr;
    std::vector<Letter*> m_letters;
    // Shared with the Refs; cleared when the monologue closes.
    std::shared_ptr<CutSceneMonolog*> m_self;
};

} // namespace Tide
