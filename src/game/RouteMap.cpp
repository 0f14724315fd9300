/*
 * Draws a grid and a route as rows of text by painting layers on an all-open canvas, blocked cells
 * first, then the route, then the marks, so that a later layer replaces what lies under it.
 */
#include "game/RouteMap.h"

using Quarnel::Pathfinding::Node;

namespace {

struct Canvas {
  std::vector<std::string> lines;
  int columns;

  void Put(const Node& cell, char symbol) {
    if (cell.FieldY < 0 || cell.FieldY >= static_cast<int>(lines.size()) || cell.FieldX < 0 || cell.FieldX >= columns)
      return;
    // Columns run right to left: with 5 columns, FieldX 1 lands at index 3.
    lines[static_cast<size_t>(cell.FieldY)][static_cast<size_t>(columns - 1 - cell.FieldX)] = symbol;
  }
};

}  // namespace

std::vector<std::string> RouteMap::Draw(const Quarnel::Pathfinding::SquaredGrid& grid,
                                        const Quarnel::Pathfinding::Path& path, const std::vector<Mark>& marks) {
  const auto& model = grid.Model();
  Canvas canvas{std::vector<std::string>(static_cast<size_t>(model.Rows()), std::string(static_cast<size_t>(model.Columns()), OPEN)),
                model.Columns()};
  for (int c = 0; c < model.Columns(); ++c)
    for (int r = 0; r < model.Rows(); ++r)
      if (!model.At(c, r).Walkable) canvas.Put(model.At(c, r), BLOCKED);
  for (const Node& node : path.Graph) canvas.Put(node, ROUTE);
  for (const Mark& mark : marks) canvas.Put(grid.GetField(mark.position), mark.symbol);
  return canvas.lines;
}

// 9 gives '9', 10 gives 'a', 35 gives 'z' and 36 gives '?'.
char RouteMap::IndexSymbol(size_t index) {
  if (index < 10) return static_cast<char>('0' + index);
  if (index < 36) return static_cast<char>('a' + (index - 10));
  return '?';
}
