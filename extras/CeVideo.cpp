/*
 * Holds the table of replayable movies and builds the board from it. The constructor first reads
 * from the bonus chapter's save slot whether that chapter was won, then makes a JournalMovie for
 * each open movie, and lock pictures for the last three if it wasn't. Movies are numbered from 1,
 * while the table is indexed from 0. During a replay the JournalMovie comes back to this code with
 * a subtitle's text key to find its voice file.
 */
#include "extras/CeVideo.h"

#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "extras/CeContentDlgBaseExitBtn.h"
#include "extras/CeVideoJournalMovie.h"
#include "framework/AnimSprite.h"
#include "framework/Sprite.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

// Lines: text key, duration, text-complete time (negative: just before the end), clickable, text
// delay (negative: at once). An empty key only takes time.
MonologLine Line(const wchar_t* key, float duration, float complete, bool clickable, float delay) {
    return MonologLine{key, duration, complete, clickable, delay};
}

// Ties a subtitle's text key to its voice file. The movie table holds the same keys, so a key
// changed in one place must be changed in the other, or its line plays without a voice.
struct LineVoice {
    const wchar_t* key;
    const wchar_t* voice;
};

constexpr LineVoice kVoices[] = {
    {L"TT_CH1_DOLORES_HOUSE_CS_TEXT", L"Res/Sounds/voices/dolores_09.ogg"},
    {L"TT_CH1_DOLORES_HOUSE_CS_TEXT_2", L"Res/Sounds/voices/vasco_07.ogg"},
    {L"TT_C1_SHORE_CUT_CHILD_IN_A_POOL", L"Res/Sounds/voices/velkor_01.ogg"},
    {L"TT_C1_SHORE_CUT_CHILD_ALBUM", L"Res/Sounds/voices/dolores_01.ogg"},
    {L"TT_C1_SHORE_CUT_CHILD_ALBUM_VASCO_MON", L"Res/Sounds/voices/vasco_02.ogg"},
    {L"TT_C1_SHORE_CUT_VASCO_GO", L"Res/Sounds/voices/vasco_03.ogg"},
    {L"TT_CH1_VASCO_ROOM_DOLORES_SPEACK", L"Res/Sounds/voices/dolores_07.ogg"},
    {L"TT_CH1_VASCO_ROOM_VASCO_BYE", L"Res/Sounds/voices/vasco_08.ogg"},
    {L"TT_CH3_AquapolisCenter_Baltazar_Stolen_Source",
     L"Res/Sounds/voices/Ch3-AquapolisCenter/vasco_13_full.ogg"},
    {L"CUT_TO_CRISTAL_ISLAND_FINAL", L"Res/Sounds/voices/CH2-CrystalIsland/vasco_12.ogg"},
};

// The lock pictures of the bonus chapter's places, in the order they are put down.
struct LockPicture {
    const char* image;
    float x, y, width, height;
};
// These stand about where the buttons of movies 9, 8 and 7 would be, with places of their own: the
// lock of movie 7 is at 463, 507, its button at 462, 511.
constexpr LockPicture kLocks[] = {
    {"IMAGE_CE-GUI-Menu-Video_lock9_f", 834.0f, 507.0f, 134.0f, 88.0f},
    {"IMAGE_CE-GUI-Menu-Video_lock8_f", 648.0f, 507.0f, 136.0f, 88.0f},
    {"IMAGE_CE-GUI-Menu-Video_lock7_f", 463.0f, 507.0f, 134.0f, 88.0f},
};
constexpr int kLockLayer = 17;

} // namespace

// The table is built on the first call and shared afterwards, so references into it stay valid
// while the screen lives. An entry gives the button's place, the hover light, the movie file with
// its place and size, the sound file, the bonus flag and the subtitle lines. The buttons form
// columns near x 462, 648 and 834 and rows near y 225, 368 and 508.
const std::vector<CeVideo::VideoEntry>& CeVideo::Videos() {
    // Durations place the subtitles in time: movie 4 opens with an empty line of 14.3 s, so its
    // first text comes at 14.3 s and, after 2.0 s more, the second at 16.3 s. A very long last
    // line, such as 1000 s, leaves the ending to the movie, whose end finishes the box. Movie 8
    // has no lines of its own and relies on the closing line that JournalMovie adds.
    static const std::vector<VideoEntry> videos = {
        {463,
         225,
         "IMAGE_CE-GUI-Menu-Video_active1_lm2",
         L"Res/Scenes/CH1-Shore/VIDEO/Child_Memory.ogv",
         640,
         344,
         1280,
         640,
         L"Res/Sounds/Music/movies/Child_Memory.ogg",
         false,
         {Line(L"TT_C1_SHORE_CUT_CHILD_IN_A_POOL", 8.5f, 5.0f, false, 0.5f),
          Line(L"TT_C1_SHORE_CUT_CHILD_ALBUM", 2.6f, 5.0f, false, -1.0f),
          Line(L"TT_C1_SHORE_CUT_CHILD_ALBUM_VASCO_MON", 6.8f, 8.0f, false, -1.0f),
          Line(L"TT_C1_SHORE_CUT_VASCO_GO", 1000.0f, -1.0f, false, -1.0f)}},
        {649,
         225,
         "IMAGE_CE-GUI-Menu-Video_active2_lm2",
         L"Res/Scenes/CH1-DoloresHouse/video/CH1-DoloresHouse.ogv",
         640,
         344,
         1280,
         640,
         L"Res/Sounds/Music/movies/CH1-DoloresHouse.ogg",
         false,
         {Line(L"TT_CH1_DOLORES_HOUSE_CS_TEXT", 13.0f, 12.0f, false, -1.0f),
          Line(L"TT_CH1_DOLORES_HOUSE_CS_TEXT_2", 15.0f, 5.0f, false, -1.0f)}},
        {835,
         228,
         "IMAGE_CE-GUI-Menu-Video_active3_lm2",
         L"Res/Scenes/CH1-FishermanRoom/video/window.ogv",
         640,
         344,
         1280,
         640,
         L"Res/Sounds/Music/movies/Window.ogg",
         false,
         {Line(L"CH1_FISHERMAN_ROOM_NEWSPAPER_CU_CUT_SCENE", 1000.0f, 0.0f, false, -1.0f)}},
        {461,
         368,
         "IMAGE_CE-GUI-Menu-Video_active4_lm2",
         L"Res/Scenes/CH1-VascoRoom/video/CH1-VaskoRoom_Office.ogv",
         640,
         384,
         1280,
         768,
         L"Res/Sounds/Music/movies/CH1-VaskoRoom_Office.ogg",
         false,
         {Line(L"", 14.3f, -1.0f, false, -1.0f),
          Line(L"TT_CH1_VASCO_ROOM_DOLORES_SPEACK", 2.0f, -1.0f, false, -1.0f),
          Line(L"TT_CH1_VASCO_ROOM_VASCO_BYE", 10000.0f, -1.0f, false, -1.0f)}},
        {648,
         368,
         "IMAGE_CE-GUI-Menu-Video_active5_lm2",
         L"Res/Scenes/CH2-CrystalIsland/video/final.ogv",
         640,
         344,
         1280,
         640,
         L"Res/Sounds/Music/ambients2/swiming_back.ogg",
         false,
         {Line(L"", 8.2f, 8.0f, false, -1.0f), Line(L"CUT_TO_CRISTAL_ISLAND_FINAL", 8.0f, 8.0f, false, -1.0f),
          Line(L"", 1000.0f, 14.0f, false, -1.0f)}},
        {834,
         367,
         "IMAGE_CE-GUI-Menu-Video_active6_lm2",
         L"Res/Scenes/CH3-AquapolisCenter/video/stolen_source.ogv",
         640,
         384,
         1280,
         768,
         L"Res/Sounds/Music/ambients2/steal_crystal.ogg",
         false,
         {Line(L"", 8.0f, -1.0f, true, -1.0f),
          Line(L"TT_CH3_AquapolisCenter_Baltazar_Stolen_Source", 1000.0f, -1.0f, false, -1.0f)}},
        {462,
         511,
         "IMAGE_CE-GUI-Menu-Video_active7_lm2",
         L"Res/Scenes/CE-AncientCity/video/the_explosion.ogv",
         640,
         384,
         1280,
         768,
         L"Res/Sounds/Music/ambients2/CE_Kraken_goes_to_city.ogg",
         true,
         {Line(L"", 1000.0f, -1.0f, false, -1.0f)}},
        {648,
         507,
         "IMAGE_CE-GUI-Menu-Video_active8_lm2",
         L"Res/Scenes/CE-VascoRoom-SafeMG/video/video.ogv",
         640,
         384,
         1280,
         768,
         L"Res/Sounds/Music/ambients2/CE_Angry_kraken.ogg",
         true,
         {}},
        {834,
         507,
         "IMAGE_CE-GUI-Menu-Video_active9_lm2",
         L"Res/Scenes/CE-CitySquare/video/final.ogv",
         640,
         384,
         1280,
         768,
         L"Res/Sounds/Music/ambients2/CE_Final_part2.ogg",
         true,
         {Line(L"", 1000.0f, -1.0f, false, -1.0f)}},
    };
    return videos;
}

// Compares whole keys, case included, and returns the first match. The empty key of a line that
// only takes time matches nothing, and the caller takes the empty result as no voice. The result
// points to a string literal, so it needs no freeing.
const wchar_t* CeVideo::VoiceFor(const std::wstring& textKey) {
    for (const LineVoice& entry : kVoices)
        if (textKey == entry.key) return entry.voice;
    return L"";
}

CeVideo::CeVideo(QuenScene* scene, int guiLevel) : CeContentDlgBase(scene, guiLevel) {
    mTypeTag = L"CeVideo";
    AddImage("IMAGE_CE-GUI-Menu-Video_background_f", 640.0f, 384.0f, 1280.0f, 768.0f);

    // The bonus chapter's win lives in its own slot; the slot that was current comes back.
    {
        Profile* profile = Profile::GetInstance();
        // Without a profile there is no current slot to remember, and slot 0 is the one set
        // afterwards.
        const int previous = profile != nullptr ? profile->GetSaveSlot() : 0;
        SetSaveSlot(kBonusSlot);
        // This has to stand between the two slot changes, because the value belongs to the bonus
        // slot. Only the value 1 opens the bonus movies.
        m_bonusWon = GetProfileInt(kWinKey, 0) == 1;
        SetSaveSlot(previous);
    }

    // Each row is built from right to left: movies 3, 2 and 1 stand at x 835, 649 and 463. The
    // list of movies keeps this order, so its first element is movie 3, not movie 1.
    for (int number : {3, 2, 1, 6, 5, 4})
        AddMovie(number);
    // The list ends up with nine movies after a win and six otherwise, so code that indexes it
    // past 5 must check IsBonusWon first.
    if (m_bonusWon) {
        for (int number : {9, 8, 7})
            AddMovie(number);
    } else {
        // A lock is a plain picture without a mouse listener, so pressing it starts nothing.
        for (const LockPicture& lock : kLocks) {
            auto* picture = new Sprite(scene);
            picture->SetImage(std::string(lock.image));
            picture->Place(kLockLayer, lock.x, lock.y, lock.width, lock.height);
            scene->AddToRender(picture, guiLevel);
            const FPoint at = WorldToLocal(lock.x, lock.y);
            picture->AttachTo(this, true, true, true, true, at.x, at.y);
        }
    }

    new ExitBtn(this, "IMAGE_CE-GUI-Menu-Wallpapers_cancel-normal_f",
                "IMAGE_CE-GUI-Menu-Wallpapers_cancel-pushed_f");
    AddImage("IMAGE_CE-GUI-Menu-Video_glass-patch_f", 647.0f, 374.0f, 742.0f, 518.0f);
}

// The number isn't checked and must be 1 to 9; movie 6, for example, is table entry 5. Calls add
// to the list in the order they are made.
void CeVideo::AddMovie(int number) {
    const VideoEntry& entry = Videos()[static_cast<size_t>(number - 1)];
    auto* movie =
        new JournalMovie(GetQuenScene(), entry.lines, this, GetGuiLevel(), entry.lightImage, entry.movieFile,
                         entry.soundFile, entry.movieX, entry.movieY, entry.movieWidth, entry.movieHeight,
                         entry.buttonX, entry.buttonY, kButtonWidth, kButtonHeight);
    m_movies.push_back(movie);
}

} // namespace Tide
