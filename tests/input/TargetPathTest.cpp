// The path preview: nodes handled over time, every few becoming a marker of the line.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/LineRenderer.h"
#include "input/LinePointMarker.h"
#include "input/LineSmoother.h"
#include "input/TargetPath.h"

using namespace inputtest;
using engine::Vec3;

namespace {

// Node i runs from (i, 0) to (i, 2). Markers sit at the middle of a node, so tests expect them at
// (i, 1).
PathArray StraightPath(int nodes) {
  std::vector<PathNode> path;
  for (int i = 0; i < nodes; ++i) {
    float x = static_cast<float>(i);
    path.push_back({{x, 0, 0}, {x, 2, 0}, {}});
  }
  return std::make_shared<const std::vector<PathNode>>(std::move(path));
}

class TargetPathTest : public InputFixture {
 protected:
  TargetPathTest() {
    auto tree = std::make_unique<engine::GameObject>("Preview");
    // The tree is built in full before the scene adopts it. The raw pointers stay valid, as only
    // ownership moves.
    path = &tree->AddComponent<TargetPath>();
    auto& lineObject = tree->CreateChild("Line");
    line = &lineObject.AddComponent<engine::LineRenderer>();
    // The smoother sits on the line's own object, where it finds both the renderer and the marker
    // children.
    lineObject.AddComponent<LineSmoother>();
    path->SetLineRenderer(engine::Ref<engine::LineRenderer>(*line));
    scene.Adopt(std::move(tree), nullptr, &container);
    Step();
  }

  // A destroyed marker remains a child until the end of the frame, so those queued for destruction
  // are skipped. The result is in child order, which is the order of the curve.
  std::vector<Vec3> Markers() const {
    std::vector<Vec3> markers;
    for (auto& child : line->gameObject().children())
      if (!child->destroyQueued() && child->GetComponent<LinePointMarker>())
        markers.push_back(child->transform().position());
    return markers;
  }

  TargetPath* path = nullptr;
  engine::LineRenderer* line = nullptr;
};

TEST_F(TargetPathTest, TenNodesAreDrawnOverASecondWithPointsAtNodesZeroFourEightAndNine) {
  path->Visualize(StraightPath(10));
  EXPECT_TRUE(line->enabled());
  // Frame at which each marker appears: node i is due at (i + 1) * 0.1 s.
  struct Due {
    int frame;
    size_t markers;
  };
  int frame = 0;
  // At 64 frames a second node 0 is due at 6.4 frames, node 4 at 32, node 8 at 57.6 and node 9 at
  // 64, each rounded up to a whole frame. Every fourth node gets a marker, and so does the last.
  for (Due due : {Due{7, 1}, Due{32, 2}, Due{58, 3}, Due{64, 4}}) {
    // Stops one frame short of the due one, so that a marker that comes early fails as well as one
    // that comes late.
    Step(due.frame - 1 - frame);
    EXPECT_EQ(Markers().size(), due.markers - 1) << "frame " << due.frame - 1;
    Step();
    EXPECT_EQ(Markers().size(), due.markers) << "frame " << due.frame;
    frame = due.frame;
  }
  EXPECT_EQ(Markers(), (std::vector<Vec3>{{0, 1}, {4, 1}, {8, 1}, {9, 1}}));
  EXPECT_FALSE(path->IsDrawing());
  // Four markers make three spans, each adding its samples to the first point.
  ASSERT_EQ(line->positionCount(), 1 + 3 * LineSmoother::DEFAULT_SAMPLES_PER_SEGMENT);
  EXPECT_EQ(line->positions.front(), (Vec3{0, 1}));
  EXPECT_EQ(line->positions.back(), (Vec3{9, 1}));
  for (const Vec3& p : line->positions) EXPECT_FLOAT_EQ(p.y, 1) << "a straight path stays straight";
}

TEST_F(TargetPathTest, DrawingAgainReplacesTheOldPoints) {
  path->Visualize(StraightPath(10));
  // 40 frames are past node 4 at frame 32 but short of node 8 at 58, so two markers are out.
  Step(40);
  ASSERT_EQ(Markers().size(), 2u);
  path->Visualize(StraightPath(3));
  EXPECT_TRUE(Markers().empty()) << "the old markers are gone from the line at once";
  EXPECT_EQ(line->positionCount(), 0);
  Step(64);
  // With three nodes only node 0 falls on a fourth one, and node 2 is marked for being the last.
  EXPECT_EQ(Markers(), (std::vector<Vec3>{{0, 1}, {2, 1}}));
  EXPECT_EQ(line->gameObject().children().size(), 2u) << "and destroyed by the end of the frame";
}

TEST_F(TargetPathTest, HideStopsDrawingAndClearsTheLineButKeepsThePoints) {
  path->Visualize(StraightPath(10));
  Step(40);
  path->Hide();
  EXPECT_FALSE(path->IsDrawing());
  EXPECT_FALSE(line->enabled());
  EXPECT_EQ(line->positionCount(), 0);
  // The third marker was due at frame 58, so these 64 frames would show it if drawing went on.
  Step(64);
  EXPECT_EQ(Markers().size(), 2u);
}

TEST_F(TargetPathTest, VisualizeDrawsTheSourcesPathToTheTarget) {
  Building& from = AddBuilding("From", {-3, 0}, PlayerType::First);
  Building& to = AddBuilding("To", {3, 0}, PlayerType::Second);
  Step();
  PathArray expected = from.GetPath(to);
  ASSERT_GE(expected->size(), 2u);
  path->Visualize(from, to);
  Step(64);
  std::vector<Vec3> markers = Markers();
  ASSERT_FALSE(markers.empty());
  // The first and the last node are always marked, so the ends can be checked without knowing how
  // many nodes the path has.
  EXPECT_EQ(markers.front(), expected->front().GetPointByStep(0.5f));
  EXPECT_EQ(markers.back(), expected->back().GetPointByStep(0.5f));
}

}  // namespace
