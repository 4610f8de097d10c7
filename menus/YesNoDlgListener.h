#pragma once

namespace Tide {

// Told by a question box which answer was clicked, once, with the id the box was opened with; the box
// is then still fading out.
class YesNoDlgListener {
public:
    virtual ~YesNoDlgListener() = default;
    virtual void OnYesNo(int id, bool yes) = 0;
};

} // namespace Tide
