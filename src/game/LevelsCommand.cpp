/*
 * Plays seeded bot matches on the chosen levels and turns their outcomes into a verdict per stage
 * and ladder level. RunLevelsCommand checks the options, then gets one JSON line per match, from
 * PlayShare in this process or from children through GatherShards. Tally groups the lines by
 * level, stage and bots, and Report prints the groups and sets the exit code. A child prints its
 * raw lines and leaves the judging to the parent. Work is split by whole levels, because a level's
 * stage count is known only once it has been built.
 */
#include "game/LevelsCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
#include <sstream>

#include "engine/Log.h"
#include "game/GameWorld.h"
#include "game/MatchRunner.h"

namespace {

using Json = nlohmann::json;

// A first stage meets the start bot whatever the ladder level: it is played once.
constexpr int START_BOT = -1;

// The outcomes of one stage at one bot difficulty over all seeds. Both vectors get one entry per
// match, so their size is the match count.
struct StageTally {
  std::string title;
  // A fast win is counted in `wins` as well.
  int wins = 0, losses = 0, stalemates = 0, fastWins = 0;
  std::vector<double> durations;
  std::vector<int> captures;
  // An empty list means the stage passed. Losses are no problem here, however many; stalemates and
  // fast wins can both be reported for the same stage.
  std::vector<std::string> Problems(const LevelsOptions& check) const {
    std::vector<std::string> problems;
    if (stalemates) problems.push_back(fmt::format("{} not ended within {:g} s", stalemates, check.maxSeconds));
    if (fastWins) problems.push_back(fmt::format("{} won by First in under {:g} s", fastWins, check.minWinSeconds));
    return problems;
  }
};

// Takes a copy, so sorting leaves the caller's order alone. {4, 1, 3} gives 3 and {4, 1, 3, 2}
// gives 2.5; dividing by 2.0 keeps the half for integer captures too.
template <typename T>
double Median(std::vector<T> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Settings not assigned here carry over from the caller's options. `ladderLevel` should be a real
// ladder index: PlayShare replaces START_BOT before calling.
SimOptions OneMatch(const SimOptions& options, int level, int stage, uint64_t seed, float seconds, int ladderLevel) {
  SimOptions one = options;
  one.level = level;
  one.stage = stage;
  one.seed = seed;
  one.maxSeconds = seconds;
  one.ladderLevel = ladderLevel;
  one.firstBot = "auto";  // the reference preset
  one.workers = nullptr;  // the planner's deterministic mode: one world, one thread
  one.deterministic = true;
  return one;
}

// Captures are summed over the sides: 4 for one and 3 for another are stored as 7. `bots` keeps
// START_BOT as it is, so that Tally can rebuild the same key.
Json MatchLine(int level, int stage, int bots, const MatchSummary& summary) {
  int captures = 0;
  for (const auto& [side, count] : summary.json["captures"].items()) captures += count.get<int>();
  return Json{{"level", level},
              {"title", summary.json["title"]},
              {"stage", stage},
              {"bots", bots},
              {"seed", summary.json["seed"]},
              {"result", summary.result},
              {"duration", summary.json["duration"]},
              {"captures", captures}};
}

// The ladder levels a stage is played at: one (the start bot) for a first stage.
std::vector<int> BotsOfStage(int stage, const LevelsOptions& check) {
  return stage == 0 ? std::vector<int>{START_BOT} : check.ladderLevels;
}

// Every stage of the share's levels, one JSON line per match; false when a level cannot be built.
bool PlayShare(const SimOptions& options, const LevelsOptions& check, const ShardedRun& run,
               const std::vector<int>& levels, std::vector<std::string>& lines, std::ostream& err) {
  // Relies on ResolveLadderLevels having refused an empty list. The value fills the field for the
  // probe and for first stages, which do not depend on it.
  int anyLadderLevel = check.ladderLevels.front();
  for (size_t i = 0; i < levels.size(); ++i) {
    // The share goes by position in the list, not by level number, so a list such as 4,9 is split
    // like 1,2.
    if (!run.Mine(i)) continue;
    // A look at the level without playing: how many stages it has.
    auto probe = MatchRunner::Play(OneMatch(options, levels[i], 0, options.seed, 0, anyLadderLevel), nullptr);
    // The first failure ends the share, and the caller then drops the lines already collected.
    if (!probe.errors.empty()) {
      err << "level " << levels[i] << ": " << probe.errors.front() << '\n';
      return false;
    }
    int stages = probe.json["stages"].get<int>();
    // With 3 stages, 2 ladder levels and 3 seeds this plays 3 matches for the first stage and 2 *
    // 2 * 3 = 12 for the others, 15 in all.
    for (int stage = 0; stage < stages; ++stage)
      for (int bots : BotsOfStage(stage, check))
        for (int s = 0; s < check.seeds; ++s) {
          // Each stage and ladder level gets the same seeds: from seed 10 with three seeds, they
          // are 10, 11 and 12.
          auto one = OneMatch(options, levels[i], stage, options.seed + static_cast<uint64_t>(s), check.maxSeconds,
                              bots == START_BOT ? anyLadderLevel : bots);
          auto summary = MatchRunner::Play(one, nullptr);
          if (!summary.errors.empty()) {
            err << "level " << levels[i] << " stage " << stage << ": " << summary.errors.front() << '\n';
            return false;
          }
          lines.push_back(MatchLine(levels[i], stage, bots, summary).dump());
        }
  }
  return true;
}

using StageKey = std::tuple<int, int, int>;  // level, stage, ladder level (START_BOT)

// Lines may arrive in any order, since each carries its full key. On false, `stages` may be partly
// filled and should not be reported.
bool Tally(const std::vector<std::string>& lines, const LevelsOptions& check, std::map<StageKey, StageTally>& stages,
           std::string& error) {
  for (const auto& line : lines) {
    auto row = Json::parse(line, nullptr, false);
    if (!row.is_object() || !row.contains("level") || !row.contains("result")) {
      error = "a share printed an unreadable line: " + line.substr(0, 80);
      return false;
    }
    // The first line of a key creates its entry. The map sorts by level, stage and then bots,
    // which puts START_BOT (-1) ahead of the ladder levels.
    auto& t = stages[{row["level"].get<int>(), row["stage"].get<int>(), row.value("bots", START_BOT)}];
    t.title = row["title"].get<std::string>();
    std::string result = row["result"].get<std::string>();
    double duration = row["duration"].get<double>();
    t.wins += result == "win";
    t.losses += result == "lose";
    t.stalemates += result == "stalemate";
    // The limit itself is allowed: with a minimum of 10 s, a win at 9.9 s is fast and one at 10 s
    // is not. A quick loss does not count.
    t.fastWins += result == "win" && duration < check.minWinSeconds;
    t.durations.push_back(duration);
    t.captures.push_back(row["captures"].get<int>());
  }
  return true;
}

std::string BotsName(int bots) { return bots == START_BOT ? "start" : fmt::format("L{}", bots); }

// Prints a row per map entry, called a play in the totals, and returns 1 if any play failed, so a
// script can rely on the exit code.
int Report(const std::map<StageKey, StageTally>& stages, const LevelsOptions& check, std::ostream& out) {
  int failed = 0;
  size_t matches = 0;
  std::set<int> levels, failedLevels;
  // Ladder levels are left out here: a stage played at two of them is one stage but two plays.
  std::set<std::pair<int, int>> played;
  if (check.csv) out << "level,title,stage,bots,wins,losses,stalemates,medianSeconds,medianCaptures,verdict\n";
  for (const auto& [key, t] : stages) {
    auto [level, stage, bots] = key;
    auto problems = t.Problems(check);
    std::string verdict = "ok";
    // Two problems join into one text, such as "FAIL: 1 not ended within 180 s; 2 won by First in
    // under 10 s".
    for (size_t i = 0; i < problems.size(); ++i) verdict = (i ? verdict + "; " : "FAIL: ") + problems[i];
    levels.insert(level);
    played.insert({level, stage});
    matches += t.durations.size();
    if (!problems.empty()) ++failed, failedLevels.insert(level);
    if (check.csv)
      out << fmt::format("{},\"{}\",{},{},{},{},{},{:.1f},{:g},{}\n", level, t.title, stage, BotsName(bots), t.wins,
                         t.losses, t.stalemates, Median(t.durations), Median(t.captures), verdict);
    else
      out << fmt::format(
          "level {:2} {:<20} stage {} {:<5}  win {} lose {} stalemate {}  median {:6.1f} s  captures {:4g}  {}\n", level,
          t.title, stage, BotsName(bots), t.wins, t.losses, t.stalemates, Median(t.durations), Median(t.captures),
          verdict);
  }
  // The totals are no table row, so CSV output goes without them.
  if (!check.csv)
    out << fmt::format("{} stages of {} levels, {} plays, {} matches: {} plays failed ({} levels)\n", played.size(),
                       levels.size(), stages.size(), matches, failed, failedLevels.size());
  return failed ? 1 : 0;
}

// TOP_LADDER_LEVEL becomes the top; repeats are dropped, the order kept.
bool ResolveLadderLevels(std::vector<int>& chosen, int ladderLevels, std::ostream& err) {
  // Built aside, so `chosen` stays unchanged when a level is refused.
  std::vector<int> resolved;
  for (int level : chosen) {
    if (level < LevelsOptions::TOP_LADDER_LEVEL || level >= ladderLevels) {
      err << "--ladder-level: must be 0 to " << ladderLevels - 1 << " (or -1, the top), got " << level << '\n';
      return false;
    }
    if (level == LevelsOptions::TOP_LADDER_LEVEL) level = ladderLevels - 1;
    // Comparing after the top is resolved catches hidden repeats: on a ladder of 20, {19, -1}
    // becomes {19}, and on a ladder of one level the default {0, -1} becomes {0}.
    if (std::find(resolved.begin(), resolved.end(), level) == resolved.end()) resolved.push_back(level);
  }
  if (resolved.empty()) {
    err << "--ladder-level: no ladder level chosen\n";
    return false;
  }
  chosen = resolved;
  return true;
}

bool CheckOptions(const LevelsOptions& check, std::ostream& err) {
  if (check.seeds < 1 || check.seeds > 1000) {
    err << "--seeds: must be 1 to 1000, got " << check.seeds << '\n';
    return false;
  }
  // The negated form also refuses NaN.
  if (!(check.maxSeconds >= 1 && check.maxSeconds <= 3600)) {
    err << "--max-seconds: must be 1 to 3600, got " << check.maxSeconds << '\n';
    return false;
  }
  // With a minimum at or above the time limit, any win within the limit would count as too fast.
  if (!(check.minWinSeconds >= 0 && check.minWinSeconds < check.maxSeconds)) {
    err << "--min-win-seconds: must be 0 or more and below --max-seconds, got " << check.minWinSeconds << '\n';
    return false;
  }
  return true;
}

}  // namespace

// The set sorts and drops repeats: "4-6,5,1" gives 1, 4, 5, 6. `levels` is left alone when a part
// is refused.
bool ParseLevelList(const std::string& text, int catalogue, std::vector<int>& levels, std::string& error) {
  std::set<int> chosen;
  if (text.empty())
    for (int l = 1; l <= catalogue; ++l) chosen.insert(l);
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    int first = 0, last = 0;
    char dash = 0, extra = 0;
    std::istringstream range(part);
    // A single level is a number with nothing after it. "4-9" fails this on the dash and is read
    // again below as a span, while "4-9-12" fails both because of the leftover text.
    bool single = static_cast<bool>(range >> first) && !(range >> dash);
    std::istringstream pair(part);
    bool span = static_cast<bool>(pair >> first >> dash >> last) && dash == '-' && !(pair >> extra);
    if (single) last = first;
    // Refuses an empty part, as in "1,,3", and a reversed range such as "9-4". The bounds also
    // keep the loop below within the catalogue.
    if ((!single && !span) || first < 1 || last > catalogue || first > last) {
      error = fmt::format("--levels: \"{}\" is not a level or range within 1-{}", part, catalogue);
      return false;
    }
    for (int l = first; l <= last; ++l) chosen.insert(l);
  }
  levels.assign(chosen.begin(), chosen.end());
  // Reached only for empty text with an empty catalogue, which RunLevelsCommand rules out
  // beforehand.
  if (levels.empty()) error = "--levels: no level chosen";
  return !levels.empty();
}

int RunLevelsCommand(const SimOptions& options, const LevelsOptions& check, const ShardedRun& run, std::ostream& out,
                     std::ostream& err) {
  engine::Log::SetQuiet(true);
  if (!CheckOptions(check, err)) return 2;
  int catalogue = GameWorld::CatalogueSize(options.contentDir);
  int ladderLevels = GameWorld::LadderLevels(options.contentDir);
  if (catalogue < 1 || ladderLevels < 1) {
    err << options.contentDir << ": the level catalogue or the bot ladder cannot be loaded (run validate)\n";
    return 1;
  }
  // PlayShare needs the resolved ladder levels. Tally and Report can keep using `check`, as they
  // read just its time limits and the CSV flag.
  LevelsOptions played = check;
  if (!ResolveLadderLevels(played.ladderLevels, ladderLevels, err)) return 2;
  std::vector<int> levels;
  std::string error;
  if (!ParseLevelList(check.levels, catalogue, levels, error)) {
    err << error << '\n';
    return 2;
  }
  std::vector<std::string> lines;
  // Without a launcher the work stays in this process whatever `jobs` says. Otherwise the jobs are
  // capped at the number of levels: 8 jobs for 3 levels become 3.
  if (run.IsChild() || run.jobs <= 1 || !run.launch) {
    if (!PlayShare(options, played, run, levels, lines, err)) return 1;
    // Lines are printed only once the whole share has succeeded, so a failing child puts no
    // partial results in `out`.
    if (run.IsChild()) {
      for (const auto& line : lines) out << line << '\n';
      return 0;
    }
  } else if (!GatherShards(run, std::min<int>(run.jobs, static_cast<int>(levels.size())), lines, error)) {
    err << "levels: " << error << '\n';
    return 1;
  }
  std::map<StageKey, StageTally> stages;
  if (!Tally(lines, check, stages, error)) {
    err << "levels: " << error << '\n';
    return 1;
  }
  return Report(stages, check, out);
}
