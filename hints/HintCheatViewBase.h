#pragma once
#include "hints/LastHintRecord.h"

#include <string>
#include <vector>

namespace Tide {

class BaseGameObj;
class QuenScene;
class Text;

// The developer's last-hint view over a game scene: a header naming the last hint, one line per
// hint record (those of the view's own scene first) and a pulsing marker at each record's point in
// the scene or in its open close-up. A concrete view says which hint was last and which records to
// list; nothing in the game makes one.
class HintCheatViewBase {
public:
    class HintCursor;

    static constexpr float kHeaderX = 148.0f;
    static constexpr float kHeaderY = 20.0f;
    static constexpr float kLinePitch = 20.0f;
    static constexpr int kGuiLevel = 4;

    HintCheatViewBase(QuenScene* scene, const std::wstring& sceneName);
    virtual ~HintCheatViewBase();
    HintCheatViewBase(const HintCheatViewBase&) = delete;
    HintCheatViewBase& operator=(const HintCheatViewBase&) = delete;

    // Rebuilds every line and marker.
    void Update();
    // The close-up `closeUpName` opened (empty: closed); then Update.
    void Refresh(const std::wstring& closeUpName);

    // ---- What the lines say ----

    // The records by scene name (stable), those of `sceneName` first, each group in that order.
    static std::vector<LastHintRecord> Order(std::vector<LastHintRecord> records,
                                             const std::wstring& sceneName);
    static std::wstring HeaderText(const LastHintRecord& last);
    static std::wstring LineText(const LastHintRecord& record);
    // The point a record's marker stands at: in the open close-up (none when it has no point
    // there), else in the scene.
    static bool MarkerPoint(const LastHintRecord& record, const std::wstring& closeUpName, FPoint& point);

    const std::vector<Text*>& GetLines() const { return m_lines; }
    const std::vector<HintCursor*>& GetMarkers() const { return m_markers; }
    const std::wstring& GetSceneName() const { return m_sceneName; }
    const std::wstring& GetCloseUpName() const { return m_closeUpName; }

protected:
    // The last hint found (id -1 when there is none).
    virtual LastHintRecord GetLastHint() = 0;
    // The records to list.
    virtual std::vector<LastHintRecord> GetRecords() = 0;

private:
    void RemoveAll();
    Text* AddLine(const std::wstring& text, float y, int r, int g, int b, int a);

    QuenScene* m_scene;
    std::wstring m_sceneName;
    std::wstring m_closeUpName;
    std::vector<Text*> m_lines;
    std::vector<HintCursor*> m_markers;
};

} // namespace Tide
