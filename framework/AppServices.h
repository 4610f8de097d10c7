#pragma once

class KWindow;

namespace Tide {

class ImageManager;
class FontManager;

// What the drawing context, the images and the fonts need of the running application: its game
// size, its window and its two caches. The application registers them at start-up and clears
// them at shutdown; while nothing is registered the framework draws without a window (no world
// matrix, no scissor) and fonts find no page images, as they do before the application exists.
class AppServices {
public:
    static void SetSize(int width, int height);
    static int GetWidth();
    static int GetHeight();
    static void SetWindow(KWindow* window);
    static KWindow* GetWindow();
    static void SetImageCache(ImageManager* cache);
    static ImageManager* GetImageCache();
    static void SetFontCache(FontManager* cache);
    static FontManager* GetFontCache();
    // Forgets everything registered.
    static void Reset();
};

} // namespace Tide
