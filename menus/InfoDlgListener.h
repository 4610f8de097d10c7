#pragma once

namespace Tide {

// Told by a message box: OK was clicked (the box is still on screen and fading), and, 0.25 s later,
// the box is gone and the GUI level of before is back. Both carry the id the box was opened with.
class InfoDlgListener {
public:
    virtual ~InfoDlgListener() = default;
    virtual void OnInfoDlgOk(int id) { (void)id; }
    virtual void OnInfoDlgClosed(int id) { (void)id; }
};

} // namespace Tide
