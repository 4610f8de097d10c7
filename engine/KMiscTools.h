#pragma once
#include "engine/KObjectBase.h"

#include <cstddef>
#include <string>

// Called by the folder walks for every entry; answering false stops the walk.
typedef bool (*KMiscToolsEnumCallback)(const char* name, bool isFolder, void* userData);
typedef bool (*KMiscToolsEnumCallbackW)(const wchar_t* name, bool isFolder, void* userData);

// The engine's operating-system services: the one-time start-up (system description, clock,
// executable's folder, default file-system archive), the millisecond clock, message boxes, path
// clean-up and folder walks. One instance lives from static construction to process exit, so the
// start-up lines wait in the log's pending buffer until the log file opens; callers only use the
// static operations.
class KMiscTools : public KObjectBase {
public:
    KMiscTools();
    ~KMiscTools() override;

    // Runs once: logs the system line, starts the clock, notes the executable's folder and creates
    // the file-system archive of the resource layer.
    static void initialize();
    static void initializeTimer();

    // Milliseconds since the clock started, wrapping at 32 bits.
    static int getMilliseconds();

    // Modal box with a warning look. The narrow form shows nothing in silent mode, the wide form
    // always shows. Every box writes the log line "System: message box '<caption>': <text>"; without
    // a display that line is all there is, and the call goes on.
    static void messageBox(const char* caption, const char* text);
    static void messageBoxW(const wchar_t* caption, const wchar_t* text);

    // Silent mode hides the narrow message boxes (streaming sessions must never stop on one).
    static void setSilentMode(bool silent);
    static bool isSilentMode();

    // The window installs these so that a box never hides behind a full-screen game: `before` leaves
    // full screen and shows the pointer, `after` hides the pointer again. Either may be null.
    static void setMessageBoxHooks(void (*before)(), void (*after)());

    // '\' becomes '/', and every whole ".." component removes the component before it; a ".." with
    // nothing to remove (at the start) stays. Names that merely contain ".." are left alone.
    static void cleanPath(char* path);
    static void cleanPath(std::string& path);
    // '\' becomes '/'; answers the length.
    static size_t convertSlashesW(wchar_t* path);
    static size_t convertSlashesW(std::wstring& path);

    // Calls `callback` for every entry of the folder ("." and ".." included), sorted
    // case-insensitively, until it answers false. Nothing happens without a callback or path, or
    // when the folder cannot be read. The narrow form passes null as user data.
    static void enumerateFolder(const char* folder, KMiscToolsEnumCallback callback);
    static void enumerateFolderW(const wchar_t* folder, KMiscToolsEnumCallbackW callback, void* userData);

    // The executable's folder without a trailing separator: the resource layer's data path and the
    // working folder the application starts in.
    static const char* getDataPath();
    static const wchar_t* getDataPathW();

    // The operating system's name and the one-line description shown in diagnostics.
    static const char* getOSName();
    static const char* getOSDescription();
};
