#pragma once
// The "debug" step of a scenario: drives the developer tools the way a finger would.
//   {"debug": {"open": true, "mode": 2, "place": 1}}     open or close the tool, switch
//                                                        the bar's placing, then the mode
//   {"debug": {"press": "Win"}}                          click the button control "Win"
//   {"debug": {"toggle": "Bot debug", "value": true}}    set a toggle control
//   {"debug": {"range": "Game speed", "value": 0.5}}     move a range control
//   {"debug": {"tab": "Bot"}}                            show a tab of the full panel
//   {"debug": {"side": "Third", "command": 2, "step": 3}}  the bot tab: a side, one of
//                                                        its commands, one step (0: all)
//   {"debug": {"overlay": {"enabled": true, "background": false, "fps": "FULL",
//              "ram": "TEXT", "audio": "BASIC", "device": "OFF",
//              "modules": "TOP_LEFT", "deviceAt": "BOTTOM_RIGHT"}}}
// Several actions may share one step; they run in the order listed above.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct ScenarioOverlaySettings {
  std::optional<bool> enabled;
  std::optional<bool> background;
  std::optional<int> fps, ram, audio, device;  // state indices
  std::optional<int> modules, deviceAt;        // position indices
};

struct ScenarioDebugStep {
  std::optional<bool> open;
  std::optional<int> mode;
  std::optional<int> place;
  std::string press;
  std::string toggle;
  std::string range;
  std::optional<bool> toggleValue;
  std::optional<float> rangeValue;
  std::string tab;
  std::string side;
  std::optional<int> command;
  std::optional<int> step;
  std::optional<ScenarioOverlaySettings> overlay;

  // Throws ScenarioError naming the step on bad input.
  static ScenarioDebugStep Parse(const nlohmann::json& body, int stepNumber);
};
