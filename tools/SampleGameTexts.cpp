// The sample tree's part for the texts the game's code names: the message line's remarks, the
// wrong-item lines, the conversations and the tutorial's question of chapter 1, and a name for every
// inventory item (the item-received window and the panel's hint label show it).
#include "tools/SampleDataWriter.h"
#include "tools/SampleNames.h"
#include "tools/SamplePart.h"
#include "tools/SampleSceneDescription.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace sampledata {

namespace {

// One line of the table below: the id a text is looked up by and the words shown for it. It is a
// plain aggregate of two pointers, so the table can be brace-initialised as constant data. The
// pointers refer to string literals, which live as long as the program, so nothing here owns or
// frees memory. Neither may be null, because AddGameTexts reads both as C strings without testing
// them.
struct GameText {
    // Written into the id attribute exactly as it stands, without escaping, so a key must not hold
    // a double quote, an ampersand or a less-than sign. Case and hyphens are part of the key: the
    // table mixes forms such as "bb_this_wont_help", "BB_C1_SHORE_STONES_CLICK" and
    // "BB_CH1-MUSEUM_DOOR_OPEN_CU", and nothing here brings them to one spelling.
    const char* key;
    // Plain words, not XML. AddGameTexts passes them through xmlEscape when it writes them, so
    // quotation marks, as in the newspaper headline, are typed here as ordinary characters. An
    // entity typed by hand would be escaped a second time and show up as its raw letters.
    const char* text;
};

// The array takes its length from its initialisers and AddGameTexts walks the whole of it, so
// adding a text means adding a row and nothing else. Rows are written in this order and are not
// checked for repeats: two rows with one key would give two elements with the same id. A long text
// may be split into adjacent literals, which the compiler joins without a space, so the gap
// between words has to stand inside one of them, as after "Click a piece to" in the mermaid's row.
const GameText kGameTexts[] = {
    // The generic remarks the harder modes show instead of a scene's own wrong-item and take-item lines.
    {"CLICK_HINT_WRONG_ITEM0", "That does not work."},
    {"CLICK_HINT_WRONG_ITEM1", "Not with that."},
    {"CLICK_HINT_WRONG_ITEM2", "Something else is needed here."},
    {"CLICK_HINT_WRONG_ITEM3", "That will not help."},
    {"CASUAL_TAKE_ITEM1", "I can take that."},
    {"CASUAL_TAKE_ITEM2", "That could be useful."},
    {"CASUAL_TAKE_ITEM3", "I will keep that."},
    {"CH1_CityOutscirts_MermaidMG", "Put the pieces of the mermaid back in their places. Click a piece to "
                                    "pick it up, click again to put it down."},
    {"CH1_FishingVillage_DolphinCage_MiniGame",
     "Open the dolphin's cage: turn the rings until every mark lines up with the arrow."},
    {"CH1_FISHERMAN_ROOM_NEWSPAPER_CU_CUT_SCENE",
     "The newspaper tells of a ship lost in the storm. The same storm..."},
    {"TT_TUTORIAL_QUERY_DLG_TEXT", "Would you like to play with the tutorial?"},
    {"TT_C1_SHORE_FISHER_TALK1", "Washed up on my shore, were you? You look half drowned, stranger."},
    {"TT_C1_SHORE_FISHER_TALK1_b", "The storm took many boats last night. You are lucky to be alive."},
    {"TT_C1_SHORE_FISHER_TALK2", "The city lies past the dam. Nobody gets there without a boat these days."},
    {"TT_C1_SHORE_FISHER_TALK2_b", "Old Vasco might help you. He lives in the big house in town."},
    {"TT_C1_SHORE_FISHER_TALK2_2", "Mind the waves, and good luck to you."},
    {"TT_C2_HOUSESHIP_CUT_ALBUM1", "An old photograph: a ship leaving the harbour."},
    {"TT_C2_HOUSESHIP_CUT_ALBUM2", "A family standing on the deck, all smiling."},
    {"TT_C2_HOUSESHIP_CUT_ALBUM3", "A man holding the same medallion I found."},
    {"TT_C2_HOUSESHIP_CUT_ALBUM4", "The last page is torn out."},
    {"TT_CH1_VASCO_ROOM_DOLORES_SPEACK",
     "Vasco, this stranger carries the medallion. We must trust each other now."},
    {"TT_CH1_VASCO_ROOM_VASCO_BYE", "Go now, and come back when you know more."},
    {"TT_CH1_VASCO_ROOM_VASCO_SPEECH", "So you found the medallion. Then the old legend is true after all."},
    {"bb_its_not_what_i_need", "It's not what I need."},
    {"bb_there_is_an_item_missing_here", "There is an item missing here."},
    {"bb_this_wont_help", "This won't help."},
    {"bb_you_must_try_something_else", "I must try something else."},
    {"BB_C1_HOUSESHIP_ADD_ITEM_WINDMILL_CU", "Something is missing from this windmill."},
    {"BB_C1_HOUSESHIP_ADD_LADDER", "I need a ladder to get up there."},
    {"BB_C1_HOUSESHIP_ADD_MEDALLION_ALBUM_CU", "The album has a round hollow, the size of my medallion."},
    {"BB_C1_HOUSESHIP_ADD_SHAFT_ITEM_WINDMILL_CU", "The windmill needs a shaft to turn."},
    {"BB_C1_HOUSESHIP_ALBUM_CU_OPEN", "An old photo album with a lock on its cover."},
    {"BB_C1_HOUSESHIP_WINDMILL_CU_CHARGE_COMLATE", "The battery is charged."},
    {"BB_C1_HOUSESHIP_WINDMILL_CU_OPEN", "A little windmill that could charge a battery."},
    {"BB_C1_SHORE_ADD_STICK_BOX_CU", "A stick could pry this box open."},
    {"BB_C1_SHORE_ADD_STONE_BEFORE_STICK", "The stick needs something to rest on first."},
    {"BB_C1_SHORE_ADD_STONE_BOX_CU", "A stone under the stick would make a lever."},
    {"BB_C1_SHORE_BOX_CU_OPEN", "A heavy box, half buried in the sand."},
    {"BB_C1_SHORE_MEMORYES", "This shore... I remember something, but it slips away."},
    {"BB_C1_SHORE_PUDDLE_CU_OPEN", "Something glints at the bottom of the puddle."},
    {"BB_C1_SHORE_RADIO_CU_OPEN", "An old radio. It might still work."},
    {"BB_C1_SHORE_STONES_CLICK", "Just wet stones."},
    {"BB_CH1-MUSEUM_DOOR_EMPTY_CLICK", "The door is locked."},
    {"BB_CH1-MUSEUM_DOOR_OPEN_CU", "The museum door has a strange lock."},
    {"BB_CH1-MUSEUM_LEVER_NEEDED_EMPTY_CLICK", "A lever is missing here."},
    {"BB_CH1-MUSEUM_MACHINE_ADD_SOLID_GOLD", "The machine needs gold to mint a coin."},
    {"BB_CH1-MUSEUM_MACHINE_EMPTY_CLICK", "I can't start the machine with bare hands."},
    {"BB_CH1-MUSEUM_MACHINE_OPEN_CU", "An old coin press."},
    {"BB_CH1-MUSEUM_MOMENT_EMPTY_CLICK", "Not now."},
    {"BB_CH1-MUSEUM_RACK_ELSE_BEFORE_JACK_USED", "The rack has to be lifted first."},
    {"BB_CH1-MUSEUM_RACK_EMPTY_BEFORE_JACK_USED", "It is too heavy to lift by hand."},
    {"BB_CH1-MUSEUM_RACK_EMPTY_CLICK", "Nothing more to take here."},
    {"BB_CH1-MUSEUM_RACK_I_CANT_TAKE_DISK", "I can't take the disk like this."},
    {"BB_CH1-MUSEUM_RACK_MOMENT_BEFORE_JACK_USED", "The rack is stuck; a jack could lift it."},
    {"BB_CH1-MUSEUM_RACK_OPEN_CU", "A display rack with a record under it."},
    {"BB_CH1-MUSEUM_SHOWCASE_EMPTY_CLICK", "The glass is locked."},
    {"BB_CH1-MUSEUM_SHOWCASE_OPEN", "A showcase full of old treasures."},
    {"BB_CH1_CITYEMBANKMEN_CUT_SCENE", "Who is that woman at the window?"},
    {"BB_CH1_CITYEMBANKMEN_CUT_SCENE_2", "She has gone. I must find her house."},
    {"BB_CH1_CITYEMBANKMEN_GO_TO_BACK", "I can't leave yet."},
    {"BB_CH1_CITYEMBANKMEN_NEWSPAPER_OPEN_CU", "Yesterday's paper: \"Storm wrecks the harbour\"."},
    {"BB_CH1_CITYEMBANKMEN_OPEN_LOC", "The city at last."},
    {"BB_CH1_CITYEMBANKMEN_OPEN_LOC_AFTER_CUT_SCENE", "Now, where does she live?"},
    {"BB_CH1_CITYEMBANKMEN_STATUE_CLICK_EMPTY_CU", "The statue holds something in its hand."},
    {"BB_CH1_CITYEMBANKMEN_STATUE_OPEN_CU", "An old statue of a sailor."},
    {"BB_CH1_CITYEMBANKMEN_WINDOW_OPEN_CU", "The window is shuttered."},
    {"BB_CH1_CITYOUTSKIRTS_BOX_CLICK_EMPTY_CU", "The box will not open by hand."},
    {"BB_CH1_CITYOUTSKIRTS_BOX_OPEN_CU", "A sturdy old chest."},
    {"BB_CH1_CITYOUTSKIRTS_NEWSPAPER_OPEN_CU", "A notice: \"Museum closed until further notice\"."},
    {"BB_CH1_CITYOUTSKIRTS_SHOWCASE_CLICK_EMPTY_CU", "I can't reach through the glass."},
    {"BB_CH1_CITYOUTSKIRTS_SHOWCASE_OPEN_CU", "A shop window with a few odd things."},
    {"BB_CH1_CITYOUTSKIRTS_TICKET_OPEN_CU", "An old ticket to the museum."},
    {"BB_CH1_CITYOUTSKIRTS_WARNING_OPEN_CU", "A warning sign: \"Keep out\"."},
    {"BB_CH1_DAM_BRIDGE_CLOSED_CLICK", "The bridge is raised."},
    {"BB_CH1_DAM_CITY_CLICK", "The city is on the other side of the dam."},
    {"BB_CH1_DAM_DOLPHIN_OPEN", "The dolphin is waiting for me."},
    {"BB_CH1_DAM_LODGE_OPEN", "The keeper's lodge."},
    {"BB_CH1_DAM_ROPE_CLICK", "The rope is too tight to untie. I need to cut it."},
    {"BB_CH1_DOLORES_HOUSE_APP_OCTOPUS", "An octopus figure would fit here."},
    {"BB_CH1_DOLORES_HOUSE_APP_RING", "A ring would fit here."},
    {"BB_CH1_DOLORES_HOUSE_BUFFET_CU", "An old buffet with locked drawers."},
    {"BB_CH1_DOLORES_HOUSE_COMIX_P1", "A comic strip: a diver finds a sunken city."},
    {"BB_CH1_DOLORES_HOUSE_COMIX_P2", "The diver meets the people of the sea."},
    {"BB_CH1_DOLORES_HOUSE_COMIX_P3", "The last page is missing."},
    {"BB_CH1_DOLORES_HOUSE_GG_SPEACH", "Dolores? Is anyone at home?"},
    {"BB_CH1_DOLORES_HOUSE_PHOTO", "A photo of Dolores and Vasco together."},
    {"BB_CH1_DOLORES_HOUSE_PHOTO_CLICK", "They look happy in this picture."},
    {"BB_CH1_DOLORES_HOUSE_USE_MEDALLION", "The medallion might fit here."},
    {"BB_CH1_DOLORES_HOUSE_VALISE_CU", "A suitcase, packed in a hurry."},
    {"BB_CH1_DOLORES_HOUSE_VALISE_CU_DIARY", "Dolores's diary. She was afraid of something."},
    {"BB_CH1_DOLORES_HOUSE_WINDOW_CLICK", "The window looks out on the harbour."},
    {"BB_CH1_ENTRANCEVASKO_BOOMERANG_EMPTY_CLICK",
     "It is stuck up there. Something thrown could knock it down."},
    {"BB_CH1_ENTRANCEVASKO_CAN_EMPTY_CLICK", "An empty can."},
    {"BB_CH1_ENTRANCEVASKO_CAR_EMPTY_CLICK", "The car is locked."},
    {"BB_CH1_ENTRANCEVASKO_CAR_OPEN_CU", "An old car, long out of use."},
    {"BB_CH1_ENTRANCEVASKO_DOOR_EMPTY_CLICK", "The door does not open."},
    {"BB_CH1_ENTRANCEVASKO_DOOR_OPEN_CU", "Vasco's front door, with a strange lock."},
    {"BB_CH1_ENTRANCEVASKO_LETTER_OPEN_CU", "A letter for Vasco."},
    {"BB_CH1_ENTRANCEVASKO_RING_OPEN_CU", "A ring is stuck in the gate."},
    {"BB_CH1_FISHERMAN_ROOM_APP_ANHORS", "An anchor picture belongs here."},
    {"BB_CH1_FISHERMAN_ROOM_BED_CU", "The fisherman's bed."},
    {"BB_CH1_FISHERMAN_ROOM_CANT_USE_BOLTS", "The bolts are rusted tight."},
    {"BB_CH1_FISHERMAN_ROOM_NEWSPAPER_CU", "An old newspaper."},
    {"BB_CH1_FISHERMAN_ROOM_NICHE_CU", "A niche in the wall."},
    {"BB_CH1_FISHERMAN_ROOM_NO_FIRE_APPLYCATION", "There is no fire to use it on."},
    {"BB_CH1_FISHERMAN_ROOM_OVEN_CU", "The oven is cold."},
    {"BB_CH1_FISHERMAN_ROOM_SHEEP_CU", "A ship in a bottle."},
    {"BB_CH1_FISHERMAN_ROOM_USE_BOLT", "A bolt would fit here."},
    {"BB_CH1_FISHERMAN_ROOM_USE_CUFFLINKS", "The cufflinks might fit here."},
    {"BB_CH1_FISHERMAN_ROOM_USE_LADLE", "A ladle could reach it."},
    {"BB_CH1_FISHERMAN_ROOM_USE_NAVAJA", "A knife could cut this."},
    {"BB_CH1_FISHERMAN_ROOM_USE_NEWSPAPER", "Paper would help to light a fire."},
    {"BB_CH1_FISHERMAN_ROOM_USE_PART_BOOMERANG", "The boomerang is missing a part."},
    {"BB_CH1_FISHERMAN_ROOM_USE_WRENCH", "A wrench could loosen this."},
    {"BB_CH1_FISHERMAN_ROOM_USE_WRENCH_ON_BOOMERANG", "A wrench could fix the boomerang."},
    {"BB_CH1_FISHING_VILLAGE_AFTER_BATISKAF", "The bathyscaphe is gone."},
    {"BB_CH1_FISHING_VILLAGE_AFTER_EAGLE", "The eagle flew away."},
    {"BB_CH1_FISHING_VILLAGE_DOLPHIN_IN_CAGE", "The dolphin is locked in a cage!"},
    {"BB_CH1_FISHING_VILLAGE_DOLPHIN_IN_CHAPTER3", "The dolphin is free now."},
    {"BB_CH1_FISHING_VILLAGE_DOLPHIN_LOCKED", "The cage is locked."},
    {"BB_CH1_FISHING_VILLAGE_FORWARD_TP", "I can't go that way yet."},
    {"BB_CH1_FISHING_VILLAGE_ISINGLASS_NOT_TAKEN", "I still need the isinglass."},
    {"BB_CH1_FISHING_VILLAGE_PAINT_SET_CLICK", "A paint set would be useful here."},
    {"BB_CH1_FISHING_VILLAGE_PEARLS_NOT_TAKEN", "I still need the pearls."},
    {"BB_CH1_FISHING_VILLAGE_RIGHT_TP", "I can't go that way yet."},
    {"BB_CH1_FISHING_VILLAGE_USE_WHISTLE", "The whistle could call the dolphin."},
    {"BB_CH1_SMALLISLAND_AFTER_FIRST_BLASH_BK", "Where am I? The last thing I remember is the storm..."},
    {"BB_CH1_SMALLISLAND_DOLPHIN_CLICK", "A dolphin! If only I could call it closer."},
    {"BB_CH1_SMALLISLAND_ISLAND_CLICK", "Another island, too far to swim to."},
    {"BB_CH1_SMALLISLAND_SAND_CLICK", "Something is buried here. I need to dig."},
    {"BB_CH1_SMALLISLAND_SAND_CLICK_SPADE_WITH_SHELL",
     "The shell stuck to the shovel is in the way. I should clean it off first."},
    {"BB_CH1_SMALLISLAND_SHOVEL_CLICK", "A shovel with a shell stuck to it."},
    {"BB_CH1_SMALLISLAND_SHOVEL_OPEN", "A flat stone. I could clean something on it."},
    {"BB_CH1_SMALLISLAND_START", "I must find a way off this island."},
    {"BB_CH1_VASCO_RESIDENCE_AQUAPOLIS", "A painting of a city under the sea."},
    {"BB_CH1_VASCO_RESIDENCE_MADAM", "A portrait of a lady."},
    {"BB_CH1_VASCO_RESIDENCE_USE_KEY", "The lock needs a key."},
    {"BB_CH1_VASCO_RESIDENCE_USE_NAVAJA", "A knife could cut this."},
    {"BB_CH1_VASCO_RESIDENCE_USE_NET", "A net could catch it."},
    {"BB_CH1_VASCO_RESIDENCE_USE_POKER", "A poker could reach it."},
    {"BB_CH1_VASCO_RESIDENCE_VASCO_DOOR", "Vasco's study is locked."},
    {"BB_CH1_VASCO_ROOM_DIALOG_ABOUT_DIESEL", "The engine needs diesel to run."},
    {"BB_CH1_VASCO_ROOM_DIALOG_ABOUT_DIESEL_PART2", "Perhaps there is some in the harbour."},
    {"BB_CH1_VASCO_ROOM_DRAWINGS_CU_OPEN", "Vasco's drawings of strange machines."},
    {"BB_CH1_VASCO_ROOM_LIST_CU_OPEN", "A list of names, some crossed out."},
};

} // namespace

// Appends to out.strings in two passes: first the fixed table, then one name for each inventory
// item. The item ids are gathered into a set before any of them is written, because the same item
// can turn up in several sources. Only bare Text elements are added, with no enclosing element,
// and what out.strings already holds is kept. A second call on the same out would therefore write
// every entry again.
void AddGameTexts(SamplePartFiles& out) {
    // The first literal is wrapped in std::string because two character pointers cannot be joined
    // with +; from there on each + works on a string. The row "BB_C1_SHORE_STONES_CLICK" becomes
    // one indented line, a Text element with that id and "Just wet stones." as its content.
    for (const GameText& line : kGameTexts)
        out.strings += std::string("    <Text id=\"") + line.key + "\">" + xmlEscape(line.text) + "</Text>\n";

    // Every item the tree draws a picture for (the listed items and those the scenes' pick-up
    // objects give), and the ones written out above.
    std::set<std::string> items;
    // These ids go in first and do not depend on the scene descriptions, so they get their names
    // even if the folder below cannot be parsed. The set drops repeats: an id found here and again
    // in a scene still yields a single entry.
    for (const std::string& id : SampleItemsNamedInFull())
        items.insert(id);
    // Starts out empty and is filled by parseFolder; it is read only inside the block that a
    // successful parse opens.
    SampleSceneDescription description;
    // A false result is not treated as an error here. The block is skipped, nothing is taken from
    // the description, and the function goes on to write names for the ids already in the set. The
    // output is then shorter, so item names missing from the strings can be a sign that the scene
    // folder was not found or did not parse.
    if (description.parseFolder(SampleDataWriter::defaultSceneFolder())) {
        // The two iterators come from two separate calls of items(), so they form a valid range
        // only as long as both calls refer to the same stored container. If items() were changed
        // to return a fresh copy, the result would have to be kept in a local variable first.
        items.insert(description.items().begin(), description.items().end());
        auto pickUps = [&items](const std::vector<SampleSceneDescription::Object>& objects) {
            for (const SampleSceneDescription::Object& object : objects)
                if (object.kind == SampleSceneDescription::Object::kPickUp)
                    items.insert(SampleSceneDescription::itemOfPickUp(object.name));
        };
        // Close-ups keep object lists of their own, apart from their scene's, so both levels are
        // walked; with the scene's list alone, an item picked up only in a close-up would get no
        // name. The lambda holds the set by reference, so all these calls add to the same one. It
        // skips objects of other kinds and stores the item id that itemOfPickUp derives from the
        // object's name, not the name itself.
        for (const SampleSceneDescription::Scene& scene : description.scenes()) {
            pickUps(scene.objects);
            for (const SampleSceneDescription::CloseUp& closeUp : scene.closeUps)
                pickUps(closeUp.objects);
        }
    }
    // Removes a blank id, whichever source it came from; it would otherwise produce an entry whose
    // key is the bare prefix "INV_HINT_". Erasing a value that is not in the set does nothing, so
    // no test is needed. This has to come after the last insert and before the loop that writes.
    items.erase(std::string());
    // The set iterates in sorted order, so the output does not depend on the order in which scenes
    // or lists supplied the ids. The comparison goes character by character, which puts capitals
    // before small letters. Unlike the table's keys, these ids come from outside this function, so
    // the id is escaped as well as the name. An id KEY would be written under INV_HINT_KEY, with
    // whatever SampleItemName returns for KEY as its text.
    for (const std::string& id : items)
        out.strings +=
            "    <Text id=\"INV_HINT_" + xmlEscape(id) + "\">" + xmlEscape(SampleItemName(id)) + "</Text>\n";
}

} // namespace sampledata
