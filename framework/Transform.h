#pragma once

namespace Tide {

// A 2D affine transform as a 3x3 matrix (rows m00 m01 m02, m10 m11 m12, m20 m21 m22; points are
// column vectors (x, y, 1), so m02 and m12 translate). While the operations allow it the matrix is
// built lazily from a translation, a rotation or a scale and a second translation; any other
// sequence switches to full products. Every operation multiplies on the left, so operations act
// on a point in the order they are called. Game objects carry one; sprites rebuild theirs every
// draw.
class Transform {
public:
    Transform();
    virtual ~Transform() = default;

    virtual void MakeComplex();
    virtual void UpdateMatrix();
    virtual void Reset();
    virtual void Translate(float x, float y);
    virtual void RotateRad(float radians);
    virtual void RotateDeg(float degrees);
    virtual void Scale(float sx, float sy);

    float matrix[9];
    bool dirty;
    bool complex;
    bool hasRotation;
    bool hasScale;
    float translateX;
    float translateY;
    float translate2X;
    float translate2Y;
    float scaleX;
    float scaleY;
    float rotation; // radians
};

// out = b x a for 3x3 matrices (what applying `a`, then `b`, to a point does).
void Multiply3(float* out, const float* a, const float* b);
// out = m x v for the column vector v (3 floats).
void TransformVector3(float* out, const float* m, const float* v);

} // namespace Tide
