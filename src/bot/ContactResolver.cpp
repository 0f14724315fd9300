#include "bot/ContactResolver.h"

#include <cmath>
#include <limits>

namespace Quarnel::Bot::V3 {

namespace {
// A projection n.x * c.x + n.y * c.y in single precision is off the exact value by at
// most two roundings of its terms; four is the margin.
constexpr double PROJECTION_ERROR = 1.0 / (1 << 22);
}  // namespace

void ContactResolver::Resolve(std::vector<SimulatedGroup>& groups, int fightersInSegment) {
  size_t count = groups.size();
  if (_pieces.size() < count) {
    _pieces.resize(count);
    _left.resize(count);
  }
  _boxes.resize(count);
  for (size_t i = 0; i < count; ++i) {
    Cut(groups[i], fightersInSegment, _pieces[i], _boxes[i]);
    _left[i].clear();
    for (const Piece& p : _pieces[i]) _left[i].push_back(p.Amount);
  }
  for (size_t a = 0; a < count; ++a)
    for (size_t b = a + 1; b < count; ++b)
      if (groups[a].Owner != groups[b].Owner) Fight(groups, a, b);
  for (size_t i = 0; i < count; ++i) {
    float sum = 0;
    for (float left : _left[i]) sum += left;
    groups[i].Amount = sum;
  }
}

void ContactResolver::Cut(const SimulatedGroup& group, int fightersInSegment, std::vector<Piece>& out, Box& box) {
  const PathTrack& track = *group.Track;
  GroupModel::CutSegments(group.Shape(), fightersInSegment, [&track](float path) { return track.TracePath(path); },
                          _segments);
  out.clear();
  constexpr float INF = std::numeric_limits<float>::infinity();
  box = {INF, -INF, INF, -INF};
  for (const GroupModel::Segment& s : _segments) {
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
}

// Pairs run in order of the earlier group, so every segment meets its foes in list order.
void ContactResolver::Fight(const std::vector<SimulatedGroup>& groups, size_t a, size_t b) {
  const std::vector<Piece>& first = _pieces[a];
  const std::vector<Piece>& second = _pieces[b];
  if (first.empty() || second.empty()) return;
  float firstAmount = groups[a].Amount;
  float secondAmount = groups[b].Amount;
  bool screen = second.size() > 2;
  for (size_t s = 0; s < first.size(); ++s) {
    if (screen && IsCertainlyApart(first[s], _boxes[b])) continue;
    for (size_t u = 0; u < second.size(); ++u) {
      if (!IsTouching(first[s], second[u])) continue;
      _left[a][s] = std::max(_left[a][s] - secondAmount, 0.f);
      _left[b][u] = std::max(_left[b][u] - firstAmount, 0.f);
    }
  }
}

// The order of the axes does not change the answer, only how soon a gap is found.
bool ContactResolver::IsTouching(const Piece& a, const Piece& b) {
  return !IsApartAlongAxesOf(a, b) && !IsApartAlongAxesOf(b, a);
}

bool ContactResolver::IsApartAlongAxesOf(const Piece& axes, const Piece& other) {
  for (size_t e = 0; e < axes.Axes.size(); ++e)
    if (BotUtility::IsApart(axes.Extents[e], BotUtility::Project(other.Corners, axes.Axes[e]))) return true;
  return false;
}

// True only when the plain test would find every corner in the box beyond one of the
// piece's axes: the box bounds the exact projections, the margin their rounding.
bool ContactResolver::IsCertainlyApart(const Piece& piece, const Box& box) {
  double farX = std::max(std::fabs(static_cast<double>(box.MinX)), std::fabs(static_cast<double>(box.MaxX)));
  double farY = std::max(std::fabs(static_cast<double>(box.MinY)), std::fabs(static_cast<double>(box.MaxY)));
  for (size_t e = 0; e < piece.Axes.size(); ++e) {
    double nx = piece.Axes[e].x;
    double ny = piece.Axes[e].y;
    double low = (nx >= 0 ? nx * box.MinX : nx * box.MaxX) + (ny >= 0 ? ny * box.MinY : ny * box.MaxY);
    double high = (nx >= 0 ? nx * box.MaxX : nx * box.MinX) + (ny >= 0 ? ny * box.MaxY : ny * box.MinY);
    double error = PROJECTION_ERROR * (std::fabs(nx) * farX + std::fabs(ny) * farY) + 1e-30;
    if (piece.Extents[e].Max < low - error || high + error < piece.Extents[e].Min) return true;
  }
  return false;
}

}  // namespace Quarnel::Bot::V3
