#pragma once
// A scripted scenario for the headless runner (and the window's --scenario):
// set-up values, then steps that raise UI events, wait, send, set and query.
// A "send" is one command of the side owning its first source, carried out in the
// next frame's battle step (the battle may refuse it: the state line's "refused").
// A "set" changes the battle outside that path: a match with one does not replay
// (`tarvo-sim replay` says where it went another way).
//
// Steps (one action each): {"raise": "Event"}, {"wait": seconds}, {"send": {"from", "to"}},
// {"set": {"building", "population", "owner", "cap", "rate"}}, {"touch": {"phase", "world"}},
// {"key": "W"}, {"query": "state"|"plan", "side"}, {"screenshot": "name"},
// {"press": "ObjectName"}: taps the named button of a shown screen (an unknown or hidden one
// stops the run; a covered or disabled one takes the tap and does nothing);
// {"ad": "watch"|"close"}: the viewer ends the ad on screen, to the end or before it;
// {"clock": seconds}: the local wall clock moves on (back, if negative) without frames;
// {"advertise": {"type": "interstitial"|"rewarded"|"banner", "placement": "...", "level": N}}
// asks the advertising manager directly, as a screen would; the state line's "adRequests"
// counts the callbacks each request got (act; success, fail, completion);
// {"app": "pause"|"resume"}: the app is sent to the background or brought back (going
// there also pauses a running match; coming back leaves it paused);
// {"match": "pause"|"resume"}: the running match pauses (as Esc or the pause button) or
// goes on (as the pause screen's resume); the state line's "paused" says it is held;
// {"restart": true}: the game world ends and a new one starts on the same preferences
// store and wall clock, as a relaunch (headless only).
// Top level: "seed", "dt", "prefs", "level", "bots", "steps", "comment";
// "ads": {"fill", "loadSeconds", "failRate", "closeEarly", "seed"} sets the local ad network;
// "online": whether the game sees network reachability (default true);
// "now": "2026-12-24T10:00:00", the local wall clock at start (default 2026-01-01T12:00:00,
// so runs repeat); "appVersion": the version the game believes it is.
// The state line's "screen" lists the shown views, "texts" their visible labels by object
// name, "ads" the ad services, "vibrations" the patterns played, "sounds" the effects the
// match played since the previous line (heard or not), "opened" the addresses
// the game asked to open, "fillbox" the reward box, "skins" the catalogue, "upgrades" the
// three upgrades and "offline" what the last start earned while away.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonText.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "game/ScenarioDebugStep.h"
#include "services/LocalAdNetworkSettings.h"

struct GameWorldOptions;

struct ScenarioPref {
  std::string key;
  std::variant<int, float, std::string, std::vector<std::string>> value;
};

struct ScenarioStep {
  enum class Kind { Raise, Wait, Send, Set, Touch, Query, Screenshot, Key, Press, Clock, Ad, Advertise, App, Match, Restart, Debug };
  Kind kind = Kind::Wait;
  int number = 0;  // 1-based position in "steps", for messages
  std::string name;  // raise: event; query: "state"/"plan"; screenshot: file name; key: key name;
                    // press: the button's object name; ad: "watch" or "close"
  std::string side;  // query plan
  float seconds = 0;
  double clockSeconds = 0;  // clock: how far the wall clock moves
  std::string adType;       // advertise: "interstitial", "rewarded" or "banner"; name: the placement
  std::vector<int> from;
  int target = -1;  // send: "to"; set: "building"
  int level = 0;  // advertise: the level number an interstitial request passes
  std::optional<int> population;
  std::optional<std::string> owner;
  std::optional<int> cap;
  std::optional<float> rate;
  std::string phase;  // touch: down / move / up
  engine::Vec2 world;
  std::optional<ScenarioDebugStep> debug;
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
  AdNetworkOverrides ads;
  std::optional<bool> online;
  std::optional<engine::DateTime> now;
  std::string appVersion;

  // Throws ScenarioError naming the step on bad input.
  static ScenarioScript Parse(const std::string& text);
  static ScenarioScript Load(const std::string& path);
  void WritePrefs(engine::Prefs& prefs) const;
  // Level, bots, seed and the services' platform (clock, reachability, ad network).
  void Configure(GameWorldOptions& options) const;
};

struct ScenarioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
