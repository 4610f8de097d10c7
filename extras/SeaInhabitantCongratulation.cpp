/*
 * Reveals a found creature in a window that runs on two timers and one flag. The constructor
 * builds the parts transparent, starts their fade-in and raises the GUI level; kTimerOpened then
 * clears m_busy, which lets a mouse press through. That press starts the fade-out and
 * kTimerClosed, whose handler removes the parts and the window and sets the level to 0. The parts
 * are held as plain pointers, and m_creature stays null when the index has no picture.
 */
#include "extras/SeaInhabitantCongratulation.h"

#include "extras/SeaInhabitants.h"
#include "framework/EaseType.h"
#include "framework/TextML.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr float kRevealCentreX = 640.0f, kRevealCentreY = 384.0f;
constexpr float kRevealScreenWidth = 1280.0f, kRevealScreenHeight = 768.0f;
// Must equal the frame name that GetMorphPlacement knows; otherwise AddPicture gets no placement
// and leaves the frame without a position or size.
constexpr const char* kRevealFrameImage = "IMAGE_Morph_found_object_score_window_f";
constexpr int kTextR = 94, kTextG = 64, kTextB = 32;

// Place and type style of one line of text. The key is null for the description, whose key depends
// on the creature and is passed to ShapeText separately.
struct TextPlace {
    const wchar_t* key;
    float x, y, width, height;
    float size, spacing;
};

constexpr TextPlace kCaptionPlace{
    L"TT_SEA_INHABITANT_SEA_CONGRATULATIONWND_CONGRATULATION", 1004, 109, 220, 2, 24, 2};
constexpr TextPlace kSecondLinePlace{
    L"TT_SEA_INHABITANT_SEA_CONGRATULATIONWND_YOU_GOT_ACHIEVE", 1013, 141, 144, 2, 14, 1};
constexpr TextPlace kDescriptionPlace{nullptr, 1005, 165, 190, 2, 22, 1};

void ShapeText(QuenScene* scene, Text* text, const TextPlace& place, const std::wstring& key) {
    text->Place(0, place.x, place.y, place.width, place.height);
    scene->AddToRender(text, SeaInhabitantCongratulation::kGuiLevel);
    text->SetFont(std::string("FONT_GEORGIA18"), place.size);
    text->SetSpacing(place.spacing);
    text->SetAlignment(1);
    // The colour is set with alpha 0, so the text is unseen until the constructor fades it to 255.
    text->SetColor(kTextR, kTextG, kTextB, 0);
    text->SetTextId(key);
}

Sprite* AddPicture(QuenScene* scene, const std::string& image) {
    auto* sprite = new Sprite(scene);
    if (auto place = GetMorphPlacement(image))
        sprite->Place(0, place->x, place->y, place->width, place->height);
    sprite->SetImage(image);
    sprite->SetAlpha(0);
    scene->AddToRender(sprite, SeaInhabitantCongratulation::kGuiLevel);
    return sprite;
}

} // namespace

SeaInhabitantCongratulation::SeaInhabitantCongratulation(QuenScene* scene, int index)
    : Sprite(scene), m_quenScene(scene), m_index(index) {
    mTypeTag = L"SeaInhabitantCongratulation";
    const std::string image = GetSeaInhabitantImage(index);
    const std::string textKey = GetSeaInhabitantTextKey(index);

    SetImage(std::string("IMAGE_backBlack"));
    Place(0, kRevealCentreX, kRevealCentreY, kRevealScreenWidth, kRevealScreenHeight);
    SetAlpha(0);
    scene->AddToRender(this, kGuiLevel);

    m_frame = AddPicture(scene, kRevealFrameImage);
    if (!image.empty()) m_creature = AddPicture(scene, image);
    m_caption = new Text(scene);
    ShapeText(scene, m_caption, kCaptionPlace, kCaptionPlace.key);
    m_secondLine = new Text(scene);
    ShapeText(scene, m_secondLine, kSecondLinePlace, kSecondLinePlace.key);
    m_description = new TextML(scene);
    // Widens the key character by character, which is enough because the keys in the table are
    // plain ASCII.
    ShapeText(scene, m_description, kDescriptionPlace, std::wstring(textKey.begin(), textKey.end()));

    // An object without an image that covers the whole 1280 by 768 screen, takes the mouse for the
    // window and keeps it from what lies beneath.
    m_blocker = new BaseGameObj(scene);
    m_blocker->SetName("SeaInhabitantCongratulation_blocker");
    m_blocker->Place(0, kRevealCentreX, kRevealCentreY, kRevealScreenWidth, kRevealScreenHeight);
    scene->AddToRender(m_blocker, kGuiLevel);
    m_blocker->SetMouseListener(this);
    m_blocker->mMouseBlocker = true;

    // The backdrop stops at alpha 100, so the scene remains visible through it, while the parts go
    // to full 255.
    FadeTo(kBackdropAlpha, kFadeSeconds, Linear);
    for (BaseGameObj* part :
         std::initializer_list<BaseGameObj*>{m_frame, m_creature, m_caption, m_secondLine, m_description})
        if (part != nullptr) part->FadeTo(255, kFadeSeconds, Linear);
    scene->SetGuiLevel(kGuiLevel);
    m_busy = true;
    // An index outside 0..19 yields empty strings for both. m_busy stays true on this path, so no
    // press can start a second closing before the timer fires.
    if (image.empty() || textKey.empty()) {
        // Nothing to reveal: it closes at once.
        SetTimer(0.0f, kTimerClosed);
        return;
    }
    SetTimer(kFadeSeconds, kTimerOpened);
}

SeaInhabitantCongratulation::~SeaInhabitantCongratulation() = default;

void SeaInhabitantCongratulation::OnTimer(int id) {
    if (id == kTimerOpened) {
        m_busy = false;
    } else if (id == kTimerClosed) {
        // The blocker is removed only here and is not part of the fade-out, so it still covers the
        // scene while the window fades.
        for (BaseGameObj* part : std::initializer_list<BaseGameObj*>{m_frame, m_creature, m_caption,
                                                                     m_secondLine, m_description, m_blocker})
            if (part != nullptr) part->Remove();
        Remove();
        // The level returns to a fixed 0, not to a saved value, so a window opened from another
        // level would not restore it.
        m_quenScene->SetGuiLevel(0);
    } else {
        Sprite::OnTimer(id);
    }
}

void SeaInhabitantCongratulation::OnMouseDown(BaseGameObj*, float, float, int, int) {
    if (m_busy) return;
    // Set again so that further presses during the fade-out cannot restart the closing timer.
    m_busy = true;
    for (BaseGameObj* part : std::initializer_list<BaseGameObj*>{this, m_frame, m_creature, m_caption,
                                                                 m_secondLine, m_description})
        if (part != nullptr) part->FadeTo(0, kFadeSeconds, Linear);
    SetTimer(kFadeSeconds, kTimerClosed);
}

} // namespace Tide
