/*
 * Registers the ladder and levels subcommands on a CLI11 app and runs the one that was parsed.
 * AddBalanceCommands binds the options to fields of `options` and `cli` by reference, so both must
 * stay alive and in place through the parse; RunBalanceCommand reads them afterwards. A shard text
 * makes this process play one share, while the launch callback lets a run start copies of the
 * program through RunShards and take back their output and exit codes.
 */
#include "BalanceCli.h"

#include <climits>
#include <iostream>
#include <vector>

#include "ChildJobs.h"
#include "SimChecks.h"

namespace {

constexpr int MAX_JOBS = 64;

void AddSharing(CLI::App& command, BalanceCli& cli) {
  command.add_option("--jobs", cli.run.jobs, "child processes to share the matches (results do not change)")
      ->check(CLI::Range(1, MAX_JOBS))
      ->capture_default_str();
  command.add_option("--shard", cli.shard, "play only share i of n and print one line per match (used by --jobs)");
}

}  // namespace

void AddBalanceCommands(CLI::App& app, SimOptions& options, BalanceCli& cli) {
  cli.ladder = app.add_subcommand("ladder", "win rates of the reference preset against every ladder level");
  // Both subcommands share this check. Its lower bound is above zero, so 0 is refused here, while
  // --min-win-seconds has a check of its own that accepts 0.
  auto maxSeconds = FiniteBetween(0.001, SimOptions::MAX_SECONDS);
  cli.ladder->add_option("--matches", options.matches, "matches per ladder level")->capture_default_str()
      ->check(CLI::Range(1, SimOptions::MAX_MATCHES));
  cli.ladder->add_option("--max-seconds", options.maxSeconds, "game seconds before a stalemate")
      ->capture_default_str()
      ->check(maxSeconds);
  cli.ladder->add_flag("--csv", cli.ladderOptions.csv, "print CSV instead of JSON");
  AddSharing(*cli.ladder, cli);

  auto& check = cli.levelsOptions;
  cli.levels = app.add_subcommand("levels", "play every stage bot against bot; fail stalemates and walk-overs");
  cli.levels->add_option("--levels", check.levels, "levels to play, e.g. 1,5,30-40 (default: all)");
  cli.levels->add_option("--seeds", check.seeds, "matches per stage, one per seed from --seed on")
      ->capture_default_str()
      ->check(CLI::Range(1, SimOptions::MAX_MATCHES));
  cli.levels->add_option("--max-seconds", check.maxSeconds, "a match still running after this fails the stage")
      ->capture_default_str()
      ->check(maxSeconds);
  cli.levels->add_option("--min-win-seconds", check.minWinSeconds, "a win of First before this fails the stage")
      ->capture_default_str()
      ->check(FiniteBetween(0, SimOptions::MAX_SECONDS));
  // The comma splits one argument before the check runs, so "0,3,-1" is tested as three numbers
  // and a -2 in any place is refused.
  cli.levels
      ->add_option("--ladder-level", check.ladderLevels,
                   "bot difficulty levels on the stages after the first, each played (-1: the top; default 0,-1)")
      ->delimiter(',')
      ->check(CLI::Range(-1, INT_MAX));
  cli.levels->add_flag("--csv", check.csv, "print CSV instead of a table");
  AddSharing(*cli.levels, cli);
}

int RunBalanceCommand(BalanceCli& cli, const SimOptions& options, int argc, char** argv) {
  bool levels = cli.levels && cli.levels->parsed();
  bool ladder = cli.ladder && cli.ladder->parsed();
  if (!levels && !ladder) return -1;
  if (!cli.shard.empty()) {
    std::string error;
    if (!ParseShard(cli.shard, cli.run, error)) {
      std::cerr << error << '\n';
      return 2;
    }
  }
  // The whole command line is kept, so a child gets the same options as its parent, with --shard
  // appended by RunShards. The lambda holds its own copy because cli.run outlives this function's
  // locals.
  std::vector<std::string> args(argv, argv + argc);
  cli.run.launch = [args](int count) {
    std::vector<ShardOutput> outputs;
    for (auto& child : RunShards(args, count)) outputs.push_back({child.out, child.exitCode});
    return outputs;
  };
  if (levels) return RunLevelsCommand(options, cli.levelsOptions, cli.run, std::cout, std::cerr);
  return RunLadderCommand(options, cli.ladderOptions, cli.run, std::cout, std::cerr);
}
