/*
 * Measures how the reference preset fares at each ladder level and prints one win rate per level.
 * A child process plays just its share and prints a JSON line per match; otherwise such lines are
 * gathered from children or produced in this process, then counted and printed. Both ways use the
 * same line format, so counting does not depend on who played. The exit code is 2 for an option
 * out of range and 1 when content, a child or a match fails.
 */
#include "game/LadderCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/GameWorld.h"
#include "game/MatchRunner.h"
#include "game/WinRate.h"

namespace {

// A loss has no counter of its own: it is part of what `matches` leaves after wins and stalemates.
struct Tally {
  int matches = 0;
  int wins = 0;
  int stalemates = 0;
};

// One JSON line per match: which ladder level and how it ended.
std::vector<std::string> PlayShare(const SimOptions& options, const ShardedRun& run, int levels, int catalogue) {
  std::vector<std::string> lines;
  // Numbers the matches in one fixed order, ladder * matches + m: with 50 matches a level, match 3
  // of level 2 is piece 103. It must advance for skipped matches too, or the shares would overlap
  // or leave gaps.
  size_t piece = 0;
  for (int ladder = 0; ladder < levels; ++ladder)
    for (int m = 0; m < options.matches; ++m, ++piece) {
      if (!run.Mine(piece)) continue;
      SimOptions one = MatchRunner::LadderMatch(options, ladder, m, catalogue);
      one.workers = nullptr;  // the planner's deterministic mode: one world, one thread
      one.deterministic = true;
      auto summary = MatchRunner::Play(one, nullptr);
      // A failed match still yields a line, so the failure reaches Count even from another
      // process.
      std::string result = summary.errors.empty() ? summary.result : "error";
      lines.push_back(nlohmann::json{{"ladderLevel", ladder}, {"match", m}, {"result", result}}.dump());
    }
  return lines;
}

bool Count(const std::vector<std::string>& lines, int levels, std::vector<Tally>& tallies, std::string& error) {
  tallies.assign(static_cast<size_t>(levels), Tally{});
  for (const auto& line : lines) {
    // Parsing without exceptions gives a discarded value for bad text, which is no object and so
    // takes the error path.
    auto row = nlohmann::json::parse(line, nullptr, false);
    if (!row.is_object() || !row.contains("ladderLevel") || !row.contains("result")) {
      error = "a share printed an unreadable line: " + line.substr(0, 80);
      return false;
    }
    int ladder = row["ladderLevel"].get<int>();
    std::string result = row["result"].get<std::string>();
    // Guards the index below, and stops the whole run on one failed match instead of skewing a
    // rate.
    if (ladder < 0 || ladder >= levels || result == "error") {
      error = "a ladder match could not be played (ladder level " + std::to_string(ladder) + ")";
      return false;
    }
    auto& t = tallies[static_cast<size_t>(ladder)];
    ++t.matches;
    t.wins += result == "win";
    t.stalemates += result == "stalemate";
  }
  return true;
}

void Print(const std::vector<Tally>& tallies, bool csv, std::ostream& out) {
  if (csv) out << "ladderLevel,matches,wins,stalemates,winRate,low95,high95\n";
  nlohmann::ordered_json table = nlohmann::ordered_json::array();
  for (size_t level = 0; level < tallies.size(); ++level) {
    const auto& t = tallies[level];
    // Stalemates stay in the divisor, so they weigh on the rate like losses.
    auto rate = WinRate::Of(t.wins, t.matches);
    if (csv) {
      out << fmt::format("{},{},{},{},{:.3f},{:.3f},{:.3f}\n", level, t.matches, t.wins, t.stalemates, rate.rate,
                         rate.low, rate.high);
      continue;
    }
    nlohmann::ordered_json row;
    row["ladderLevel"] = level;
    row["matches"] = t.matches;
    row["wins"] = t.wins;
    row["stalemates"] = t.stalemates;
    // Three decimals, as in the CSV: 0.66667 becomes 667 / 1000 = 0.667.
    row["winRate"] = std::round(rate.rate * 1000) / 1000;
    row["low95"] = std::round(rate.low * 1000) / 1000;
    row["high95"] = std::round(rate.high * 1000) / 1000;
    table.push_back(row);
  }
  if (!csv) out << table.dump() << '\n';
}

}  // namespace

int RunLadderCommand(const SimOptions& options, const LadderOptions& ladder, const ShardedRun& run,
                     std::ostream& out, std::ostream& err) {
  engine::Log::SetQuiet(true);
  if (options.matches < 1 || options.matches > 100000) {
    err << "--matches: must be 1 to 100000, got " << options.matches << '\n';
    return 2;
  }
  // Negated so that NaN, which fails both comparisons, is refused too.
  if (!(options.maxSeconds >= 1 && options.maxSeconds <= 3600)) {
    err << "--max-seconds: must be 1 to 3600, got " << options.maxSeconds << '\n';
    return 2;
  }
  int levels = GameWorld::LadderLevels(options.contentDir);
  int catalogue = GameWorld::CatalogueSize(options.contentDir);
  if (levels < 1 || catalogue < 1) {
    err << options.contentDir << ": the bot ladder or the level catalogue cannot be loaded (run validate)\n";
    return 1;
  }
  if (run.IsChild()) {
    for (const auto& line : PlayShare(options, run, levels, catalogue)) out << line << '\n';
    return 0;
  }
  std::vector<std::string> lines;
  std::string error;
  int pieces = levels * options.matches;
  if (run.jobs > 1 && run.launch) {
    // More jobs than matches would leave some idle: 3 levels of 2 matches use at most 6.
    if (!GatherShards(run, std::min(run.jobs, pieces), lines, error)) {
      err << "ladder: " << error << '\n';
      return 1;
    }
  } else {
    lines = PlayShare(options, run, levels, catalogue);
  }
  std::vector<Tally> tallies;
  if (!Count(lines, levels, tallies, error)) {
    err << "ladder: " << error << '\n';
    return 1;
  }
  Print(tallies, ladder.csv, out);
  return 0;
}
