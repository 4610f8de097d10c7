#pragma once
#include <map>
#include <string>
#include <vector>

namespace Tide {

// Every text the player sees, keyed by a text id such as the "TT_" texts of the scenes and the
// "BB_" lines of the message line. The application makes one table at start-up from the string
// file and keeps it for the whole run; it is only read after that.
class StringManager {
public:
    // Stores both and loads the file, reporting duplicate keys; a file that cannot be read leaves
    // the table empty.
    StringManager(const std::wstring& filePath, const std::wstring& language);

    // Adds the texts of a "Stringlist" file. False only when the file cannot be opened; an XML error
    // part-way keeps the texts read before it. A key already in the table keeps its first text, and
    // with `reportDuplicates` each repeat shows the "String Manager Error" box.
    bool LoadFile(const std::wstring& filePath, bool reportDuplicates);

    // The text of the key (exact match). A missing key shows the narrow "no string!!!" box, captioned
    // with the key, and answers the empty text.
    std::wstring GetString(const std::wstring& key);
    // Whether the table holds the key; asks nothing of the player.
    bool HasString(const std::wstring& key) const { return m_texts.count(key) != 0; }
    // The lookup behind GetString; the language takes no part in it.
    std::wstring LookUp(const std::wstring& key, const std::wstring& language);

    // The "lang" attribute of the last file read ("jap", "ko-kr" and "zh-chs" choose East-Asian
    // text handling).
    std::wstring GetFileLanguage() const { return m_fileLanguage; }
    // The language the application asked for (or the file's, when it asked for none).
    std::wstring GetLanguage() const { return m_language; }

private:
    std::map<std::wstring, std::wstring> m_texts;
    // Keys in the order they were first read.
    std::vector<std::wstring> m_keyOrder;
    std::wstring m_filePath;
    std::wstring m_language;
    std::wstring m_fileLanguage;
};

} // namespace Tide
