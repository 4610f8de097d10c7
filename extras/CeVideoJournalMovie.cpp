/*
 * Replays one movie with sound, subtitles and voices, driven by callbacks from the monologue box
 * and the movie. Play silences the other sounds and opens the box; the box's first line starts the
 * picture, the movie's end finishes the box, and the end of the lines stops the picture and
 * restores the sounds. Closing the box clears m_monolog, and only then does a click start another
 * replay. Apart from it, m_soundsSilenced records whether sounds still have to be restored.
 */
#include "extras/CeVideoJournalMovie.h"

#include "extras/CeCutSceneMonolog.h"
#include "framework/AppServices.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "scenes/MovieObj.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"

namespace Tide {

namespace {

// The blank line that holds the box open until the movie ends or the player clicks.
const MonologLine kClosingLine{L" ", 100000.0f, -1.0f, true, -1.0f};

} // namespace

CeVideo::JournalMovie::JournalMovie(QuenScene* scene, const std::vector<MonologLine>& lines, CeVideo* owner,
                                    int guiLevel, const std::string& lightImageId,
                                    const std::wstring& movieFile, const std::wstring& soundFile,
                                    float movieX, float movieY, float movieWidth, float movieHeight, float x,
                                    float y, float width, float height)
    : AnimSprite(scene), m_quenScene(scene), m_guiLevel(guiLevel), m_movieX(movieX), m_movieY(movieY),
      m_lines(lines), m_soundFile(soundFile) {
    mTypeTag = L"CeVideo::JournalMovie";
    SetPosition(x, y);
    SetSize(width, height);

    // The movie waits one GUI level above the screen, not started.
    m_movie = new MovieObj(scene);
    m_movie->SetPosition(movieX, movieY);
    m_movie->SetSize(movieWidth, movieHeight);
    scene->AddToRender(m_movie, guiLevel + 1);
    m_movie->SetMovieFileName(movieFile);
    m_movie->SetListener(this);
    m_movie->SetAlpha(0);
    const FPoint movieAt = WorldToLocal(movieX, movieY);
    m_movie->AttachTo(this, false, false, false, true, movieAt.x, movieAt.y);

    scene->AddToRender(this, guiLevel);
    SetImage(lightImageId);
    SetMouseListener(this);
    mMouseBlocker = true;
    mAdditive = true;
    SetAlpha(0);

    // m_lines is this button's own copy, so the added line doesn't reach the shared movie table.
    m_lines.push_back(kClosingLine);
    m_savedAmbient = GetCurrentAmbient();

    const FPoint at = owner->WorldToLocal(x, y);
    AttachTo(owner, true, true, false, true, at.x, at.y);
}

CeVideo::JournalMovie::~JournalMovie() {
    // Gone while replaying (the game closed with the menu): the box hears nothing more of us, and the
    // sound effects must not stay silent; the sound system itself may already be gone.
    if (m_monolog != nullptr) m_monolog->ForgetListener();
    m_monolog = nullptr;
    if (m_soundsSilenced) MovieReplayActive = false;
}

// ---- Mouse ----

void CeVideo::JournalMovie::OnMouseEnter(BaseGameObj*) {
    FadeTo(static_cast<int>(kHoverAlpha), kHoverTime, 0);
}

void CeVideo::JournalMovie::OnMouseLeave(BaseGameObj*) {
    FadeTo(0, kHoverTime, 0);
}

void CeVideo::JournalMovie::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1 || m_monolog != nullptr) return;
    Play();
}

void CeVideo::JournalMovie::Play() {
    if (!m_soundFile.empty()) PlayAmbientLoop(m_soundFile, false);
    if (SoundManager* sounds = AppServices::GetSoundManager()) sounds->PauseLoopingSamples(true);
    PauseAllSounds(true);
    MovieReplayActive = true;
    m_soundsSilenced = true;
    m_monolog = new CeCutSceneMonolog(m_quenScene, m_guiLevel + 1, m_lines, this);
    // The box is stored before its first line is shown, because OnMonologLineShown plays no voice
    // while m_monolog is null.
    m_monolog->ShowLineText();
}

// ---- The replay ----

void CeVideo::JournalMovie::OnMonologFirstLine(int) {
    m_movie->SetPosition(m_movieX, m_movieY);
    // An earlier replay may have left the picture in another state, so each one starts from alpha
    // 0.
    m_movie->SetAlpha(0);
    m_movie->PlayMovie();
    m_movie->FadeTo(255, kMovieFadeIn, 0);
}

void CeVideo::JournalMovie::OnMonologLineShown(int, int) {
    if (m_monolog == nullptr) return;
    // The closing line's key is a single blank, which has no voice, so nothing plays for it.
    const std::wstring voice = CeVideo::VoiceFor(m_monolog->GetCurrentTextKey());
    if (!voice.empty()) PlayVoice(voice);
}

void CeVideo::JournalMovie::OnMonologLineDone(int, int) {
    StopVoice();
}

void CeVideo::JournalMovie::OnMovieFinished(MovieObj*) {
    // The box may already be closed when the movie reports its end.
    if (m_monolog != nullptr) m_monolog->Finish();
}

// The sounds return at once, while the picture still takes 0.25 s to fade out. The box itself is
// kept until OnMonologClosed.
void CeVideo::JournalMovie::OnMonologLinesDone(int) {
    m_movie->StopMovie(kMovieFadeOut);
    m_movie->FadeTo(0, kMovieFadeOut, 0);
    StopVoice();
    RestoreSounds();
}

// Clearing the flag first makes a second call do nothing. The movie's own sound stops before the
// saved ambient starts, as both use the ambient stream; if no ambient was playing when the button
// was built, none is started.
void CeVideo::JournalMovie::RestoreSounds() {
    if (!m_soundsSilenced) return;
    m_soundsSilenced = false;
    if (!m_soundFile.empty()) StopAmbient();
    if (!m_savedAmbient.empty()) PlayAmbientLoop(m_savedAmbient, true);
    if (SoundManager* sounds = AppServices::GetSoundManager()) sounds->PauseLoopingSamples(false);
    PauseAllSounds(false);
    MovieReplayActive = false;
}

void CeVideo::JournalMovie::OnMonologClosed(int) {
    // The destructor must not call a box that has closed, so the pointer goes here.
    m_monolog = nullptr;
}

} // namespace Tide
