/*
 * Plays the game's music as a jukebox: a slanted list of titles, four transport buttons and a
 * button that saves the selected title to the documents folder. The selection lives in the
 * MusicTrack objects themselves and is looked up when needed. Previous, next and play all end in
 * OnTrackSelected, which moves the selection, fades out what is playing and starts the title's
 * stream. OnClose brings the menu music back if it is not playing.
 */
#include "extras/CeMusic.h"

#include "app/GameAppServices.h"
#include "app/QuenApp.h"
#include "core/CommonHelpers.h"
#include "engine/KLog.h"
#include "extras/CeMusicMusicBtn.h"
#include "extras/CeMusicMusicTrack.h"
#include "framework/AnimSprite.h"
#include "framework/AppServices.h"
#include "framework/MusicManager.h"
#include "menus/InfoDlg.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneLightMap.h"

#include <cmath>

namespace Tide {

// Each row holds the title's text key, its music stream and the file name used for saving. The
// order sets the places on screen and the order in which previous and next walk through the
// titles.
const CeMusic::TrackEntry CeMusic::kTracks[kTrackCount] = {
    {L"ce-track1", 17, L"MainTheme.mp3"},  {L"ce-track2", 18, L"MiniGameTheme.mp3"},
    {L"ce-track3", 19, L"HOTheme.mp3"},    {L"ce-track4", 20, L"GameTheme1.mp3"},
    {L"ce-track5", 21, L"GameTheme2.mp3"}, {L"ce-track6", 22, L"GameTheme3.mp3"},
    {L"ce-track7", 23, L"GameTheme4.mp3"},
};

namespace {

// Changing the title and leaving the screen share the first speed, while the stop button uses the
// second.
constexpr float kTrackFadeOutSpeed = 5.0f;
constexpr float kStopFadeOutSpeed = 1.0f;
constexpr float kTrackFadeInSpeed = 1.0f;
constexpr float kMenuMusicFadeInSpeed = 5.0f;

} // namespace

CeMusic::CeMusic(QuenScene* scene, int guiLevel) : CeContentDlgBase(scene, guiLevel) {
    mTypeTag = L"CeMusic";
    AddImage("IMAGE_MenuMusic_background_f", 640.0f, 384.0f, 1280.0f, 768.0f);
    m_close = new MusicExitBtn(this);
    AddLight("IMAGE_MenuMusic_light1_lm2", 301.0f, 105.0f, 376.0f, 210.0f);
    AddLight("IMAGE_MenuMusic_light-2_lm2", 880.0f, 118.0f, 232.0f, 236.0f);
    AddImage("IMAGE_MenuMusic_button-savetrack-pressed_f", 318.0f, 330.0f, 196.0f, 72.0f);
    AddImage("IMAGE_MenuMusic_button-jukebox_f", 558.0f, 373.0f, 894.0f, 746.0f);
    m_previous = new MusicBtn("IMAGE_MenuMusic_button-leftbutton_f", scene, guiLevel, this, 184.0f, 254.0f,
                              96.0f, 98.0f);
    m_next = new MusicBtn("IMAGE_MenuMusic_button-rightbutton_f", scene, guiLevel, this, 448.0f, 223.0f,
                          76.0f, 78.0f);
    m_play = new MusicBtn("IMAGE_MenuMusic_button-playbutton_f", scene, guiLevel, this, 366.0f, 233.0f, 82.0f,
                          84.0f);
    m_stop = new MusicBtn("IMAGE_MenuMusic_button-stopbutton_f", scene, guiLevel, this, 277.0f, 243.0f, 90.0f,
                          90.0f);
    // Tracks are added in table order, so an index into m_tracks is also valid for kTracks.
    // SaveSelectedTrack depends on this, and the selection below needs at least one track.
    for (const TrackEntry& entry : kTracks)
        AddTrack(entry.titleKey, entry.streamId);
    m_save = new SaveTrackBtn(this);
    // The first title is the selection until the player picks one; nothing plays yet.
    m_tracks.front()->Select(true);
}

SceneLightMap* CeMusic::AddLight(const std::string& imageId, float x, float y, float width, float height) {
    auto* light = new SceneLightMap(GetQuenScene());
    light->SetImage(imageId);
    light->Place(0, x, y, width, height);
    light->mAdditive = true;
    GetQuenScene()->AddToRender(light, GetGuiLevel());
    light->SetRegularFlicker(155, 20, 0.7f, 0.3f);
    // The light keeps its own alpha: the flicker.
    const FPoint at = WorldToLocal(x, y);
    light->AttachTo(this, true, true, false, true, at.x, at.y);
    return light;
}

// Puts the title at m_nextX, m_nextY and then moves that point one step along the list's slope.
// Title number i thus stands i steps of kTrackStep from the first, in the direction of
// kTrackAngle.
void CeMusic::AddTrack(const std::wstring& titleKey, int streamId) {
    auto* track =
        new MusicTrack(GetQuenScene(), this, GetGuiLevel(), GetLayer(), titleKey, streamId, m_nextX, m_nextY);
    track->SetInheritAlphaOnly(true);
    const FPoint at = WorldToLocal(m_nextX, m_nextY);
    track->AttachTo(this, false, true, true, true, at.x, at.y);
    m_tracks.push_back(track);
    // The angle is kept in degrees, but std::cos and std::sin expect radians.
    const float radians = kTrackAngle * 3.14159265f / 180.0f;
    m_nextX += kTrackStep * std::cos(radians);
    m_nextY += kTrackStep * std::sin(radians);
}

// Falls back to 0 when no title is selected, so the result is a usable index only while the list
// is not empty. OnButton checks for that before calling.
int CeMusic::GetSelectedIndex() const {
    for (size_t i = 0; i < m_tracks.size(); ++i)
        if (m_tracks[i]->IsSelected()) return static_cast<int>(i);
    return 0;
}

// The range begins with the menu music, so the first title the player picks also fades out the
// menu's own tune.
void CeMusic::FadeOutMusic(float speed) {
    MusicManager* music = AppServices::GetMusicManager();
    if (music == nullptr) return;
    // Only the streams that play: the others would each log that nothing plays.
    for (int id = kMenuMusicStream; id <= kLastMusicStream; ++id)
        if (music->IsStreamPlaying(id)) music->FadeOutStream(id, speed);
}

// Clears every title and remembers the one whose address matches the pressed object. An object
// that is not in the list starts nothing and leaves the music as it is.
void CeMusic::OnTrackSelected(BaseGameObj* pressed) {
    MusicTrack* chosen = nullptr;
    for (MusicTrack* track : m_tracks) {
        track->Select(false);
        if (track == pressed) chosen = track;
    }
    if (chosen == nullptr) return;
    chosen->Select(true);
    // The fade has to come before the new stream starts. In the other order the loop would find
    // the new stream playing and fade it out too, if its id lies in the range.
    FadeOutMusic(kTrackFadeOutSpeed);
    if (GameAppServices* game = GameAppServices::Get())
        game->PlayMusicStream(chosen->GetStreamId(), kTrackFadeInSpeed, true, false);
}

void CeMusic::OnButton(MusicBtn* button) {
    if (m_tracks.empty()) return;
    const int count = static_cast<int>(m_tracks.size());
    // Previous and next wrap around: with seven titles, previous from index 0 goes to 6 and next
    // from 6 goes to 0.
    const int selected = GetSelectedIndex();
    if (button == m_previous) {
        OnTrackSelected(m_tracks[static_cast<size_t>(selected - 1 < 0 ? count - 1 : selected - 1)]);
    } else if (button == m_next) {
        OnTrackSelected(m_tracks[static_cast<size_t>(selected + 1 >= count ? 0 : selected + 1)]);
    } else if (button == m_play) {
        OnTrackSelected(m_tracks[static_cast<size_t>(selected)]);
    } else if (button == m_stop) {
        // Stopping leaves the selection alone, so play afterwards starts the same title again.
        FadeOutMusic(kStopFadeOutSpeed);
    }
}

// Works on the selection, whether or not it is playing. With index 2, for example, HOTheme.mp3 is
// appended to both the source path and the prefix of the copy's name.
void CeMusic::SaveSelectedTrack() {
    const int index = GetSelectedIndex();
    const std::wstring name = kTracks[index].savedFile;
    const std::wstring source = std::wstring(kSaveSource) + name;
    const std::wstring copy = std::wstring(kSavePrefix) + name;
    const bool saved = CopyFileToDocuments(source, copy);
    if (!saved)
        logMessage("Tide::CeMusic::SaveSelectedTrack : ERROR : could not copy '%s' into the documents folder "
                   "'%s' as '%s'.",
                   WStringToString(source).c_str(), WStringToString(GetDocumentsFolder()).c_str(),
                   WStringToString(copy).c_str());
    // The player gets a message either way; a failed copy changes only its text, and the paths go
    // to the log.
    new InfoDlg(GetQuenScene(), CeContentDlgBase::kDialogGuiLevel, 0, nullptr, L"music_caption_dlg",
                saved ? L"music_saved" : L"music_save_failed", L"TT_OK", false);
}

void CeMusic::OnClose() {
    MusicManager* music = AppServices::GetMusicManager();
    // Menu music that is still playing must be left alone, because FadeOutMusic would fade it as
    // well. Past this line either a title is playing or there is silence after stop, and both end
    // with the menu music starting.
    if (music != nullptr && music->IsStreamPlaying(kMenuMusicStream)) return;
    FadeOutMusic(kTrackFadeOutSpeed);
    if (GameAppServices* game = GameAppServices::Get())
        game->PlayMusicStream(kMenuMusicStream, kMenuMusicFadeInSpeed, true, false);
}

} // namespace Tide
