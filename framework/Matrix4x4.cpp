/*
 * Fills caller-owned arrays of 16 floats with transform, projection and view matrices. Scaling4 is
 * the base: it zeroes the array and sets the diagonal, Identity4 calls it, and Translation4 and
 * RotationZ4 overwrite a few elements of that identity. Nothing is kept between calls.
 */
#include "framework/Matrix4x4.h"

#include <cmath>
#include <cstring>

namespace Tide {

namespace {
Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
} // namespace

void Identity4(float* out) {
    Scaling4(out, 1, 1, 1);
}

void Multiply4(float* out, const float* a, const float* b) {
    // The product is gathered in a local array, since writing straight to `out` would spoil an
    // input that shares its memory.
    float result[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a[i * 4 + k] * b[k * 4 + j];
            }
            result[i * 4 + j] = sum;
        }
    }
    std::memcpy(out, result, sizeof result);
}

void Translation4(float* out, float tx, float ty, float tz) {
    Identity4(out);
    out[12] = tx;
    out[13] = ty;
    out[14] = tz;
}

void Scaling4(float* out, float sx, float sy, float sz) {
    std::memset(out, 0, sizeof(float) * 16);
    out[0] = sx;
    out[5] = sy;
    out[10] = sz;
    out[15] = 1;
}

void RotationZ4(float* out, float radians) {
    Identity4(out);
    out[0] = std::cos(radians);
    out[1] = std::sin(radians);
    out[4] = -std::sin(radians);
    out[5] = std::cos(radians);
}

void Ortho4(float* out, float width, float height, float zNear, float zFar) {
    std::memset(out, 0, sizeof(float) * 16);
    out[0] = 2 / width;
    // Depth maps zNear to 0 and zFar to 1. With zNear 1 and zFar 101, z = 1 gives 0.01 - 0.01 = 0.
    out[5] = 2 / height;
    out[10] = 1 / (zFar - zNear);
    out[14] = zNear / (zNear - zFar);
    out[15] = 1;
}

void LookAt4(float* out, const Vector3& at, const Vector3& eye, const Vector3& up) {
    const Vector3 z = Normalize3({at.x - eye.x, at.y - eye.y, at.z - eye.z});
    const Vector3 x = Normalize3(cross(up, z));
    // z and x are perpendicular unit vectors, so y needs no normalising. An `up` parallel to the
    // view direction leaves x and y zero.
    const Vector3 y = cross(z, x);
    const float m[16] = {x.x, y.x, z.x, 0, x.y,          y.y,          z.y,          0,
                         x.z, y.z, z.z, 0, -dot(x, eye), -dot(y, eye), -dot(z, eye), 1};
    std::memcpy(out, m, sizeof m);
}

Vector3 Normalize3(const Vector3& v) {
    const float length = std::sqrt(dot(v, v));
    if (length > 0) {
        return {v.x / length, v.y / length, v.z / length};
    }
    return v;
}

} // namespace Tide
