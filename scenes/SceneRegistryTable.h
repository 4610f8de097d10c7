#pragma once
#include <span>
#include <string>
#include <vector>

namespace Tide {

// The game's scene table: every scene id the game knows, with the class its creator builds, its kind
// (SceneManager::SceneKind), its parent location and the back scene its creator hands the scene; and
// what the creators of the hidden-object scenes hand their scene after construction (the twelve
// objects to find of a classic one; the steps and the reward item of a dynamic one).
//
// The scene manager registers the rows, in this order, for the scene folders it found; a content
// library installs the creator of a class once that class exists and reads its back scene and lists
// here. Until then the id keeps the default creator.
class SceneRegistryTable {
public:
    struct Row {
        const char* id;
        // The content class its creator builds.
        const char* className;
        int kind;
        // The parent location ("" for none: every location and hidden-object scene).
        const char* parent;
        // The scene the bottom back catcher leads to; "SCENE_NONE" or "" for none.
        const char* backScene;
    };

    // Every row in registration order: 92 rows, 90 ids (two bonus locations are registered twice).
    static std::span<const Row> Rows();
    // The first row of `id` (compared exactly), or null.
    static const Row* Find(const std::string& id);

    // A classic hidden-object scene's twelve objects to find, the reward item's object first; empty
    // for any other id.
    static std::vector<std::string> HidenObjectList(const std::string& id);
    // A dynamic hidden-object scene's steps in order, and its reward item id; empty for any other id.
    static std::vector<std::string> DynamicHidenSteps(const std::string& id);
    static std::string DynamicHidenRewardItem(const std::string& id);
};

} // namespace Tide
