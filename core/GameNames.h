#pragma once

// Numbers and keys that several layers of the game share: each has its one definition here, in the
// lowest layer that reads it, so that the application, the scenes, the menus and the content cannot
// drift apart.
namespace Tide {

// Streams of the music manager.
// The scene's ambient loop, played at the sound-effect volume.
inline constexpr int kAmbientStream = 0;
// Voice-overs, played at the voice volume.
inline constexpr int kVoiceStream = 1;
// The music tracks loaded at start-up are streams 4 to 23.
inline constexpr int kFirstMusicStream = 4;
inline constexpr int kLastMusicStream = 23;
// The menu theme, the first track of the table.
inline constexpr int kMenuMusicStream = 4;
// The sound track of the intro movie.
inline constexpr int kIntroMovieMusicStream = 8;

// Profile string holding the id of the scene the player's game continues at. Spelled as saved games
// have always spelled it.
inline constexpr const wchar_t* kCurrentSceneKey = L"CURENT_SCENE";
// The scene a game starts at when the profile names none.
inline constexpr const char* kFirstSceneId = "CH1-SmallIsland";

// Settings value: the game draws its own animated cursor instead of the system pointer.
inline constexpr const wchar_t* kCustomCursorsSetting = L"custom_cursors";

} // namespace Tide
