/*
 * Checks the matrix builders and the product in two ways: element by element against written-out
 * arrays, and by sending points through the finished matrix with a local row-vector helper.
 * Matrices are flat arrays of sixteen floats with the translation in elements 12 to 14, so in a
 * product the left operand acts on the point first. The second test also passes the output array
 * as an operand.
 */
#include "engine/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// p' = p x M for the row vector (x, y, z, 1).
void transform(const float* m, float x, float y, float z, float* out) {
    for (int j = 0; j < 4; ++j) {
        out[j] = x * m[j] + y * m[4 + j] + z * m[8 + j] + m[12 + j];
    }
}

TEST(Matrix4, BuildersFillTheDocumentedElements) {
    float m[16];
    Matrix4Ortho(m, 800, 600, -100, 100);
    // Depth maps to 0..1: z = -100 gives -100 / 200 + 0.5 = 0, and z = 100 gives 1.
    const float ortho[16] = {2.0f / 800, 0,          0, 0, 0, 2.0f / 600,     0, 0, 0,
                             0,          1.0f / 200, 0, 0, 0, -100.0f / -200, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(m[i], ortho[i]) << i;
    }
    Matrix4RotationZ(m, 0.5f);
    EXPECT_FLOAT_EQ(m[0], std::cos(0.5f));
    EXPECT_FLOAT_EQ(m[1], std::sin(0.5f));
    EXPECT_FLOAT_EQ(m[4], -std::sin(0.5f));
    EXPECT_FLOAT_EQ(m[5], std::cos(0.5f));
    EXPECT_EQ(m[10], 1);
    EXPECT_EQ(m[15], 1);
    EXPECT_EQ(m[12], 0);
    Matrix4Scaling(m, 2, 3, 4);
    const float scaling[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], scaling[i]) << i;
    }
    Matrix4Translation(m, 5, 6, 7);
    float p[4];
    transform(m, 1, 1, 1, p);
    EXPECT_EQ(p[0], 6);
    EXPECT_EQ(p[1], 7);
    EXPECT_EQ(p[2], 8);
    EXPECT_EQ(p[3], 1);
}

TEST(Matrix4, MultiplyAppliesTheLeftMatrixFirstEvenInPlace) {
    float t[16], s[16], out[16];
    Matrix4Translation(t, 1, 0, 0);
    Matrix4Scaling(s, 2, 2, 2);
    Matrix4Multiply(out, t, s);
    float p[4];
    // The origin moves to x = 1 and doubles to 2; scaling first would leave it at 1.
    transform(out, 0, 0, 0, p);
    EXPECT_EQ(p[0], 2) << "translated first, then scaled";
    EXPECT_EQ(p[1], 0);

    // In place, as either operand: the result is the same product, not one of half-overwritten values.
    float a[16], b[16];
    Matrix4RotationZ(a, 0.3f);
    Matrix4Translation(b, 4, 5, 6);
    b[0] = 1.5f; // something non-trivial in both
    float expected[16];
    Matrix4Multiply(expected, a, b);
    float left[16], right[16];
    std::copy(a, a + 16, left);
    Matrix4Multiply(left, left, b);
    std::copy(b, b + 16, right);
    Matrix4Multiply(right, a, right);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(left[i], expected[i]) << i;
        EXPECT_FLOAT_EQ(right[i], expected[i]) << i;
    }
    float square[16];
    std::copy(a, a + 16, square);
    // All three arguments are one array here: turning by 0.3 twice must equal one turn by 0.6,
    // within rounding.
    Matrix4Multiply(square, square, square);
    float rotation[16];
    Matrix4RotationZ(rotation, 0.6f);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(square[i], rotation[i], 1e-6f) << i;
    }
}

} // namespace
