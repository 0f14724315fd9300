// Replays: a recorded match played back without bots is the same match, whatever its
// planners' threads did; a file that is damaged, from another version or from other
// content is refused with a message naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "GameWorldFixture.h"
#include "engine/threads/ThreadWorkerPool.h"
#include "game/MatchRunner.h"
#include "game/ReplayFile.h"
#include "game/ReplayPlayer.h"

namespace {

using Json = nlohmann::ordered_json;

// The running test's suite and name become part of the file name, so tests running side by side
// keep their recordings apart. It can be called only while a test runs: outside one,
// current_test_info() returns null.
std::string TempFile(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / "tarvo-replay-tests";
  std::filesystem::create_directories(dir);
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return (dir / (std::string(test->test_suite_name()) + "." + test->name() + "." + name)).string();
}

// The shared starting point for recorded bot matches; a test then changes the single field it is
// about, such as maxSeconds or deterministic. The record path is left for the caller to set.
SimOptions BotMatch(int level, uint64_t seed) {
  SimOptions options;
  options.contentDir = ContentDir();
  options.level = level;
  options.seed = seed;
  options.deterministic = true;
  options.firstBot = "auto";
  return options;
}

// Records the match and plays its file back.
struct RoundTrip {
  // What the live match returned: the reference that the playback is held to.
  MatchSummary recorded;
  ReplayOutcome replayed;
  // The recording as read back from disk, not as the runner held it in memory.
  Replay replay;
};

// The recording goes through a real file, so a match comparison also covers writing and reading
// it. The options are taken by value, so setting the record path doesn't reach the caller's copy.
// The workers here serve the playback only; those for the recording come in options.workers.
RoundTrip RecordAndReplay(SimOptions options, engine::WorkerPool* replayWorkers = nullptr) {
  RoundTrip trip;
  options.recordPath = TempFile("replay.json");
  trip.recorded = MatchRunner::Play(options, nullptr);
  // gtest evaluates the streamed message only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(trip.recorded.errors.empty()) << trip.recorded.errors.front();
  trip.replay = ReplayFile::Load(options.recordPath);
  trip.replayed = ReplayPlayer::Play(trip.replay, ContentDir(), options.recordPath, replayWorkers);
  return trip;
}

// Both sides are compared as dumped text, which is stricter than comparing values: key order and
// the form of the numbers must agree too, so 1 and 1.0 would differ.
TEST(Replay, ARecordedBotMatchReplaysToTheSameSummaryAndFinalState) {
  engine::LogCapture quiet;
  for (auto [level, seed] : {std::pair<int, uint64_t>{7, 5}, {9, 1}}) {  // matches with many sends
    SCOPED_TRACE(testing::Message() << "level " << level);
    RoundTrip trip = RecordAndReplay(BotMatch(level, seed));
    // A match cut off by the clock reports a stalemate, so this makes sure the pair was played to
    // a real end. Together with the command count below, it keeps the comparison from passing on a
    // match where little happened.
    EXPECT_NE(trip.recorded.result, "stalemate");
    EXPECT_GT(trip.replay.Commands.size(), 5u);
    EXPECT_EQ(trip.replayed.summary.dump(), trip.recorded.json.dump());
    EXPECT_EQ(trip.replayed.state.dump(), trip.recorded.state.dump());
  }
}

// Two live runs with the same seed may differ here, so the seed alone can't bring the match back.
// The playback reaches the same state only if the recorded commands and their frames are enough.
TEST(Replay, AThreadedMatchReplaysTheSameThoughItsPlannersRaced) {
  engine::LogCapture quiet;
  // Declared before the loop because all three seeds use the pool, for recording and for playback,
  // through plain pointers; it has to outlive both.
  engine::ThreadWorkerPool workers(3);
  for (uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    SimOptions options = BotMatch(4, seed);
    options.deterministic = false;  // decisions land whenever the workers finish
    options.workers = &workers;
    RoundTrip trip = RecordAndReplay(options, &workers);
    EXPECT_EQ(trip.replayed.summary.dump(), trip.recorded.json.dump());
    EXPECT_EQ(trip.replayed.state.dump(), trip.recorded.state.dump());
  }
}

// Five seconds end the run before either side has won. The file then holds the result "none",
// while the summary calls the same match a "stalemate"; the two words are expected to differ.
TEST(Replay, AnUnfinishedMatchReplaysUpToWhereTheRecordingStopped) {
  engine::LogCapture quiet;
  SimOptions options = BotMatch(6, 2);
  options.maxSeconds = 5;
  RoundTrip trip = RecordAndReplay(options);
  EXPECT_EQ(trip.replay.Result, "none");
  EXPECT_EQ(trip.replayed.summary["result"], "stalemate");
  EXPECT_EQ(trip.replayed.state.dump(), trip.recorded.state.dump());
}

// A scenario run the way the window runs it, recorded; its output lines and the replay.
struct ScriptedRun {
  std::string output;
  // Stays empty when recording was not asked for or no match was handed over, so tests assert it
  // before reading through it.
  std::optional<Replay> replay;
};

// Parses the text, builds a world from the script's own seed and bot setting, and runs the steps
// with or without recording. With record false it gives the output of the same run unrecorded, for
// comparison.
ScriptedRun RecordScenario(const std::string& text, bool record) {
  ScenarioScript script = ScenarioScript::Parse(text);
  GameWorldOptions options;
  options.contentDir = ContentDir();
  // Each call gets a new store holding just the script's prefs, so two runs of one text start from
  // the same place. The prefs must be written before the world is built, because the options are
  // moved into it.
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  script.WritePrefs(*options.prefs);
  options.seed = script.seed;
  options.deterministicBots = true;
  options.botsEnabled = script.bots;
  GameWorld world(std::move(options));
  ScriptedRun run;
  // Each finished recording replaces the one before, so after several matches the last one
  // remains. The callback writes into run by reference, so run must be declared first and stay
  // alive while recording goes on.
  if (record) world.StartRecording(script.dt, [&run](const Replay& r) { run.replay = r; });
  std::ostringstream out;
  ScenarioRunner(world, script, out).Run();
  // Closes a match that is still being recorded when the steps run out. It has to come before the
  // return, since the callback writes into run.
  world.FinishRecording();
  run.output = out.str();
  return run;
}

// The human side starts strong enough that one drag from its building takes the enemy's.
const char* TOUCH_WIN = R"({"seed": 3, "prefs": {"player-start-population": 30}, "steps": [
  {"raise": "FindOpponent"}, {"wait": 4.5},
  {"touch": {"phase": "down", "world": [0, -4.8]}}, {"touch": {"phase": "move", "world": [0, 0]}},
  {"touch": {"phase": "move", "world": [0, 4.8]}}, {"touch": {"phase": "up", "world": [0, 4.8]}},
  {"wait": 8}, {"query": "state"}]})";

// Plays one drag that wins the match, then checks three things in turn: recording leaves the
// output alone, the drag became exactly one command, and the playback ends in the same state apart
// from what belongs to the finger.
TEST(Replay, AScriptedTouchRunReplaysIdentically) {
  engine::LogCapture quiet;
  ScriptedRun run = RecordScenario(TOUCH_WIN, true);
  ASSERT_TRUE(run.replay);
  EXPECT_EQ(run.output, RecordScenario(TOUCH_WIN, false).output) << "recording changes nothing of the run";
  const Replay& replay = *run.replay;
  ASSERT_EQ(replay.Commands.size(), 1u);
  // The expected frame is copied from the command itself, so the frame is left open; side, source
  // building 0, and the last value, 1, are what is checked.
  EXPECT_EQ(replay.Commands[0], (ReplayCommand{replay.Commands[0].Frame, PlayerType::First, {0}, 1}));
  EXPECT_EQ(replay.Result, "win");
  EXPECT_FALSE(replay.Forced) << "the battle itself found no bot left";
  EXPECT_EQ(replay.State["sent"], 1) << "the recorded line counts the release";

  ReplayOutcome outcome = ReplayPlayer::Play(replay, ContentDir(), "touch.json");
  EXPECT_EQ(outcome.summary.dump(), replay.Summary.dump());
  // Copies, because the fields of the hand are erased below and the replay itself is const.
  Json state = outcome.state, recorded = replay.State;
  EXPECT_EQ(state["sent"], 0) << "no finger in a replay";
  // These three come from the touch and not from the battle: "sent" is 1 in the recording and 0 in
  // the playback. They are taken out of both sides so the rest can be compared as a whole.
  for (const char* hand : {"input", "sent", "vibrations"}) state.erase(hand), recorded.erase(hand);
  EXPECT_EQ(state.dump(), recorded.dump());
}

TEST(Replay, AnEndForcedInsideAFrameIsHeldToTheSummary) {
  engine::LogCapture quiet;
  // The developer's win key is read inside the frame.
  std::string text = R"({"seed": 3, "steps": [{"raise": "FindOpponent"}, {"wait": 4.5},
    {"touch": {"phase": "down", "world": [0, -4.8]}}, {"touch": {"phase": "up", "world": [-2.1, -1.2]}},
    {"wait": 2}, {"key": "W"}, {"wait": 1}]})";
  ScriptedRun run = RecordScenario(text, true);
  ASSERT_TRUE(run.replay);
  // In the touch run above the battle ends by itself and Forced is false. Here the key ends it, so
  // the file has to mark the end as forced, and as falling inside a frame, for the playback to
  // stop at the same point.
  EXPECT_TRUE(run.replay->Forced);
  EXPECT_TRUE(run.replay->InFrame);
  ReplayOutcome outcome = ReplayPlayer::Play(*run.replay, ContentDir(), "key.json");
  EXPECT_EQ(outcome.summary.dump(), run.replay->Summary.dump());
}

// Pausing, the settings' x2 switched on mid-match and the leave question are the hand's,
// beside the battle: the match replays at one step a frame to the same end.
TEST(Replay, AMatchPausedSpedUpAndLeftThroughTheQuestionReplays) {
  engine::LogCapture quiet;
  std::string text = R"({"seed": 6, "bots": true, "prefs": {"privacy_accepted": 1}, "steps": [
    {"raise": "FindOpponent"}, {"wait": 6}, {"key": "Escape"}, {"wait": 5}, {"press": "PauseSettings"},
    {"wait": 0.5}, {"press": "SpeedToggle"}, {"key": "Escape"}, {"wait": 6}, {"press": "Leave"}, {"wait": 1},
    {"press": "ConfirmLeave"}, {"wait": 1}]})";
  ScriptedRun run = RecordScenario(text, true);
  ASSERT_TRUE(run.replay);
  EXPECT_EQ(run.replay->Result, "leave");
  // Shows that the presses reached the settings. Had the speed stayed at 1, the playback would
  // still agree, but the test would say nothing about a match sped up halfway.
  EXPECT_EQ(run.replay->State["prefs"]["GameSpeed"], 2);
  ReplayOutcome outcome = ReplayPlayer::Play(*run.replay, ContentDir(), "paused.json");
  EXPECT_EQ(outcome.summary.dump(), run.replay->Summary.dump());
}

// The playback begins at the second match and never plays the first. Whatever the first one left
// behind, such as the state of the random streams the new level was built from, therefore has to
// come out of the file.
TEST(Replay, ALaterMatchOfTheSessionReplaysToo) {
  engine::LogCapture quiet;
  // A first match won with the developer key, back to the menu, then a second one
  // against bots: its level was rebuilt after the first match's draws.
  std::string text = R"({"seed": 4, "bots": true, "steps": [
    {"raise": "FindOpponent"}, {"wait": 4.5}, {"key": "W"}, {"wait": 1}, {"raise": "ToMenu"}, {"wait": 1},
    {"raise": "FindOpponent"}, {"wait": 4.5},
    {"touch": {"phase": "down", "world": [0, -4.8]}}, {"touch": {"phase": "up", "world": [-2.1, -1.2]}},
    {"wait": 40}]})";
  ScriptedRun run = RecordScenario(text, true);
  ASSERT_TRUE(run.replay);
  EXPECT_EQ(run.replay->LevelPosition, 2) << "the next level: the recording holds the last match";
  EXPECT_FALSE(run.replay->LevelRandom.empty()) << "its level replaced the first one";
  EXPECT_GT(run.replay->Commands.size(), 1u) << "bot commands and the touch";
  ReplayOutcome outcome = ReplayPlayer::Play(*run.replay, ContentDir(), "second.json");
  EXPECT_EQ(outcome.summary.dump(), run.replay->Summary.dump());
}

// Fills the fields with values that are easy to lose on the way through JSON. The seed is the
// largest 64-bit number, which neither a signed integer nor a double can hold exactly. Two
// commands share frame 11, with Second before First, so their order within a frame must survive.
// The prefs mix an int, a float and a string with a line break.
TEST(Replay, TheFileHoldsEverythingItWasGiven) {
  Replay replay;
  replay.ContentHash = "fnv1a64:0123456789abcdef";
  replay.Seed = 18446744073709551615ull;
  replay.Step = 1.f / 60;
  replay.LevelName = "Level05";
  replay.LevelTemplate = "levels/level_05.json";
  replay.LevelPosition = 5;
  replay.Stage = 2;
  replay.Prefs = {{"a", 3}, {"b", 0.1f}, {"c", std::string("x\ny")}};
  replay.Random = {{"simulation", "1 2 3"}};
  replay.LevelRandom = {{"balance", "4 5"}};
  replay.StartFrame = 10;
  replay.StartBuildings = {{PlayerType::First, 5}, {PlayerType::Neutral, 0}};
  replay.Commands = {{11, PlayerType::Second, {1, 0}, 1}, {11, PlayerType::First, {0}, 1}};
  replay.EndFrame = 40;
  replay.Result = "leave";
  replay.Forced = true;
  replay.Summary = {{"result", "leave"}};
  Replay read = ReplayFile::Parse(ReplayFile::ToJson(replay).dump(), "mem.json");
  // Comparing the two texts alone would miss a value that is already rounded when written, since
  // both would then show the rounded one. The checks below therefore compare with the values first
  // put in; 1/60 and 0.1f have no short exact decimal form.
  EXPECT_EQ(ReplayFile::ToJson(read).dump(), ReplayFile::ToJson(replay).dump());
  EXPECT_EQ(read.Step, replay.Step);
  EXPECT_EQ(read.Prefs, replay.Prefs);
  EXPECT_EQ(read.Commands, replay.Commands);
}

// ---- damaged files

// One valid recording, made once per test program run, for the table below.
const Json& ValidReplay() {
  // A function-local static runs this once, in whichever test asks first, and later calls return
  // the same object. Callers must copy it before changing anything.
  static const Json recorded = [] {
    engine::LogCapture quiet;
    SimOptions options = BotMatch(1, 3);
    options.recordPath = TempFile("valid.json");  // one per test: CTest runs them side by side
    MatchRunner::Play(options, nullptr);
    // Read as plain JSON and not through ReplayFile, so that rows can make changes the reader
    // would refuse.
    std::ifstream in(options.recordPath);
    return Json::parse(in);
  }();
  return recorded;
}

// A row that edits the JSON in place returns "", which the test takes as a sign to dump the edited
// object. Only the row named Empty means the empty text itself.
struct Damage {
  // Also the last part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<std::string(Json&)> apply;  // changes the JSON, or returns the file's text outright
  const char* message;                      // a fragment of the error
  // True for what the file alone can't show: other content, an unknown generator state, or a match
  // that runs differently.
  bool atPlay;                              // found when played, not when read
};

// Some rows sit right at a limit. A command on the start frame itself is already too early, and
// one frame past the end is too late. Building 99999 is refused on reading, while 40 is read and
// refused only at play, when the stage's buildings are known. 1ll << 40 is 1099511627776, far
// above the largest int, 2147483647. Rows that touch commands[0] need a recording with at least
// one command.
const Damage DAMAGES[] = {
    {"Truncated", [](Json& j) { std::string t = j.dump(); return t.substr(0, t.size() / 2); }, "cut short", false},
    {"Empty", [](Json&) { return std::string(); }, "empty", false},
    {"NotJson", [](Json&) { return std::string("replay, please"); }, "not a JSON replay", false},
    {"NotAnObject", [](Json&) { return std::string("[1, 2]"); }, "must be an object", false},
    {"OtherFormat", [](Json& j) { j["format"] = "save-game"; return ""; }, "format: this is not a Tarvo replay", false},
    {"NewerVersion", [](Json& j) { j["version"] = 2; return ""; }, "version: 2 is not a replay version", false},
    {"VersionAsText", [](Json& j) { j["version"] = "1"; return ""; }, "version: must be a whole number", false},
    {"MissingSeed", [](Json& j) { j.erase("seed"); return ""; }, "seed: missing", false},
    {"NegativeSeed", [](Json& j) { j["seed"] = -4; return ""; }, "seed: must be a whole number", false},
    {"UnknownField", [](Json& j) { j["cheats"] = true; return ""; }, "cheats: unknown field", false},
    {"ZeroStep", [](Json& j) { j["step"] = 0; return ""; }, "step: 0 is out of range", false},
    {"StepAsText", [](Json& j) { j["step"] = "fast"; return ""; }, "step: must be a number", false},
    {"PrefOfNoType", [](Json& j) { j["prefs"]["wins"] = {{"bool", true}}; return ""; },
     "prefs.wins.bool: unknown type", false},
    {"PrefBeyondInt", [](Json& j) { j["prefs"]["wins"] = {{"int", 1ll << 40}}; return ""; }, "prefs.wins.int", false},
    {"TemplateOutsideContent", [](Json& j) { j["level"]["template"] = "../../secret.json"; return ""; },
     "level.template", false},
    {"StageNegative", [](Json& j) { j["level"]["stage"] = -1; return ""; }, "level.stage: -1 is out of range", false},
    {"StartBeforeTime", [](Json& j) { j["start"]["frame"] = -1; return ""; }, "start.frame", false},
    {"UnknownOwner", [](Json& j) { j["start"]["buildings"][0][0] = "Purple"; return ""; },
     "start.buildings[0][0]: unknown side", false},
    {"NeutralCommands", [](Json& j) { j["commands"][0]["side"] = "Neutral"; return ""; }, "commands[0].side", false},
    {"CommandBeforeTheStart", [](Json& j) { j["commands"][0]["frame"] = j["start"]["frame"]; return ""; },
     "commands[0].frame", false},
    {"CommandAfterTheEnd", [](Json& j) { j["commands"].back()["frame"] = j["end"]["frame"].get<int>() + 1; return ""; },
     "comes after the end", false},
    {"CommandFromNowhere", [](Json& j) { j["commands"][0]["from"] = Json::array(); return ""; },
     "commands[0].from: names no building", false},
    {"BuildingIndexHuge", [](Json& j) { j["commands"][0]["from"][0] = 99999; return ""; },
     "commands[0].from[0]: 99999 is out of range", false},
    {"UnknownResult", [](Json& j) { j["end"]["result"] = "draw"; return ""; }, "end.result", false},
    {"EndBeforeStart", [](Json& j) { j["end"]["frame"] = 0; j["start"]["frame"] = 5; return ""; }, "end.frame", false},
    {"OtherContent", [](Json& j) { j["contentHash"] = "fnv1a64:0000000000000000"; return ""; },
     "contentHash: recorded on other content", true},
    {"BrokenRandomState", [](Json& j) { j["random"]["start"]["simulation"] = "12 monkeys"; return ""; },
     "random.start.simulation: not a generator state", true},
    {"UnknownStream", [](Json& j) { j["random"]["level"]["dice"] = "4"; return ""; },
     "random.level.dice: no such stream", true},
    {"RandomOfNoStart", [](Json& j) { j["random"].erase("start"); return ""; }, "random.start: missing", false},
    {"BuildingBeyondTheStage", [](Json& j) { j["commands"][0]["to"] = 40; return ""; },
     "commands[0].to: building 40 is out of range", true},
    {"OtherLevel", [](Json& j) { j["level"]["name"] = "Level09"; return ""; }, "level.name", true},
    {"OtherStartOwner", [](Json& j) { j["start"]["buildings"][0][0] = "Eighth"; return ""; },
     "start.buildings[0][0]: First here, Eighth recorded", true},
    {"AnotherCourse",
     [](Json& j) {
       // Each target is a building the command already names, so the file still reads well; the
       // refusal comes only when the battle is given the command.
       for (auto& c : j["commands"]) c["to"] = c["from"][0];  // every send to itself
       return "";
     },
     "went another way than the recorded match: a recorded command was refused", true},
    {"AnotherOutcome", [](Json& j) { j["end"]["summary"]["duration"] = 1; return ""; }, "end.summary.duration", true},
    {"AnotherFinalState", [](Json& j) { j["end"]["state"]["buildings"][0]["population"] = 12345; return ""; },
     "end.state.buildings[0].population: ", true},
};

class DamagedReplay : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedReplay, IsRefusedNamingTheFileAndTheField) {
  engine::LogCapture quiet;
  const Damage& damage = GetParam();
  Json json = ValidReplay();
  // Many rows index the first command. On an empty array, the non-const operator would add a null
  // entry and the row would test something else.
  ASSERT_FALSE(json["commands"].empty());
  std::string text = damage.apply(json);
  if (text.empty() && std::string(damage.name) != "Empty") text = json.dump();
  const std::string name = "damaged.json";
  // Only ReplayError is caught. An exception of another type leaves the test body, and gtest
  // reports it as a failure.
  try {
    Replay replay = ReplayFile::Parse(text, name);
    // Getting here means the text was read. For a row that should fail on reading, this ends the
    // test at once instead of going on to play.
    ASSERT_TRUE(damage.atPlay) << "read without complaint";
    ReplayPlayer::Play(replay, ContentDir(), name);
    FAIL() << "played without complaint";
  } catch (const ReplayError& e) {
    std::string message = e.what();
    // rfind with position 0 can match only at the very start, so this checks that the message
    // begins with the file's name.
    EXPECT_EQ(message.rfind(name + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(damage.message), std::string::npos) << message;
  }
}

// The row's name replaces gtest's running number, so a failure reads as
// IsRefusedNamingTheFileAndTheField/Truncated.
INSTANTIATE_TEST_SUITE_P(Table, DamagedReplay, ::testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the table: the recording that every row starts from is read and played
// without complaint, so a refusal there comes from the row's own change.
TEST(Replay, TheUndamagedFilePlays) {
  engine::LogCapture quiet;
  Replay replay = ReplayFile::Parse(ValidReplay().dump(), "valid.json");
  EXPECT_EQ(ReplayPlayer::Play(replay, ContentDir(), "valid.json").summary.dump(), replay.Summary.dump());
}

// TempFile creates the folder but not the file, so it is the file itself that is missing.
TEST(Replay, AFileThatCannotBeReadIsAnError) {
  EXPECT_THROW(ReplayFile::Load(TempFile("missing.json")), ReplayError);
}

}  // namespace
