/*
 * Turns an ordinary message box into a full help page. The InfoDlg constructor first builds panel,
 * caption, text box and OK button; this constructor then swaps the picture, enlarges the panel,
 * moves the existing parts and adds the labels. Closing is left wholly to InfoDlg, with no
 * listener to tell.
 */
#include "menus/HelpDlg.h"

#include "framework/Text.h"
#include "framework/TextML.h"
#include "menus/ButtonWithText.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

// A text key with its scene position and the width of its text box; the position is turned into an
// offset from the page when the label is attached.
struct Label {
    const wchar_t* key;
    float x, y, width;
};

// The labels over the picture: the cursors on the left, the journal, hint and inventory in the
// middle, the menu, the skip and the hidden-object list on the right.
const Label kLabels[HelpDlg::kLabelCount] = {
    {L"TT_mCursorTextID", 404, 159, 132},  {L"TT_mFingerTextID", 405, 216, 136},
    {L"TT_mHandTextID", 405, 292, 136},    {L"TT_mDirectionTextID", 405, 368, 136},
    {L"TT_mZooTT_mTextID", 405, 444, 136}, {L"TT_mZoom_TextID", 405, 501, 136},
    {L"TT_mJournalTextID", 675, 161, 136}, {L"TT_mHintTextID", 675, 313, 136},
    {L"TT_mInvTextID", 675, 466, 136},     {L"TT_mMenu_TextID", 946, 162, 134},
    {L"TT_mSkip_TextID", 946, 314, 134},   {L"TT_mHOTextID", 946, 466, 134},
};

// Re-attaches a child at a new design point of its parent.
void AttachAt(BaseGameObj* child, BaseGameObj* parent, float x, float y, bool pixelAligned) {
    // The old link goes first, then the child is moved, so its position and its new offset
    // describe the same point.
    child->Detach();
    child->SetPosition(x, y);
    const FPoint at = parent->WorldToLocal(x, y);
    if (pixelAligned)
        child->AttachToPixelAligned(parent, true, true, true, at.x, at.y);
    else
        child->AttachTo(parent, true, true, true, true, at.x, at.y);
}

} // namespace

HelpDlg::HelpDlg(QuenScene* scene, int guiLevel, const std::wstring& captionKey, const std::wstring& textKey,
                 const std::wstring& buttonKey)
    : InfoDlg(scene, guiLevel, 1, nullptr, captionKey, textKey, buttonKey, false) {
    mTypeTag = L"HelpDlg";
    if (Text* caption = GetCaption()) {
        caption->Detach();
        // This offset is already in the dialog's local space, unlike the label points below, which
        // are converted.
        caption->AttachToPixelAligned(this, true, true, true, 0.0f, -0.7f);
    }

    SetImage(std::string("IMAGE_infohelp_help-back_f"), 0);
    // The page must be in place before any label is attached, because WorldToLocal measures from
    // it: the first label at x 404 lies 236 left of the centre at 640.
    SetPosition(640.0f, 337.0f);
    SetSize(900.0f, 618.0f);

    for (int i = 0; i < kLabelCount; ++i) {
        const Label& label = kLabels[i];
        auto* text = new TextML(scene);
        scene->AddToRender(text, guiLevel);
        text->SetSize(label.width, 2.0f);
        text->SetFont(std::string("FONT_GEORGIA18"), 16.0f);
        text->SetAlignment(1);
        text->SetColor(69, 27, 8, 255);
        text->SetTextId(label.key);
        text->SetInheritAlphaOnly(true);
        // Labels stay hidden while the page is put together and are shown in one go at the end.
        text->SetVisible(false);
        const FPoint at = WorldToLocal(label.x, label.y);
        text->AttachToPixelAligned(this, false, true, true, at.x, at.y);
        text->SetVisible(false);
        m_labels[i] = text;
    }

    if (ButtonWithText* ok = GetOkButton()) {
        AttachAt(ok, this, 634.0f, 592.0f, false);
        ok->SetSize(144.0f, 74.0f);
        // The glow picture replaces the button's look, so the caption inherited from InfoDlg is
        // emptied.
        if (Text* caption = ok->GetCaption()) caption->SetText(L"");
        ok->SetImage(std::string("IMAGE_yesNo_left_light"), 0);
        ok->SetVisible(false);
    }

    for (TextML* text : m_labels)
        text->SetVisible(true);
}

} // namespace Tide
