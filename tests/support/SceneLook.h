#pragma once
#include "framework/BaseGameObj.h"
#include "scenes/MotionCatcher.h"

#include <set>
#include <sstream>
#include <string>

namespace testsupport {

// Reading the look of a place by names, as the saved-step tables do: `place` is a scene or an open
// close-up (anything with FindCatcher and FindObject).

// The catcher `name` of `place` is there and takes clicks.
template <class Place> bool CatcherAnswers(const Place& place, const std::string& name) {
    Tide::MotionCatcher* c = place.FindCatcher(name);
    return c != nullptr && !c->IsDisabled();
}

// The alpha of the picture `name` of `place`; -1 when there is none.
template <class Place> int PictureAlpha(const Place& place, const std::string& name) {
    Tide::BaseGameObj* obj = place.FindObject(name);
    return obj != nullptr ? obj->GetColor().a : -1;
}

// Which of `names` are catchers of `place` that take clicks.
template <class Place, class Names>
std::set<std::string> AnsweringIn(const Place& place, const Names& names) {
    std::set<std::string> on;
    for (const auto& name : names)
        if (CatcherAnswers(place, name)) on.insert(name);
    return on;
}

// Which of `names` are pictures of `place` that are drawn.
template <class Place, class Names> std::set<std::string> ShownIn(const Place& place, const Names& names) {
    std::set<std::string> shown;
    for (const auto& name : names)
        if (PictureAlpha(place, name) > 0) shown.insert(name);
    return shown;
}

// The space-separated words of `text`, as a table row lists names.
inline std::set<std::string> Words(const char* text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.insert(word);
    return words;
}

} // namespace testsupport
