#pragma once
#include <string>

// The engine log. Lines written before the log file opens wait in an 8192-byte buffer and follow
// the "Start log" line once it does (a line cut at the buffer's end ends with a line break); every line is flushed at once so that the log survives a
// crash. Safe to call from any thread: each line reaches the log whole.

// Closes any open log (writing "End log"), replaces `path` with a new file, logs "Start log: %s %s" and
// writes the waiting lines after it; the start line then carries the time of the first waiting line,
// so that the file's lines stay in time order. On failure the lines keep waiting.
void openLogFile(const std::wstring& path, const char* text1, const char* text2);

// printf-style; one line "HH:MM:SS: message". Messages are cut to 2047 characters.
void logMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs "End log" and closes the file; harmless when nothing is open.
void closeLogFile();
