// tarvo-sim path: a designer's look at how a stage's buildings stand in the way of a
// straight walk. A square grid is laid over the stage, its cells probed against the
// buildings' colliders (the two ends excepted), and the A* route drawn over it.
#include <fmt/format.h>

#include <algorithm>
#include <ostream>
#include <cmath>
#include <optional>

#include "battle/Building.h"
#include "engine/ColliderComponents.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "game/GameWorld.h"
#include "game/RouteMap.h"
#include "game/SimCommands.h"
#include "grid/AStarPathfinder.h"
#include "grid/Field.h"
#include "grid/SquaredGrid.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"
#include "match/LevelSystem.h"

namespace {

using engine::Ref;
using engine::Vec3;

// Bounds the wait in LoadStage, so a level that is never built ends in a message and not in an
// endless loop.
constexpr int MAX_LOAD_FRAMES = 600;
constexpr float MIN_CELL = 0.05f, MAX_CELL = 5.f, MAX_MARGIN = 50.f;
constexpr int MAX_CELLS_PER_SIDE = 400;  // wider than that is no longer readable as text

// What LoadStage hands to BuildGrid and Print. The order of the buildings matters: --from, --to
// and the symbols on the map are positions in this list.
struct RouteStage {
  std::vector<Ref<Building>> buildings;
  std::string levelName;
};

// Checks what can be judged before a world is built; LoadStage checks the rest. Gives the message
// to print, or nothing when the options pass.
std::optional<std::string> CheckOptions(const SimOptions& o, int catalogueSize) {
  if (catalogueSize <= 0) return fmt::format("--content {}: no level list found", o.contentDir);
  if (o.level < 1 || o.level > catalogueSize)
    return fmt::format("--level {}: the catalogue has levels 1 to {}", o.level, catalogueSize);
  // -1 passes and means that no stage was given; RunPath and Print turn it into stage 0.
  if (o.stage < -1) return fmt::format("--stage {}: stages count from 0", o.stage);
  if (o.from < 0 || o.to < 0) return "--from and --to: give two building indices (0-based, as in the state line)";
  // Written as a negated range so that NaN is refused too: each comparison with NaN is false, so
  // the negation is true. The margin test below works the same way.
  if (!(o.cellSize >= MIN_CELL && o.cellSize <= MAX_CELL))
    return fmt::format("--cell {}: must be from {} to {} units", o.cellSize, MIN_CELL, MAX_CELL);
  if (!(o.margin >= 0 && o.margin <= MAX_MARGIN))
    return fmt::format("--margin {}: must be from 0 to {} units", o.margin, MAX_MARGIN);
  return std::nullopt;
}

// Steps the world until its level exists, then fills `stage`. The number of stages and buildings
// is known only now, so their upper limits are checked here.
std::optional<std::string> LoadStage(GameWorld& world, const SimOptions& o, RouteStage& stage) {
  for (int i = 0; i < MAX_LOAD_FRAMES && !world.Levels().CurrentLevel(); ++i) world.Step(o.dt);
  auto level = world.Levels().CurrentLevel();
  if (!level) return fmt::format("level {} was not built", o.level);
  int stages = static_cast<int>(level->Stages().size());
  if (o.stage >= stages)
    return fmt::format("--stage {}: level {} has stages 0 to {}", o.stage, o.level, stages - 1);
  stage.buildings = level->Buildings();
  stage.levelName = level->gameObject().name();
  int count = static_cast<int>(stage.buildings.size());
  // CheckOptions has refused negative indices, so the upper end is enough: with 4 buildings, 3
  // passes and 4 does not. A stage with no buildings fails here for index 0, so BuildGrid and
  // Print have at least one to work with.
  for (int index : {o.from, o.to})
    if (index >= count)
      return fmt::format("--from/--to {}: the stage has buildings 0 to {}", index, count - 1);
  return std::nullopt;
}

// The result may be none, which BuildGrid tests before it reads the layer.
Ref<engine::Collider2DComponent> ColliderOf(const Building& b) {
  return b.gameObject().GetComponentInParent<engine::Collider2DComponent>();
}

// A field over the buildings' bounds and margin, its object at their centre.
std::optional<std::string> BuildGrid(engine::Scene& scene, const SimOptions& o, const RouteStage& stage,
                                     Ref<Quarnel::Pathfinding::SquaredGrid>& grid) {
  // The bounds start inside out, so the first building replaces both corners and later ones can
  // only widen them.
  Vec3 low{1e9f, 1e9f, 0}, high{-1e9f, -1e9f, 0};
  engine::LayerMask layers = 0;
  for (const auto& b : stage.buildings) {
    Vec3 p = b->transform().position();
    low = {std::min(low.x, p.x), std::min(low.y, p.y), 0};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), 0};
    // Gathers the layers the buildings' colliders are on, so the cells are probed against those
    // layers alone.
    if (auto collider = ColliderOf(*b)) layers |= engine::LayerBit(collider->gameObject().layer);
  }
  // The margin counts on both sides: buildings 10 units apart with margin 2 and cells of 0.5 need
  // (10 + 4) / 0.5 = 28 columns. Rounding up keeps a partly used last cell.
  int columns = static_cast<int>(std::ceil((high.x - low.x + 2 * o.margin) / o.cellSize));
  int rows = static_cast<int>(std::ceil((high.y - low.y + 2 * o.margin) / o.cellSize));
  // With margin 0, buildings in one row or column span no distance on the other axis and would
  // give 0 cells there.
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  // Tested before the object is created, so a refused size adds nothing to the scene.
  if (columns > MAX_CELLS_PER_SIDE || rows > MAX_CELLS_PER_SIDE)
    return fmt::format("--cell {}: the stage would be {} x {} cells, at most {} a side; take larger cells",
                       o.cellSize, columns, rows, MAX_CELLS_PER_SIDE);
  auto& object = scene.CreateGameObject("RouteGrid");
  object.transform().SetPosition((low + high) * 0.5f);
  auto& field = object.AddComponent<Quarnel::Field::Field>();
  field.SetCount({columns, rows, 1});
  field.SetCellSize({o.cellSize, o.cellSize, 1});
  grid = object.AddComponent<Quarnel::Pathfinding::SquaredGrid>();
  // When no building has a collider the mask would be empty; layer 0 is probed then.
  grid->SetCollisionTestMask(layers ? layers : engine::LayerBit(0));
  return std::nullopt;
}

// Writes the heading, the route's figures, the map and its legend. Without a route the map is
// still drawn, so that one can see what stands in the way.
void Print(std::ostream& out, const SimOptions& o, const RouteStage& stage, const Quarnel::Pathfinding::SquaredGrid& grid,
           const Quarnel::Pathfinding::Path& path) {
  const Building& from = *stage.buildings[static_cast<size_t>(o.from)];
  const Building& to = *stage.buildings[static_cast<size_t>(o.to)];
  // Sums the distances between neighbouring points of the route; a path of no points or one point
  // gives 0.
  float length = 0;
  for (size_t i = 1; i < path.World.size(); ++i) length += Vec3::Distance(path.World[i - 1], path.World[i]);
  out << fmt::format("level {} ({}), stage {}: {} ({}) -> {} ({}), cell {} units\n", o.level, stage.levelName,
                     std::max(o.stage, 0), from.gameObject().name(), o.from, to.gameObject().name(), o.to, o.cellSize);
  if (path.IsEmpty())
    out << "no route\n";
  else
    out << fmt::format("route: {} cells, {:.2f} units (straight line {:.2f})\n", path.Graph.size(), length,
                       Vec3::Distance(from.transform().position(), to.transform().position()));
  std::vector<RouteMap::Mark> marks;
  for (size_t i = 0; i < stage.buildings.size(); ++i)
    marks.push_back({stage.buildings[i]->transform().position(), RouteMap::IndexSymbol(i)});
  for (const auto& line : RouteMap::Draw(grid, path, marks)) out << line << '\n';
  out << "legend: digits/letters building index, * route, # blocked by a building, . open\n";
}

}  // namespace

// Returns 0 when a route was found, 1 when the world failed to load or there is no route, and 2
// when an option was refused. Complaints go to `err`, the report to `out`.
int RunPath(const SimOptions& options, std::ostream& out, std::ostream& err) {
  engine::Log::SetQuiet(true);
  if (auto error = CheckOptions(options, GameWorld::CatalogueSize(options.contentDir))) {
    err << error->c_str() << '\n';
    return 2;
  }
  GameWorldOptions worldOptions;
  worldOptions.contentDir = options.contentDir;
  worldOptions.seed = options.seed;
  worldOptions.prefs = std::make_unique<engine::MemoryPrefs>();
  // The store counts levels from 0 and the option from 1, so --level 1 is saved as 0. This must be
  // set before the world takes the store over.
  worldOptions.prefs->SetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, options.level - 1);
  worldOptions.prefs->SetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX, options.level - 1);
  worldOptions.prefs->SetInt(GameplayController::CURRENT_STAGE_PREFS, std::max(options.stage, 0));
  // No bot has to play: the world is stepped only until its level exists.
  worldOptions.botsEnabled = false;
  worldOptions.deterministicBots = true;
  GameWorld world(std::move(worldOptions));
  if (!world.Ok()) {
    for (const auto& e : world.Errors()) err << e << '\n';
    return 1;
  }
  RouteStage stage;
  Ref<Quarnel::Pathfinding::SquaredGrid> grid;
  auto error = LoadStage(world, options, stage);
  // BuildGrid reads the buildings that LoadStage collects, so it runs only if that succeeded.
  if (!error) error = BuildGrid(world.GetScene(), options, stage, grid);
  if (error) {
    err << error->c_str() << '\n';
    return 2;
  }
  const Building& from = *stage.buildings[static_cast<size_t>(options.from)];
  const Building& to = *stage.buildings[static_cast<size_t>(options.to)];
  Quarnel::Pathfinding::AStarPathfinder pathfinder{Ref<Quarnel::Pathfinding::IGrid>(grid)};
  // The route begins and ends at the positions of these two buildings, so their own colliders must
  // not block those cells. The scan comes before the search, which depends on the cells it marks.
  pathfinder.Scan({ColliderOf(from), ColliderOf(to)});
  auto path = pathfinder.FindPath(from.transform().position(), to.transform().position());
  Print(out, options, stage, *grid, path);
  return path.IsEmpty() ? 1 : 0;
}
