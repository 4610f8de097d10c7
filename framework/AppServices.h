#pragma once

class KWindow;

namespace Tide {

class ImageManager;
class FontManager;
class SoundManager;
class MusicManager;
class ResourceManager;
class StringManager;

// What the drawing context, the images, the fonts and the resource loader need of the running
// application: its game size, its window, its two caches and its sound and music managers. The application
// registers them at start-up and clears them at shutdown; while nothing is registered the framework draws
// without a window (no world matrix, no scissor) and fonts find no page images, as they do before the
// application exists.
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
    static void SetSoundManager(SoundManager* manager);
    static SoundManager* GetSoundManager();
    static void SetMusicManager(MusicManager* manager);
    static MusicManager* GetMusicManager();
    // The resource manager sprites and text objects take their images, animations and fonts from.
    static void SetResourceManager(ResourceManager* manager);
    static ResourceManager* GetResourceManager();
    // The string table text objects look their texts up in.
    static void SetStringManager(StringManager* table);
    static StringManager* GetStringManager();
    // Forgets everything registered.
    static void Reset();
};

} // namespace Tide
