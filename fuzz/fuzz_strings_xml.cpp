// Feeds outside bytes to the string table as a "Stringlist" file, twice (the second time every key
// is there already), and checks that the languages hold and that a lookup that finds a text shows
// no missing-key box.
#include "framework/StringManager.h"
#include "fuzz/FuzzTempFile.h"
#include "platform/MessageBoxSink.h"

#include <cstdlib>

namespace {

// Counts the boxes instead of showing them.
struct CountingSink : platform::MessageBoxSink {
    bool show(const std::string&, const std::string& text) override {
        missingKey += text == "no string!!!";
        return true;
    }
    int missingKey = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CountingSink sink;
    platform::MessageBoxSink::install(&sink);
    const std::wstring path = fuzzsupport::wide(fuzzsupport::writeInput("strings.xml", data, size));
    Tide::StringManager strings(path, L"en");
    const std::wstring language = strings.GetFileLanguage();
    strings.LoadFile(path, false);
    if (strings.GetFileLanguage() != language || strings.GetLanguage() != L"en") std::abort();
    for (const wchar_t* key : {L"TT_A", L"", L"BB_LINE"}) {
        sink.missingKey = 0;
        const std::wstring text = strings.GetString(key);
        // A key can hold an empty text (a nameless tag inside "Text"), so only a found text is sure.
        if (sink.missingKey > 1 || (!text.empty() && sink.missingKey != 0)) std::abort();
    }
    return 0;
}
