// The curve of the path preview.
#include <gtest/gtest.h>

#include "engine/LineRenderer.h"
#include "engine/Scene.h"
#include "input/LinePointMarker.h"
#include "input/LineSmoother.h"

using engine::Vec3;

namespace {

TEST(LineSmootherTest, TheCurvePassesThroughEveryPointInOrder) {
  std::vector<Vec3> points{{0, 0}, {2, 3}, {5, 1}, {6, 6}};
  constexpr int samples = 5;
  std::vector<Vec3> curve = LineSmoother::Smooth(points, samples);
  ASSERT_EQ(curve.size(), 1 + 3 * samples);
  for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(curve[i * samples], points[i]) << "point " << i;
  // Between two points the curve moves on, never doubling back along x here.
  for (size_t i = 1; i < curve.size(); ++i) EXPECT_GT(curve[i].x, curve[i - 1].x) << "sample " << i;
}

TEST(LineSmootherTest, ItBendsSmoothlyRatherThanCuttingCorners) {
  std::vector<Vec3> curve = LineSmoother::Smooth({{0, 0}, {1, 1}, {2, 0}}, 2);
  ASSERT_EQ(curve.size(), 5u);
  // Halfway along the first span the curve lies above the straight chord to the peak,
  // and a symmetric corner gives a symmetric curve.
  EXPECT_GT(curve[1].y, 0.5f);
  EXPECT_FLOAT_EQ(curve[1].y, curve[3].y);
  EXPECT_FLOAT_EQ(curve[1].x + curve[3].x, 2);
}

TEST(LineSmootherTest, FewerThanTwoPointsAreReturnedAsTheyAre) {
  EXPECT_TRUE(LineSmoother::Smooth({}, 8).empty());
  EXPECT_EQ(LineSmoother::Smooth({{1, 2}}, 8), (std::vector<Vec3>{{1, 2}}));
}

TEST(LineSmootherTest, RebuildUsesTheMarkedChildrenOfTheLineInChildOrder) {
  engine::Scene scene;
  auto& object = scene.CreateGameObject("Line");
  auto& line = object.AddComponent<engine::LineRenderer>();
  auto& smoother = object.AddComponent<LineSmoother>();
  smoother.SetSamplesPerSegment(1);
  auto addChild = [&](const char* name, Vec3 at, bool marked) -> engine::GameObject& {
    auto& child = object.CreateChild(name);
    child.transform().SetLocalPosition(at);
    if (marked) child.AddComponent<LinePointMarker>();
    return child;
  };
  addChild("first", {0, 0}, true);
  addChild("decoration", {9, 9}, false);
  auto& gone = addChild("replaced", {7, 7}, true);
  addChild("second", {3, 0}, true);
  scene.Destroy(gone);
  smoother.Rebuild();
  EXPECT_EQ(smoother.Line(), &line) << "the line on its own object";
  EXPECT_EQ(line.positions, (std::vector<Vec3>{{0, 0}, {3, 0}}));
}

}  // namespace
