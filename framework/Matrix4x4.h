#pragma once

namespace Tide {

// A point or direction in 3D.
struct Vector3 {
    float x;
    float y;
    float z;
};

// 4x4 matrices: 16 floats row by row (element rij at i * 4 + j) for row vectors (p' = p x M), so
// the translation lies in the last row and A x B applies A first. Each helper fills `out`.
void Identity4(float* out);
// out = a x b; `out` may be `a` or `b`.
void Multiply4(float* out, const float* a, const float* b);
void Translation4(float* out, float tx, float ty, float tz);
void Scaling4(float* out, float sx, float sy, float sz);
void RotationZ4(float* out, float radians);
// A left-handed orthographic projection.
void Ortho4(float* out, float width, float height, float zNear, float zFar);
// A left-handed view matrix looking from `eye` towards `at`.
void LookAt4(float* out, const Vector3& at, const Vector3& eye, const Vector3& up);
// `v` scaled to length 1; a zero vector stays zero.
Vector3 Normalize3(const Vector3& v);

} // namespace Tide
