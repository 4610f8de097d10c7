/*
 * Builds an XML text in memory from nested calls and hands it over as a file or a buffer at the
 * close. Text runs through Write, which encodes it as UTF-8 into a small staging array that spills
 * into m_output. A start tag stays unfinished after StartElement so that attributes can follow;
 * the next call for a child, a text or the end completes it. Odd names are still written, and
 * their warnings wait in a list until no tag is open. A failure blocks further elements and
 * attributes until OpenFile clears it.
 */
#include "core/XMLWriter.h"

#include "core/CommonHelpers.h"

namespace Tide {

namespace {

// Element and attribute names we accept without a warning: ASCII letters, digits and '_'.
bool IsValidXmlName(const std::wstring& name) {
    for (wchar_t c : name) {
        const bool ok =
            (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
        if (!ok) return false;
    }
    return true;
}

} // namespace

XMLWriter::XMLWriter() {
    // The output always starts with the UTF-8 byte-order mark.
    m_staging[0] = 0xEF;
    m_staging[1] = 0xBB;
    m_staging[2] = 0xBF;
    m_stagingCount = 3;
}

XMLWriter::~XMLWriter() {
    CloseFile();
}

bool XMLWriter::OpenFile(const std::wstring& path) {
    // Only the path and the failure flag change here: open elements and text already collected
    // stay, and so does the old error text.
    m_fileName = path;
    m_failed = false;
    return true;
}

bool XMLWriter::Fail(const std::wstring& message) {
    m_failed = true;
    m_errorText = message;
    return false;
}

void XMLWriter::FlushStaging() {
    for (int32_t i = 0; i < m_stagingCount; ++i)
        m_output.WriteByte(m_staging[i]);
    m_stagingCount = 0;
}

void XMLWriter::Write(const std::wstring& text) {
    for (wchar_t ch : text) {
        // Keeps room for the longest encoding, four bytes: at 251 a character can still fill up to
        // 255, at 252 the array is flushed first.
        if (m_stagingCount + 4 >= kStagingSize) FlushStaging();
        const uint32_t c = uint32_t(ch);
        unsigned char* out = m_staging + m_stagingCount;
        if (c < 0x80) {
            out[0] = uint8_t(c);
            m_stagingCount += 1;
        } else if (c < 0x800) {
            // Two-byte form: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
            out[0] = uint8_t(0xC0 | (c >> 6));
            out[1] = uint8_t(0x80 | (c & 0x3F));
            m_stagingCount += 2;
        } else if (c < 0x10000) {
            out[0] = uint8_t(0xE0 | (c >> 12));
            out[1] = uint8_t(0x80 | ((c >> 6) & 0x3F));
            out[2] = uint8_t(0x80 | (c & 0x3F));
            m_stagingCount += 3;
        } else if (c <= 0x10FFFF) {
            out[0] = uint8_t(0xF0 | (c >> 18));
            out[1] = uint8_t(0x80 | ((c >> 12) & 0x3F));
            out[2] = uint8_t(0x80 | ((c >> 6) & 0x3F));
            out[3] = uint8_t(0x80 | (c & 0x3F));
            m_stagingCount += 4;
        } else {
            out[0] = '?';
            m_stagingCount += 1;
        }
    }
}

void XMLWriter::CheckName(const std::wstring& name, bool element) {
    if (IsValidXmlName(name)) return;
    // The warning is only stored, because an attribute is checked while its start tag is still
    // open and a comment inside a tag would break the XML.
    m_warnings.push_back(element ? L"WARNING: " + name + L" is an Invalid Node Name."
                                 : L"WARNING: " + name + L" is an invalid Attribute Name.");
}

void XMLWriter::WriteWarnings() {
    // The most recent warning first.
    while (!m_warnings.empty()) {
        Write(StrFormatW(L"<!--  %s -->\n", m_warnings.back().c_str()));
        m_warnings.pop_back();
    }
}

bool XMLWriter::StartElement(const std::wstring& name) {
    if (m_failed) return false;
    // A parent whose start tag is still open gets its '>' now, before the warnings, so that they
    // land between tags.
    if (m_startTagOpen) Write(L">\n");
    CheckName(name, true);
    WriteWarnings();
    m_elements.push_back(name);
    // The new element is already on the stack, so its depth is one less than the size: the root
    // gets no tab, its child one.
    Write(std::wstring(m_elements.size() - 1, L'\t'));
    Write(StrFormatW(L"<%s", name.c_str()));
    m_startTagOpen = true;
    return true;
}

bool XMLWriter::CanWriteAttribute() {
    if (m_failed) return false;
    if (!m_startTagOpen) {
        // A child has completed this element's start tag, so attributes have no place left in it.
        if (!m_elements.empty()) return Fail(L"Attributes Section already closed for " + m_elements.back());
        return Fail(L"No Element Nodes Open for Writing Attributes.");
    }
    return true;
}

bool XMLWriter::WriteAttribute(const std::wstring& name, const std::wstring& value) {
    if (!CanWriteAttribute()) return false;
    CheckName(name, false);
    Write(StrFormatW(L" %s=\"%s\"", name.c_str(), XmlEncodeW(value).c_str()));
    return true;
}

bool XMLWriter::WriteFlagAttribute(const std::wstring& name) {
    if (!CanWriteAttribute()) return false;
    CheckName(name, false);
    Write(StrFormatW(L" %s", name.c_str()));
    return true;
}

bool XMLWriter::WriteAttributeInt(const std::wstring& name, int value) {
    return WriteAttribute(name, StrFormatW(L"%d", value));
}

bool XMLWriter::WriteAttributeFloat(const std::wstring& name, float value, int decimals) {
    // Builds the format first: with 3 decimals it becomes "%.3f".
    const std::wstring format = StrFormatW(L"%%.%df", decimals);
    return WriteAttribute(name, StrFormatW(format.c_str(), double(value)));
}

bool XMLWriter::WriteAttributePoint(const std::wstring& name, float x, float y, int decimals) {
    const std::wstring format = StrFormatW(L"%%.%df %%.%df", decimals, decimals);
    return WriteAttribute(name, StrFormatW(format.c_str(), double(x), double(y)));
}

bool XMLWriter::WriteAttributeColor(const std::wstring& name, const Color& color) {
    std::wstring text = StrFormatW(L"%d %d %d", int(color.r), int(color.g), int(color.b));
    if (color.a < 255) text += StrFormatW(L" %d", int(color.a));
    return WriteAttribute(name, text);
}

bool XMLWriter::WriteElementText(const std::wstring& text) {
    if (m_failed) return false;
    if (m_elements.empty()) return Fail(L"Stop Element Calls do not match StartElement Calls.");
    if (m_startTagOpen) {
        // No line break or tab goes in around the text, since a reader could take it as part of
        // the body.
        Write(L">");
        m_startTagOpen = false;
    }
    const std::wstring name = m_elements.back();
    m_elements.pop_back();
    Write(StrFormatW(L"%s", text.c_str()));
    Write(StrFormatW(L"</%s>\n", name.c_str()));
    return true;
}

bool XMLWriter::StopElement() {
    if (m_failed) return false;
    if (m_elements.empty()) return Fail(L"Stop Element Calls do not match StartElement Calls.");
    const std::wstring name = m_elements.back();
    m_elements.pop_back();
    if (m_startTagOpen) {
        Write(L" />\n");
    } else {
        // The element is already popped, so the size is its own depth and the end tag lines up
        // with its start tag.
        Write(std::wstring(m_elements.size(), L'\t'));
        Write(StrFormatW(L"</%s>\n", name.c_str()));
    }
    m_startTagOpen = false;
    WriteWarnings();
    return true;
}

void XMLWriter::CloseElements() {
    // A failed writer stops popping, so the loop must end on the first refusal.
    while (!m_elements.empty()) {
        if (!StopElement()) break;
    }
    FlushStaging();
}

bool XMLWriter::CloseFile() {
    if (m_closed) return true;
    // Set before any work, so that a second close, such as the destructor's after CloseFile or
    // CloseToBuffer, writes nothing again.
    m_closed = true;
    CloseElements();
    if (m_fileName.empty()) return Fail(L"File not Open");
    // The output of a failed writer is cut short; writing it would replace a good file with a
    // broken one.
    if (m_failed) return false;
    return m_output.SaveToFile(m_fileName);
}

bool XMLWriter::CloseToBuffer(Buffer& out) {
    if (m_closed || m_failed) return false;
    m_closed = true;
    CloseElements();
    if (m_failed) return false;
    out.Clear();
    out.SetData(m_output.GetData(), m_output.GetByteCount());
    return true;
}

} // namespace Tide
