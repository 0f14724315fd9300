// A framing fitted to the screen's shape: the authored one upright, the wide one on its
// side, in between never less than the authored width.
#include <gtest/gtest.h>

#include "match/CameraSettings.h"

TEST(CameraSettings, TheFramingMovesTowardsTheWideOneAsTheScreenWidens) {
  const CameraSettings authored{{0, 2, -10}, 8, {0, 0, -10}, 6};
  struct Case {
    float aspect;
    float size;
    float y;
  };
  const Case cases[] = {
      {9.f / 16, 8, 2},   // the reference screen
      {0.5f, 8, 2},       // narrower: as authored
      {0.65f, 8 * (9.f / 16) / 0.65f, 2 - 2 * (8 - 8 * (9.f / 16) / 0.65f) / 2},  // the authored width still binds
      {1.f, 6, 0},        // the wide framing shows more than the authored width already
      {16.f / 9, 6, 0},
  };
  for (const auto& c : cases) {
    CameraSettings fitted = authored.ForAspect(c.aspect);
    EXPECT_FLOAT_EQ(fitted.Size, c.size) << c.aspect;
    EXPECT_NEAR(fitted.Position.y, c.y, 1e-5f) << c.aspect;
    if (c.aspect >= CameraSettings::REFERENCE_ASPECT) {
      EXPECT_GE(2 * fitted.Size * c.aspect, 2 * authored.Size * (9.f / 16) - 1e-4f) << "never narrower than authored";
    }
  }
}

TEST(CameraSettings, WithoutAWideFramingEveryScreenGetsTheAuthoredOne) {
  const CameraSettings authored{{1, 2, -10}, 8};
  for (float aspect : {0.5f, 1.f, 16.f / 9}) {
    EXPECT_FLOAT_EQ(authored.ForAspect(aspect).Size, 8);
    EXPECT_EQ(authored.ForAspect(aspect).Position, authored.Position);
  }
}
