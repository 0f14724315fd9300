#pragma once
// Hostile groups that touch destroy each other: every segment of a group loses the
// whole strength of a hostile group for each of that group's segments it touches.
// All groups fight from the same positions and amounts; the results land together.
//
// Each segment's corners, edge normals and own extents along them are computed once
// per step rather than once per pair; each pair of hostile groups is tested once for
// both sides (touching is symmetric, and each segment still takes its losses in the
// order of the other groups); and a segment skips a hostile group whose bounding box
// lies beyond one of its axes by more than rounding could bridge. The answers are those
// of the plain separating-axes test.
#include <array>
#include <vector>

#include "bot/BotUtility.h"
#include "bot/SimulatedGroup.h"

namespace Quarnel::Bot::V3 {

class ContactResolver {
 public:
  void Resolve(std::vector<SimulatedGroup>& groups, int fightersInSegment);

 private:
  struct Piece {
    BotUtility::Corners Corners;
    std::array<engine::Vec2, 4> Axes;
    std::array<BotUtility::Projection, 4> Extents;  // its own, along its own axes
    float Amount;
  };

  // Every corner of a group's pieces.
  struct Box {
    float MinX, MaxX, MinY, MaxY;
  };

  void Cut(const SimulatedGroup& group, int fightersInSegment, std::vector<Piece>& out, Box& box);
  void Fight(const std::vector<SimulatedGroup>& groups, size_t a, size_t b);
  static bool IsTouching(const Piece& a, const Piece& b);
  static bool IsApartAlongAxesOf(const Piece& axes, const Piece& other);
  static bool IsCertainlyApart(const Piece& piece, const Box& box);

  std::vector<GroupModel::Segment> _segments;
  std::vector<std::vector<Piece>> _pieces;  // per group
  std::vector<Box> _boxes;                  // per group
  std::vector<std::vector<float>> _left;  // per group, per piece: fighters left
};

}  // namespace Quarnel::Bot::V3
