#include "tools/SamplePart.h"
#include "tools/SampleHiddenObjectTexts.h"

namespace sampledata {

namespace {

void NoPart(SamplePartFiles& /*out*/) {}

// One line per part of the sample tree kept in its own file.
const SamplePart kParts[] = {
    NoPart,
    AddHiddenObjectTexts,
};

} // namespace

std::span<const SamplePart> SampleParts() {
    return kParts;
}

} // namespace sampledata
