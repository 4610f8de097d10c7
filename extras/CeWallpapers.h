#pragma once
#include "extras/CeContentDlgBase.h"

#include <vector>

namespace Tide {

class QuenScene;

// The extras' wallpaper screen: nine location paintings on a 3 x 3 board. A click on a thumbnail
// zooms its painting to the whole window (the next click anywhere zooms it back); three size
// buttons under each save the painting in that size into the player's documents folder. Opened by
// the extras menu in its GUI level, closed by its exit button. Made with `new`; the scene owns it
// and everything attached to it.
class CeWallpapers : public CeContentDlgBase {
public:
    class WallpaperObj;

    struct WallpaperEntry {
        float x, y;
        const wchar_t* name;
        const char* previewImage;
        const char* lightImage;
    };
    struct SizeEntry {
        float offsetX, offsetY;
        const wchar_t* label;
        const char* lightImage;
        const wchar_t* suffix;
    };
    static constexpr int kWallpaperCount = 9;
    static constexpr int kSizeCount = 3;
    static const WallpaperEntry kWallpapers[kWallpaperCount];
    static const SizeEntry kSizes[kSizeCount];
    // The folder the saved files are copied from, and the prefix of the copies.
    static constexpr const wchar_t* kSaveSource = L"Res/images/ce-wallpappers/";
    static constexpr const wchar_t* kSavePrefix = L"HollowRunes_VelkorLegacy_";

    CeWallpapers(QuenScene* scene, int guiLevel);

    const std::vector<WallpaperObj*>& GetWallpapers() const { return m_wallpapers; }

private:
    std::vector<WallpaperObj*> m_wallpapers;
};

} // namespace Tide
