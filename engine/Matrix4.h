#pragma once

// 4x4 matrices of the renderer back ends: 16 floats, row-major, for row vectors (a point is
// multiplied from the left, so the translation sits in the fourth row: elements 12, 13, 14).

// 2 / width, 2 / height, 1 / (far - near) on the diagonal, near / (near - far) in element 14.
void Matrix4Ortho(float* out, float width, float height, float zNear, float zFar);
// Turns by `angle` radians about z.
void Matrix4RotationZ(float* out, float angle);
void Matrix4Scaling(float* out, float sx, float sy, float sz);
void Matrix4Translation(float* out, float x, float y, float z);
// out = a x b; `out` may be `a` or `b`.
void Matrix4Multiply(float* out, const float* a, const float* b);
