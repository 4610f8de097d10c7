#include "extras/CeWallpapers.h"

#include "extras/CeContentDlgBaseExitBtn.h"
#include "extras/CeWallpapersWallpaperObj.h"
#include "scenes/QuenScene.h"

namespace Tide {

const CeWallpapers::WallpaperEntry CeWallpapers::kWallpapers[kWallpaperCount] = {
    {461, 225, L"CH2-Shore", "IMAGE_CH2-Shore-1280", "IMAGE_CE-GUI-Menu-Wallpapers_active1_lm2"},
    {649, 225, L"CH2-ShipHouse", "IMAGE_CH2-ShipHouse-1280", "IMAGE_CE-GUI-Menu-Wallpapers_active2_lm2"},
    {834, 225, L"CH2-Canyon", "IMAGE_CH2-Canyon-1280", "IMAGE_CE-GUI-Menu-Wallpapers_active3_lm2"},
    {461, 368, L"CH2-CrystalIsland", "IMAGE_CH2-CrystalIsland-1280",
     "IMAGE_CE-GUI-Menu-Wallpapers_active4_lm2"},
    {649, 368, L"CH2-Forest", "IMAGE_CH2-Forest-1280", "IMAGE_CE-GUI-Menu-Wallpapers_active5_lm2"},
    {834, 368, L"CH3-UnderwaterJungle", "IMAGE_CH3-UnderwaterJungle-1280",
     "IMAGE_CE-GUI-Menu-Wallpapers_active6_lm2"},
    {461, 507, L"CH3-AquapolisEntrance", "IMAGE_CH3-AquapolisEntrance-1280",
     "IMAGE_CE-GUI-Menu-Wallpapers_active7_lm2"},
    {649, 507, L"CH2-Shore2", "IMAGE_CH2-Shore2-1280", "IMAGE_CE-GUI-Menu-Wallpapers_active8_lm2"},
    {834, 507, L"CE-AncientCity", "IMAGE_CE-AncientCity-1280", "IMAGE_CE-GUI-Menu-Wallpapers_active9_lm2"},
};

// The labels name the sizes as the player knows them; the third saves the "-1980" file. Each label
// and its light keep a box of their own: the two of the first row stand 76 apart, wider than a
// label's 72, and the second row lies below the first row's boxes, so neither the words nor the
// lights a click lands on overlap.
const CeWallpapers::SizeEntry CeWallpapers::kSizes[kSizeCount] = {
    {-38, 54, L"1024 x 768", "IMAGE_MenuWallpapers_1-1024x768_f", L"-1024"},
    {38, 54, L"1280 x 768", "IMAGE_MenuWallpapers_1-1280x768_f", L"-1280"},
    {0, 76, L"1980 x 1080", "IMAGE_MenuWallpapers_1-1980x1080_f", L"-1980"},
};

CeWallpapers::CeWallpapers(QuenScene* scene, int guiLevel) : CeContentDlgBase(scene, guiLevel) {
    mTypeTag = L"CeWallpapers";
    AddImage("IMAGE_CE-GUI-Menu-Wallpapers_background_f", 640.0f, 384.0f, 1280.0f, 768.0f);
    new ExitBtn(this, "IMAGE_CE-GUI-Menu-Wallpapers_cancel-normal_f",
                "IMAGE_CE-GUI-Menu-Wallpapers_cancel-pushed_f");
    // Here the glass lies below the paintings.
    AddImage("IMAGE_CE-GUI-Menu-Wallpapers_glass-patch_f", 647.0f, 374.0f, 742.0f, 518.0f);
    for (const WallpaperEntry& entry : kWallpapers) {
        auto* wallpaper = new WallpaperObj(this, scene, guiLevel, entry.lightImage, entry.previewImage,
                                           entry.name, entry.x, entry.y);
        const FPoint at = WorldToLocal(entry.x, entry.y);
        wallpaper->AttachTo(this, true, true, false, true, at.x, at.y);
        m_wallpapers.push_back(wallpaper);
    }
}

} // namespace Tide
