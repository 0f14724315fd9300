/*
 * Runs the path command on the shipped content and checks its exit code, its text output and its
 * error messages. RunPathCommand captures both streams and splits the output into lines; one test
 * reads the drawn map back from them and walks it cell by cell, the other feeds in bad options and
 * looks for the matching message.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameWorldFixture.h"
#include "game/SimCommands.h"

namespace {

struct PathRun {
  int code;
  std::vector<std::string> lines;
  std::string errors;
};

PathRun RunPathCommand(SimOptions options) {
  options.contentDir = ContentDir();
  std::ostringstream out, err;
  // Braced initialisers are evaluated from left to right, so the error text is read only after
  // RunPath has written it.
  PathRun run{RunPath(options, out, err), {}, err.str()};
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

SimOptions Between(int level, int from, int to) {
  SimOptions o;
  o.level = level;
  o.from = from;
  o.to = to;
  return o;
}

bool IsRouteOrMark(char c, char a, char b) { return c == '*' || c == a || c == b; }

// Every route cell touches two others of the route (its ends touch the buildings' marks).
void ExpectConnectedRoute(const std::vector<std::string>& map, char from, char to) {
  int routeCells = 0;
  for (size_t y = 0; y < map.size(); ++y)
    for (size_t x = 0; x < map[y].size(); ++x) {
      if (map[y][x] != '*') continue;
      ++routeCells;
      int touching = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          // Signed arithmetic lets the row or column before the first become -1, which the range
          // check rejects; an unsigned index would wrap around.
          long ny = static_cast<long>(y) + dy, nx = static_cast<long>(x) + dx;
          if ((dx || dy) && ny >= 0 && ny < static_cast<long>(map.size()) && nx >= 0 &&
              nx < static_cast<long>(map[static_cast<size_t>(ny)].size()))
            touching += IsRouteOrMark(map[static_cast<size_t>(ny)][static_cast<size_t>(nx)], from, to);
        }
      // A cell next to a building counts that building's mark as one neighbour and the next route
      // cell as the other, so the ends reach 2 as well.
      EXPECT_GE(touching, 2) << "route cell at line " << y << ", column " << x;
    }
  // Without this a map with no route at all would pass, as the loop would have nothing to check.
  EXPECT_GT(routeCells, 10);
}

TEST(PathCommandTest, DrawsAConnectedRouteBetweenTheTwoBuildings) {
  PathRun run = RunPathCommand(Between(3, 0, 1));
  ASSERT_EQ(run.code, 0) << run.errors;
  ASSERT_GT(run.lines.size(), 3u);
  EXPECT_NE(run.lines[0].find("Home0 (0) -> BotHome1 (1)"), std::string::npos) << run.lines[0];
  EXPECT_EQ(run.lines[1].rfind("route: ", 0), 0u) << run.lines[1];
  // Drops the two heading lines and the closing line. The assertion above on more than three lines
  // guarantees that at least one map row is left.
  std::vector<std::string> map(run.lines.begin() + 2, run.lines.end() - 1);
  size_t homeLine = 0, botLine = 0, blocked = 0;
  for (size_t y = 0; y < map.size(); ++y) {
    if (map[y].find('0') != std::string::npos) homeLine = y;
    if (map[y].find('1') != std::string::npos) botLine = y;
    for (char c : map[y]) blocked += c == '#';
  }
  // Row numbers grow downwards, so the smaller one is further up.
  EXPECT_LT(botLine, homeLine) << "the bot's home is up the map, the player's at the bottom";
  EXPECT_GT(blocked, 0u) << "the neutral buildings block cells";
  ExpectConnectedRoute(map, '0', '1');
}

// One rejected set of options and the text its error message must contain.
struct BadOptions {
  SimOptions options;
  std::string fragment;
};

TEST(PathCommandTest, RejectsBadOptionsNamingThem) {
  // Changes a copy, so each row of the table can differ from a valid call in just the options it
  // is about.
  auto with = [](SimOptions o, auto change) {
    change(o);
    return o;
  };
  for (const BadOptions& c : {
           BadOptions{Between(0, 0, 1), "--level 0"},
           BadOptions{Between(999, 0, 1), "--level 999"},
           BadOptions{with(Between(3, 0, 1), [](SimOptions& o) { o.stage = 9; }), "--stage 9"},
           BadOptions{Between(3, 0, 40), "--from/--to 40"},
           BadOptions{Between(3, -1, 2), "--from and --to"},
           BadOptions{with(Between(3, 0, 1), [](SimOptions& o) { o.cellSize = 0; }), "--cell 0"},
           BadOptions{with(Between(3, 0, 1), [](SimOptions& o) { o.margin = -1; }), "--margin -1"},
           BadOptions{with(Between(3, 0, 1), [](SimOptions& o) { o.cellSize = 0.05f, o.margin = 30; }), "at most 400"},
       }) {
    PathRun run = RunPathCommand(c.options);
    EXPECT_EQ(run.code, 2) << c.fragment;
    EXPECT_NE(run.errors.find(c.fragment), std::string::npos) << run.errors;
  }
}

}  // namespace
