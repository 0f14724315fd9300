// The colour science the palette test stands on, against published reference values.
#include <gtest/gtest.h>

#include "ColorVision.h"

using namespace colorvision;

namespace {

// Two colours and their expected difference, given to four decimals.
struct Pair {
  Lab x, y;
  double difference;
};

// Sharma, Wu and Dalal (2005), Table 1: the 34 pairs that catch the formula's traps
// (the hue wrap around 0/360, the mean hue of hues 180 degrees apart, neutral colours).
constexpr Pair SHARMA[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

// One tolerance serves all three axes, and the non-fatal checks report each axis that is off.
void ExpectLab(const Lab& got, const Lab& want, double tolerance) {
  EXPECT_NEAR(got.L, want.L, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

}  // namespace

// Swapping the colours flips the signs of the lightness, chroma and hue differences together, so
// the squares and the chroma-hue product stay the same. The tolerance matches the four decimals of
// the table. Pairs 10 and 11 show why it must be tight: b moves from 0.0010 to 0.0011, the hues
// become more than 180 degrees apart, the mean hue jumps from about 270 to about 90, and the
// difference goes from 7.1792 to 7.2195.
TEST(ColorVision, CIEDE2000MatchesTheSharmaTestPairsInBothOrders) {
  for (size_t i = 0; i < std::size(SHARMA); ++i) {
    const Pair& p = SHARMA[i];
    EXPECT_NEAR(CIEDE2000(p.x, p.y), p.difference, 1e-4) << "pair " << i + 1;
    EXPECT_NEAR(CIEDE2000(p.y, p.x), p.difference, 1e-4) << "pair " << i + 1 << ", swapped";
  }
  // Exact equality holds here because all three differences are exactly 0 before the square root.
  EXPECT_EQ(CIEDE2000({40, 10, -5}, {40, 10, -5}), 0);
}

// Normal vision uses the identity matrix, so this checks the sRGB decoding and the CIELAB
// conversion without any simulation. The primaries get a wider tolerance than black and white
// because their reference values are rounded to two decimals.
TEST(ColorVision, SRGBPrimariesHaveTheirKnownCielabValues) {
  ExpectLab(Seen({1, 1, 1, 1}), {100, 0, 0}, 0.01);
  ExpectLab(Seen({0, 0, 0, 1}), {0, 0, 0}, 0.01);
  ExpectLab(Seen({1, 0, 0, 1}), {53.24, 80.09, 67.20}, 0.02);
  ExpectLab(Seen({0, 1, 0, 1}), {87.73, -86.18, 83.18}, 0.02);
  ExpectLab(Seen({0, 0, 1, 1}), {32.30, 79.19, -107.86}, 0.02);
}

TEST(ColorVision, SimulationsKeepGreysAndMergeTheirConfusionColours) {
  // The loop includes normal vision, where the identity matrix makes this a plain decode and
  // encode round trip. For the others, 0.5 decodes to about 0.214 and is multiplied by row sums
  // that differ from 1 only in the sixth decimal; 1e-3 leaves room for that and for the conversion
  // to float.
  for (Vision vision : VISIONS) {
    engine::Color grey = Simulate({0.5f, 0.5f, 0.5f, 1}, vision);
    EXPECT_NEAR(grey.r, 0.5f, 1e-3) << NameOf(vision);
    EXPECT_NEAR(grey.g, 0.5f, 1e-3) << NameOf(vision);
    EXPECT_NEAR(grey.b, 0.5f, 1e-3) << NameOf(vision);
  }
  // Red and green that anyone else tells apart at once come close without red or green cones.
  engine::Color red{0.8f, 0.3f, 0.2f, 1}, green{0.45f, 0.5f, 0.1f, 1};
  // The difference in normal vision is the yardstick for both simulations. It must be large in
  // itself, or halving it would say little about colours that merge.
  double normal = CIEDE2000(Seen(red), Seen(green));
  EXPECT_GT(normal, 25);
  EXPECT_LT(CIEDE2000(Seen(red, Vision::Deuteranopia), Seen(green, Vision::Deuteranopia)), normal / 2);
  EXPECT_LT(CIEDE2000(Seen(red, Vision::Protanopia), Seen(green, Vision::Protanopia)), normal / 2);
  // Blue and green come close without blue cones.
  engine::Color blue{0.2f, 0.45f, 0.9f, 1}, teal{0.1f, 0.55f, 0.55f, 1};
  // Both colours go through the same simulation before they are compared; mixing visions would
  // measure the change of viewer as well as the change of colour.
  EXPECT_LT(CIEDE2000(Seen(blue, Vision::Tritanopia), Seen(teal, Vision::Tritanopia)),
            CIEDE2000(Seen(blue), Seen(teal)) / 2);
}
