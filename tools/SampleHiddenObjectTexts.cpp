// The sample tree's part for the classic hidden-object scenes: the panel texts of every object the
// scenes can deal (the objects of the scene table's lists and of the described hidden-object scenes,
// and a text for each group), the strike line over a found object's words and the find sound.
#include "tools/SampleHiddenObjectTexts.h"

#include "scenes/ObjectNameFields.h"
#include "scenes/SceneRegistryTable.h"
#include "tools/SampleDataWriter.h"
#include "tools/SampleSceneDescription.h"

#include <cctype>
#include <map>
#include <string>

namespace sampledata {

namespace {


// "CH2-ForestHO_playing-card01_2" reads "Playing card"; the reward "inv_CH1-JACK_o" reads "Jack".
std::string ReadableName(const std::string& name) {
    const size_t first = name.find('_');
    const size_t second = name.find('_', first == std::string::npos ? first : first + 1);
    std::string middle = first == std::string::npos ? name : name.substr(first + 1, second - first - 1);
    if (name.rfind("inv_", 0) == 0) {
        // The item id without its chapter.
        const size_t dash = middle.find('-');
        if (dash != std::string::npos && dash + 1 < middle.size()) middle = middle.substr(dash + 1);
    }
    // Without the number of a group member, unless the number is all there is.
    std::string stem = middle;
    while (!stem.empty() && (std::isdigit(static_cast<unsigned char>(stem.back())) || stem.back() == '-'))
        stem.pop_back();
    if (!stem.empty()) middle = stem;
    if (middle.empty()) middle = name;
    std::string text;
    for (char ch : middle)
        text += ch == '-' ? ' ' : char(std::tolower(static_cast<unsigned char>(ch)));
    text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// The key a panel slot shows for the object and its text.
void AddText(const std::string& name, std::map<std::string, std::string>& texts) {
    const std::string kind = Tide::GetNameThirdField(name);
    if (kind == "o")
        texts.emplace(name, ReadableName(name));
    else if (!kind.empty() && Tide::IsAllDigits(kind))
        texts.emplace(Tide::GetNameFirstField(name) + "_OBJECT_GROUP_" + kind, ReadableName(name));
}

} // namespace

std::map<std::string, std::string> HiddenObjectTexts(const SampleSceneDescription* description) {
    std::map<std::string, std::string> texts;
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows()) {
        const std::vector<std::string> list = Tide::SceneRegistryTable::HidenObjectList(row.id);
        for (const std::string& name : list)
            AddText(name, texts);
        const SampleSceneDescription::Scene* scene =
            description != nullptr && !list.empty() ? description->find(row.id) : nullptr;
        if (scene != nullptr)
            for (const SampleSceneDescription::Object& object : scene->objects)
                if (object.kind == SampleSceneDescription::Object::kPicture) AddText(object.name, texts);
    }
    return texts;
}

void AddHiddenObjectTexts(SamplePartFiles& out) {
    SampleSceneDescription description;
    const bool described = description.parseFolder(SampleDataWriter::defaultSceneFolder());
    for (const auto& [key, text] : HiddenObjectTexts(described ? &description : nullptr))
        out.strings += "    <Text id=\"" + xmlEscape(key) + "\">" + xmlEscape(text) + "</Text>\n";

    out.resources += R"(    <Resources id="hiddenobjects">
        <!-- The strike line drawn over the words of a found object. -->
        <SetDefaults path="res/images/hiddenobjects" idprefix="IMAGE_"/>
        <Image id="hidden_line" path="hidden_line.png"/>
    </Resources>
)";
    Canvas line(148, 11);
    line.fillEllipse(0, 2, 148, 7, Rgb{150, 40, 20});
    out.addPicture("res/images/hiddenobjects/hidden_line.png", line);
    out.sounds.emplace_back("misc/ho_found", 1319.0);
}

} // namespace sampledata
