#pragma once

namespace Tide {

// Flags that several locations keep under the same name. Each is a scene-scoped bool (the current
// scene id, an underscore and the name), so every location that calls them reads and writes its own
// value: the note of its close-up read, and the money shells of its close-ups taken.

// "PM_isNoteReaded"
bool IsNoteReaded();
void SetNoteReaded();
// "PM_isLilyShellTaken": the money shell of the location's first close-up.
bool IsLilyShellTaken();
void SetLilyShellTaken();
// "PM_isLilyShell2Taken": the money shell of its second close-up.
bool IsLilyShell2Taken();
void SetLilyShell2Taken();

} // namespace Tide
