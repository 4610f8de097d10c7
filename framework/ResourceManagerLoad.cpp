/*
 * Walks a group's records in declaration order and turns each unloaded one into live data through
 * the image, font, sound and music managers. StartLoadResources sets the group and cursor,
 * LoadNextResource moves the cursor and hands a record to the DoLoad method of its type, and the
 * all-at-once loaders simply run that pair in a loop. The cursor, the current group and the failed
 * flag are shared between calls, so one group load is in progress at a time and starting another
 * abandons the first. A failure stops further steps until the flag is reset.
 */
#include "framework/ResourceManager.h"

#include "core/CommonHelpers.h"
#include "framework/AppServices.h"
#include "framework/FontManager.h"
#include "framework/ImageManager.h"
#include "framework/MusicManager.h"
#include "framework/SoundManager.h"
#include "framework/TideMovie.h"

// Loading the records of a group, all at once or one item per call, through the shared caches.

namespace Tide {

// ---- Loading ----

bool ResourceManager::LoadResources(const std::wstring& group) {
    // An empty function tests as false, so the stop check is skipped and the load runs to its end.
    return LoadResourcesUntilStopped(group, {});
}

// The stop function is also asked before the call that finds the end: three unloaded images mean
// four questions, and a yes to the fourth still leaves the group out of the loaded set.
bool ResourceManager::LoadResourcesUntilStopped(const std::wstring& group,
                                                const std::function<bool()>& stop) {
    m_errorText.clear();
    m_failed = false;
    StartLoadResources(group);
    for (;;) {
        // The cursor stays where it was, so LoadNextResource could carry on from the next item.
        if (stop && stop()) return false;
        if (!LoadNextResource()) break;
    }
    // LoadNextResource answers false both at the end and on an error; only the flag tells them
    // apart.
    if (m_failed) return false;
    m_loadedGroups.insert(group);
    return true;
}

void ResourceManager::StartLoadResources(const std::wstring& group) {
    m_errorText.clear();
    m_failed = false;
    m_currentGroupName = group;
    // An unknown name gets an empty group here, so loading it succeeds with nothing done. The
    // pointer stays valid while other groups are added, because map insertions do not move
    // existing elements.
    m_currentGroup = &m_groups[group];
    m_loadCursor = m_currentGroup->begin();
}

// Records that need no work are passed over within the same call, so a true answer normally means
// one item was loaded, not that one record was examined.
bool ResourceManager::LoadNextResource() {
    if (m_failed || !m_currentGroup) return false;
    while (m_loadCursor != m_currentGroup->end()) {
        BaseRes* res = *m_loadCursor;
        // The cursor moves on before the load, so a record that fails is already behind it.
        ++m_loadCursor;
        if (res->fromProgram) continue;
        switch (res->type) {
        case kResourceImage: {
            auto* image = static_cast<ImageRes*>(res);
            if (image->image.Get()) continue;
            return DoLoadImage(image);
        }
        case kResourceSound: {
            auto* sound = static_cast<SoundRes*>(res);
            if (sound->sampleId != -1) continue;
            return DoLoadSound(sound);
        }
        case kResourceMusic: {
            auto* music = static_cast<MusicRes*>(res);
            if (music->streamId != -1) continue;
            return DoLoadMusic(music);
        }
        case kResourceFont: {
            auto* font = static_cast<FontRes*>(res);
            if (font->font.Get()) continue;
            return DoLoadFont(font);
        }
        case kResourceMovie: {
            auto* movie = static_cast<MovieRes*>(res);
            if (movie->movie) continue;
            return DoLoadMovie(movie);
        }
        // An animation has no data to load, yet it uses up one call. Atlas cells fall to the
        // default case and use none.
        case kResourceAnimation:
            return true;
        default:
            continue;
        }
    }
    return false;
}

// Hook for subclasses, called after each successful DoLoad; skipped records and animations do not
// reach it.
void ResourceManager::ResourceLoaded(BaseRes* res) {
    (void)res;
}

bool ResourceManager::DoLoadImage(ImageRes* res) {
    bool isNew = false;
    TideImage::SetLoadLowQuality(res->lowQuality);
    if (ImageManager* cache = AppServices::GetImageCache()) {
        cache->GetImage(res->path, res->variant, res->useAlpha, res->image, &isNew);
    } else {
        // Without the application's cache (tools, tests) the record owns its image alone.
        res->image.SetDirect(ImageManager::CreateImageFromFile(res->path, res->useAlpha), true);
        isNew = true;
    }
    // The quality setting is static, shared by all image loads, so it is put back before any
    // return can leak it into the next one.
    TideImage::SetLoadLowQuality(false);
    TideImage* image = res->image.Get();
    if (!image) {
        res->image.Release();
        return Fail(L"Failed to load image: " + res->path);
    }
    // Alpha pictures are merged only into a newly created image; one that was already cached is
    // not merged again.
    if (isNew) {
        if (!res->alphaImagePath.empty() && !LoadAlphaImage(res)) return false;
        if (!res->alphaGridPath.empty() && !LoadAlphaGridImage(res)) return false;
    }
    image->BitsChanged();
    image->SetPurgeBits(res->purgeBits);
    if (res->anim.type != ImageAnimInfo::kNone) image->SetAnimInfo(res->anim);
    image->SetNumRows(res->rows);
    image->SetNumCols(res->columns);
    image->SetNumCels(res->celCount);
    if (res->nearestFilter) image->SetNearestFilter(true);
    if (res->wrapMode != 0) image->SetWrapMode(res->wrapMode);

    // The scale is read before any pixel changes, against the size the image will have after its
    // rotation, so that a bad scale leaves the shared image as it was.
    int width = image->GetWidth();
    int height = image->GetHeight();
    // A quarter turn exchanges the sides: a 200 x 100 image rotated by 90 has its X scale checked
    // against 100 and its Y scale against 200.
    if (res->rotation == 90 || res->rotation == 270) std::swap(width, height);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (!ParseScale(res->scaleXText, width, true, scaleX)) {
        return Fail(L"Tide::ResourceManager::DoLoadImage : ERROR : Scale X out of range: " + res->id);
    }
    if (!ParseScale(res->scaleYText, height, false, scaleY)) {
        return Fail(L"Tide::ResourceManager::DoLoadImage : ERROR : Scale Y out of range: " + res->id);
    }

    // The edits change the cached pixels themselves; they are made once per cached image and set
    // of edits, however many records share the image and however often their group loads.
    std::wstring edits;
    // Builds a key naming the edits in the order they are applied below, for example "rotation
    // 90;mirrorx;". A second record with the same key on the same cached image finds it recorded
    // and leaves the pixels alone. A new kind of edit must be added to both the key and the block
    // below.
    if (res->colorize[0] != -1) {
        edits += StrFormatW(L"colorize %d,%d,%d,%d;", res->colorize[0], res->colorize[1], res->colorize[2],
                            res->colorize[3]);
    }
    if (res->rotation != 0) edits += StrFormatW(L"rotation %d;", res->rotation);
    if (res->mirrorX) edits += L"mirrorx;";
    if (res->mirrorY) edits += L"mirrory;";
    if (res->hue != 0) edits += StrFormatW(L"hue %d;", res->hue);
    if (scaleX != 1.0f || scaleY != 1.0f)
        edits += L"scale " + res->scaleXText + L"," + res->scaleYText + L";";
    if (!edits.empty() && !image->HasAppliedEdits(edits)) {
        if (res->colorize[0] != -1) {
            ImageManager::ColorizeImage(
                Color{res->colorize[0], res->colorize[1], res->colorize[2], res->colorize[3]}, image);
        }
        if (res->rotation != 0) ImageManager::RotateImage(image, res->rotation);
        if (res->mirrorX) ImageManager::MirrorImageX(image);
        if (res->mirrorY) ImageManager::MirrorImageY(image);
        if (res->hue != 0) ImageManager::ShiftImageHue(image, res->hue);
        // Scaling comes after rotation because its factors were worked out for the rotated size.
        if (scaleX != 1.0f || scaleY != 1.0f) ImageManager::ScaleImage(image, scaleX, scaleY);
        image->AddAppliedEdits(edits);
    }
    ResourceLoaded(res);
    return true;
}

namespace {

// The alpha value an alpha picture gives: its blue byte (a grey picture has the same in all three).
uint32_t AlphaOf(uint32_t pixel) {
    return (pixel >> 16) & 0xFF;
}

// Replaces the top byte and keeps the colour: 0xFF112233 with alpha 0x80 becomes 0x80112233.
uint32_t WithAlpha(uint32_t pixel, uint32_t alpha) {
    return (pixel & 0x00FFFFFFu) | (alpha << 24);
}

} // namespace

// Replaces the image's own alpha rather than multiplying it. The sizes must match exactly, since
// one index runs through both pixel arrays.
bool ResourceManager::LoadAlphaImage(ImageRes* res) {
    std::unique_ptr<TideImage> alpha(ImageManager::CreateImageFromFile(res->alphaImagePath, true));
    if (!alpha) return Fail(L"Failed to load alpha image: " + res->alphaImagePath);
    TideImage* image = res->image.Get();
    if (alpha->GetWidth() != image->GetWidth() || alpha->GetHeight() != image->GetHeight()) {
        return Fail(L"Tide::ResourceManager::LoadAlphaImage : ERROR : AlphaImage size mismatch between " +
                    res->path + L" and " + res->alphaImagePath);
    }
    uint32_t* bits = image->GetBits();
    const uint32_t* alphaBits = alpha->GetBits();
    if (!bits || !alphaBits) return Fail(L"Failed to load alpha image: " + res->alphaImagePath);
    const size_t count = size_t(image->GetWidth()) * size_t(image->GetHeight());
    for (size_t i = 0; i < count; ++i)
        bits[i] = WithAlpha(bits[i], AlphaOf(alphaBits[i]));
    image->BitsChanged();
    return true;
}

// Stamps one cel-sized alpha picture onto every cel of the image. Rows and columns must be at
// least 1, as both are divisors.
bool ResourceManager::LoadAlphaGridImage(ImageRes* res) {
    std::unique_ptr<TideImage> grid(ImageManager::CreateImageFromFile(res->alphaGridPath, true));
    if (!grid) return Fail(L"Failed to load AlphaGridImage: " + res->alphaGridPath);
    TideImage* image = res->image.Get();
    const int width = image->GetWidth();
    // The division drops the remainder: 130 pixels in 4 columns give cels 32 wide, and the last 2
    // pixel columns keep their alpha.
    const int celWidth = width / res->columns;
    const int celHeight = image->GetHeight() / res->rows;
    if (grid->GetWidth() != celWidth || grid->GetHeight() != celHeight) {
        return Fail(
            L"Tide::ResourceManager::LoadAlphaGridImage : ERROR : AlphaGridImage size mismatch between " +
            res->path + L" and " + res->alphaGridPath);
    }
    uint32_t* bits = image->GetBits();
    const uint32_t* gridBits = grid->GetBits();
    if (!bits || !gridBits) return Fail(L"Failed to load AlphaGridImage: " + res->alphaGridPath);
    for (int row = 0; row < res->rows; ++row) {
        for (int column = 0; column < res->columns; ++column) {
            for (int y = 0; y < celHeight; ++y) {
                for (int x = 0; x < celWidth; ++x) {
                    // With 32 x 32 cels in an image 128 wide, row 1, column 2, y 3, x 4 is pixel
                    // 35 x 128 + 68 = 4548, and takes its alpha from grid pixel 3 x 32 + 4 = 100.
                    uint32_t& pixel =
                        bits[size_t(row * celHeight + y) * size_t(width) + size_t(column * celWidth + x)];
                    pixel = WithAlpha(pixel, AlphaOf(gridBits[size_t(y) * size_t(celWidth) + size_t(x)]));
                }
            }
        }
    }
    image->BitsChanged();
    return true;
}

bool ResourceManager::DoLoadSound(SoundRes* res) {
    SoundManager* sounds = AppServices::GetSoundManager();
    // A missing manager and a failed load both give -1, which is also the record's mark for not
    // loaded, so a failed sound is tried again by a later group load.
    const int id = sounds ? sounds->AutoLoadSample(res->path, res->volume) : -1;
    if (id == -1) return Fail(L"Failed to load sound: " + res->path);
    res->sampleId = id;
    ResourceLoaded(res);
    return true;
}

bool ResourceManager::DoLoadMusic(MusicRes* res) {
    MusicManager* music = AppServices::GetMusicManager();
    const int id = music ? music->AutoLoadStream(res->path, res->forceLoad) : -1;
    // Also covers the missing manager, so the pointer is not null when the volume is set below.
    if (id == -1) return Fail(L"Failed to load stream: " + res->path);
    music->SetStreamVolume(id, res->volume);
    res->streamId = id;
    ResourceLoaded(res);
    return true;
}

bool ResourceManager::DoLoadFont(FontRes* res) {
    TideImage::SetLoadLowQuality(res->lowQuality);
    if (FontManager* cache = AppServices::GetFontCache()) {
        cache->GetFont(res->path, res->variant, res->font);
    } else {
        // Without a font cache the record holds a font of its own, as images do.
        res->font.SetDirect(FontManager::CreateFont(res->path), true);
    }
    TideImage::SetLoadLowQuality(false);
    TideFont* font = res->font.Get();
    if (!font) {
        res->font.Release();
        return Fail(L"Failed to load font: " + res->path);
    }
    if (res->trueType) font->SetPointSize(res->size);
    ResourceLoaded(res);
    return true;
}

// Expects a record without a movie, as LoadNextResource checks: the assignment frees nothing. The
// record takes ownership only after the file opens; until then this method deletes the movie
// itself.
bool ResourceManager::DoLoadMovie(MovieRes* res) {
    auto* movie = new TideMovie;
    if (!movie->OpenFile(res->path, res->preload, std::wstring(), false)) {
        delete movie;
        return Fail(L"Tide::ResourceManager::DoLoadMovie : ERROR : Failed to load Movie: " + res->path);
    }
    res->movie = movie;
    ResourceLoaded(res);
    return true;
}

} // namespace Tide
