#pragma once
#include <string>

namespace Tide {

// One timed event of a scene: it becomes due when the scene's GUI clock reaches `due` and is then
// handed to the scene's OnEvent and OnNamedEvent. Scene events carry no name; the name is there for
// the objects' named timers, which share the record's shape.
struct SceneEvent {
    float due = 0.0f;
    int id = 0;
    std::string name;
};

} // namespace Tide
