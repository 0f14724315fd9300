#pragma once
// Compares the state lines a scenario printed with the ones kept beside it, field by
// field, so a golden run that drifts says which line and which field changed.
//
//   auto differences = StateLineDiff::Compare(expectedLines, actualLines);
//   std::cerr << StateLineDiff::Describe(differences, expectedLines.size(), actualLines.size());
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct StateLineDifference {
  int line = 0;       // 1-based
  std::string time;   // the line's "t", when it has one, to find the step
  std::string path;   // "buildings[2].population"; empty for the whole line
  std::string expected;
  std::string actual;
};

class StateLineDiff {
 public:
  // Numbers that are not whole may differ by this share (float printing and libm).
  static constexpr double RELATIVE_TOLERANCE = 1e-5;
  // Enough to see a pattern; the rest of a drift is noise.
  static constexpr size_t MAX_DIFFERENCES = 20;

  // Lines that are not JSON are compared as text.
  static std::vector<StateLineDifference> Compare(const std::vector<std::string>& expected,
                                                  const std::vector<std::string>& actual);
  // "line 3 (t=4.5), buildings[1].owner: expected \"Second\", got \"First\"", one per line.
  static std::string Describe(const std::vector<StateLineDifference>& differences);

  static std::vector<std::string> SplitLines(const std::string& text);

 private:
  static void CompareLine(int line, const std::string& expected, const std::string& actual,
                          std::vector<StateLineDifference>& out);
  static void CompareValues(const nlohmann::json& expected, const nlohmann::json& actual, const std::string& path,
                            StateLineDifference& base, std::vector<StateLineDifference>& out);
  static bool SameNumber(const nlohmann::json& expected, const nlohmann::json& actual);
};
