/*
 * Keeps the framework's links to the running application in variables private to this source,
 * written by plain setters and handed back unchanged by the getters. Nothing is owned: registering
 * replaces the earlier pointer without deleting it, so an object must stay alive until it is
 * replaced or Reset is called. There is no locking either.
 */
#include "framework/AppServices.h"

namespace Tide {

namespace {
int g_width = 0;
int g_height = 0;
// Null until registered and again after Reset, so callers have to test what they get, as
// LoadSeaLifePictures does.
KWindow* g_window = nullptr;
ImageManager* g_imageCache = nullptr;
FontManager* g_fontCache = nullptr;
SoundManager* g_soundManager = nullptr;
MusicManager* g_musicManager = nullptr;
ResourceManager* g_resourceManager = nullptr;
StringManager* g_stringManager = nullptr;
} // namespace

void AppServices::SetSize(int width, int height) {
    g_width = width;
    g_height = height;
}
int AppServices::GetWidth() {
    return g_width;
}
int AppServices::GetHeight() {
    return g_height;
}
void AppServices::SetWindow(KWindow* window) {
    g_window = window;
}
KWindow* AppServices::GetWindow() {
    return g_window;
}
void AppServices::SetImageCache(ImageManager* cache) {
    g_imageCache = cache;
}
ImageManager* AppServices::GetImageCache() {
    return g_imageCache;
}
void AppServices::SetFontCache(FontManager* cache) {
    g_fontCache = cache;
}
FontManager* AppServices::GetFontCache() {
    return g_fontCache;
}
void AppServices::SetSoundManager(SoundManager* manager) {
    g_soundManager = manager;
}
SoundManager* AppServices::GetSoundManager() {
    return g_soundManager;
}
void AppServices::SetMusicManager(MusicManager* manager) {
    g_musicManager = manager;
}
MusicManager* AppServices::GetMusicManager() {
    return g_musicManager;
}

void AppServices::SetResourceManager(ResourceManager* manager) {
    g_resourceManager = manager;
}
ResourceManager* AppServices::GetResourceManager() {
    return g_resourceManager;
}

void AppServices::SetStringManager(StringManager* table) {
    g_stringManager = table;
}
StringManager* AppServices::GetStringManager() {
    return g_stringManager;
}

// Drops the links and the size only; the registered objects are not destroyed here.
void AppServices::Reset() {
    g_width = 0;
    g_height = 0;
    g_window = nullptr;
    g_imageCache = nullptr;
    g_fontCache = nullptr;
    g_soundManager = nullptr;
    g_musicManager = nullptr;
    g_resourceManager = nullptr;
    g_stringManager = nullptr;
}

} // namespace Tide
