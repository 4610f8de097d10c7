#pragma once
#include "core/XMLElement.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tide {

// The program's own lenient pull reader for its small XML files (settings, profiles, property
// files, manifests, string tables...). It knows no DTD, CDATA or namespaces, collapses white space
// in text and keeps the path of the open elements. Saved data depends on its exact behaviour, so
// its quirks (quotes in text, the "&cr;" and "&nbsp;" entities, "<a/>" expansion) are deliberate.
//
// Use: OpenFile, then NextElement until it returns false, then HasFailed tells an error from the
// normal end of the text.
class XMLParser {
public:
    XMLParser();
    virtual ~XMLParser();

    // Loads and decodes the file (byte-order mark: UTF-16LE, UTF-16BE or UTF-8; none: one byte per
    // character). False, with the error "Unable to open file <path>", when it cannot be read or is
    // empty; also false when it decodes to no character.
    bool OpenFile(const std::wstring& path);
    // A narrow path is a UTF-8 file-system path; it is decoded to the wide path and opened.
    bool OpenFileNarrow(const std::string& path);
    // The decoding and reset steps of OpenFile on bytes already in memory (the file name is left
    // as it was). False when the bytes decode to no character.
    bool OpenData(const unsigned char* bytes, size_t count);

    // Fills `out` with the next start tag, end tag, text or instruction. False at the normal end
    // of the text, or on an error (HasFailed).
    bool NextElement(XMLElement* out);

    bool HasFailed() const { return m_failed; }
    std::wstring GetErrorText() const { return m_errorText; }
    std::wstring GetFileName() const { return m_fileName; }
    int32_t GetLineNumber() const { return m_lineNumber; }

    // Stores name=value in the element (a repeated name replaces the value); every name but "/"
    // is appended to the attribute order. True when the name was new.
    bool AddAttribute(XMLElement* element, const std::wstring& name, const std::wstring& value);

private:
    void Init();
    bool Fail(const std::wstring& message);

    std::wstring m_fileName;
    std::wstring m_errorText;
    int32_t m_lineNumber = 0;
    bool m_failed = false;
    bool m_keepComments = false;
    // The rest of the text in reverse order: the next character is the last one, so taking and
    // putting back are both cheap at the end of the vector.
    std::vector<wchar_t> m_input;
    std::wstring m_section;
};

// Replaces the entities "&lt;", "&amp;", "&gt;", "&quot;", "&apos;", "&nbsp;" (a plain space) and
// "&cr;" (a line feed); any other entity becomes '&' alone, and a '&' with no ';' after it stays.
std::wstring DecodeXmlEntities(const std::wstring& text);

} // namespace Tide
