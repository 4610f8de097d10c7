/*
 * Builds the album as one sprite whose constructor creates the page objects, arrow covers, buttons
 * and lights, gathers the found creatures from the save slot and shows the first spread. The
 * buttons call back into ShowNextSpread, ShowPreviousSpread and Close. Page turning rests on
 * m_pageCounter, the one-based number of the spread on view: spread c holds m_shownPages[2c - 2]
 * on the left and m_shownPages[2c - 1] on the right. The save slot is held from construction until
 * Close or the destructor, and once m_closing is set, page turns and further closes do nothing.
 */
#include "extras/SeaCreatures.h"

#include "core/NamedValueStore.h"
#include "extras/SeaCreaturesButtonInSeaCreatures.h"
#include "extras/SeaCreaturesImageObj.h"
#include "extras/SeaCreaturesTextObj.h"
#include "extras/SeaInhabitants.h"
#include "extras/SeaLifePictures.h"
#include "framework/SoundEffectTable.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/QuenScene.h"

#include <algorithm>
#include <string>

namespace Tide {

namespace {

constexpr float kAlbumFadeIn = 0.2f;

// The word completes both text keys: Crab gives id_caption_Crab and id_info_Crab, while the
// dolphin's description takes the prefix id_text_ instead. The position is the one for a left
// page; ImageObj shifts it when the creature lands on a right page.
struct PageLook {
    const wchar_t* image;
    const wchar_t* word;
    float x, y, width, height;
};
// Index 0..19 the sea inhabitants in their order, 20 the dolphin.
const PageLook kPageLooks[SeaCreatures::kPageCount] = {
    {L"IMAGE_seacreatures_blue-marlin_f", L"Blue_marlin", 451, 232, 310, 272},
    {L"IMAGE_seacreatures_zebrosoma_f", L"Zebrasoma", 431, 232, 272, 272},
    {L"IMAGE_seacreatures_stingray_f", L"Stingray", 405, 250, 326, 308},
    {L"IMAGE_seacreatures_skalar_f", L"Skalar", 431, 232, 272, 272},
    {L"IMAGE_seacreatures_crayfish_f", L"Crayfish", 461, 235, 352, 276},
    {L"IMAGE_seacreatures_flying-fish_f", L"Flying_fish", 431, 232, 272, 272},
    {L"IMAGE_seacreatures_needle-fish_f", L"Needle_fish", 422, 233, 302, 272},
    {L"IMAGE_seacreatures_lionfish_f", L"Lionfish", 448, 231, 364, 314},
    {L"IMAGE_seacreatures_angler_f", L"Anglerfish", 432, 233, 272, 272},
    {L"IMAGE_seacreatures_moon-fish_f", L"Moon_fish", 431, 250, 272, 310},
    {L"IMAGE_seacreatures_crab_f", L"Crab", 412, 232, 330, 272},
    {L"IMAGE_seacreatures_squid_f", L"Squid", 440, 232, 290, 272},
    {L"IMAGE_seacreatures_mussel_f", L"Mussel", 415, 231, 304, 276},
    {L"IMAGE_seacreatures_nautilus_f", L"Nautilus", 396, 241, 342, 292},
    {L"IMAGE_seacreatures_shrimp_f", L"Shrimp", 403, 232, 330, 272},
    {L"IMAGE_seacreatures_octopus_f", L"Octopus", 429, 233, 398, 276},
    {L"IMAGE_seacreatures_murena_f", L"Muraena", 421, 238, 332, 280},
    {L"IMAGE_seacreatures_jellyfish_f", L"Jellyfish", 431, 220, 272, 296},
    {L"IMAGE_seacreatures_sea-urchin_f", L"Sea_urchin", 431, 234, 272, 272},
    {L"IMAGE_seacreatures_sea-horse_f", L"Sea_horse", 431, 216, 272, 308},
    {L"IMAGE_seacreatures_dolphin_f", L"Dolphin", 423, 232, 288, 272},
};

// Has to spell the key exactly as SetSeaInhabitantTaken does, because that function records the
// find: index 7 gives SeaInhabitant_is_taken_7 in both.
std::wstring TakenKey(int index) {
    return L"SeaInhabitant_is_taken_" + std::to_wstring(index);
}

} // namespace

void OpenSeaCreatures(QuenScene& scene) {
    new SeaCreatures(&scene);
}

SeaCreatures::SeaCreatures(QuenScene* scene) : AnimSprite(scene), m_quenScene(scene) {
    LoadSeaLifePictures();
    // The slot is opened before the first profile call, since the profile functions work on the
    // current save slot.
    m_slot.emplace();
    SetProfileBool(TakenKey(kDolphinPage), false);

    scene->AddToRender(this, kGuiLevel);
    // Read before the level is overwritten, so that Close can put back the level the scene had.
    m_savedGuiLevel = scene->GetGuiLevel();
    scene->SetGuiLevel(kGuiLevel);

    m_bulbs[1] = new MagicParticleEffect(scene, L"BulbRight");
    m_bulbs[0] = new MagicParticleEffect(scene, L"BulbLeft");
    for (MagicParticleEffect* bulb : m_bulbs) {
        scene->AddToRender(bulb, kGuiLevel);
        bulb->SetLoopMode(1);
        bulb->Start();
    }
    m_bulbs[1]->SetPositionXY(1000, 800);

    SetImage(std::string("IMAGE_seacreatures_background_f"));
    // The album takes its place before the buttons are made, because their constructor converts
    // screen positions with the album's WorldToLocal.
    Place(0, 640, 384, 1280, 768);
    SetAlpha(0);
    FadeTo(255, kAlbumFadeIn, 0);

    m_covers[0] = new ImageObj(scene, 0, L"IMAGE_seacreatures_left-arrow-patch_f", 491, 718, 116, 86);
    m_covers[1] = new ImageObj(scene, 1, L"IMAGE_seacreatures_right-arrow-patch_f", 790, 714, 108, 80);
    m_buttons[ButtonInSeaCreatures::kNext] =
        new ButtonInSeaCreatures(scene, this, ButtonInSeaCreatures::kNext);
    m_buttons[ButtonInSeaCreatures::kPrevious] =
        new ButtonInSeaCreatures(scene, this, ButtonInSeaCreatures::kPrevious);
    m_buttons[ButtonInSeaCreatures::kBack] =
        new ButtonInSeaCreatures(scene, this, ButtonInSeaCreatures::kBack);
    // The arrows stay disabled under their covers unless there is a third page, the first one that
    // needs a second spread.
    m_buttons[ButtonInSeaCreatures::kNext]->SetMouseEnabled(false);
    m_buttons[ButtonInSeaCreatures::kPrevious]->SetMouseEnabled(false);

    for (int i = 0; i < kPageCount; ++i) {
        const PageLook& look = kPageLooks[i];
        SeaCreaturePage page;
        page.index = i;
        page.imageId = look.image;
        page.x = look.x;
        page.y = look.y;
        page.width = look.width;
        page.height = look.height;
        page.captionKey = std::wstring(L"id_caption_") + look.word;
        page.descriptionKey =
            (i == kDolphinPage ? std::wstring(L"id_text_") : std::wstring(L"id_info_")) + look.word;
        m_allPages.push_back(page);
    }

    // The page objects start empty: nothing shows until a page is set on them.
    m_pictures[0] = new ImageObj(scene, 0, L"", 0, 0, 0, 0);
    m_pictures[1] = new ImageObj(scene, 1, L"", 0, 0, 0, 0);
    m_descriptions[1] = new TextObj(scene, 1, L"", 0, 0, 0, 0);
    // On a full circle of 360, 358 is a turn of 2 the other way, so the texts of the two pages
    // tilt by equal amounts in opposite directions.
    m_descriptions[1]->SetRotation(2);
    m_descriptions[0] = new TextObj(scene, 0, L"", 0, 0, 0, 0);
    m_descriptions[0]->SetRotation(358);
    m_captions[1] = new TextObj(scene, 1, L"", 0, 0, 0, 0);
    m_captions[1]->SetRotation(2);
    m_captions[0] = new TextObj(scene, 0, L"", 0, 0, 0, 0);
    m_captions[0]->SetRotation(358);

    // The creatures found, in the order of finding; the dolphin's page, which has no finding of its
    // own, always comes first.
    for (int i = 0; i < kPageCount; ++i) {
        // Index 20 is skipped before its key is read, so the dolphin enters the list only through
        // the insert below and cannot appear twice.
        if (i == kDolphinPage || !GetProfileBool(TakenKey(i), false)) continue;
        SeaCreaturePage page = m_allPages[i];
        // The serial goes into the copy; the entry in m_allPages keeps its default of 0.
        page.serial = GetSeaInhabitantSerial(i);
        m_shownPages.push_back(page);
    }
    // The stable sort keeps creatures with equal serials in index order. A creature marked as
    // taken but without a stored serial reads as -1 and sorts ahead of serial 0; the dolphin is
    // inserted after the sort and still precedes it.
    std::stable_sort(m_shownPages.begin(), m_shownPages.end(),
                     [](const SeaCreaturePage& a, const SeaCreaturePage& b) { return a.serial < b.serial; });
    SeaCreaturePage dolphin = m_allPages[kDolphinPage];
    dolphin.serial = -1;
    m_shownPages.insert(m_shownPages.begin(), dolphin);

    // With the dolphin alone the counter stays 0 and the arrows stay disabled; from two pages on
    // it is 1, the first full spread.
    m_pageCounter = 0;
    ShowOnSide(0, m_shownPages[0]);
    if (m_shownPages.size() >= 2) {
        ShowOnSide(1, m_shownPages[1]);
        m_pageCounter = 1;
    }
    if (m_shownPages.size() >= 3) {
        m_buttons[ButtonInSeaCreatures::kNext]->SetMouseEnabled(true);
        m_buttons[ButtonInSeaCreatures::kPrevious]->SetMouseEnabled(true);
        for (ImageObj* cover : m_covers) {
            cover->FadeTo(0, 0.0f, 0);
            cover->SetAlpha(0);
        }
    }
}

SeaCreatures::~SeaCreatures() {
    // An album that goes with its scene, never closed, still gives the player's slot back.
    m_slot.reset();
}

// The picture gets left-page coordinates for either side and shifts itself, while the texts are
// given the final position of their own side here.
void SeaCreatures::ShowOnSide(int side, const SeaCreaturePage& page) {
    m_pictures[side]->ShowPage(page.imageId, page.x, page.y, page.width, page.height);
    if (side == 0) {
        m_captions[0]->ShowCaption(page.captionKey, 570, 590, 370, 400);
        m_descriptions[0]->ShowDescription(page.descriptionKey, 440, 630, 370, 400);
    } else {
        m_captions[1]->ShowCaption(page.captionKey, 990, 600, 370, 400);
        m_descriptions[1]->ShowDescription(page.descriptionKey, 880, 630, 370, 400);
    }
}

// Clears both sides together, so that a last spread with a single page does not keep the previous
// right page beside it.
void SeaCreatures::HidePageObjects() {
    for (int side = 0; side < 2; ++side)
        for (BaseGameObj* obj :
             {static_cast<BaseGameObj*>(m_pictures[side]), static_cast<BaseGameObj*>(m_captions[side]),
              static_cast<BaseGameObj*>(m_descriptions[side])}) {
            obj->FadeTo(0, 0.0f, 0);
            obj->SetAlpha(0);
        }
}

void SeaCreatures::ShowNextSpread() {
    const int n = static_cast<int>(m_shownPages.size());
    // The next spread starts at index 2 * m_pageCounter. With five pages and the counter at 1, one
    // call shows indices 2 and 3 and sets the counter to 2; the next shows index 4 alone and sets
    // it to 3; after that 6 >= 5 ends the turning.
    if (m_closing || n == 0 || 2 * m_pageCounter >= n) return;
    const int first = 2 * m_pageCounter;
    for (int i = first; i < first + 2 && i < n; ++i) {
        // An even index is a left page and opens the spread, so the clearing, the counter and the
        // sound happen once per turn.
        if (i % 2 == 0) {
            HidePageObjects();
            ++m_pageCounter;
            ShowOnSide(0, m_shownPages[i]);
            PlaySound("misc/journal_page_1");
        } else {
            ShowOnSide(1, m_shownPages[i]);
            return;
        }
    }
}

void SeaCreatures::ShowPreviousSpread() {
    const int n = static_cast<int>(m_shownPages.size());
    if (m_closing || n == 0 || m_pageCounter <= 1) return;
    --m_pageCounter;
    HidePageObjects();
    // Both indices exist without a check, because any spread before the one on view is full. Going
    // back from counter 3 to 2 shows indices 2 and 3.
    ShowOnSide(0, m_shownPages[2 * m_pageCounter - 2]);
    ShowOnSide(1, m_shownPages[2 * m_pageCounter - 1]);
    PlaySound("misc/journal_page_1");
}

void SeaCreatures::Close() {
    if (m_closing) return;
    // Set before anything is removed, so a repeated Close or a later page turn returns early
    // instead of working on removed page objects.
    m_closing = true;
    PlaySound("misc/journal_close_1");
    for (int side = 0; side < 2; ++side) {
        m_pictures[side]->Remove();
        m_captions[side]->Remove();
        m_descriptions[side]->Remove();
        m_covers[side]->Remove();
        // The bulbs' light belongs to the book: it goes with it.
        m_bulbs[side]->Remove();
    }
    m_buttons[ButtonInSeaCreatures::kPrevious]->Remove();
    m_buttons[ButtonInSeaCreatures::kNext]->Remove();
    FadeTo(0, 0.0f, 0);
    SetAlpha(0);
    // Gone at the end of this tick: once the scene's level is back below the album's, nothing of
    // the album is updated any more, so it cannot wait for an update of its own.
    Remove();
    // Members are still read after Remove(), which works because the album lasts until the end of
    // the tick.
    m_quenScene->SetGuiLevelDelayed(m_savedGuiLevel, 0.0f);
    m_slot.reset();
}

} // namespace Tide
