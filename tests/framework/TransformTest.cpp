/*
 * Sends known points through the 2D transform and the 3 x 3 and 4 x 4 matrix helpers and compares
 * where they land. The two sizes use opposite layouts: the 3 x 3 matrices act on column vectors
 * and hold the translation at indices 2 and 5, the 4 x 4 ones act on row vectors and hold it at 12
 * to 14. A Transform starts in a simple form kept as separate parts and turns complex once a
 * sequence no longer fits, so the tests check the complex flag as well as the point.
 */
#include "framework/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framework/Matrix4x4.h"

namespace {

using Tide::Transform;

// Where the transform's matrix takes the point (x, y).
std::pair<float, float> apply(Transform& t, float x, float y) {
    // The matrix may be stale after an operation, so it is brought up to date before it is read;
    // that is why the transform is not const here.
    t.UpdateMatrix();
    const float v[3] = {x, y, 1};
    float out[3];
    Tide::TransformVector3(out, t.matrix, v);
    return {out[0], out[1]};
}

struct Case {
    const char* name;
    std::function<void(Transform&)> ops;
    float x, y;   // the point
    float ex, ey; // where it lands
    bool complex; // whether the sequence left the simple form
};

TEST(Transform, OperationsActInTheOrderTheyAreCalled) {
    // The first row takes (1, 0) to (11, 0) and then to (0, -11), since a turn of 90 degrees sends
    // +x to -y. Scaling before translating gives 1 * 2 + 5 = 7 and stays simple; translating (1,
    // 1) to (2, 1) and then scaling by (2, 3) gives (4, 3) and does not. The second mirror row
    // lands on its starting point yet is complex, so the form depends on the operations, not on
    // the final matrix.
    const Case cases[] = {
        {"translate then turn", [](Transform& t) { t.Translate(10, 0), t.RotateDeg(90); }, 1, 0, 0, -11,
         false},
        {"scale then translate", [](Transform& t) { t.Scale(2, 2), t.Translate(5, 0); }, 1, 0, 7, 0, false},
        {"turn then translate", [](Transform& t) { t.RotateDeg(90), t.Translate(3, 4); }, 1, 0, 3, 3, false},
        {"scale, translate, turn", [](Transform& t) { t.Scale(2, 2), t.Translate(5, 0), t.RotateDeg(90); }, 1,
         0, 0, -7, true},
        {"translate then scale", [](Transform& t) { t.Translate(1, 0), t.Scale(2, 3); }, 1, 1, 4, 3, true},
        {"turn then scale", [](Transform& t) { t.RotateDeg(90), t.Scale(2, 1); }, 1, 0, 0, -1, true},
        {"one mirror stays simple", [](Transform& t) { t.Scale(-1, 1); }, 3, 2, -3, 2, false},
        {"a second mirror does not", [](Transform& t) { t.Scale(-1, 1), t.Scale(-1, 1); }, 3, 2, 3, 2, true},
        {"mirror in y is complex", [](Transform& t) { t.Scale(1, -1); }, 3, 2, 3, -2, true},
        {"turns add up", [](Transform& t) { t.RotateRad(0.25f), t.RotateRad(0.25f); }, 1, 0, std::cos(0.5f),
         -std::sin(0.5f), false},
        {"complex translate after", [](Transform& t) { t.Scale(1, -1), t.Translate(0, 10); }, 0, 1, 0, 9,
         true},
    };
    for (const Case& c : cases) {
        Transform t;
        c.ops(t);
        const auto [x, y] = apply(t, c.x, c.y);
        EXPECT_NEAR(x, c.ex, 1e-5f) << c.name;
        EXPECT_NEAR(y, c.ey, 1e-5f) << c.name;
        EXPECT_EQ(t.complex, c.complex) << c.name;
    }
}

TEST(Transform, SwitchingToTheComplexFormKeepsWhatWasBuilt) {
    Transform t;
    t.Scale(2, 2);
    t.Translate(5, 0);
    t.UpdateMatrix();
    float before[9];
    std::copy(t.matrix, t.matrix + 9, before);
    // A turn by zero moves nothing, but after a scale and a translation it still forces the
    // complex form. The matrix is then read without another UpdateMatrix, so the switch itself
    // must leave it filled in.
    t.RotateRad(0);
    EXPECT_TRUE(t.complex);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(t.matrix[i], before[i], 1e-6f) << i;
    }
    // A complex transform is not rebuilt from its parts, and Reset brings the simple form back.
    t.translateX = 100;
    // With the simple form, this flag would bring in the new translateX and give 102; the complex
    // one must still give 1 * 2 + 5 = 7.
    t.dirty = true;
    EXPECT_NEAR(apply(t, 1, 0).first, 7, 1e-5f);
    t.Reset();
    EXPECT_FALSE(t.complex);
    EXPECT_NEAR(apply(t, 1, 0).first, 1, 1e-6f);
}

TEST(Transform, Multiply3AppliesTheFirstMatrixFirst) {
    const float translate[9] = {1, 0, 5, 0, 1, 0, 0, 0, 1};
    const float scale[9] = {2, 0, 0, 0, 2, 0, 0, 0, 1};
    float m[9];
    // For column vectors this is the product scale x translate, so x goes (1 + 5) * 2 = 12. With
    // the arguments swapped below it is 1 * 2 + 5 = 7.
    Tide::Multiply3(m, translate, scale); // translate, then scale
    const float v[3] = {1, 0, 1};
    float out[3];
    Tide::TransformVector3(out, m, v);
    EXPECT_EQ(out[0], 12);
    Tide::Multiply3(m, scale, translate);
    Tide::TransformVector3(out, m, v);
    EXPECT_EQ(out[0], 7);
}

// p' = p x M for the row vector (x, y, z, 1).
void transform4(const float* m, float x, float y, float z, float* out) {
    // Taking w as 1 adds the translation row m[12] to m[15]. There is no division by the resulting
    // w, which suits the matrices here because they leave w at 1.
    for (int j = 0; j < 4; ++j) {
        out[j] = x * m[j] + y * m[4 + j] + z * m[8 + j] + m[12 + j];
    }
}

TEST(Matrix4x4, RowVectorHelpers) {
    float t[16], s[16], m[16], p[4];
    Tide::Translation4(t, 1, 0, 0);
    Tide::Scaling4(s, 2, 2, 2);
    Tide::Multiply4(m, t, s);
    transform4(m, 0, 0, 0, p);
    EXPECT_EQ(p[0], 2);
    EXPECT_EQ(p[1], 0);
    // The output is also an input, so writing cells before all reads of them are done would spoil
    // the product; m holds the same product made without the overlap.
    Tide::Multiply4(t, t, s); // in place
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(t[i], m[i]);
    }
    // This quarter turn takes +x to +y, the opposite sense to RotateDeg(90) on a Transform.
    Tide::RotationZ4(m, 3.14159265f / 2);
    transform4(m, 1, 0, 0, p);
    EXPECT_NEAR(p[0], 0, 1e-6f);
    EXPECT_NEAR(p[1], 1, 1e-6f);
    // Half the width and half the height map to 1, so (400, 300) is a corner of the view. Depth
    // runs as (z - 1) / 100 between the two planes.
    Tide::Ortho4(m, 800, 600, 1, 101);
    transform4(m, 400, 300, 1, p);
    EXPECT_FLOAT_EQ(p[0], 1);
    EXPECT_FLOAT_EQ(p[1], 1);
    EXPECT_NEAR(p[2], 0, 1e-6f) << "the near plane maps to depth 0";
    transform4(m, 0, 0, 101, p);
    EXPECT_NEAR(p[2], 1, 1e-6f) << "the far plane to depth 1";
    Tide::Identity4(m);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], i % 5 == 0 ? 1 : 0);
    }
}

TEST(Matrix4x4, LookAtPutsTheTargetOnTheViewAxis) {
    float m[16], p[4];
    const Tide::Vector3 eye{0, 0, -10}, at{0, 0, 0}, up{0, 1, 0};
    // The target comes before the eye in the argument list; swapping them would make the view look
    // the other way.
    Tide::LookAt4(m, at, eye, up);
    transform4(m, 0, 0, 0, p);
    EXPECT_NEAR(p[0], 0, 1e-6f);
    EXPECT_NEAR(p[1], 0, 1e-6f);
    EXPECT_NEAR(p[2], 10, 1e-6f) << "the target lies ahead, at its distance";
    transform4(m, 0, 1, 0, p);
    EXPECT_NEAR(p[1], 1, 1e-6f) << "up stays up";
    transform4(m, 1, 0, 0, p);
    EXPECT_NEAR(p[0], 1, 1e-6f) << "left-handed: x stays to the right";
    // From the side: looking along +x, world z becomes view -x.
    Tide::LookAt4(m, {5, 0, 0}, {0, 0, 0}, up);
    transform4(m, 0, 0, 1, p);
    EXPECT_NEAR(p[0], -1, 1e-6f);
    EXPECT_NEAR(m[3], 0, 0);
    EXPECT_EQ(m[15], 1);
}

TEST(Matrix4x4, Normalize3KeepsTheZeroVector) {
    const Tide::Vector3 zero = Tide::Normalize3({0, 0, 0});
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(zero.z, 0);
    const Tide::Vector3 n = Tide::Normalize3({3, 0, 4});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
}

// A sprite drawn unturned takes its matrix as the scale and the translation straight away; the
// operations it would otherwise run (about a centre of its own, or about its middle) must come
// to exactly those values, or the two ways would place pictures differently.
TEST(Transform, UnturnedSpriteSequencesComeToTheScaleAndTranslationExactly) {
    // Hides the outer Case inside this test, as these rows need a scale, a position and a centre
    // instead of a list of operations.
    struct Case {
        const char* name;
        float sx, sy, x, y, cx, cy;
    };
    const Case cases[] = {
        {"whole numbers", 1.0f, 1.0f, 512.0f, 384.0f, 32.0f, 32.0f},
        {"fractions", 0.7312f, 1.3333334f, 100.125f, 7.0625f, 13.37f, -2.5f},
        {"mirrored", -1.5f, 2.0f, 33.3f, 44.4f, 0.1f, 0.2f},
        {"no centre offset", 0.25f, 0.5f, -12.75f, 900.5f, 0.0f, 0.0f},
        {"large", 3.0f, 3.0f, 1.0e6f, -1.0e6f, 1.0e5f, 3.0e4f},
    };
    for (const Case& c : cases) {
        Transform about;
        about.Reset();
        // The shift by the centre has to be undone before the scale. Then -13.37 + 13.37 is
        // exactly 0, and the final translation is not disturbed by a rounded leftover.
        about.Translate(-c.cx, -c.cy);
        about.RotateDeg(-0.0f);
        about.Translate(c.cx, c.cy);
        about.Scale(c.sx, c.sy);
        about.Translate(c.x, c.y);
        about.UpdateMatrix();
        Transform middle;
        middle.Reset();
        middle.RotateDeg(-0.0f);
        middle.Scale(c.sx, c.sy);
        middle.Translate(c.x, c.y);
        middle.UpdateMatrix();
        for (const Transform* t : {&about, &middle}) {
            const char* which = t == &about ? "about a centre" : "about the middle";
            // Equality is exact on purpose, with no tolerance. A negative zero still compares
            // equal to 0.0f, so the sign left by the turn of -0.0f does not matter.
            EXPECT_EQ(t->matrix[0], c.sx) << c.name << ", " << which;
            EXPECT_EQ(t->matrix[1], 0.0f) << c.name << ", " << which;
            EXPECT_EQ(t->matrix[2], c.x) << c.name << ", " << which;
            EXPECT_EQ(t->matrix[3], 0.0f) << c.name << ", " << which;
            EXPECT_EQ(t->matrix[4], c.sy) << c.name << ", " << which;
            EXPECT_EQ(t->matrix[5], c.y) << c.name << ", " << which;
        }
    }
}

} // namespace
