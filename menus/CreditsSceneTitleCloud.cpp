/*
 * Turns one string-table text into a heading and two columns that move as one. The constructor
 * registers the entry with the scene and hands a non-empty key to LayoutText, which splits the
 * text, creates the three text objects, measures the columns and attaches all three to the entry.
 * The entry draws nothing itself and serves as their common parent.
 */
#include "menus/CreditsSceneTitleCloud.h"

#include "framework/AppServices.h"
#include "framework/StringManager.h"
#include "framework/TextML.h"

namespace Tide {

namespace {

constexpr int kTextLayer = 23;
constexpr int kCentred = 1;
constexpr int kRightAligned = 2;
constexpr int kLeftAligned = 0;
constexpr float kColumnWidth = 630.0f;
constexpr float kColumnDrop = 28.0f;

TextML* MakeText(CreditsScene* scene, float size, float spacing, int alignment) {
    auto* text = new TextML(scene);
    scene->AddToRender(text, 0);
    text->SetFont(std::string("FONT_Georgia32"), size);
    text->SetColor(255, 255, 255, 255);
    text->SetLayer(kTextLayer);
    text->SetAlignment(alignment);
    text->SetSpacing(spacing);
    return text;
}

} // namespace

CreditsScene::TitleCloud::Parts CreditsScene::TitleCloud::SplitText(const std::wstring& text) {
    Parts parts;
    std::wstring body = text;
    const size_t last = text.rfind(L'|');
    if (last != std::wstring::npos) {
        body = text.substr(last + 1);
        // A bar at index 0 has nothing before it, and last - 1 would wrap around there. In
        // "a|Head|body" last is 6, before is 1 and start is 2, which gives "Head".
        const size_t before = last == 0 ? std::wstring::npos : text.rfind(L'|', last - 1);
        const size_t start = before == std::wstring::npos ? 0 : before + 1;
        parts.heading = text.substr(start, last - start);
    }
    std::wstring left, right;
    bool inRight = false;
    bool rowOpen = false;
    // Both columns get the break even when one side is empty, so the rows stay level with each
    // other.
    auto endRow = [&] {
        parts.left += left + L"\n";
        parts.right += right + L"\n";
        left.clear();
        right.clear();
        inRight = false;
        rowOpen = false;
    };
    for (wchar_t c : body) {
        if (c == L'\n') {
            endRow();
            continue;
        }
        if (c == L'\r') continue;
        rowOpen = true;
        // "Lead_Artist Ann_Lee" gives "Lead Artist" and "Ann Lee", while "Art Ann Lee" gives "Art"
        // and "AnnLee".
        if (c == L' ') {
            inRight = true;
            continue;
        }
        (inRight ? right : left) += c == L'_' ? L' ' : c;
    }
    if (rowOpen) endRow();
    return parts;
}

CreditsScene::TitleCloud::TitleCloud(CreditsScene* scene, const std::string& key, int entryId)
    : BaseGameObj(scene), m_scene(scene), m_entryId(entryId) {
    Place(10, 640, 1, 1, 1);
    scene->AddToRender(this, 0);
    if (key.empty()) return;
    LayoutText(key);
}

void CreditsScene::TitleCloud::LayoutText(const std::string& key) {
    StringManager* strings = AppServices::GetStringManager();
    const std::wstring text =
        strings != nullptr ? strings->GetString(std::wstring(key.begin(), key.end())) : L"";
    const Parts parts = SplitText(text);
    // A heading without a body builds nothing, and the three text pointers stay null.
    if (parts.left.empty() && parts.right.empty()) return;

    const float y = GetEntryY(m_entryId);
    m_heading = MakeText(m_scene, 40, 4.0f, kCentred);
    m_left = MakeText(m_scene, 33, 3.0f, kRightAligned);
    m_right = MakeText(m_scene, 33, 3.0f, kLeftAligned);
    m_heading->SetText(parts.heading);
    m_heading->SetSize(800, 60);
    m_heading->SetPosition(640, y);
    m_left->SetText(parts.left);
    m_right->SetText(parts.right);
    SetPosition(mX, y);

    // The width must be set before the height is measured, as wrapping depends on it; 10 is only
    // provisional. Positions are centres, so adding half the height keeps the column's top at y +
    // 28.
    m_right->SetSize(kColumnWidth, 10);
    const float rightHeight = m_right->GetBlockHeight();
    m_right->SetSize(kColumnWidth, rightHeight);
    m_right->SetPosition(965, y + rightHeight / 2.0f + kColumnDrop);
    m_left->SetSize(kColumnWidth, 10);
    const float leftHeight = m_left->GetBlockHeight();
    m_left->SetSize(kColumnWidth, leftHeight);
    m_left->SetPosition(315, y + leftHeight / 2.0f + kColumnDrop);

    for (TextML* part : {m_heading, m_left, m_right}) {
        // The offsets are relative to the entry, so it must already stand at y.
        const FPoint offset = WorldToLocal(part->GetX(), part->GetY());
        part->AttachToPixelAligned(this, false, false, false, offset.x, offset.y);
    }
}

} // namespace Tide
