/*
 * Finds where two sets of state lines disagree and turns the result into readable text. Lines are
 * paired by position, parsed as JSON and walked recursively, with the path growing at each step
 * down so that a difference names its exact field. Differences gather in one vector passed by
 * reference through the walk, and its size is what ends the work early. Numbers get a tolerance;
 * other leaves must be equal.
 */
#include "game/StateLineDiff.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

using nlohmann::json;

namespace {

constexpr const char* MISSING = "(nothing)";

std::string Clipped(const std::string& text) {
  constexpr size_t LONGEST = 120;  // a whole list would drown the line
  return text.size() > LONGEST ? text.substr(0, LONGEST) + "..." : text;
}

std::string Shown(const json& value) { return Clipped(value.dump()); }

std::string Child(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

bool Full(const std::vector<StateLineDifference>& out) { return out.size() >= StateLineDiff::MAX_DIFFERENCES; }

}  // namespace

// Blank lines are dropped, so line numbers that Compare gives for this list count the remaining
// lines, not those of the raw text.
std::vector<std::string> StateLineDiff::SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<StateLineDifference> StateLineDiff::Compare(const std::vector<std::string>& expected,
                                                        const std::vector<std::string>& actual) {
  std::vector<StateLineDifference> out;
  size_t lines = std::max(expected.size(), actual.size());
  // The longer list sets the count, so a run that ended early or went on too long yields a
  // difference for each unpaired line until the list is full.
  for (size_t i = 0; i < lines && !Full(out); ++i) {
    int number = static_cast<int>(i) + 1;
    if (i >= expected.size()) out.push_back({number, "", "", "no line", Clipped(actual[i])});
    else if (i >= actual.size()) out.push_back({number, "", "", Clipped(expected[i]), "no line"});
    else CompareLine(number, expected[i], actual[i], out);
  }
  return out;
}

void StateLineDiff::CompareLine(int line, const std::string& expected, const std::string& actual,
                                std::vector<StateLineDifference>& out) {
  json want = json::parse(expected, nullptr, false);
  json got = json::parse(actual, nullptr, false);
  StateLineDifference base{line, "", "", "", ""};
  if (want.is_discarded() || got.is_discarded()) {
    if (expected != actual) out.push_back({line, "", "", expected, actual});
    return;
  }
  // The time is read from the actual line, so it stays empty when only the expected line has one.
  if (got.is_object() && got.contains("t")) base.time = got["t"].dump();
  CompareValues(want, got, "", base, out);
}

void StateLineDiff::CompareValues(const json& expected, const json& actual, const std::string& path,
                                  StateLineDifference& base, std::vector<StateLineDifference>& out) {
  if (Full(out)) return;
  auto differAt = [&](const std::string& where, std::string want, std::string got) {
    out.push_back({base.line, base.time, where, std::move(want), std::move(got)});
  };
  auto differ = [&](std::string want, std::string got) { differAt(path, std::move(want), std::move(got)); };
  if (expected.is_object() && actual.is_object()) {
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      if (!actual.contains(it.key())) differAt(Child(path, it.key()), Shown(it.value()), MISSING);
      else CompareValues(it.value(), actual[it.key()], Child(path, it.key()), base, out);
    }
    // The loop above walks the expected keys, so keys found only in the actual object need this
    // second pass.
    for (auto it = actual.begin(); it != actual.end() && !Full(out); ++it)
      if (!expected.contains(it.key())) differAt(Child(path, it.key()), MISSING, Shown(it.value()));
    return;
  }
  if (expected.is_array() && actual.is_array()) {
    // Lists of different length give one difference for the whole list: compared by index, an
    // entry inserted at the front would shift everything after it.
    if (expected.size() != actual.size())
      differ(fmt::format("{} entries {}", expected.size(), Shown(expected)),
             fmt::format("{} entries {}", actual.size(), Shown(actual)));
    else
      for (size_t i = 0; i < expected.size(); ++i)
        CompareValues(expected[i], actual[i], fmt::format("{}[{}]", path, i), base, out);
    return;
  }
  // The ternary picks the test: two numbers go through the tolerance, while any other pair, such
  // as 3 against "3", must be equal as JSON.
  if (expected.is_number() && actual.is_number() ? !SameNumber(expected, actual) : expected != actual)
    differ(Shown(expected), Shown(actual));
}

bool StateLineDiff::SameNumber(const json& expected, const json& actual) {
  if (expected.is_number_integer() && actual.is_number_integer()) return expected == actual;
  double a = expected.get<double>();
  double b = actual.get<double>();
  // A scale of at least 1 makes the tolerance absolute near zero, so 0 and 0.000005 match. For 100
  // and 100.0005 the allowance is about 0.001 and they match; 100.002 does not.
  double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= RELATIVE_TOLERANCE * scale;
}

std::string StateLineDiff::Describe(const std::vector<StateLineDifference>& differences) {
  std::string text;
  for (const auto& d : differences) {
    std::string where = fmt::format("line {}", d.line);
    if (!d.time.empty()) where += fmt::format(" (t={})", d.time);
    if (!d.path.empty()) where += ", " + d.path;
    text += fmt::format("  {}: expected {}, got {}\n", where, d.expected, d.actual);
  }
  if (differences.size() >= MAX_DIFFERENCES) text += "  (more differences not shown)\n";
  return text;
}
