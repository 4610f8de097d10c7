/*
 * Turns the names a slot still holds into its caption and colour. Refresh only reads the set, so
 * it must be called again after a name leaves or a container opens.
 */
#include "scenes/HidenPanelSlot.h"

#include "core/CommonHelpers.h"
#include "framework/Text.h"
#include "scenes/HidenSceneBase.h"

namespace Tide {

std::wstring HidenPanelSlot::FormatText(const std::wstring& displayText, size_t count) {
    // Zero also gives the bare words, so a finished slot keeps them.
    if (count < 2) return displayText;
    return displayText + StrFormatW(L" x%d", static_cast<int>(count));
}

void HidenPanelSlot::Refresh() {
    if (m_text == nullptr) return;
    const size_t count = m_names.size();
    m_text->SetText(FormatText(m_displayText, count));
    if (count == 0) {
        m_text->ColorTo(kDoneColor[0], kDoneColor[1], kDoneColor[2], kDoneColor[3], kDoneSeconds);
        m_text->FadeTo(kDoneColor[3], kDoneSeconds, 0);
        return;
    }
    // One name outside a container is enough for gold, even if two others are still shut in.
    bool findable = false;
    for (const std::string& name : m_names)
        if (!IsHidenObjInContainer(m_scene, name)) findable = true;
    const int* colour = findable ? kFindableColor : kInContainerColor;
    m_text->SetColor(colour[0], colour[1], colour[2], colour[3]);
}

} // namespace Tide
