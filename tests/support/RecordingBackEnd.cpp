/*
 * Turns calls on the fake pictures, batches and window into lines of text in one shared log, which
 * a test can compare with the lines it expects. A picture call goes through rec, a batch or window
 * call straight to DrawLog::add, and the line is built from the object's name, the call and its
 * arguments. Nothing is rendered, but loads from memory do decode their bytes, so sizes and pixels
 * are real. A RecordingBackEnd has to be constructed before the tested code creates its pictures,
 * because that resets the numbering and the log and points the engine factories at these classes.
 */
#include "tests/support/RecordingBackEnd.h"

#include "engine/KFactories.h"
#include "engine/KImage.h"

#include <cstdio>
#include <cstring>

namespace testsupport {

namespace {
// Next ids to hand out, one counter for pictures and one for batches. They start over when a
// RecordingBackEnd is constructed, so a picture kept from before can carry the same name as a new
// one.
int g_nextGraphic = 1;
int g_nextBatch = 1;

// %g keeps six significant digits and drops trailing zeros: 1.0 gives "1", 0.1f widened to double
// still gives "0.1", and 1234567 gives "1.23457e+06". Values that differ only beyond the sixth
// digit look equal in the log.
std::string number(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Takes the text between the first '.' and the first '('. In "G1.drawLine(0,5)" these sit at 2 and
// 11, so eight characters from index 3 are cut out. Dots in a file path do no harm because they
// come later, but the object name in front must contain neither character. A line lacking one of
// the two gives an empty string.
std::string callName(const std::string& line) {
    const size_t dot = line.find('.');
    const size_t paren = line.find('(');
    if (dot == std::string::npos || paren == std::string::npos) return {};
    return line.substr(dot + 1, paren - dot - 1);
}

// A picture of another class is logged as "?" and a null pointer as "null"; dynamic_cast accepts
// null, so no check is needed before it.
std::string pictureName(KGraphic* picture) {
    if (auto* recording = dynamic_cast<RecordingGraphic*>(picture)) return recording->name();
    return picture ? "?" : "null";
}
} // namespace

// Built on first use, so recording does not depend on the initialisation order of globals in other
// source files.
std::vector<std::string>& DrawLog::lines() {
    static std::vector<std::string> log;
    return log;
}

// Joins the pieces into one line, for example "G1.loadPictureFromPtr(a.png,1,0,0,2)". With neither
// text nor numbers the brackets stay empty, as in "B1.endBatch()".
void DrawLog::add(const std::string& who, const char* what, std::initializer_list<double> args,
                  const std::string& extra) {
    std::string line = who + "." + what + "(";
    bool first = true;
    // The text comes ahead of the numbers although it is the last parameter. An empty text counts
    // as absent, so it leaves no stray comma.
    if (!extra.empty()) {
        line += extra;
        first = false;
    }
    for (double a : args) {
        if (!first) line += ",";
        line += number(a);
        first = false;
    }
    lines().push_back(line + ")");
}

// The braces select the initializer_list overload, which is a better match than building a string
// from the list, so this does not call itself. The pointer stays valid because `name` outlives the
// call.
std::vector<std::string> DrawLog::only(const std::string& name) {
    return only({name.c_str()});
}

// Compares whole names, so "blitRect" does not pick up "blitRectF". The result holds copies in log
// order and survives a later clear; a name listed twice returns its lines twice.
std::vector<std::string> DrawLog::only(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const std::string& line : lines()) {
        const std::string call = callName(line);
        for (const char* n : names) {
            if (call == n) out.push_back(line);
        }
    }
    return out;
}

RecordingGraphic::RecordingGraphic() : m_id(g_nextGraphic++) {}
RecordingGraphic::~RecordingGraphic() = default;

// The picture puts its own name in front here, which keeps the drawing methods down to a call name
// and its values.
void RecordingGraphic::rec(const char* what, std::initializer_list<double> args, const std::string& extra) {
    DrawLog::add(name(), what, args, extra);
}

// The format is worked out from the name, the content from the bytes. When decoding fails, the
// earlier size and pixels stay as they were, since nothing is assigned before the check.
bool RecordingGraphic::decodeSize(const char* path, const unsigned char* bytes, size_t size) {
    KImage image;
    if (!KImage::decode(KImage::detectFormat(path), bytes, size, &image)) return false;
    m_width = image.getWidth();
    m_height = image.getHeight();
    m_pixels.assign(image.getPixels(), image.getPixels() + size_t(m_width) * size_t(m_height));
    return true;
}

// Loading from disk is logged and then refused. It does not raise the load count or set the loaded
// name; only the two loads from memory do that.
bool RecordingGraphic::loadPicture(const char* path, bool, bool, bool, int, const KTextureTile*) {
    rec("loadPicture", {}, path);
    return false;
}

bool RecordingGraphic::loadPictureFromPtr(const char* path, const unsigned char* bytes, size_t size,
                                          bool highQuality, bool hasAlpha, bool allowTiling, int loadMode,
                                          const KTextureTile*) {
    // Count, log line and name are set before decoding, so a load that fails still shows up in all
    // three.
    ++m_loadCalls;
    // Braces do not allow a variable int or bool to narrow to double, hence the casts here and in
    // the calls below. Floats widen without one.
    rec("loadPictureFromPtr", {double(highQuality), double(hasAlpha), double(allowTiling), double(loadMode)},
        path);
    m_loadedName = path;
    return decodeSize(path, bytes, size);
}

bool RecordingGraphic::loadPictureWithMaskFromPtr(const char* path, const unsigned char* bytes, size_t size,
                                                  const char* maskName, const unsigned char* maskBytes,
                                                  size_t maskSize, bool highQuality, bool allowTiling,
                                                  int loadMode, const KTextureTile*) {
    ++m_loadCalls;
    rec("loadPictureWithMaskFromPtr", {double(highQuality), double(allowTiling), double(loadMode)},
        std::string(path) + "," + maskName);
    m_loadedName = path;
    m_maskName = maskName;
    if (!decodeSize(path, bytes, size)) return false;
    // The mask is decoded only to learn whether it is readable; its pixels are dropped and its
    // size is not compared with the picture's. If it fails, the call returns false although the
    // picture's own size and pixels are already stored.
    KImage mask;
    return KImage::decode(KImage::detectFormat(maskName), maskBytes, maskSize, &mask);
}

bool RecordingGraphic::makePictureFromArray(const uint32_t* pixels, int width, int height, bool highQuality,
                                            bool hasAlpha, bool allowTiling, const KTextureTile*) {
    rec("makePictureFromArray",
        {double(width), double(height), double(highQuality), double(hasAlpha), double(allowTiling)});
    // A refused call has already been logged and leaves the previous picture in place.
    if (!pixels || width <= 0 || height <= 0) return false;
    m_width = width;
    m_height = height;
    // Copies width * height values, so the caller may release its array afterwards. Widening to
    // size_t first keeps the product from overflowing int.
    m_pixels.assign(pixels, pixels + size_t(width) * size_t(height));
    return true;
}

// Leaves no line in the log. The loaded names and the load count survive, so a test can still ask
// about them afterwards.
void RecordingGraphic::freePicture() {
    m_width = m_height = 0;
    m_pixels.clear();
}

bool RecordingGraphic::makeRenderTarget(int width, int height, bool highQuality, bool hasAlpha,
                                        bool depthBuffer) {
    rec("makeRenderTarget",
        {double(width), double(height), double(highQuality), double(hasAlpha), double(depthBuffer)});
    // Takes any size as given and makes the target valid again after setRenderTargetLost(true).
    // Pixels from an earlier load are left alone.
    m_width = width;
    m_height = height;
    m_targetLost = false;
    return true;
}

void RecordingGraphic::clearRenderTarget() {
    rec("clearRenderTarget", {});
}
void RecordingGraphic::beginRenderToTarget() {
    rec("beginRenderToTarget", {});
}
void RecordingGraphic::endRenderToTarget() {
    rec("endRenderToTarget", {});
}
void RecordingGraphic::setTextureQuality(bool linear) {
    rec("setTextureQuality", {double(linear)});
}
void RecordingGraphic::setAlphaMode(int mode) {
    rec("setAlphaMode", {double(mode)});
}
void RecordingGraphic::setBlendFactors(int s, int d) {
    rec("setBlendFactors", {double(s), double(d)});
}
void RecordingGraphic::setTextureWrap(int mode) {
    rec("setTextureWrap", {double(mode)});
}
void RecordingGraphic::setBlitColor(float r, float g, float b, float a) {
    // Kept beside the log because the logged text is rounded to six digits.
    m_lastBlitColor[0] = r, m_lastBlitColor[1] = g, m_lastBlitColor[2] = b, m_lastBlitColor[3] = a;
    rec("setBlitColor", {r, g, b, a});
}
void RecordingGraphic::plotPixel(float x, float y, float r, float g, float b, float a) {
    rec("plotPixel", {x, y, r, g, b, a});
}
void RecordingGraphic::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    rec("drawLine", {x1, y1, x2, y2, r, g, b, a});
}
void RecordingGraphic::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    rec("drawRect", {x1, y1, x2, y2, r, g, b, a});
}
void RecordingGraphic::drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                float y4, float r, float g, float b, float a) {
    rec("drawQuad", {x1, y1, x2, y2, x3, y3, x4, y4, r, g, b, a});
}
// The position arrives as short, so a fraction is lost before it can be logged: 10.7 passed by a
// caller reads 10 here and 10.7 through blitRectF. Flips read 1 or 0.
void RecordingGraphic::blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool fx,
                                bool fy) {
    rec("blitRect", {sx1, sy1, sx2, sy2, double(dx), double(dy), double(fx), double(fy)});
}
void RecordingGraphic::blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                  float zoom, bool fx, bool fy, float cx, float cy) {
    rec("blitRectFx",
        {sx1, sy1, sx2, sy2, double(dx), double(dy), angle, zoom, double(fx), double(fy), cx, cy});
}
void RecordingGraphic::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool fx,
                                     bool fy) {
    rec("blitAlphaRect", {sx1, sy1, sx2, sy2, double(dx), double(dy), double(fx), double(fy)});
}
void RecordingGraphic::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                       float angle, float zoom, float blend, bool fx, bool fy, float cx,
                                       float cy) {
    rec("blitAlphaRectFx",
        {sx1, sy1, sx2, sy2, double(dx), double(dy), angle, zoom, blend, double(fx), double(fy), cx, cy});
}
// Logs sixteen values: the four source corners first, then the four destination corners.
void RecordingGraphic::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                         float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                         float dx3, float dy3, float dx4, float dy4) {
    rec("blitArbitraryQuad",
        {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4, dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4});
}
void RecordingGraphic::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                                        float dx2, float dy2, float blend, float angle, bool fx, bool fy,
                                        float cx, float cy) {
    // Blend comes before angle here, while blitAlphaRectFx logs angle, zoom and then blend.
    // Expected lines have to follow the order of each method.
    rec("stretchAlphaRect",
        {sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, blend, angle, double(fx), double(fy), cx, cy});
}
void RecordingGraphic::blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool fx,
                                 bool fy) {
    rec("blitRectF", {sx1, sy1, sx2, sy2, dx, dy, double(fx), double(fy)});
}
void RecordingGraphic::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                   float angle, float zoom, bool fx, bool fy, float cx, float cy) {
    rec("blitRectFxF", {sx1, sy1, sx2, sy2, dx, dy, angle, zoom, double(fx), double(fy), cx, cy});
}
void RecordingGraphic::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool fx,
                                      bool fy) {
    rec("blitAlphaRectF", {sx1, sy1, sx2, sy2, dx, dy, double(fx), double(fy)});
}
void RecordingGraphic::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                        float angle, float zoom, float blend, bool fx, bool fy, float cx,
                                        float cy) {
    rec("blitAlphaRectFxF", {sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blend, double(fx), double(fy), cx, cy});
}

RecordingBatch::RecordingBatch() : m_id(g_nextBatch++) {}
RecordingBatch::~RecordingBatch() = default;

// Reports success for any number and keeps no capacity, so queueing more than was allocated is not
// refused.
bool RecordingBatch::allocateQuads(int quads) {
    DrawLog::add(name(), "allocateQuads", {double(quads)});
    return true;
}
bool RecordingBatch::allocateBuffer(int vertices, int usage) {
    DrawLog::add(name(), "allocateBuffer", {double(vertices), double(usage)});
    return true;
}
void RecordingBatch::freeBuffer() {
    DrawLog::add(name(), "freeBuffer", {});
}
// Only the picture's name is used and no pointer is kept. Calls are logged as they are queued, not
// at endBatch, and the pairing of begin and end is not checked.
void RecordingBatch::beginBatch(KGraphic* picture) {
    DrawLog::add(name(), "beginBatch", {}, pictureName(picture));
}
void RecordingBatch::endBatch() {
    DrawLog::add(name(), "endBatch", {});
}
void RecordingBatch::blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool fx,
                              bool fy) {
    DrawLog::add(name(), "blitRect", {sx1, sy1, sx2, sy2, dx, dy, double(fx), double(fy)});
}
void RecordingBatch::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                     float angle, float zoom, float blend, bool fx, bool fy, float cx,
                                     float cy) {
    DrawLog::add(name(), "blitAlphaRectFx",
                 {sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blend, double(fx), double(fy), cx, cy});
}
void RecordingBatch::blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                       float zoom, float blend, float cx, float cy) {
    DrawLog::add(name(), "blitAlphaRectZoom", {sx1, sy1, sx2, sy2, dx, dy, zoom, blend, cx, cy});
}
void RecordingBatch::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                       float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                       float dx3, float dy3, float dx4, float dy4) {
    DrawLog::add(name(), "blitArbitraryQuad",
                 {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4, dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4});
}
void RecordingBatch::drawTexturedTriangleColored(float u1, float v1, float u2, float v2, float u3, float v3,
                                                 float x1, float y1, float z1, float w1, float r1, float g1,
                                                 float b1, float x2, float y2, float z2, float w2, float r2,
                                                 float g2, float b2, float x3, float y3, float z3, float w3,
                                                 float r3, float g3, float b3) {
    // 27 values: three texture coordinate pairs, then x, y, z, w, r, g, b for each corner in turn.
    DrawLog::add(name(), "drawTexturedTriangleColored",
                 {u1, v1, u2, v2, u3, v3, x1, y1, z1, w1, r1, g1, b1, x2,
                  y2, z2, w2, r2, g2, b2, x3, y3, z3, w3, r3, g3, b3});
}

// The reset happens here and not in the destructor, so the log can still be read once the back end
// is gone.
RecordingBackEnd::RecordingBackEnd() {
    g_nextGraphic = 1;
    g_nextBatch = 1;
    DrawLog::clear();
    // The makers return bare pointers from new and nothing here keeps or deletes them; ownership
    // passes to whoever asks the factory.
    setPictureMakers([]() -> KGraphic* { return new RecordingGraphic; },
                     []() -> KBatch* { return new RecordingBatch; });
}

// Takes the makers out again so that they do not carry over into the next test.
RecordingBackEnd::~RecordingBackEnd() {
    setPictureMakers(nullptr, nullptr);
}

// Logs six of the sixteen elements; a change in the others is not visible. The identity matrix
// reads "W.setWorldMatrix(1,0,0,1,0,0)".
void RecordingWindow::setWorldMatrix(const float m[16]) {
    DrawLog::add("W", "setWorldMatrix", {m[0], m[1], m[4], m[5], m[12], m[13]});
}

// The rectangle is logged even when `enable` is false. The name is fixed, so the lines of two
// windows cannot be told apart.
void RecordingWindow::setClipRect(bool enable, float x1, float y1, float x2, float y2, bool alsoViewport) {
    DrawLog::add("W", "setClipRect", {double(enable), x1, y1, x2, y2, double(alsoViewport)});
}

} // namespace testsupport
