/*
 * Turns the JSON body of a debug step into a ScenarioDebugStep. Parse first refuses unknown
 * fields, then reads each field that is present through a typed helper, so an absent field leaves
 * its member at its default. The overlay object goes through ParseOverlay in the same way.
 * Refusals end in Fail, which throws a ScenarioError carrying the step number.
 */
#include "game/ScenarioDebugStep.h"

#include <fmt/format.h>

#include <array>

#include "debugtool/PerfOverlayBase.h"
#include "game/ScenarioScript.h"

using nlohmann::json;

namespace {

[[noreturn]] void Fail(int step, const std::string& message) {
  throw ScenarioError(fmt::format("step {}: debug: {}", step, message));
}

// This reader and the ones below index a const object, which the JSON library does not check for a
// missing key, so callers test contains first.
bool Bool(const json& body, const char* key, int step) {
  if (!body[key].is_boolean()) Fail(step, fmt::format("\"{}\" must be true or false", key));
  return body[key].get<bool>();
}

int Int(const json& body, const char* key, int lo, int hi, int step) {
  const json& v = body[key];
  if (!v.is_number_integer() || v.get<int>() < lo || v.get<int>() > hi)
    Fail(step, fmt::format("\"{}\" must be a whole number from {} to {}", key, lo, hi));
  return v.get<int>();
}

// An empty label is refused because Parse takes an empty toggle or range name to mean that none
// was given.
std::string String(const json& body, const char* key, int step) {
  if (!body[key].is_string() || body[key].get<std::string>().empty())
    Fail(step, fmt::format("\"{}\" must be a control's label", key));
  return body[key].get<std::string>();
}

// Returns the position of the name in the table; the comparison is exact, so case counts. A value
// that is not a string falls through to the same message, which lists the accepted names.
int NameIndex(const json& body, const char* key, const std::array<const char*, 5>& names, int step) {
  if (body[key].is_string())
    for (size_t i = 0; i < names.size(); ++i)
      if (body[key].get<std::string>() == names[i]) return static_cast<int>(i);
  std::string all;
  for (const char* n : names) all += (all.empty() ? "" : ", ") + std::string(n);
  Fail(step, fmt::format("overlay \"{}\" must be one of {}", key, all));
}

// Since fields are optional, a misspelt one would otherwise be skipped in silence; "fsp" in an
// overlay fails by name instead.
void ExpectOnly(const json& body, std::initializer_list<const char*> keys, int step, const char* what) {
  for (auto it = body.begin(); it != body.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) Fail(step, fmt::format("unknown field \"{}\" in {}", it.key(), what));
  }
}

ScenarioOverlaySettings ParseOverlay(const json& body, int step) {
  using Quarnel::DebugTool::PerfOverlayBase;
  if (!body.is_object()) Fail(step, "\"overlay\" must be an object");
  ExpectOnly(body, {"enabled", "background", "fps", "ram", "audio", "device", "modules", "deviceAt"}, step, "overlay");
  ScenarioOverlaySettings o;
  if (body.contains("enabled")) o.enabled = Bool(body, "enabled", step);
  if (body.contains("background")) o.background = Bool(body, "background", step);
  if (body.contains("fps")) o.fps = NameIndex(body, "fps", PerfOverlayBase::STATE_NAMES, step);
  if (body.contains("ram")) o.ram = NameIndex(body, "ram", PerfOverlayBase::STATE_NAMES, step);
  if (body.contains("audio")) o.audio = NameIndex(body, "audio", PerfOverlayBase::STATE_NAMES, step);
  if (body.contains("device")) o.device = NameIndex(body, "device", PerfOverlayBase::STATE_NAMES, step);
  if (body.contains("modules")) o.modules = NameIndex(body, "modules", PerfOverlayBase::POSITION_NAMES, step);
  if (body.contains("deviceAt")) o.deviceAt = NameIndex(body, "deviceAt", PerfOverlayBase::POSITION_NAMES, step);
  return o;
}

}  // namespace

ScenarioDebugStep ScenarioDebugStep::Parse(const json& body, int step) {
  if (!body.is_object() || body.empty()) Fail(step, "\"debug\" must be an object with at least one action");
  ExpectOnly(body, {"open", "mode", "place", "press", "toggle", "range", "value", "tab", "side", "command", "step",
                    "overlay"},
             step, "debug");
  ScenarioDebugStep d;
  if (body.contains("open")) d.open = Bool(body, "open", step);
  if (body.contains("mode")) d.mode = Int(body, "mode", 0, 2, step);
  if (body.contains("place")) d.place = Int(body, "place", 0, 3, step);
  if (body.contains("press")) d.press = String(body, "press", step);
  // Toggle and range share the "value" field but read it differently: a toggle wants true or
  // false, a range wants a number, so 1 is refused for a toggle and true for a range.
  if (body.contains("toggle")) {
    d.toggle = String(body, "toggle", step);
    if (!body.contains("value")) Fail(step, "a toggle needs a \"value\"");
    d.toggleValue = Bool(body, "value", step);
  }
  if (body.contains("range")) {
    d.range = String(body, "range", step);
    if (!body.contains("value") || !body["value"].is_number()) Fail(step, "a range needs a number \"value\"");
    d.rangeValue = body["value"].get<float>();
  }
  // A value alone has no control to act on; both names are still empty exactly when neither
  // control was given.
  if (body.contains("value") && d.toggle.empty() && d.range.empty())
    Fail(step, "\"value\" goes with \"toggle\" or \"range\"");
  if (!d.toggle.empty() && !d.range.empty()) Fail(step, "one step sets a toggle or a range, not both");
  if (body.contains("tab")) d.tab = String(body, "tab", step);
  if (body.contains("side")) d.side = String(body, "side", step);
  if (body.contains("command")) d.command = Int(body, "command", 0, 100000, step);
  if (body.contains("step")) d.step = Int(body, "step", 0, 100000, step);
  if (body.contains("overlay")) d.overlay = ParseOverlay(body["overlay"], step);
  return d;
}
