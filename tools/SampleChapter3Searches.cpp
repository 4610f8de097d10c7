// The part of the sample tree for chapter 3's searches in the sea hall, on the wharf and on the
// ancestors' table: the names of the table's step objects in its panel, the pictures of the table's
// number-wheel close-up (its picture, arrows in three looks, close light, digits 1 .. 9) and of the
// wheels drawn on the box, the lines the click areas say and the sounds of the three scenes.
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

// A picture of w x h in `colour`, framed, with `caption` across it.
Canvas Chapter3SearchPicture(int w, int h, Rgb colour, const std::string& caption, int textHeight) {
    Canvas c(w, h);
    c.fill(colour);
    c.frame(2, Rgb{40, 36, 30});
    const std::string& font = SampleCaptionFont();
    // Both tests guard the drawing: with no font or no caption the result is just the framed
    // plate, still at the requested size. The text may be at most 4 pixels narrower than the
    // picture, which leaves 16 for a digit 20 wide.
    if (!font.empty() && !caption.empty())
        c.drawText(font, caption, w / 2, h / 2, textHeight, w - 4, Rgb{20, 20, 20});
    return c;
}

// An arrow button: a triangle pointing up or down on a plate of `plate`.
Canvas Chapter3SearchArrow(bool up, Rgb plate) {
    Canvas c(28, 26);
    c.fill(plate);
    c.frame(2, Rgb{40, 36, 30});
    const Rgb arrow{240, 220, 120};
    // The triangle fills rows 4 to 21, so it stays clear of the frame, which is 2 pixels thick on
    // a plate of 28 x 26.
    for (int y = 4; y < 22; ++y) {
        // Half the width of this row, rounded down, so rows come in pairs of equal width. Pointing
        // up, row 4 gives 0 (the single pixel at x = 14) and row 21 gives 8 (x from 6 to 22, 17
        // pixels). Pointing down, the same widths come in reverse: 8 at row 4 and 0 at row 21.
        const int half = up ? (y - 4) / 2 : (21 - y) / 2;
        for (int x = 14 - half; x <= 14 + half; ++x)
            c.put(x, y, arrow, 255);
    }
    return c;
}

} // namespace

void AddChapter3Searches(SamplePartFiles& out) {
    // It must name the same folder as the SetDefaults paths in the manifest text below, which
    // repeat it without the final slash. Changing one alone would part the entries from their
    // pictures.
    const std::string folder = "res/images/ch3_table_ho/";
    // The Resources element opened here stays open through both digit loops and is closed only
    // after them, so the appends up to the closing tag have to keep their order.
    out.resources += R"(    <Resources id="ch3_table_ho">
        <!-- The number-wheel close-up of the ancestors' table and the wheels drawn on its box. -->
        <SetDefaults path="res/images/ch3_table_ho" idprefix="IMAGE_CH3-AncestorsHall-CUinsideHO_"/>
        <Image id="cu-background_f" path="closeup.png"/>
        <Image id="button-close-light_lm2" path="close_light.png"/>
        <Image id="texture-arrow-top-normal_f" path="up.png"/>
        <Image id="texture-arrow-bottom-normal_f" path="down.png"/>
        <Image id="texture-arrow-top-push_f" path="up_pushed.png"/>
        <Image id="texture-arrow-bottom-push_f" path="down_pushed.png"/>
        <Image id="texture-arrow-top-light_f" path="up_lit.png"/>
        <Image id="texture-arrow-bottom-light_f" path="down_lit.png"/>
)";
    // Digits of the close-up: 3 becomes the id 3_f, under the close-up's prefix, with the file
    // digit3.png. There is no zero, here or in the loops below.
    for (int digit = 1; digit <= 9; ++digit)
        out.resources += "        <Image id=\"" + std::to_string(digit) + "_f\" path=\"digit" +
                         std::to_string(digit) + ".png\"/>\n";
    // The second set of digits uses the same short ids, 1_f to 9_f, again. A new prefix set
    // between the two loops keeps the full ids apart; without it the wheels would clash with the
    // close-up's digits.
    out.resources += "        <SetDefaults path=\"res/images/ch3_table_ho\" "
                     "idprefix=\"IMAGE_CH3-AncestorsHall-TableHO_scene-\"/>\n";
    // For these the 3 in 3_f leads to wheel3.png. The file names differ as well as the prefix
    // because both sets lie in one folder.
    for (int digit = 1; digit <= 9; ++digit)
        out.resources += "        <Image id=\"" + std::to_string(digit) + "_f\" path=\"wheel" +
                         std::to_string(digit) + ".png\"/>\n";
    out.resources += "    </Resources>\n";
    // From here on the pictures are made for the manifest entries above. Each file name has to
    // equal a path given there, since nothing in this function checks one against the other.
    out.addPicture(folder + "closeup.png", Chapter3SearchPicture(396, 406, Rgb{110, 80, 50},
                                                                 "Turn the wheels to the printed code", 18));
    out.addPicture(folder + "close_light.png",
                   Chapter3SearchPicture(92, 90, Rgb{240, 200, 120}, "close", 22));
    // The three looks of an arrow differ only in the plate behind it: mid brown at rest, darker
    // when pushed and lighter when lit. The triangle and the frame keep their colours, and the
    // size is the same, so swapping looks does not move the arrow.
    out.addPicture(folder + "up.png", Chapter3SearchArrow(true, Rgb{90, 70, 50}));
    out.addPicture(folder + "down.png", Chapter3SearchArrow(false, Rgb{90, 70, 50}));
    out.addPicture(folder + "up_pushed.png", Chapter3SearchArrow(true, Rgb{50, 40, 30}));
    out.addPicture(folder + "down_pushed.png", Chapter3SearchArrow(false, Rgb{50, 40, 30}));
    out.addPicture(folder + "up_lit.png", Chapter3SearchArrow(true, Rgb{150, 120, 80}));
    out.addPicture(folder + "down_lit.png", Chapter3SearchArrow(false, Rgb{150, 120, 80}));
    // One pass draws both sets, so its range has to cover both manifest loops. The same number is
    // drawn at two sizes: 20 x 30 with text height 24 for the close-up, and 18 x 14 with height 12
    // for the box.
    for (int digit = 1; digit <= 9; ++digit) {
        out.addPicture(folder + "digit" + std::to_string(digit) + ".png",
                       Chapter3SearchPicture(20, 30, Rgb{230, 220, 200}, std::to_string(digit), 24));
        out.addPicture(folder + "wheel" + std::to_string(digit) + ".png",
                       Chapter3SearchPicture(18, 14, Rgb{200, 190, 160}, std::to_string(digit), 12));
    }

    // One object can have two entries: BB_CH3_AncestorsHall_TableHO_TakeOiler_c is the line said
    // on a click, and CH3-AncestorsHall-TableHO_TakeOiler_i is the name in the panel. The first
    // form joins its parts with underscores and the second partly with hyphens. The handle and the
    // scissors have only a name.
    out.strings +=
        R"(    <Text id="CH3_SEA_HALL_HO_CATCHER_GLASS">The water in the glass is too dirty to see through.</Text>
    <Text id="CH3_SEA_HALL_HO_CATCHER_PAPER">A star is drawn on the paper. It could be cut out.</Text>
    <Text id="BB_CH3_WHARFHO_CATCHER_MASK">The mask is covered with sand.</Text>
    <Text id="BB_CH3_WHARFHO_CATCHER_CROW">The raven will not give up what it guards for nothing.</Text>
    <Text id="BB_CH3_AncestorsHall_TableHO_CLICK_ON_CODE">The code from the typewriter should open this lock.</Text>
    <Text id="BB_CH3_AncestorsHall_TableHO_TakeOiler_c">The cover needs a handle.</Text>
    <Text id="BB_CH3_AncestorsHall_TableHO_DeleteRust_c">The book is rusted shut. Some oil would help.</Text>
    <Text id="BB_CH3_AncestorsHall_TableHO_TakeButton_c">The book can be opened now.</Text>
    <Text id="BB_CH3_AncestorsHall_TableHO_SeeToCode_c">A key of the typewriter is missing.</Text>
    <Text id="BB_CH3_AncestorsHall_TableHO_TakeCuckoo_c">The cuckoo hangs by a thread. Something sharp would cut it.</Text>
    <Text id="BB_CH3_AncestorsHall_TableHO_TakeEgg_c">The clock is missing its cuckoo.</Text>
    <Text id="BB_CH3_AncestorsHall_TableHO_TakeConstellation_c">The casket has a hollow shaped like an egg.</Text>
    <Text id="BB_CH3_AncestorsHall_TableHO_TakeBull_c">One constellation is missing from the star map.</Text>
    <Text id="BB_CH3_AncestorsHall_TableHO_TakeScrewdriver_c">The wall looks weak. Something strong could break it.</Text>
    <Text id="BB_CH3_AncestorsHall_TableHO_TakeSheet_c">The sheet is screwed on tight.</Text>
    <Text id="CH3-AncestorsHall-TableHO_TakeHandle_i">Handle</Text>
    <Text id="CH3-AncestorsHall-TableHO_TakeOiler_i">Oiler</Text>
    <Text id="CH3-AncestorsHall-TableHO_TakeButton_i">Button</Text>
    <Text id="CH3-AncestorsHall-TableHO_TakeScissors_i">Scissors</Text>
    <Text id="CH3-AncestorsHall-TableHO_TakeCuckoo_i">Cuckoo</Text>
    <Text id="CH3-AncestorsHall-TableHO_TakeEgg_i">Egg</Text>
    <Text id="CH3-AncestorsHall-TableHO_TakeConstellation_i">Constellation</Text>
    <Text id="CH3-AncestorsHall-TableHO_TakeBull_i">Bull</Text>
    <Text id="CH3-AncestorsHall-TableHO_TakeScrewdriver_i">Screwdriver</Text>
    <Text id="CH3-AncestorsHall-TableHO_TakeSheet_i">Tin sheet</Text>
)";
    // Seventeen names rise from 600 Hz to 792 in steps of 12, each pitch set by its place in the
    // list. Only the name and the pitch are recorded; this function adds no audio file of its own.
    double hz = 600.0;
    for (const char* sound :
         {"CH3-SeaHall/water_plop", "CH3-SeaHall/scissor_paper", "CH3-Wharf/brush_dust",
          "CH3-Wharf/feed_raven", "CH3-Wharf/click_raven", "CH3-AncestorsHall/insert_metal_dish",
          "CH3-AncestorsHall/pour_oil", "CH3-AncestorsHall/open_book", "CH3-AncestorsHall/typewriter_old",
          "CH3-AncestorsHall/scissor_bird", "CH3-AncestorsHall/clock", "CH3-AncestorsHall/put_egg",
          "CH3-AncestorsHall/insert_zodiak", "CH3-AncestorsHall/bull_run", "CH3-AncestorsHall/unscrew_bolts",
          "CH3-AncestorsHall/lock_turn", "CH3-AncestorsHall/action_open_box"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 12.0;
    }
}

} // namespace sampledata
