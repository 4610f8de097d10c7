// Feeds outside bytes to the reader of the start-up logo list as a whole "splashes.xml". Whatever
// the bytes, every logo must come out with times the widget can count with: finite and never
// negative.
#include "app/SplashShowerWidget.h"
#include "fuzz/FuzzTempFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using Tide::SplashShowerWidget;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzsupport::writeInput("splashes.xml", data, size);
    for (const SplashShowerWidget::SplashDescription& d :
         SplashShowerWidget::ReadSplashesFile(fuzzsupport::wide(path))) {
        if (!std::isfinite(d.showingTime) || d.showingTime < 0) std::abort();
        if (!std::isfinite(d.showedTime) || d.showedTime < 0) std::abort();
        if (d.id != 0) std::abort();
        volatile size_t sink = d.fileName.size() + d.additionalFileNames.size();
        (void)sink;
    }
    return 0;
}
