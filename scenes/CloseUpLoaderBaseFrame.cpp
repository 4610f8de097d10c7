// The frame of a close-up: a rectangle of edges and corners, or one of three round frames, each with
// its close button and the button's light.
#include "scenes/CloseUpLoaderBase.h"

#include "framework/ObjScene.h"
#include "framework/ResourceManager.h"
#include "scenes/CloseUpLoaderBaseCornerBtnListener.h"
#include "scenes/CloseUpLoaderBaseFrameCover.h"

#include <algorithm>

namespace Tide {

namespace {

// The edge pictures are this long; an edge shows the middle part it needs.
constexpr float kEdgeLength = 700.0f;
// Also taken off the length of each edge, half at either end, where the corner pictures cover the
// gap.
constexpr float kEdgeThickness = 42.0f;
constexpr float kCornerWidth = 112.0f;
constexpr float kCornerHeight = 114.0f;
// Places a corner's centre 35 units inside the content box, so the 112-wide left corners reach
// from left - 21 to left + 91 and overlap the edges, which begin at left + 21.
constexpr float kCornerInset = 35.0f;
constexpr float kLightScale = 0.8f;

// Hit shapes in the object's normalized coordinates.
constexpr const char* kCoverBig =
    "0.786, -0.768, 1.000, -1.000, -1.000, -1.000, -1.000, 1.000, 1.000, 1.000, 1.000, -1.000, 0.746, "
    "-0.820, 0.791, -0.681, 0.732, -0.572, 0.825, -0.397, 0.899, -0.072, 0.810, 0.309, 0.604, 0.613, 0.290, "
    "0.840, -0.123, 0.882, -0.457, 0.748, -0.712, 0.495, -0.850, 0.160, -0.869, -0.186, -0.756, -0.521, "
    "-0.491, -0.804, -0.177, -0.943, 0.211, -0.928, 0.491, -0.794, 0.570, -0.887, 0.707, -0.871";
constexpr const char* kCoverMiddle =
    "-0.115, -0.933, 0.230, -0.889, 0.441, -0.791, 0.616, -0.938, 0.776, -0.889, 0.867, -0.722, 0.812, "
    "-0.540, 0.957, -0.226, 0.987, 0.123, 0.822, 0.589, 0.436, 0.899, -0.005, 1.000, -0.541, 0.854, -0.927, "
    "0.452, -1.000, -0.147, -0.661, -0.707, -1.000, -1.000, -1.000, 1.000, 1.000, 1.000, 1.000, -1.000, "
    "-1.000, -1.000, -0.716, -0.633, -0.406, -0.845";
constexpr const char* kCoverSmall =
    "1.000, -1.000, 0.859, -0.765, 0.717, -0.859, 0.609, -0.844, 0.530, -0.780, 0.368, -0.874, -0.010, "
    "-0.959, -0.506, -0.819, -0.820, -0.495, -0.938, -0.135, -0.938, 0.230, -0.746, 0.615, -0.422, 0.889, "
    "-0.005, 0.969, 0.378, 0.869, 0.702, 0.605, 0.889, 0.245, 0.928, -0.140, 0.810, -0.455, 0.869, -0.540, "
    "0.904, -0.645, 0.820, -0.809, 1.000, -1.000, 1.000, 0.999, -1.000, 1.000, -1.000, -1.000";
constexpr const char* kSquareButtonShape =
    "-0.113, -0.627, 0.216, -0.748, 0.550, -0.627, 0.678, -0.345, 0.604, 0.010, 0.196, 0.199, -0.123, "
    "-0.042, -0.280, -0.329";
constexpr const char* kRoundButtonShape =
    "-0.732, -0.688, 0.000, -0.948, 0.702, -0.643, 1.000, -0.015, 0.732, 0.570, -0.015, 0.904, -0.682, "
    "0.550, -0.977, 0.020";

// Widens the text one char at a time, which is enough because the shapes hold only ASCII digits,
// signs, dots, commas and spaces.
std::vector<FPoint> Shape(const char* text) {
    std::vector<FPoint> points;
    const std::string narrow(text);
    ResourceManager::ParsePolygon(std::wstring(narrow.begin(), narrow.end()), points);
    return points;
}

// A round frame: its picture, size, and where its close button sits from its centre.
struct RoundFrame {
    const char* image;
    float width, height;
    float buttonSize, buttonDx, buttonDy;
    const char* cover;
};

// Indexed by frame kind minus kFrameCircleBig, so the rows must stay in the order of the FrameKind
// values.
const RoundFrame kRoundFrames[] = {
    {"IMAGE_CIRCLECU_BIG", 562.0f, 590.0f, 100.0f, 180.0f, -194.0f, kCoverBig},
    {"IMAGE_CIRCLECU_MIDDLE", 406.0f, 398.0f, 85.0f, 123.0f, -139.0f, kCoverMiddle},
    {"IMAGE_CIRCLECU_SMALL", 342.0f, 348.0f, 80.0f, 117.0f, -105.0f, kCoverSmall},
};

} // namespace

// Lays the frame around m_contentRect, which must be filled in beforehand, as must the layer,
// render group, order base and corner listener that the helpers read. Positions handed to the
// helpers are centres, not top-left corners.
void CloseUpLoaderBase::DrawFrame(int kind) {
    const float left = m_contentRect.x, top = m_contentRect.y;
    const float width = m_contentRect.width, height = m_contentRect.height;
    // A kind outside 1 to 3 falls through to the rectangle, so the table index below stays within
    // 0 to 2.
    if (kind >= kFrameCircleBig && kind <= kFrameCircleSmall) {
        const RoundFrame& round = kRoundFrames[kind - kFrameCircleBig];
        // A round frame keeps its fixed size whatever the content measures; only its centre
        // follows the content box.
        const float x = left + width / 2.0f, y = top + height / 2.0f;
        Sprite* frame = AddFramePart(round.image, 0, x, y, round.width, round.height);
        AddFrameCover(frame, round.cover);
        AddCloseButton("IMAGE_XBTC", x + round.buttonDx, y + round.buttonDy, round.buttonSize,
                       round.buttonSize, kRoundButtonShape, 0.0f, 0.0f);
        return;
    }
    // Content 392 wide gives horizontal edges 392 - 42 = 350 long, centred on the box.
    AddEdge("IMAGE_LINEW", 0, left + width / 2.0f, top, width - kEdgeThickness, kEdgeThickness, true);
    AddEdge("IMAGE_LINEW", 1, left + width / 2.0f, top + height - 1.0f, width - kEdgeThickness,
            kEdgeThickness, true);
    AddEdge("IMAGE_LINEH", 0, left - 3.0f, top + height / 2.0f, kEdgeThickness, height - kEdgeThickness,
            false);
    AddEdge("IMAGE_LINEH", 1, left + width + 3.0f, top + height / 2.0f, kEdgeThickness,
            height - kEdgeThickness, false);
    AddCorner(0, left + kCornerInset, top + kCornerInset);
    AddCorner(1, left + width - kCornerInset, top + kCornerInset);
    AddCorner(2, left + kCornerInset, top + height - kCornerInset);
    AddCorner(3, left + width - kCornerInset, top + height - kCornerInset);
    AddCloseButton("IMAGE_XBT", left + width - 11.0f, top + 10.0f, 138.0f, 142.0f, kSquareButtonShape, 18.0f,
                   -7.0f);
}

// Shared by the edges, corners, round pictures, close button and light: makes the sprite, puts it
// in the close-up's layer and render group, and records it in m_frameParts, the list of what
// belongs to the frame.
Sprite* CloseUpLoaderBase::AddFramePart(const std::string& image, int cel, float x, float y, float width,
                                        float height) {
    auto* part = new Sprite(mScene);
    part->SetImage(image, cel);
    part->Place(m_layer, x, y, width, height);
    // Over the close-up's pictures.
    part->mOrderKey = m_orderBase;
    mScene->AddToRender(part, m_renderGroup);
    m_frameParts.push_back(part);
    return part;
}

void CloseUpLoaderBase::AddEdge(const std::string& image, int cel, float x, float y, float width,
                                float height, bool across) {
    Sprite* edge = AddFramePart(image, cel, x, y, width, height);
    // The middle part of the edge picture, as long as the edge.
    const float shown = std::clamp((across ? width : height) / kEdgeLength, 0.0f, 1.0f);
    // Splits the unused part evenly between both ends: a 350 long edge shows 350 / 700 = 0.5 of
    // the picture, from 0.25 to 0.75. Beyond 700 the clamp shows the whole picture, stretched to
    // the edge's length.
    const float from = (1.0f - shown) / 2.0f;
    if (across)
        edge->SetCrop(from, 0.0f, from + shown, 1.0f);
    else
        edge->SetCrop(0.0f, from, 1.0f, from + shown);
}

void CloseUpLoaderBase::AddCorner(int cel, float x, float y) {
    AddFramePart("IMAGE_CONERS", cel, x, y, kCornerWidth, kCornerHeight);
}

void CloseUpLoaderBase::AddCloseButton(const std::string& image, float x, float y, float width, float height,
                                       const char* polygon, float lightDx, float lightDy) {
    Sprite* button = AddFramePart(image, 0, x, y, width, height);
    // The corner listener ignores objects without this mark, so the button would not light up on
    // hover if it were missing.
    button->mMouseMark = kCloseButtonMark;
    // Hands over the listener pointer as it is now, so m_cornerListener has to be set before the
    // frame is drawn.
    button->SetMouseListener(m_cornerListener);
    button->mMouseBlocker = true;
    button->SetPolygon(Shape(polygon));
    m_closeButton = button;

    // The light is 0.8 of the button's size, for example 110.4 by 113.6 for the 138 by 142 square
    // button, and is shifted from the button's centre by the given offset.
    Sprite* light = AddFramePart("IMAGE_ScopeSquare_corner-top-right-light_lm2", 0, x + lightDx, y + lightDy,
                                 width * kLightScale, height * kLightScale);
    light->mAdditive = true;
    // Starts invisible; the corner listener fades it to 255 on hover and back to 0 afterwards,
    // reaching it through m_closeButtonLight.
    light->SetAlpha(0);
    m_closeButtonLight = light;
}

// Adds an invisible hit area to a round frame. Its outline runs round the corners of the box and
// along an inner contour, so it takes in the space around the circle, where a press closes the
// close-up if it is the current one.
void CloseUpLoaderBase::AddFrameCover(Sprite* frame, const char* polygon) {
    auto* cover = new FrameCover(mScene, this);
    // On top of the world, also of a close-up that itself lies in layer 0.
    cover->SetLayer(0);
    cover->mOrderKey = m_orderBase;
    mScene->AddToRender(cover, 0);
    // The cover is its own mouse listener, so a press arrives at FrameCover::OnMouseDown.
    cover->SetMouseListener(cover);
    cover->mMouseBlocker = true;
    cover->AttachTo(frame, false, false, false, false, 0.0f, 0.0f);
    // The polygon is in normalized coordinates, so the cover needs the frame's exact size for its
    // contour to match the round picture.
    cover->SetSize(frame->GetWidth(), frame->GetHeight());
    cover->SetPolygon(Shape(polygon));
    m_frameParts.push_back(cover);
}

} // namespace Tide
