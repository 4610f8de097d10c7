// The journal's pages: what each note shows and the helpers that place its elements.
#include "hud/Journal.h"

#include "framework/AppServices.h"
#include "framework/EaseType.h"
#include "framework/ResourceManager.h"
#include "framework/StringManager.h"
#include "framework/TextML.h"
#include "hud/JournalMovie.h"
#include "hud/JournalSystem.h"
#include "scenes/QuenScene.h"

#include <initializer_list>

namespace Tide {

namespace {

// ---- Content ----

// A small hand-written text on or beside the picture: created after the picture, so drawn above it.
struct Scribble {
    // A string table key; BuildPage has it looked up by AddPageText.
    const wchar_t* key;
    // The position is in left-page coordinates, like the layout constants below. There is no
    // height, because page texts get a fixed one.
    float x, y, width, fontSize, rotation;
    // No alpha here: BuildPage keeps the one the text has when it is recoloured.
    int r, g, b;
};

// The movie part of a page. A null movie marks a page with a plain picture, and both BuildPage and
// ListPageContent test that pointer alone.
struct Replay {
    const wchar_t* movie;
    // Must not be null when a movie is given, because it is turned into a std::wstring; an empty
    // string stands for a movie without a soundtrack.
    const wchar_t* soundtrack;
    // Which subtitle list: 0 none, 1 the shore, 2 Dolores' house, 3 the Vasco residence.
    int subtitles;
};

// One page as data, from which BuildPage makes the objects and ListPageContent collects the
// resources. A new page needs only a new entry in kPages, unless it has an element that these
// fields cannot describe.
struct PageContent {
    // The number FindPage searches for; it is not the entry's index in the table.
    int note;
    const wchar_t* title;
    // In the order they are placed, top to bottom; the first is the main text and gets the larger
    // font. An initializer_list does not own its elements, so these last because kPages itself is
    // static; a PageContent built elsewhere and kept would need the same care.
    std::initializer_list<const wchar_t*> texts;
    // Used as the thumbnail when the page has a movie, otherwise as the picture itself.
    const wchar_t* picture;
    Replay replay;
    // May be empty. They are created in this order after the picture, so a later one lies over an
    // earlier one where they overlap.
    std::initializer_list<Scribble> scribbles;
};

constexpr Replay kNoReplay{nullptr, nullptr, 0};

// Layout of a standard page (left-page coordinates).
constexpr float kPageTextX = 406.0f, kPageTextY = 473.0f, kPageTextWidth = 334.0f, kPageTextSize = 15.0f;
// One size serves as both width and height, so pictures without a movie are shown square.
constexpr float kPagePictureX = 419.0f, kPagePictureY = 295.0f, kPagePictureSize = 282.0f;
// The movie thumbnail has its own, taller frame, 286 by 312 against 282 by 282 for a plain
// picture.
constexpr float kThumbX = 418.0f, kThumbY = 280.0f, kThumbWidth = 286.0f, kThumbHeight = 312.0f;
// Screen coordinates, not page coordinates: AddPageMovie hands them on without PagePoint, so the
// movie plays in the same place wherever the page lies.
constexpr float kMovieX = 640.0f, kMovieY = 360.0f, kMovieWidth = 1280.0f, kMovieHeight = 640.0f;
// Replaces the ink font that AddPageText has already set on a scribble.
constexpr const wchar_t* kScribbleFont = L"FONT_GEORGIA18";

// Extra texts of a page that has no scribbles of its own go one under the other below the main text.
constexpr float kExtraTextStep = 34.0f;

// Looked up by note number, so gaps are allowed: there is no note 44, and note 45 sits at index
// 44. Numbers must stay unique, since the search stops at the first match. Entries may share
// resources, as notes 7 and 12 do with their movie, soundtrack and subtitles. An entry with a
// movie must also name the subtitle list that belongs to it, or 0 for none.
const PageContent kPages[] = {
    {0,
     L"journal_fragments_of_memories_title",
     {L"journal_fragments_of_memories_text"},
     L"IMAGE_journal_fragments_of_memories_f",
     kNoReplay,
     {}},
    {1,
     L"journal_reflection_in_water_title",
     {L"journal_reflection_in_water_text"},
     L"IMAGE_journal_reflection_in_water_f",
     {L"Res/Scenes/CH1-Shore/VIDEO/Child_Memory.ogv", L"Res/Sounds/Music/movies/Child_Memory.ogg", 1},
     {}},
    {2,
     L"journal_chids_album_title",
     {L"journal_chids_album_text"},
     L"IMAGE_journal_chids_album_f",
     kNoReplay,
     {}},
    {3,
     L"journal_dam_bridge_title",
     {L"journal_dam_bridge_text"},
     L"IMAGE_journal_dam_bridge_f",
     {L"Res/Scenes/CH1-Dam/video/CH1-Dam.ogv", L"Res/Sounds/Music/movies/CH1-Dam.ogg", 0},
     {}},
    {4,
     L"journal_dolores_in_danger_title",
     {L"journal_dolores_in_danger_text"},
     L"IMAGE_journal_dolores_in_danger_f",
     kNoReplay,
     {}},
    {5,
     L"journal_newspaper_title",
     {L"journal_newspaper_text"},
     L"IMAGE_journal_newspaper_f",
     kNoReplay,
     {{L"journal_newspaper_text2", 360.0f, 200.0f, 120.0f, 14.0f, -8.0f, 40, 30, 20},
      {L"journal_newspaper_text1", 470.0f, 230.0f, 110.0f, 12.0f, 6.0f, 60, 20, 10},
      {L"journal_newspaper_text3", 380.0f, 360.0f, 130.0f, 11.0f, -3.0f, 30, 30, 30},
      {L"journal_newspaper_text4", 480.0f, 380.0f, 100.0f, 9.0f, 12.0f, 90, 20, 20}}},
    {6,
     L"journal_sea_people_title",
     {L"journal_sea_people_text"},
     L"IMAGE_journal_sea_people_f",
     kNoReplay,
     {{L"journal_sea_people_text1", 340.0f, 190.0f, 120.0f, 14.0f, -12.0f, 20, 40, 90},
      {L"journal_sea_people_text2", 500.0f, 250.0f, 110.0f, 13.0f, 8.0f, 20, 40, 90},
      {L"journal_sea_people_text3", 420.0f, 400.0f, 140.0f, 12.0f, -4.0f, 20, 40, 90}}},
    {7,
     L"journal_dolores_kidnapped_title",
     {L"journal_dolores_kidnapped_text"},
     L"IMAGE_journal_dolores_kidnapped_f",
     {L"Res/Scenes/CH1-DoloresHouse/video/CH1-DoloresHouse.ogv",
      L"Res/Sounds/Music/movies/CH1-DoloresHouse.ogg", 2},
     {}},
    {8,
     L"journal_memories_of_dolores_title",
     {L"journal_memories_of_dolores_text"},
     L"IMAGE_journal_memories_of_dolores_f",
     kNoReplay,
     {{L"journal_memories_of_dolores_text1", 430.0f, 410.0f, 160.0f, 16.0f, 4.0f, 110, 30, 40}}},
    {9,
     L"journal_doloress_writing_title",
     {L"journal_doloress_writing_text"},
     L"IMAGE_journal_doloress_writing_f",
     kNoReplay,
     {{L"journal_doloress_writing_text1", 420.0f, 300.0f, 200.0f, 18.0f, -6.0f, 50, 30, 80}}},
    {10,
     L"journal_fire_in_vascos_mansion_title",
     {L"journal_fire_in_vascos_mansion_text"},
     L"IMAGE_journal_fire_in_vascos_mansion_f",
     {L"Res/Scenes/CH1-VascoResidence/video/evil_man.ogv", L"Res/Sounds/Music/movies/evil_man.ogg", 3},
     {}},
    {11,
     L"journal_lost_memories_title",
     {L"journal_lost_memories_text"},
     L"IMAGE_journal_lost_memories_f",
     kNoReplay,
     {}},
    {12,
     L"journal_vasco_drags_dolores_into_the_house_title",
     {L"journal_vasco_drags_dolores_into_the_house_text"},
     L"IMAGE_journal_dolores_into_the_house_f",
     {L"Res/Scenes/CH1-DoloresHouse/video/CH1-DoloresHouse.ogv",
      L"Res/Sounds/Music/movies/CH1-DoloresHouse.ogg", 2},
     {}},
    {13,
     L"journal_vasco_drags_dolphin_in_a_cage_title",
     {L"journal_vasco_drags_dolphin_in_a_cage_text"},
     L"IMAGE_journal_dolphin_in_a_cage_f",
     {L"Res/Scenes/CH1-FishingVillage/video/Dolfin_trap_COmp3.ogv",
      L"Res/Sounds/Music/movies/Dolfin_trap_COmp3.ogg", 0},
     {}},
    {14,
     L"journal_vasco_drags_raft_floats_toward_title",
     {L"journal_vasco_drags_raft_floats_toward_text"},
     L"IMAGE_journal_dolphin_raft_floats_toward_f",
     {L"Res/Scenes/CH1-FishingVillage/video/broken_bridge.ogv", L"Res/Sounds/Music/movies/broken_bridge.ogg",
      0},
     {}},
    {15,
     L"JOURNAL_CH1_SHIP_HOUSE_CHEST_TITLE",
     {L"JOURNAL_CH1_SHIP_HOUSE_CHEST_TEXT", L"JOURNAL_CH1_SHIP_HOUSE_CHEST_TEXT2"},
     L"IMAGE_journal_ship_house_chest_f",
     kNoReplay,
     {}},
    {16,
     L"JOURNAL_CH1_DOLORES_HOUSE_OSMINOZEK_TITLE",
     {L"JOURNAL_CH1_DOLORES_HOUSE_OSMINOZEK_TEXT", L"JOURNAL_CH1_DOLORES_HOUSE_OSMINOZEK_TEXT2"},
     L"IMAGE_journal_dolores_house_osminog_f",
     kNoReplay,
     {}},
    {17,
     L"JOURNAL_CH2_ALPENIST_DIARY_TITLE",
     {L"JOURNAL_CH2_ALPENIST_DIARY_TEXT"},
     L"IMAGE_journal_2_Alpenist_diary_f",
     kNoReplay,
     {}},
    {18,
     L"JOURNAL_CH2_ANCIENT_CRYPTEX_TITLE",
     {L"JOURNAL_CH2_ANCIENT_CRYPTEX_TEXT", L"JOURNAL_CH2_ANCIENT_CRYPTEX_TEXT2"},
     L"IMAGE_journal_2_Ancient_Cryptex_f",
     kNoReplay,
     {}},
    {19,
     L"JOURNAL_CH2_ANCIENT_PAINTINGS_TITLE",
     {L"JOURNAL_CH2_ANCIENT_PAINTINGS_TEXT"},
     L"IMAGE_journal_2_Ancient_paintings_f",
     kNoReplay,
     {}},
    {20,
     L"JOURNAL_CH2_COMPETITION_WITH_VASCO_TITLE",
     {L"JOURNAL_CH2_COMPETITION_WITH_VASCO_TEXT"},
     L"IMAGE_journal_2_Competition_with_Vasco_f",
     kNoReplay,
     {}},
    {21,
     L"JOURNAL_CH2_EXPLORER_WRITINGS_TITLE",
     {L"JOURNAL_CH2_EXPLORER_WRITINGS_TEXT"},
     L"IMAGE_journal_2_Explorer_writings_f",
     kNoReplay,
     {}},
    {22,
     L"JOURNAL_CH2_FIRST_DATE_TITLE",
     {L"JOURNAL_CH2_FIRST_DATE_TEXT"},
     L"IMAGE_journal_2_First_date_f",
     kNoReplay,
     {}},
    {23,
     L"JOURNAL_CH2_GRANDMOTHER_DIARY_TITLE",
     {L"JOURNAL_CH2_GRANDMOTHER_DIARY_TEXT"},
     L"IMAGE_journal_2_Grandmother_diary_f",
     kNoReplay,
     {}},
    {24,
     L"JOURNAL_CH2_LOST_MEMORIES_TITLE",
     {L"JOURNAL_CH2_LOST_MEMORIES_TEXT"},
     L"IMAGE_journal_2_Lost_memories_f",
     kNoReplay,
     {}},
    {25,
     L"JOURNAL_CH2_VELKOR_CHILDHOOD_TITLE",
     {L"JOURNAL_CH2_VELKOR_CHILDHOOD_TEXT"},
     L"IMAGE_journal_2_Velor_childhood_f",
     kNoReplay,
     {}},
    {26,
     L"JOURNAL_CH2_MEDALLION_LITTLE_DOLORES_TITLE",
     {L"JOURNAL_CH2_MEDALLION_LITTLE_DOLORES_TEXT"},
     L"IMAGE_journal_2_Medallion_little_Dolores_f",
     kNoReplay,
     {}},
    {27,
     L"JOURNAL_CH2_PILOT_LOG_TITLE",
     {L"JOURNAL_CH2_PILOT_LOG_TEXT", L"JOURNAL_CH2_PILOT_LOG_TEXT2"},
     L"IMAGE_journal_2_Pilot_log_f",
     kNoReplay,
     {}},
    {28,
     L"JOURNAL_CH2_ROCKSLIDE_TITLE",
     {L"JOURNAL_CH2_ROCKSLIDE_TEXT"},
     L"IMAGE_journal_2_Rockslide_f",
     kNoReplay,
     {}},
    {29,
     L"JOURNAL_CH2_MOUNTING_PATH_BLOCKAGE_TITLE",
     {L"JOURNAL_CH2_MOUNTING_PATH_BLOCKAGE_TEXT", L"JOURNAL_CH2_MOUNTING_PATH_BLOCKAGE_TEXT2"},
     L"IMAGE_journal_2_mounting_path_blockage_f",
     kNoReplay,
     {}},
    {30,
     L"JOURNAL_CH3_AWAKENING_TITLE",
     {L"JOURNAL_CH3_AWAKENING_TEXT"},
     L"IMAGE_journal_3_Awakening_f",
     kNoReplay,
     {}},
    {31,
     L"JOURNAL_CH3_CONVERSATION_WITH_ELDER_TITLE",
     {L"JOURNAL_CH3_CONVERSATION_WITH_ELDER_TEXT"},
     L"IMAGE_journal_3_Conversation_with_elder_f",
     kNoReplay,
     {}},
    {32,
     L"JOURNAL_CH3_FARWATER_TITLE",
     {L"JOURNAL_CH3_FARWATER_TEXT"},
     L"IMAGE_journal_3_Farwater_f",
     kNoReplay,
     {}},
    {33,
     L"JOURNAL_CH3_HINT_TO_PROJECTOR_TITLE",
     {L"JOURNAL_CH3_HINT_TO_PROJECTOR_TEXT"},
     L"IMAGE_journal_3_Hint_to_projector_f",
     kNoReplay,
     {}},
    {34,
     L"JOURNAL_CH3_MEMORIES_OF_AQUAPOLIS_TITLE",
     {L"JOURNAL_CH3_MEMORIES_OF_AQUAPOLIS_TEXT"},
     L"IMAGE_journal_3_Memories_of_Aquapolis_f",
     kNoReplay,
     {}},
    {35,
     L"JOURNAL_CH3_MUSEUM_DVERTISEMENT_TITLE",
     {L"JOURNAL_CH3_MUSEUM_DVERTISEMENT_TEXT"},
     L"IMAGE_journal_3_Museum_dvertisement_f",
     kNoReplay,
     {}},
    {36,
     L"JOURNAL_CH3_RESTORED_MEMORY_TITLE",
     {L"JOURNAL_CH3_RESTORED_MEMORY_TEXT"},
     L"IMAGE_journal_3_Restored_memory_f",
     kNoReplay,
     {}},
    {37,
     L"JOURNAL_CH3_SAVING_OF_DOLORES_TITLE",
     {L"JOURNAL_CH3_SAVING_OF_DOLORES_TEXT"},
     L"IMAGE_journal_3_Saving_of_Dolores_f",
     kNoReplay,
     {}},
    {38,
     L"JOURNAL_CH3_SCROLLS_OF_AQUAPOLIS_TITLE",
     {L"JOURNAL_CH3_SCROLLS_OF_AQUAPOLIS_TEXT"},
     L"IMAGE_journal_3_Scrolls_of_Aquapolis_f",
     kNoReplay,
     {}},
    {39,
     L"JOURNAL_CH3_STEALING_THE_SOURCE_TITLE",
     {L"JOURNAL_CH3_STEALING_THE_SOURCE_TEXT"},
     L"IMAGE_journal_3_Stealing_the_Source_f",
     kNoReplay,
     {}},
    {40, L"JOURNAL_CH3_VASCO_TITLE", {L"JOURNAL_CH3_VASCO_TEXT"}, L"IMAGE_journal_3_Vasco_f", kNoReplay, {}},
    {41,
     L"JOURNAL_CH3_VASCO_PLANS_TITLE",
     {L"JOURNAL_CH3_VASCO_PLANS_TEXT"},
     L"IMAGE_journal_3_Vasco_plans_f",
     kNoReplay,
     {}},
    {42,
     L"JOURNAL_CH3_VASCO_RUNS_SHIP_TITLE",
     {L"JOURNAL_CH3_VASCO_RUNS_SHIP_TEXT"},
     L"IMAGE_journal_3_Vasco_runs_ship_f",
     kNoReplay,
     {}},
    {43,
     L"JOURNAL_CH3_ANCESTRAL_HALL_DECODER_TITLE",
     {L"JOURNAL_CH3_ANCESTRAL_HALL_DECODER_TEXT"},
     L"IMAGE_journal_3_ancestral_hall_decoder_f",
     kNoReplay,
     {}},
    {45,
     L"JOURNAL_CE_BATHYSCAPHE_VASCO_TITLE",
     {L"JOURNAL_CE_BATHYSCAPHE_VASCO_TEXT"},
     L"IMAGE_journal_ce_bathyscaphe_vasco_f",
     kNoReplay,
     {}},
    {46,
     L"JOURNAL_CE_DIARY_VASCO_TITLE",
     {L"JOURNAL_CE_DIARY_VASCO_TEXT_1", L"JOURNAL_CE_DIARY_VASCO_TEXT"},
     L"IMAGE_journal_ce_diary_vasco_f",
     kNoReplay,
     {}},
    {47,
     L"JOURNAL_CE_ANCIENT_RECORDS_TITLE",
     {L"JOURNAL_CE_ANCIENT_RECORDS_TEXT"},
     L"IMAGE_journal_ce_ancient_records_f",
     kNoReplay,
     {}},
    {48,
     L"JOURNAL_CE_NOTES_VELKOR_TITLE",
     {L"JOURNAL_CE_NOTES_VELKOR_TEXT_1", L"JOURNAL_CE_NOTES_VELKOR_TEXT_2", L"JOURNAL_CE_NOTES_VELKOR_TEXT"},
     L"IMAGE_journal_ce_notes_velkor_f",
     kNoReplay,
     {}},
    {49,
     L"JOURNAL_CE_NOTES_VASCO_TITLE",
     {L"JOURNAL_CE_NOTES_VASCO_TEXT", L"JOURNAL_CE_NOTES_VASCO_TEXT_1"},
     L"IMAGE_journal_ce_notes_vasco_f",
     kNoReplay,
     {}},
    {50,
     L"JOURNAL_CE_INSTRUCTIONS_LAMP_TITLE",
     {L"JOURNAL_CE_NOTES_VASCO_TEXT"},
     L"IMAGE_journal_ce_instructions_lamp_f",
     kNoReplay,
     {}},
    {51,
     L"JOURNAL_CE_DISTURBED_REST_TITLE",
     {L"JOURNAL_CE_DISTURBED_REST_TEXT"},
     L"IMAGE_journal_ce_disturbed_rest_f",
     kNoReplay,
     {}},
    {52,
     L"JOURNAL_CE_HELP_VASCO_TITLE",
     {L"JOURNAL_CE_HELP_VASCO_TEXT"},
     L"IMAGE_journal_ce_help_vasco_f",
     kNoReplay,
     {}},
    {53,
     L"JOURNAL_CE_CONVERSATION_WITH_VASCO_TITLE",
     {L"JOURNAL_CE_CONVERSATION_WITH_VASCO_TEXT"},
     L"IMAGE_journal_ce_conversation_with_vasco_f",
     kNoReplay,
     {}},
    {54,
     L"JOURNAL_CE_TALK_WITH_YOUR_CHILD_TITLE",
     {L"JOURNAL_CE_TALK_WITH_YOUR_CHILD_TEXT"},
     L"IMAGE_journal_ce_talk_with_your_child_f",
     kNoReplay,
     {}},
    {55,
     L"JOURNAL_CE_SCROLL_ABOUT_BEING_TITLE",
     {L"JOURNAL_CE_SCROLL_ABOUT_BEING_TEXT", L"JOURNAL_CE_SCROLL_ABOUT_BEING_TEXT_1"},
     L"IMAGE_journal_ce_scroll_about_being_f",
     kNoReplay,
     {}},
    {56,
     L"JOURNAL_CE_HILD_IN_DANGER_TITLE",
     {L"JOURNAL_CE_HILD_IN_DANGER_TEXT"},
     L"IMAGE_journal_ce_child_in_danger_f",
     {L"Res/Scenes/CE-AquapolisCenter/video/CE_Child.ogv", L"Res/Sounds/Music/ambients2/CE_Child.ogg", 0},
     {}},
    {57,
     L"JOURNAL_CE_EVIL_IN_THE_WINDOW_TITLE",
     {L"JOURNAL_CE_EVIL_IN_THE_WINDOW_TEXT"},
     L"IMAGE_journal_ce_evil_in_window_f",
     {L"Res/Scenes/CE-AncestralHall/video/evil_in_window.ogv",
      L"Res/Sounds/Music/ambients2/evil_in_window.ogg", 0},
     {}},
    {58,
     L"JOURNAL_CE_SUBMARINE_AGAINST_KRAKEN_TITLE",
     {L"JOURNAL_CE_SUBMARINE_AGAINST_KRAKEN_TEXT"},
     L"IMAGE_journal_ce_submarine_against_kraken_f",
     {L"Res/Scenes/CE-CitySquare/video/vasco_and_kraken.ogv",
      L"Res/Sounds/Music/ambients2/CE_Final_part1.ogg", 0},
     {}},
    {59,
     L"JOURNAL_CE_KRAKEN_ATTACK_TITLE",
     {L"JOURNAL_CE_KRAKEN_ATTACK_TEXT"},
     L"IMAGE_journal_ce_kraken_attack_f",
     {L"Res/Scenes/CE-VascoRoom-SafeMG/video/video.ogv", L"Res/Sounds/Music/ambients2/CE_Final_part2.ogg", 0},
     {}},
};

// Returns null for a number without an entry, such as 44. The pointer leads into the static table,
// so it stays valid and nobody has to free it.
const PageContent* FindPage(int note) {
    for (const PageContent& page : kPages)
        if (page.note == note) return &page;
    return nullptr;
}

// Builds a fresh list on each call. The second value of a line is its duration in seconds, which
// decides when the next line comes.
std::vector<MonologLine> SubtitlesOf(int list) {
    switch (list) {
    case 1:
        // The first three lines take 8.5 + 2.4 + 6.8 = 17.7 s. The last one is given 1000 s, so it
        // stays until the end of the movie skips the monologue.
        return {{L"TT_C1_SHORE_CUT_CHILD_IN_A_POOL", 8.5f, 5.0f, false, 0.5f},
                {L"TT_C1_SHORE_CUT_CHILD_ALBUM", 2.4f, -1.0f, false, -1.0f},
                {L"TT_C1_SHORE_CUT_CHILD_ALBUM_VASCO_MON", 6.8f, 8.0f, false, -1.0f},
                {L"TT_C1_SHORE_CUT_VASCO_GO", 1000.0f, -1.0f, false, -1.0f}};
    case 2:
        // These two lines end after 13 + 15 = 28 s; if the movie is still running then, the blank
        // line added by JournalMovie takes over.
        return {{L"TT_CH1_DOLORES_HOUSE_CS_TEXT", 13.0f, 12.0f, false, -1.0f},
                {L"TT_CH1_DOLORES_HOUSE_CS_TEXT_2", 15.0f, 5.0f, false, -1.0f}};
    case 3:
        // A single line held for 1000 s, so in practice the movie's end takes it off the screen.
        return {{L"BB_CH1_VASCO_RESIDENCE_EVIL_VASCO", 1000.0f, 8.0f, true, 6.5f}};
    default:
        // Zero and unknown numbers give no subtitles; the movie still plays, because JournalMovie
        // adds its own closing line.
        return {};
    }
}

std::wstring PageLookUp(const std::wstring& key) {
    StringManager* strings = AppServices::GetStringManager();
    // Without a string manager the text is simply empty, so the page can still be built.
    return strings != nullptr ? strings->GetString(key) : std::wstring();
}

// The brown ink of the journal's pages.
void ApplyJournalInk(TextML* text, float fontSize) {
    text->SetColor(69, 27, 8, 255);
    // The size is only a starting value for page texts: BuildPage changes it afterwards for main
    // texts, extra texts and scribbles.
    text->SetFont(L"FONT_Georgia32", fontSize);
    text->SetAlignment(1);
    // A slight tilt shared by titles and texts; scribbles replace it with their own angle.
    text->SetRotation(-2.5f);
}

} // namespace

// ---- Page elements ----

Journal::PageContentList Journal::ListPageContent() {
    // Collects what the pages use, walking the same table as BuildPage, so the two agree without a
    // second list to maintain. The one exception is an image that BuildPage names directly.
    PageContentList list;
    // Keeps the order of first use and drops repeats by a linear search, which is enough for lists
    // of this length. Notes 7 and 12, for example, add their shared movie and soundtrack once.
    auto addOnce = [](std::vector<std::wstring>& to, const std::wstring& value) {
        for (const std::wstring& v : to)
            if (v == value) return;
        to.push_back(value);
    };
    // This picture is named in BuildPage for note 48 and not in the table, so it has to be listed
    // by hand. Another picture hard-coded there would need the same.
    addOnce(list.images, L"IMAGE_journal_ce_notes_velkor_textpatch_f");
    for (const PageContent& page : kPages) {
        addOnce(list.images, page.picture);
        addOnce(list.texts, page.title);
        for (const wchar_t* key : page.texts)
            addOnce(list.texts, key);
        for (const Scribble& s : page.scribbles)
            addOnce(list.texts, s.key);
        // Only the replay's resources are skipped for a page without a movie; its picture and
        // texts have been added above.
        if (page.replay.movie == nullptr) continue;
        addOnce(list.movies, page.replay.movie);
        addOnce(list.soundtracks, page.replay.soundtrack);
        // The blank closing line is not among these, since JournalMovie appends it to its own
        // copy.
        for (const MonologLine& line : SubtitlesOf(page.replay.subtitles))
            addOnce(list.texts, line.textKey);
    }
    return list;
}

FPoint Journal::PagePoint(float x, float y, bool leftPage) const {
    // Left-page coordinates are written for a page lying at kLeftOriginX and kLeftOriginY, so only
    // the difference to the current origin is added. If the page origin lies 100 to the right of
    // that, x 406 becomes 506; if it lies exactly there, x stays 406.
    if (leftPage) return FPoint{x + m_pageOriginX - kLeftOriginX, y + m_pageOriginY - kLeftOriginY};
    // Otherwise x and y are plain offsets from the page origin: an x of 50 lands 50 to the right
    // of it.
    return FPoint{x + m_pageOriginX, y + m_pageOriginY};
}

TextML* Journal::AddPageTitle(const std::wstring& key) {
    // In the scene before its font is set, as every text of the pages.
    auto* title = new TextML(m_quenScene);
    title->SetSize(440.0f, 10.0f);
    // An offset from the page origin, added directly instead of through PagePoint.
    title->SetPosition(m_pageOriginX + 210.0f, m_pageOriginY + 34.0f);
    m_quenScene->AddToRender(title, m_guiLevel);
    ApplyJournalInk(title, 24.0f);
    title->SetSpacing(1.0f);
    // The title is given the key itself, while page texts are given the string already looked up.
    title->SetTextId(key);
    // Each of these helpers records what it creates here, so the list holds the page's elements in
    // order of creation.
    m_pageObjects.push_back(title);
    return title;
}

TextML* Journal::AddPageText(const std::wstring& key, float x, float y, float width, bool leftPage) {
    // Only the look-up happens here; placing and fading are left to AddPageTextObject, which also
    // accepts a text that has no key.
    return AddPageTextObject(PageLookUp(key), x, y, width, leftPage);
}

TextML* Journal::AddPageTextObject(const std::wstring& text, float x, float y, float width, bool leftPage) {
    auto* obj = new TextML(m_quenScene);
    obj->SetSize(width, 10.0f);
    // Converted once, when the text is made; a later change of the page origin does not move it.
    const FPoint p = PagePoint(x, y, leftPage);
    obj->SetPosition(p.x, p.y);
    obj->SetAlpha(0);
    m_quenScene->AddToRender(obj, m_guiLevel);
    // The default look. Callers that want another size, colour or angle set it on the returned
    // object, and must do so after this call, or the ink would overwrite it.
    ApplyJournalInk(obj, 18.0f);
    obj->SetText(text);
    // Uses m_fadeTime like the pictures and thumbnails, so the elements of a page appear at the
    // same pace.
    obj->FadeTo(255, m_fadeTime, Linear);
    m_pageObjects.push_back(obj);
    return obj;
}

AnimSprite* Journal::AddPageImage(const std::wstring& imageId, float x, float y, float width, float height,
                                  bool leftPage) {
    // The image is requested before the sprite is given its name; without a resource manager this
    // step is left out.
    if (ResourceManager* resources = AppServices::GetResourceManager())
        resources->GetImageLoadOnRender(imageId, nullptr);
    auto* picture = new AnimSprite(m_quenScene);
    picture->SetImage(imageId);
    picture->SetSize(width, height);
    const FPoint p = PagePoint(x, y, leftPage);
    picture->SetPosition(p.x, p.y);
    // Made transparent before it enters the scene, so the picture does not flash at full strength
    // before its fade begins.
    picture->SetAlpha(0);
    m_quenScene->AddToRender(picture, m_guiLevel);
    picture->FadeTo(255, m_fadeTime, Linear);
    m_pageObjects.push_back(picture);
    return picture;
}

Journal::JournalMovie* Journal::AddPageMovie(const std::wstring& thumbnailId, float x, float y, float width,
                                             float height, float movieX, float movieY, float movieWidth,
                                             float movieHeight, const std::wstring& moviePath,
                                             const std::wstring& soundtrackPath,
                                             const std::vector<MonologLine>& lines) {
    // Only the thumbnail is moved with the page, and it is always placed in left-page coordinates;
    // the movie rectangle passes through unchanged.
    const FPoint p = PagePoint(x, y, true);
    // JournalMovie adds itself to the scene and starts its own fade, so neither is done here as it
    // is in the other helpers.
    auto* replay =
        new JournalMovie(m_quenScene, m_guiLevel, m_fadeTime, thumbnailId, p.x, p.y, width, height, movieX,
                         movieY, movieWidth, movieHeight, moviePath, soundtrackPath, lines);
    // Only the replay is recorded. Its movie object and arrow are attached to it and are reached
    // through it.
    m_pageObjects.push_back(replay);
    return replay;
}

// ---- Building a page ----

void Journal::BuildPage(int note) {
    // This method only adds elements and does not clear m_pageObjects, so the elements of an
    // earlier page have to be gone before it is called.
    const PageContent* page = FindPage(note);
    // A note without an entry adds nothing at all, not even a title.
    if (page == nullptr) return;
    // The order from here on is also the drawing order: title, patch, texts, picture or movie,
    // scribbles.
    AddPageTitle(page->title);
    if (note == 48)
        AddPageImage(L"IMAGE_journal_ce_notes_velkor_textpatch_f", kPageTextX, kPageTextY + 30.0f, 334.0f,
                     150.0f, true);
    // Starts at the main text's line and moves down one step per text. Note 48 has three, which
    // land at 473, 507 and 541.
    float textY = kPageTextY;
    for (const wchar_t* key : page->texts) {
        TextML* text = AddPageText(key, kPageTextX, textY, kPageTextWidth, true);
        // The comparison is exact because textY still holds the very same constant on the first
        // pass. The main text gets size 15, each later one 13.
        text->SetFontSize(textY == kPageTextY ? kPageTextSize : kPageTextSize - 2.0f);
        textY += kExtraTextStep;
    }
    // A page has either a replay or a plain picture. Both show the same image, but the replay's
    // thumbnail can be clicked.
    if (page->replay.movie != nullptr)
        AddPageMovie(page->picture, kThumbX, kThumbY, kThumbWidth, kThumbHeight, kMovieX, kMovieY,
                     kMovieWidth, kMovieHeight, page->replay.movie, page->replay.soundtrack,
                     SubtitlesOf(page->replay.subtitles));
    else
        AddPageImage(page->picture, kPagePictureX, kPagePictureY, kPagePictureSize, kPagePictureSize, true);
    // Comes after the picture, because the scribbles would otherwise be hidden under it.
    for (const Scribble& s : page->scribbles) {
        TextML* text = AddPageText(s.key, s.x, s.y, s.width, true);
        // These three settings override the ink that AddPageText applied. The first scribble of
        // note 5, for example, ends at size 14 and an angle of -8 instead of 18 and -2.5.
        text->SetFont(kScribbleFont, s.fontSize);
        // The current alpha is passed back in, so only the colour changes.
        text->SetColor(s.r, s.g, s.b, text->GetColor().a);
        text->SetRotation(s.rotation);
    }
}

} // namespace Tide
