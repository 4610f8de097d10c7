#pragma once
#include "tools/SampleCanvas.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace sampledata {

// What one part of the sample tree adds, kept in its own file beside the others: resource groups
// for the start-up manifest, string-table lines, sound effects (written as short tones and listed in
// the sound table), and files of its own (pictures, data files), by path relative to the tree.
struct SamplePartFiles {
    // <Resources> elements, inserted into res/resdb/resources.xml before its end.
    std::string resources;
    // <Text id="...">...</Text> lines, inserted into res/resdb/strings.xml before its end.
    std::string strings;
    // Sound effects: name as the game plays it ("misc/ho_found") and its tone in Hz.
    std::vector<std::pair<std::string, double>> sounds;
    // Files to write: relative path and contents.
    std::vector<std::pair<std::string, std::string>> files;

    void addPicture(const std::string& path, const Canvas& canvas) { files.emplace_back(path, canvas.png()); }
};

using SamplePart = void (*)(SamplePartFiles& out);

// Every part, in the order they are written (SampleParts.cpp: one line per part).
std::span<const SamplePart> SampleParts();

} // namespace sampledata
