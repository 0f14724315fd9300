#include <gtest/gtest.h>

#include "bot/GroupModel.h"

namespace {

using Quarnel::Bot::V3::GroupModel;
using Quarnel::Bot::V3::PathPoints;

PathPoints Points(std::vector<engine::Vec3> points) {
  return std::make_shared<const std::vector<engine::Vec3>>(std::move(points));
}

// Speed 2 and bursts of 0.25 s: waves lie 0.5 apart, a full segment of 10 is 1 long.
GroupModel GroupOnLine(float amount, float travelled) {
  GroupModel g;
  g.Speed = 2;
  g.Amount = amount;
  g.Path = Points({{0, 0, 0}, {20, 0, 0}});
  g.Init(0, travelled, 0.25f, 0.5f);
  return g;
}

TEST(GroupModelSegments, CutsFullSegmentsHeadFirstAndANarrowTail) {
  GroupModel g = GroupOnLine(23, 10);
  auto segments = g.GenerateSegments(10);
  ASSERT_EQ(segments.size(), 3u);
  float speedTimesDelay = 2 * 0.25f;
  float amounts[] = {10, 10, 3};
  // One wave is 5 fighters, so the 3 in the tail are 3/5 of a wave: 0.6 in width, and 2 * 3/5 =
  // 1.2 in height where a full wave has 2.
  float widths[] = {2 * speedTimesDelay, 2 * speedTimesDelay, 0.6f * speedTimesDelay};
  float heights[] = {2 * 0.5f, 2 * 0.5f, 1.2f * 0.5f};
  // Each full segment is 2 waves 0.5 apart, so the centres step back by 1 from the head at 10.
  float centres[] = {10, 9, 8};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(segments[i].Amount, amounts[i]);
    EXPECT_FLOAT_EQ(segments[i].Width, widths[i]);
    EXPECT_FLOAT_EQ(segments[i].Height, heights[i]);
    EXPECT_FLOAT_EQ(segments[i].Center.x, centres[i]);
    EXPECT_FLOAT_EQ(segments[i].Center.y, 0);
    EXPECT_FLOAT_EQ(segments[i].Angle, 0);
  }
}

TEST(GroupModelSegments, SmallSegmentsAreAllNarrowerThanAFullWave) {
  GroupModel g = GroupOnLine(7, 10);
  auto segments = g.GenerateSegments(3);
  ASSERT_EQ(segments.size(), 3u);
  float amounts[] = {3, 3, 1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(segments[i].Amount, amounts[i]);
    // The height follows the share of a wave of 5: 3 fighters give 0.6 and 1 gives 0.2.
    EXPECT_FLOAT_EQ(segments[i].Height, 2 * 0.5f * amounts[i] / 5);
    EXPECT_LT(segments[i].Height, 2 * 0.5f);
  }
}

TEST(GroupModelSegments, SegmentsBehindThePathStartSitAtTheStart) {
  GroupModel g = GroupOnLine(30, 0.5f);
  auto segments = g.GenerateSegments(10);
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_FLOAT_EQ(segments[0].Center.x, 0.5f);
  // Unclamped, the second and third would lie at -0.5 and -1.5, before the path begins.
  EXPECT_FLOAT_EQ(segments[1].Center.x, 0);
  EXPECT_FLOAT_EQ(segments[2].Center.x, 0);
}

TEST(GroupModelSegments, NoFightersOrNoSegmentSizeGiveNoSegments) {
  EXPECT_TRUE(GroupOnLine(0, 5).GenerateSegments(10).empty());
  EXPECT_TRUE(GroupOnLine(-3, 5).GenerateSegments(10).empty());
  EXPECT_TRUE(GroupOnLine(12, 5).GenerateSegments(0).empty());
}

TEST(GroupModelTrace, FollowsABentPathAndItsHeading) {
  GroupModel g;
  g.Speed = 4;
  g.Amount = 5;
  g.Path = Points({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  // 10 of the 15 use up the first piece, which leaves the head 5 up the second, heading 90
  // degrees.
  g.Init(0, 15, 0.25f, 0.5f);
  auto head = g.GenerateSegments(10);
  ASSERT_EQ(head.size(), 1u);
  EXPECT_FLOAT_EQ(head[0].Center.x, 10);
  EXPECT_FLOAT_EQ(head[0].Center.y, 5);
  EXPECT_FLOAT_EQ(head[0].Angle, 90);

  GroupModel onFirstPiece = g;
  onFirstPiece.Init(0, 4, 0.25f, 0.5f);
  auto first = onFirstPiece.GenerateSegments(10);
  EXPECT_FLOAT_EQ(first[0].Center.x, 4);
  EXPECT_FLOAT_EQ(first[0].Angle, 0);
}

TEST(GroupModelTrace, AtTheEndThereIsNoDirectionLeft) {
  GroupModel g = GroupOnLine(5, 20);
  auto segments = g.GenerateSegments(10);
  EXPECT_FLOAT_EQ(segments[0].Center.x, 20);
  EXPECT_FLOAT_EQ(segments[0].Angle, 0);

  GroupModel backwards = g;
  backwards.Path = Points({{20, 0, 0}, {0, 0, 0}});
  // One short of the end there is still some path ahead, so the heading is that of the path, 180
  // degrees.
  backwards.Init(0, 19, 0.25f, 0.5f);
  EXPECT_FLOAT_EQ(backwards.GenerateSegments(10)[0].Angle, 180);
}

TEST(GroupModelTrace, ZeroLengthPiecesDoNotPoisonThePoint) {
  GroupModel g;
  g.Speed = 2;
  g.Amount = 5;
  // The first piece has length 0; dividing by it would turn the point into NaN, which no float
  // comparison accepts.
  g.Path = Points({{3, 3, 0}, {3, 3, 0}, {6, 3, 0}});
  g.Init(0, 0, 0.25f, 0.5f);
  auto segments = g.GenerateSegments(10);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_FLOAT_EQ(segments[0].Center.x, 3);
  EXPECT_FLOAT_EQ(segments[0].Center.y, 3);
}

TEST(GroupModelTravel, InitAndAccumStopAtTheEnd) {
  GroupModel g = GroupOnLine(5, 25);
  EXPECT_FLOAT_EQ(g.MaxLen(), 20);
  EXPECT_FLOAT_EQ(g.AccumulatedLen(), 20);
  EXPECT_TRUE(g.IsReachedEnd());

  GroupModel walking = GroupOnLine(5, 0);
  EXPECT_FALSE(walking.IsReachedEnd());
  walking.AccumPath(19.5f);
  EXPECT_FALSE(walking.IsReachedEnd());
  walking.AccumPath(3);
  EXPECT_FLOAT_EQ(walking.AccumulatedLen(), 20);
  EXPECT_TRUE(walking.IsReachedEnd());
}

TEST(GroupModelTravel, InitSetsTheTimingFields) {
  GroupModel g = GroupOnLine(5, 0);
  // Four different values, so that two arguments swapped inside Init would show.
  g.Init(3.5f, 2, 0.75f, 1.25f);
  EXPECT_FLOAT_EQ(g.CreationTimestamp, 3.5f);
  EXPECT_FLOAT_EQ(g.BurstDelay, 0.75f);
  EXPECT_FLOAT_EQ(g.SegmentLen, 1.25f);
  EXPECT_FLOAT_EQ(g.AccumulatedLen(), 2);
}

TEST(GroupModelCopy, CopiesShareOnlyThePath) {
  GroupModel original = GroupOnLine(8, 4);
  GroupModel copy = original;
  copy.Amount = 1;
  copy.AccumPath(5);
  EXPECT_FLOAT_EQ(original.Amount, 8);
  EXPECT_FLOAT_EQ(original.AccumulatedLen(), 4);
  EXPECT_EQ(copy.Path.get(), original.Path.get());
}

}  // namespace
