#pragma once
#include <cstdarg>
#include <string>

// Free helpers used all over the framework and the game: printf-style formatting, narrow/wide
// conversion, case, number parsing, path splitting, the per-user folders, the clipboard, XML
// escaping and a random float. Every function returns a new string and leaves its argument alone;
// none throws.
namespace Tide {

// ---- Formatting ----
// The game's formats are written for the Windows C library, so they are translated before any
// number reaches ours: in a narrow format %s/%c are narrow and %S/%C wide; in a wide format %s/%c
// are wide and %S/%C narrow; %hs/%hc are always narrow, %ls/%lc/%ws/%wc always wide; %I64, %I32
// and %I are the Windows integer sizes. Narrow text is widened byte by byte; wide text put into a
// narrow result keeps units up to U+00FF and shows '?' for others. %n writes nothing. A result
// longer than 1,310,720 characters is cut there; a formatted zero character ends the result.
std::string StrFormat(const char* format, ...);
std::string VStrFormat(const char* format, va_list args);
std::wstring StrFormatW(const wchar_t* format, ...);
std::wstring VStrFormatW(const wchar_t* format, va_list args);

// ---- Conversions and case ----
// Every byte becomes the unit of the same value (no code page).
std::wstring StringToWString(const std::string& text);
void StringToWStringInto(const std::string& text, std::wstring& out);
// Units up to U+00FF become the byte of the same value; a text holding any other unit gives "".
std::string WStringToString(const std::wstring& text);
void WStringToStringInto(const std::wstring& text, std::string& out);

// Case conversion touches the ASCII letters only (the classic "C" locale).
std::string StringToUpper(const std::string& text);
std::wstring StringToUpperW(const std::wstring& text);
std::wstring StringToLowerW(const std::wstring& text);
std::wstring UpperCaseCopyW(const std::wstring& text);
std::wstring LowerCaseCopyW(const std::wstring& text);

// ---- Numbers: each sets `out` (0 on failure) and says whether the whole text was a number ----
// Decimal with an optional leading '-'; an 'x'/'X' at index 1 after a zero value switches to
// hexadecimal ("0x1F" and "-x1F"). No overflow check: the value wraps.
bool StringToInt(const std::string& text, int& out);
bool StringToIntW(const std::wstring& text, int& out);
// Optional '-', digits, one optional '.' and digits; nothing else (no exponent, no '+').
bool StringToDoubleW(const std::wstring& text, double& out);
// As StringToDoubleW, with ',' accepted as the decimal point.
bool StringToFloatW(const std::wstring& text, float& out);

// ---- Paths: a separator is '\' or '/' ----
// The part after the last separator; with `withoutExtension`, also without its last ".ext".
std::string GetFileName(const std::string& path, bool withoutExtension);
std::wstring GetFileNameW(const std::wstring& path, bool withoutExtension);
// The part before the last separator (with it when `keepSeparator`); "" when there is none.
std::wstring GetFileDirW(const std::wstring& path, bool keepSeparator);
// The file name's part after its last '.', without the dot; "" when the name has no '.'.
std::string GetFileExtension(const std::string& path);
std::wstring GetFileExtensionW(const std::wstring& path);
// Drops one trailing '\' or '/'.
std::string RemoveTrailingSlash(const std::string& path);
std::wstring RemoveTrailingSlashW(const std::wstring& path);
// Appends "/" always.
std::string AddTrailingSlash(const std::string& path);
// Whether a file or folder answers to the path (letter case ignored, either separator).
bool FileExists(const std::string& path);
// Creates every folder along the path; failures (exists, no right) are ignored.
void MakeDirectories(const std::wstring& path);

// ---- Per-user folders: each answer ends with '/'; "" when the folder cannot be had ----
// The data home + "/QuenGames/" + the app-data folder name + "/", created on first use and
// remembered after the first success.
std::wstring GetAppDataFolder();
std::wstring GetDocumentsFolder();
std::wstring GetDesktopFolder();
// The system fonts folder.
std::wstring GetFontsFolder();
void SetAppDataFolderNameGlobal(const std::wstring& name);
std::wstring GetAppDataFolderNameGlobal();
// Never opens a folder to other users: changes nothing and returns false.
bool GrantEveryoneAccess(const std::wstring& path);
// Forgets the remembered folders, for tests that move HOME between cases.
void ResetFolderCaches();

// ---- Other ----
// Escapes '<', '>', '&', '"', '\'' and line feeds, and every space that follows a space.
std::wstring XmlEncodeW(const std::wstring& text);
// The text narrowed with WStringToString goes to the clipboard; `window` is the game window
// (unused here: the clipboard belongs to the session).
void CopyTextToClipboard(const std::wstring& text, void* window);
// The clipboard's text with every character above U+00FF shown as '?'; "" when there is none.
std::wstring GetTextFromClipboard(void* window);
// x * (MTRand::Next() / 2147483647.0): a value in [0, x], x included.
float RandFloat(float x);

} // namespace Tide
