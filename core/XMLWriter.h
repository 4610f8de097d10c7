#pragma once
#include "core/Buffer.h"
#include "core/Color.h"

#include <cstdint>
#include <deque>
#include <string>

namespace Tide {

// Streaming writer of the program's own XML files (profiles, property files): UTF-8 with a
// byte-order mark, tab-indented, no XML declaration. The caller opens elements, adds attributes
// while the start tag is open, and closes elements; the text collects in memory and reaches the
// disk in one piece when the writer is closed (CloseFile, or the destructor). Callers that must
// not lose the old file on a failed write take the bytes with CloseToBuffer and store them
// themselves.
//
// After a failure every writing operation does nothing and returns false; GetErrorText says why.
class XMLWriter {
public:
    XMLWriter();
    // Runs CloseFile, so an unclosed writer with a file name still writes its file.
    virtual ~XMLWriter();

    // Stores the path and clears the failure; nothing touches the disk yet. Always true.
    bool OpenFile(const std::wstring& path);

    bool StartElement(const std::wstring& name);
    // name="value" with the value escaped (XmlEncodeW).
    bool WriteAttribute(const std::wstring& name, const std::wstring& value);
    // The name alone, without a value.
    bool WriteFlagAttribute(const std::wstring& name);
    bool WriteAttributeInt(const std::wstring& name, int value);
    // The value with `decimals` digits after the point.
    bool WriteAttributeFloat(const std::wstring& name, float value, int decimals);
    // "x y", each with `decimals` digits after the point.
    bool WriteAttributePoint(const std::wstring& name, float x, float y, int decimals);
    // "r g b", then " a" only when alpha is below 255.
    bool WriteAttributeColor(const std::wstring& name, const Color& color);
    // Ends the innermost element with a text body written as given (callers escape it).
    bool WriteElementText(const std::wstring& text);
    bool StopElement();

    // Closes every open element and writes the file. True at once when already closed; false
    // with "File not Open" without a file name, or when the file cannot be written.
    bool CloseFile();
    // Closes every open element like CloseFile but hands the whole output (byte-order mark
    // included) to `out` instead of writing a file; the writer is closed afterwards. False, with
    // `out` untouched, when the writer has failed or was already closed.
    bool CloseToBuffer(Buffer& out);

    bool HasFailed() const { return m_failed; }
    std::wstring GetErrorText() const { return m_errorText; }
    std::wstring GetFileName() const { return m_fileName; }

private:
    bool Fail(const std::wstring& message);
    void Write(const std::wstring& text);
    void FlushStaging();
    void WriteWarnings();
    void CheckName(const std::wstring& name, bool element);
    bool CanWriteAttribute();
    void CloseElements();

    static constexpr int kStagingSize = 256;
    int32_t m_stagingCount = 0;
    unsigned char m_staging[kStagingSize] = {};
    Buffer m_output;
    std::wstring m_fileName;
    std::wstring m_errorText;
    bool m_failed = false;
    bool m_startTagOpen = false;
    bool m_closed = false;
    std::deque<std::wstring> m_elements;
    std::deque<std::wstring> m_warnings;
};

} // namespace Tide
