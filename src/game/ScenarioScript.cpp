#include "game/ScenarioScript.h"

#include <fmt/format.h>

#include <cfloat>
#include <climits>
#include <nlohmann/json.hpp>

#include "battle/Population.h"
#include "engine/AssetError.h"
#include "engine/JsonText.h"

#include "extensions/PrefsExtensions.h"

using nlohmann::json;

namespace {

[[noreturn]] void Fail(int step, const std::string& message) {
  if (step > 0) throw ScenarioError(fmt::format("step {}: {}", step, message));
  throw ScenarioError(message);
}

const json& Need(const json& object, const char* key, int step) {
  auto it = object.find(key);
  if (it == object.end()) Fail(step, fmt::format("missing \"{}\"", key));
  return *it;
}

// Whole numbers within min..max; anything else (99999999999 included) is named.
int AsInt(const json& value, const char* what, int step, int64_t min = INT_MIN, int64_t max = INT_MAX) {
  if (!value.is_number_integer()) Fail(step, fmt::format("\"{}\" must be a whole number", what));
  bool inRange;
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    inRange = v <= static_cast<uint64_t>(max) && (min <= 0 || v >= static_cast<uint64_t>(min));
  } else {
    int64_t v = value.get<int64_t>();
    inRange = v >= min && v <= max;
  }
  if (!inRange) Fail(step, fmt::format("\"{}\" must be between {} and {}, not {}", what, min, max, value.dump()));
  return static_cast<int>(value.get<int64_t>());
}

// Finite numbers within min..max, so nothing downstream meets an infinity.
float AsFloat(const json& value, const char* what, int step, double min = -ScenarioScript::MAX_COORDINATE,
              double max = ScenarioScript::MAX_COORDINATE) {
  if (!value.is_number()) Fail(step, fmt::format("\"{}\" must be a number", what));
  double v = value.get<double>();
  if (!(v >= min && v <= max))
    Fail(step, fmt::format("\"{}\" must be between {:g} and {:g}, not {}", what, min, max, value.dump()));
  return static_cast<float>(v);
}

std::string AsString(const json& value, const char* what, int step) {
  if (!value.is_string()) Fail(step, fmt::format("\"{}\" must be a string", what));
  return value.get<std::string>();
}

void ExpectOnly(const json& object, std::initializer_list<const char*> keys, int step, const char* what) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) Fail(step, fmt::format("unknown field \"{}\" in {}", it.key(), what));
  }
}

ScenarioStep ParseSend(const json& body, ScenarioStep step) {
  if (!body.is_object()) Fail(step.number, "\"send\" must be an object");
  ExpectOnly(body, {"from", "to"}, step.number, "send");
  const json& from = Need(body, "from", step.number);
  if (from.is_number_integer()) step.from.push_back(AsInt(from, "from", step.number));
  else if (from.is_array())
    for (const auto& i : from) step.from.push_back(AsInt(i, "from", step.number));
  else Fail(step.number, "\"from\" must be a building index or a list of them");
  if (step.from.empty()) Fail(step.number, "\"from\" names no building");
  step.target = AsInt(Need(body, "to", step.number), "to", step.number);
  return step;
}

ScenarioStep ParseSet(const json& body, ScenarioStep step) {
  if (!body.is_object()) Fail(step.number, "\"set\" must be an object");
  ExpectOnly(body, {"building", "population", "owner", "cap", "rate"}, step.number, "set");
  step.target = AsInt(Need(body, "building", step.number), "building", step.number);
  if (body.contains("population"))
    step.population = AsInt(body["population"], "population", step.number, 0, Population::MAX_POPULATION);
  if (body.contains("owner")) step.owner = AsString(body["owner"], "owner", step.number);
  if (body.contains("cap")) step.cap = AsInt(body["cap"], "cap", step.number, 0, Population::MAX_POPULATION);
  if (body.contains("rate")) step.rate = AsFloat(body["rate"], "rate", step.number, 0, Population::MAX_RATE);
  return step;
}

ScenarioStep ParseTouch(const json& body, ScenarioStep step) {
  if (!body.is_object()) Fail(step.number, "\"touch\" must be an object");
  ExpectOnly(body, {"phase", "world"}, step.number, "touch");
  step.phase = AsString(Need(body, "phase", step.number), "phase", step.number);
  if (step.phase != "down" && step.phase != "move" && step.phase != "up")
    Fail(step.number, fmt::format("unknown touch phase \"{}\" (down, move or up)", step.phase));
  const json& world = Need(body, "world", step.number);
  if (!world.is_array() || world.size() != 2) Fail(step.number, "\"world\" must be [x, y]");
  step.world = {AsFloat(world[0], "world", step.number), AsFloat(world[1], "world", step.number)};
  return step;
}

ScenarioStep ParseStep(const json& item, int number) {
  ScenarioStep step;
  step.number = number;
  if (!item.is_object() || item.empty()) Fail(number, "a step must be an object with one action");
  if (item.contains("raise")) {
    step.kind = ScenarioStep::Kind::Raise;
    step.name = AsString(item["raise"], "raise", number);
  } else if (item.contains("wait")) {
    step.kind = ScenarioStep::Kind::Wait;
    step.seconds = AsFloat(item["wait"], "wait", number, 0, ScenarioScript::MAX_SECONDS);
  } else if (item.contains("send")) {
    step.kind = ScenarioStep::Kind::Send;
    step = ParseSend(item["send"], step);
  } else if (item.contains("set")) {
    step.kind = ScenarioStep::Kind::Set;
    step = ParseSet(item["set"], step);
  } else if (item.contains("touch")) {
    step.kind = ScenarioStep::Kind::Touch;
    step = ParseTouch(item["touch"], step);
  } else if (item.contains("query")) {
    step.kind = ScenarioStep::Kind::Query;
    step.name = AsString(item["query"], "query", number);
    if (step.name != "state" && step.name != "plan")
      Fail(number, fmt::format("unknown query \"{}\" (state or plan)", step.name));
    if (item.contains("side")) step.side = AsString(item["side"], "side", number);
    if (step.name == "plan" && step.side.empty()) Fail(number, "a plan query needs a \"side\"");
  } else if (item.contains("screenshot")) {
    step.kind = ScenarioStep::Kind::Screenshot;
    step.name = AsString(item["screenshot"], "screenshot", number);
  } else if (item.contains("key")) {
    step.kind = ScenarioStep::Kind::Key;
    step.name = AsString(item["key"], "key", number);
  } else {
    Fail(number, fmt::format("unknown step \"{}\"", item.begin().key()));
  }
  return step;
}

ScenarioPref ParsePref(const std::string& key, const json& value) {
  ScenarioPref pref{key, 0};
  std::string what = "prefs/" + key;
  if (value.is_number_integer()) pref.value = AsInt(value, what.c_str(), 0);
  else if (value.is_number_float()) pref.value = AsFloat(value, what.c_str(), 0, -FLT_MAX, FLT_MAX);
  else if (value.is_string()) pref.value = value.get<std::string>();
  else if (value.is_array()) {
    std::vector<std::string> items;
    for (const auto& v : value) items.push_back(AsString(v, key.c_str(), 0));
    pref.value = items;
  } else {
    Fail(0, fmt::format("prefs: \"{}\" must be an int, a float, a string or a list of strings", key));
  }
  return pref;
}

}  // namespace

ScenarioScript ScenarioScript::Parse(const std::string& text) {
  json root;
  try {
    root = engine::JsonText::Parse(text, "", LIMITS);
  } catch (const engine::AssetError& e) {
    Fail(0, e.what());
  }
  if (!root.is_object()) Fail(0, "a scenario is a JSON object");
  ExpectOnly(root, {"seed", "dt", "prefs", "level", "bots", "tutorial", "loadingScreenshot", "steps", "comment"}, 0,
             "the scenario");
  ScenarioScript script;
  if (root.contains("seed")) {
    if (!root["seed"].is_number_unsigned()) Fail(0, "\"seed\" must be a whole number");
    script.seed = root["seed"].get<uint64_t>();
    script.hasSeed = true;
  }
  if (root.contains("dt")) {
    script.dt = AsFloat(root["dt"], "dt", 0, MIN_DT, MAX_DT);
    script.hasDt = true;
  }
  if (root.contains("prefs")) {
    if (!root["prefs"].is_object()) Fail(0, "\"prefs\" must be an object");
    for (auto it = root["prefs"].begin(); it != root["prefs"].end(); ++it)
      script.prefs.push_back(ParsePref(it.key(), it.value()));
  }
  if (root.contains("level")) script.level = AsString(root["level"], "level", 0);
  if (root.contains("bots")) {
    if (!root["bots"].is_boolean()) Fail(0, "\"bots\" must be true or false");
    script.bots = root["bots"].get<bool>();
  }
  if (root.contains("tutorial")) {
    if (!root["tutorial"].is_boolean()) Fail(0, "\"tutorial\" must be true or false");
    script.tutorial = root["tutorial"].get<bool>();
  }
  if (root.contains("loadingScreenshot"))
    script.loadingScreenshot = AsString(root["loadingScreenshot"], "loadingScreenshot", 0);
  if (root.contains("steps")) {
    if (!root["steps"].is_array()) Fail(0, "\"steps\" must be a list");
    int number = 0;
    double waited = 0;
    for (const auto& item : root["steps"]) {
      script.steps.push_back(ParseStep(item, ++number));
      waited += script.steps.back().seconds;
      if (waited > MAX_SECONDS)
        Fail(number, fmt::format("the waits add up to more than {} seconds of game time", MAX_SECONDS));
    }
  }
  return script;
}

ScenarioScript ScenarioScript::Load(const std::string& path) {
  std::string text;
  try {
    text = engine::JsonText::ReadLimited(path, path, LIMITS.MaxBytes);
  } catch (const engine::AssetError& e) {
    throw ScenarioError(e.what());
  }
  try {
    return Parse(text);
  } catch (const ScenarioError& e) {
    throw ScenarioError(fmt::format("{}: {}", path, e.what()));
  }
}

void ScenarioScript::WritePrefs(engine::Prefs& store) const {
  for (const auto& pref : prefs) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int>) store.SetInt(pref.key, v);
          else if constexpr (std::is_same_v<V, float>) store.SetFloat(pref.key, v);
          else if constexpr (std::is_same_v<V, std::string>) store.SetString(pref.key, v);
          else Quarnel::Extensions::PrefsExtensions::SetStringArray(store, pref.key, v);
        },
        pref.value);
  }
}
