/*
 * Wraps three scene-scoped bools in pairs of reader and setter that share a key. An unset flag
 * reads as false, and the setters write only true, so nothing here clears one.
 */
#include "content/shared/SharedSceneFlags.h"

#include "core/NamedValueStore.h"

namespace Tide {

bool IsNoteReaded() {
    return GetSceneBool(L"PM_isNoteReaded", false);
}

void SetNoteReaded() {
    SetSceneBool(L"PM_isNoteReaded", true);
}

bool IsLilyShellTaken() {
    return GetSceneBool(L"PM_isLilyShellTaken", false);
}

void SetLilyShellTaken() {
    SetSceneBool(L"PM_isLilyShellTaken", true);
}

bool IsLilyShell2Taken() {
    return GetSceneBool(L"PM_isLilyShell2Taken", false);
}

void SetLilyShell2Taken() {
    SetSceneBool(L"PM_isLilyShell2Taken", true);
}

} // namespace Tide
