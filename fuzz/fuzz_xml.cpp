// Feeds outside bytes to the XML reader as a whole file (any encoding mark or none), to the entity
// decoder and to the byte buffer's string reader, and checks the round trips that saved data
// relies on: escaping then decoding gives the text back, and an attribute value written by the
// writer reads back unchanged.
#include "core/Buffer.h"
#include "core/CommonHelpers.h"
#include "core/XMLParser.h"
#include "core/XMLWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XMLParser parser;
    parser.OpenData(data, size);
    XMLElement element;
    // Every call consumes input, so the loop ends; the bound only keeps huge inputs quick.
    for (size_t i = 0; i < size + 2 && parser.NextElement(&element); ++i) {
        for (auto it : element.attributeOrder)
            (void)it->second.size();
        (void)element.GetAttributeInt(L"id", 0);
    }

    // The bytes as one-byte characters, without the zero that ends a file's text.
    std::wstring text;
    for (size_t i = 0; i < size; ++i)
        if (data[i] != 0) text.push_back(wchar_t(data[i]));
    if (DecodeXmlEntities(XmlEncodeW(text)) != text) std::abort();

    XMLWriter writer;
    writer.StartElement(L"Entry");
    writer.WriteAttribute(L"value", text);
    Buffer written;
    if (!writer.CloseToBuffer(written)) std::abort();
    XMLParser reader;
    if (!reader.OpenData(written.GetData(), written.GetByteCount())) std::abort();
    XMLElement entry;
    if (!reader.NextElement(&entry) || entry.GetAttribute(L"value", L"<absent>") != text) std::abort();

    Buffer buffer;
    buffer.SetData(data, uint32_t(size));
    while (buffer.GetReadPosBits() < buffer.GetDataSizeBits()) {
        const uint32_t before = buffer.GetReadPosBits();
        (void)buffer.ReadUtf8String();
        if (buffer.GetReadPosBits() <= before) break;
    }
    return 0;
}
