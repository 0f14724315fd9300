#pragma once
// A scripted scenario for the headless runner (and the window's --scenario):
// set-up values, then steps that raise UI events, wait, send, set and query.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/JsonText.h"
#include "engine/Math.h"
#include "engine/Prefs.h"

struct ScenarioPref {
  std::string key;
  std::variant<int, float, std::string, std::vector<std::string>> value;
};

struct ScenarioStep {
  enum class Kind { Raise, Wait, Send, Set, Touch, Query, Screenshot, Key };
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
};

struct ScenarioScript {
  // Bounds of what a script may ask, so that every run ends and every value stays finite.
  static constexpr float MIN_DT = 0.001f;
  static constexpr float MAX_DT = 0.1f;
  static constexpr double MAX_SECONDS = 3600;  // each wait, and all waits together
  static constexpr double MAX_COORDINATE = 100000;
  static constexpr engine::JsonLimits LIMITS{1u << 20, 64};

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
