/*
 * Reads an XML string list in one forward pass into a map from key to text, carrying the id of
 * each Text start tag over to the text that follows it. Lookups then search that map by exact key:
 * GetString goes through LookUp, which returns a copy of the text.
 */
#include "framework/StringManager.h"

#include "core/CommonHelpers.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KMiscTools.h"

namespace Tide {

StringManager::StringManager(const std::wstring& filePath, const std::wstring& language)
    : m_filePath(filePath), m_language(language) {
    LoadFile(filePath, true);
}

bool StringManager::LoadFile(const std::wstring& filePath, bool reportDuplicates) {
    XMLParser parser;
    if (!parser.OpenFile(filePath)) return false;
    XMLElement element;
    // Set by every "Text" start tag: one without "id" files its text under the empty key.
    std::wstring key;
    while (parser.NextElement(&element)) {
        const bool startTag = element.type == XMLElement::kStartTag;
        if (!startTag && element.type != XMLElement::kText) continue;
        if (startTag && element.section.empty() && element.value == L"Stringlist") {
            m_fileLanguage = element.GetAttribute(L"lang", L"");
            // Fills only an empty language, so one that was asked for, or taken from an earlier
            // file, survives later loads.
            if (m_language.empty()) m_language = m_fileLanguage;
        } else if (startTag && element.section == L"Stringlist" && element.value == L"Text") {
            key = element.GetAttribute(L"id", L"");
        } else if (element.section == L"Stringlist/Text") {
            // emplace leaves an existing entry alone and answers false in second, so m_keyOrder
            // gains a key once, in step with the map.
            if (m_texts.emplace(key, element.value).second) {
                m_keyOrder.push_back(key);
            } else if (reportDuplicates) {
                KMiscTools::messageBoxW(L"String Manager Error", (L"string doubling:" + key).c_str());
            }
        }
    }
    return true;
}

std::wstring StringManager::GetString(const std::wstring& key) {
    return LookUp(key, m_language);
}

std::wstring StringManager::LookUp(const std::wstring& key, const std::wstring& /*language*/) {
    auto found = m_texts.find(key);
    if (found != m_texts.end()) return found->second;
    KMiscTools::messageBox(WStringToString(key).c_str(), "no string!!!");
    return std::wstring();
}

} // namespace Tide
