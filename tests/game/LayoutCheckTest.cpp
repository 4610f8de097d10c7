// Nothing on screen hides what a player must find or read: every registered scene of the sample
// tree (locations, searches, mini-games) and the screens around them (the main menu, options, the
// players dialog, the leave question, the aquarium, the dolphin pool and their buy questions, the
// achievements, the credits, the sea-creature album, the strategy guide, the extras menu and its
// screens; over a location the pause menu, the map, the journal (on its first notes and on chapter
// 2's first page), the open inventory panel, a search's reward window, the tutorial question and the
// collectibles' pop-ups), in the 4:3 window (1024 x 768, the middle 1024 of the 1280 design columns)
// and in the wide one (1360 x 768), with the map and the journal unlocked; and (LayoutCheckOpened,
// at the end) what a player opens over a location: its monologues in both modes and the close-ups
// that hold texts. The check reads the game's objects' geometry, and reads the window back for the
// contrast of the texts (so it runs on Mesa's software renderer, which rasterises only the frames
// the contrast rule reads: SetWindowRasterization).
//
// What fails, each failure naming the screen, the window and the two things involved:
// - a findable object (a search's object still to find, shown yet or still to be uncovered; none
//   once its reward window shows) that a player cannot see and click well enough: its visible part
//   must hold its centre and at least three quarters of its shape (the picture's hit polygon or
//   mask, else its box). A point of the shape is hidden when it lies outside the window, under the
//   hit area of a HUD plate, panel or button (the HUD takes every click on it, whatever lies under
//   it), or under the drawn part of a HUD picture drawn over it (the search panel, the hint panel).
//   A strip along its edge is not enough to find an object by: a player looks for a shape, not for
//   a sliver of colour;
// - the same for a step item a player must take (a tool lying at home, to be carried to its use),
//   and, for a thing to find out of its container (or a dynamic search's object made findable), a
//   point is hidden too where a picture of the scene is drawn over it: a sprite's at least half
//   opaque pixels, a vertex animation's mesh in its current frame (a door, the match's blade). The
//   bonus chapter's pillar and closet are also checked once their steps are played;
// - a label the sample tree draws into a window's picture (the options' "Voices") under a picture
//   drawn over that window (a slider's knob); a book window's decor (the journal's and the guide's
//   bush, crab and turtle) on a picture of the window (a guide page's screenshot) or over a button
//   drawn into its backdrop (the journal's page corners); a window light's edge, where it crosses a
//   picture under it, at least half bright (a hard line through the picture). The difficulty
//   window of the first Play and the guide's first page with a screenshot are checked as well;
// - a shown clickable scene node whose centre, or more than half of whose shape, is hidden by the
//   window's edge or the HUD's hit areas (a classic search has none: what is not in its list is
//   clutter to click past);
// - a HUD button (the "Menu" plate, the compass, the journal's cover, the hint button) whose centre
//   or more than half of whose shape is hidden by another HUD plate drawn over it or the window's
//   edge, or any of whose visible part (its shape and its own parts' pictures, such as the
//   compass's glass, where no other HUD picture is drawn over them) lies under another button's hit
//   area, above it or below it: the scene hands a click to every object under the pointer that
//   takes the mouse (save where a mouse blocker drawn over one keeps the click from it), so a click
//   there would also press the other button;
// - a line of a search's list any of whose drawn text lies under the drawn part of a HUD plate's
//   picture (any but the list's own panel) or outside the window;
// - a button's caption whose drawn extent passes its button's box;
// - two shown texts whose drawn extents intersect;
// - a shown text under a picture of any level drawn over it (the scene's draw order: the GUI over
//   the world, the HUD's level 4 under the levels 1 to 3, else the scene's own order): somewhere
//   along the text's drawn extent the picture is at least half opaque over half its height or more
//   (a found word's strike line and a glass pane leave it readable; lights, which add to what lies
//   under them, are no pictures here);
// - a shown text that reads below WCAG's contrast against what is drawn under its letters, read
//   from the window: 4.5:1, or 3:1 for a large text (see CheckContrast);
// - in a close-up opened over a location, words written on its picture that pictures drawn over it
//   hide (see CheckCloseUpWords).
// What is the game's own to mend (its layout, draw order or colours) is listed in
// kGameOwnReadingFaults with the reason, and the rules pass it by.
// A HUD plate is an object of the HUD level that takes the mouse and is shown (or, like the back
// catcher, takes the mouse unseen), with the search panel, the hint button and the inventory strip,
// however wide they are. A HUD picture is a shown picture of the HUD level that is no light; its
// drawn part is the part of its box its picture's opaque pixels span, within its shape. Texts not
// shown (hidden, fully transparent, empty) count for nothing. A text's drawn extent is its line's
// width in its box (by its alignment) and its font's height; a text of several lines spans its
// block's height and its widest line's width by its alignment, or its box's width when a line wraps.
//
// The words the sample tree paints into its pictures (a background's caption, an object's or a
// pick-up's label, a way's sign; where its writer puts them, from SamplePictureWords) are held to
// the pictures the scene places over their picture at its own level: a line (from its tallest
// letter's top to its lowest letter's foot) fails, naming the screen, the window, the words, their
// picture and the covering picture, where such a picture is at least half opaque over a third of its
// height or more somewhere along it (letters with their tops cut off are misread). A close-up open
// over a location leaves what lies beneath it out. Left out on purpose:
// - the pictures the game's code lays out itself (a game's chips, pistons and knobs, the frame of a
//   close-up, a window over the scene): only what the scene file places counts, and a catcher's
//   clear picture hides nothing;
// - a picture lying mostly under what is drawn over it (three fifths of its box or more): a shadow
//   under what casts it, an item in a closed box under its lid, a thing under the patch of its
//   other state, a place under the sign of the way there; what lies over it shows in its place;
// - a line lying whole under one picture (a band of sea or sky across a location, a backdrop over
//   the whole window): it shows nothing of itself, no part of a word to misread.
// Pictures spanning the window's width and most of its height (a backdrop, a fade, a cover) count
// only for that last rule.
//
// Where the game's layout places a thing outside the 4:3 view on purpose, it is listed in
// kOutsideFourByThree with the reason (and in the README's list of what a 4:3 window cuts).
#include "menus/GamePauseMenu.h"
#include "menus/ProfilesWindow.h"
#include "menus/SettingsScene.h"
#include "menus/YesNoDlg.h"
#include "menus/CreditsScene.h"
#include "menus/MenuMarineInhabitants.h"
#include "menus/StrategicGuideMenu.h"
#include "menus/LoadStrategyGuide.h"
#include "menus/MainMenuSceneVaoBtn.h"
#include "hud/AchievementsScene.h"
#include "extras/CeConcept.h"
#include "extras/CeMG.h"
#include "extras/CeMain.h"
#include "extras/CeMainBtn.h"
#include "extras/CeMusic.h"
#include "extras/CeVideo.h"
#include "extras/CeWallpapers.h"
#include "core/SaveSlotWindow.h"
#include "extras/LilyCongratulationCounter.h"
#include "extras/SeaInhabitantCongratulation.h"
#include "hud/Journal.h"
#include "hud/JournalSystem.h"
#include "hud/HidenCompleteWindow.h"
#include "hud/HintPanelBtn.h"
#include "extras/Aquarium.h"
#include "extras/AquariumInventoryItem.h"
#include "extras/Dolphin.h"
#include "extras/DolphinDolphinToy.h"
#include "core/Profile.h"
#include "hud/MapScene.h"
#include "app/AppScreenState.h"
#include "framework/WidgetManager.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "framework/BaseGameObj.h"
#include "framework/Sprite.h"
#include "framework/Text.h"
#include "framework/TextML.h"
#include "framework/TideFont.h"
#include "framework/TideImage.h"
#include "engine/KImage.h"
#include "engine/KInput.h"
#include "engine/KTextEncoding.h"
#include "engine/KTextFace.h"
#include "platform/TextCodec.h"
#include "platform/FileSystem.h"
#include "hud/GameMenuBtn.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalBtn.h"
#include "menus/ButtonWithText.h"
#include "scenes/HardMode.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneTextBtn.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicHidenScene.h"
#include "scenes/DynamicObject.h"
#include "scenes/DreamInteractiveObj.h"
#include "content/hidden_object/CE_AncestralHall_Pillar_HO.h"
#include "content/hidden_object/CE_AquapolisHouse_ClosetHO.h"
#include "scenes/HidenObj.h"
#include "scenes/VaoAnimation.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/HintButtonBase.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/FramePixels.h"
#include "tests/support/WindowFrame.h"
#include "menus/CutSceneMonolog.h"
#include "hud/MonologLine.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tools/SampleCaptions.h"
#include "tools/SampleSceneWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

// Named, not anonymous: the test files of a program are compiled together.
namespace layout_check {

// What the game's layout places beyond the 4:3 window on purpose: "<scene>|<thing>" (a thing's
// name as failures print it), with the reason.
// None has one today: what the README lists as cut by a 4:3 window are pictures and plates (the
// concept art's arrow plates, the money frames, the pop-ups' edges), which this check does not hold
// to the window.
struct Allowed {
    const char* what;
    const char* why;
};
const std::vector<Allowed> kOutsideFourByThree = {};

bool IsAllowedOutside(const std::string& screen, const std::string& thing) {
    for (const Allowed& a : kOutsideFourByThree)
        if (screen + "|" + thing == a.what) return true;
    return false;
}

// What a player cannot read for a cause that is the game's own (its code's layout, draw order or
// colours, not the placeholder tree's pictures), reported to be mended there: "<screen>|<text>" (the
// text's name as failures print it), with the reason. The rules of texts under pictures and of
// contrast pass these by.
const std::vector<Allowed> kGameOwnReadingFaults = {
    {"CH1-SmallIsland|\"Where am I? The last thing I remember is the storm...\"",
     "the game places the achievement pop-up (390 x 248 at (967, 126), hud/AchievementNames.cpp) over the "
     "right part of the message line at the top, while the island's first message shows"},
};

bool IsGameOwnReadingFault(const std::string& screen, const std::string& thing) {
    for (const Allowed& a : kGameOwnReadingFaults)
        if (screen + "|" + thing == a.what) return true;
    return false;
}

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return !(right > left && bottom > top); }
    bool Intersects(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    // Overlapping by more than a pixel each way: letters set side by side touch at their edges.
    bool Overlaps(const Box& o) const {
        return std::min(right, o.right) - std::max(left, o.left) > 1.0f &&
               std::min(bottom, o.bottom) - std::max(top, o.top) > 1.0f;
    }
    bool Inside(const Box& o) const {
        return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
    }
    std::string Str() const {
        std::ostringstream out;
        out << "(" << int(std::lround(left)) << "," << int(std::lround(top)) << ")-(" << int(std::lround(right))
            << "," << int(std::lround(bottom)) << ")";
        return out.str();
    }
};

// The object's box in window pixels.
Box ScreenBox(const Tide::QuenScene& scene, const Tide::BaseGameObj& obj) {
    const float hw = obj.GetWidth() / 2, hh = obj.GetHeight() / 2;
    const Tide::FPoint a = scene.SceneToScreen(obj.GetX() - hw, obj.GetY() - hh, obj.IsGui());
    const Tide::FPoint b = scene.SceneToScreen(obj.GetX() + hw, obj.GetY() + hh, obj.IsGui());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The part of an object's box its picture draws, in window pixels: a plate's picture may leave a
// part of its box clear (the HUD's menu and guide plates leave the search list's outer columns
// clear), and a line lying there shows whole. The box itself for an object without a picture of its
// own, or whose picture is a strip of several cels, or cannot be read. A pixel counts as drawn when
// its alpha passes `minAlpha`.
Box DrawnBox(const Tide::QuenScene& scene, const Tide::BaseGameObj& obj, unsigned minAlpha = 10) {
    const Box box = ScreenBox(scene, obj);
    const auto* sprite = dynamic_cast<const Tide::Sprite*>(&obj);
    if (sprite == nullptr || sprite->GetImage() == nullptr) return box;
    // The drawn part as fractions of the picture, one reading per file.
    static std::map<std::pair<std::wstring, unsigned>, Box> drawn;
    const std::wstring& path = sprite->GetImage()->GetFilePath();
    auto known = drawn.find({path, minAlpha});
    if (known == drawn.end()) {
        Box part{0, 0, 1, 1};
        std::vector<unsigned char> bytes;
        KImage picture;
        const std::string file = testsupport::narrow(path);
        if (!path.empty() && platform::FileSystem::readFile(file, bytes) &&
            KImage::decode(KImage::detectFormat(file.c_str()), bytes.data(), bytes.size(), &picture) &&
            picture.getWidth() > 0 && picture.getHeight() > 0) {
            const int w = picture.getWidth(), h = picture.getHeight();
            int left = w, top = h, right = -1, bottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if ((picture.getPixels()[size_t(y) * size_t(w) + size_t(x)] >> 24) > minAlpha) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            if (right >= left)
                part = {float(left) / w, float(top) / h, float(right + 1) / w, float(bottom + 1) / h};
            else
                part = {0, 0, 0, 0};
            // A strip of cels draws one at a time: its shape tells nothing of one cel's.
            const float boxRatio = (box.right - box.left) / std::max(1.0f, box.bottom - box.top);
            if (std::fabs(float(w) / float(h) - boxRatio) > 0.1f * boxRatio) part = {0, 0, 1, 1};
        }
        known = drawn.emplace(std::make_pair(path, minAlpha), part).first;
    }
    const Box& part = known->second;
    const float width = box.right - box.left, height = box.bottom - box.top;
    return {box.left + part.left * width, box.top + part.top * height, box.left + part.right * width,
            box.top + part.bottom * height};
}

// Whether the object's picture is at least half opaque at the window point `p`: a glass pane or a
// soft edge shows what lies under it. A strip of several cels, or a picture that cannot be read,
// counts as opaque over its whole box.
bool OpaqueAt(const Tide::QuenScene& scene, const Tide::BaseGameObj& obj, Tide::FPoint p) {
    const Tide::FPoint world = scene.ScreenToScene(p.x, p.y, obj.IsGui());
    const Tide::FPoint local = obj.WorldToLocal(world.x, world.y);
    if (!(local.x >= -1.0f && local.x < 1.0f && local.y >= -1.0f && local.y < 1.0f)) return false;
    const auto* sprite = dynamic_cast<const Tide::Sprite*>(&obj);
    if (sprite == nullptr || sprite->GetImage() == nullptr) return true;
    struct Alpha {
        int width = 0, height = 0;
        std::vector<unsigned char> values;
    };
    // One reading per file; an empty one where the box stands for the picture.
    static std::map<std::wstring, Alpha> alphas;
    const std::wstring& path = sprite->GetImage()->GetFilePath();
    auto known = alphas.find(path);
    if (known == alphas.end()) {
        Alpha alpha;
        std::vector<unsigned char> bytes;
        KImage picture;
        const std::string file = testsupport::narrow(path);
        if (!path.empty() && platform::FileSystem::readFile(file, bytes) &&
            KImage::decode(KImage::detectFormat(file.c_str()), bytes.data(), bytes.size(), &picture) &&
            picture.getWidth() > 0 && picture.getHeight() > 0) {
            const Box box = ScreenBox(scene, obj);
            const float boxRatio = (box.right - box.left) / std::max(1.0f, box.bottom - box.top);
            const int w = picture.getWidth(), h = picture.getHeight();
            if (std::fabs(float(w) / float(h) - boxRatio) <= 0.1f * boxRatio) {
                alpha.width = w, alpha.height = h;
                for (size_t i = 0; i < size_t(w) * size_t(h); ++i)
                    alpha.values.push_back(static_cast<unsigned char>(picture.getPixels()[i] >> 24));
            }
        }
        known = alphas.emplace(path, std::move(alpha)).first;
    }
    const Alpha& alpha = known->second;
    if (alpha.values.empty()) return true;
    const int x = std::clamp(int((local.x + 1.0f) / 2 * float(alpha.width)), 0, alpha.width - 1);
    const int y = std::clamp(int((local.y + 1.0f) / 2 * float(alpha.height)), 0, alpha.height - 1);
    return alpha.values[size_t(y) * size_t(alpha.width) + size_t(x)] > 127;
}

// Shown: visible and not transparent (each object draws for itself, attached or not); a GUI object
// of levels 1 to 3 only while the scene's GUI level reaches its own (the scene draws those levels up
// to it).
bool Shown(const Tide::QuenScene& scene, const Tide::BaseGameObj* obj) {
    if (obj == nullptr || obj->IsRemoved() || !obj->IsVisible() || obj->GetColor().a <= 0) return false;
    return !(obj->mRenderGroup >= 1 && obj->mRenderGroup <= 3 && obj->mRenderGroup > scene.GetGuiLevel());
}

bool TakesMouse(const Tide::BaseGameObj& obj) {
    return !obj.IsRemoved() && (obj.IsMouseEnabled() || obj.mMouseBlocker);
}

std::string NameOf(const Tide::BaseGameObj& obj) {
    std::string name = testsupport::narrow(obj.GetName());
    if (const auto* sprite = dynamic_cast<const Tide::Sprite*>(&obj); name.empty() && sprite != nullptr) {
        // A HUD plate by the word it carries.
        std::string id = testsupport::narrow(sprite->GetImageId());
        const std::string word = sampledata::SampleCaptionOf(id.rfind("IMAGE_", 0) == 0 ? id.substr(6) : id);
        name = word.empty() ? id : "the \"" + word + "\" plate";
    }
    if (name.empty()) name = testsupport::narrow(obj.mTypeTag);
    if (const auto* text = dynamic_cast<const Tide::Text*>(&obj)) name = "\"" + testsupport::narrow(text->GetText()) + "\"";
    return name;
}

// A plate of the HUD: its name, its box, the object whose hit shape it is, and whether it shows (an
// unseen catcher only takes the clicks).
struct Plate {
    std::string name;
    Box box;
    Tide::BaseGameObj* obj;
    bool shown;
};

// Whether `a` is drawn over `b`: the GUI over the world; the HUD's level 4 first, then the levels 1
// to 3 over it; else the scene's own order.
bool Above(const Tide::QuenScene& scene, Tide::BaseGameObj* a, Tide::BaseGameObj* b) {
    if (a->IsGui() != b->IsGui()) return a->IsGui();
    auto rank = [](const Tide::BaseGameObj* obj) { return obj->mRenderGroup == 4 ? 0 : obj->mRenderGroup; };
    if (a->IsGui() && rank(a) != rank(b)) return rank(a) > rank(b);
    return scene.IsDrawnAbove(a, b);
}

// The widest of a text's own lines in object units, or -1 when it cannot be measured or a line is
// wider than the box (the text then wraps and fills it).
float WidestLine(const Tide::Text& text) {
    Tide::TideFont* font = text.GetFont();
    KTextFace* face = font != nullptr ? font->GetTextFace() : nullptr;
    if (face == nullptr || font->GetSize() <= 0) return -1;
    float widest = 0;
    const std::wstring& all = text.GetText();
    for (size_t start = 0;;) {
        const size_t end = all.find(L'\n', start);
        const std::u16string units =
            platform::TextCodec::toUtf16(all.substr(start, end == std::wstring::npos ? end : end - start));
        const float width = face->getStringWidth(reinterpret_cast<const char*>(units.c_str()),
                                                 text.GetSpacing(), 1.0f, K_TEXT_UTF16) *
                            text.GetFontSize() / float(font->GetSize());
        if (width > text.GetWidth()) return -1;
        widest = std::max(widest, width);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return widest;
}

// A text's drawn extent in window pixels.
Box TextExtent(const Tide::QuenScene& scene, Tide::Text& text) {
    const Box box = ScreenBox(scene, text);
    const float scaleX = (box.right - box.left) / std::max(1.0f, text.GetWidth());
    const float scaleY = (box.bottom - box.top) / std::max(1.0f, text.GetHeight());
    if (auto* lines = dynamic_cast<Tide::TextML*>(&text)) {
        const float half = std::min(lines->GetBlockHeight() * scaleY, box.bottom - box.top) / 2;
        const float cy = (box.top + box.bottom) / 2;
        const float widest = WidestLine(text);
        if (widest < 0) return {box.left, cy - half, box.right, cy + half};
        const float width = widest * scaleX;
        float left = box.left;
        if (text.GetAlignment() == 1) left = (box.left + box.right - width) / 2;
        if (text.GetAlignment() == 2) left = box.right - width;
        return {left, cy - half, left + width, cy + half};
    }
    const float native = text.GetFont() != nullptr ? float(text.GetFont()->GetSize()) : 0.0f;
    const float width = native > 0 ? text.GetTextWidth() * text.GetFontSize() / native * scaleX : 0.0f;
    float left = box.left;
    if (text.GetAlignment() == 1) left = (box.left + box.right - width) / 2;
    if (text.GetAlignment() == 2) left = box.right - width;
    const float cy = (box.top + box.bottom) / 2, half = text.GetFontSize() * scaleY / 2;
    return {left, cy - half, left + width, cy + half};
}

// Window points of the object's hit shape, on a grid of `step` pixels (the box's when the shape
// has none inside the window).
std::vector<Tide::FPoint> ShapePoints(const Tide::QuenScene& scene, const Tide::BaseGameObj& obj, float step) {
    std::vector<Tide::FPoint> points;
    const Box box = ScreenBox(scene, obj);
    for (float y = box.top + step / 2; y < box.bottom; y += step)
        for (float x = box.left + step / 2; x < box.right; x += step) {
            const Tide::FPoint world = scene.ScreenToScene(x, y, obj.IsGui());
            if (obj.HitTestShape(world.x, world.y)) points.push_back({x, y});
        }
    return points;
}

bool UnderPlate(const Tide::QuenScene& scene, const Plate& plate, Tide::FPoint p) {
    if (p.x < plate.box.left || p.x >= plate.box.right || p.y < plate.box.top || p.y >= plate.box.bottom)
        return false;
    const Tide::FPoint world = scene.ScreenToScene(p.x, p.y, plate.obj->IsGui());
    return plate.obj->HitTestShape(world.x, world.y);
}

// A shown picture a player cannot see through: a sprite with a picture of its own that is no text
// and no light (a light adds to what lies under it).
bool IsPicture(const Tide::QuenScene& scene, const Tide::BaseGameObj* obj) {
    const auto* sprite = dynamic_cast<const Tide::Sprite*>(obj);
    if (sprite == nullptr || dynamic_cast<const Tide::Text*>(obj) != nullptr || !Shown(scene, obj))
        return false;
    return sprite->GetImage() != nullptr && !obj->mAdditive && !obj->mHighlight;
}

// Whether `box` spans most of the window both ways: a backdrop, a fade or a modal cover, which lies
// under or over everything on purpose.
bool Covers(const Box& box, const Box& window) {
    return box.right - box.left >= (window.right - window.left) * 0.6f &&
           box.bottom - box.top >= (window.bottom - window.top) * 0.6f;
}

// The words drawn into a HUD picture, in window pixels: the buttons the sample tree draws into it at
// their places, else a button picture's own caption across its middle.
std::vector<Box> WordsOn(const Tide::QuenScene& scene, const Tide::BaseGameObj& obj) {
    std::vector<Box> words;
    const auto* sprite = dynamic_cast<const Tide::Sprite*>(&obj);
    if (sprite == nullptr) return words;
    std::string id = testsupport::narrow(sprite->GetImageId());
    if (id.rfind("IMAGE_", 0) == 0) id = id.substr(6);
    for (const sampledata::SampleBackdrop& backdrop : sampledata::SampleBackdrops()) {
        if (id != backdrop.picture) continue;
        const float dx = obj.GetX() - backdrop.x, dy = obj.GetY() - backdrop.y;
        for (const sampledata::SampleBackdropButton& b : sampledata::SampleBackdropButtons()) {
            if (id != b.backdrop || b.caption[0] == '\0') continue;
            const Tide::FPoint a = scene.SceneToScreen(b.x - b.width / 2 + dx, b.y - b.height / 2 + dy, obj.IsGui());
            const Tide::FPoint c = scene.SceneToScreen(b.x + b.width / 2 + dx, b.y + b.height / 2 + dy, obj.IsGui());
            words.push_back({a.x, a.y, c.x, c.y});
        }
        return words;
    }
    if (!sampledata::SampleCaptionOf(id).empty()) {
        const Box box = ScreenBox(scene, obj);
        const float w = box.right - box.left, h = box.bottom - box.top;
        words.push_back({box.left + w * 0.15f, box.top + h * 0.25f, box.right - w * 0.15f, box.bottom - h * 0.25f});
    }
    return words;
}

// Whether `text` is a line of a search's list whose objects are all found (the game dims it to half
// alpha and strikes it through).
bool IsFoundWord(Tide::QuenScene& scene, const Tide::Text* text) {
    auto* search = dynamic_cast<Tide::HidenSceneBase*>(&scene);
    if (search == nullptr) return false;
    for (int i = 0; i < 12; ++i) {
        const Tide::HidenPanelSlot& slot = search->GetSlot(i);
        if (slot.GetText() == text) return slot.IsUsed() && slot.GetNames().empty();
    }
    return false;
}

class LayoutCheck : public testsupport::SampleTreeTest,
                    public ::testing::WithParamInterface<std::tuple<int, const char*>> {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_width = std::get<0>(GetParam());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "layout-check", "", std::vector<std::string>{},
                                                      testsupport::GameWindowSize{m_width, 768});
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        ASSERT_TRUE(Tide::CreateUser(L"Ann"));
        m_window = {0, 0, float(m_game->app().GetWidth()), float(m_game->app().GetHeight())};
        ASSERT_EQ(m_game->app().GetWidth(), m_width) << "the game's window";
        // The game's frames are drawn but not rasterised, but for those the contrast rule reads.
        testsupport::SetWindowRasterization(false);
    }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    std::string Where(const std::string& screen) const {
        return screen + " in the " + std::to_string(m_width) + "x768 window";
    }

    // Every check of the rules above on what the scene shows now. On a roll (the credits) the texts
    // come in at the window's foot and leave at its head: only the window's sides hold them.
    void CheckScreen(Tide::QuenScene& scene, const std::string& screen, bool rolls = false) {
        CheckPaintedWords(scene, screen);
        // The HUD's plates.
        std::vector<Plate> plates;
        // `named`: one of the HUD's own plates, which counts however wide it is (the search panel
        // spans the picture's width).
        auto addPlate = [&](Tide::BaseGameObj* obj, const std::string& name, bool named = false) {
            if (obj == nullptr || obj->IsRemoved()) return;
            if (!Shown(scene, obj) && !TakesMouse(*obj)) return;
            Box box = ScreenBox(scene, *obj);
            // What covers the whole window (a fade, a modal cover) is no plate, nor what is parked
            // far out of view.
            if ((!named && box.right - box.left >= m_window.right * 0.6f) || !box.Intersects(m_window))
                return;
            for (Plate& known : plates)
                if (known.obj == obj) {
                    known.name = name;
                    return;
                }
            // Its extent is its hit shape's (a picture's polygon or mask).
            const std::vector<Tide::FPoint> shape = ShapePoints(scene, *obj, 4.0f);
            if (!shape.empty()) {
                box = {shape[0].x - 2, shape[0].y - 2, shape[0].x + 2, shape[0].y + 2};
                for (const Tide::FPoint& p : shape)
                    box = {std::min(box.left, p.x - 2), std::min(box.top, p.y - 2), std::max(box.right, p.x + 2),
                           std::max(box.bottom, p.y + 2)};
            }
            // A catcher draws nothing: it only takes the clicks.
            const auto* sprite = dynamic_cast<const Tide::Sprite*>(obj);
            const bool drawn = Shown(scene, obj) && sprite != nullptr;
            plates.push_back({name, box, obj, drawn});
        };
        // (The HUD hands a click only to what is mouse-enabled, QuenScene::DispatchMouse: the empty
        // hand, an unseen blocker with its mouse off, takes none wherever it was left.)
        for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(4))
            if (TakesMouse(*obj) && obj->IsMouseEnabled() && dynamic_cast<Tide::Text*>(obj) == nullptr)
                addPlate(obj, NameOf(*obj));
        auto* playable = dynamic_cast<Tide::HoGameScene*>(&scene);
        auto* search = dynamic_cast<Tide::HidenSceneBase*>(&scene);
        if (playable != nullptr) {
            const auto& hud = playable->GetHud();
            if (auto* menu = dynamic_cast<Tide::GameMenuBtn*>(hud.menuButton)) {
                addPlate(menu->GetPlate(), "the \"Menu\" plate");
                // The button's own object lies under its plate, unseen.
                plates.erase(std::remove_if(plates.begin(), plates.end(),
                                            [&](const Plate& p) { return p.obj == hud.menuButton; }),
                             plates.end());
            }
            addPlate(hud.mapButton, "the compass");
            addPlate(hud.journalButton, "the journal");
            if (playable->GetBackCatcher() != nullptr && TakesMouse(*playable->GetBackCatcher()))
                addPlate(playable->GetBackCatcher(), "the back catcher");
        }
        if (search != nullptr && search->GetPanelSprite() != nullptr)
            addPlate(search->GetPanelSprite(), "the search panel", true);
        if (search != nullptr && search->GetHintButton() != nullptr)
            addPlate(search->GetHintButton()->GetButtonObject(), "the hint button", true);
        auto* dynamicSearch = dynamic_cast<Tide::DynamicHidenScene*>(&scene);
        if (dynamicSearch != nullptr && dynamicSearch->GetPanel() != nullptr) {
            addPlate(dynamicSearch->GetPanel(), "the search panel", true);
            addPlate(dynamicSearch->GetPanel()->GetCells(), "the search panel's cells", true);
        }
        if (dynamicSearch != nullptr && dynamicSearch->GetHintButton() != nullptr)
            addPlate(dynamicSearch->GetHintButton()->GetButtonObject(), "the hint button", true);
        if (auto* location = dynamic_cast<Tide::KeySceneBase*>(&scene)) {
            if (auto* panel = dynamic_cast<Tide::InventoryPanel*>(location->GetInventoryPanel()))
                addPlate(panel->GetStrip(), "the inventory strip", true);
            addPlate(location->GetHintButton(), "the hint button", true);
        }

        // The HUD's pictures: what a player cannot see through, whether or not it takes the mouse.
        Tide::BaseGameObj* hintPanel = nullptr;
        for (const Plate& plate : plates)
            if (auto* hint = dynamic_cast<Tide::HintPanelBtn*>(plate.obj);
                hint != nullptr && hint->GetBackPlate() != nullptr)
                hintPanel = hint->GetBackPlate();
        std::vector<Plate> pictures;
        for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(4)) {
            if (!IsPicture(scene, obj)) continue;
            const Box drawn = DrawnBox(scene, *obj);
            if (drawn.Empty() || !drawn.Intersects(m_window) || Covers(drawn, m_window)) continue;
            std::string name = NameOf(*obj);
            for (const Plate& plate : plates)
                if (plate.obj == obj) name = plate.name;
            if (hintPanel != nullptr && obj == hintPanel) name = "the hint panel";
            pictures.push_back({name, drawn, obj, true});
        }

        // Findable objects and clickable nodes.
        std::vector<Tide::BaseGameObj*> findables;
        std::set<const Tide::BaseGameObj*> seen, toFind;
        if (search != nullptr)
            for (Tide::BaseGameObj* obj : search->GetRemaining())
                if (obj != nullptr && !obj->IsRemoved() && seen.insert(obj).second) findables.push_back(obj);
        if (dynamicSearch != nullptr && dynamicSearch->GetPanel() != nullptr)
            for (Tide::DynamicObject* wanted : dynamicSearch->GetPanel()->GetObjects()) {
                // Found ones are in the panel, no longer in the picture.
                Tide::BaseGameObj* obj = wanted != nullptr && wanted->GetState() < Tide::DynamicObject::kFound
                                             ? wanted->GetHiddenObject()
                                             : nullptr;
                if (obj != nullptr && !obj->IsRemoved() && seen.insert(obj).second) findables.push_back(obj);
            }
        AddStepItems(scene, findables, seen);
        // Once the search is done and its reward window shows, nothing is left to find.
        if (InGui<Tide::HidenCompleteWindow>(scene) == nullptr)
            toFind.insert(findables.begin(), findables.end());
        if (dynamicSearch != nullptr)
            for (Tide::DynamicCatcher* catcher : dynamicSearch->GetCatchers())
                if (catcher != nullptr && TakesMouse(*catcher) && seen.insert(catcher).second) findables.push_back(catcher);
        for (Tide::BaseGameObj* obj : scene.GetWorldObjects()) {
            // A classic search's picture takes clicks everywhere, and what is not in its list is
            // clutter to click past, no node.
            if (search != nullptr) break;
            if (obj == nullptr || !Shown(scene, obj) || !obj->IsMouseEnabled() || !seen.insert(obj).second) continue;
            const Box box = ScreenBox(scene, *obj);
            // A catcher as wide as the window is the scene's own background, not a node; what is
            // parked far beyond the design's columns is out of play.
            if (box.right - box.left >= m_window.right * 0.6f) continue;
            if (box.left > m_window.right + 600 || box.right < -600) continue;
            findables.push_back(obj);
        }
        // `shape` is what shows, `clicker` what takes its clicks (the journal's cover and its button).
        // A thing to find is held to its centre and three quarters of its shape, against the HUD's
        // hit areas and the HUD pictures drawn over it; a node and a HUD button to their centre and
        // half their shape, against the hit areas.
        auto checkVisiblePart = [&](Tide::BaseGameObj* shape, Tide::BaseGameObj* clicker, const std::string& name) {
            const std::vector<Tide::FPoint> points = ShapePoints(scene, *shape, 4.0f);
            if (points.empty()) return;
            const bool findable = toFind.count(shape) != 0;
            const std::vector<Tide::BaseGameObj*> over =
                findable ? ScenePicturesOver(scene, *shape, *clicker) : std::vector<Tide::BaseGameObj*>{};
            Tide::FPoint centre{0, 0};
            for (const Tide::FPoint& p : points)
                centre.x += p.x, centre.y += p.y;
            centre.x /= float(points.size()), centre.y /= float(points.size());
            auto ownPart = [&](const Tide::BaseGameObj* obj) {
                return obj == shape || obj == clicker || obj->GetParent() == clicker;
            };
            auto hiddenBy = [&](Tide::FPoint p) -> std::string {
                if (p.x < 0 || p.y < 0 || p.x >= m_window.right || p.y >= m_window.bottom) return "the window's edge";
                for (const Plate& plate : plates)
                    if (!ownPart(plate.obj) && UnderPlate(scene, plate, p) &&
                        Above(scene, plate.obj, clicker))
                        return plate.name;
                if (findable)
                    for (const Plate& picture : pictures)
                        if (!ownPart(picture.obj) && UnderPlate(scene, picture, p) &&
                            Above(scene, picture.obj, clicker))
                            return picture.name;
                for (Tide::BaseGameObj* picture : over)
                    if (UnderScenePicture(scene, *picture, p)) return "the picture " + NameOf(*picture);
                return "";
            };
            size_t hidden = 0;
            std::string by;
            for (const Tide::FPoint& p : points) {
                const std::string what = hiddenBy(p);
                if (!what.empty()) ++hidden, by = what;
            }
            const std::string centreBy = hiddenBy(centre);
            if (!centreBy.empty()) by = centreBy;
            // More than a quarter hidden for a thing to find, more than half for the rest.
            const size_t allowed = findable ? points.size() / 4 : points.size() / 2;
            if ((!centreBy.empty() || hidden > allowed) &&
                !(by == "the window's edge" && IsAllowedOutside(screen, name)))
                ADD_FAILURE() << Where(screen) << ": " << name << " " << ScreenBox(scene, *shape).Str()
                              << " lies under " << by << (centreBy.empty() ? "" : " (its centre)") << ", " << hidden
                              << " of " << points.size() << " points hidden";
        };
        // Under an open window (the pause menu, the map, a dialog) the HUD's buttons wait: they count
        // when the scene is back.
        const bool windowOpen = scene.GetGuiLevel() != 0;
        for (Tide::BaseGameObj* obj : findables) {
            if (playable != nullptr && obj == playable->GetBackCatcher()) continue;
            checkVisiblePart(obj, obj, NameOf(*obj));
        }
        // The HUD's own buttons: each keeps its visible part clickable (while they are at home: a
        // monologue slides them out of view).
        const bool hudHome = !windowOpen && playable != nullptr && playable->GetHud().journalButton != nullptr &&
                             std::fabs(playable->GetHud().journalButton->GetY() - 686.0f) < 1.0f;
        if (hudHome) {
            const auto& hud = playable->GetHud();
            auto* menu = dynamic_cast<Tide::GameMenuBtn*>(hud.menuButton);
            if (menu != nullptr && Shown(scene, menu->GetPlate())) checkVisiblePart(menu->GetPlate(), menu->GetPlate(), "the \"Menu\" plate");
            if (hud.mapButton != nullptr && Shown(scene, hud.mapButton) && hud.mapButton->IsMouseEnabled())
                checkVisiblePart(hud.mapButton, hud.mapButton, "the compass");
            if (auto* journal = dynamic_cast<Tide::JournalBtn*>(hud.journalButton);
                journal != nullptr && journal->GetCover() != nullptr && Shown(scene, journal->GetCover()))
                checkVisiblePart(journal->GetCover(), journal, "the journal's cover");
        }

        // The HUD's buttons: what shows of each takes its own clicks only. The scene hands a click to
        // every object under the pointer that takes the mouse, so another button's hit area over or
        // under a button's visible part presses that one too.
        if (hudHome) {
            struct HudButton {
                Tide::BaseGameObj* shape;
                Tide::BaseGameObj* clicker;
                std::string name;
            };
            const auto& hud = playable->GetHud();
            std::vector<HudButton> buttons;
            if (auto* menu = dynamic_cast<Tide::GameMenuBtn*>(hud.menuButton);
                menu != nullptr && menu->GetPlate() != nullptr)
                buttons.push_back({menu->GetPlate(), menu->GetPlate(), "the \"Menu\" plate"});
            if (hud.mapButton != nullptr) buttons.push_back({hud.mapButton, hud.mapButton, "the compass"});
            if (auto* journal = dynamic_cast<Tide::JournalBtn*>(hud.journalButton);
                journal != nullptr && journal->GetCover() != nullptr)
                buttons.push_back({journal->GetCover(), journal, "the journal"});
            if (auto* location = dynamic_cast<Tide::KeySceneBase*>(&scene);
                location != nullptr && location->GetHintButton() != nullptr)
                buttons.push_back({location->GetHintButton(), location->GetHintButton(), "the hint button"});
            for (const HudButton& button : buttons) {
                if (button.shape->IsRemoved() || !Shown(scene, button.shape) || !TakesMouse(*button.clicker))
                    continue;
                auto ownPart = [&](const Tide::BaseGameObj* obj) {
                    return obj == button.shape || obj == button.clicker ||
                           obj->GetParent() == button.clicker || obj->GetParent() == button.shape;
                };
                // What shows of it: its shape and the drawn parts of its own pictures (the compass's
                // glass), each where no other HUD picture is drawn over it.
                std::set<std::pair<int, int>> visible;
                auto addVisible = [&](Tide::BaseGameObj* part, const std::vector<Tide::FPoint>& points) {
                    for (const Tide::FPoint& p : points) {
                        if (p.x < 0 || p.y < 0 || p.x >= m_window.right || p.y >= m_window.bottom) continue;
                        bool covered = false;
                        for (const Plate& picture : pictures)
                            covered = covered || (!ownPart(picture.obj) && Above(scene, picture.obj, part) &&
                                                  UnderPlate(scene, picture, p));
                        if (!covered) visible.insert({int(std::lround(p.x)), int(std::lround(p.y))});
                    }
                };
                addVisible(button.shape, ShapePoints(scene, *button.shape, 4.0f));
                for (const Plate& picture : pictures) {
                    if (!ownPart(picture.obj) || picture.obj == button.shape) continue;
                    std::vector<Tide::FPoint> points;
                    // On the shape's grid, so that the two sets of points meet.
                    const Box shape = ScreenBox(scene, *button.shape);
                    const float x0 = shape.left + 2 + 4 * std::floor((picture.box.left - shape.left) / 4);
                    const float y0 = shape.top + 2 + 4 * std::floor((picture.box.top - shape.top) / 4);
                    for (float y = y0; y < picture.box.bottom; y += 4)
                        for (float x = x0; x < picture.box.right; x += 4)
                            if (UnderPlate(scene, picture, {x, y})) points.push_back({x, y});
                    addVisible(picture.obj, points);
                }
                for (const HudButton& other : buttons) {
                    if (other.clicker == button.clicker || other.clicker->IsRemoved() ||
                        !TakesMouse(*other.clicker))
                        continue;
                    size_t pressed = 0;
                    for (const auto& [x, y] : visible) {
                        const Tide::FPoint world =
                            scene.ScreenToScene(float(x), float(y), other.clicker->IsGui());
                        if (!other.clicker->HitTestShape(world.x, world.y)) continue;
                        // A blocker drawn over the other button keeps the click from it.
                        bool blocked = false;
                        for (const Plate& plate : plates)
                            blocked = blocked || (plate.obj->mMouseBlocker && plate.obj != other.clicker &&
                                                  Above(scene, plate.obj, other.clicker) &&
                                                  UnderPlate(scene, plate, {float(x), float(y)}));
                        if (!blocked) ++pressed;
                    }
                    if (pressed > 0)
                        ADD_FAILURE()
                            << Where(screen) << ": the visible part of " << button.name << " "
                            << ScreenBox(scene, *button.shape).Str() << " lies under the hit area of "
                            << other.name << " " << ScreenBox(scene, *other.clicker).Str() << ", " << pressed
                            << " of " << visible.size() << " points";
                }
            }
        }

        // The words the HUD's pictures carry: each lies clear of any other HUD plate drawn over its
        // own. (The sample tree draws a button's words into its picture, as real art does.)
        if (hudHome) {
            const auto& hud = playable->GetHud();
            std::vector<std::pair<Tide::BaseGameObj*, std::string>> buttons;
            auto* menu = dynamic_cast<Tide::GameMenuBtn*>(hud.menuButton);
            if (menu != nullptr) buttons.push_back({menu->GetPlate(), "the \"Menu\" plate"});
            if (hud.mapButton != nullptr) buttons.push_back({hud.mapButton, "the compass"});
            auto* journal = dynamic_cast<Tide::JournalBtn*>(hud.journalButton);
            if (journal != nullptr) buttons.push_back({journal->GetCover(), "the journal's cover"});
            for (const auto& [button, name] : buttons) {
                if (button == nullptr || !Shown(scene, button)) continue;
                for (const Box& word : WordsOn(scene, *button))
                    for (const auto& [other, otherName] : buttons) {
                        if (other == button || other == nullptr || !Shown(scene, other)) continue;
                        if (Above(scene, other, button) && word.Intersects(ScreenBox(scene, *other)))
                            ADD_FAILURE() << Where(screen) << ": the words of " << name << " " << word.Str()
                                          << " lie under " << otherName << " " << ScreenBox(scene, *other).Str();
                    }
            }
        }

        // Texts: shown ones, their extents.
        std::vector<std::pair<Tide::Text*, Box>> texts;
        auto addText = [&](Tide::BaseGameObj* obj) {
            auto* text = dynamic_cast<Tide::Text*>(obj);
            if (text == nullptr || !Shown(scene, text) || text->GetText().empty()) return;
            // What is parked far beyond the design's columns is out of play.
            const Box box = ScreenBox(scene, *text);
            if (box.left > m_window.right + 600 || box.right < -600) return;
            for (const auto& [known, box] : texts)
                if (known == text) return;
            texts.push_back({text, TextExtent(scene, *text)});
        };
        for (Tide::BaseGameObj* obj : scene.GetWorldObjects())
            addText(obj);
        for (int level = 1; level <= Tide::QuenScene::kGuiLevelCount; ++level)
            for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
                addText(obj);

        // The search's list.
        if (search != nullptr)
            for (int i = 0; i < 12; ++i) {
                Tide::Text* line = search->GetSlot(i).GetText();
                if (line == nullptr || !Shown(scene, line) || line->GetText().empty()) continue;
                const Box extent = TextExtent(scene, *line);
                const std::string name = NameOf(*line);
                if (!extent.Inside(m_window))
                    ADD_FAILURE() << Where(screen) << ": the list's line " << name << " " << extent.Str()
                                  << " passes the window's edge";
                // Over a plate or under it, a line on the HUD's buttons is a line a player misreads.
                for (const Plate& plate : plates) {
                    if (plate.obj == search->GetPanelSprite() || !plate.shown) continue;
                    const Box drawn = DrawnBox(scene, *plate.obj);
                    if (extent.Intersects(plate.box) && extent.Intersects(drawn))
                        ADD_FAILURE() << Where(screen) << ": the list's line " << name << " " << extent.Str()
                                      << " lies under " << plate.name << " " << drawn.Str();
                }
            }

        // Captions on their buttons.
        for (int level = 1; level <= Tide::QuenScene::kGuiLevelCount; ++level)
            for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level)) {
                auto* button = dynamic_cast<Tide::ButtonWithText*>(obj);
                if (button == nullptr || !Shown(scene, button) || button->GetCaption() == nullptr) continue;
                Tide::Text* caption = button->GetCaption();
                if (!Shown(scene, caption) || caption->GetText().empty()) continue;
                const Box extent = TextExtent(scene, *caption), box = ScreenBox(scene, *button);
                // Half a pixel for rounding.
                const Box loose{box.left - 0.5f, box.top - 0.5f, box.right + 0.5f, box.bottom + 0.5f};
                if (!extent.Inside(loose))
                    ADD_FAILURE() << Where(screen) << ": the caption " << NameOf(*caption) << " " << extent.Str()
                                  << " passes its button " << box.Str();
            }

        // Texts under the pictures drawn over them, of any level (the draw order tells): the
        // picture's opaque part covers at least half the text's height somewhere along it.
        std::vector<Tide::BaseGameObj*> drawnPictures;
        for (Tide::BaseGameObj* obj : scene.GetWorldObjects())
            if (IsPicture(scene, obj)) drawnPictures.push_back(obj);
        for (int level = 1; level <= Tide::QuenScene::kGuiLevelCount; ++level)
            for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
                if (IsPicture(scene, obj)) drawnPictures.push_back(obj);
        for (const auto& [text, extent] : texts)
            for (Tide::BaseGameObj* picture : drawnPictures) {
                const Box drawn = DrawnBox(scene, *picture, 127);
                if (drawn.Empty() || Covers(drawn, m_window) || !extent.Overlaps(drawn) ||
                    !Above(scene, picture, text))
                    continue;
                // Hidden where its opaque part covers half the text's height or more: a line struck
                // through (a word found) stays readable, and so does one under a glass pane.
                bool hidden = false;
                for (float x = std::max(extent.left, drawn.left) + 1;
                     x < std::min(extent.right, drawn.right) && !hidden; x += 2) {
                    int rows = 0, covered = 0;
                    for (float y = extent.top + 0.5f; y < extent.bottom; y += 1, ++rows)
                        if (OpaqueAt(scene, *picture, {x, y})) ++covered;
                    hidden = rows > 0 && covered * 2 >= rows;
                }
                if (!hidden || IsGameOwnReadingFault(screen, NameOf(*text))) continue;
                ADD_FAILURE() << Where(screen) << ": the text " << NameOf(*text) << " " << extent.Str()
                              << " lies under the picture " << NameOf(*picture) << " " << drawn.Str();
            }

        // Texts over texts, and texts past the window.
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string name = NameOf(*texts[i].first);
            const Box& a = texts[i].second;
            const Box within = rolls ? Box{m_window.left, a.top, m_window.right, a.bottom} : m_window;
            if (!a.Inside(within) && !IsAllowedOutside(screen, name))
                ADD_FAILURE() << Where(screen) << ": the text " << name << " " << a.Str() << " passes the window's edge";
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (a.Overlaps(texts[j].second))
                    ADD_FAILURE() << Where(screen) << ": the text " << name << " " << a.Str() << " lies over the text "
                                  << NameOf(*texts[j].first) << " " << texts[j].second.Str();
        }
        CheckLabelsOnWindows(scene, screen);
        CheckWindowDecor(scene, screen);
        CheckContrast(scene, screen, texts);
        CheckLightEdges(scene, screen);
    }

    // ---- Labels drawn into a window's picture ----
    // The words the sample tree draws into a window's picture beside its controls (the options'
    // "Voices" over its slider) lie clear of the pictures drawn over that window: a slider's knob, a
    // box. The words fill the middle half of the label's box in height, anywhere across it. (The
    // HUD's level, whose words are held to its buttons above, is left out: the open inventory panel
    // slides over the journal's cover on purpose.)

    void CheckLabelsOnWindows(Tide::QuenScene& scene, const std::string& screen) {
        for (int level = 1; level <= 3; ++level)
            for (Tide::BaseGameObj* window : scene.GetGuiLevelObjects(level)) {
                const auto* sprite = dynamic_cast<const Tide::Sprite*>(window);
                if (sprite == nullptr || !IsPicture(scene, window)) continue;
                std::string id = testsupport::narrow(sprite->GetImageId());
                if (id.rfind("IMAGE_", 0) == 0) id = id.substr(6);
                for (const sampledata::SampleBackdrop& backdrop : sampledata::SampleBackdrops()) {
                    if (id != backdrop.picture) continue;
                    const float dx = window->GetX() - backdrop.x, dy = window->GetY() - backdrop.y;
                    for (const sampledata::SampleBackdropButton& b : sampledata::SampleBackdropButtons()) {
                        if (id != b.backdrop || b.plate || b.caption[0] == '\0') continue;
                        const Tide::FPoint a = scene.SceneToScreen(b.x - b.width / 2 + dx, b.y - b.height / 4 + dy, true);
                        const Tide::FPoint c = scene.SceneToScreen(b.x + b.width / 2 + dx, b.y + b.height / 4 + dy, true);
                        const Box words{a.x, a.y, c.x, c.y};
                        for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level)) {
                            if (obj == window || !IsPicture(scene, obj) || !Above(scene, obj, window)) continue;
                            const Box drawn = DrawnBox(scene, *obj, 127);
                            if (drawn.Empty() || Covers(drawn, m_window) || !words.Overlaps(drawn)) continue;
                            ADD_FAILURE() << Where(screen) << ": the label \"" << b.caption << "\" " << words.Str()
                                          << " lies under the picture " << NameOf(*obj) << " " << drawn.Str();
                        }
                    }
                }
            }
    }

    // ---- A window's decor ----
    // The decor of a book window (the journal's and the guide's: the bush, crab and turtle
    // animations, the turtle's and the crab's bodies in the corners) lies beside the window's
    // pictures: no point of a picture of its level that shows in the window (a page's picture, a
    // guide page's screenshot) lies on it, over or under it, and no point of a button the sample tree
    // draws into the window's backdrop (the journal's page corners) under it. The backdrop itself is
    // no such picture.

    static inline const std::set<std::wstring> kBookDecorPictures = {L"IMAGE_Journal_turtlebody_f",
                                                                      L"IMAGE_Journal_crabbody_f"};

    void CheckWindowDecor(Tide::QuenScene& scene, const std::string& screen) {
        for (int level = 1; level <= 3; ++level)
            for (Tide::BaseGameObj* decor : scene.GetGuiLevelObjects(level)) {
                auto* animation = dynamic_cast<Tide::VertexAnimObj*>(decor);
                const auto* sprite = dynamic_cast<const Tide::Sprite*>(decor);
                std::string name;
                if (animation != nullptr && Shown(scene, decor) && !MeshNow(*animation).empty())
                    name = "the decor " + testsupport::narrow(animation->GetAnimationName());
                else if (sprite != nullptr && IsPicture(scene, decor) && kBookDecorPictures.count(sprite->GetImageId()) != 0)
                    name = "the decor " + NameOf(*decor);
                else
                    continue;
                for (Tide::BaseGameObj* picture : scene.GetGuiLevelObjects(level)) {
                    if (picture == decor || !IsPicture(scene, picture)) continue;
                    const Box drawn = DrawnBox(scene, *picture, 127);
                    if (drawn.Empty()) continue;
                    // Over a decor picture or under it, a picture cut by it (the guide's screenshot over
                    // the turtle's body) is one a player misreads; an animation counts where it is drawn
                    // over the picture (the extras' fish swim behind their glass).
                    if (!Covers(drawn, m_window)) {
                        if (animation != nullptr && !Above(scene, decor, picture)) continue;
                        size_t under = 0, shown = 0;
                        for (const Tide::FPoint& p : ShapePoints(scene, *picture, 4.0f)) {
                            if (p.x < 0 || p.y < 0 || p.x >= m_window.right || p.y >= m_window.bottom ||
                                !OpaqueAt(scene, *picture, p))
                                continue;
                            ++shown;
                            if (UnderScenePicture(scene, *decor, p)) ++under;
                        }
                        if (under > 0)
                            ADD_FAILURE() << Where(screen) << ": the picture " << NameOf(*picture) << " "
                                          << drawn.Str() << " overlaps " << name << ", " << under << " of "
                                          << shown << " points";
                        continue;
                    }
                    if (!Above(scene, decor, picture)) continue;
                    // The buttons drawn into the backdrop.
                    std::string id = testsupport::narrow(dynamic_cast<const Tide::Sprite*>(picture)->GetImageId());
                    if (id.rfind("IMAGE_", 0) == 0) id = id.substr(6);
                    for (const sampledata::SampleBackdrop& backdrop : sampledata::SampleBackdrops()) {
                        if (id != backdrop.picture) continue;
                        const float dx = picture->GetX() - backdrop.x, dy = picture->GetY() - backdrop.y;
                        for (const sampledata::SampleBackdropButton& b : sampledata::SampleBackdropButtons()) {
                            if (id != b.backdrop) continue;
                            const Tide::FPoint a =
                                scene.SceneToScreen(b.x - b.width / 2 + dx, b.y - b.height / 2 + dy, true);
                            const Tide::FPoint c =
                                scene.SceneToScreen(b.x + b.width / 2 + dx, b.y + b.height / 2 + dy, true);
                            size_t under = 0, shown = 0;
                            for (float y = a.y + 2; y < c.y; y += 4)
                                for (float x = a.x + 2; x < c.x; x += 4) {
                                    if (x < 0 || y < 0 || x >= m_window.right || y >= m_window.bottom) continue;
                                    ++shown;
                                    if (UnderScenePicture(scene, *decor, {x, y})) ++under;
                                }
                            if (under > 0)
                                ADD_FAILURE() << Where(screen) << ": the button \"" << b.caption << "\" drawn into "
                                              << NameOf(*picture) << " " << Box{a.x, a.y, c.x, c.y}.Str()
                                              << " lies under " << name << ", " << under << " of " << shown
                                              << " points";
                        }
                    }
                }
            }
    }

    // ---- Lights' edges ----
    // A window's light is added to what lies under it, so its picture fades out toward its edge:
    // where its box's edge crosses a picture of the window drawn under it (not along the picture's
    // own edge), the light is less than half bright there, or it cuts a hard line through the
    // picture (the journal's total light through the right page's picture). The HUD's lights (the
    // journal button's rim) and the scenes' are left out: they mark what they lie on.

    void CheckLightEdges(Tide::QuenScene& scene, const std::string& screen) {
        for (int level = 1; level <= 3; ++level) {
            const std::vector<Tide::BaseGameObj*> objects(scene.GetGuiLevelObjects(level).begin(),
                                                          scene.GetGuiLevelObjects(level).end());
            for (Tide::BaseGameObj* light : objects) {
                const auto* sprite = dynamic_cast<const Tide::Sprite*>(light);
                if (sprite == nullptr || sprite->GetImage() == nullptr || !light->mAdditive || !Shown(scene, light))
                    continue;
                const Box box = ScreenBox(scene, *light);
                // Its edge, a pixel inside.
                std::vector<Tide::FPoint> edge;
                for (float x = box.left + 1; x < box.right - 1; x += 4)
                    edge.push_back({x, box.top + 1}), edge.push_back({x, box.bottom - 1});
                for (float y = box.top + 1; y < box.bottom - 1; y += 4)
                    edge.push_back({box.left + 1, y}), edge.push_back({box.right - 1, y});
                for (Tide::BaseGameObj* picture : objects) {
                    if (picture == light || !IsPicture(scene, picture) || !Above(scene, light, picture)) continue;
                    const Box drawn = DrawnBox(scene, *picture, 127);
                    if (drawn.Empty() || Covers(drawn, m_window)) continue;
                    const Box inner{drawn.left + 3, drawn.top + 3, drawn.right - 3, drawn.bottom - 3};
                    size_t cut = 0;
                    for (const Tide::FPoint& p : edge)
                        if (p.x > inner.left && p.x < inner.right && p.y > inner.top && p.y < inner.bottom &&
                            p.x >= 0 && p.y >= 0 && p.x < m_window.right && p.y < m_window.bottom &&
                            OpaqueAt(scene, *picture, p) && OpaqueAt(scene, *light, p))
                            ++cut;
                    if (cut > 0)
                        ADD_FAILURE() << Where(screen) << ": the edge of the light " << NameOf(*light) << " "
                                      << box.Str() << " cuts through the picture " << NameOf(*picture) << " "
                                      << drawn.Str() << ", " << cut << " points";
                }
            }
        }
    }

    // ---- Step items ----

    // Step items the game lays under a picture of its scene on purpose (its hint shows the
    // picture), by the name failures print, with the reason: the picture is what a player clicks to
    // take them.
    static inline const std::vector<Allowed> kUnderScenePictures = {
        {"CH2-Shore-2-HO_tweezers_f",
         "the far shore's tweezers rest behind the paper ship, where the hint points; a click on the ship "
         "takes them"},
    };

    // What a player takes up in a scene to use elsewhere in it (the pillar's pepper powder, the
    // closet's flat iron) is found as the objects of its list are: it counts as a thing to find
    // while it lies at home, shown and taking the mouse.
    static void AddStepItems(Tide::QuenScene& scene, std::vector<Tide::BaseGameObj*>& findables,
                             std::set<const Tide::BaseGameObj*>& seen) {
        for (Tide::BaseGameObj* obj : scene.GetWorldObjects()) {
            auto* item = dynamic_cast<Tide::DreamInteractiveObj*>(obj);
            if (item == nullptr || !Shown(scene, item) || !item->IsMouseEnabled() ||
                item->GetState() != Tide::DreamInteractiveObj::kIdle)
                continue;
            if (seen.insert(item).second) findables.push_back(item);
        }
    }

    // The scene's own pictures drawn over a thing to find (a door, a plank, another object): a
    // sprite where its picture is at least half opaque, a vertex animation where its mesh's current
    // frame lies. An object still in its closed container, or a dynamic search's object not
    // findable yet, lies under its cover on purpose, until a step opens it.
    std::vector<Tide::BaseGameObj*> ScenePicturesOver(Tide::QuenScene& scene, Tide::BaseGameObj& shape,
                                                      Tide::BaseGameObj& clicker) const {
        std::vector<Tide::BaseGameObj*> over;
        if (shape.IsGui()) return over;
        for (const Allowed& a : kUnderScenePictures)
            if (NameOf(shape) == a.what) return over;
        if (const auto* object = dynamic_cast<const Tide::HidenObj*>(&shape);
            object != nullptr && object->IsInContainer())
            return over;
        if (auto* dynamicSearch = dynamic_cast<Tide::DynamicHidenScene*>(&scene);
            dynamicSearch != nullptr && dynamicSearch->GetPanel() != nullptr)
            for (Tide::DynamicObject* wanted : dynamicSearch->GetPanel()->GetObjects())
                if (wanted != nullptr && wanted->GetHiddenObject() == &shape &&
                    wanted->GetState() == Tide::DynamicObject::kNotFindable)
                    return over;
        const Box box = ScreenBox(scene, shape);
        for (Tide::BaseGameObj* obj : scene.GetWorldObjects()) {
            if (obj == nullptr || obj == &shape || obj == &clicker || obj->GetParent() == &clicker) continue;
            auto* animation = dynamic_cast<Tide::VertexAnimObj*>(obj);
            if (animation != nullptr ? !Shown(scene, obj) : !IsPicture(scene, obj)) continue;
            const Box drawn = animation != nullptr ? MeshBox(scene, *animation) : DrawnBox(scene, *obj, 127);
            if (drawn.Empty() || !drawn.Intersects(box) || Covers(drawn, m_window) || !Above(scene, obj, &clicker))
                continue;
            over.push_back(obj);
        }
        return over;
    }

    // The triangles a vertex animation draws in its current frame, three scene points each (its
    // picture taken as opaque, the object neither turned nor mirrored, as the scenes place them);
    // none when its file cannot be read.
    static std::vector<Tide::FPoint> MeshNow(const Tide::VertexAnimObj& animation) {
        const Tide::VaoEntry* entry = animation.GetAnimation();
        if (entry == nullptr || !entry->loaded || entry->worldWidth == 0.0f || entry->worldHeight == 0.0f)
            return {};
        const Tide::VaoAnimation& record = RecordOf(animation);
        if (record.frameCount <= 0 || record.frames.empty()) return {};
        const int frame = animation.GetFrame() > 0
                              ? int(std::min(animation.GetFrame(), float(record.frameCount - 1)))
                              : 0;
        const std::vector<float>& positions = record.frames[size_t(frame)];
        const float sx = animation.GetWidth() / entry->worldWidth, sy = animation.GetHeight() / entry->worldHeight;
        std::vector<Tide::FPoint> mesh;
        for (const Tide::VaoFace& face : record.faces)
            for (int corner : face.vertex) {
                if (corner < 0 || size_t(corner) * 3 + 1 >= positions.size()) return {};
                // The mesh's y points up.
                mesh.push_back({animation.GetX() + positions[size_t(corner) * 3] * sx,
                                animation.GetY() - positions[size_t(corner) * 3 + 1] * sy});
            }
        return mesh;
    }

    // A vertex animation's file as read (an empty record when it cannot be read), one reading per
    // file.
    static const Tide::VaoAnimation& RecordOf(const Tide::VertexAnimObj& animation) {
        static std::map<std::wstring, Tide::VaoAnimation> files;
        static const Tide::VaoAnimation none;
        const Tide::VaoEntry* entry = animation.GetAnimation();
        if (entry == nullptr) return none;
        const std::wstring path = entry->folder + animation.GetAnimationName() + L".vao";
        auto known = files.find(path);
        if (known == files.end()) {
            Tide::VaoAnimation record;
            if (!Tide::ReadVaoBinary(record, path)) record = Tide::VaoAnimation();
            known = files.emplace(path, std::move(record)).first;
        }
        return known->second;
    }

    // Whether a vertex animation's current frame draws an opaque texel (at least half) at the window
    // point: the triangle of its mesh the point lies in, the point's place in its texture from the
    // corners' texture coordinates (v down from the top). Where its texture cannot be read, its
    // triangles stand for it.
    static bool MeshOpaqueAt(Tide::QuenScene& scene, const Tide::VertexAnimObj& animation, Tide::FPoint p) {
        const std::vector<Tide::FPoint> mesh = MeshNow(animation);
        if (mesh.empty()) return false;
        struct Alpha {
            int width = 0, height = 0;
            std::vector<unsigned char> values;
        };
        static std::map<std::string, Alpha> textures;
        const std::string& path = animation.GetAnimation()->texturePath;
        auto known = textures.find(path);
        if (known == textures.end()) {
            Alpha alpha;
            std::vector<unsigned char> bytes;
            KImage picture;
            if (!path.empty() && platform::FileSystem::readFile(path, bytes) &&
                KImage::decode(KImage::detectFormat(path.c_str()), bytes.data(), bytes.size(), &picture) &&
                picture.getWidth() > 0 && picture.getHeight() > 0) {
                alpha.width = picture.getWidth(), alpha.height = picture.getHeight();
                for (size_t i = 0; i < size_t(alpha.width) * size_t(alpha.height); ++i)
                    alpha.values.push_back(static_cast<unsigned char>(picture.getPixels()[i] >> 24));
            }
            known = textures.emplace(path, std::move(alpha)).first;
        }
        const Alpha& alpha = known->second;
        const std::vector<Tide::VaoFace>& faces = RecordOf(animation).faces;
        const Tide::FPoint q = scene.ScreenToScene(p.x, p.y, animation.IsGui());
        auto side = [](Tide::FPoint a, Tide::FPoint b, Tide::FPoint c) {
            return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        };
        for (size_t i = 0; i + 2 < mesh.size() && i / 3 < faces.size(); i += 3) {
            const float whole = side(mesh[i], mesh[i + 1], mesh[i + 2]);
            if (whole == 0.0f) continue;
            // The point's weights of the three corners.
            const float w0 = side(mesh[i + 1], mesh[i + 2], q) / whole,
                        w1 = side(mesh[i + 2], mesh[i], q) / whole,
                        w2 = side(mesh[i], mesh[i + 1], q) / whole;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if (alpha.values.empty()) return true;
            const float* uv = faces[i / 3].uv;
            const float u = w0 * uv[0] + w1 * uv[2] + w2 * uv[4], v = w0 * uv[1] + w1 * uv[3] + w2 * uv[5];
            const int x = std::clamp(int(u * float(alpha.width)), 0, alpha.width - 1);
            const int y = std::clamp(int(v * float(alpha.height)), 0, alpha.height - 1);
            if (alpha.values[size_t(y) * size_t(alpha.width) + size_t(x)] > 127) return true;
        }
        return false;
    }

    // The window box of a vertex animation's triangles in its current frame; empty when it has none.
    Box MeshBox(Tide::QuenScene& scene, const Tide::VertexAnimObj& animation) const {
        const std::vector<Tide::FPoint> mesh = MeshNow(animation);
        if (mesh.empty()) return {};
        Box drawn{m_window.right, m_window.bottom, 0, 0};
        for (const Tide::FPoint& corner : mesh) {
            const Tide::FPoint at = scene.SceneToScreen(corner.x, corner.y, animation.IsGui());
            drawn = {std::min(drawn.left, at.x), std::min(drawn.top, at.y), std::max(drawn.right, at.x),
                     std::max(drawn.bottom, at.y)};
        }
        return drawn;
    }

    static bool UnderScenePicture(Tide::QuenScene& scene, Tide::BaseGameObj& picture, Tide::FPoint p) {
        if (auto* animation = dynamic_cast<Tide::VertexAnimObj*>(&picture)) {
            const Tide::FPoint q = scene.ScreenToScene(p.x, p.y, picture.IsGui());
            const std::vector<Tide::FPoint> mesh = MeshNow(*animation);
            auto side = [](Tide::FPoint a, Tide::FPoint b, Tide::FPoint c) {
                return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            };
            for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
                const float d1 = side(mesh[i], mesh[i + 1], q), d2 = side(mesh[i + 1], mesh[i + 2], q),
                            d3 = side(mesh[i + 2], mesh[i], q);
                if (!((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0))) return true;
            }
            return false;
        }
        return OpaqueAt(scene, picture, p);
    }

    // Whether any pixel of the object's picture is at least half opaque: a search's catcher shows a
    // clear picture stretched over its box, which hides nothing.
    static bool HidesAnything(const Tide::BaseGameObj& obj) {
        const auto* sprite = dynamic_cast<const Tide::Sprite*>(&obj);
        if (sprite == nullptr || sprite->GetImage() == nullptr) return true;
        static std::map<std::wstring, bool> known;
        const std::wstring& path = sprite->GetImage()->GetFilePath();
        auto found = known.find(path);
        if (found == known.end()) {
            bool opaque = true;
            std::vector<unsigned char> bytes;
            KImage picture;
            const std::string file = testsupport::narrow(path);
            if (!path.empty() && platform::FileSystem::readFile(file, bytes) &&
                KImage::decode(KImage::detectFormat(file.c_str()), bytes.data(), bytes.size(), &picture)) {
                opaque = false;
                for (size_t i = 0; i < size_t(picture.getWidth()) * size_t(picture.getHeight()) && !opaque; ++i)
                    opaque = (picture.getPixels()[i] >> 24) > 127;
            }
            found = known.emplace(path, opaque).first;
        }
        return found->second;
    }

    // The words the sample tree paints into the pictures shown (a background's caption, an object's
    // or a pick-up's label, a way's sign; where its writer puts them, SamplePictureWords), each line
    // against the pictures the scene places over its picture, at its own level, and the vertex
    // animations shown over it there (their meshes' current frames, where their textures are
    // opaque): a line is hidden where such a picture is at least half opaque over a third of its
    // height or more, somewhere along it.
    // What the head comment leaves out is left out here.
    void CheckPaintedWords(Tide::QuenScene& scene, const std::string& screen) {
        std::vector<Tide::BaseGameObj*> shown, meshes;
        for (Tide::BaseGameObj* obj : scene.GetWorldObjects())
            if (IsPicture(scene, obj)) shown.push_back(obj);
        for (int level = 1; level <= Tide::QuenScene::kGuiLevelCount; ++level)
            for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
                if (IsPicture(scene, obj)) shown.push_back(obj);
        for (Tide::BaseGameObj* obj : scene.GetWorldObjects())
            if (dynamic_cast<Tide::VertexAnimObj*>(obj) != nullptr && Shown(scene, obj))
                meshes.push_back(obj);
        for (int level = 1; level <= Tide::QuenScene::kGuiLevelCount; ++level)
            for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
                if (dynamic_cast<Tide::VertexAnimObj*>(obj) != nullptr && Shown(scene, obj))
                    meshes.push_back(obj);
        // Where what is drawn over the words hides them: a picture's opaque pixels, an animation's
        // opaque texels.
        auto opaqueAt = [&](Tide::BaseGameObj& cover, Tide::FPoint p) {
            if (const auto* animation = dynamic_cast<const Tide::VertexAnimObj*>(&cover))
                return MeshOpaqueAt(scene, *animation, p);
            return OpaqueAt(scene, cover, p);
        };
        auto imageOf = [](const Tide::BaseGameObj* obj) {
            return testsupport::narrow(dynamic_cast<const Tide::Sprite*>(obj)->GetImageId());
        };
        // A close-up open over a location: what lies beneath it waits.
        std::string closeUp;
        if (auto* location = dynamic_cast<Tide::KeySceneBase*>(&scene)) closeUp = location->GetCurrentCloseUpName();
        for (Tide::BaseGameObj* holder : shown) {
            const std::string image = imageOf(holder);
            if (!closeUp.empty() && image.find("_" + closeUp + "_") == std::string::npos) continue;
            const std::vector<sampledata::SampleWords> words = sampledata::SamplePictureWords(image);
            if (words.empty()) continue;
            const Box box = ScreenBox(scene, *holder);
            const float width = box.right - box.left, height = box.bottom - box.top;
            // The pictures drawn over it: those the scene places (a game's own pieces, such as
            // chips and pistons, the frame of a close-up and the windows over a scene are laid out
            // by the game's code), of its own level, that hide what lies beneath them.
            // A backdrop over it (a picture spanning the window's width and most of its height) hides
            // it whole or not at all.
            struct Cover {
                Tide::BaseGameObj* obj;
                Box drawn;
                bool backdrop;
            };
            std::vector<Cover> covers;
            for (Tide::BaseGameObj* cover : shown) {
                if (cover == holder || cover->IsGui() != holder->IsGui() ||
                    (holder->IsGui() && cover->mRenderGroup != holder->mRenderGroup) ||
                    imageOf(cover).find("SAMPLE_") == std::string::npos || !HidesAnything(*cover))
                    continue;
                const Box drawn = DrawnBox(scene, *cover, 127);
                if (drawn.Empty() || !box.Overlaps(drawn) || !Above(scene, cover, holder)) continue;
                // A backdrop spans the window's width (a lid or a panel of a game, however large,
                // is none).
                const bool backdrop = drawn.right - drawn.left >= 0.9f * (m_window.right - m_window.left) &&
                                      drawn.bottom - drawn.top >= 0.6f * (m_window.bottom - m_window.top);
                covers.push_back({cover, drawn, backdrop});
            }
            // An animation drawn additively (a light map's, a ray of light) adds its light to them.
            for (Tide::BaseGameObj* cover : meshes) {
                if (cover->mAdditive || cover->IsGui() != holder->IsGui() ||
                    (holder->IsGui() && cover->mRenderGroup != holder->mRenderGroup))
                    continue;
                const Box drawn = MeshBox(scene, *dynamic_cast<Tide::VertexAnimObj*>(cover));
                if (drawn.Empty() || !box.Overlaps(drawn) || !Above(scene, cover, holder)) continue;
                covers.push_back({cover, drawn, false});
            }
            // Lying mostly under what is drawn over it (three fifths of its box or more), it lies
            // there on purpose.
            int points = 0, under = 0;
            for (float y = box.top + height / 32; y < box.bottom; y += height / 16)
                for (float x = box.left + width / 32; x < box.right; x += width / 16, ++points)
                    if (std::any_of(covers.begin(), covers.end(), [&](const Cover& cover) {
                            return !cover.backdrop && x >= cover.drawn.left && x < cover.drawn.right &&
                                   y >= cover.drawn.top && y < cover.drawn.bottom;
                        }))
                        ++under;
            if (points > 0 && under * 5 >= points * 3) continue;
            for (const sampledata::SampleWords& line : words) {
                const Box extent{box.left + line.left * width, box.top + line.top * height,
                                 box.left + line.right * width, box.top + line.bottom * height};
                const Box seen{std::max(extent.left, m_window.left), extent.top,
                               std::min(extent.right, m_window.right), extent.bottom};
                if (!extent.Overlaps(m_window)) continue;
                const float middle = (seen.top + seen.bottom) / 2;
                if (std::any_of(covers.begin(), covers.end(), [&](const Cover& cover) {
                        return seen.Inside(cover.drawn) && opaqueAt(*cover.obj, {seen.left + 1, middle}) &&
                               opaqueAt(*cover.obj, {seen.right - 1, middle});
                    }))
                    continue;
                for (const Cover& over : covers) {
                    Tide::BaseGameObj* cover = over.obj;
                    const Box& drawn = over.drawn;
                    if (over.backdrop || !extent.Overlaps(drawn)) continue;
                    bool hidden = false;
                    for (float x = std::max(seen.left, drawn.left) + 1; x < std::min(seen.right, drawn.right) && !hidden;
                         x += 2) {
                        int rows = 0, covered = 0;
                        for (float y = extent.top + 0.5f; y < extent.bottom; y += 1, ++rows)
                            if (opaqueAt(*cover, {x, y})) ++covered;
                        hidden = rows > 0 && covered * 3 >= rows;
                    }
                    if (hidden)
                        ADD_FAILURE() << Where(screen) << ": the words \"" << line.text << "\" " << extent.Str()
                                      << " on " << NameOf(*holder) << " lie under the picture " << NameOf(*cover)
                                      << " " << drawn.Str();
                }
            }
        }
    }

    // ---- Contrast ----
    // Each shown text against what is drawn under its letters, read from the window: the frame drawn
    // with the texts and again, with no step of the game between, with them hidden. A text's letter
    // pixels are those of its drawn extent (grown by 3 pixels, for letters that reach past the
    // font's height) that differ between the two frames; its letter colour is the mean of the
    // strongest-differing tenth of them in the first frame, its background the mean of the same
    // pixels in the second. Their contrast ratio (WCAG's, from relative luminance) must reach 4.5:1,
    // or 3:1 for a large text (a font of 24 window pixels and up, as drawn: the wide picture is drawn
    // scaled into the window). A text none of whose letters shows fails too, but for one a picture is
    // drawn over (the rule of texts under pictures tells of it). A text on its way in or out, or
    // pulsing, is read at the strongest alpha its fade or pulse gives it, as a player reads it once
    // it has come in or at the top of its pulse. Texts under a cover drawn over them (a modal
    // window's dimming, a fade) wait for it to go, and texts wholly outside the window are not read.
    // With TIDE_LAYOUT_FRAMES naming a folder, the frame read is saved there as a PNG per screen and
    // window, to look at.
    void CheckContrast(Tide::QuenScene& scene, const std::string& screen,
                       const std::vector<std::pair<Tide::Text*, Box>>& texts) {
        struct Reading {
            Tide::Text* text;
            Box extent;
        };
        // The game's picture lies in the window at an offset and a scale (the wide picture is scaled
        // down into the window with bars above and below it).
        int offsetX = 0, offsetY = 0;
        float scale = 1.0f;
        KInput::getMouseTransform(&offsetX, &offsetY, &scale);
        if (!(scale > 0.0f)) scale = 1.0f;
        const Tide::WidgetPoint origin = scene.GetAbsPos();
        auto inWindow = [&](const Box& b) {
            return Box{float(offsetX) + (b.left + float(origin.x)) / scale,
                       float(offsetY) + (b.top + float(origin.y)) / scale,
                       float(offsetX) + (b.right + float(origin.x)) / scale,
                       float(offsetY) + (b.bottom + float(origin.y)) / scale};
        };
        std::vector<Reading> readings;
        for (const auto& [text, extent] : texts) {
            const std::wstring& words = text->GetText();
            if (words.find_first_not_of(L" \t\r\n") == std::wstring::npos) continue;
            if (!extent.Intersects(m_window)) continue;
            if (IsGameOwnReadingFault(screen, NameOf(*text))) continue;
            // WCAG asks nothing of an inactive control's words, and a found word of a search's list
            // is done with: the game greys the one and dims and strikes the other on purpose.
            if (text->GetParent() != nullptr && text->GetParent()->mDisabled &&
                dynamic_cast<Tide::ButtonWithText*>(text->GetParent()) != nullptr)
                continue;
            if (IsFoundWord(scene, text)) continue;
            bool waits = false;
            for (int level = 1; level <= Tide::QuenScene::kGuiLevelCount && !waits; ++level)
                for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
                    if (obj != text && IsPicture(scene, obj) && Covers(ScreenBox(scene, *obj), m_window) &&
                        Above(scene, obj, text) && obj->GetColor().a >= 64) {
                        waits = true;
                        break;
                    }
            if (!waits) readings.push_back({text, extent});
        }
        if (readings.empty()) return;

        testsupport::SetWindowRasterization(true);
        // Texts that fade or pulse at their strongest, for the one frame.
        std::vector<std::pair<Tide::Text*, Tide::Color>> colours;
        for (const Reading& r : readings) {
            const Tide::Color colour = r.text->GetColor();
            const int peak = r.text->GetAlphaAnimationPeak();
            if (peak <= colour.a) continue;
            colours.push_back({r.text, colour});
            r.text->SetColor(colour.r, colour.g, colour.b, peak);
        }
        m_game->Redraw();
        const testsupport::WindowFrame with = testsupport::ReadWindowFrame();
        for (const auto& [text, colour] : colours)
            text->SetColor(colour.r, colour.g, colour.b, colour.a);
        // Hidden for one drawn frame; each text and what follows its visibility get theirs back.
        std::vector<std::pair<Tide::BaseGameObj*, bool>> visibility;
        std::function<void(Tide::BaseGameObj*)> keep = [&](Tide::BaseGameObj* obj) {
            visibility.push_back({obj, obj->IsVisible()});
            for (Tide::BaseGameObj* child : obj->GetChildren())
                keep(child);
        };
        for (const Reading& r : readings)
            keep(r.text);
        for (const Reading& r : readings)
            r.text->SetVisible(false);
        m_game->Redraw();
        const testsupport::WindowFrame without = testsupport::ReadWindowFrame();
        for (const auto& [obj, visible] : visibility)
            obj->SetVisible(visible);
        testsupport::SetWindowRasterization(false);
        ASSERT_EQ(with.pixels.size(), without.pixels.size());
        ASSERT_GT(with.width, 0) << "the window's frame is read";
        if (const char* folder = std::getenv("TIDE_LAYOUT_FRAMES"); folder != nullptr && *folder != '\0') {
            std::string file;
            for (char c : screen)
                file += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
            testsupport::SaveWindowFramePng(with, std::string(folder) + "/" + std::to_string(m_width) + "-" +
                                                      file + ".png");
        }

        std::map<std::pair<const Tide::BaseGameObj*, double>, LowContrast> lows;
        for (const Reading& r : readings) {
            const Box box = ScreenBox(scene, *r.text);
            const float scaleY = (box.bottom - box.top) / std::max(1.0f, r.text->GetHeight());
            const float fontPixels = r.text->GetFontSize() * scaleY / scale;
            const bool large = fontPixels >= 24.0f;
            const double needed = large ? 3.0 : 4.5;
            // A text's box may be drawn shorter than its letters (a line placed in a box 2 pixels
            // high): the region spans at least the font's height around the extent's middle.
            Box region = r.extent;
            const float fontHeight = r.text->GetFontSize() * scaleY;
            if (region.bottom - region.top < fontHeight) {
                const float middle = (region.top + region.bottom) / 2;
                region.top = middle - fontHeight / 2, region.bottom = middle + fontHeight / 2;
            }
            const Box drawn = inWindow(region);
            const int left = std::max(0, int(std::floor(drawn.left)) - 3);
            const int top = std::max(0, int(std::floor(drawn.top)) - 3);
            const int right = std::min(with.width - 1, int(std::ceil(drawn.right)) + 3);
            const int bottom = std::min(with.height - 1, int(std::ceil(drawn.bottom)) + 3);
            // The letter pixels with how far each differs.
            std::vector<std::pair<int, size_t>> letters;
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x) {
                    const testsupport::PixelRgb a = testsupport::RgbOf(with.At(x, y));
                    const testsupport::PixelRgb b = testsupport::RgbOf(without.At(x, y));
                    const int difference =
                        std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                    if (difference > 0)
                        letters.push_back({difference, size_t(y) * size_t(with.width) + size_t(x)});
                }
            const std::string name = NameOf(*r.text);
            if (letters.empty()) {
                bool underPicture = false;
                for (int level = 0; level <= Tide::QuenScene::kGuiLevelCount && !underPicture; ++level) {
                    const auto& objects =
                        level == 0 ? scene.GetWorldObjects() : scene.GetGuiLevelObjects(level);
                    for (Tide::BaseGameObj* obj : objects)
                        if (obj != r.text && IsPicture(scene, obj) && Above(scene, obj, r.text) &&
                            DrawnBox(scene, *obj, 127).Overlaps(r.extent)) {
                            underPicture = true;
                            break;
                        }
                }
                if (!underPicture) {
                    // What is drawn over it, to tell why.
                    std::string over;
                    for (int level = 0; level <= Tide::QuenScene::kGuiLevelCount; ++level) {
                        const auto& objects =
                            level == 0 ? scene.GetWorldObjects() : scene.GetGuiLevelObjects(level);
                        for (Tide::BaseGameObj* obj : objects)
                            if (obj != r.text && Shown(scene, obj) && Above(scene, obj, r.text) &&
                                ScreenBox(scene, *obj).Overlaps(r.extent))
                                over += " " + NameOf(*obj) + " (" + testsupport::narrow(obj->mTypeTag) +
                                        ", level " + std::to_string(obj->mRenderGroup) + ")";
                    }
                    ADD_FAILURE() << Where(screen) << ": none of the letters of the text " << name << " "
                                  << r.extent.Str() << " shows in the window's frame; drawn over it:"
                                  << (over.empty() ? " nothing" : over);
                }
                continue;
            }
            std::sort(letters.begin(), letters.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
            const size_t strongest = std::max<size_t>(1, letters.size() / 10);
            double ink[3] = {0, 0, 0}, under[3] = {0, 0, 0};
            for (size_t i = 0; i < strongest; ++i) {
                const testsupport::PixelRgb a = testsupport::RgbOf(with.pixels[letters[i].second]);
                const testsupport::PixelRgb b = testsupport::RgbOf(without.pixels[letters[i].second]);
                ink[0] += a.r, ink[1] += a.g, ink[2] += a.b;
                under[0] += b.r, under[1] += b.g, under[2] += b.b;
            }
            const testsupport::PixelRgb letter{int(std::lround(ink[0] / double(strongest))),
                                               int(std::lround(ink[1] / double(strongest))),
                                               int(std::lround(ink[2] / double(strongest)))};
            const testsupport::PixelRgb background{int(std::lround(under[0] / double(strongest))),
                                                   int(std::lround(under[1] / double(strongest))),
                                                   int(std::lround(under[2] / double(strongest)))};
            const double ratio = testsupport::ContrastRatio(letter, background);
            if (ratio + 1e-9 < needed) {
                std::ostringstream out;
                out.setf(std::ios::fixed);
                out.precision(2);
                out << " reads " << ratio << ":1 against what lies under it, below the " << needed << ":1 a "
                    << (large ? "large" : "running") << " text (" << int(std::lround(fontPixels))
                    << " window pixels) needs: its letters (" << letter.r << ", " << letter.g << ", "
                    << letter.b << ") on (" << background.r << ", " << background.g << ", " << background.b
                    << "), " << letters.size() << " letter pixels";
                // The pictures it lies on, the topmost first.
                std::vector<Tide::BaseGameObj*> under;
                for (int level = 0; level <= Tide::QuenScene::kGuiLevelCount; ++level) {
                    const auto& objects =
                        level == 0 ? scene.GetWorldObjects() : scene.GetGuiLevelObjects(level);
                    for (Tide::BaseGameObj* obj : objects)
                        if (obj != r.text && IsPicture(scene, obj) && !Above(scene, obj, r.text) &&
                            DrawnBox(scene, *obj).Overlaps(r.extent))
                            under.push_back(obj);
                }
                std::sort(under.begin(), under.end(),
                          [&](Tide::BaseGameObj* a, Tide::BaseGameObj* b) { return Above(scene, a, b); });
                for (size_t i = 0; i < under.size() && i < 3; ++i)
                    out << (i == 0 ? ", on the pictures " : ", ") << NameOf(*under[i]);
                // The letters a monologue types are texts of their own: one failure tells of all
                // those of one parent, by the faintest.
                LowContrast& low =
                    lows[{r.text->GetParent() != nullptr ? r.text->GetParent() : r.text, needed}];
                if (low.names.empty() || ratio < low.ratio) low.ratio = ratio, low.details = out.str();
                low.names.push_back(name);
                low.extent = low.names.size() == 1 ? r.extent
                                                   : Box{std::min(low.extent.left, r.extent.left),
                                                         std::min(low.extent.top, r.extent.top),
                                                         std::max(low.extent.right, r.extent.right),
                                                         std::max(low.extent.bottom, r.extent.bottom)};
            }
        }
        for (const auto& [key, low] : lows) {
            if (low.names.size() == 1) {
                ADD_FAILURE() << Where(screen) << ": the text " << low.names.front() << " "
                              << low.extent.Str() << low.details;
                continue;
            }
            std::string names;
            for (const std::string& n : low.names)
                names += (names.empty() ? "" : " ") + n;
            ADD_FAILURE() << Where(screen) << ": the " << low.names.size() << " texts " << names
                          << " laid out together " << low.extent.Str() << " read too faintly; the faintest"
                          << low.details;
        }
    }
    struct LowContrast {
        std::vector<std::string> names;
        Box extent;
        double ratio = 0;
        std::string details;
    };

    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    int m_width = 1024;
    Box m_window;

    // The screen of type `Screen` the widget manager holds, or null.
    template <class Screen> Screen* ScreenOf() {
        for (Tide::Widget* widget : m_game->app().GetWidgetManager()->Children())
            if (auto* screen = dynamic_cast<Screen*>(widget)) return screen;
        return nullptr;
    }

    // The first object of type `T` in the scene's GUI levels that is not on its way out, or null.
    template <class T> static T* InGui(Tide::QuenScene& scene) {
        for (int level = 1; level <= Tide::QuenScene::kGuiLevelCount; ++level)
            for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
                if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !found->IsRemoved()) return found;
        return nullptr;
    }

    // Opens `state`'s screen in place of `closing` and waits for its fade.
    template <class Screen> Screen* Open(int state, Tide::Widget* closing) {
        m_player.reset();
        m_game->app().SetNeedsUserName(false);
        m_game->app().SetNextScreen(state, false);
        m_game->app().ChangeScreen(closing);
        m_game->Frames(5);
        EXPECT_TRUE(m_game->WaitForScreenFades());
        Screen* screen = ScreenOf<Screen>();
        EXPECT_NE(screen, nullptr) << "the screen " << state << " opens";
        return screen;
    }

    // Clicks `obj` of `scene` as a player does and lets what it opens come in.
    // `u`, `v` (-1 to 1 across the object) name the point, else the player picks one in its shape.
    void ClickOn(Tide::QuenScene& scene, Tide::BaseGameObj* obj, int frames = 80, float u = 2, float v = 2) {
        ASSERT_NE(obj, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), scene,
                                                    [obj](const std::string&) { return obj; });
        if (u > 1) {
            ASSERT_TRUE(m_player->Click("it")) << m_player->LastError();
        } else {
            // The wide picture is scaled into the window: the pixel nearest the point that a window
            // pixel lands on.
            int x = 0, y = 0;
            bool found = false;
            for (int d = 0; d < 8 && !found; ++d)
                found = m_player->SceneToWindow(obj->GetX() + u * obj->GetWidth() / 2 + float(d),
                                                obj->GetY() + v * obj->GetHeight() / 2 + float(d), obj->IsGui(), x, y);
            ASSERT_TRUE(found);
            m_player->ClickAtWindow(x, y);
        }
        m_game->Frames(frames);
    }

    // The menus, their windows and dialogs, the sea-life screens, and what opens over a location.
    void CheckScreens() {
        Tide::Widget* closing = nullptr;
        {
            auto* menu = Open<Tide::MainMenuScene>(Tide::kScreenMainMenu, closing);
            ASSERT_NE(menu, nullptr);
            CheckScreen(*menu, "the main menu");
            ASSERT_NO_FATAL_FAILURE(ClickOn(*menu, menu->GetOptionsButton()));
            ASSERT_NE(InGui<Tide::SettingsScene>(*menu), nullptr) << "the options window opens";
            CheckScreen(*menu, "the options window");
            closing = menu;
        }
        {
            auto* menu = Open<Tide::MainMenuScene>(Tide::kScreenMainMenu, closing);
            ASSERT_NE(menu, nullptr);
            ASSERT_NO_FATAL_FAILURE(ClickOn(*menu, menu->GetProfileClickArea(), 120));
            ASSERT_NE(InGui<Tide::ProfilesWindow>(*menu), nullptr) << "the players window opens";
            CheckScreen(*menu, "the players window");
            closing = menu;
        }
        {
            auto* menu = Open<Tide::MainMenuScene>(Tide::kScreenMainMenu, closing);
            ASSERT_NE(menu, nullptr);
            // Its upper right: the achievements' plate lies over its lower left.
            ASSERT_NO_FATAL_FAILURE(ClickOn(*menu, menu->GetExitButton(), 10, 0.4f, -0.4f));
            ASSERT_TRUE(m_player->WaitUntil([&] { return InGui<Tide::YesNoDlg>(*menu) != nullptr; }, 300,
                                            "the leave question opens"))
                << m_player->LastError();
            m_game->Frames(60);
            CheckScreen(*menu, "the leave question");
            closing = menu;
        }
        // Money to buy with: the sea-life screens keep theirs in save slot 2.
        const int slot = Tide::Profile::GetInstance()->GetSaveSlot();
        Tide::SetSaveSlot(2);
        Tide::SetProfileInt(L"Money_count", 500);
        Tide::SetSaveSlot(slot);
        {
            auto* aquarium = Open<Tide::Aquarium>(Tide::kScreenAquarium, closing);
            ASSERT_NE(aquarium, nullptr);
            m_game->Frames(60);
            CheckScreen(*aquarium, "the aquarium");
            // Each furnishing's name shows under the pointer on its shop button, clear of the others.
            for (const auto& item : aquarium->GetItems()) {
                Tide::Sprite* icon = item->GetIcon();
                m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *aquarium,
                                                            [icon](const std::string&) { return icon; });
                ASSERT_TRUE(m_player->MoveTo("icon")) << m_player->LastError();
                m_game->Frames(40);
                Tide::Text* name = item->GetNameText();
                if (!Shown(*aquarium, name)) continue;
                const Box extent = TextExtent(*aquarium, *name);
                for (const auto& other : aquarium->GetItems())
                    if (other != item && extent.Overlaps(ScreenBox(*aquarium, *other->GetIcon())))
                        ADD_FAILURE() << Where("the aquarium") << ": the shop's name " << NameOf(*name) << " "
                                      << extent.Str() << " lies over the shop button of "
                                      << NameOf(*other->GetIcon()) << " " << ScreenBox(*aquarium, *other->GetIcon()).Str();
                CheckScreen(*aquarium, "the aquarium's shop under the pointer");
            }
            // A furnishing's buy question.
            ASSERT_FALSE(aquarium->GetItems().empty());
            ASSERT_NO_FATAL_FAILURE(ClickOn(*aquarium, aquarium->GetItems().front()->GetIcon()));
            ASSERT_NE(InGui<Tide::YesNoDlg>(*aquarium), nullptr) << "the aquarium's buy question opens";
            CheckScreen(*aquarium, "the aquarium's buy question");
            closing = aquarium;
        }
        {
            auto* pool = Open<Tide::Dolphin>(Tide::kScreenDolphin, closing);
            ASSERT_NE(pool, nullptr);
            m_game->Frames(60);
            CheckScreen(*pool, "the dolphin pool");
            // A toy's buy question.
            ASSERT_NO_FATAL_FAILURE(ClickOn(*pool, pool->GetToy(0)));
            ASSERT_NE(InGui<Tide::YesNoDlg>(*pool), nullptr) << "the pool's buy question opens";
            CheckScreen(*pool, "the pool's buy question");
            closing = pool;
        }
    }

    // The main menu, opened in place of `closing`, which it then becomes.
    Tide::MainMenuScene* OpenMenu(Tide::Widget*& closing) {
        auto* menu = Open<Tide::MainMenuScene>(Tide::kScreenMainMenu, closing);
        closing = menu;
        return menu;
    }

    // The screen of type `T` the extras menu's button `button` opens, faded in, or null.
    template <class T> T* OpenExtra(Tide::MainMenuScene& menu, int button) {
        ClickOn(menu, menu.GetExtrasButton()->GetNormalPicture(), 10);
        Tide::CeMain* extras = nullptr;
        if (!m_player->WaitUntil(
                [&] {
                    extras = InGui<Tide::CeMain>(menu);
                    return extras != nullptr && extras->GetColor().a == 255;
                },
                300, "the extras menu opens")) {
            ADD_FAILURE() << m_player->LastError();
            return nullptr;
        }
        if (button < 0) return dynamic_cast<T*>(extras);
        ClickOn(menu, extras->GetButton(button), 10);
        T* screen = nullptr;
        if (!m_player->WaitUntil(
                [&] {
                    screen = InGui<T>(menu);
                    return screen != nullptr && screen->GetColor().a == 255;
                },
                200, "the extras screen opens")) {
            ADD_FAILURE() << m_player->LastError();
            return nullptr;
        }
        m_game->Frames(20);
        return screen;
    }

    // The main menu anew, the extras menu's screen of type `T` opened on it by its button `button`
    // (the extras menu itself for -1), and the rules over it.
    template <class T> void CheckExtra(Tide::Widget*& closing, int button, const char* name) {
        Tide::MainMenuScene* menu = OpenMenu(closing);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(OpenExtra<T>(*menu, button), nullptr) << name;
        CheckScreen(*menu, name);
    }

    // The achievements, the credits, the sea-creature album, the strategy guide, the extras menu and
    // its screens.
    void CheckMenuExtras() {
        {
            // The main game won: the extras menu's Video button is open.
            Tide::SaveSlotWindow shared;
            Tide::SetProfileInt(L"IS_GAME_WIN_1113", 1);
        }
        Tide::Widget* closing = nullptr;
        {
            auto* achievements = Open<Tide::AchievementsScene>(Tide::kScreenAchievements, closing);
            ASSERT_NE(achievements, nullptr);
            m_game->Frames(30);
            CheckScreen(*achievements, "the achievements");
            closing = achievements;
        }
        {
            auto* credits = Open<Tide::CreditsScene>(Tide::kScreenCredits, closing);
            ASSERT_NE(credits, nullptr);
            m_game->Frames(60);
            CheckScreen(*credits, "the credits", true);
            closing = credits;
        }
        {
            auto* menu = OpenMenu(closing);
            ASSERT_NE(menu, nullptr);
            ASSERT_NO_FATAL_FAILURE(ClickOn(*menu, menu->GetAlbumButton()->GetNormalPicture(), 120));
            ASSERT_NE(InGui<Tide::MenuMarineInhabitants>(*menu), nullptr) << "the sea-creature album opens";
            CheckScreen(*menu, "the sea-creature album");
        }
        {
            auto* menu = OpenMenu(closing);
            ASSERT_NE(menu, nullptr);
            ASSERT_NO_FATAL_FAILURE(ClickOn(*menu, menu->GetGuideButton()->GetNormalPicture(), 120));
            ASSERT_NE(InGui<Tide::StrategicGuideMenu>(*menu), nullptr) << "the strategy guide opens";
            CheckScreen(*menu, "the strategy guide");
        }
        ASSERT_NO_FATAL_FAILURE(CheckExtra<Tide::CeMain>(closing, -1, "the extras menu"));
        ASSERT_NO_FATAL_FAILURE(
            CheckExtra<Tide::CeMG>(closing, Tide::CeMain::kMiniGames, "the mini-game replay"));
        ASSERT_NO_FATAL_FAILURE(
            CheckExtra<Tide::CeConcept>(closing, Tide::CeMain::kConceptArt, "the concept art"));
        ASSERT_NO_FATAL_FAILURE(CheckExtra<Tide::CeMusic>(closing, Tide::CeMain::kMusic, "the soundtrack"));
        ASSERT_NO_FATAL_FAILURE(CheckExtra<Tide::CeVideo>(closing, Tide::CeMain::kVideo, "the videos"));
        ASSERT_NO_FATAL_FAILURE(
            CheckExtra<Tide::CeWallpapers>(closing, Tide::CeMain::kWallpapers, "the wallpapers"));
    }

    // Enters the location `id` and puts a player on it who finds its objects by name.
    Tide::KeySceneBase* EnterLocation(const char* id) {
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(id));
        Tide::QuenScene* before = m_game->CurrentScene();
        m_player.reset();
        m_game->app().EnterCurrentScene(nullptr);
        auto* scene = dynamic_cast<Tide::KeySceneBase*>(m_game->WaitForScene(before));
        EXPECT_NE(scene, nullptr) << id << " is a location";
        if (scene == nullptr) return nullptr;
        auto* panel = dynamic_cast<Tide::InventoryPanel*>(scene->GetInventoryPanel());
        m_player =
            std::make_unique<ScriptedPlayer>(m_game->app(), *scene, [scene, panel](const std::string& name) {
                return testsupport::findInKeyScene(*scene, *panel, name);
            });
        EXPECT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        EXPECT_TRUE(m_game->WaitForScreenFades());
        m_player->MoveToWindow(4, 4);
        return scene;
    }

    // The object of type `T` on the scene (its world or its GUI) not on its way out, or null.
    template <class T> static T* Anywhere(Tide::QuenScene& scene) {
        for (Tide::BaseGameObj* obj : scene.GetWorldObjects())
            if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !found->IsRemoved()) return found;
        return InGui<T>(scene);
    }

    // The journal open, the inventory panel open, a search's reward window, the island's tutorial
    // question and its collectibles' pop-ups.
    void CheckLocationPopUps() {
        // The journal opens on the last spread with a note not read yet: first on chapter 1's first
        // notes (the journal opens only with some), then with chapter 2's first notes come (the
        // star's "first date", then the arrival on the shore) on chapter 2's first page, the left
        // one of the next spread.
        const struct {
            std::vector<int> notes;
            const char* screen;
        } journals[] = {{{1, 2}, "the journal"}, {{22, 25}, "the journal on chapter 2's first page"}};
        for (const auto& journal : journals) {
            for (int note : journal.notes)
                Tide::JournalSystem::AddNote(false, note, nullptr);
            Tide::KeySceneBase* here = EnterLocation("SAMPLE-Workshop");
            ASSERT_NE(here, nullptr);
            ASSERT_NO_FATAL_FAILURE(ClickOn(*here, here->GetHud().journalButton, 120));
            Tide::Journal* open = nullptr;
            ASSERT_TRUE(m_player->WaitUntil([&] { return (open = InGui<Tide::Journal>(*here)) != nullptr; },
                                            200, "the journal opens"))
                << m_player->LastError();
            m_game->Frames(80);
            ASSERT_GE(open->GetCurrentSpread(), 0);
            ASSERT_LT(open->GetCurrentSpread(), int(open->GetSpreads().size()));
            EXPECT_EQ(open->GetSpreads()[size_t(open->GetCurrentSpread())].first, journal.notes.front())
                << journal.screen << " opens on its page";
            CheckScreen(*here, journal.screen);
        }
        {
            Tide::KeySceneBase* here = EnterLocation("SAMPLE-Workshop");
            ASSERT_NE(here, nullptr);
            auto* panel = dynamic_cast<Tide::InventoryPanel*>(here->GetInventoryPanel());
            ASSERT_NE(panel, nullptr);
            // The pointer on its edge at the window's foot opens the panel.
            m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *here,
                                                        [panel](const std::string&) { return panel; });
            ASSERT_TRUE(m_player->MoveTo("the panel")) << m_player->LastError();
            ASSERT_TRUE(
                m_player->WaitUntil([&] { return panel->IsOpen(); }, 200, "the inventory panel opens"))
                << m_player->LastError();
            m_game->Frames(10);
            CheckScreen(*here, "the open inventory panel");
        }
        {
            // A search done whose reward window was open when the game last closed: entered again,
            // it shows the window until the player clicks it away.
            Tide::SetProfileInt(L"sample-dynamicho_" + std::wstring(Tide::DynamicHidenScene::kCompleteKey),
                                1);
            Tide::SetProfileInt(Tide::DynamicHidenScene::kPendingRewardKey, 1);
            Tide::SetProfileString(Tide::DynamicHidenScene::kPendingRewardItemKey, L"T-COMPASS");
            Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-DynamicHO");
            Tide::QuenScene* before = m_game->CurrentScene();
            m_player.reset();
            m_game->app().EnterCurrentScene(nullptr);
            Tide::QuenScene* search = m_game->WaitForScene(before);
            ASSERT_NE(search, nullptr);
            m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *search,
                                                        [](const std::string&) { return nullptr; });
            ASSERT_TRUE(m_player->WaitUntil(
                [&] {
                    auto* window = InGui<Tide::HidenCompleteWindow>(*search);
                    return window != nullptr && window->GetColor().a == 255;
                },
                300, "the search reward window opens"))
                << m_player->LastError();
            m_game->Frames(10);
            CheckScreen(*search, "the search reward window");
            Tide::SetProfileInt(Tide::DynamicHidenScene::kPendingRewardKey, 0);
        }
        // The island with its medallion taken, the tutorial not asked yet; one symbol and one
        // inhabitant found before, so that neither pop-up explains itself.
        Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true);
        Tide::SetProfileInt(L"CH1-SmallIsland_shovelState", 3);
        {
            Tide::SaveSlotWindow shared;
            Tide::SetProfileInt(L"lily_count", 1);
            Tide::SetProfileInt(L"SeaInhabitant_count", 1);
        }
        Tide::KeySceneBase* island = EnterLocation("CH1-SmallIsland");
        ASSERT_NE(island, nullptr);
        ASSERT_TRUE(m_player->WaitUntil([&] { return InGui<Tide::YesNoDlg>(*island) != nullptr; }, 300,
                                        "the tutorial question opens"))
            << m_player->LastError();
        m_game->Frames(60);
        CheckScreen(*island, "the tutorial question");
        ASSERT_NO_FATAL_FAILURE(ClickOn(*island, InGui<Tide::YesNoDlg>(*island)->GetNoButton(), 60));
        m_player =
            std::make_unique<ScriptedPlayer>(m_game->app(), *island, [island](const std::string& name) {
                return testsupport::findInKeyScene(
                    *island, *dynamic_cast<Tide::InventoryPanel*>(island->GetInventoryPanel()), name);
            });
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return island->GetGuiLevel() == 0; }, 300, "the island takes clicks"))
            << m_player->LastError() << " level " << island->GetGuiLevel();

        ASSERT_TRUE(m_player->Click("CH1-SmallIsland_turtle_x")) << m_player->LastError();
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return Anywhere<Tide::LilyCongratulationCounter>(*island) != nullptr; },
                                100, "the turtle counter comes"))
            << m_player->LastError();
        // It slides in for 0.4 s.
        m_game->Frames(60);
        CheckScreen(*island, "the turtle counter");
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return Anywhere<Tide::LilyCongratulationCounter>(*island) == nullptr; },
                                700, "the turtle counter leaves"))
            << m_player->LastError();

        ASSERT_TRUE(m_player->Click("CH1-SmallIsland_CH1-SmallIsland_l")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                auto* reveal = InGui<Tide::SeaInhabitantCongratulation>(*island);
                return reveal != nullptr && !reveal->IsBusy();
            },
            100, "the sea inhabitant's window opens"))
            << m_player->LastError();
        m_game->Frames(40);
        CheckScreen(*island, "the sea inhabitant's window");
    }

    // A location's pause menu, map and journal.
    void CheckOverALocation() {
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-Workshop");
        m_game->app().EnterCurrentScene(nullptr);
        auto* here = dynamic_cast<Tide::HoGameScene*>(m_game->WaitForScene(nullptr));
        ASSERT_NE(here, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *here, [](const std::string&) { return nullptr; });
        ASSERT_TRUE(m_player->WaitForEntry());
        auto* menu = dynamic_cast<Tide::GameMenuBtn*>(here->GetHud().menuButton);
        ASSERT_NE(menu, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickOn(*here, menu->GetPlate()));
        ASSERT_NE(InGui<Tide::GamePauseMenu>(*here), nullptr) << "the pause menu opens";
        CheckScreen(*here, "the pause menu");
        ASSERT_NO_FATAL_FAILURE(ClickOn(*here, InGui<Tide::GamePauseMenu>(*here)->GetContinueButton()));
        ASSERT_NO_FATAL_FAILURE(ClickOn(*here, here->GetHud().mapButton));
        ASSERT_NE(InGui<Tide::MapScene>(*here), nullptr) << "the map opens";
        CheckScreen(*here, "the map");
    }

};

// Every registered scene whose id starts with the group's prefix, entered from a player with the
// map and the journal unlocked; for "screens", the menus, windows and dialogs; for "menu extras",
// the screens the main menu leads to; for "location windows" and "location pop-ups", what opens
// over a location.
TEST_P(LayoutCheck, NothingHidesWhatToFindOrRead) {
    const std::string prefix = std::get<1>(GetParam());
    if (prefix == "screens") {
        ASSERT_NO_FATAL_FAILURE(CheckScreens());
        return;
    }
    if (prefix == "menu extras") {
        ASSERT_NO_FATAL_FAILURE(CheckMenuExtras());
        return;
    }
    if (prefix == "location pop-ups") {
        ASSERT_NO_FATAL_FAILURE(CheckLocationPopUps());
        return;
    }
    if (prefix == "location windows") {
        ASSERT_NO_FATAL_FAILURE(CheckOverALocation());
        return;
    }
    Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
    Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-Workshop");
    m_game->app().EnterCurrentScene(nullptr);
    Tide::QuenScene* here = m_game->WaitForScene(nullptr);
    ASSERT_NE(here, nullptr);
    Tide::SceneManager& scenes = *m_game->app().GetSceneManager();
    int checked = 0;
    std::vector<std::string> skipped;
    for (const std::string& id : scenes.GetRegisteredSceneIds()) {
        if (id.rfind(prefix, 0) != 0) continue;
        SCOPED_TRACE(id);
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        m_player.reset();
        Tide::ChangeScene(id, 0.0f);
        Tide::QuenScene* next = m_game->WaitForScene(here, 1500);
        ASSERT_NE(next, nullptr) << "no scene came for " << id;
        here = next;
        if (scenes.GetCurrentSceneId() != id) { // a scene that leads on at once
            skipped.push_back(id);
            continue;
        }
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *here,
                                                    [](const std::string&) { return nullptr; });
        m_player->WaitForEntry();
        m_game->Frames(40);
        if (m_game->CurrentScene() != here) {
            skipped.push_back(id);
            continue;
        }
        CheckScreen(*here, id);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no scene of " << prefix << " was checked";
    std::string left;
    for (const std::string& id : skipped)
        left += " " + id;
    RecordProperty("skipped", left);
    std::printf("%d scenes checked; led on at once:%s\n", checked, left.c_str());
}

std::string ParamName(const ::testing::TestParamInfo<std::tuple<int, const char*>>& info) {
    std::string name = std::get<0>(info.param) == 1024 ? "FourByThree" : "Wide";
    for (const char* c = std::get<1>(info.param); *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, LayoutCheck,
                         ::testing::Combine(::testing::Values(1024, 1360),
                                            ::testing::Values("CH1-", "CH2-", "CH3-", "CE-", "SAMPLE",
                                                              "screens", "menu extras", "location windows",
                                                              "location pop-ups")),
                         ParamName);

// ---- Searches after their steps ----
// What a step frees must show as the rest of the list does once it is freed: the bonus chapter's
// pillar (the candle, the match and the pepper powder free the salt and the gem) and the Aquapolis
// house's closet (the bell and the flat iron free the bull and the float), each step played as a
// player plays it, then the search checked.

class LayoutCheckAfterSteps : public LayoutCheck {
protected:
    struct Step {
        const char* tool;
        const char* target;
        const wchar_t* saved;
    };
    struct Search {
        const char* id;
        std::vector<Step> steps;
    };

    // The interactive stand-in of the tool whose picture is named `name`, else the scene's object.
    static Tide::BaseGameObj* ToolOrObject(Tide::HidenSceneBase& search, const std::string& name) {
        for (Tide::BaseGameObj* obj : search.GetWorldObjects())
            if (auto* item = dynamic_cast<Tide::DreamInteractiveObj*>(obj);
                item != nullptr && !item->IsRemoved() && item->GetSource() != nullptr &&
                testsupport::narrow(item->GetSource()->GetName()) == name)
                return item;
        return search.FindObject(name);
    }

    void PlaySteps(const Search& wanted) {
        SCOPED_TRACE(wanted.id);
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(wanted.id));
        Tide::QuenScene* before = m_game->CurrentScene();
        m_player.reset();
        m_game->app().EnterCurrentScene(nullptr);
        auto* search = dynamic_cast<Tide::HidenSceneBase*>(m_game->WaitForScene(before));
        ASSERT_NE(search, nullptr) << wanted.id << " is a classic search";
        m_player = std::make_unique<ScriptedPlayer>(
            m_game->app(), *search, [search](const std::string& name) { return ToolOrObject(*search, name); });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
        const std::wstring scope = testsupport::wide(wanted.id) + L"_";
        for (const Step& step : wanted.steps) {
            ASSERT_TRUE(m_player->Click(step.tool)) << m_player->LastError();
            ASSERT_TRUE(m_player->Click(step.target)) << m_player->LastError();
            // A step locks the picture while it plays (the pillar's water boils away for four seconds).
            ASSERT_TRUE(m_player->WaitUntil(
                [&] { return Tide::GetProfileBool(scope + step.saved, false) && search->GetGuiLevel() == 0; },
                900, std::string(step.tool) + " on " + step.target))
                << m_player->LastError();
        }
        m_player->MoveToWindow(4, 4);
        m_game->Frames(60);
        CheckScreen(*search, std::string(wanted.id) + " after its steps");
    }
};

TEST_P(LayoutCheckAfterSteps, WhatAStepFreesShowsOnceFreed) {
    using Pillar = Tide::CE_AncestralHall_Pillar_HO;
    using Closet = Tide::CE_AquapolisHouse_ClosetHO;
    const Search searches[] = {
        {Pillar::kSceneId,
         {{Pillar::kCandle, Pillar::kCandlePlace, Pillar::kCandlePlacedKey},
          {Pillar::kMatch, Pillar::kFirePlace, Pillar::kCandleFireKey},
          {Pillar::kPowder, Pillar::kPowderPlace, Pillar::kPowderAddedKey}}},
        {Closet::kSceneId,
         {{Closet::kBell, Closet::kBullTarget, Closet::kBellUsedKey},
          {Closet::kFlatiron, Closet::kPictureTarget, Closet::kFlatironUsedKey}}},
    };
    for (const Search& search : searches)
        ASSERT_NO_FATAL_FAILURE(PlaySteps(search));
}

INSTANTIATE_TEST_SUITE_P(Searches, LayoutCheckAfterSteps,
                         ::testing::Combine(::testing::Values(1024, 1360), ::testing::Values("bonus steps")),
                         ParamName);

// ---- The difficulty window ----
// The window the first Play asks, over the main menu: its titles and their lines clear of each
// other.

class LayoutCheckDialogs : public LayoutCheck {};

TEST_P(LayoutCheckDialogs, TheDifficultyWindowOfTheFirstPlay) {
    auto* menu = Open<Tide::MainMenuScene>(Tide::kScreenMainMenu, nullptr);
    ASSERT_NE(menu, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickOn(*menu, menu->GetPlayButton(), 120));
    ASSERT_NE(menu->GetHardMode(), nullptr) << "the first Play asks for the difficulty";
    CheckScreen(*menu, "the difficulty window");
}

// The strategy guide turned to its first page with a screenshot (a contents line leads to its
// chapter, then the right arrow turns on): the page's screenshot clear of the book's decor and of its
// light's edge.
TEST_P(LayoutCheckDialogs, TheStrategyGuidesPageWithAScreenshot) {
    // The guide's text, which the loading screen reads at a start.
    ASSERT_TRUE(Tide::LoadStrategyGuide(testsupport::wide(TreePath() + "/Res/guide/en/guide.xml")));
    Tide::Widget* closing = nullptr;
    auto* menu = OpenMenu(closing);
    ASSERT_NE(menu, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickOn(*menu, menu->GetGuideButton()->GetNormalPicture(), 120));
    auto* guide = InGui<Tide::StrategicGuideMenu>(*menu);
    ASSERT_NE(guide, nullptr) << "the strategy guide opens";
    auto withScreenshot = [&] {
        for (Tide::BaseGameObj* obj : guide->GetPageObjects())
            if (dynamic_cast<Tide::StrategicGuideMenu::SpriteWithDeletingRes*>(obj) != nullptr) return true;
        return false;
    };
    Tide::BaseGameObj* firstLine = nullptr;
    for (Tide::BaseGameObj* obj : guide->GetPageObjects())
        if (auto* line = dynamic_cast<Tide::StrategicGuideMenu::TextHyperLink*>(obj);
            line != nullptr && line->GetLinkPage() >= 0 && firstLine == nullptr)
            firstLine = line;
    ASSERT_NE(firstLine, nullptr) << "the guide opens on its contents";
    for (int turns = 0; !withScreenshot(); ++turns) {
        ASSERT_LT(turns, guide->GetPageCount()) << "no page of the guide shows a screenshot";
        const int page = guide->GetPage();
        ASSERT_NO_FATAL_FAILURE(ClickOn(*menu, turns == 0 ? firstLine : guide->GetRightArrow(), 10));
        ASSERT_TRUE(m_player->WaitUntil([&] { return guide->GetPage() != page; }, 200, "the page turns"))
            << m_player->LastError();
        m_game->Frames(60);
    }
    CheckScreen(*menu, "the strategy guide's page " + std::to_string(guide->GetPage()));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LayoutCheckDialogs,
                         ::testing::Combine(::testing::Values(1024, 1360), ::testing::Values("dialogs")), ParamName);

// ---- What opens over a location: its monologues and the close-ups that hold texts ----
// The rules above over what a player opens in a location, opened the way a player opens it (clicks
// through the window on the location's own objects), in both windows:
// - "monologues": the house ship's album in chapter 1 (its pearls taken, the heart set in, its latch
//   open): a click on the album in its close-up opens it and starts its story in panel mode, dark
//   red lines typed on the panel with the "Skip" caption on it; and over the sample workshop a
//   monologue in each mode started the way the game's locations start theirs (bar mode: white lines
//   on the black bars, the skip caption on its sign);
// - "close-ups": the close-ups whose opening shows texts: the bonus Aquapolis house's table and on it
//   Velkor's note, whose close-up starts the bonus chapter's opening monologue (bar mode, its lines
//   the game's texts of content/bonus) over the note.
// Each is read once its overlay has come in and its first line is typed whole.
class LayoutCheckOpened : public LayoutCheck {
protected:
    // The monologue on the scene, or null.
    static Tide::CutSceneMonolog* ShownMonolog(Tide::QuenScene& scene) {
        for (int level = 1; level <= Tide::QuenScene::kGuiLevelCount; ++level)
            for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
                if (auto* monolog = dynamic_cast<Tide::CutSceneMonolog*>(obj);
                    monolog != nullptr && !monolog->IsRemoved() && !monolog->IsClosed())
                    return monolog;
        return nullptr;
    }

    // Waits until the scene's monologue shows a line whole: its overlay in, every letter of the line
    // typed and faded in, its skip caption shown.
    void WaitForWholeLine(Tide::QuenScene& scene, const std::string& what) {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                Tide::CutSceneMonolog* monolog = ShownMonolog(scene);
                if (monolog == nullptr || !monolog->IsLineRunning() || monolog->GetLetters().empty() ||
                    !monolog->AreLettersDone() || monolog->GetBottomBar()->GetColor().a < 255 ||
                    !monolog->GetSkipCaption()->IsVisible())
                    return false;
                for (const Tide::CutSceneMonolog::Letter* letter : monolog->GetLetters())
                    if (letter->GetColor().a < 255) return false;
                return true;
            },
            600, what + " shows its first line"))
            << m_player->LastError();
    }

    // Clicks the scene object or open close-up's object `name` ("shelf:<name>") as a player does and
    // waits for the close-up `closeUp` to open and settle.
    void OpenCloseUp(Tide::KeySceneBase& scene, const std::string& name, const std::string& closeUp) {
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return scene.GetCurrentCloseUp() != nullptr && scene.GetCurrentCloseUpName() == closeUp; },
            200, "the close-up " + closeUp + " opens"))
            << m_player->LastError();
        m_player->WaitTicks(30);
    }

    // The words painted into the open close-up's picture (the sample tree writes the close-up's
    // caption across its top): no picture drawn over the close-up may hide more than a quarter of
    // them. The words are the picture's pixels of neither its fill (its commonest colour) nor its
    // edge (its second commonest); a picture hides a word pixel where it is at least half opaque.
    void CheckCloseUpWords(Tide::KeySceneBase& scene, const std::string& screen) {
        Tide::CloseUpLoaderBase* closeUp = scene.GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr) << "a close-up is open";
        // Its picture: the node "background" of its scene file.
        auto* background = dynamic_cast<Tide::Sprite*>(closeUp->FindObject("background"));
        ASSERT_TRUE(background != nullptr && background->GetImage() != nullptr)
            << "the close-up " << closeUp->GetCloseUpName() << " has a picture";
        std::vector<unsigned char> bytes;
        KImage picture;
        const std::string file = testsupport::narrow(background->GetImage()->GetFilePath());
        ASSERT_TRUE(platform::FileSystem::readFile(file, bytes) &&
                    KImage::decode(KImage::detectFormat(file.c_str()), bytes.data(), bytes.size(), &picture))
            << file;
        const int w = picture.getWidth(), h = picture.getHeight();
        std::map<uint32_t, int> counts;
        for (int i = 0; i < w * h; ++i)
            if ((picture.getPixels()[i] >> 24) >= 128) ++counts[picture.getPixels()[i] & 0xFFFFFF];
        ASSERT_GE(counts.size(), 2u) << file;
        std::vector<std::pair<int, uint32_t>> byCount;
        for (const auto& [colour, count] : counts)
            byCount.push_back({count, colour});
        std::sort(byCount.rbegin(), byCount.rend());
        auto near = [](uint32_t a, uint32_t b) {
            for (int shift = 0; shift <= 16; shift += 8)
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) return false;
            return true;
        };
        const Box box = ScreenBox(scene, *background);
        std::vector<Tide::BaseGameObj*> over;
        for (int level = 0; level <= Tide::QuenScene::kGuiLevelCount; ++level)
            for (Tide::BaseGameObj* obj :
                 level == 0 ? scene.GetWorldObjects() : scene.GetGuiLevelObjects(level))
                if (obj != background && IsPicture(scene, obj) && Above(scene, obj, background) &&
                    !Covers(DrawnBox(scene, *obj), m_window) && DrawnBox(scene, *obj).Intersects(box))
                    over.push_back(obj);
        std::map<Tide::BaseGameObj*, int> hiddenBy;
        int words = 0, hidden = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t pixel = picture.getPixels()[size_t(y) * size_t(w) + size_t(x)];
                if ((pixel >> 24) < 128 || near(pixel & 0xFFFFFF, byCount[0].second) ||
                    near(pixel & 0xFFFFFF, byCount[1].second))
                    continue;
                ++words;
                const Tide::FPoint p{box.left + (float(x) + 0.5f) / float(w) * (box.right - box.left),
                                     box.top + (float(y) + 0.5f) / float(h) * (box.bottom - box.top)};
                for (Tide::BaseGameObj* obj : over)
                    if (OpaqueAt(scene, *obj, p)) {
                        ++hidden, ++hiddenBy[obj];
                        break;
                    }
            }
        ASSERT_GT(words, 0) << "the close-up's picture " << file << " carries words";
        if (const char* folder = std::getenv("TIDE_LAYOUT_FRAMES"); folder != nullptr && *folder != '\0') {
            testsupport::SetWindowRasterization(true);
            m_game->Redraw();
            std::string name;
            for (char c : screen)
                name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
            testsupport::SaveWindowFramePng(testsupport::ReadWindowFrame(), std::string(folder) + "/" +
                                                                                std::to_string(m_width) +
                                                                                "-" + name + "-close-up.png");
            testsupport::SetWindowRasterization(false);
        }
        if (hidden * 4 > words) {
            std::string by;
            for (const auto& [obj, count] : hiddenBy)
                by += " " + NameOf(*obj) + " " + DrawnBox(scene, *obj).Str() + " (" + std::to_string(count) +
                      ")";
            ADD_FAILURE() << Where(screen) << ": the words on the close-up's picture "
                          << closeUp->GetCloseUpName() << " " << box.Str()
                          << " lie under pictures drawn over it, " << hidden << " of their " << words
                          << " pixels hidden:" << by;
        }
    }

    // The album's story, through the house ship's own objects.
    void CheckAlbumStory() {
        for (const wchar_t* step : {L"CH1-HouseShip_IS_PEARL_TAKEN", L"CH1-HouseShip_IS_MEDALLION_ADDED",
                                    L"CH1-HouseShip_IS_SNAP_OPEN"})
            Tide::SetProfileBool(step, true);
        Tide::KeySceneBase* ship = EnterLocation("CH1-HouseShip");
        ASSERT_NE(ship, nullptr);
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(*ship, "ALBUM_CU", "CH1-HouseShip-AlbumCU"));
        ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitForWholeLine(*ship, "the album's story"));
        m_player->MoveToWindow(4, 4);
        m_game->Frames(2);
        CheckScreen(*ship, "the house ship album's story (panel mode)");
        CheckCloseUpWords(*ship, "the house ship album's story (panel mode)");
    }

    // A monologue of one line started over the sample workshop as the game's locations start theirs:
    // at GUI level 2, waiting for a click, the HUD slid out.
    void CheckWorkshopMonolog(bool panelMode) {
        Tide::KeySceneBase* workshop = EnterLocation("SAMPLE-Workshop");
        ASSERT_NE(workshop, nullptr);
        const std::vector<Tide::MonologLine> lines = {
            Tide::MonologLine{L"TT_C2_HOUSESHIP_CUT_ALBUM1", 1000.0f, -1.0f, true, -1.0f}};
        new Tide::CutSceneMonolog(workshop, 2, 0, lines, nullptr, false, false, true, panelMode);
        const std::string what = panelMode ? "a monologue in panel mode" : "a monologue in bar mode";
        ASSERT_NO_FATAL_FAILURE(WaitForWholeLine(*workshop, what));
        m_game->Frames(2);
        CheckScreen(*workshop, what + " over the workshop");
    }

    // Velkor's note on the table of the bonus Aquapolis house, which starts the chapter's opening.
    void CheckVelkorsNote() {
        Tide::KeySceneBase* house = EnterLocation("CE-AquapolisHouse");
        ASSERT_NE(house, nullptr);
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return house->GetGuiLevel() == 0 && ShownMonolog(*house) == nullptr; },
                                600, "the house takes clicks"))
            << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(*house, "CATCHER_TableCU", "CE-AquapolisHouse-TableCU"));
        ASSERT_NO_FATAL_FAILURE(
            OpenCloseUp(*house, "shelf:CATCHER_TableCUVelkorNote", "CE-AquapolisHouse-TableCUVelkorNote"));
        ASSERT_NO_FATAL_FAILURE(WaitForWholeLine(*house, "Velkor's note"));
        m_player->MoveToWindow(4, 4);
        m_game->Frames(2);
        CheckScreen(*house, "Velkor's note (the bonus Aquapolis house)");
        CheckCloseUpWords(*house, "Velkor's note (the bonus Aquapolis house)");
        // Once the opening has been told, the note opens again over the house as it stands.
        Tide::CutSceneMonolog* opening = ShownMonolog(*house);
        ASSERT_NE(opening, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickOn(*house, opening->GetSkipArea(), 10));
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return ShownMonolog(*house) == nullptr && house->GetGuiLevel() <= 1; },
                                3000, "the opening ends"))
            << m_player->LastError();
        m_player->MoveToWindow(4, 4);
        m_game->Frames(60);
        if (house->GetCurrentCloseUp() != nullptr &&
            house->GetCurrentCloseUpName() == "CE-AquapolisHouse-TableCUVelkorNote") {
            CheckScreen(*house, "Velkor's note, told (the bonus Aquapolis house)");
            CheckCloseUpWords(*house, "Velkor's note, told (the bonus Aquapolis house)");
        }
    }
};

TEST_P(LayoutCheckOpened, WhatOpensOverALocationReads) {
    const std::string what = std::get<1>(GetParam());
    if (what == "monologues") {
        ASSERT_NO_FATAL_FAILURE(CheckAlbumStory());
        ASSERT_NO_FATAL_FAILURE(CheckWorkshopMonolog(false));
        ASSERT_NO_FATAL_FAILURE(CheckWorkshopMonolog(true));
    } else if (what == "close-ups") {
        ASSERT_NO_FATAL_FAILURE(CheckVelkorsNote());
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LayoutCheckOpened,
                         ::testing::Combine(::testing::Values(1024, 1360),
                                            ::testing::Values("monologues", "close-ups")),
                         ParamName);

} // namespace layout_check
