/*
 * Reads a scenario from JSON text and refuses bad input with a message that says where it is. Load
 * reads the file and hands its text to Parse, which checks the top-level fields and turns each
 * entry of "steps" into a ScenarioStep through ParseStep and the parsers of the larger actions.
 * The As helpers test type and range before they convert, and report through Fail. Afterwards
 * WritePrefs copies the scripted preferences into a store, and Configure sets the world's options
 * from the same script.
 */
#include "game/ScenarioScript.h"

#include <fmt/format.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/Population.h"
#include "engine/AssetError.h"
#include "engine/JsonText.h"

#include "engine/FixedWallClock.h"
#include "extensions/PrefsExtensions.h"
#include "game/GameWorld.h"

using nlohmann::json;

namespace {

// 100 years of 366 days, 3,162,240,000 seconds; the sum is done in double because it does not fit
// a 32-bit int.
constexpr double MAX_CLOCK_STEP = 100.0 * 366 * 86400;
// The message in ParseAds spells this limit out as 1e9, so the two must change together.
constexpr float MAX_LOAD_SECONDS = 1e9f;

// Steps are numbered from 1, so 0 stands for the scenario itself and gets no "step" prefix. As
// Fail never returns, callers can use a value right after checking it.
[[noreturn]] void Fail(int step, const std::string& message) {
  if (step > 0) throw ScenarioError(fmt::format("step {}: {}", step, message));
  throw ScenarioError(message);
}

// The reference points into the given object and is valid only as long as that object lives.
const json& Need(const json& object, const char* key, int step) {
  auto it = object.find(key);
  if (it == object.end()) Fail(step, fmt::format("missing \"{}\"", key));
  return *it;
}

// Whole numbers within min..max; anything else (99999999999 included) is named.
int AsInt(const json& value, const char* what, int step, int64_t min = INT_MIN, int64_t max = INT_MAX) {
  // The JSON library holds 1.0 as a float, so it is refused although it is whole.
  if (!value.is_number_integer()) Fail(step, fmt::format("\"{}\" must be a whole number", what));
  bool inRange;
  // Non-negative integers are parsed as unsigned, up to the full 64 bits. Read as signed,
  // 18446744073709551615 would become -1 and could pass the range test, so this branch compares
  // without a sign.
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    // A min of 0 or less is met by any unsigned value; cast to unsigned, a negative one would
    // become huge and refuse everything.
    inRange = v <= static_cast<uint64_t>(max) && (min <= 0 || v >= static_cast<uint64_t>(min));
  } else {
    int64_t v = value.get<int64_t>();
    inRange = v >= min && v <= max;
  }
  if (!inRange) Fail(step, fmt::format("\"{}\" must be between {} and {}, not {}", what, min, max, value.dump()));
  // Callers must keep min and max within the range of int, or this cast could change the value.
  return static_cast<int>(value.get<int64_t>());
}

// Finite numbers within min..max, so nothing downstream meets an infinity.
float AsFloat(const json& value, const char* what, int step, double min = -ScenarioScript::MAX_COORDINATE,
              double max = ScenarioScript::MAX_COORDINATE) {
  if (!value.is_number()) Fail(step, fmt::format("\"{}\" must be a number", what));
  double v = value.get<double>();
  // Written as a negated range so that a NaN, which fails every comparison, is refused too. The
  // double is tested before it is narrowed: 1e39 is a valid double but does not fit a float.
  if (!(v >= min && v <= max))
    Fail(step, fmt::format("\"{}\" must be between {:g} and {:g}, not {}", what, min, max, value.dump()));
  return static_cast<float>(v);
}

std::string AsString(const json& value, const char* what, int step) {
  if (!value.is_string()) Fail(step, fmt::format("\"{}\" must be a string", what));
  return value.get<std::string>();
}

// Many fields are optional, so without this check a typing error such as "popluation" would just
// leave the setting out.
void ExpectOnly(const json& object, std::initializer_list<const char*> keys, int step, const char* what) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) Fail(step, fmt::format("unknown field \"{}\" in {}", it.key(), what));
  }
}

// The step comes in by value with its number and kind already set and is returned with the send
// fields filled in; the other action parsers work the same way.
ScenarioStep ParseSend(const json& body, ScenarioStep step) {
  if (!body.is_object()) Fail(step.number, "\"send\" must be an object");
  ExpectOnly(body, {"from", "to"}, step.number, "send");
  const json& from = Need(body, "from", step.number);
  // A single index is short for a list of one: 3 and [3] give the same sources.
  if (from.is_number_integer()) step.from.push_back(AsInt(from, "from", step.number));
  else if (from.is_array())
    for (const auto& i : from) step.from.push_back(AsInt(i, "from", step.number));
  else Fail(step.number, "\"from\" must be a building index or a list of them");
  // Reached with an empty list, which would leave the command without a source to take its side
  // from.
  if (step.from.empty()) Fail(step.number, "\"from\" names no building");
  // The index is checked only for being an int. How many buildings the level has is not known
  // until it is built, so ScenarioRunner::BuildingAt tests the range when the step runs.
  step.target = AsInt(Need(body, "to", step.number), "to", step.number);
  return step;
}

ScenarioStep ParseSet(const json& body, ScenarioStep step) {
  if (!body.is_object()) Fail(step.number, "\"set\" must be an object");
  ExpectOnly(body, {"building", "population", "owner", "cap", "rate"}, step.number, "set");
  step.target = AsInt(Need(body, "building", step.number), "building", step.number);
  // An absent field stays unset, which ScenarioRunner::Set takes as "leave alone". 0 is a value
  // like any other, so "population": 0 asks for a building with nobody in it.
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
  // Both coordinates get AsFloat's default range, plus or minus MAX_COORDINATE.
  step.world = {AsFloat(world[0], "world", step.number), AsFloat(world[1], "world", step.number)};
  return step;
}

ScenarioStep ParseAdvertise(const json& body, ScenarioStep step) {
  if (!body.is_object()) Fail(step.number, "\"advertise\" must be an object");
  ExpectOnly(body, {"type", "placement", "level"}, step.number, "advertise");
  step.adType = AsString(Need(body, "type", step.number), "type", step.number);
  if (step.adType != "interstitial" && step.adType != "rewarded" && step.adType != "banner")
    Fail(step.number, fmt::format("unknown ad type \"{}\" (interstitial, rewarded or banner)", step.adType));
  step.name = AsString(Need(body, "placement", step.number), "placement", step.number);
  // The runner passes the level on for interstitials only.
  if (body.contains("level")) step.level = AsInt(body["level"], "level", step.number);
  return step;
}

// The action is named by the object's own key, not by a type field. The number is stored before
// anything is parsed, because the action parsers take it from the step for their messages.
ScenarioStep ParseStep(const json& item, int number) {
  ScenarioStep step;
  step.number = number;
  if (!item.is_object() || item.empty()) Fail(number, "a step must be an object with one action");
  if (item.contains("raise")) {
    step.kind = ScenarioStep::Kind::Raise;
    step.name = AsString(item["raise"], "raise", number);
  } else if (item.contains("wait")) {
    step.kind = ScenarioStep::Kind::Wait;
    // One wait may use up the whole allowance; Parse limits the sum of the waits as well.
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
    // A plan is made for one bot, so it needs a side; whether the name is that of a bot is tested
    // when the query runs. A state query does not use the side.
    if (step.name == "plan" && step.side.empty()) Fail(number, "a plan query needs a \"side\"");
  } else if (item.contains("screenshot")) {
    step.kind = ScenarioStep::Kind::Screenshot;
    step.name = AsString(item["screenshot"], "screenshot", number);
  } else if (item.contains("press")) {
    step.kind = ScenarioStep::Kind::Press;
    step.name = AsString(item["press"], "press", number);
    if (step.name.empty()) Fail(number, "\"press\" needs a button's object name");
  } else if (item.contains("clock")) {
    step.kind = ScenarioStep::Kind::Clock;
    const json& value = item["clock"];
    if (!value.is_number()) Fail(number, "\"clock\" must be a number of seconds");
    step.clockSeconds = value.get<double>();
    // The absolute value is limited, so the clock may also be sent back: -3600 passes.
    if (!std::isfinite(step.clockSeconds) || std::abs(step.clockSeconds) > MAX_CLOCK_STEP)
      Fail(number, "\"clock\" must be finite and within 100 years");
  } else if (item.contains("ad")) {
    step.kind = ScenarioStep::Kind::Ad;
    step.name = AsString(item["ad"], "ad", number);
    if (step.name != "watch" && step.name != "close")
      Fail(number, fmt::format("unknown ad action \"{}\" (watch or close)", step.name));
  } else if (item.contains("advertise")) {
    step.kind = ScenarioStep::Kind::Advertise;
    step = ParseAdvertise(item["advertise"], step);
  } else if (item.contains("app")) {
    step.kind = ScenarioStep::Kind::App;
    step.name = AsString(item["app"], "app", number);
    if (step.name != "pause" && step.name != "resume")
      Fail(number, fmt::format("unknown app notification \"{}\" (pause or resume)", step.name));
  } else if (item.contains("match")) {
    step.kind = ScenarioStep::Kind::Match;
    step.name = AsString(item["match"], "match", number);
    if (step.name != "pause" && step.name != "resume")
      Fail(number, fmt::format("unknown match action \"{}\" (pause or resume)", step.name));
  } else if (item.contains("restart")) {
    step.kind = ScenarioStep::Kind::Restart;
    // There is nothing to choose, so false is refused and not taken as a step that does nothing.
    if (!item["restart"].is_boolean() || !item["restart"].get<bool>()) Fail(number, "\"restart\" must be true");
  } else if (item.contains("debug")) {
    step.kind = ScenarioStep::Kind::Debug;
    step.debug = ScenarioDebugStep::Parse(item["debug"], number);
  } else if (item.contains("key")) {
    step.kind = ScenarioStep::Kind::Key;
    step.name = AsString(item["key"], "key", number);
  } else {
    // The item is not empty here, so begin() is valid. The library sorts keys, so the name shown
    // is the first in alphabetical order, not the first written.
    Fail(number, fmt::format("unknown step \"{}\"", item.begin().key()));
  }
  return step;
}

// AsFloat gets the widest limits, so it only stops what a float cannot hold. The real range is
// tested here, where the message can say that the value belongs to "ads": 1.5 fails on the second
// test.
float Fraction(const json& value, const char* what) {
  float f = AsFloat(value, what, 0, -FLT_MAX, FLT_MAX);
  if (!(f >= 0 && f <= 1)) Fail(0, fmt::format("\"ads\": \"{}\" must be between 0 and 1", what));
  return f;
}

AdNetworkOverrides ParseAds(const json& ads) {
  if (!ads.is_object()) Fail(0, "\"ads\" must be an object");
  ExpectOnly(ads, {"fill", "loadSeconds", "failRate", "closeEarly", "seed"}, 0, "\"ads\"");
  AdNetworkOverrides o;
  if (ads.contains("fill")) o.Fill = Fraction(ads["fill"], "fill");
  if (ads.contains("failRate")) o.FailRate = Fraction(ads["failRate"], "failRate");
  if (ads.contains("loadSeconds")) {
    o.LoadSeconds = AsFloat(ads["loadSeconds"], "loadSeconds", 0, -FLT_MAX, FLT_MAX);
    if (!(*o.LoadSeconds >= 0 && *o.LoadSeconds <= MAX_LOAD_SECONDS))
      Fail(0, "\"ads\": \"loadSeconds\" must be between 0 and 1e9");
  }
  if (ads.contains("closeEarly")) {
    if (!ads["closeEarly"].is_boolean()) Fail(0, "\"ads\": \"closeEarly\" must be true or false");
    o.CloseEarly = ads["closeEarly"].get<bool>();
  }
  if (ads.contains("seed")) {
    // Only a whole number without a minus sign is parsed as unsigned, so -1 and 1.5 are both
    // refused, while seeds may use all 64 bits.
    if (!ads["seed"].is_number_unsigned()) Fail(0, "\"ads\": \"seed\" must be a whole number");
    o.Seed = ads["seed"].get<uint64_t>();
  }
  return o;
}

// The way the value is written picks the stored type: 1 becomes an int, 1.0 a float and "1" a
// string, so the decimal point matters.
ScenarioPref ParsePref(const std::string& key, const json& value) {
  ScenarioPref pref{key, 0};
  std::string what = "prefs/" + key;
  if (value.is_number_integer()) pref.value = AsInt(value, what.c_str(), 0);
  else if (value.is_number_float()) pref.value = AsFloat(value, what.c_str(), 0, -FLT_MAX, FLT_MAX);
  else if (value.is_string()) pref.value = value.get<std::string>();
  else if (value.is_array()) {
    // An empty list is allowed and gives an empty array; a single item that is not a string
    // refuses the whole list.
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
    // Turned into a ScenarioError, so that malformed JSON and a wrong field reach the caller as
    // the same type.
    Fail(0, e.what());
  }
  if (!root.is_object()) Fail(0, "a scenario is a JSON object");
  // "comment" is accepted but not read, so that a script can describe itself.
  ExpectOnly(root, {"seed", "dt", "prefs", "level", "bots", "tutorial", "loadingScreenshot", "steps", "comment", "ads",
                    "online", "now", "appVersion"},
             0, "the scenario");
  ScenarioScript script;
  if (root.contains("seed")) {
    if (!root["seed"].is_number_unsigned()) Fail(0, "\"seed\" must be a whole number");
    script.seed = root["seed"].get<uint64_t>();
    // Tells a seed written in the script from the default, even when the two are equal; hasDt does
    // the same for dt.
    script.hasSeed = true;
  }
  if (root.contains("dt")) {
    // ScenarioRunner::Advance divides by dt, so MIN_DT must stay above zero.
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
  if (root.contains("ads")) script.ads = ParseAds(root["ads"]);
  if (root.contains("online")) {
    if (!root["online"].is_boolean()) Fail(0, "\"online\" must be true or false");
    script.online = root["online"].get<bool>();
  }
  if (root.contains("now")) {
    std::string text = AsString(root["now"], "now", 0);
    script.now = engine::FixedWallClock::ParseLocal(text);
    if (!script.now) Fail(0, fmt::format("\"now\": \"{}\" is not a date and time like 2026-12-24T10:00:00", text));
  }
  if (root.contains("appVersion")) script.appVersion = AsString(root["appVersion"], "appVersion", 0);
  if (root.contains("steps")) {
    if (!root["steps"].is_array()) Fail(0, "\"steps\" must be a list");
    int number = 0;
    double waited = 0;
    for (const auto& item : root["steps"]) {
      // Counting up before the call makes the first step number 1, as Fail expects.
      script.steps.push_back(ParseStep(item, ++number));
      waited += script.steps.back().seconds;
      // Tested after each step, so that the error names the wait that crosses the limit: if it
      // were 100, waits of 60 and 50 would fail at the second although each is allowed alone.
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
    // Parse does not know the file, so its errors get the path in front, as in "a.json: step 3:
    // ...". The read error above is passed on unchanged, as ReadLimited was given the path.
    throw ScenarioError(fmt::format("{}: {}", path, e.what()));
  }
}

// Writes only the keys the script names; other entries of the store stay as they are.
void ScenarioScript::WritePrefs(engine::Prefs& store) const {
  for (const auto& pref : prefs) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // The branch is chosen at compile time for each type, since a plain if would also have
          // to compile SetInt with a string. ParsePref stores four types, so the last branch is
          // the list of strings.
          if constexpr (std::is_same_v<V, int>) store.SetInt(pref.key, v);
          else if constexpr (std::is_same_v<V, float>) store.SetFloat(pref.key, v);
          else if constexpr (std::is_same_v<V, std::string>) store.SetString(pref.key, v);
          else Quarnel::Extensions::PrefsExtensions::SetStringArray(store, pref.key, v);
        },
        pref.value);
  }
}

// Overwrites the caller's options whether or not the script names them, apart from two: the script
// can switch the tutorial on but not off, and an absent appVersion keeps the caller's.
void ScenarioScript::Configure(GameWorldOptions& options) const {
  options.forcedLevel = level;
  options.botsEnabled = bots;
  options.tutorial = options.tutorial || tutorial;
  options.deterministicBots = true;
  options.seed = seed;
  GamePlatform& platform = options.platform;
  // Without "now" the world still starts at a fixed time, so a run's result does not hang on the
  // day it is played.
  platform.fixedNow = now ? *now : engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Local);
  // Scripts that do not mention "online" play as connected.
  platform.online = online.value_or(true);
  platform.adNetwork = ads;
  if (!appVersion.empty()) platform.appVersion = appVersion;
}
