#pragma once
#include <string>
#include <vector>

namespace Tide {

// The strategy guide's content, read once at start-up and kept for the whole run.
struct GuideImage {
    std::wstring src;
    int position = -1;
};
struct GuidePage {
    std::vector<GuideImage> images;
    std::vector<std::wstring> lines;
};
struct GuideChapter {
    std::wstring title;
    std::vector<GuidePage> pages;
};
struct StrategyGuideContent {
    // The contents heading and, on its first page, the contents lines (line j links to chapter j).
    GuideChapter contents;
    std::vector<GuideChapter> chapters;
};

// The guide of the run.
StrategyGuideContent& GetStrategyGuide();

// Reads the guide file ("Res/guide/en/guide.xml") into the guide of the run. The contents and the
// chapter list are emptied first, so reading twice gives the same guide. A file that cannot be
// opened leaves the guide empty; a file that breaks off keeps what was read before the break.
// Elements that name a chapter or page before one exists are skipped. False when the file could not
// be opened or is not well formed.
bool LoadStrategyGuide(const std::wstring& path);
// The same reader over text already in memory (UTF-8), into `guide`.
bool ReadStrategyGuide(const std::string& text, StrategyGuideContent& guide);

// The number of pages of all chapters before `chapter` (of the guide of the run); plus 1 it is the
// display index of that chapter's first page.
int GetFirstPageOfChapter(int chapter);

} // namespace Tide
