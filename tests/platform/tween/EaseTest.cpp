/*
 * Compares the easing curves with a table of expected values at four times, and checks that they
 * start at exactly 0, end at exactly 1 and clamp time outside that range. One loop walks the
 * table, so a new curve is covered by adding a row.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "platform/tween/Ease.h"

using namespace engine;

namespace {

// One curve with its expected values; the name appears in failure messages.
struct EaseCase {
    Ease ease;
    const char* name;
    // Progress at t = 0.2, 0.35, 0.5, 0.8, from the Penner formulas in double precision.
    float at[4];
};

// The order must match the columns of the table. The times lie on both sides of 0.5, where the
// InOut curves switch from their first half to their second.
constexpr float kTimes[4] = {0.2f, 0.35f, 0.5f, 0.8f};

// For example, InQuad is t squared, so 0.35 gives 0.1225, and OutQuad is its mirror, 1 - 0.65 *
// 0.65 = 0.5775. InOutQuad at 0.8 is 1 - 2 * 0.2 * 0.2 = 0.92. Back and Elastic curves leave the
// range 0 to 1 on purpose, so code using eased progress must not assume that range.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0.2000000f, 0.3500000f, 0.5000000f, 0.8000000f}},
    {Ease::InSine, "InSine", {0.0489435f, 0.1473598f, 0.2928932f, 0.6909830f}},
    {Ease::OutSine, "OutSine", {0.3090170f, 0.5224986f, 0.7071068f, 0.9510565f}},
    {Ease::InOutSine, "InOutSine", {0.0954915f, 0.2730048f, 0.5000000f, 0.9045085f}},
    {Ease::InQuad, "InQuad", {0.0400000f, 0.1225000f, 0.2500000f, 0.6400000f}},
    {Ease::OutQuad, "OutQuad", {0.3600000f, 0.5775000f, 0.7500000f, 0.9600000f}},
    {Ease::InOutQuad, "InOutQuad", {0.0800000f, 0.2450000f, 0.5000000f, 0.9200000f}},
    {Ease::InCubic, "InCubic", {0.0080000f, 0.0428750f, 0.1250000f, 0.5120000f}},
    {Ease::OutCubic, "OutCubic", {0.4880000f, 0.7253750f, 0.8750000f, 0.9920000f}},
    {Ease::InOutCubic, "InOutCubic", {0.0320000f, 0.1715000f, 0.5000000f, 0.9680000f}},
    {Ease::InQuart, "InQuart", {0.0016000f, 0.0150062f, 0.0625000f, 0.4096000f}},
    {Ease::OutQuart, "OutQuart", {0.5904000f, 0.8214937f, 0.9375000f, 0.9984000f}},
    {Ease::InOutQuart, "InOutQuart", {0.0128000f, 0.1200500f, 0.5000000f, 0.9872000f}},
    {Ease::InQuint, "InQuint", {0.0003200f, 0.0052522f, 0.0312500f, 0.3276800f}},
    {Ease::OutQuint, "OutQuint", {0.6723200f, 0.8839709f, 0.9687500f, 0.9996800f}},
    {Ease::InOutQuint, "InOutQuint", {0.0051200f, 0.0840350f, 0.5000000f, 0.9948800f}},
    {Ease::InExpo, "InExpo", {0.0039062f, 0.0110485f, 0.0312500f, 0.2500000f}},
    {Ease::OutExpo, "OutExpo", {0.7500000f, 0.9116117f, 0.9687500f, 0.9960938f}},
    {Ease::InOutExpo, "InOutExpo", {0.0078125f, 0.0625000f, 0.5000000f, 0.9921875f}},
    {Ease::InCirc, "InCirc", {0.0202041f, 0.0632503f, 0.1339746f, 0.4000000f}},
    {Ease::OutCirc, "OutCirc", {0.6000000f, 0.7599342f, 0.8660254f, 0.9797959f}},
    {Ease::InOutCirc, "InOutCirc", {0.0417424f, 0.1429286f, 0.5000000f, 0.9582576f}},
    {Ease::InBack, "InBack", {-0.0464506f, -0.0926133f, -0.0876975f, 0.2941978f}},
    {Ease::OutBack, "OutBack", {0.7058022f, 0.9769961f, 1.0876975f, 1.0464506f}},
    {Ease::InOutBack, "InOutBack", {-0.0925557f, -0.0192258f, 0.5000000f, 1.0925557f}},
    {Ease::InElastic, "InElastic", {-0.0019531f, 0.0055243f, -0.0156250f, -0.1250000f}},
    {Ease::OutElastic, "OutElastic", {1.1250000f, 0.9558058f, 1.0156250f, 1.0019531f}},
    {Ease::InOutElastic, "InOutElastic", {-0.0039062f, -0.0312500f, 0.5000000f, 1.0039062f}},
    {Ease::InBounce, "InBounce", {0.0600000f, 0.1673437f, 0.2343750f, 0.6975000f}},
    {Ease::OutBounce, "OutBounce", {0.3025000f, 0.9264062f, 0.7656250f, 0.9400000f}},
    {Ease::InOutBounce, "InOutBounce", {0.1137500f, 0.1596875f, 0.5000000f, 0.8862500f}},
};

}  // namespace

TEST(Ease, EveryCurveMatchesItsFormulaAndHitsBothEndsExactly) {
    // Relies on InOutBounce being the last enumerator and on numbering from 0.
    static_assert(std::size(kCases) == static_cast<size_t>(Ease::InOutBounce) + 1,
                  "one row for each ease");
    for (const EaseCase& c : kCases) {
        // Exact comparison matters at the ends, because a raw formula can miss them: InExpo as
        // 2^(10t - 10) gives about 0.001 at t = 0. A tween would then start or stop slightly off
        // its target.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(EvaluateEase(c.ease, kTimes[i]), c.at[i], 2e-6f)
                << c.name << " at " << kTimes[i];
    }
}

TEST(Ease, TimeOutsideTheUnitRangeIsClamped) {
    // It is the time that is clamped, not the result: OutBack still passes 1 on its way, as its
    // value at 0.5 shows.
    EXPECT_EQ(EvaluateEase(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(Ease::InElastic, 2.0f), 1.0f);
}
