/*
 * Builds transforms for row vectors; each builder writes all 16 floats, so `out` needs no
 * preparation. Matrix4Multiply chains them: in a x b a point goes through a first, then b.
 */
#include "engine/Matrix4.h"

#include <cmath>
#include <cstring>

namespace {
void zero(float* out) {
    std::memset(out, 0, sizeof(float) * 16);
}
} // namespace

void Matrix4Ortho(float* out, float width, float height, float zNear, float zFar) {
    zero(out);
    out[0] = 2.0f / width;
    out[5] = 2.0f / height;
    // Depth maps zNear to 0 and zFar to 1: with 1 and 101, z = 101 gives 1.01 - 0.01 = 1. The two
    // must differ, and width and height must not be 0.
    out[10] = 1.0f / (zFar - zNear);
    out[14] = zNear / (zNear - zFar);
    out[15] = 1.0f;
}

void Matrix4RotationZ(float* out, float angle) {
    zero(out);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    out[0] = c;
    // A quarter turn takes the row vector (1, 0) to (0, 1).
    out[1] = s;
    out[4] = -s;
    out[5] = c;
    out[10] = 1.0f;
    out[15] = 1.0f;
}

void Matrix4Scaling(float* out, float sx, float sy, float sz) {
    zero(out);
    out[0] = sx;
    out[5] = sy;
    out[10] = sz;
    out[15] = 1.0f;
}

void Matrix4Translation(float* out, float x, float y, float z) {
    Matrix4Scaling(out, 1, 1, 1);
    out[12] = x;
    out[13] = y;
    out[14] = z;
}

void Matrix4Multiply(float* out, const float* a, const float* b) {
    // Into a temporary first: `out` may alias either operand.
    float result[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a[i * 4 + k] * b[k * 4 + j];
            }
            result[i * 4 + j] = sum;
        }
    }
    std::memcpy(out, result, sizeof result);
}
