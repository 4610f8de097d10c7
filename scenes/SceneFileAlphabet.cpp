/*
 * Maps each attribute code of a scene file to its payload type and to the record fields it fills.
 * Small builders make one entry per payload kind, MakeTable lists the entries in code order, and
 * Attributes keeps the table from its first call on. The setters and SameValue reach the record
 * through an entry's member pointers, so only the table names record fields. A new code needs a
 * row at its own index and a matching kCodeCount.
 */
#include "scenes/SceneFileAlphabet.h"

#include <cstring>

namespace Tide {

namespace {

using R = SceneNodeRecord;

// Only `text` is set and the other member pointers stay null, which is what lets SetString
// recognise a string entry by its pointer alone.
SceneFileAttribute TextAttr(uint8_t code, const char* name, std::string R::*field) {
    SceneFileAttribute a;
    a.code = code;
    a.type = kBTLString;
    a.name = name;
    a.text = field;
    return a;
}

SceneFileAttribute Flag(uint8_t code, const char* name, bool R::*field) {
    SceneFileAttribute a;
    a.code = code;
    a.type = kBTLFlag;
    a.name = name;
    a.flag = field;
    return a;
}

// The field goes into integer[0], which Quad fills as well; a setter therefore has to look at the
// type, not the pointer, to tell an int from four bytes.
SceneFileAttribute Int(uint8_t code, const char* name, int32_t R::*field) {
    SceneFileAttribute a;
    a.code = code;
    a.type = kBTLInt;
    a.name = name;
    a.integer[0] = field;
    return a;
}

// Uses real[0] just as Pair does, so here too the type is what separates a single float from the
// first half of a pair.
SceneFileAttribute Float(uint8_t code, const char* name, float R::*field) {
    SceneFileAttribute a;
    a.code = code;
    a.type = kBTLFloat;
    a.name = name;
    a.real[0] = field;
    return a;
}

SceneFileAttribute Pair(uint8_t code, const char* name, float R::*first, float R::*second) {
    SceneFileAttribute a;
    a.code = code;
    a.type = kBTLFloatPair;
    a.name = name;
    a.real[0] = first;
    a.real[1] = second;
    return a;
}

// The fields take the four bytes in argument order: for "color", the bytes 255, 128, 0, 64 end up
// as colorR 255, colorG 128, colorB 0 and colorA 64.
SceneFileAttribute Quad(uint8_t code, const char* name, int32_t R::*f0, int32_t R::*f1, int32_t R::*f2,
                        int32_t R::*f3) {
    SceneFileAttribute a;
    a.code = code;
    a.type = kBTLByteQuad;
    a.name = name;
    a.integer[0] = f0;
    a.integer[1] = f1;
    a.integer[2] = f2;
    a.integer[3] = f3;
    return a;
}

// Rows must stay in code order without gaps, because Find uses the code as the index; a row out of
// place would send values into another attribute's fields.
std::vector<SceneFileAttribute> MakeTable() {
    // "pos" and "size" are one attribute each in the XML form but two codes here, one per value.
    return {
        TextAttr(0, "", &R::nodeType),
        TextAttr(1, "id", &R::objectName),
        TextAttr(2, "image", &R::imageId),
        Float(3, "pos", &R::x),
        Float(4, "pos", &R::y),
        Float(5, "size", &R::width),
        Float(6, "size", &R::height),
        Int(7, "layer", &R::layer),
        Flag(8, "forcedBlockMouse", &R::blocksMouse),
        TextAttr(9, "poly", &R::hitPolygon),
        Pair(10, "glintPoint", &R::glintX, &R::glintY),
        Flag(11, "zoom", &R::zoom),
        Flag(12, "take", &R::take),
        Flag(13, "goto", &R::goTo),
        Flag(14, "hidden", &R::hidden),
        Flag(15, "noframe", &R::noFrame),
        Int(16, "teleportDirection", &R::walkDirection),
        TextAttr(17, "sceneId", &R::targetSceneId),
        TextAttr(18, "closeUpId", &R::closeUpId),
        Flag(19, "transitToSceneActivator", &R::opensHintPassage),
        Flag(20, "additiveMode", &R::additive),
        TextAttr(21, "lmType", &R::lightMapType),
        Int(22, "baseAlpha", &R::baseAlpha),
        Int(23, "flickedAlpha", &R::flickedAlpha),
        Float(24, "time", &R::flickerTime),
        Float(25, "tickTime", &R::tickTime),
        Flag(26, "logic", &R::lightMapPaused),
        Flag(27, "locked", &R::locked),
        Flag(28, "closeupNoBlockMouse", &R::closeUpNoBlockMouse),
        TextAttr(29, "frameType", &R::frameType),
        Flag(30, "hoIsInContainer", &R::inContainer),
        Flag(31, "isIndoorScene", &R::indoor),
        Flag(32, "playAlways", &R::playAtOnce),
        TextAttr(33, "playType", &R::playType),
        Flag(34, "looped", &R::looped),
        Flag(35, "changeDefaultPos", &R::ownPosition),
        Float(36, "minAlpha1", &R::minAlpha1),
        Float(37, "maxAlpha1", &R::maxAlpha1),
        Float(38, "minAlpha2", &R::minAlpha2),
        Float(39, "maxAlpha2", &R::maxAlpha2),
        Float(40, "minTime", &R::minTime),
        Float(41, "maxTime", &R::maxTime),
        Flag(42, "isInstantMode", &R::instantMode),
        TextAttr(43, "textID", &R::textId),
        TextAttr(44, "fontID", &R::fontId),
        Float(45, "rotateAngle", &R::rotation),
        Float(46, "fontSize", &R::fontSize),
        Float(47, "kerning", &R::letterSpacing),
        Float(48, "ySpacing", &R::lineSpacing),
        Quad(49, "color", &R::colorR, &R::colorG, &R::colorB, &R::colorA),
        Int(50, "textAlign", &R::alignment),
        Float(51, "scaling", &R::particleScale),
        Float(52, "timeJump", &R::particleTimeJump),
        TextAttr(53, "imageParamXml", &R::frameAnimationName),
        TextAttr(54, "animation", &R::animationName),
        Int(55, "fps", &R::fps),
        Pair(56, "rotateCenter", &R::rotateCenterX, &R::rotateCenterY),
    };
}

// Compares representations, not numbers: 0.0f and -0.0f differ here although == calls them equal,
// and a NaN matches a copy with the same bits. The writer relies on this to keep a -0.0f that
// differs from a default of 0.0f.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Built on the first call and never changed afterwards, so references to the table and the
// pointers Find returns stay valid while the program runs.
const std::vector<SceneFileAttribute>& SceneFileAlphabet::Attributes() {
    static const std::vector<SceneFileAttribute> table = MakeTable();
    return table;
}

const SceneFileAttribute* SceneFileAlphabet::Find(int code) {
    // The bound is the constant and not the table's size, so the two must agree: 56 finds
    // "rotateCenter", 57 and -1 give null.
    if (code < 0 || code >= kCodeCount) return nullptr;
    return &Attributes()[size_t(code)];
}

// Builds a new map on every call, holding just the payload type of each code; the names and fields
// stay behind in the table.
BTLParser::Alphabet SceneFileAlphabet::ForParser() {
    BTLParser::Alphabet alphabet;
    for (const SceneFileAttribute& a : Attributes())
        alphabet[a.code] = {a.type};
    return alphabet;
}

// There is no value to pass, since a flag in the file means true by being there. A flag that is
// absent keeps whatever the record already holds.
void SceneFileAlphabet::SetFlag(const SceneFileAttribute& attribute, SceneNodeRecord& record) {
    if (attribute.flag) record.*attribute.flag = true;
}

// Testing the type keeps an int away from a four-byte attribute, whose integer[0] is set too, and
// from entries whose integer[0] is null.
void SceneFileAlphabet::SetInt(const SceneFileAttribute& attribute, SceneNodeRecord& record, int32_t value) {
    if (attribute.type == kBTLInt) record.*attribute.integer[0] = value;
}

void SceneFileAlphabet::SetFloat(const SceneFileAttribute& attribute, SceneNodeRecord& record, float value) {
    if (attribute.type == kBTLFloat) record.*attribute.real[0] = value;
}

void SceneFileAlphabet::SetString(const SceneFileAttribute& attribute, SceneNodeRecord& record,
                                  const std::string& value) {
    if (attribute.text) record.*attribute.text = value;
}

// Both halves are stored or neither: for code 10, the values 12.5 and 40 become glintX 12.5 and
// glintY 40, while an entry of another type leaves the record alone.
void SceneFileAlphabet::SetPair(const SceneFileAttribute& attribute, SceneNodeRecord& record, float first,
                                float second) {
    if (attribute.type != kBTLFloatPair) return;
    record.*attribute.real[0] = first;
    record.*attribute.real[1] = second;
}

void SceneFileAlphabet::SetQuad(const SceneFileAttribute& attribute, SceneNodeRecord& record,
                                const int32_t values[4]) {
    if (attribute.type != kBTLByteQuad) return;
    for (int i = 0; i < 4; ++i)
        record.*attribute.integer[i] = values[i];
}

// The switch follows only the member pointers that the entry's type guarantees; going through one
// of the null pointers would be undefined behaviour.
bool SceneFileAlphabet::SameValue(const SceneFileAttribute& attribute, const SceneNodeRecord& a,
                                  const SceneNodeRecord& b) {
    switch (attribute.type) {
    case kBTLFlag:
        return a.*attribute.flag == b.*attribute.flag;
    case kBTLString:
        return a.*attribute.text == b.*attribute.text;
    case kBTLInt:
        return a.*attribute.integer[0] == b.*attribute.integer[0];
    case kBTLFloat:
        return SameBits(a.*attribute.real[0], b.*attribute.real[0]);
    case kBTLFloatPair:
        return SameBits(a.*attribute.real[0], b.*attribute.real[0]) &&
               SameBits(a.*attribute.real[1], b.*attribute.real[1]);
    case kBTLByteQuad:
        for (int i = 0; i < 4; ++i)
            if (a.*attribute.integer[i] != b.*attribute.integer[i]) return false;
        return true;
    }
    // Reached only for a type outside the cases above. Such an attribute counts as equal, so the
    // writer leaves it out.
    return true;
}

} // namespace Tide
