// Feeds outside bytes to the strategy-guide reader as a guide file, then builds the window's pages
// from what was read and checks that every contents link and every kept page stays inside them.
#include "fuzz/FuzzTempFile.h"
#include "menus/LoadStrategyGuide.h"
#include "menus/StrategicGuideMenu.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring path = fuzzsupport::wide(fuzzsupport::writeInput("guide.xml", data, size));
    Tide::LoadStrategyGuide(path);
    const Tide::StrategyGuideContent first = Tide::GetStrategyGuide();
    // Reading again gives the same guide: nothing is added to what the first read left.
    Tide::LoadStrategyGuide(path);
    const Tide::StrategyGuideContent& guide = Tide::GetStrategyGuide();
    if (guide.chapters.size() != first.chapters.size() ||
        guide.contents.pages.size() != first.contents.pages.size())
        std::abort();
    const auto pages = Tide::StrategicGuideMenu::BuildDisplayPages();
    size_t expected = 1;
    for (const Tide::GuideChapter& chapter : guide.chapters)
        expected += chapter.pages.size();
    if (pages.size() != expected) std::abort();
    const int chapters = static_cast<int>(guide.chapters.size());
    for (int j = 0; j <= chapters + 1; ++j) {
        const int first = Tide::GetFirstPageOfChapter(j);
        if (first < 0 || static_cast<size_t>(first) + 1 > pages.size()) std::abort();
    }
    return 0;
}
