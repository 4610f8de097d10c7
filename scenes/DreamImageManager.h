#pragma once
#include <cstddef>
#include <string>

namespace Tide {

class TideAppBase;
class TideImage;

// A counted image cache by path, one for the whole program, shared by the particle atlases and
// the vertex-animation textures. A path asked for twice is loaded once; the image goes when the
// last holder releases it. A picture that cannot be loaded is replaced by the default particle
// picture, after a message box.
class DreamImageManager {
public:
    static constexpr const char* kDefaultPicture = "Res/images/Particles/default_part.png";

    // The image of `path` (its first "($lg)" and then its first "($l)" removed), counted once
    // more; null only when neither it nor the default picture can be loaded.
    static TideImage* GetImage(TideAppBase* app, const std::string& path);
    // Counts one holder less; at 0 the image is deleted. False for a path not in the cache.
    static bool ReleaseImage(const std::string& path);

    // How many holders the path has (0 when it is not in the cache).
    static int GetRefCount(const std::string& path);
    static size_t GetImageCount();
    // Deletes every image (the application's end, tests).
    static void Clear();
    // The path as the cache knows it: language placeholders removed.
    static std::string CleanPath(const std::string& path);
};

} // namespace Tide
