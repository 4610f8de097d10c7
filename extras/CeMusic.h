#pragma once
#include "extras/CeContentDlgBase.h"
#include "extras/MusicTrackListener.h"

#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class SceneLightMap;

// The extras' soundtrack screen, a jukebox: seven titles in a slanted column, previous, stop, play
// and next buttons, and a button that saves the selected title into the player's documents folder.
// The titles play the application's music streams 17 to 23; leaving brings the menu's music (stream
// 4) back. Opened by the extras menu in its GUI level, closed by its own close button. Made with
// `new`; the scene owns it and everything attached to it.
class CeMusic : public CeContentDlgBase, public MusicTrackListener {
public:
    class MusicTrack;
    class MusicBtn;
    class SaveTrackBtn;
    class MusicExitBtn;

    // One title of the list: its text key, its music stream and the file a save copies.
    struct TrackEntry {
        const wchar_t* titleKey;
        int streamId;
        const wchar_t* savedFile;
    };
    static constexpr int kTrackCount = 7;
    static const TrackEntry kTracks[kTrackCount];
    // The folder the saved files are copied from, and the prefix of the copies.
    static constexpr const wchar_t* kSaveSource = L"Res/music/";
    static constexpr const wchar_t* kSavePrefix = L"Velkor_";
    // The music streams the screen starts and stops: the menu's music and the titles'.
    static constexpr int kMenuMusicStream = 4;
    static constexpr int kLastMusicStream = 23;
    // Where the first title stands and how far apart the titles are, along 86.05 degrees.
    static constexpr float kFirstTrackX = 637.0f, kFirstTrackY = 284.0f;
    static constexpr float kTrackStep = 45.0f, kTrackAngle = 86.05f;

    CeMusic(QuenScene* scene, int guiLevel);

    // A title at the next place of the column.
    void AddTrack(const std::wstring& titleKey, int streamId);
    // The list place of the first selected title; 0 when none is.
    int GetSelectedIndex() const;
    // A title was pressed: it alone is selected and its stream replaces whatever music plays.
    void OnTrackSelected(BaseGameObj* track) override;
    // The player buttons' action.
    virtual void OnButton(MusicBtn* button);
    // Copies the selected title's file into the documents folder and says whether that worked.
    void SaveSelectedTrack();
    void OnClose() override;

    const std::vector<MusicTrack*>& GetTracks() const { return m_tracks; }
    MusicBtn* GetPreviousButton() const { return m_previous; }
    MusicBtn* GetNextButton() const { return m_next; }
    MusicBtn* GetStopButton() const { return m_stop; }
    MusicBtn* GetPlayButton() const { return m_play; }
    SaveTrackBtn* GetSaveButton() const { return m_save; }
    MusicExitBtn* GetCloseButton() const { return m_close; }

private:
    SceneLightMap* AddLight(const std::string& imageId, float x, float y, float width, float height);
    // Fades out every playing stream of the menu's and the titles' music.
    static void FadeOutMusic(float speed);

    float m_nextX = kFirstTrackX, m_nextY = kFirstTrackY;
    std::vector<MusicTrack*> m_tracks;
    MusicBtn* m_previous = nullptr;
    MusicBtn* m_next = nullptr;
    MusicBtn* m_stop = nullptr;
    MusicBtn* m_play = nullptr;
    SaveTrackBtn* m_save = nullptr;
    MusicExitBtn* m_close = nullptr;
};

} // namespace Tide
