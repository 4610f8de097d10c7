/*
 * Checks the conversion between the wide-character paths used by game data and the UTF-8 paths
 * used by the file system. Two tables fix each direction on its own: towards the file system
 * backslashes turn into slashes, while on the way back they stay as they are. The last test joins
 * both directions with a real file in a temporary folder, so that a converted path also has to
 * open.
 */
#include "platform/GamePath.h"

#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using platform::GamePath;

TEST(GamePath, GamePathsBecomeUtf8WithForwardSlashes) {
    struct Case {
        const char* name;
        std::wstring game;
        std::string fileSystem;
    } cases[] = {
        {"ascii", L"Res/Images/Logo.png", "Res/Images/Logo.png"},
        {"backslashes", L"Res\\Images\\Logo.png", "Res/Images/Logo.png"},
        {"mixed separators", L"Res\\Images/Sub\\a.png", "Res/Images/Sub/a.png"},
        {"latin-1 letters", L"Res/\u00dcn\u00efc\u00f6d\u00e9.png",
         "Res/\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9.png"},
        {"cyrillic folder", L"\u0417\u0432\u0443\u043a\\a.wav", "\xD0\x97\xD0\xB2\xD1\x83\xD0\xBA/a.wav"},
        {"beyond the basic plane", L"x\U0001F600.btl", "x\xF0\x9F\x98\x80.btl"},
        {"past the last character", std::wstring(L"a") + wchar_t(0x110000), "a\xEF\xBF\xBD"},
        {"empty", L"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GamePath::toFileSystem(c.game), c.fileSystem);
        // The same path is passed as a string and as a plain pointer, and both forms must agree.
        EXPECT_EQ(GamePath::toFileSystem(c.game.c_str()), c.fileSystem);
    }
    // A null path has to give the same answer as an empty one.
    EXPECT_EQ(GamePath::toFileSystem(static_cast<const wchar_t*>(nullptr)), "");
}

TEST(GamePath, FileSystemNamesComeBackAsTheirCharacters) {
    struct Case {
        const char* name;
        std::string fileSystem;
        std::wstring game;
    } cases[] = {
        {"ascii", "Res/a.png", L"Res/a.png"},
        {"utf-8", "\xC3\x9C/\xD0\x96\xF0\x9F\x98\x80", L"\u00dc/\u0416\U0001F600"},
        // A name the file system holds in another encoding still comes back, marked.
        {"latin-1 byte", "caf\xE9.png", L"caf\xFFFD.png"},
        // Separators are the file system's; nothing turns them.
        {"backslash kept", "a\\b", L"a\\b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GamePath::fromFileSystem(c.fileSystem), c.game);
    }
}

TEST(GamePath, AGamePathOpensTheFileItNames) {
    testsupport::TempDir dir;
    // The literal is split because a hex escape takes in every hex digit after it: the letters c
    // and d would otherwise become part of the byte before them.
    dir.write("Res/\xC3\x9Cn\xC3\xAF"
              "c\xC3\xB6"
              "d\xC3\xA9/\xD0\x96.txt",
              "found");
    const std::wstring base = GamePath::fromFileSystem(dir.path());
    // Letter case and separators as game data writes them; the file layer resolves the case.
    const std::wstring game = base + L"\\res\\\u00dcn\u00efc\u00f6d\u00e9\\\u0416.TXT";
    FILE* file = platform::FileSystem::open(GamePath::toFileSystem(game), "rb");
    ASSERT_NE(file, nullptr);
    // Zero-filled and longer than the five bytes read, so the text stays terminated for the
    // comparison below.
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 5u);
    std::fclose(file);
    EXPECT_EQ(std::string(text), "found");
}
