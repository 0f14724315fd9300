/*
 * Checks the commands that play matches to measure balance, together with the parsing and
 * statistics they report with. A command takes its options, a ShardedRun and two streams, and
 * returns an exit code; the tests read its report from the first stream and its complaints from
 * the second. Some commands are run both alone and split over shards, and the two reports must be
 * the same text. Options out of range must give code 2 and be named in the complaint. The last
 * test reads the level catalogue directly and runs no command.
 */
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "GameWorldFixture.h"
#include "game/LadderCommand.h"
#include "game/LevelsCommand.h"
#include "game/ShardedRun.h"
#include "game/WinRate.h"

namespace {

SimOptions Content() {
  SimOptions options;
  options.contentDir = ContentDir();
  return options;
}

// Children played in this process: the same command with "--shard i/n" set.
template <typename Command>
ShardedRun InProcessShards(Command command, int jobs) {
  ShardedRun run;
  run.jobs = jobs;
  // The command is captured by value, so the launcher keeps its own copy after this function
  // returns. Children run one after another, and their outputs are stored in shard order. A
  // child's error text is dropped; its exit code is kept.
  run.launch = [command](int count) {
    std::vector<ShardOutput> outputs;
    for (int i = 0; i < count; ++i) {
      ShardedRun child;
      child.shardIndex = i;
      child.shardCount = count;
      std::ostringstream out, err;
      int code = command(child, out, err);
      outputs.push_back({out.str(), code});
    }
    return outputs;
  };
  return run;
}

}  // namespace

TEST(WinRate, WilsonIntervalsMatchKnownValues) {
  struct Case {
    int wins, matches;
    double rate, low, high;
  } cases[] = {
      {0, 10, 0.0, 0.0, 0.2775},    {5, 10, 0.5, 0.2366, 0.7634}, {10, 10, 1.0, 0.7225, 1.0},
      {180, 200, 0.9, 0.8506, 0.9343}, {40, 200, 0.2, 0.1504, 0.2610},
  };
  for (const auto& c : cases) {
    // With z about 1.96, the upper bound for no wins is z²/(n + z²): for 0 of 10 that is 3.84 /
    // 13.84 = 0.2775. 10 of 10 is its mirror image, with a lower bound of 1 - 0.2775 = 0.7225. The
    // expected bounds are rounded to four decimals, hence their wider tolerance.
    auto r = WinRate::Of(c.wins, c.matches);
    EXPECT_NEAR(r.rate, c.rate, 1e-9) << c.wins << "/" << c.matches;
    EXPECT_NEAR(r.low, c.low, 5e-4) << c.wins << "/" << c.matches;
    EXPECT_NEAR(r.high, c.high, 5e-4) << c.wins << "/" << c.matches;
  }
  // With no matches nothing is known, so the interval must be the whole range from 0 to 1 and no
  // division by zero may show in it.
  auto none = WinRate::Of(0, 0);
  EXPECT_EQ(none.low, 0);
  EXPECT_EQ(none.high, 1);
}

TEST(LevelsCommand, LevelListsAreReadWithRangesAndCheckedAgainstTheCatalogue) {
  struct Case {
    std::string text;
    std::vector<int> levels;  // empty: an error naming --levels
  } cases[] = {
      {"", {1, 2, 3, 4, 5}}, {"2", {2}},   {"4,1-2,2", {1, 2, 4}}, {"5-5", {5}}, {"0", {}},  {"6", {}},
      {"3-1", {}},          {"a", {}},    {"1-", {}},             {"1,,2", {}}, {"2x", {}}, {"-2", {}},
  };
  // The catalogue size passed in is 5, so "6" is refused, and an empty text means all five levels.
  // A list comes back sorted and without repeats: "4,1-2,2" gives 1, 2, 4. A range may hold one
  // level, as "5-5" does, but may not run backwards, as "3-1" does.
  for (const auto& c : cases) {
    std::vector<int> levels;
    std::string error;
    bool ok = ParseLevelList(c.text, 5, levels, error);
    EXPECT_EQ(ok, !c.levels.empty()) << '"' << c.text << '"';
    if (ok)
      EXPECT_EQ(levels, c.levels) << '"' << c.text << '"';
    else
      EXPECT_NE(error.find("--levels"), std::string::npos) << error;
  }
}

TEST(ShardedRun, ShardsAreReadAsIndexOverCount) {
  // The index counts from 0 and must be below the count, so "2/2" is refused although "1/2" would
  // name the last shard. Trailing characters are refused too.
  for (const char* bad : {"", "1", "2/2", "-1/2", "0/0", "1/2x", "a/b"}) {
    ShardedRun run;
    std::string error;
    EXPECT_FALSE(ParseShard(bad, run, error)) << bad;
    EXPECT_NE(error.find("--shard"), std::string::npos);
  }
  ShardedRun run;
  std::string error;
  ASSERT_TRUE(ParseShard("1/3", run, error));
  EXPECT_TRUE(run.IsChild());
  // The expected shares fit dealing items out in turn: 0 % 3 is 0, not this shard's index 1, while
  // 4 % 3 is 1.
  EXPECT_FALSE(run.Mine(0));
  EXPECT_TRUE(run.Mine(4));
}

TEST(LevelsCommand, ReportsEveryStageWithItsVerdict) {
  LevelsOptions check;
  check.levels = "1,3";
  check.seeds = 2;
  check.csv = true;
  std::ostringstream out, err;
  int code = RunLevelsCommand(Content(), check, ShardedRun{}, out, err);
  // Code 0 or 1 will do here, since this test is about the rows and not the verdict; the code for
  // bad options, 2, would fail.
  EXPECT_TRUE(code == 0 || code == 1) << err.str();
  std::istringstream lines(out.str());
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // Header; level 1 (one stage); level 3: its first stage once, its second at the lowest and the top ladder level.
  ASSERT_EQ(rows.size(), 5u) << out.str();
  // Finding the text at position 0 with rfind(text, 0) is a prefix test, so the measured columns
  // after it may change freely.
  EXPECT_EQ(rows[1].rfind("1,\"First Steps\",0,start,", 0), 0u) << rows[1];
  EXPECT_EQ(rows[2].rfind("3,\"Warm Up\",0,start,", 0), 0u) << rows[2];
  EXPECT_EQ(rows[3].rfind("3,\"Warm Up\",1,L0,", 0), 0u) << rows[3];
  EXPECT_EQ(rows[4].rfind("3,\"Warm Up\",1,L6,", 0), 0u) << rows[4];
}

TEST(LevelsCommand, ChosenLadderLevelsArePlayedOnceEach) {
  LevelsOptions check;
  check.levels = "3";
  check.seeds = 1;
  check.csv = true;
  check.ladderLevels = {2, LevelsOptions::TOP_LADDER_LEVEL, 6, 2};  // the top is 6: two repeats
  std::ostringstream out, err;
  int code = RunLevelsCommand(Content(), check, ShardedRun{}, out, err);
  EXPECT_TRUE(code == 0 || code == 1) << err.str();
  std::string csv = out.str();
  EXPECT_NE(csv.find("3,\"Warm Up\",1,L2,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("3,\"Warm Up\",1,L6,"), std::string::npos) << csv;
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4) << csv;  // header, the first stage, L2, L6
}

TEST(LevelsCommand, SharedOverChildrenReportsAsPlayedInOne) {
  LevelsOptions check;
  check.levels = "1-4";
  check.seeds = 2;
  auto command = [check](const ShardedRun& run, std::ostream& out, std::ostream& err) {
    return RunLevelsCommand(Content(), check, run, out, err);
  };
  std::ostringstream alone, shared, err;
  // Both runs use the same options; only the ShardedRun differs. Exit codes are compared as well
  // as text, so the parent must reach the same verdict from its children's outputs.
  int aloneCode = command(ShardedRun{}, alone, err);
  int sharedCode = command(InProcessShards(command, 3), shared, err);
  EXPECT_EQ(aloneCode, sharedCode);
  EXPECT_EQ(alone.str(), shared.str());
}

TEST(LevelsCommand, OptionsOutOfRangeAreNamed) {
  struct Case {
    LevelsOptions check;
    std::string option;
  };
  // Each case spoils one option and leaves the others at their defaults, so the name in the
  // complaint can only come from that option. In {0, 99} the first ladder level is a valid one,
  // and one bad entry still refuses the list.
  std::vector<Case> cases(5);
  cases[0].check.seeds = 0, cases[0].option = "--seeds";
  cases[1].check.maxSeconds = 0, cases[1].option = "--max-seconds";
  cases[2].check.minWinSeconds = 500, cases[2].option = "--min-win-seconds";
  cases[3].check.ladderLevels = {0, 99}, cases[3].option = "--ladder-level";
  cases[4].check.levels = "999", cases[4].option = "--levels";
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunLevelsCommand(Content(), c.check, ShardedRun{}, out, err), 2) << c.option;
    EXPECT_NE(err.str().find(c.option), std::string::npos) << err.str();
  }
}

TEST(LadderCommand, PrintsEveryLevelWithItsIntervalAsCsv) {
  SimOptions options = Content();
  options.matches = 2;
  LadderOptions ladder;
  ladder.csv = true;
  auto command = [options, ladder](const ShardedRun& run, std::ostream& out, std::ostream& err) {
    return RunLadderCommand(options, ladder, run, out, err);
  };
  std::ostringstream alone, shared, err;
  ASSERT_EQ(command(ShardedRun{}, alone, err), 0) << err.str();
  ASSERT_EQ(command(InProcessShards(command, 4), shared, err), 0) << err.str();
  EXPECT_EQ(alone.str(), shared.str());
  std::istringstream lines(alone.str());
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header, "ladderLevel,matches,wins,stalemates,winRate,low95,high95");
  int rows = 0;
  // The row number doubles as the expected ladder level, followed by the 2 matches asked for: the
  // first row starts "0,2," and the seventh "6,2,".
  for (std::string line; std::getline(lines, line); ++rows) EXPECT_EQ(line.rfind(std::to_string(rows) + ",2,", 0), 0u);
  EXPECT_EQ(rows, 7);
}

TEST(LadderCommand, MatchesAndTimeOutOfRangeAreNamed) {
  // The first element names the tuple type, and the braces of the second are converted to it.
  for (auto [matches, seconds, option] :
       {std::tuple<int, float, std::string>{0, 600.f, "--matches"}, {3, 0.f, "--max-seconds"}}) {
    SimOptions options = Content();
    options.matches = matches;
    options.maxSeconds = seconds;
    std::ostringstream out, err;
    EXPECT_EQ(RunLadderCommand(options, LadderOptions{}, ShardedRun{}, out, err), 2);
    EXPECT_NE(err.str().find(option), std::string::npos) << err.str();
  }
}

// Every catalogue level is shown with a title of its own.
TEST(LevelCatalogue, EveryLevelHasItsOwnTitle) {
  nlohmann::json catalogue;
  std::ifstream(ContentDir() + "/levels/levels.json") >> catalogue;
  ASSERT_GE(catalogue["levels"].size(), 60u);
  std::set<std::string> titles;
  for (const auto& entry : catalogue["levels"]) {
    nlohmann::json level;
    std::ifstream(ContentDir() + "/levels/" + entry["template"]["asset"].get<std::string>()) >> level;
    // The title is read from the level's first component; a missing one becomes empty text and
    // fails the next check.
    std::string title = level["components"][0].value("_title", "");
    EXPECT_FALSE(title.empty()) << entry["id"];
    // insert reports false in second when the set already holds the title, which is how a repeat
    // is caught.
    EXPECT_TRUE(titles.insert(title).second) << "repeated title " << title;
  }
}
