#include "framework/FontManager.h"
#include "framework/ImageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The end-of-frame purge of the image and font caches skips its pass over the entries when no
// handle was let go of since the last pass. Each case below is a run of steps on a few handles;
// after every purge the number of entries left must be the number a full pass leaves (every entry
// some handle still points at), and an entry kept must keep its object.

using Tide::FontManager;
using Tide::ImageManager;
using Tide::SharedItemRef;
using Tide::TideFont;
using Tide::TideImage;

namespace {

enum class Op {
    Take,     // handle `a` points at the entry of key `b`
    Release,  // handle `a` lets go
    Copy,     // handle `a` becomes a copy of handle `b`
    Purge,    // purge of the unreferenced entries; `b` entries must be left
    PurgeAll, // purge of every entry; none is left
};

struct Step {
    Op op;
    int a;
    int b;
};

struct PurgeCase {
    const char* name;
    std::vector<Step> steps;
};

const std::vector<PurgeCase>& cases() {
    static const std::vector<PurgeCase> all = {
        {"held, then let go", {{Op::Take, 0, 0}, {Op::Purge, 0, 1}, {Op::Release, 0, 0}, {Op::Purge, 0, 0}}},
        {"nothing let go between two purges",
         {{Op::Take, 0, 0}, {Op::Take, 1, 1}, {Op::Purge, 0, 2}, {Op::Purge, 0, 2}, {Op::Purge, 0, 2}}},
        {"one of two let go, the other later",
         {{Op::Take, 0, 0},
          {Op::Take, 1, 1},
          {Op::Purge, 0, 2},
          {Op::Release, 0, 0},
          {Op::Purge, 0, 1},
          {Op::Purge, 0, 1},
          {Op::Release, 1, 0},
          {Op::Purge, 0, 0}}},
        {"let go and taken again before the purge",
         {{Op::Take, 0, 0},
          {Op::Purge, 0, 1},
          {Op::Release, 0, 0},
          {Op::Take, 0, 0},
          {Op::Purge, 0, 1},
          {Op::Release, 0, 0},
          {Op::Purge, 0, 0}}},
        {"a copy outlives the first handle",
         {{Op::Take, 0, 0},
          {Op::Copy, 1, 0},
          {Op::Release, 0, 0},
          {Op::Purge, 0, 1},
          {Op::Purge, 0, 1},
          {Op::Release, 1, 0},
          {Op::Purge, 0, 0}}},
        {"a handle pointed at another entry lets go of its first",
         {{Op::Take, 0, 0},
          {Op::Take, 1, 0},
          {Op::Purge, 0, 1},
          {Op::Take, 0, 1},
          {Op::Take, 1, 2},
          {Op::Purge, 0, 2},
          {Op::Purge, 0, 2}}},
        {"a release after a purge that freed entries",
         {{Op::Take, 0, 0},
          {Op::Take, 1, 1},
          {Op::Take, 2, 2},
          {Op::Release, 0, 0},
          {Op::Purge, 0, 2},
          {Op::Release, 2, 0},
          {Op::Purge, 0, 1},
          {Op::Take, 0, 0},
          {Op::Purge, 0, 2}}},
        {"a purge of everything, then handles let go of orphans",
         {{Op::Take, 0, 0},
          {Op::Copy, 1, 0},
          {Op::Take, 2, 1},
          {Op::PurgeAll, 0, 0},
          {Op::Release, 0, 0},
          {Op::Release, 1, 0},
          {Op::Purge, 0, 0},
          {Op::Take, 0, 1},
          {Op::Purge, 0, 1}}},
    };
    return all;
}

// Runs the steps on one cache (ImageManager or FontManager, through `take`).
template <class T, class Cache, class Take> void run(const PurgeCase& c, Cache& cache, Take take) {
    SCOPED_TRACE(c.name);
    std::vector<SharedItemRef<T>> handles(3);
    // The object each handle saw when it took its entry: kept entries keep it.
    std::vector<T*> objects(3, nullptr);
    int index = 0;
    for (const Step& s : c.steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        switch (s.op) {
        case Op::Take:
            take(cache, L"!" + std::to_wstring(s.b), handles[size_t(s.a)]);
            objects[size_t(s.a)] = handles[size_t(s.a)].Get();
            ASSERT_NE(objects[size_t(s.a)], nullptr);
            break;
        case Op::Release:
            handles[size_t(s.a)].Release();
            objects[size_t(s.a)] = nullptr;
            break;
        case Op::Copy:
            handles[size_t(s.a)] = handles[size_t(s.b)];
            objects[size_t(s.a)] = objects[size_t(s.b)];
            break;
        case Op::Purge:
            cache.PurgeUnused(false);
            EXPECT_EQ(cache.GetEntryCount(), size_t(s.b));
            for (size_t h = 0; h < handles.size(); ++h) {
                EXPECT_EQ(handles[h].Get(), objects[h]);
            }
            break;
        case Op::PurgeAll:
            cache.PurgeUnused(true);
            EXPECT_EQ(cache.GetEntryCount(), 0u);
            for (size_t h = 0; h < handles.size(); ++h) {
                EXPECT_EQ(handles[h].Get(), nullptr);
                objects[h] = nullptr;
            }
            break;
        }
    }
}

TEST(SharedCachePurgeTest, ImagePurgesLeaveExactlyTheEntriesStillHeld) {
    for (const PurgeCase& c : cases()) {
        ImageManager cache;
        run<TideImage>(c, cache, [](ImageManager& m, const std::wstring& key, SharedItemRef<TideImage>& h) {
            m.GetImage(key, L"", false, h);
        });
    }
}

TEST(SharedCachePurgeTest, FontPurgesLeaveExactlyTheEntriesStillHeld) {
    for (const PurgeCase& c : cases()) {
        FontManager cache;
        run<TideFont>(c, cache, [](FontManager& m, const std::wstring& key, SharedItemRef<TideFont>& h) {
            m.GetFont(key, L"", h);
        });
    }
}

// Handles that outlive their cache let go without touching it (AddressSanitizer watches the
// counter the cache owned).
TEST(SharedCachePurgeTest, HandlesOutlivingTheirCacheLetGoSafely) {
    SharedItemRef<TideImage> image;
    SharedItemRef<TideFont> font;
    {
        ImageManager images;
        FontManager fonts;
        images.GetImage(L"!a", L"", false, image);
        fonts.GetFont(L"!a", L"", font);
    }
    EXPECT_EQ(image.Get(), nullptr);
    EXPECT_EQ(font.Get(), nullptr);
    image.Release();
    font.Release();
    EXPECT_EQ(image.GetEntry(), nullptr);
}

} // namespace
