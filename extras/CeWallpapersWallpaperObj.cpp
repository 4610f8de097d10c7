/*
 * Builds one cell of the wallpaper board and runs its hover, preview and save actions. The
 * constructor creates the parts and makes this object the mouse listener of the click area, the
 * blocker and the size buttons, so the mouse methods tell the parts apart by comparing pointers. A
 * press on the click area enables the blocker, which then takes the press that closes the preview;
 * a press on a size button goes to Save. A short timer lifts the preview and the blocker to the
 * front once the constructor has returned.
 */
#include "extras/CeWallpapersWallpaperObj.h"

#include "app/QuenApp.h"
#include "core/CommonHelpers.h"
#include "engine/KLog.h"
#include "framework/BaseGameObj.h"
#include "framework/Text.h"
#include "menus/InfoDlg.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

// Far larger than the window, so its centre need not match the window's: at x 512 the blocker
// reaches from -50688 to 51712, well past both edges of a 1280 wide screen.
constexpr float kWallpaperBlockerWidth = 102400.0f, kWallpaperBlockerHeight = 76800.0f;
constexpr float kBlockerX = 512.0f, kBlockerY = 384.0f;

} // namespace

CeWallpapers::WallpaperObj::WallpaperObj(CeWallpapers* owner, QuenScene* scene, int guiLevel,
                                         const std::string& lightImageId, const std::string& previewImageId,
                                         const std::wstring& name, float x, float y)
    : AnimSprite(scene), m_quenScene(scene), m_name(name) {
    mTypeTag = L"CeWallpapers::WallpaperObj";
    // The hover light.
    SetImage(lightImageId);
    Place(0, x, y, kWidth, kHeight);
    scene->AddToRender(this, guiLevel);
    mAdditive = true;
    SetAlpha(0);

    m_clickArea = new BaseGameObj(scene);
    // Lower than the 144 high light: the area ends 47.5 below the centre, while the size rows are
    // centred 54 and 76 below it.
    m_clickArea->Place(0, x, y, kWidth, kClickHeight);
    scene->AddToRender(m_clickArea, guiLevel);
    m_clickArea->SetMouseListener(this);
    m_clickArea->mMouseBlocker = true;
    m_clickArea->AttachTo(this, true, true, false, true, 0.0f, 0.0f);

    for (int i = 0; i < CeWallpapers::kSizeCount; ++i) {
        const CeWallpapers::SizeEntry& size = CeWallpapers::kSizes[i];
        Text* label = new Text(scene);
        label->Place(0, x + size.offsetX, y + size.offsetY, kSizeWidth, kSizeHeight);
        scene->AddToRender(label, guiLevel);
        label->SetFont(std::string("FONT_GEORGIA18"), 13.0f);
        label->SetColor(255, 228, 133, 255);
        label->SetAlignment(1);
        label->SetText(size.label);
        label->SetInheritAlphaOnly(true);
        // The labels hang on the screen, not on the hover light, so their place is converted with
        // the owner's WorldToLocal; the size buttons further down use this object's.
        const FPoint at = owner->WorldToLocal(x + size.offsetX, y + size.offsetY);
        label->AttachToPixelAligned(owner, true, true, true, at.x, at.y);
        m_labels[i] = label;
    }

    m_preview = new AnimSprite(scene);
    m_preview->SetImage(previewImageId);
    m_preview->Place(0, x, y, kWidth, kHeight);
    scene->AddToRender(m_preview, guiLevel);
    m_preview->SetAlpha(0);
    // Its own alpha: the hover light's fades must not show the painting.
    m_preview->AttachTo(this, false, false, false, true, 0.0f, 0.0f);
    // Raising right here would be too early: the owner goes on to build the next cells, whose
    // parts would then end up in front.
    SetTimer(kRaiseDelay, kRaiseTimer);

    m_blocker = new BaseGameObj(scene);
    m_blocker->Place(0, kBlockerX, kBlockerY, kWallpaperBlockerWidth, kWallpaperBlockerHeight);
    scene->AddToRender(m_blocker, guiLevel);
    m_blocker->SetMouseListener(this);
    m_blocker->mMouseBlocker = true;
    // Off until a preview opens; enabled, it would take the clicks meant for the board.
    m_blocker->SetMouseEnabled(false);
    m_blocker->SetAlpha(0);
    const FPoint blockerAt = WorldToLocal(kBlockerX, kBlockerY);
    m_blocker->AttachTo(this, false, false, false, true, blockerAt.x, blockerAt.y);

    for (int i = 0; i < CeWallpapers::kSizeCount; ++i) {
        const CeWallpapers::SizeEntry& size = CeWallpapers::kSizes[i];
        auto* button = new AnimSprite(scene);
        button->SetImage(std::string(size.lightImage));
        button->Place(0, x + size.offsetX, y + size.offsetY, kSizeWidth, kSizeHeight);
        scene->AddToRender(button, guiLevel);
        button->mAdditive = true;
        button->SetAlpha(0);
        button->SetMouseListener(this);
        button->mMouseBlocker = true;
        const FPoint at = WorldToLocal(x + size.offsetX, y + size.offsetY);
        button->AttachTo(this, true, true, false, true, at.x, at.y);
        m_sizeButtons[i] = button;
    }
}

void CeWallpapers::WallpaperObj::OnTimer(int id) {
    if (id != kRaiseTimer) return;
    // Above everything of the screen built before: the preview shows over the board and the blocker
    // is the first to be hit.
    m_quenScene->BringToFront(m_preview);
    // Has to stay the second call: raised first, the blocker would end up behind the preview.
    m_quenScene->BringToFront(m_blocker);
}

void CeWallpapers::WallpaperObj::OnMouseEnter(BaseGameObj* obj) {
    if (obj == m_clickArea) {
        FadeTo(255, kHoverTime, 0);
        return;
    }
    for (AnimSprite* button : m_sizeButtons)
        if (obj == button) button->FadeTo(255, kHoverTime, 0);
}

void CeWallpapers::WallpaperObj::OnMouseLeave(BaseGameObj* obj) {
    if (obj == m_clickArea) {
        FadeTo(0, kHoverTime, 0);
        return;
    }
    for (AnimSprite* button : m_sizeButtons) {
        if (obj != button) continue;
        button->FadeTo(0, kHoverTime, 0);
        button->SetHighlight(false);
    }
}

void CeWallpapers::WallpaperObj::OnMouseDown(BaseGameObj* obj, float, float, int button, int clicks) {
    // The second press of a double click, counted as 2, thus neither closes a preview just opened
    // nor saves a file twice.
    if (button != 0 || clicks != 1) return;
    if (obj == m_clickArea) {
        m_previewing = true;
        // Enabled as the zoom starts, so a press during its 0.3 seconds already turns it back.
        m_blocker->SetMouseEnabled(true);
        m_preview->MoveToEased(0, kZoomTime, 640.0f, 384.0f);
        m_preview->SizeTo(kZoomTime, 0, 1280.0f, 768.0f);
        m_preview->FadeTo(255, kZoomTime, 0);
        return;
    }
    if (obj == m_blocker) {
        m_previewing = false;
        m_blocker->SetMouseEnabled(false);
        // The way back ends at this sprite's own position and 162 x 144 size, the values the
        // preview was created with.
        m_preview->MoveToEased(0, kZoomTime, GetX(), GetY());
        m_preview->SizeTo(kZoomTime, 0, GetWidth(), GetHeight());
        m_preview->FadeTo(0, kZoomTime, 0);
        return;
    }
    for (int i = 0; i < CeWallpapers::kSizeCount; ++i)
        if (obj == m_sizeButtons[i]) Save(i);
}

void CeWallpapers::WallpaperObj::Save(int size) {
    if (size < 0 || size >= CeWallpapers::kSizeCount) return;
    // Name, suffix and extension must match a file in kSaveSource: "CH2-Shore" with button 1 gives
    // "CH2-Shore-1280.jpg". The copy gets the same name behind kSavePrefix.
    const std::wstring file = m_name + CeWallpapers::kSizes[size].suffix + L".jpg";
    const std::wstring source = std::wstring(CeWallpapers::kSaveSource) + file;
    const std::wstring copy = std::wstring(CeWallpapers::kSavePrefix) + file;
    const bool saved = CopyFileToDocuments(source, copy);
    if (!saved)
        logMessage("Tide::CeWallpapers::WallpaperObj::Save : ERROR : could not copy '%s' into the documents "
                   "folder '%s' as '%s'.",
                   WStringToString(source).c_str(), WStringToString(GetDocumentsFolder()).c_str(),
                   WStringToString(copy).c_str());
    // Opens after a failure too, so the player gets an answer either way; the log line above holds
    // the paths.
    new InfoDlg(m_quenScene, CeContentDlgBase::kDialogGuiLevel, 0, this, L"wallpaper_caption_dlg",
                saved ? L"wallpaper_saved" : L"wallpaper_save_failed", L"TT_OK", false);
}

} // namespace Tide
