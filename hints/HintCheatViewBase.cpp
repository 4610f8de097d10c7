/*
 * Lists hint records as coloured text lines and puts a marker at each one that has a point in the
 * current view. Refresh stores the open close-up's name and calls Update, which removes everything
 * made before, asks the derived class for the last hint and the records, orders them and builds
 * the lines and markers anew. The static helpers hold the ordering, wording and point choice and
 * use no object state.
 */
#include "hints/HintCheatViewBase.h"

#include "core/CommonHelpers.h"
#include "framework/Text.h"
#include "hints/HintCheatViewBaseHintCursor.h"
#include "scenes/QuenScene.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr float kLineWidth = 900.0f;
constexpr float kLineFontSize = 16.0f;

} // namespace

HintCheatViewBase::HintCheatViewBase(QuenScene* scene, const std::wstring& sceneName)
    : m_scene(scene), m_sceneName(sceneName) {}

HintCheatViewBase::~HintCheatViewBase() {
    RemoveAll();
}

// ---- What the lines say ----

std::vector<LastHintRecord> HintCheatViewBase::Order(std::vector<LastHintRecord> records,
                                                     const std::wstring& sceneName) {
    // Sorting by name first and then moving the view's own scene to the front, both stably, keeps
    // records of one scene in their given order. For scenes B, A, C seen from C the result is C,
    // A, B.
    std::stable_sort(records.begin(), records.end(), [](const LastHintRecord& a, const LastHintRecord& b) {
        return a.sceneName < b.sceneName;
    });
    std::stable_partition(records.begin(), records.end(),
                          [&sceneName](const LastHintRecord& r) { return r.sceneName == sceneName; });
    return records;
}

std::wstring HintCheatViewBase::HeaderText(const LastHintRecord& last) {
    if (last.id == -1) return L"LATS HINT: No last hint";
    return L"LATS HINT:    " + LineText(last);
}

std::wstring HintCheatViewBase::LineText(const LastHintRecord& record) {
    return L"(" + std::to_wstring(record.id) + L")    [" + record.sceneName + L"]    " + record.actionKey;
}

// Returns false, leaving `point` untouched, when the open close-up has no entry for this record;
// the caller must then not use the point.
bool HintCheatViewBase::MarkerPoint(const LastHintRecord& record, const std::wstring& closeUpName,
                                    FPoint& point) {
    if (closeUpName.empty()) {
        point = FPoint{record.x, record.y};
        return true;
    }
    // The map is keyed by narrow strings, so the wide name is converted first.
    const auto found = record.closeUpPoints.find(WStringToString(closeUpName));
    if (found == record.closeUpPoints.end()) return false;
    point = found->second;
    return true;
}

// ---- Lines and markers ----

void HintCheatViewBase::Refresh(const std::wstring& closeUpName) {
    m_closeUpName = closeUpName;
    Update();
}

void HintCheatViewBase::RemoveAll() {
    for (Text* line : m_lines)
        line->Remove();
    // The lists are emptied along with the removal so that the next Update cannot call Remove on
    // the same objects twice.
    m_lines.clear();
    for (HintCursor* marker : m_markers)
        marker->Remove();
    m_markers.clear();
}

Text* HintCheatViewBase::AddLine(const std::wstring& text, float y, int r, int g, int b, int a) {
    auto* line = new Text(m_scene);
    line->AddToRender(kGuiLevel);
    line->SetFontSize(kLineFontSize);
    line->SetSize(kLineWidth, kLinePitch);
    // Lines start at the header's left edge.
    line->SetPosition(kHeaderX + kLineWidth / 2.0f, y);
    line->SetText(text);
    line->SetColor(r, g, b, a);
    m_lines.push_back(line);
    return line;
}

void HintCheatViewBase::Update() {
    // Old markers have to go before new ones are made, because each new label is placed clear of
    // every marker still listed.
    RemoveAll();
    const LastHintRecord last = GetLastHint();
    const std::vector<LastHintRecord> records = Order(GetRecords(), m_sceneName);

    AddLine(HeaderText(last), kHeaderY, 255, 255, 0, 255);
    float y = kHeaderY;
    for (const LastHintRecord& record : records) {
        // The step comes before the line is made, so the first record lands at 40, one pitch below
        // the header at 20.
        y += kLinePitch;
        FPoint point;
        const bool shown = MarkerPoint(record, m_closeUpName, point);
        const bool here = record.sceneName == m_sceneName;
        // Own-scene lines are green and drop from alpha 255 to 160 when the record has no point in
        // the open close-up. Lines of other scenes look the same either way.
        if (here)
            AddLine(LineText(record), y, 0, 255, 0, shown ? 255 : 160);
        else
            AddLine(LineText(record), y, 255, 255, 255, 170);
        if (shown)
            m_markers.push_back(new HintCursor(m_scene, point.x, point.y, LineText(record), here, kGuiLevel));
    }
}

} // namespace Tide
