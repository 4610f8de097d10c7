#pragma once
#include <string>

namespace Tide {

class AnimSprite;
class QuenScene;

// Hands the windows of this layer to the lower layers that open them through a seam: the HUD's
// strategy-guide button opens the strategy guide window. The game registers them while it runs.
void RegisterDialogSeams();
void UnregisterDialogSeams();

// The OK caption button of the difficulty dialog (its OkButtonMaker): the mode dialog's look with the
// caption key.
AnimSprite* MakeModeOkButton(QuenScene& scene, int guiLevel, const std::wstring& captionKey);

} // namespace Tide
