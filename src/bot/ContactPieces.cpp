#include "bot/ContactPieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quarnel::Bot::V3 {

namespace {
// A projection n.x * c.x + n.y * c.y in single precision is off the exact value by at
// most two roundings of its terms; four is the margin.
constexpr double PROJECTION_ERROR = 1.0 / (1 << 22);
// Below this many pieces the box screen costs more than it saves.
constexpr size_t SCREEN_FROM = 3;
}  // namespace

ContactPieces::Box ContactPieces::Cut(const GroupModel::TrainShape& shape, const PathTrack& track,
                                      int fightersInSegment, std::vector<Piece>& out) {
  thread_local std::vector<GroupModel::Segment> segments;
  GroupModel::CutSegments(shape, fightersInSegment, [&track](float path) { return track.TracePath(path); },
                          segments);
  constexpr float INF = std::numeric_limits<float>::infinity();
  Box box{INF, -INF, INF, -INF};
  for (const GroupModel::Segment& s : segments) {
    Piece piece;
    piece.Corners = BotUtility::Polygon(s).Points();
    for (size_t e = 0; e < piece.Axes.size(); ++e) {
      piece.Axes[e] = BotUtility::EdgeAxis(piece.Corners, e);
      piece.Extents[e] = BotUtility::Project(piece.Corners, piece.Axes[e]);
    }
    piece.Amount = s.Amount;
    for (engine::Vec2 c : piece.Corners)
      box = {std::min(box.MinX, c.x), std::max(box.MaxX, c.x), std::min(box.MinY, c.y), std::max(box.MaxY, c.y)};
    out.push_back(piece);
  }
  // A corner that is not a number is in no box: then the box bounds nothing.
  for (size_t i = out.size() - segments.size(); i < out.size(); ++i)
    for (engine::Vec2 c : out[i].Corners)
      if (!std::isfinite(c.x) || !std::isfinite(c.y)) return Bounded(-INF, INF, -INF, INF);
  return Bounded(box.MinX, box.MaxX, box.MinY, box.MaxY);
}

ContactPieces::Box ContactPieces::Bounded(float minX, float maxX, float minY, float maxY) {
  double farX = std::max(std::fabs(static_cast<double>(minX)), std::fabs(static_cast<double>(maxX)));
  double farY = std::max(std::fabs(static_cast<double>(minY)), std::fabs(static_cast<double>(maxY)));
  return {minX, maxX, minY, maxY, farX, farY};
}

void ContactPieces::Touches(const Piece* a, size_t aCount, const Box& aBox, const Piece* b, size_t bCount,
                            const Box& bBox, std::vector<Touch>& out) {
  if (aCount == 0 || bCount == 0) return;
  bool screenA = bCount >= SCREEN_FROM;
  bool screenB = aCount >= SCREEN_FROM;
  for (size_t s = 0; s < aCount; ++s) {
    if (screenA && IsCertainlyApart(a[s], bBox)) continue;
    for (size_t u = 0; u < bCount; ++u) {
      if (screenB && IsCertainlyApart(b[u], aBox)) continue;
      if (IsTouching(a[s], b[u])) out.push_back({static_cast<int>(s), static_cast<int>(u)});
    }
  }
}

// The order of the axes does not change the answer, only how soon a gap is found. Edges
// 2 and 3 of a piece lie almost along 0 and 1, so both pieces' first two go first.
bool ContactPieces::IsTouching(const Piece& a, const Piece& b) {
  return !IsApartAlong(a, b, 0) && !IsApartAlong(a, b, 1) && !IsApartAlong(b, a, 0) && !IsApartAlong(b, a, 1) &&
         !IsApartAlong(a, b, 2) && !IsApartAlong(a, b, 3) && !IsApartAlong(b, a, 2) && !IsApartAlong(b, a, 3);
}

bool ContactPieces::IsApartAlong(const Piece& axes, const Piece& other, size_t e) {
  return BotUtility::IsApart(axes.Extents[e], BotUtility::Project(other.Corners, axes.Axes[e]));
}

// True only when the plain test would find every corner in the box beyond one of the
// piece's axes: the box bounds the exact projections, the margin their rounding.
bool ContactPieces::IsCertainlyApart(const Piece& piece, const Box& box) {
  double farX = box.FarX;
  double farY = box.FarY;
  for (size_t e = 0; e < piece.Axes.size(); ++e) {
    double nx = piece.Axes[e].x;
    double ny = piece.Axes[e].y;
    // Rounding is monotonic: the smaller product is the one at the box's near side.
    double x0 = nx * box.MinX, x1 = nx * box.MaxX, y0 = ny * box.MinY, y1 = ny * box.MaxY;
    double low = std::min(x0, x1) + std::min(y0, y1);
    double high = std::max(x0, x1) + std::max(y0, y1);
    double error = PROJECTION_ERROR * (std::fabs(nx) * farX + std::fabs(ny) * farY) + 1e-30;
    if (piece.Extents[e].Max < low - error || high + error < piece.Extents[e].Min) return true;
  }
  return false;
}

bool ContactPieces::AreCertainlyApart(const Piece* pieces, size_t count, const Box& box) {
  for (size_t p = 0; p < count; ++p)
    if (!IsCertainlyApart(pieces[p], box)) return false;
  return true;
}

}  // namespace Quarnel::Bot::V3
