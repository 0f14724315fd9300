#pragma once
// A scripted scenario for the headless runner (and the window's --scenario):
// set-up values, then steps that raise UI events, wait, send, set and query.
// A "send" is one command of the side owning its first source, carried out in the
// next frame's battle step (the battle may refuse it: the state line's "refused").
// A "set" changes the battle outside that path: a match with one does not replay
// (`tarvo-sim replay` says where it went another way).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/Prefs.h"
#include "game/ScenarioDebugStep.h"

struct ScenarioPref {
  std::string key;
  std::variant<int, float, std::string, std::vector<std::string>> value;
};

struct ScenarioStep {
  enum class Kind { Raise, Wait, Send, Set, Touch, Query, Screenshot, Key, Debug };
  Kind kind = Kind::Wait;
  int number = 0;  // 1-based position in "steps", for messages
  std::string name;  // raise: event; query: "state"/"plan"; screenshot: file name; key: key name
  std::string side;  // query plan
  float seconds = 0;
  std::vector<int> from;
  int target = -1;  // send: "to"; set: "building"
  std::optional<int> population;
  std::optional<std::string> owner;
  std::optional<int> cap;
  std::optional<float> rate;
  std::string phase;  // touch: down / move / up
  engine::Vec2 world;
  std::optional<ScenarioDebugStep> debug;
};

struct ScenarioScript {
  uint64_t seed = 1;
  float dt = 1.f / 60.f;
  bool hasSeed = false;
  bool hasDt = false;
  std::vector<ScenarioPref> prefs;
  std::string level;
  bool bots = false;
  bool tutorial = false;          // the tutorial whatever the profile (the window's --tutorial)
  std::string loadingScreenshot;  // a screenshot of the first frame, while the game loads
  std::vector<ScenarioStep> steps;

  // Throws ScenarioError naming the step on bad input.
  static ScenarioScript Parse(const std::string& text);
  static ScenarioScript Load(const std::string& path);
  void WritePrefs(engine::Prefs& prefs) const;
};

struct ScenarioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
