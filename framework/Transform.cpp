/*
 * Keeps a transform in one of two forms: separate parts that UpdateMatrix turns into a matrix on
 * demand, or, once complex is set, the matrix itself. In the first form operations change the
 * parts and set dirty, so code that reads the matrix must call UpdateMatrix first. An operation
 * the parts cannot take calls MakeComplex and then multiplies the matrix directly; Reset is the
 * way back.
 */
#include "framework/Transform.h"

#include <cmath>
#include <cstring>

namespace Tide {

namespace {

constexpr float kTransformPi = 3.14159265f;

void leftMultiply(float* matrix, const float* by) {
    float result[9];
    Multiply3(result, matrix, by);
    std::memcpy(matrix, result, sizeof result);
}

// A positive angle takes (1, 0) to (cos a, -sin a): a quarter turn gives (0, -1), which is
// counterclockwise on a screen whose y grows downward.
void rotationMatrix(float* m, float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float r[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    std::memcpy(m, r, sizeof r);
}

void translationMatrix(float* m, float x, float y) {
    const float t[9] = {1, 0, x, 0, 1, y, 0, 0, 1};
    std::memcpy(m, t, sizeof t);
}

} // namespace

void Multiply3(float* out, const float* a, const float* b) {
    // The product is built in a local array, so out may be the same array as a or b.
    float result[9];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            result[i * 3 + j] = b[i * 3] * a[j] + b[i * 3 + 1] * a[3 + j] + b[i * 3 + 2] * a[6 + j];
        }
    }
    std::memcpy(out, result, sizeof result);
}

void TransformVector3(float* out, const float* m, const float* v) {
    const float x = v[0], y = v[1], z = v[2];
    out[0] = m[0] * x + m[1] * y + m[2] * z;
    out[1] = m[3] * x + m[4] * y + m[5] * z;
    out[2] = m[6] * x + m[7] * y + m[8] * z;
}

Transform::Transform() {
    Reset();
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(matrix, identity, sizeof identity);
}

// Leaves the matrix values as they are; dirty makes the next UpdateMatrix rebuild them.
void Transform::Reset() {
    translateX = translateY = 0;
    translate2X = translate2Y = 0;
    scaleX = scaleY = 1;
    rotation = 0;
    complex = false;
    hasRotation = false;
    hasScale = false;
    dirty = true;
}

void Transform::MakeComplex() {
    if (!complex) {
        // Built once from the parts; from now on operations multiply the matrix.
        UpdateMatrix();
        // Set after the call, because UpdateMatrix returns at once when complex is already true.
        complex = true;
    }
}

void Transform::UpdateMatrix() {
    if (!dirty || complex) {
        return;
    }
    dirty = false;
    const float base[9] = {1, 0, translateX, 0, 1, translateY, 0, 0, 1};
    std::memcpy(matrix, base, sizeof base);
    // Scale and rotation exclude each other in this form. The scale can simply be written on the
    // diagonal because Scale takes this path only while translateX and translateY are 0.
    if (hasScale) {
        matrix[0] = scaleX;
        matrix[4] = scaleY;
    } else if (hasRotation) {
        float r[9];
        rotationMatrix(r, rotation);
        leftMultiply(matrix, r);
    }
    if (translate2X != 0 || translate2Y != 0) {
        float t[9];
        translationMatrix(t, translate2X, translate2Y);
        leftMultiply(matrix, t);
    }
}

void Transform::Translate(float x, float y) {
    if (complex) {
        float t[9];
        translationMatrix(t, x, y);
        leftMultiply(matrix, t);
        return;
    }
    dirty = true;
    // Translate(5, 0), RotateDeg(90), Translate(10, 0) keeps 5 in translateX and 10 in
    // translate2X; the origin goes to (5, 0), then (0, -5), then (10, -5).
    if (hasRotation || hasScale) {
        translate2X += x;
        translate2Y += y;
    } else {
        translateX += x;
        translateY += y;
    }
}

void Transform::RotateRad(float radians) {
    if (!complex && !hasScale) {
        rotation += radians;
        hasRotation = true;
        dirty = true;
        return;
    }
    MakeComplex();
    float r[9];
    rotationMatrix(r, radians);
    leftMultiply(matrix, r);
}

void Transform::RotateDeg(float degrees) {
    RotateRad(degrees * kTransformPi / 180.0f);
}

void Transform::Scale(float sx, float sy) {
    // The simple form holds one scale applied after the first translation (which must be none)
    // and before the second; a mirror in x stays simple only as a single flip.
    const bool simple = !complex && !hasRotation && translateX == 0 && translateY == 0 && sy >= 0 &&
                        (sx >= 0 || sx * scaleX == -1);
    // On a fresh transform Scale(-1, 1) gives -1 * 1 = -1 and stays simple, while Scale(-2, 1)
    // goes to the matrix.
    if (simple) {
        scaleX *= sx;
        scaleY *= sy;
        hasScale = true;
        dirty = true;
        return;
    }
    MakeComplex();
    const float s[9] = {sx, 0, 0, 0, sy, 0, 0, 0, 1};
    leftMultiply(matrix, s);
}

} // namespace Tide
