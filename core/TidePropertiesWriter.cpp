/*
 * Saves a property table as XML or in the binary block form, chosen by the file name with the same
 * test the parser uses. Both forms are first built completely in a Buffer and then handed to
 * saveSafely, so an error while building leaves the existing file alone. The byte helpers and the
 * block layout must stay in step with TidePropertiesParser, which reads the fields back in the
 * same order.
 */
#include "core/TidePropertiesWriter.h"

#include "core/Buffer.h"
#include "core/CommonHelpers.h"
#include "core/DataFolderWriteFailure.h"
#include "core/TideProperties.h"
#include "core/XMLWriter.h"
#include "engine/KLog.h"
#include "platform/AtomicFile.h"
#include "platform/GamePath.h"

#include <cstring>

namespace Tide {
namespace {

// Writes the lowest byte first, the order in which the parser reassembles it: 300 becomes 2C 01 00
// 00.
void writeUint32(Buffer& buffer, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        buffer.WriteByte(uint8_t(value >> (8 * i)));
}

// Stores the exact bit pattern, so a double survives the binary form unchanged.
void writeDouble(Buffer& buffer, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        buffer.WriteByte(uint8_t(bits >> (8 * i)));
}

// Creates the folders of the path, then replaces the file in one step.
bool saveSafely(const std::wstring& fileName, const Buffer& buffer) {
    const std::wstring folder = GetFileDirW(fileName, false);
    // A bare file name has no folder part, and then there is nothing to create.
    if (!folder.empty()) MakeDirectories(folder);
    const std::string path = platform::GamePath::toFileSystem(fileName);
    if (platform::AtomicFile::write(path, buffer.GetData(), buffer.GetByteCount())) return true;
    DataFolderWriteFailure::Report(path);
    return false;
}

} // namespace

TidePropertiesWriter::TidePropertiesWriter() = default;
TidePropertiesWriter::~TidePropertiesWriter() = default;

// Always returns false, so callers can report and leave in one statement. Only the first message
// is kept and logged.
bool TidePropertiesWriter::Fail(const std::wstring& message) {
    if (m_failed) return false;
    m_failed = true;
    m_errorText = message;
    logMessage("Tide::TidePropertiesWriter::Fail :Error: %s", WStringToString(message).c_str());
    return false;
}

bool TidePropertiesWriter::WritePropertiesFile(const std::wstring& fileName) {
    if (!m_properties) return Fail(L"Error: Cannot write NULL Properties Pointer.");
    if (!IsXmlPropertiesFileName(fileName)) return WritePropertiesFileBinary(fileName);

    XMLWriter writer;
    if (!writer.OpenFile(fileName) || writer.HasFailed()) return false;
    const TideProperties& props = *m_properties;
    auto value = [&writer](const wchar_t* element, const std::wstring& key, const std::wstring& text) {
        writer.StartElement(element);
        writer.WriteAttribute(L"id", key);
        writer.WriteElementText(text);
    };
    writer.StartElement(L"Properties");
    for (const auto& [key, v] : props.Integers())
        value(L"Integer", key, StrFormatW(L"%d", v));
    for (const auto& [key, v] : props.Booleans())
        value(L"Boolean", key, v ? L"true" : L"false");
    // "%f" writes six decimals, so the XML form rounds: 0.1234567 is saved as 0.123457. Use the
    // binary form where the full precision matters.
    for (const auto& [key, v] : props.Doubles())
        value(L"Double", key, StrFormatW(L"%f", v));
    for (const auto& [key, v] : props.Strings())
        value(L"String", key, XmlEncodeW(v));
    for (const auto& [key, items] : props.StringVectors()) {
        writer.StartElement(L"StringVector");
        writer.WriteAttribute(L"id", key);
        for (const std::wstring& item : items) {
            writer.StartElement(L"String");
            writer.WriteElementText(XmlEncodeW(item));
        }
        writer.StopElement();
    }
    writer.StopElement();

    // The writer only builds the text; the file is replaced once the text is complete.
    Buffer output;
    if (!writer.CloseToBuffer(output)) return Fail(L"Error: " + writer.GetErrorText());
    if (!saveSafely(fileName, output)) return Fail(L"Error: Cannot write file " + fileName);
    return true;
}

bool TidePropertiesWriter::WritePropertiesFileBinary(const std::wstring& fileName) {
    if (!m_properties) return Fail(L"Error: Cannot write NULL Properties Pointer.");
    const TideProperties& props = *m_properties;
    Buffer buffer;
    for (unsigned char b : kBinaryPropertiesMagic)
        buffer.WriteByte(b);

    // The header is written even when the map is empty; the parser skips a block with count 0.
    writeUint32(buffer, kBlockIntegers);
    writeUint32(buffer, uint32_t(props.Integers().size()));
    for (const auto& [key, v] : props.Integers()) {
        buffer.WriteUtf8String(key);
        // The cast keeps the bits of a negative number, and the parser casts back to int.
        writeUint32(buffer, uint32_t(v));
    }
    writeUint32(buffer, kBlockBooleans);
    writeUint32(buffer, uint32_t(props.Booleans().size()));
    for (const auto& [key, v] : props.Booleans()) {
        buffer.WriteUtf8String(key);
        buffer.WriteByte(v ? 1 : 0);
    }
    writeUint32(buffer, kBlockDoubles);
    writeUint32(buffer, uint32_t(props.Doubles().size()));
    for (const auto& [key, v] : props.Doubles()) {
        buffer.WriteUtf8String(key);
        writeDouble(buffer, v);
    }
    writeUint32(buffer, kBlockStrings);
    writeUint32(buffer, uint32_t(props.Strings().size()));
    for (const auto& [key, v] : props.Strings()) {
        buffer.WriteUtf8String(key);
        // Texts are encoded here too, although this form is not XML, because the parser decodes
        // them: "&lt;" is stored as "&amp;lt;" and reads back as "&lt;". Keys are written plain
        // and read plain, so encoding them on one side alone would change them.
        buffer.WriteUtf8String(XmlEncodeW(v));
    }
    writeUint32(buffer, kBlockStringVectors);
    writeUint32(buffer, uint32_t(props.StringVectors().size()));
    for (const auto& [key, items] : props.StringVectors()) {
        buffer.WriteUtf8String(key);
        // The item count lets the parser find where this list ends and the next key begins.
        writeUint32(buffer, uint32_t(items.size()));
        for (const std::wstring& item : items)
            buffer.WriteUtf8String(XmlEncodeW(item));
    }
    if (!saveSafely(fileName, buffer)) return Fail(L"Error: Cannot write file " + fileName);
    return true;
}

} // namespace Tide
