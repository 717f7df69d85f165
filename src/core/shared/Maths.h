// Small numeric helpers shared by the framework and the game.
#pragma once

namespace TarnwickCore {

class Maths {
public:
    Maths() = delete;

    /// Rounds to steps of 1 / (10 × places): two places gives steps of 1/20, not 1/100. Ties go to
    /// the even step. Zero places has no meaning; callers pass 1 or more.
    static float Round(float a_value, int a_decimalPlaces);
    /// The remainder of the value divided by 1, with the sign of the value.
    static float GetFractionPart(float a_value);
    /// By the lowest bit, so negative numbers work too (−3 is odd).
    static bool IsEven(int a_value) { return (a_value & 1) == 0; }
    static bool IsOdd(int a_value) { return (a_value & 1) == 1; }
};

} // namespace TarnwickCore
