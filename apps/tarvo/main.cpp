// tarvo: the game in a window.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "audio/AudioOutput.h"
#include "engine/Log.h"
#include "engine/sqlite/SqlitePrefs.h"
#include "engine/threads/ThreadWorkerPool.h"
#include "frontend/sdl/FrontendApp.h"
#include "frontend/sdl/InterfaceReachability.h"
#include "frontend/sdl/SdlAudioDevice.h"
#include "frontend/sdl/SdlHaptics.h"
#include "WindowHosts.h"

namespace {
constexpr const char* LAST_MATCH_REPLAY = "last-match.replay.json";
}

// Sets up the parts in order of need: worker pool, preferences, window, then the platform's
// devices, and passes them to a free or a scripted run. The pool, haptics, reachability and the
// frontend's probe are lent as plain pointers, so their owners are locals of main and live until
// the run function returns.
int main(int argc, char** argv) {
  CLI::App app{"Tarvo: capture every enemy building"};
  std::string prefsPath, scenarioFile, shotsDir = ".", contentDir = "content", recordPath;
  bool fast = false, software = false, tutorial = false;
  int width = 540, height = 960, maxFrames = 0;
  app.add_option("--prefs", prefsPath, "preferences file (default: the user's data folder)");
  app.add_option("--content", contentDir, "content directory")->capture_default_str();
  app.add_option("--scenario", scenarioFile, "play a scenario script in the window");
  app.add_flag("--fast", fast, "run scenarios as fast as possible");
  app.add_option("--shots", shotsDir, "folder for scenario screenshots")->capture_default_str();
  app.add_flag("--software", software, "use the software renderer");
  app.add_flag("--tutorial", tutorial, "show the tutorial on every level (a fresh profile sees it on the first)");
  app.add_option("--width", width, "window width")->capture_default_str();
  app.add_option("--height", height, "window height")->capture_default_str();
  app.add_option("--max-frames", maxFrames, "stop after this many frames");
  app.add_option("--record", recordPath, "write each match as a replay file (the last one stays)");
  // --help and bad arguments leave main here, before the preferences file or a window is opened.
  CLI11_PARSE(app, argc, argv);
  engine::Log::UseStderr();

  engine::ThreadWorkerPool workers;
  GameWorldOptions world;
  world.contentDir = contentDir;
  // Settled early because the analytics file and the last match's replay are placed in this path's
  // folder further down.
  if (prefsPath.empty()) prefsPath = engine::DefaultPrefsPath();
  // A store that cannot save still plays: the player is told over the screens (and here, in the log).
  auto opening = engine::SqlitePrefs::Open(prefsPath);
  world.prefs = std::move(opening.Store);
  world.prefsNotice = opening.Notice;
  world.workers = &workers;
  world.tutorial = tutorial;

  frontend::FrontendOptions options;
  options.window.width = width;
  options.window.height = height;
  options.window.software = software;
  options.fast = fast;
  options.maxFrames = maxFrames;
  options.screenshotDir = shotsDir;
  options.workers = &workers;
  // `options` must be complete by now, since the frontend is built from it.
  frontend::FrontendApp frontend(options);
  if (!frontend.Open()) {
    std::cerr << "No window could be opened (is there a display?). Try ./build/apps/tarvo-sim demo\n";
    return 1;
  }
  // The platform: the device's haptics, speaker, browser and reachability; analytics beside the prefs.
  frontend::SdlHaptics haptics;
  frontend::SdlAudioDevice speaker;
  // Declared after `speaker`, which it uses, so it is destroyed first.
  AudioOutput audio(speaker);  // opens the speaker and composes the sounds on a thread of its own
  world.platform.sound = audio.Player();
  frontend::InterfaceReachability reachability;
  world.platform.haptics = &haptics;
  world.platform.reachability = &reachability;
  world.platform.openUrl = frontend::OpenUrlOnDesktop;
  // For "/data/tarvo/prefs.db" this gives "/data/tarvo/analytics.jsonl". A bare "prefs.db" has an
  // empty parent, so the file lands in the working directory.
  world.platform.analyticsFile = (std::filesystem::path(prefsPath).parent_path() / "analytics.jsonl").string();
  world.performance = &frontend.Probe();
  std::vector<std::string> replays;
  if (!recordPath.empty()) replays.push_back(recordPath);
  // A scripted run swaps the preferences for a store in memory and clears the browser and
  // analytics set above. It leaves before the last-match path is added, so without --record it
  // saves no replay, while free play with --record writes two files per match.
  if (!scenarioFile.empty()) return RunScenarioInWindow(frontend, std::move(world), scenarioFile, replays);
  // The last match played stays next to the preferences, whatever --record says.
  replays.push_back((std::filesystem::path(prefsPath).parent_path() / LAST_MATCH_REPLAY).string());
  // No command-line option sets fixedStep; the recording gets the same value the frontend was
  // built with. `world` is moved from here or in the scenario branch, and either way main returns
  // at once.
  return RunGameInWindow(frontend, std::move(world), options.fixedStep, replays);
}
