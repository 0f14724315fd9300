// Golden runs report what drifted: which line, which field, what was kept and what came.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GameWorldFixture.h"
#include "game/SimCommands.h"
#include "game/StateLineDiff.h"

namespace {

// One comparison: expected and actual are whole runs, one string per state line.
struct Case {
  const char* what;
  std::vector<std::string> expected;
  std::vector<std::string> actual;
  std::vector<std::string> paths;  // of the differences, in order
};

std::vector<std::string> PathsOf(const std::vector<StateLineDifference>& differences) {
  std::vector<std::string> paths;
  for (const auto& d : differences) paths.push_back(d.path);
  return paths;
}

}  // namespace

TEST(StateLineDiff, FindsEachChangedFieldByItsPath) {
  // An empty path stands for the line as a whole, as when a line is extra, absent or not JSON. A
  // list whose length changed is reported once under its own path, so [1,2,3] against [1,2] gives
  // l and not l[2]. Whole numbers differ at 10 against 11, while floats 0.0000001 apart count as
  // equal.
  const Case cases[] = {
      {"equal lines", {R"({"t":1,"a":[1,2]})"}, {R"({"t":1,"a":[1,2]})"}, {}},
      {"a nested value", {R"({"b":[{"owner":"First"},{"owner":"Second"}]})"},
       {R"({"b":[{"owner":"First"},{"owner":"First"}]})"}, {"b[1].owner"}},
      {"a field gone and one new", {R"({"a":1,"b":2})"}, {R"({"a":1,"c":2})"}, {"b", "c"}},
      {"a list of another length", {R"({"l":[1,2,3]})"}, {R"({"l":[1,2]})"}, {"l"}},
      {"whole numbers are exact", {R"({"n":10})"}, {R"({"n":11})"}, {"n"}},
      {"a float within printing noise", {R"({"x":6.2833605})"}, {R"({"x":6.2833606})"}, {}},
      {"a float that moved", {R"({"x":6.28})"}, {R"({"x":6.3})"}, {"x"}},
      {"a type change", {R"({"x":null})"}, {R"({"x":0})"}, {"x"}},
      {"a line more", {R"({"a":1})"}, {R"({"a":1})", R"({"a":2})"}, {""}},
      {"a line less", {R"({"a":1})", R"({"a":2})"}, {R"({"a":1})"}, {""}},
      {"text that is not JSON", {"plain"}, {"plane"}, {""}},
  };
  for (const auto& c : cases) {
    auto differences = StateLineDiff::Compare(c.expected, c.actual);
    EXPECT_EQ(PathsOf(differences), c.paths) << c.what;
  }
}

TEST(StateLineDiff, TheReportNamesLineTimeFieldAndBothValues) {
  // Only the second line differs, and its t of 2.5 goes into the report beside the line number,
  // which counts from 1.
  auto differences = StateLineDiff::Compare({R"({"t":0.5})", R"({"t":2.5,"stage":0})"},
                                            {R"({"t":0.5})", R"({"t":2.5,"stage":1})"});
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].line, 2);
  EXPECT_EQ(StateLineDiff::Describe(differences), "  line 2 (t=2.5), stage: expected 0, got 1\n");
}

TEST(StateLineDiff, AFloodOfDifferencesIsCutShort) {
  // Fifty lines with one difference each go past the cap, so the list stops at MAX_DIFFERENCES and
  // the report has to say that it is incomplete.
  std::vector<std::string> expected(50, R"({"a":1})");
  std::vector<std::string> actual(50, R"({"a":2})");
  auto differences = StateLineDiff::Compare(expected, actual);
  EXPECT_EQ(differences.size(), StateLineDiff::MAX_DIFFERENCES);
  EXPECT_NE(StateLineDiff::Describe(differences).find("more differences not shown"), std::string::npos);
}

TEST(StateLineDiff, BlankLinesAreNotStateLines) {
  EXPECT_EQ(StateLineDiff::SplitLines("{\"a\":1}\n\n{\"a\":2}\n"),
            (std::vector<std::string>{"{\"a\":1}", "{\"a\":2}"}));
}

namespace {

// The process id in the file name keeps test processes that run at once apart. The stream is a
// temporary, so the text is flushed and the file closed before the path is returned.
std::string WriteTemp(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / ("tarvo-golden-" + std::to_string(::getpid()) + "-" + name);
  std::ofstream(path) << text;
  return path.string();
}

}  // namespace

TEST(GoldenScenarioRun, PassesOnTheKeptLinesAndFailsOnADrift) {
  auto scenario = WriteTemp("s.json", R"({"steps": [{"query": "state"}, {"wait": 0.5}, {"query": "state"}]})");
  // The same steps run from memory supply the expected lines, so the test needs no stored golden
  // file, but it relies on two runs giving equal output.
  auto run = RunScenarioText(R"({"steps": [{"query": "state"}, {"wait": 0.5}, {"query": "state"}]})");
  ASSERT_EQ(run.lines.size(), 2u) << run.error;
  SimOptions options;
  options.contentDir = ContentDir();
  options.expectPath = WriteTemp("s.expected.jsonl", run.lines[0].dump() + "\n" + run.lines[1].dump() + "\n");
  EXPECT_EQ(RunScenario(options, scenario), 0);

  auto drifted = run.lines[1];
  drifted["stage"] = 3;
  options.expectPath = WriteTemp("s.drift.jsonl", run.lines[0].dump() + "\n" + drifted.dump() + "\n");
  EXPECT_EQ(RunScenario(options, scenario), 1);
  // One expected line against the run's two fails, though the first line matches.
  options.expectPath = WriteTemp("s.short.jsonl", run.lines[0].dump() + "\n");
  EXPECT_EQ(RunScenario(options, scenario), 1);
  // An expected file that can't be opened is a failure, so a wrong path can't pass as a match.
  options.expectPath = "/nonexistent/expected.jsonl";
  EXPECT_EQ(RunScenario(options, scenario), 1);
}
