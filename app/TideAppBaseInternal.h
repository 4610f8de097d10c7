#pragma once

// What the files of the application object (TideAppBase.cpp and the TideAppBase*.cpp beside it)
// share besides the class itself. Private to those files: nothing else includes it.
namespace Tide::TideAppBaseInternal {

// Set while the application is in the background; the music manager then keeps its streams.
inline bool g_appInactive = false;

} // namespace Tide::TideAppBaseInternal
