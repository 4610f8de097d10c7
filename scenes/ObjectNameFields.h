#pragma once
#include <string>

namespace Tide {

// Scene objects are named by fields separated by "_": a location or group, an object, and a kind
// ("o" a findable object, digits a group member, "s" a shadow ...). These helpers split such names;
// every one takes and gives 8-bit text, except the item id, which is wide as item ids are.

// The characters before the first "_" (the whole name when it has none).
std::string GetNameFirstField(const std::string& name);
// The characters before the second "_": the first two fields with their separator (the whole name
// when it has fewer than two).
std::string GetNamePrefix(const std::string& name);
// The characters between the second and the third "_" (to the end when there is no third); empty
// when the name has fewer than two "_".
std::string GetNameThirdField(const std::string& name);
// Every character is a decimal digit; true for the empty text.
bool IsAllDigits(const std::string& text);
// The text a hidden-object list shows for an object: for kind "o" the string-table text of the
// whole name, for a digit kind the text of <first field>_OBJECT_GROUP_<kind>, otherwise empty.
std::wstring GetHidenObjectText(const std::string& name);
// The inventory item id of a scene object named "inv_" + id + "_o"; any other name is the id itself.
std::wstring ItemIdFromObjectName(const std::string& objectName);
std::wstring ItemIdFromObjectName(const std::wstring& objectName);

} // namespace Tide
