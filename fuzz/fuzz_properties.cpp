// Feeds outside bytes to the property-file reader in both forms (the same bytes under an "xml"
// name and under a binary one), writes what was read back out in both forms, and checks that the
// binary form gives every value back exactly.
#include "core/TideProperties.h"
#include "core/TidePropertiesParser.h"
#include "core/TidePropertiesWriter.h"
#include "fuzz/FuzzTempFile.h"

#include <cstring>

using namespace Tide;

namespace {

// Texts the binary form can carry: 16-bit units that are no surrogate halves, at most 65,535.
bool fitsBinary(const std::wstring& text) {
    if (text.size() > 0xFFFF) return false;
    for (wchar_t c : text)
        if (uint32_t(c) > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    return true;
}

bool fitsBinary(const TideProperties& t) {
    for (const auto& [k, v] : t.Strings())
        if (!fitsBinary(k) || !fitsBinary(v)) return false;
    for (const auto& [k, v] : t.StringVectors()) {
        if (!fitsBinary(k)) return false;
        for (const auto& item : v)
            if (!fitsBinary(item)) return false;
    }
    for (const auto& [k, v] : t.Integers())
        if (!fitsBinary(k)) return false;
    for (const auto& [k, v] : t.Booleans())
        if (!fitsBinary(k)) return false;
    for (const auto& [k, v] : t.Doubles())
        if (!fitsBinary(k)) return false;
    return true;
}

bool sameDoubles(const TideProperties& a, const TideProperties& b) {
    if (a.Doubles().size() != b.Doubles().size()) return false;
    for (const auto& [k, v] : a.Doubles()) {
        auto it = b.Doubles().find(k);
        if (it == b.Doubles().end() || std::memcmp(&v, &it->second, sizeof v) != 0) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzsupport::wide;
    for (const char* name : {"in.xml", "in.bin"}) {
        TideProperties table;
        TidePropertiesParser parser;
        parser.SetProperties(&table);
        parser.ParsePropertiesFile(wide(fuzzsupport::writeInput(name, data, size)));

        TidePropertiesWriter writer;
        writer.SetProperties(&table);
        writer.WritePropertiesFile(wide(fuzzsupport::folder() + "/out.xml"));
        if (!fitsBinary(table)) continue;
        if (!writer.WritePropertiesFile(wide(fuzzsupport::folder() + "/out.bin"))) std::abort();
        TideProperties back;
        TidePropertiesParser reader;
        reader.SetProperties(&back);
        if (!reader.ParsePropertiesFile(wide(fuzzsupport::folder() + "/out.bin"))) std::abort();
        if (back.Integers() != table.Integers() || back.Booleans() != table.Booleans() ||
            back.Strings() != table.Strings() || back.StringVectors() != table.StringVectors() ||
            !sameDoubles(back, table))
            std::abort();
    }
    return 0;
}
