#pragma once
#include "menus/InfoDlg.h"

#include <string>

namespace Tide {

class QuenScene;
class TextML;

// The help page of the pause menu: a message box turned into a large picture of the game screen
// with twelve labels explaining the cursors and the HUD, and an OK that shows only its glow. It
// closes as the message box does, giving the input back to the level of before.
class HelpDlg : public InfoDlg {
public:
    static constexpr int kLabelCount = 12;

    HelpDlg(QuenScene* scene, int guiLevel, const std::wstring& captionKey, const std::wstring& textKey,
            const std::wstring& buttonKey);

    TextML* GetLabel(int index) const {
        return index >= 0 && index < kLabelCount ? m_labels[index] : nullptr;
    }

private:
    TextML* m_labels[kLabelCount] = {};
};

} // namespace Tide
