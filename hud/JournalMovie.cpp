/*
 * Shows a clickable thumbnail and replays its movie with subtitles, voices and soundtrack. The
 * click silences the scene and creates a JournalMonolog, whose callbacks then drive the rest: its
 * first line starts the movie, each line starts and stops a voice, and its end fades the movie and
 * brings the sounds back. The movie's own end skips the monologue, so both ways of finishing meet
 * in OnMonologLinesDone. m_monolog is set for the whole replay and blocks a second one until
 * OnMonologClosed clears it.
 */
#include "hud/JournalMovie.h"

#include "framework/AppServices.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "scenes/MovieObj.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"

namespace Tide {

namespace {

// Pairs a subtitle key with its voice file. The keys must match those in SubtitlesOf exactly, or
// the line plays without a voice.
struct LineVoice {
    const wchar_t* key;
    const wchar_t* voice;
};

constexpr LineVoice kVoices[] = {
    {L"BB_CH1_VASCO_RESIDENCE_EVIL_VASCO", L"Res/Sounds/voices/vasco_06.ogg"},
    {L"TT_CH1_DOLORES_HOUSE_CS_TEXT", L"Res/Sounds/voices/dolores_09.ogg"},
    {L"TT_CH1_DOLORES_HOUSE_CS_TEXT_2", L"Res/Sounds/voices/vasco_07.ogg"},
    {L"TT_C1_SHORE_CUT_CHILD_IN_A_POOL", L"Res/Sounds/voices/velkor_01.ogg"},
    {L"TT_C1_SHORE_CUT_CHILD_ALBUM", L"Res/Sounds/voices/dolores_01.ogg"},
    {L"TT_C1_SHORE_CUT_CHILD_ALBUM_VASCO_MON", L"Res/Sounds/voices/vasco_02.ogg"},
    {L"TT_C1_SHORE_CUT_VASCO_GO", L"Res/Sounds/voices/vasco_03.ogg"},
};

// The blank line that holds the subtitles open until the movie ends.
const MonologLine kClosingLine{L" ", 100000.0f, -1.0f, true, -1.0f};

} // namespace

Journal::JournalMovie::JournalMovie(QuenScene* scene, int guiLevel, float fadeTime,
                                    const std::wstring& thumbnailId, float x, float y, float width,
                                    float height, float movieX, float movieY, float movieWidth,
                                    float movieHeight, const std::wstring& moviePath,
                                    const std::wstring& soundtrackPath, const std::vector<MonologLine>& lines)
    : AnimSprite(scene), m_movieX(movieX), m_movieY(movieY), m_movieWidth(movieWidth),
      m_movieHeight(movieHeight), m_moviePath(moviePath), m_lines(lines), m_soundtrackPath(soundtrackPath),
      m_quenScene(scene), m_guiLevel(guiLevel) {
    mTypeTag = L"JournalMovie";
    SetImage(thumbnailId);
    SetPosition(x, y);
    SetSize(width, height);
    scene->AddToRender(this, guiLevel);
    SetAlpha(0);
    FadeTo(255, fadeTime, Linear);
    SetMouseListener(this);

    // Added to this object's own copy, so even a movie without subtitles has one line, and with it
    // the first-line callback that starts the movie.
    m_lines.push_back(kClosingLine);
    // Read when the page is built, before any soundtrack of this replay can take the ambient's
    // place.
    m_storedAmbient = GetCurrentAmbient();

    m_movie = new MovieObj(scene);
    m_movie->SetPosition(movieX, movieY);
    m_movie->SetSize(movieWidth, movieHeight);
    m_movie->SetMovieFileName(moviePath);
    m_movie->SetListener(this);
    // One level above the page, the same level the monologue switches the scene to during a
    // replay.
    scene->AddToRender(m_movie, guiLevel + 1);
    // Not following visibility or colour: the movie keeps its own alpha.
    const FPoint movieLocal = WorldToLocal(movieX, movieY);
    m_movie->AttachTo(this, false, false, false, true, movieLocal.x, movieLocal.y);

    m_arrow = new AnimSprite(scene);
    m_arrow->SetImage(L"IMAGE_journal_arrow_a");
    m_arrow->SetPosition(x, y);
    m_arrow->SetSize(110.0f, 114.0f);
    scene->AddToRender(m_arrow, guiLevel);
    // Unlike the movie, the arrow follows visibility and colour, so it fades in with the
    // thumbnail.
    m_arrow->AttachTo(this, false, true, true, true, 0.0f, 0.0f);
}

void Journal::JournalMovie::Remove() {
    // Done first, while the movie object is still there for the closing callbacks to fade and
    // stop.
    ForgetMonolog();
    AnimSprite::Remove();
}

Journal::JournalMovie::~JournalMovie() {
    ForgetMonolog();
}

void Journal::JournalMovie::ForgetMonolog() {
    if (m_monolog == nullptr) return;
    // Skip calls back into OnMonologLinesDone before it returns, which restores the sounds. If the
    // lines are already done it does nothing.
    m_monolog->Skip();
    // The monologue lives on for its 0.3 s close delay and would otherwise call OnMonologClosed on
    // an object that may be gone.
    if (m_monolog != nullptr) m_monolog->ForgetListener();
    m_monolog = nullptr;
}

// ---- Mouse ----

void Journal::JournalMovie::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetHighlight(true);
}

void Journal::JournalMovie::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
}

void Journal::JournalMovie::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                        int clicks) {
    // One replay at a time.
    if (button != 0 || clicks != 1 || m_monolog != nullptr || IsRemoved()) return;
    // Remembered so that the end of the replay stops the ambient only if a soundtrack took its
    // place.
    m_soundtrackPlayed = !m_soundtrackPath.empty();
    if (m_soundtrackPlayed) PlayAmbientLoop(m_soundtrackPath, false);
    if (SoundManager* sounds = AppServices::GetSoundManager()) sounds->PauseLoopingSamples(true);
    PauseAllSounds(true);
    MovieReplayActive = true;
    m_monolog = new JournalMonolog(m_quenScene, m_guiLevel + 1, kMonologId, m_lines, this);
    m_monolog->ShowLineText();
}

// ---- The replay ----

void Journal::JournalMovie::OnMonologFirstLine(int /*id*/) {
    m_movie->SetPosition(m_movieX, m_movieY);
    // Starts from transparent each time, so a repeated replay fades in like the first.
    m_movie->SetAlpha(0);
    m_movie->PlayMovie();
    m_movie->FadeTo(255, kMovieFadeIn, Linear);
}

std::wstring Journal::JournalMovie::VoiceForLine(const std::wstring& key) {
    for (const LineVoice& entry : kVoices)
        if (key == entry.key) return entry.voice;
    return std::wstring();
}

void Journal::JournalMovie::OnMonologLineShown(int /*id*/, int line) {
    if (line < 0 || line >= int(m_lines.size())) return;
    const std::wstring voice = VoiceForLine(m_lines[size_t(line)].textKey);
    if (!voice.empty()) PlayVoice(voice);
}

void Journal::JournalMovie::OnMonologLineDone(int /*id*/, int /*line*/) {
    // The monologue finishes a line before it shows the next, so this cuts the old voice and not
    // the new one.
    StopVoice();
}

void Journal::JournalMovie::OnMovieFinished(MovieObj* /*movie*/) {
    // The usual end of a replay, since the last subtitle lasts far longer than the movie.
    if (m_monolog != nullptr) m_monolog->Skip();
}

void Journal::JournalMovie::OnMonologLinesDone(int /*id*/) {
    // The fade takes 0.25 s and the monologue holds its level for 0.3 s, so the fade completes
    // before the level drops.
    m_movie->FadeTo(0, kMovieFadeOut, Linear);
    m_movie->StopMovie(kMovieFadeOut);
    if (m_soundtrackPlayed) StopAmbient();
    m_soundtrackPlayed = false;
    if (!m_storedAmbient.empty()) PlayAmbientLoop(m_storedAmbient, true);
    StopVoice();
    if (SoundManager* sounds = AppServices::GetSoundManager()) sounds->PauseLoopingSamples(false);
    PauseAllSounds(false);
    MovieReplayActive = false;
}

void Journal::JournalMovie::OnMonologClosed(int /*id*/) {
    m_monolog = nullptr;
}

} // namespace Tide
