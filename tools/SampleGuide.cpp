// The sample tree's strategy guide, dialogs and typed monologue: a short guide of two chapters with
// screenshots ("Res/guide/en/guide.xml", "Res/guide/screens/"), the guide window's pictures, the
// caption buttons and the message and question boxes, the monologue's bars, skip sign and panel,
// their fonts and texts. The pictures are framed placeholders at their sizes on screen, loaded at
// start-up with the "map" group, since dialogs, monologues and the guide open over every screen.
#include "tools/SampleCaptions.h"
#include "tools/SampleDataWriter.h"
#include "tools/SamplePart.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

namespace sampledata {

void AddGuide(SamplePartFiles& out);

namespace {

const Rgb kGuidePaper{214, 196, 160};
const Rgb kGuideInk{69, 27, 8};
const Rgb kGuideGlow{250, 220, 140};
const Rgb kDark{30, 24, 20};
// The typed monologue's panel (1032 x 234 at (640, 656)): the light paper its dark red letters
// (43, 6, 0) are made for, with a dark plate where its white "Skip" caption pulses (188 x 54 around
// (901, 590), the skip area's place, in the panel's own pixels from (124, 539)).
const Rgb kCutscenePaper{236, 224, 196};
constexpr int kSkipPlateLeft = 901 - 188 / 2 - 124, kSkipPlateTop = 590 - 54 / 2 - 539;

struct GuidePicture {
    const char* id; // without "IMAGE_"
    int width, height;
    int cels; // side by side
    Rgb fill;
    const char* label;
};

const GuidePicture kGuidePictures[] = {
    // caption buttons (the profile button has its four cels: normal, hover, pressed, disabled)
    {"options_button", 216, 60, 1, {120, 80, 40}, ""},
    {"yesNo_left", 108, 62, 1, {120, 80, 40}, ""},
    {"yesNo_left_light", 108, 62, 1, kGuideGlow, ""},
    {"yesNo_right", 108, 62, 1, {120, 80, 40}, ""},
    {"yesNo_right_light", 108, 62, 1, kGuideGlow, ""},
    {"profileBtn", 82, 42, 4, {120, 80, 40}, ""},
    {"profileBtnLight", 80, 34, 1, kGuideGlow, ""},
    {"profileBtn_no", 82, 42, 4, {110, 110, 110}, ""},
    {"options_nameoff", 240, 40, 1, kGuidePaper, ""},
    {"modes_ok_light", 200, 68, 1, kGuideGlow, ""},
    {"menu_btn", 170, 30, 1, {120, 80, 40}, ""},
    // message and question boxes
    {"options_infoback", 298, 320, 1, kGuidePaper, ""},
    {"options_confirmback", 316, 360, 1, kGuidePaper, ""},
    // the typed monologue
    {"cutscene_button_skip_f", 206, 102, 1, kDark, ""},
    {"cutscene_light", 188, 54, 1, kGuideGlow, ""},
    {"cutscene", 1032, 234, 1, kCutscenePaper, ""},
    // the strategy guide window
    {"CE-GUI-Strategy-Guide_background_f", 640, 384, 1, kGuidePaper, ""},
    {"CE-GUI-Strategy-Guide_exit_lm2", 182, 82, 1, kGuideGlow, ""},
    {"CE-GUI-Strategy-Guide_menu_lm2", 182, 82, 1, kGuideGlow, ""},
    {"CE-GUI-Strategy-Guide_left-arrow_f", 110, 78, 1, {220, 190, 140}, ""},
    {"CE-GUI-Strategy-Guide_right-arrow_f", 110, 78, 1, {220, 190, 140}, ""},
    {"CE-GUI-Strategy-Guide_left-arrow-not-push_f", 62, 44, 1, {110, 110, 110}, ""},
    {"CE-GUI-Strategy-Guide_right-arrow-not-push_f", 62, 46, 1, {110, 110, 110}, ""},
    {"CE-GUI-Strategy-Guide_left-arrow-light_lm2", 62, 44, 1, kGuideGlow, ""},
    {"CE-GUI-Strategy-Guide_right-arrow-light_lm2", 62, 46, 1, kGuideGlow, ""},
    {"CE-GUI-Strategy-Guide_total-light_lm2", 64, 40, 1, {40, 30, 10}, ""},
};

struct GuideLine {
    const char* id;
    const char* text;
};

const GuideLine kGuideTexts[] = {
    {"TT_OK", "OK"},
    {"TT_YES", "Yes"},
    {"TT_NO", "No"},
    {"CUT_SCENE_SKIP", "Skip"},
};

// The guide: contents, two chapters with three pages and two screenshots.
const char* const kGuide = R"(<?xml version="1.0" encoding="utf-8"?>
<xml>
  <toc>
    <h2>Contents</h2>
    <ul>
      <li>Chapter 1: The small island</li>
      <li>Chapter 2: The city</li>
    </ul>
  </toc>
  <guide>
    <chapter>
      <h2>Chapter 1: The small island</h2>
      <page>
        <img src="island.png" position="1"/>
        <ul>
          <li>Look around the beach and pick up what shines.</li>
          <li>The hint button shows the next useful step.</li>
        </ul>
      </page>
      <page>
        <ul>
          <li>Open the journal to read what you have learned so far.</li>
        </ul>
      </page>
    </chapter>
    <chapter>
      <h2>Chapter 2: The city</h2>
      <page>
        <img src="city.png" position="1"/>
        <ul>
          <li>Cross the embankment and speak to the keeper.</li>
        </ul>
      </page>
    </chapter>
  </guide>
</xml>
)";

Canvas GuideCels(const std::string& ttf, const GuidePicture& p) {
    // The caption buttons' lights are added over the buttons under the pointer, and their white
    // captions lie over them: a halo along the edge, clear inside, keeps the caption on the button's
    // dark face.
    const std::string id = p.id;
    // The pages' light, as the journal's: a soft glow that fades out before its box's edge.
    if (id == "CE-GUI-Strategy-Guide_total-light_lm2") return SoftGlow(p.width, p.height, p.fill, 255);
    if (id == "yesNo_left_light" || id == "yesNo_right_light" || id == "profileBtnLight" ||
        id == "modes_ok_light" || id == "cutscene_light")
        return CaptionHalo(p.width, p.height, p.fill, 4);
    Canvas canvas(p.width * p.cels, p.height);
    // The cels go lighter one by one; a caption button's go darker, so that its white caption reads
    // better under the pointer (cel 1) and pressed (cel 2), not worse.
    const int step = id == "profileBtn" ? -15 : 25;
    for (int cel = 0; cel < p.cels; ++cel) {
        const Rgb shade{std::clamp(p.fill.r + step * cel, 0, 255), std::clamp(p.fill.g + step * cel, 0, 255),
                        std::clamp(p.fill.b + step * cel, 0, 255)};
        canvas.fillRect(cel * p.width, 0, p.width, p.height, shade);
    }
    canvas.frame(2, kGuideInk);
    if (id == "cutscene") {
        canvas.fillRect(kSkipPlateLeft, kSkipPlateTop, 188, 54, kGuideInk);
        canvas.fillRect(kSkipPlateLeft + 2, kSkipPlateTop + 2, 184, 50, kDark);
    }
    // A button's picture carries its words; the backgrounds carry the buttons that show nothing
    // of their own at rest.
    const std::string caption = SampleCaptionOf(p.id);
    if (!caption.empty()) return CaptionedButton(ttf, p.width, p.height, caption, p.fill);
    if (p.label[0] != '\0' && !ttf.empty())
        canvas.drawText(ttf, p.label, p.width / 2, p.height / 2, std::max(10, p.height / 3), p.width - 8,
                        kGuideInk);
    DrawBackdropButtons(canvas, ttf, p.id);
    return canvas;
}

Canvas Screenshot(const std::string& ttf, Rgb sky, Rgb ground, const std::string& label) {
    Canvas canvas(320, 180);
    canvas.fillRect(0, 0, 320, 110, sky);
    canvas.fillRect(0, 110, 320, 70, ground);
    canvas.frame(3, kGuideInk);
    if (!ttf.empty()) canvas.drawText(ttf, label, 160, 90, 28, 300, kGuideInk);
    return canvas;
}

} // namespace

void AddGuide(SamplePartFiles& out) {
    const std::string& ttf = SampleCaptionFont();
    std::string resources = "    <Resources id=\"map\">\n"
                            "        <SetDefaults path=\"res/images/dialogs\" idprefix=\"IMAGE_\"/>\n";
    for (const GuidePicture& p : kGuidePictures) {
        // The resource manager looks files up by their lower-cased names.
        std::string file = std::string(p.id) + ".png";
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        resources += std::string("        <Image id=\"") + p.id + "\" path=\"" + file + "\"";
        if (p.cels > 1) resources += " rows=\"1\" cols=\"" + std::to_string(p.cels) + "\"";
        resources += "/>\n";
        out.addPicture("res/images/dialogs/" + file, GuideCels(ttf, p));
    }
    resources += "        <SetDefaults path=\"res/fonts\" idprefix=\"FONT_\"/>\n"
                 "        <Font id=\"Georgia32Shadow\" path=\"dejavu32.xml\"/>\n"
                 "    </Resources>\n";
    out.resources += resources;

    for (const GuideLine& line : kGuideTexts)
        out.strings += std::string("    <Text id=\"") + line.id + "\">" + line.text + "</Text>\n";

    out.files.emplace_back("res/guide/en/guide.xml", kGuide);
    out.addPicture("res/guide/screens/island.png",
                   Screenshot(ttf, {120, 170, 220}, {220, 200, 140}, "island"));
    out.addPicture("res/guide/screens/city.png", Screenshot(ttf, {150, 150, 190}, {120, 110, 100}, "city"));
}

} // namespace sampledata
