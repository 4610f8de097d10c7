#pragma once
#include "extras/CeWallpapers.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "menus/InfoDlgListener.h"

#include <string>

namespace Tide {

class BaseGameObj;
class Text;

// One painting of the wallpaper board. The sprite is the thumbnail's hover light. Over the
// thumbnail lies an invisible click area that opens the preview: the painting grows from the
// thumbnail to the whole window, and a window-covering blocker above everything takes the next click
// to shrink it back. Three size buttons (lights over their labels) save the painting in their size.
class CeWallpapers::WallpaperObj : public AnimSprite, public ObjMouseListener, public InfoDlgListener {
public:
    static constexpr float kWidth = 162.0f, kHeight = 144.0f;
    static constexpr float kClickHeight = 95.0f;
    static constexpr float kSizeWidth = 72.0f, kSizeHeight = 22.0f;
    static constexpr float kHoverTime = 0.25f;
    static constexpr float kZoomTime = 0.3f;
    static constexpr float kRaiseDelay = 0.01f;
    static constexpr int kRaiseTimer = 0;

    WallpaperObj(CeWallpapers* owner, QuenScene* scene, int guiLevel, const std::string& lightImageId,
                 const std::string& previewImageId, const std::wstring& name, float x, float y);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnTimer(int id) override;

    // Copies the painting in the size of button `size` (0..2) and says whether that worked.
    void Save(int size);

    const std::wstring& GetWallpaperName() const { return m_name; }
    BaseGameObj* GetClickArea() const { return m_clickArea; }
    AnimSprite* GetPreview() const { return m_preview; }
    BaseGameObj* GetBlocker() const { return m_blocker; }
    AnimSprite* GetSizeButton(int size) const { return m_sizeButtons[size]; }
    Text* GetSizeLabel(int size) const { return m_labels[size]; }
    bool IsPreviewing() const { return m_previewing; }

private:
    QuenScene* m_quenScene;
    std::wstring m_name;
    BaseGameObj* m_clickArea = nullptr;
    AnimSprite* m_preview = nullptr;
    BaseGameObj* m_blocker = nullptr;
    AnimSprite* m_sizeButtons[CeWallpapers::kSizeCount] = {};
    Text* m_labels[CeWallpapers::kSizeCount] = {};
    bool m_previewing = false;
};

} // namespace Tide
