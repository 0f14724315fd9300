#pragma once
// A group's segments ready for contact tests: each segment's corners, edge normals and
// its own extents along them, computed once; and a box around all of a group's corners.
//
// Two pieces touch exactly when the plain separating-axes test says so
// (BotUtility::IsRectanglesIntersecting); the box only lets a piece skip a group whose
// corners all lie beyond one of its axes by more than rounding could bridge.
#include <array>
#include <vector>

#include "bot/BotUtility.h"
#include "bot/PathTrack.h"

namespace Quarnel::Bot::V3 {

class ContactPieces {
 public:
  struct Piece {
    BotUtility::Corners Corners;
    std::array<engine::Vec2, 4> Axes;
    std::array<BotUtility::Projection, 4> Extents;  // its own, along its own axes
    float Amount;
  };

  struct Box {
    float MinX, MaxX, MinY, MaxY;
    double FarX = 0, FarY = 0;  // the farthest |x| and |y| in the box, for the screen's margin
  };

  // A touching pair: piece `First` of one group, piece `Second` of the other.
  struct Touch {
    int First;
    int Second;
  };

  // Appends the group's pieces to `out` and returns the box around them.
  static Box Cut(const GroupModel::TrainShape& shape, const PathTrack& track, int fightersInSegment,
                 std::vector<Piece>& out);
  // Appends every touching pair of the two groups, in the order the pairs are met.
  static void Touches(const Piece* a, size_t aCount, const Box& aBox, const Piece* b, size_t bCount,
                      const Box& bBox, std::vector<Touch>& out);
  static bool IsTouching(const Piece& a, const Piece& b);
  // True only when the plain test would find `piece` apart from every piece in `box`.
  static bool IsCertainlyApart(const Piece& piece, const Box& box);
  // The same for every one of `count` pieces.
  static bool AreCertainlyApart(const Piece* pieces, size_t count, const Box& box);

 private:
  static bool IsApartAlong(const Piece& axes, const Piece& other, size_t edge);
  static Box Bounded(float minX, float maxX, float minY, float maxY);
};

}  // namespace Quarnel::Bot::V3
