#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "bot/BotUtility.h"

namespace {

using Quarnel::Bot::V3::BotUtility;
using Quarnel::Bot::V3::GroupModel;
using engine::Vec2;

GroupModel::Segment Rect(Vec2 center, float width, float height, float angle = 0) {
  GroupModel::Segment s;
  s.Center = center;
  s.Width = width;
  s.Height = height;
  s.Angle = angle;
  return s;
}

TEST(BotUtilityBounds, CornersRunFromTopLeftClockwise) {
  auto c = BotUtility::CalculateBounds({10, 20}, 4, 2, 0);
  EXPECT_EQ(c[0], (Vec2{8, 21}));
  EXPECT_EQ(c[1], (Vec2{12, 21}));
  EXPECT_EQ(c[2], (Vec2{12, 19}));
  EXPECT_EQ(c[3], (Vec2{8, 19}));
}

TEST(BotUtilityBounds, AQuarterTurnSwapsTheExtents) {
  auto c = BotUtility::CalculateBounds({0, 0}, 4, 2, 90);
  for (const Vec2& p : c) {
    EXPECT_NEAR(std::fabs(p.x), 1, 1e-5);
    EXPECT_NEAR(std::fabs(p.y), 2, 1e-5);
  }
  EXPECT_NEAR(c[0].x, -1, 1e-5);  // (-2, 1) turned counter-clockwise
  EXPECT_NEAR(c[0].y, -2, 1e-5);
}

TEST(BotUtilityRectangles, TouchingCountsAndAGapDoesNot) {
  struct Case {
    Vec2 Other;
    float Angle;
    bool Intersects;
  };
  const Case cases[] = {
      {{0, 0}, 0, true},     // the same rectangle
      {{2, 0}, 0, true},     // edges touch
      {{2.01f, 0}, 0, false},
      {{0, -2}, 0, true},
      {{0, -2.01f}, 0, false},
      {{1.9f, 1.9f}, 0, true},  // corners overlap
      {{2.01f, 2.01f}, 0, false},
      {{2.3f, 0}, 45, true},   // a diamond reaching in with its corner
      {{2.5f, 0}, 45, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Other.x << "," << c.Other.y << " at " << c.Angle);
    auto a = Rect({0, 0}, 2, 2);
    auto b = Rect(c.Other, 2, 2, c.Angle);
    EXPECT_EQ(BotUtility::IsSegmentIntersectSegment(a, b), c.Intersects);
    EXPECT_EQ(BotUtility::IsSegmentIntersectSegment(b, a), c.Intersects);
  }
}

TEST(BotUtilityRectangles, ARotatedSegmentCoversItsSwappedExtents) {
  auto upright = Rect({0, 0}, 4, 2, 90);  // 2 along x, 4 along y
  EXPECT_TRUE(BotUtility::IsSegmentIntersectSegment(upright, Rect({0, 2.9f}, 2, 2)));
  EXPECT_FALSE(BotUtility::IsSegmentIntersectSegment(upright, Rect({0, 3.1f}, 2, 2)));
  EXPECT_TRUE(BotUtility::IsSegmentIntersectSegment(upright, Rect({1.9f, 0}, 2, 2)));
  EXPECT_FALSE(BotUtility::IsSegmentIntersectSegment(upright, Rect({2.1f, 0}, 2, 2)));
}

TEST(BotUtilityCircle, HitsAreInclusive) {
  struct Case {
    Vec2 Center;
    float Radius;
    bool Hits;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, 0, true},  // centre inside, whatever the radius
      {{1, 0}, 0, true},        // centre on an edge
      {{2, 0}, 1, true},        // 1 outside the middle of an edge
      {{2.001f, 0}, 1, false},
      {{0, -2}, 1, true},
      {{2, 2}, 1.4143f, true},  // reaching a corner
      {{2, 2}, 1.414f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Center.x << "," << c.Center.y << " r " << c.Radius);
    EXPECT_EQ(BotUtility::IsSegmentIntersectCircle(c.Center, c.Radius, Rect({0, 0}, 2, 2)), c.Hits);
  }
}

TEST(BotUtilityCircle, AFlatSegmentIsTestedByItsEdgesAndEnds) {
  auto flat = Rect({0, 0}, 0, 2);  // two edges collapse into points
  EXPECT_TRUE(BotUtility::IsSegmentIntersectCircle({0, 1.5f}, 0.5f, flat));
  EXPECT_FALSE(BotUtility::IsSegmentIntersectCircle({0, 1.6f}, 0.5f, flat));
}

// The quick distance test may only ever rule out what the exact test rules out, and it
// must rule out circles that are plainly far away.
TEST(BotUtilityCircle, TheDistanceScreenNeverRulesOutAHit) {
  std::mt19937 rng(11);
  auto real = [&rng](float min, float max) { return std::uniform_real_distribution<float>(min, max)(rng); };
  int ruledOut = 0;
  for (int i = 0; i < 20000; ++i) {
    GroupModel::Segment s = Rect({real(-20, 20), real(-20, 20)}, real(0, 6), real(0, 3), real(-180, 180));
    Vec2 centre{real(-25, 25), real(-25, 25)};
    float radius = i % 7 == 0 ? 0 : real(-1, 8);
    if (!BotUtility::IsCertainlyOutsideCircle(centre, radius, s)) continue;
    ++ruledOut;
    ASSERT_FALSE(BotUtility::IsSegmentIntersectCircle(centre, radius, s)) << "case " << i;
  }
  EXPECT_GT(ruledOut, 10000);
  EXPECT_TRUE(BotUtility::IsCertainlyOutsideCircle({10, 0}, 1, Rect({0, 0}, 2, 2)));
  EXPECT_FALSE(BotUtility::IsCertainlyOutsideCircle({2.3f, 0}, 1, Rect({0, 0}, 2, 2)));   // near: ask the exact test
  EXPECT_FALSE(BotUtility::IsCertainlyOutsideCircle({0.5f, 0}, -5, Rect({0, 0}, 2, 2)));  // inside, whatever the radius
  EXPECT_FALSE(BotUtility::IsCertainlyOutsideCircle({NAN, 0}, 1, Rect({0, 0}, 2, 2)));
}

// Segments centred anywhere on a path (as a group's segments are), no larger than the
// bound: wherever the path screen rules a circle out, the segment screen does too.
TEST(BotUtilityCircle, ThePathScreenRulesOutOnlyWhatEverySegmentScreenDoes) {
  std::mt19937 rng(5);
  auto real = [&rng](float min, float max) { return std::uniform_real_distribution<float>(min, max)(rng); };
  int ruledOut = 0;
  for (int i = 0; i < 3000; ++i) {
    std::vector<engine::Vec3> path;
    for (int p = 0, n = 1 + i % 4; p < n; ++p) path.push_back({real(-20, 20), real(-20, 20), 0});
    float maxWidth = real(0, 5), maxHeight = real(0, 3);
    Vec2 centre{real(-25, 25), real(-25, 25)};
    float radius = real(0, 6);
    if (!BotUtility::IsPathCertainlyOutsideCircle(centre, radius, path, maxWidth, maxHeight)) continue;
    ++ruledOut;
    for (int k = 0; k < 20; ++k) {
      size_t piece = path.size() == 1 ? 0 : 1 + static_cast<size_t>(k) % (path.size() - 1);
      engine::Vec3 from = path[piece == 0 ? 0 : piece - 1], to = path[piece];
      engine::Vec3 at = from + (to - from) * real(0, 1);
      GroupModel::Segment s = Rect(at.xy(), real(0, maxWidth), real(0, maxHeight), real(-180, 180));
      ASSERT_TRUE(BotUtility::IsCertainlyOutsideCircle(centre, real(0, radius), s)) << "case " << i;
    }
  }
  EXPECT_GT(ruledOut, 500);
  std::vector<engine::Vec3> line{{0, 0, 0}, {10, 0, 0}};
  EXPECT_TRUE(BotUtility::IsPathCertainlyOutsideCircle({5, 8}, 2, line, 1, 1));
  EXPECT_FALSE(BotUtility::IsPathCertainlyOutsideCircle({5, 2.5f}, 2, line, 1, 1));  // a corner may reach
  EXPECT_FALSE(BotUtility::IsPathCertainlyOutsideCircle({5, 8}, 2, {}, 1, 1));        // no path: no answer
  EXPECT_FALSE(BotUtility::IsPathCertainlyOutsideCircle({NAN, 8}, 2, line, 1, 1));
}

TEST(BotUtilityLine, OnlyTheSegmentCountsNotTheWholeLine) {
  EXPECT_TRUE(BotUtility::IsLineIntersectCircle({0.5f, 0.5f}, 0.5f, {0, 0}, {1, 0}));
  EXPECT_FALSE(BotUtility::IsLineIntersectCircle({0.5f, 0.51f}, 0.5f, {0, 0}, {1, 0}));
  // The line passes at 0.5 but the foot lies beyond the end; the end is too far.
  EXPECT_FALSE(BotUtility::IsLineIntersectCircle({3, 0.5f}, 1, {0, 0}, {1, 0}));
  EXPECT_TRUE(BotUtility::IsLineIntersectCircle({2, 0}, 1, {0, 0}, {1, 0}));  // the end, inclusive
}

TEST(BotUtilityLine, APointEdgeIsTestedByItsEndsAlone) {
  EXPECT_TRUE(BotUtility::IsLineIntersectCircle({1, 0}, 1, {0, 0}, {0, 0}));
  EXPECT_FALSE(BotUtility::IsLineIntersectCircle({1, 0}, 0.99f, {0, 0}, {0, 0}));
}

TEST(BotUtilityLine, TheFootTestToleratesRounding) {
  // A long diagonal edge: the foot's distances sum to the length only up to rounding.
  Vec2 p1{-1000.3f, -999.7f};
  Vec2 p2{1000.1f, 1000.9f};
  Vec2 foot = Vec2::Lerp(p1, p2, 0.37f);
  Vec2 normal = Vec2{-(p2.y - p1.y), p2.x - p1.x}.Normalized();
  EXPECT_TRUE(BotUtility::IsLineIntersectCircle(foot + normal * 0.5f, 0.5001f, p1, p2));
  EXPECT_FALSE(BotUtility::IsLineIntersectCircle(foot + normal * 0.5f, 0.49f, p1, p2));
}

TEST(BotUtilityPoint, EdgesAreInside) {
  auto square = BotUtility::CalculateBounds({0, 0}, 2, 2, 0);
  EXPECT_TRUE(BotUtility::IsPointInRectangle({1, 1}, square));
  EXPECT_TRUE(BotUtility::IsPointInRectangle({-1, 0.5f}, square));
  EXPECT_FALSE(BotUtility::IsPointInRectangle({1.01f, 0}, square));
  EXPECT_FALSE(BotUtility::IsPointInRectangle({0, -1.01f}, square));

  auto turned = BotUtility::CalculateBounds({0, 0}, 2, 2, 30);
  EXPECT_TRUE(BotUtility::IsPointInRectangle({0, 0}, turned));
  EXPECT_TRUE(BotUtility::IsPointInRectangle(turned[1] * 0.99f, turned));
  EXPECT_FALSE(BotUtility::IsPointInRectangle(turned[1] * 1.01f, turned));
}

}  // namespace
