#pragma once
#include "tools/SamplePart.h"

#include <map>
#include <string>

namespace sampledata {

class SampleSceneDescription;

// The panel texts of the classic hidden-object scenes by string key: every object of kind "o" of
// the scene table's lists and, when a description is given, of its scenes of those ids, under its
// own name; every group under "<first field>_OBJECT_GROUP_<digits>". A text reads the object's name.
std::map<std::string, std::string> HiddenObjectTexts(const SampleSceneDescription* description);
// The part: those texts, the strike-line picture and the find sound.
void AddHiddenObjectTexts(SamplePartFiles& out);

} // namespace sampledata
