/*
 * Turns ids into readable names by table first and by rule second. An item id is looked up whole,
 * and on a miss it loses its chapter and becomes lower-case words. A scene id loses its chapter
 * too, but is then cut at its separators and again inside joined words, so that each word can be
 * looked up by itself before the words are joined with spaces. The functions use only their
 * arguments and constant tables, so calls may come in any order.
 */
#include "tools/SampleNames.h"

#include <cctype>
#include <vector>

namespace sampledata {

namespace {

struct WrittenOut {
    const char* id;
    const char* name;
};

// Items whose name reads better written out than made from the id.
const WrittenOut kItemNames[] = {
    {"T-KEY", "A small brass key"},
    {"T-GEAR", "A toothed gear"},
    {"T-COMPASS", "An old brass compass"},
    {"CH1-SPADE-WITH-SHELL", "Shovel with a shell stuck to it"},
    {"CH1-UNCHARGED-BATTERY", "Flat battery"},
    {"CH1-NAVAJA", "Folding knife"},
    {"CH1-GAZETA", "Newspaper"},
    {"CH1-MORGENSTERNHAND", "Morning star"},
    {"CH1-IMAGE-ANHORS", "Picture of anchors"},
};

// The short words of scene ids and what a player calls them.
const WrittenOut kSceneWords[] = {
    {"HO", "search"}, {"DHO", "search"}, {"MG", "game"}, {"CU", "close-up"}, {"TP", "way"},
};

// The cast matters in these three tests: a plain char may be negative, and the <cctype> functions
// are undefined for negative values other than EOF.
bool isUpper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool isLower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "AncientCityHO" gives "Ancient", "City", "HO"; "MGBilliards" gives "MG", "Billiards"; "Pillar02"
// gives "Pillar", "02". A run of capitals before a small letter leaves its last capital to the word
// that follows.
void splitJoinedWords(const std::string& part, std::vector<std::string>& words) {
    std::string word;
    for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        const char before = i > 0 ? part[i - 1] : '\0';
        const char after = i + 1 < part.size() ? part[i + 1] : '\0';
        // A non-empty word is required because at i == 0 before is '\0', which counts as no digit,
        // and "02" would otherwise push an empty word first. In "MGBilliards" the G stays with the
        // M, as a capital follows it, while the B starts a word, as a small letter does.
        const bool starts =
            !word.empty() && ((isUpper(c) && (isLower(before) || isDigit(before))) ||
                              (isUpper(c) && isUpper(before) && isLower(after)) ||
                              (isDigit(c) && !isDigit(before)) || (!isDigit(c) && isDigit(before)));
        if (starts) {
            words.push_back(word);
            word.clear();
        }
        word += c;
    }
    if (!word.empty()) words.push_back(word);
}

std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The id without its chapter or campaign ("CH1-", "CE-", "SAMPLE-"): what is left names the place.
std::string withoutChapter(const std::string& id) {
    const size_t dash = id.find_first_of("-_");
    // An id with no separator, or with nothing after its first one, is returned whole, so a name
    // is never cut down to nothing here.
    if (dash == std::string::npos || dash + 1 >= id.size()) return id;
    const std::string head = id.substr(0, dash);
    bool chapter = head == "CE" || head == "SAMPLE" || head == "T";
    if (head.size() == 3 && head.compare(0, 2, "CH") == 0 && isDigit(head[2])) chapter = true;
    return chapter ? id.substr(dash + 1) : id;
}

} // namespace

std::string SampleItemName(const std::string& id) {
    for (const WrittenOut& item : kItemNames)
        if (id == item.id) return item.name;
    std::string text;
    for (char ch : withoutChapter(id))
        text += ch == '-' || ch == '_' ? ' ' : char(std::tolower(static_cast<unsigned char>(ch)));
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::vector<std::string> SampleItemsNamedInFull() {
    std::vector<std::string> ids;
    for (const WrittenOut& item : kItemNames)
        ids.push_back(item.id);
    return ids;
}

std::string SampleSceneName(const std::string& id) {
    if (id == "SCENE_DEFAULT") return "The default scene";
    std::vector<std::string> words;
    std::string part;
    // The added "-" closes the last part, so no separate step is needed after the loop. Doubled
    // separators do no harm, since an empty part yields no words.
    for (char c : withoutChapter(id) + "-") {
        if (c == '-' || c == '_' || c == ' ') {
            splitJoinedWords(part, words);
            part.clear();
        } else {
            part += c;
        }
    }
    std::string text;
    for (const std::string& word : words) {
        std::string shown = lower(word);
        // The word is compared in its original case: "HO" becomes "search", but "Ho" stays "ho".
        for (const WrittenOut& shortWord : kSceneWords)
            if (word == shortWord.id) shown = shortWord.name;
        if (!text.empty()) text += ' ';
        text += shown;
    }
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace sampledata
