#pragma once
#include "tools/SampleCanvas.h"
#include "tools/SamplePart.h"

#include <string>
#include <utility>

namespace sampledata {

// `text` with the characters XML reserves written as entities, for text and attribute values.
std::string xmlEscape(const std::string& text);

// Writes a small placeholder data tree that the game starts on: the files under res/resdb/, the
// splash list with two logos, the start-up resource groups and everything they name, fonts, an
// intro movie, music tracks and sound effects, particle effects, the common vertex animations, and a
// scene folder under Res/Scenes/ for every scene of the game (SampleSceneWriter). Every picture,
// sound and movie is drawn or synthesised here, so no art of the real game is needed; only the
// TrueType font is a copy of a packaged one. The tree is laid out as the game expects beside its
// executable.
class SampleDataWriter {
public:
    struct Options {
        // Fade-in and hold time of each splash logo, in milliseconds.
        int splashShowingMs = 400;
        int splashShowedMs = 2500;
        // The TrueType font copied into the tree and rendered into the bitmap font; empty: the
        // DejaVu Sans of the fonts-dejavu-core package.
        std::string fontFile;
        // The readable scene descriptions (*.txt); empty: tools/sample-scenes of the source tree.
        std::string sceneFolder;
    };

    // The two splash logos: a panel colour filling the picture and a mark in its middle.
    static constexpr Rgb kPublisherPanel{214, 112, 36};
    static constexpr Rgb kPublisherMark{250, 244, 226};
    static constexpr Rgb kStudioPanel{38, 140, 122};
    static constexpr Rgb kStudioMark{246, 214, 70};
    // Size of the larger picture of each logo (4:3, so it fills a 4:3 window).
    static constexpr int kLogoWidth = 1024;
    static constexpr int kLogoHeight = 768;

    SampleDataWriter() = default;
    explicit SampleDataWriter(Options options) : m_options(std::move(options)) {}

    // Writes the tree under `folder` (created when missing; files already there are replaced).
    // False, with errorText() saying what failed, when a file could not be made or written.
    bool write(const std::string& folder);
    const std::string& errorText() const { return m_error; }

    // Where the packaged font is looked for when no font file is given.
    static std::string defaultFontFile();
    // Where the scene descriptions are read from when no folder is given.
    static std::string defaultSceneFolder();

private:
    bool writeText(const std::string& relative, const std::string& text);
    bool writeBytes(const std::string& relative, const std::string& bytes);
    bool writeResourceDatabase();
    bool writeSplashes();
    bool writePictures();
    // The pictures of the player HUD that every playable scene shows.
    bool writeHudPictures();
    // The hint button's skull, sphere, water, lights and labels, and the strategy-guide button.
    bool writeHintButtonPictures();
    // The effect files of the particle effects the game plays by name, and their textures.
    bool writeParticleEffects();
    // The frames of the close-ups: edges, corners and close button of the square frame, the three
    // round frames with their close button, and the close button's light.
    bool writeCloseUpFramePictures();
    bool writeFonts();
    bool writeSounds();
    bool writeMovie();
    // The common group of vertex animations the start-up scans (SampleVertexAnimations).
    bool writeVertexAnimations();
    bool writeScenes();
    // The files of the parts kept in their own files (SampleParts).
    bool writeParts();
    bool fail(const std::string& message);

    Options m_options;
    std::string m_root;
    std::string m_error;
    // What the parts add, collected before anything is written.
    SamplePartFiles m_parts;
};

} // namespace sampledata
