// tarvo-sim: the game without a window, on a fixed step.
#include <CLI/CLI.hpp>

#include <iostream>

#include "BalanceCli.h"
#include "engine/sqlite/SqlitePrefs.h"
#include "engine/threads/ThreadWorkerPool.h"
#include "game/SimCommands.h"

// Describes the command line, parses it, then hands over to the function of the chosen subcommand,
// whose result is the exit code. The parse writes straight into the locals bound here, so they
// must be declared before it. Some fields are shared: --level of match, demo and path all set
// options.level, which works because a run takes a single subcommand.
int main(int argc, char** argv) {
  CLI::App app{"Tarvo, headless: validate content, run scenarios, play bot matches"};
  app.require_subcommand(1);
  app.fallthrough();  // global options may follow the subcommand too
  SimOptions options;
  app.add_option("--content", options.contentDir, "content directory")->capture_default_str();
  app.add_option("--prefs", options.prefsPath, "SQLite preferences file (default: fresh, in memory)");
  app.add_option("--seed", options.seed, "random seed")->capture_default_str();
  app.add_option("--dt", options.dt, "fixed step in seconds")->capture_default_str();
  app.add_flag("--deterministic", options.deterministic, "complete each planner task before the next poll");

  auto* validate = app.add_subcommand("validate", "check templates and config assets");
  validate->add_option("paths", options.paths, "files or folders (default: the content directory)");

  std::string scenarioFile;
  auto* scenario = app.add_subcommand("scenario", "run a scripted scenario, one JSON line per query");
  scenario->add_option("file", scenarioFile, "scenario JSON")->required();
  scenario->add_option("--record", options.recordPath, "write the last match of the scenario as a replay");
  scenario->add_option("--expect", options.expectPath,
                       "compare the state lines with this file (one JSON line each) and report the differences");

  auto* match = app.add_subcommand("match", "play a level to its end and print a JSON summary");
  match->add_option("--level", options.level, "catalogue level, 1-based")->capture_default_str();
  match->add_option("--first-bot", options.firstBot, "preset playing the human side ('auto': the reference)");
  match->add_option("--ladder-level", options.ladderLevel, "bot difficulty level to use");
  match->add_option("--stage", options.stage, "stage of the level to play (0-based)");
  match->add_option("--max-seconds", options.maxSeconds, "game seconds before a stalemate")->capture_default_str();
  match->add_option("--record", options.recordPath, "write the match as a replay file");
  match->add_flag("--state", options.printState, "print the final state line after the summary");

  std::string replayFile;
  auto* replay = app.add_subcommand("replay", "play a replay file back without bots and print its summary");
  replay->add_option("file", replayFile, "replay JSON")->required();
  replay->add_flag("--state", options.printState, "print the final state line after the summary");

  // Must be filled before the parse and kept until RunBalanceCommand: its `levels` and `ladder`
  // pointers lead to subcommands owned by `app`, and its other fields receive their option values.
  BalanceCli balance;
  AddBalanceCommands(app, options, balance);

  auto* demo = app.add_subcommand("demo", "a short bot match, told as it happens");
  demo->add_option("--level", options.level, "catalogue level, 1-based")->capture_default_str();

  auto* path = app.add_subcommand("path", "draw a grid route between two buildings of a stage, in text");
  path->add_option("--level", options.level, "catalogue level, 1-based")->capture_default_str();
  path->add_option("--stage", options.stage, "stage of the level (0-based; default 0)");
  path->add_option("--from", options.from, "building index, as in the state line")->required();
  path->add_option("--to", options.to, "building index, as in the state line")->required();
  path->add_option("--cell", options.cellSize, "grid cell size in world units")->capture_default_str();
  path->add_option("--margin", options.margin, "open ground around the buildings, world units")->capture_default_str();

  // The macro returns from main by itself on a bad command line or --help, so the code below runs
  // only after a successful parse.
  CLI11_PARSE(app, argc, argv);
  // Only stores a function: the preferences database is opened when a command calls it, with the
  // path that command passes.
  options.openPrefs = [](const std::string& path) { return engine::SqlitePrefs::Open(path); };
  // options.workers is a plain pointer, so the pool is held here, outside the `if`, to live until
  // the command returns. With --deterministic no pool is made and options.workers keeps its
  // default.
  std::unique_ptr<engine::ThreadWorkerPool> pool;
  if (!options.deterministic) {
    pool = std::make_unique<engine::ThreadWorkerPool>();
    options.workers = pool.get();
  }
  // The star matters: a CLI::App converts to true when it was parsed, while the bare pointer is
  // non-null for every subcommand and would pick the first branch each time.
  if (*validate) return RunValidate(options);
  if (*scenario) return RunScenario(options, scenarioFile);
  if (*match) return RunMatch(options);
  if (*replay) return RunReplay(options, replayFile);
  // A result of -1 means neither balance command was chosen, and control goes on to demo and path.
  // The test is `>= 0` because 0 is a finished, successful run that must return as well. The raw
  // arguments go along so that child processes can repeat them.
  if (int code = RunBalanceCommand(balance, options, argc, argv); code >= 0) return code;
  if (*demo) return RunDemo(options);
  if (*path) return RunPath(options, std::cout, std::cerr);
  // Reached only if a parsed subcommand has no branch above, so a new subcommand needs its own
  // line there.
  return 2;
}
