#pragma once
#include "framework/ResourceManager.h"
#include "framework/StringManager.h"
#include "hud/Journal.h"
#include "platform/TextCodec.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>

namespace testsupport {

// The journal's pictures that every open book and button use, beside those of its pages.
inline constexpr const char* kJournalFixedPictures[] = {
    "IMAGE_GAME_SCENE_JOURNAL",     "IMAGE_inventory_journa-induced_f", "IMAGE_journal-open_f",
    "IMAGE_journal-light_lm2",      "IMAGE_Journal_background_f",       "IMAGE_Journal_map-light_lm2",
    "IMAGE_Journal_exit-light_lm2", "IMAGE_Journal_no-map-patch_f",     "IMAGE_Journal_no-map-exit-light_lm2",
    "IMAGE_Journal_corner-left_f",  "IMAGE_Journal_corner-right_f",     "IMAGE_Journal_total-light_lm2",
    "IMAGE_Journal_turtlebody_f",   "IMAGE_Journal_crabbody_f",         "IMAGE_journal_arrow_a"};

// The journal's pictures, animations and texts for tests: every picture id of the journal button,
// the window and the pages as a small PNG, the opening and note-sheet animations, the fonts of the
// pages (the bitmap test font), and a string table that gives each page and subtitle key the text
// "text of " + key. Parsed into the resource manager handed in (a started game's or the sprite
// resources'); the string table is registered for the text objects while the helper lives.
class JournalPictures {
public:
    explicit JournalPictures(Tide::ResourceManager& manager) {
        writeTestPng(dir, "journal.png", 12, 12);
        writeTestPng(dir, "frames.png", 8, 4);
        writeBitmapFont(dir, "journalfont");
        const auto& fixed = kJournalFixedPictures;
        std::string xml = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"journaltest\">\n"
                          "    <SetDefaults path=\"" +
                          dir.path() + "\"/>\n";
        for (const char* id : fixed)
            xml += std::string("    <Image id=\"") + id + "\" path=\"journal.png\"/>\n";
        const Tide::Journal::PageContentList content = Tide::Journal::ListPageContent();
        for (const std::wstring& id : content.images)
            xml += "    <Image id=\"" + platform::TextCodec::toUtf8(id) + "\" path=\"journal.png\"/>\n";
        xml +=
            "    <Image id=\"journalframes\" path=\"frames.png\" rows=\"2\" cols=\"2\"/>\n"
            "    <Animation id=\"ANIM_journal_open\" imgname=\"journalframes\" frames=\"0-3\" fps=\"10\"/>\n"
            "    <Animation id=\"ANIM_journal-sheet\" imgname=\"journalframes\" frames=\"0-3\" fps=\"10\"/>\n"
            "    <Font id=\"FONT_Georgia32\" path=\"journalfont.xml\"/>\n"
            "    <Font id=\"FONT_GEORGIA18\" path=\"journalfont.xml\"/>\n"
            "  </Resources>\n</ResourceManifest>\n";
        dir.write("journal.xml", xml);
        parsed = manager.ParseResourcesFile(platform::TextCodec::fromUtf8(dir.file("journal.xml")));

        std::string strings = "<Stringlist lang=\"en\">\n";
        for (const std::wstring& key : content.texts) {
            const std::string narrow = platform::TextCodec::toUtf8(key);
            strings += "<Text id=\"" + narrow + "\">text of " + narrow + "</Text>\n";
        }
        strings += "</Stringlist>\n";
        dir.write("strings.xml", strings);
        table = std::make_unique<Tide::StringManager>(platform::TextCodec::fromUtf8(dir.file("strings.xml")),
                                                      L"en");
        m_previousTable = Tide::AppServices::GetStringManager();
        Tide::AppServices::SetStringManager(table.get());
    }
    ~JournalPictures() { Tide::AppServices::SetStringManager(m_previousTable); }
    JournalPictures(const JournalPictures&) = delete;
    JournalPictures& operator=(const JournalPictures&) = delete;

    TempDir dir;
    std::unique_ptr<Tide::StringManager> table;
    bool parsed = false;

private:
    Tide::StringManager* m_previousTable = nullptr;
};

} // namespace testsupport
