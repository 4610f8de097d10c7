/*
 * Fills a StrategyGuideContent from XML and counts pages in the guide of the run.
 * LoadStrategyGuide reads a file into the shared static guide, while ReadStrategyGuide reads
 * memory into the caller's object; both empty the target and then run the same loop over the
 * parser's elements. Start tags open chapters, pages and images, and text fills the most recently
 * opened one, so the order of elements in the XML decides where content lands.
 */
#include "menus/LoadStrategyGuide.h"

#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KLog.h"

namespace Tide {

namespace {

// Reads the opened file into `guide`; false when the parser stopped on an error.
bool ReadOpened(XMLParser& parser, StrategyGuideContent& guide) {
    XMLElement element;
    while (parser.NextElement(&element)) {
        if (element.type == XMLElement::kStartTag) {
            // For a start tag the section is the path of the enclosing elements, without the tag
            // itself; for text below it ends with the element that holds the text.
            if (element.section == L"xml/guide" && element.value == L"chapter") {
                guide.chapters.emplace_back();
            } else if (element.section == L"xml/guide/chapter" && element.value == L"page") {
                // A page before any chapter has nowhere to go.
                if (!guide.chapters.empty()) guide.chapters.back().pages.emplace_back();
            } else if (element.section == L"xml/guide/chapter/page" && element.value == L"img") {
                if (!guide.chapters.empty() && !guide.chapters.back().pages.empty())
                    guide.chapters.back().pages.back().images.push_back(
                        GuideImage{element.GetAttribute(L"src", L"wrong file path"),
                                   element.GetAttributeInt(L"position", -1)});
            }
        } else if (element.type == XMLElement::kText) {
            if (element.section == L"xml/toc/h2") {
                // The heading adds a page even when earlier lines already made one. Lines go to
                // the front page, so they stay together either way.
                guide.contents.title = element.value;
                guide.contents.pages.emplace_back();
            } else if (element.section == L"xml/toc/ul/li") {
                // Lines before the heading still go on the contents page.
                if (guide.contents.pages.empty()) guide.contents.pages.emplace_back();
                guide.contents.pages.front().lines.push_back(element.value);
            } else if (element.section == L"xml/guide/chapter/h2") {
                if (!guide.chapters.empty()) guide.chapters.back().title = element.value;
            } else if (element.section == L"xml/guide/chapter/page/ul/li") {
                if (!guide.chapters.empty() && !guide.chapters.back().pages.empty())
                    guide.chapters.back().pages.back().lines.push_back(element.value);
            }
        }
    }
    // The loop also ends on a parser error, so only this check tells a broken file from a finished
    // one.
    if (parser.HasFailed()) {
        logMessage("Tide::LoadStrategyGuide : ERROR : %ls (line %d); the guide keeps what was read before.",
                   parser.GetErrorText().c_str(), parser.GetLineNumber());
        return false;
    }
    return true;
}

} // namespace

StrategyGuideContent& GetStrategyGuide() {
    static StrategyGuideContent guide;
    return guide;
}

bool LoadStrategyGuide(const std::wstring& path) {
    StrategyGuideContent& guide = GetStrategyGuide();
    // A second read replaces the first instead of adding to the contents.
    guide = StrategyGuideContent();
    XMLParser parser;
    if (!parser.OpenFile(path)) return false;
    return ReadOpened(parser, guide);
}

bool ReadStrategyGuide(const std::string& text, StrategyGuideContent& guide) {
    guide = StrategyGuideContent();
    XMLParser parser;
    if (!parser.OpenData(reinterpret_cast<const unsigned char*>(text.data()), text.size())) return false;
    return ReadOpened(parser, guide);
}

int GetFirstPageOfChapter(int chapter) {
    const StrategyGuideContent& guide = GetStrategyGuide();
    int pages = 0;
    // With chapters of 3, 2 and 4 pages, chapter 2 gives 3 + 2 = 5. Chapter 0 or a negative number
    // gives 0, and a number past the end gives the total, 9.
    for (int i = 0; i < chapter && i < static_cast<int>(guide.chapters.size()); ++i)
        pages += static_cast<int>(guide.chapters[static_cast<size_t>(i)].pages.size());
    return pages;
}

} // namespace Tide
