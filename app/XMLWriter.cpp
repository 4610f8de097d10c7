/*
 * Keeps an XML writer's file name, failed and closed flags and error text. Opening only records
 * the name and clears the failure, without touching the disk; the calls that start elements or add
 * attributes return false and change nothing, and both ways of closing set the closed flag and
 * return false.
 */
#include "app/XMLWriter.h"

namespace Tide {

XMLWriter::XMLWriter() {
    // The UTF-8 byte order mark, put first in the staging bytes; the count of 3 covers it.
    m_staging[0] = 0xEF;
    m_staging[1] = 0xBB;
    m_staging[2] = 0xBF;
    m_stagingCount = 3;
}

XMLWriter::~XMLWriter() {
    CloseFile();
}

bool XMLWriter::OpenFile(const std::wstring& path) {
    m_fileName = path;
    m_failed = false;
    return true;
}

bool XMLWriter::StartElement(const std::wstring&) {
    return false;
}
bool XMLWriter::WriteAttribute(const std::wstring&, const std::wstring&) {
    return false;
}
bool XMLWriter::WriteFlagAttribute(const std::wstring&) {
    return false;
}
bool XMLWriter::WriteAttributeInt(const std::wstring&, int) {
    return false;
}
bool XMLWriter::WriteAttributeFloat(const std::wstring&, float, int) {
    return false;
}
bool XMLWriter::WriteAttributePoint(const std::wstring&, float, float, int) {
    return false;
}
bool XMLWriter::WriteAttributeColor(const std::wstring&, const Color&) {
    return false;
}
bool XMLWriter::WriteElementText(const std::wstring&) {
    return false;
}
bool XMLWriter::StopElement() {
    return false;
}

bool XMLWriter::CloseFile() {
    m_closed = true;
    return false;
}

bool XMLWriter::CloseToBuffer(Buffer&) {
    m_closed = true;
    return false;
}

// Returns false so that a caller can record the error and return in one statement.
bool XMLWriter::Fail(const std::wstring& message) {
    m_failed = true;
    m_errorText = message;
    return false;
}

void XMLWriter::Write(const std::wstring&) {}
void XMLWriter::FlushStaging() {}
void XMLWriter::WriteWarnings() {}
void XMLWriter::CheckName(const std::wstring&, bool) {}
bool XMLWriter::CanWriteAttribute() {
    return false;
}
void XMLWriter::CloseElements() {}

} // namespace Tide
