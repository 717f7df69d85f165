// float01, ranges, references and the small numeric and string helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "core/shared/FloatRef.h"
#include "core/shared/FloatVar.h"
#include "core/shared/IntRef.h"
#include "core/shared/IntVar.h"
#include "core/shared/Maths.h"
#include "core/shared/MinMaxFloat.h"
#include "core/shared/MinMaxInt.h"
#include "core/shared/StringExtensions.h"
#include "core/shared/StringRef.h"
#include "core/shared/StringVar.h"
#include "core/shared/float01.h"

using namespace TarnwickCore;

TEST(Float01, ConstructorsClampIntoUnitRange) {
    EXPECT_EQ(float01(1.5f).Value(), 1.0f);
    EXPECT_EQ(float01(-0.2f).Value(), 0.0f);
    EXPECT_EQ(float01(0.3f).Value(), 0.3f);
    // The arguments are minimum, maximum and value: (3 - 2) / (4 - 2) = 0.5. The next two give 1.5
    // and -0.5 before clamping.
    EXPECT_EQ(float01(2, 4, 3).Value(), 0.5f);
    EXPECT_EQ(float01(2, 4, 5).Value(), 1.0f);
    EXPECT_EQ(float01(2, 4, 1).Value(), 0.0f);
    // A degenerate range or NaN input must still honour the [0, 1] promise.
    EXPECT_EQ(float01(std::numeric_limits<float>::quiet_NaN()).Value(), 0.0f);
    EXPECT_EQ(float01(3, 3, 3).Value(), 0.0f);
    float01 v;
    // The setter clamps as the constructors do, so a later change cannot leave the range either.
    v.SetValue(7.0f);
    EXPECT_EQ(v.Value(), 1.0f);
}

TEST(Float01, MixedArithmeticAndEquality) {
    const float01 h(0.5f);
    EXPECT_FLOAT_EQ(h * 3, 1.5f);
    EXPECT_FLOAT_EQ(4.0f * h, 2.0f);
    EXPECT_FLOAT_EQ(1.0f - h, 0.5f);
    EXPECT_FLOAT_EQ(h - 1.0f, -0.5f); // results are plain floats, not clamped
    EXPECT_FLOAT_EQ(h + 2.0f, 2.5f);
    EXPECT_TRUE(h == 0.5f);
    EXPECT_TRUE(h == float01(0.5f));
    EXPECT_TRUE(h != float01(0.25f));
    // This form takes a pointer, and null simply counts as unequal.
    EXPECT_TRUE(h.Equals(&h));
    EXPECT_FALSE(h.Equals(nullptr));
    // A float01 equals the float it holds, so both have to give the same hash.
    EXPECT_EQ(std::hash<float01>{}(h), std::hash<float>{}(0.5f));
}

TEST(MinMax, IntLerpRoundsTiesToEven) {
    struct Case {
        int lo, hi;
        float t;
        int expected;
    };
    // The first four land on a half: 2.5 gives 2, 1.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    // Rounding halves away from zero would give 3 and -3 for the first and fourth.
    const Case cases[] = {{0, 5, 0.5f, 2}, {0, 3, 0.5f, 2}, {0, 7, 0.5f, 4}, {-5, 0, 0.5f, -2}, {0, 10, 1.0f, 10}};
    for (const Case& c : cases) EXPECT_EQ(MinMaxInt(c.lo, c.hi).Lerp(c.t), c.expected) << c.lo << ".." << c.hi;
}

TEST(MinMax, ClampLerpAndInverseLerp) {
    const MinMaxFloat f(2.0f, 6.0f);
    EXPECT_FLOAT_EQ(f.Clamp(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(f.Clamp(9.0f), 6.0f);
    EXPECT_FLOAT_EQ(f.Clamp(3.0f), 3.0f);
    EXPECT_FLOAT_EQ(f.Lerp(0.25f), 3.0f);
    // (5 - 2) / (6 - 2) = 0.75. The next input would give 24.5, which the float01 result holds at
    // 1.
    EXPECT_FLOAT_EQ(f.InverseLerp(5.0f).Value(), 0.75f);
    EXPECT_FLOAT_EQ(f.InverseLerp(100.0f).Value(), 1.0f);
    const MinMaxInt i(0, 4);
    EXPECT_EQ(i.Clamp(-3), 0);
    EXPECT_EQ(i.Clamp(9), 4);
    // The integer range takes a float here and divides without truncating: 1 / 4 is 0.25, not 0.
    EXPECT_FLOAT_EQ(i.InverseLerp(1.0f).Value(), 0.25f);
}

TEST(References, ConstantWinsOverVariableAndVariableIsLive) {
    auto var = std::make_shared<FloatVar>(9.0f);
    FloatRef r;
    EXPECT_TRUE(r.UseConstant);
    r.ConstantValue = 2.0f;
    r.Variable = var;
    // Both sources are set and the flag alone decides. The reference converts to float by itself,
    // so it can stand wherever a number is wanted.
    EXPECT_FLOAT_EQ(r, 2.0f);
    r.UseConstant = false;
    EXPECT_FLOAT_EQ(r.Value(), 9.0f);
    // The reference is left untouched, yet the next read gives 4: it looks the variable up each
    // time instead of keeping the 9.
    var->SetValue(4.0f);
    EXPECT_FLOAT_EQ(r, 4.0f);

    auto ints = std::make_shared<IntVar>(3);
    // Building a reference from a variable also selects that variable; UseConstant need not be
    // cleared by hand.
    EXPECT_EQ(IntRef(ints).Value(), 3);
    auto text = std::make_shared<StringVar>("hi");
    EXPECT_EQ(std::string(StringRef(text)), "hi");
}

TEST(References, EmptyVariableReadsZeroInsteadOfCrashing) {
    FloatRef f;
    // No variable has been assigned, so the read has to fall back to a default instead of
    // following a null pointer.
    f.UseConstant = false;
    EXPECT_EQ(f.Value(), 0.0f);
    StringRef s;
    s.UseConstant = false;
    EXPECT_EQ(s.Value(), "");
}

TEST(Maths, RoundUsesTenTimesThePlacesWithTiesToEven) {
    struct Case {
        float v;
        int places;
        float expected;
    };
    // The value is scaled by 10 * places, rounded and scaled back. For 0.37 and 2 places: 0.37 *
    // 20 = 7.4, then 7, then 7 / 20 = 0.35. For 12.34 and 3 places: 370.2 becomes 370, and 370 /
    // 30 = 12.3333. With one place the factor is 10, so 2.5 goes to 2 and 3.5 to 4.
    const Case cases[] = {
        {0.37f, 2, 0.35f}, {0.25f, 1, 0.2f}, {0.35f, 1, 0.4f}, {-0.25f, 1, -0.2f}, {12.34f, 3, 12.333333f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Maths::Round(c.v, c.places), c.expected) << c.v;
}

TEST(Maths, FractionAndParity) {
    EXPECT_FLOAT_EQ(Maths::GetFractionPart(3.25f), 0.25f);
    // The fraction keeps the sign of its input. Measuring from the next lower integer would give
    // 0.25 instead.
    EXPECT_FLOAT_EQ(Maths::GetFractionPart(-2.75f), -0.75f);
    // In C++ the remainder of -3 by 2 is -1, so a comparison with 1 would miss negative odd
    // numbers.
    EXPECT_TRUE(Maths::IsOdd(-3));
    EXPECT_FALSE(Maths::IsEven(-3));
    EXPECT_TRUE(Maths::IsEven(-4));
    EXPECT_TRUE(Maths::IsEven(0));
}

TEST(StringExtensions, RemovesUnicodeWhiteSpaceAndKeepsEverythingElse) {
    EXPECT_EQ(StringExtensions::RemoveWhitespace(" a\tb\nc\r\v\fd"), "abcd");
    // no-break space, ideographic space, line separator, en quad
    EXPECT_EQ(StringExtensions::RemoveWhitespace("x\xC2\xA0y\xE3\x80\x80z\xE2\x80\xA8w\xE2\x80\x80v"), "xyzwv");
    // é and the zero-width space are not white space; a stray byte survives untouched
    EXPECT_EQ(StringExtensions::RemoveWhitespace("caf\xC3\xA9 \xE2\x80\x8B!\xFF"), "caf\xC3\xA9\xE2\x80\x8B!\xFF");
}
