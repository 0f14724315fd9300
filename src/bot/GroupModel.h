#pragma once
// One group of fighters on its way, as the planner sees it: a plain value, copied
// freely; only Path is shared between copies, and nothing writes to it.
//
// The snapshot fills one per live fighter group, in the order the group table returns
// them: Owner, Speed, Amount and Path as the group has them; Source and Target as
// indices in the bot's building array (-1 when a building is not there, which fails the
// calculation); TargetAmount 0 (a live group draws nothing more from its source);
// LastBurstTimestamp -1; then Init(StartTimestamp, (game clock - StartTimestamp) * Speed,
// the group's BurstDelay, the group's BurstWidth), which places its head by the time it
// has been under way.
#include <algorithm>
#include <memory>
#include <vector>

#include "battle/PlayerType.h"
#include "engine/Math.h"

namespace Quarnel::Bot::V3 {

// World points from source to target; shared, never written after creation.
using PathPoints = std::shared_ptr<const std::vector<engine::Vec3>>;

class GroupModel {
 public:
  // A piece of the group as a rectangle: Width along the heading, Height across it.
  struct Segment {
    engine::Vec2 Center;
    float Width = 0;
    float Height = 0;
    float Angle = 0;  // heading in degrees, counter-clockwise from +x
    float Amount = 0;
  };

  // A point at a travelled distance along the path, with the heading there.
  struct TracePoint {
    engine::Vec2 Center;
    float Angle = 0;
  };

  // What the segment cut reads from a group.
  struct TrainShape {
    float Amount = 0;
    float Speed = 0;
    float BurstDelay = 0;
    float SegmentLen = 0;
    float AccumulatedLen = 0;
  };

  PlayerType Owner = PlayerType::Neutral;
  float Speed = 0;
  float Amount = 0;
  PathPoints Path;
  int Target = 0;
  int Source = 0;
  float TargetAmount = 0;        // what the source still has to release into the group
  float LastBurstTimestamp = 0;  // state time of the source's last wave into the group
  float CreationTimestamp = 0;   // state time of a simulated send; live start time otherwise
  float SegmentLen = 0;          // the source's burst width: half a full segment's height
  float BurstDelay = 0;          // the source's pause between waves

  void Init(float timestamp, float path, float burstDelay, float segmentLen);
  void AccumPath(float path) { _accumulatedLen = std::min(_accumulatedLen + path, _maxLen); }
  bool IsReachedEnd() const { return _accumulatedLen >= _maxLen; }
  // The group as a train of rectangles, head first, segmentAmount fighters each.
  std::vector<Segment> GenerateSegments(int segmentAmount) const;

  float AccumulatedLen() const { return _accumulatedLen; }
  float MaxLen() const { return _maxLen; }

  // The point on the piece from `from` to `to` whose far end lies at running length
  // `total` along the path. Shared with the planner's own path walk so both agree.
  static TracePoint PointOnPiece(engine::Vec3 from, engine::Vec3 to, float total, float piece, float path);

  // Cuts a train of segments behind its head; `trace(distance)` gives a TracePoint.
  template <typename Trace>
  static void CutSegments(const TrainShape& shape, int segmentAmount, const Trace& trace, std::vector<Segment>& out);

 private:
  void CalculateMaxLen();
  TracePoint TracePath(float path) const;

  float _accumulatedLen = 0;  // distance travelled by the head
  float _maxLen = 0;          // length of Path
};

template <typename Trace>
void GroupModel::CutSegments(const TrainShape& shape, int segmentAmount, const Trace& trace,
                             std::vector<Segment>& out) {
  constexpr float WAVE = 5;  // fighters of one wave, which runs Speed * BurstDelay behind the previous one
  out.clear();
  if (segmentAmount < 1) return;  // nothing could ever be cut off
  float remaining = shape.Amount;
  float covered = 0;
  while (remaining > 0) {
    float rest = std::max(remaining - static_cast<float>(segmentAmount), 0.f);
    float amount = remaining - rest;
    if (!(amount > 0)) break;  // too large to count down in single precision
    Segment segment;
    segment.Width = shape.Speed * shape.BurstDelay * (amount / WAVE);
    segment.Height = 2 * shape.SegmentLen * (std::min(amount, WAVE) / WAVE);
    TracePoint point = trace(std::max(shape.AccumulatedLen - covered, 0.f));
    segment.Center = point.Center;
    segment.Angle = point.Angle;
    segment.Amount = amount;
    out.push_back(segment);
    covered += segment.Width;
    remaining = rest;
  }
}

}  // namespace Quarnel::Bot::V3
