// The journal of the sample tree: the journal button and its light, the open book with its buttons,
// corners and decor pictures, a labelled placeholder picture and a text for every page, the opening
// and note-sheet animations, the memory movies with their soundtracks and voices, the subtitle
// texts, the page font and the journal's sounds.
#include "hud/Journal.h"
#include "platform/TextCodec.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestMovieWriter.h"
#include "tools/SampleCaptions.h"
#include "tools/SampleDataWriter.h"
#include "tools/SamplePart.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

namespace sampledata {

namespace {

constexpr Rgb kLeather{96, 58, 34};
constexpr Rgb kJournalPaper{228, 210, 170};
constexpr Rgb kJournalInk{69, 27, 8};
constexpr Rgb kJournalGlow{250, 220, 140};

struct JournalPicture {
    const char* id;
    const char* file;
    int width, height;
    Rgb colour;
    const char* label;
    // The clickable part, in the picture's own units (-1 to 1 across), where it is not the whole.
    const char* poly = "";
};

// The book and the button, at half their size on screen (the game scales them to their boxes).
const JournalPicture kJournalPictures[] = {
    // The button (284 x 164 at 189, 686) takes the clicks on the cover (136 x 130 at 219, 698) only:
    // the compass and the "Menu" plate beside it keep theirs.
    {"GAME_SCENE_JOURNAL", "button.png", 142, 82, {60, 40, 30}, "", "-0.268,-0.646,0.690,-0.646,0.690,0.939,-0.268,0.939"},
    {"inventory_journa-induced_f", "cover.png", 68, 65, kLeather, "journal"},
    {"journal-open_f", "cover_open.png", 68, 65, {140, 90, 50}, "open"},
    {"journal-light_lm2", "light.png", 41, 46, kJournalGlow, ""},
    {"Journal_background_f", "book.png", 640, 384, kJournalPaper, ""},
    {"Journal_map-light_lm2", "map_light.png", 89, 39, kJournalGlow, "map"},
    {"Journal_exit-light_lm2", "exit_light.png", 89, 39, kJournalGlow, "exit"},
    {"Journal_no-map-patch_f", "no_map_patch.png", 259, 59, kJournalPaper, ""},
    {"Journal_no-map-exit-light_lm2", "no_map_exit_light.png", 89, 39, kJournalGlow, "exit"},
    {"Journal_corner-left_f", "corner_left.png", 40, 30, {200, 180, 140}, "<"},
    {"Journal_corner-right_f", "corner_right.png", 55, 45, {200, 180, 140}, ">"},
    {"Journal_total-light_lm2", "total_light.png", 64, 40, {40, 30, 10}, ""},
    {"Journal_turtlebody_f", "turtle.png", 127, 123, {70, 110, 60}, "turtle"},
    {"Journal_crabbody_f", "crab.png", 207, 72, {180, 70, 50}, "crab"},
    {"journal_arrow_a", "arrow.png", 55, 57, {240, 240, 240}, "play"},
};

Canvas JournalLabelled(const std::string& ttf, int width, int height, Rgb colour, const std::string& label) {
    Canvas canvas(width, height);
    canvas.fill(colour);
    canvas.frame(2, kJournalInk);
    if (!label.empty() && !ttf.empty())
        canvas.drawText(ttf, label, width / 2, height / 2, std::max(10, height / 6), width - 8, kJournalInk);
    return canvas;
}

bool JournalEndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A button's picture carries its words (at its size on the screen, so that they stay sharp); the
// buttons' lights are soft glows added over them; the book and the patch carry the buttons that
// show nothing of their own at rest.
Canvas JournalPictureCanvas(const std::string& ttf, const JournalPicture& p) {
    const std::string id = p.id;
    const std::string caption = SampleCaptionOf(id);
    if (id == "inventory_journa-induced_f" || id == "journal-open_f") {
        // The cover's word lies where neither the compass nor the "Menu" plate covers it (the
        // captions' table places it), which leaves it up to the cover's right edge: the cover's frame
        // is thin, so that the word's last letter lies on the cover's face, not on its frame.
        const int width = p.width * 2, height = p.height * 2, edge = std::min(width, height) / 32;
        Canvas canvas(width, height);
        canvas.fillRect(0, 0, width, height, kCaptionEdge);
        canvas.fillRect(edge, edge, width - 2 * edge, height - 2 * edge,
                        id == "inventory_journa-induced_f" ? kCaptionFace : Rgb{255, 244, 200});
        DrawBackdropButtons(canvas, ttf, id);
        return canvas;
    }
    if (id == "GAME_SCENE_JOURNAL") {
        // The button shows (and takes clicks) only where the cover lies, 136 x 130 at (219, 698) in its
        // 284 x 164 at (189, 686): elsewhere the compass, the "Menu" plate and the scene show.
        Canvas canvas(p.width, p.height);
        canvas.fillRect((219 - 68 - (189 - 142)) / 2, (698 - 65 - (686 - 82)) / 2, 68, 65, p.colour);
        return canvas;
    }
    if (id == "Journal_crabbody_f") {
        // The crab (414 x 144 at the book's top left corner) sits in the corner, left of column 176
        // where the left page's title may begin: the title is never drawn under it.
        constexpr int kCrabWidth = 176 / 2;
        Canvas canvas(p.width, p.height);
        canvas.fillRect(0, 0, kCrabWidth, p.height, kJournalInk);
        canvas.fillRect(2, 2, kCrabWidth - 4, p.height - 4, p.colour);
        if (!ttf.empty())
            canvas.drawText(ttf, p.label, kCrabWidth / 2, p.height / 2, std::max(10, p.height / 6),
                            kCrabWidth - 8, kJournalInk);
        return canvas;
    }
    if (id == "Journal_turtlebody_f") {
        // The turtle (254 x 246 at the book's top right corner) keeps right of column 1050, clear of
        // the guide's screenshots (their right edge at 1041) that it would otherwise cover.
        constexpr int kTurtleLeft = (1050 - (1153 - 254 / 2)) / 2;
        Canvas canvas(p.width, p.height);
        canvas.fillRect(kTurtleLeft, 0, p.width - kTurtleLeft, p.height, kJournalInk);
        canvas.fillRect(kTurtleLeft + 2, 2, p.width - kTurtleLeft - 4, p.height - 4, p.colour);
        if (!ttf.empty())
            canvas.drawText(ttf, p.label, (kTurtleLeft + p.width) / 2, p.height / 2, std::max(10, p.height / 6),
                            p.width - kTurtleLeft - 8, kJournalInk);
        return canvas;
    }
    // The pages' light (794 x 502 over the left page and the spine): added over the book, so it is a
    // soft glow brightest over the left page that fades out before its box's edge, which would
    // otherwise cut a line through the right page's picture.
    if (id == "Journal_total-light_lm2") return SoftGlow(p.width, p.height, p.colour, 255);
    if (id == "journal-light_lm2") {
        // The unread-note light (82 x 92 at 202, 652) is added over the compass and the cover's upper
        // left: a soft rim that marks the book, clear where the cover's word lies (from 222, 667 on)
        // so the word stays dark on the cover's pale face.
        Canvas canvas = CaptionHalo(p.width, p.height, p.colour, 6);
        canvas.fillRect((222 - 2 - (202 - 82 / 2)) / 2, (667 - 2 - (652 - 92 / 2)) / 2, p.width, p.height,
                        Rgb{}, 0);
        return canvas;
    }
    if (!caption.empty()) return CaptionedButton(ttf, p.width * 2, p.height * 2, caption, Rgb{255, 244, 200});
    if (JournalEndsWith(id, "exit-light_lm2") || JournalEndsWith(id, "map-light_lm2"))
        return CaptionGlow(p.width * 2, p.height * 2);
    Canvas canvas = JournalLabelled(ttf, p.width, p.height, p.colour, p.label);
    // The open book: plain pages under their dark texts, a spine between them.
    if (id == "Journal_background_f") canvas.fillRect(p.width / 2 - 1, 8, 3, p.height - 16, {170, 140, 100});
    DrawBackdropButtons(canvas, ttf, id);
    return canvas;
}

// Four cels side by side: the cover opening, or the sheet flying in.
Canvas Strip(Rgb from, Rgb to) {
    Canvas canvas(4 * 48, 48);
    for (int cel = 0; cel < 4; ++cel) {
        const Rgb c{from.r + (to.r - from.r) * cel / 3, from.g + (to.g - from.g) * cel / 3,
                    from.b + (to.b - from.b) * cel / 3};
        canvas.fillRect(cel * 48 + 4, 4 + cel * 4, 40, 40 - cel * 8, c);
    }
    return canvas;
}

// A short movie of slow colour bars, one colour per second.
std::string MemoryMovie(int seed) {
    testsupport::MovieLayout layout;
    layout.frameWidth = 192;
    layout.frameHeight = 96;
    layout.fpsNumerator = 5;
    layout.frames = 20;
    layout.pixel = [seed](int frame, int px, int) {
        const testsupport::MovieRgb base = testsupport::frameColour(seed + frame / 5);
        return (px / 24 + frame) % 6 == 0 ? testsupport::MovieRgb{230, 230, 230} : base;
    };
    return testsupport::makeTestMovie(layout);
}

std::string JournalTone(double hz, double seconds) {
    const int rate = 22050;
    return testsupport::encodeOgg(testsupport::sine(int(rate * seconds), 1, rate, hz, 6000), 1, rate);
}

std::string Narrow(const std::wstring& text) {
    return platform::TextCodec::toUtf8(text);
}

// The game names its files in mixed case ("Res/Scenes/...", "Res/Sounds/Music/...") and finds them
// whatever their case; the tree keeps its top folders and the music folder lower-case, as every other
// part writes them.
std::string TreePath(const std::string& gamePath) {
    std::string path = gamePath;
    size_t slashes = 0;
    for (char& c : path) {
        if (c == '/' && ++slashes == 2) break;
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string music = "res/sounds/Music/";
    if (path.rfind(music, 0) == 0) path.replace(0, music.size(), "res/sounds/music/");
    return path;
}

// The resource ids of the page pictures carry the prefix "IMAGE_"; their files are named after the rest.
std::string WithoutPrefix(const std::string& id) {
    return id.rfind("IMAGE_", 0) == 0 ? id.substr(6) : id;
}

// A readable text for a key: "journal_dam_bridge_text" becomes "dam bridge text".
std::string JournalReadable(const std::string& key) {
    std::string text;
    for (char c : key)
        text += c == '_' ? ' ' : char(std::tolower(static_cast<unsigned char>(c)));
    if (text.rfind("journal ", 0) == 0) text = text.substr(8);
    return text;
}

} // namespace

void AddJournal(SamplePartFiles& out) {
    const std::string& ttf = SampleCaptionFont();
    const Tide::Journal::PageContentList content = Tide::Journal::ListPageContent();

    std::string resources = "    <Resources id=\"journal\">\n"
                            "        <SetDefaults path=\"res/images/journal\" idprefix=\"IMAGE_\"/>\n";
    for (const JournalPicture& p : kJournalPictures) {
        resources += std::string("        <Image id=\"") + p.id + "\" path=\"" + p.file + "\"" +
                     (p.poly[0] != '\0' ? std::string(" poly=\"") + p.poly + "\"" : std::string()) + "/>\n";
        out.addPicture(std::string("res/images/journal/") + p.file, JournalPictureCanvas(ttf, p));
    }
    resources += "        <Image id=\"journal_open\" path=\"open_strip.png\" rows=\"1\" cols=\"4\"/>\n"
                 "        <Image id=\"journal_sheet\" path=\"sheet_strip.png\" rows=\"1\" cols=\"4\"/>\n";
    out.addPicture("res/images/journal/open_strip.png", Strip(kLeather, kJournalPaper));
    out.addPicture("res/images/journal/sheet_strip.png", Strip(kJournalPaper, {255, 255, 255}));
    resources += "        <SetDefaults path=\"res/images/journal/pages\" idprefix=\"IMAGE_\"/>\n";
    int shade = 0;
    for (const std::wstring& wideId : content.images) {
        const std::string name = WithoutPrefix(Narrow(wideId));
        resources += "        <Image id=\"" + name + "\" path=\"" + name + ".png\"/>\n";
        const Rgb colour{150 + (shade * 37) % 80, 130 + (shade * 53) % 90, 100 + (shade * 29) % 70};
        out.addPicture("res/images/journal/pages/" + name + ".png",
                       JournalLabelled(ttf, 141, 141, colour, JournalReadable(name)));
        ++shade;
    }
    resources +=
        "        <SetDefaults path=\"res/images/journal\" idprefix=\"ANIM_\"/>\n"
        "        <Animation id=\"journal_open\" imgname=\"IMAGE_journal_open\" frames=\"0-3\" fps=\"10\"/>\n"
        "        <Animation id=\"journal-sheet\" imgname=\"IMAGE_journal_sheet\" frames=\"0-3\" "
        "fps=\"4\"/>\n"
        "    </Resources>\n";
    out.resources += resources;

    for (const std::wstring& key : content.texts) {
        const std::string narrow = Narrow(key);
        out.strings += "    <Text id=\"" + narrow + "\">" + JournalReadable(narrow) + "</Text>\n";
    }

    int seed = 0;
    for (const std::wstring& movie : content.movies)
        out.files.emplace_back(TreePath(Narrow(movie)), MemoryMovie(seed++));
    for (const std::wstring& track : content.soundtracks)
        out.files.emplace_back(TreePath(Narrow(track)), JournalTone(220.0, 4.0));
    const char* voices[] = {"vasco_06",   "dolores_09", "vasco_07", "velkor_01",
                            "dolores_01", "vasco_02",   "vasco_03"};
    double hz = 330.0;
    for (const char* voice : voices) {
        out.files.emplace_back(std::string("res/sounds/voices/") + voice + ".ogg", JournalTone(hz, 1.5));
        hz += 40.0;
    }

    out.sounds.emplace_back("misc/journal_open_1", 392.0);
    out.sounds.emplace_back("misc/journal_close_1", 349.0);
    out.sounds.emplace_back("misc/journal_page_1", 587.0);
}

} // namespace sampledata
