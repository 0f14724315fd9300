// The one-finger rule both frontends feed their pointer events through.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"
#include "frontend/draw/DrivingPointer.h"
#include "frontend/draw/PauseLatch.h"

namespace frontendtest {
namespace {

using draw::DrivingPointer;
using Phase = DrivingPointer::Phase;
constexpr int64_t MOUSE = DrivingPointer::MOUSE;

struct PointerEvent {
  int64_t pointer;
  Phase phase;
  float x;
};

// What finger 0 did in a frame: none, or down / moved / up at x.
struct FingerSeen {
  bool any = false;
  bool down = false, up = false;
  float x = 0;
  bool operator==(const FingerSeen&) const = default;
};

struct PointerCase {
  const char* name;
  std::vector<PointerEvent> events;  // one frame each
  // Needs exactly one entry per event, since Play records a frame for each and the two vectors are
  // compared whole.
  std::vector<FingerSeen> frames;
};

// Feeds one event, steps the scene once and records the finger, so an ignored event still yields a
// frame. That frame shows the driving finger held where it was: in "a second finger", pointer 4
// reports 9, 8 and 7 while x stays 1.
std::vector<FingerSeen> Play(const std::vector<PointerEvent>& events) {
  engine::Scene scene;
  DrivingPointer pointer;
  std::vector<FingerSeen> frames;
  for (const auto& e : events) {
    pointer.Feed(scene, e.pointer, e.phase, {e.x, 0});
    scene.Step(0.016f);
    const auto& fingers = scene.input().Fingers();
    EXPECT_LE(fingers.size(), 1u);
    FingerSeen seen;
    if (!fingers.empty()) {
      EXPECT_EQ(fingers[0].index, 0);
      seen = {true, fingers[0].down, fingers[0].up, fingers[0].screenPosition.x};
    }
    frames.push_back(seen);
  }
  return frames;
}

constexpr FingerSeen NONE{};
FingerSeen Down(float x) { return {true, true, false, x}; }
FingerSeen Moved(float x) { return {true, false, false, x}; }
FingerSeen Up(float x) { return {true, false, true, x}; }

// Mouse and touch follow the same rule, whichever came first: a pointer that is not driving
// changes neither the position nor the flags. The last case shows that a lift frees the place, so
// pointer 4 gets a fresh Down at 5.
TEST(DrivingPointerTest, TheFirstPointerDownDrivesUntilItLifts) {
  const std::vector<PointerCase> cases = {
      {"a drag", {{3, Phase::Down, 1}, {3, Phase::Move, 2}, {3, Phase::Up, 3}}, {Down(1), Moved(2), Up(3)}},
      {"moves and lifts of nothing down", {{3, Phase::Move, 1}, {MOUSE, Phase::Up, 2}}, {NONE, NONE}},
      {"a second finger",
       {{3, Phase::Down, 1}, {4, Phase::Down, 9}, {4, Phase::Move, 8}, {4, Phase::Up, 7}, {3, Phase::Up, 2}},
       {Down(1), Moved(1), Moved(1), Moved(1), Up(2)}},
      {"the mouse during a touch", {{3, Phase::Down, 1}, {MOUSE, Phase::Down, 9}, {MOUSE, Phase::Up, 9}},
       {Down(1), Moved(1), Moved(1)}},
      {"a touch during the mouse", {{MOUSE, Phase::Down, 1}, {5, Phase::Down, 9}, {MOUSE, Phase::Up, 2}},
       {Down(1), Moved(1), Up(2)}},
      {"the next pointer after a lift", {{3, Phase::Down, 1}, {3, Phase::Up, 1}, {4, Phase::Down, 5}},
       {Down(1), Up(1), Down(5)}},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    EXPECT_EQ(Play(item.events), item.frames);
  }
}

TEST(PauseLatchTest, AChangeIsTakenOnceAndARepeatIsNoChange) {
  draw::PauseLatch latch;
  // Starts as true so that the checks below show Take writing the current state even when it
  // returns false.
  bool paused = true;
  EXPECT_FALSE(latch.Take(paused));
  EXPECT_FALSE(paused);
  latch.Set(true);
  // Two equal calls leave one change to collect: the first Take after them returns true, the next
  // one false.
  latch.Set(true);
  EXPECT_TRUE(latch.Take(paused));
  EXPECT_TRUE(paused);
  EXPECT_FALSE(latch.Take(paused));
  latch.Set(false);
  latch.Set(true);  // back before the loop looked: the flag is still raised, the state is the same
  EXPECT_TRUE(latch.Take(paused));
  EXPECT_TRUE(paused);
}

}  // namespace
}  // namespace frontendtest
