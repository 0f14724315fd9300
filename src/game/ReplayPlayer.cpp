/*
 * Rebuilds a recorded match in a new world and holds it to the recording. Play checks the content
 * hash, seeds a memory store with the recorded prefs and hands the world to Playback, whose Run
 * idles to the start frame, compares level and store, raises "Started", restores generators and
 * garrisons, then feeds commands frame by frame. After the last frame the end, the summary and
 * usually the state line are compared through FirstDifference. A mismatch throws ReplayError;
 * content that fails to load comes back in the outcome's errors instead.
 */
#include "game/ReplayPlayer.h"

#include "economy/OfflineEarning.h"

#include <fmt/format.h>

#include <optional>

#include "battle/Building.h"
#include "battle/Population.h"
#include "battle/SendCommandQueue.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/GamePace.h"
#include "engine/MemoryPrefs.h"
#include "game/ContentHash.h"
#include "game/GameWorld.h"
#include "game/MatchReport.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"
#include "services/UISettings.h"
#include "ui/GameSpeedSetting.h"
#include "ui/MatchPause.h"
#include "ui/VibrationManager.h"
#include "match/LevelSystem.h"

using Json = nlohmann::ordered_json;

namespace {

// The hand's own fields of a state line, and the haptics its touches play: a replay
// has no finger to fill them.
constexpr const char* HAND_FIELDS[] = {"input", "sent", "vibrations"};
// The settings a player may switch mid-match from the pause screen.
constexpr const char* SETTINGS_PREFS[] = {VibrationManager::IS_ON_STR, GameSpeedSetting::GAME_SPEED,
                                          UISettings::SOUND_VOLUME, UISettings::MUSIC_VOLUME};

// What the hand did beside the battle: pausing, the leave question, the settings.
void EraseHand(Json& state) {
  for (const char* field : HAND_FIELDS) state.erase(field);
  if (state.contains("prefs"))
    for (const char* key : SETTINGS_PREFS) state["prefs"].erase(key);
  if (!state.contains("uiEvents")) return;
  Json events = Json::array();
  // Entries that are not strings are kept, since only a string can be matched against the pause
  // events. The order of the remaining events is kept too, because arrays are compared index by
  // index.
  for (const auto& event : state["uiEvents"])
    if (!event.is_string() || !MatchPause::IsPauseEvent(event.get<std::string>())) events.push_back(event);
  state["uiEvents"] = events;
}

// Turns a recorded result back into the event that brings it about. Anything but "win" and "lose"
// becomes "Break", which covers the recorder's "leave".
const char* EndEvent(const std::string& result) {
  if (result == "win") return "Win";
  if (result == "lose") return "Lose";
  return "Break";
}

// One run of one replay. It keeps references, so the replay, the name and the world must outlive
// it, and since the command cursor and the noted refusal are not reset, Run is meant for a single
// call.
class Playback {
 public:
  Playback(const Replay& replay, const std::string& name, GameWorld& world)
      : _replay(replay), _name(name), _world(world) {}

  // The order matters: level generators go in before the first step, the level and store are
  // compared before "Started" can change them, and the match generators are restored after it,
  // because the recorder read them once the frame that handled "Started" was over. Draws made by
  // the handlers of "Started" are thus overwritten.
  ReplayOutcome Run() {
    // The level is built in the first frames: with the generators as the recorded one was.
    if (!_replay.LevelRandom.empty())
      if (auto error = _world.RestoreRandomStates(_replay.LevelRandom, "random.level"); !error.empty()) Fail(error);
    // The recording's frames are single steps, whatever speed it was played at.
    engine::GamePace::Of(_world.GetScene()).SetSpeed(1);
    IdleToStart();
    CheckLevel();
    CheckPrefs();
    _world.GetContainer().Resolve<EventUIDispatcher>()->Raise("Started");
    if (auto error = _world.RestoreRandomStates(_replay.Random, "random.start"); !error.empty()) Fail(error);
    MatchReport report(_world);
    PutBackStartBuildings();
    auto commands = _world.GetContainer().Resolve<SendCommandQueue>();
    if (!commands) Fail("the scene has no SendCommandQueue");
    // The handler only notes the first refusal; PlayFrames turns it into an error once the step
    // has returned, so nothing is thrown through the queue while it is working.
    auto refused = commands->Refused.Subscribe([this](const SendCommand&, SendRefusal r) {
      if (!_refusal) _refusal = fmt::format("{} at frame {}", SendRefusalText(r), Frame());
    });
    PlayFrames(report, *commands);
    FinishLikeTheRecording(report);
    return Outcome(report);
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw ReplayError(fmt::format("{}: {}", _name, message));
  }
  [[noreturn]] void Diverged(const std::string& message) const {
    Fail("the replay went another way than the recorded match: " + message);
  }
  int Frame() const { return _world.GetScene().time().frameCount; }

  // Steps until the frame counter reaches the recorded start. A level must exist by then, as the
  // checks that follow dereference it.
  void IdleToStart() {
    while (Frame() < _replay.StartFrame) _world.Step(_replay.Step);
    if (!_world.Levels().CurrentLevel())
      Fail(fmt::format("start.frame: the level is not built by frame {}", _replay.StartFrame));
  }

  void CheckLevel() const {
    std::string name = _world.Levels().CurrentLevel()->gameObject().name();
    if (name != _replay.LevelName)
      Fail(fmt::format("level.name: this content builds \"{}\" here, the recording played \"{}\"", name,
                       _replay.LevelName));
    int stage = _world.Gameplay().CurrentStage();
    if (stage != _replay.Stage)
      Fail(fmt::format("level.stage: the store gives stage {}, the recording {}", stage, _replay.Stage));
    // The recorder adds the same 1 to the raw number, so both sides count positions alike.
    int position = _world.Catalogue().RawLevelNum() + 1;
    if (position != _replay.LevelPosition)
      Fail(fmt::format("level.position: the store gives {}, the recording {}", position, _replay.LevelPosition));
  }

  // Compares the stores in both directions. The loop proves that each key here is recorded with an
  // equal value; equal counts then prove that the recording has no further key. With {a, b} here
  // and {a, b, c} recorded, the loop passes and 2 against 3 fails.
  void CheckPrefs() const {
    engine::Prefs& prefs = _world.GetPrefs();
    std::map<std::string, engine::PrefValue> now;
    for (const auto& key : prefs.Keys())
      if (key == OfflineEarning::LAST_LAUNCH_PREFS) continue;  // the wall clock's, see the recorder
      else if (auto value = prefs.Get(key)) now[key] = *value;
    for (const auto& [key, value] : now)
      if (!_replay.Prefs.count(key) || _replay.Prefs.at(key) != value)
        Fail(fmt::format("prefs.{}: the store at the start is not the one recorded", key));
    if (now.size() != _replay.Prefs.size()) Fail("prefs: the store at the start lacks keys the recording has");
  }

  // Owners come from the level and must match. Populations are put back: a level
  // rebuilt later in a session drew its bots' garrisons from wherever the balance
  // generator then stood, which a fresh world cannot know.
  void PutBackStartBuildings() const {
    // Buildings have no identifier in the replay: entry i belongs to the i-th building of the
    // level, so the counts must agree before entries are paired.
    auto buildings = _world.Levels().CurrentLevel()->Buildings();
    if (buildings.size() != _replay.StartBuildings.size())
      Fail(fmt::format("start.buildings: the level has {} buildings, the recording {}", buildings.size(),
                       _replay.StartBuildings.size()));
    for (size_t i = 0; i < buildings.size(); ++i) {
      const ReplayBuilding& recorded = _replay.StartBuildings[i];
      if (buildings[i]->Owner() != recorded.Owner)
        Fail(fmt::format("start.buildings[{}][0]: {} here, {} recorded", i, PlayerTypeName(buildings[i]->Owner()),
                         PlayerTypeName(recorded.Owner)));
      // A building without a population component keeps its state; its owner has still been
      // checked.
      if (auto population = buildings[i]->GetPopulation()) population->SetCurrentPopulation(recorded.Population);
    }
  }

  // Turns recorded indices into the buildings of the current level, relying on the same building
  // order the recorder indexed. The command's own index serves only the error text: with 12
  // buildings, an index of 12 as first source of command 3 is reported at commands[3].from[0].
  SendCommand Resolve(const ReplayCommand& recorded, size_t index) const {
    auto buildings = _world.Levels().CurrentLevel()->Buildings();
    auto at = [&](int i, const std::string& field) {
      if (i >= static_cast<int>(buildings.size()))
        Fail(fmt::format("commands[{}].{}: building {} is out of range (the stage has {})", index, field, i,
                         buildings.size()));
      return buildings[static_cast<size_t>(i)];
    };
    SendCommand command{recorded.Side, {}, at(recorded.To, "to")};
    for (size_t j = 0; j < recorded.From.size(); ++j)
      command.Sources.push_back(at(recorded.From[j], fmt::format("from[{}]", j)));
    return command;
  }

  // Steps until the match stops or the recorded end frame is reached. Commands must be in
  // ascending frame order, since the cursor waits at the first one that is not due.
  void PlayFrames(MatchReport& report, SendCommandQueue& commands) {
    while (!report.Stopped() && Frame() < _replay.EndFrame) {
      // A command recorded at frame 140 is submitted while the counter shows 139, so that the
      // coming step carries it out. Several commands of one frame go in together, in recorded
      // order.
      for (; _next < _replay.Commands.size() && _replay.Commands[_next].Frame == Frame() + 1; ++_next)
        commands.Submit(Resolve(_replay.Commands[_next], _next));
      _world.Step(_replay.Step);
      if (_refusal) Diverged("a recorded command was refused: " + *_refusal);
    }
  }

  void FinishLikeTheRecording(MatchReport& report) {
    // A match that stopped by itself must have done so in the recording too: not forced, at the
    // same frame, with the same result. A recorded win at 5000 that comes at 4990 is a divergence.
    if (report.Stopped()) {
      if (_replay.Forced || Frame() != _replay.EndFrame || report.Result() != _replay.Result)
        Diverged(fmt::format("it ended ({}) at frame {}; the recording {} at frame {}", report.Result(), Frame(),
                             _replay.Result == "none" ? "was still running" : "ended (" + _replay.Result + ")",
                             _replay.EndFrame));
    } else if (_replay.Forced) {
      // Ended from outside the battle (a key, a button, a script): end it the same way.
      _world.GetContainer().Resolve<EventUIDispatcher>()->Raise(EndEvent(_replay.Result));
      if (report.Result() != _replay.Result) Diverged(fmt::format("raising the recorded end gave {}", report.Result()));
    } else if (_replay.Result != "none") {
      Diverged(fmt::format("still running at frame {}, where the recording ended ({})", Frame(), _replay.Result));
    }
    // Leftovers are commands whose frame never came up, such as one at or before the start frame
    // or one after the end.
    if (_next != _replay.Commands.size())
      Diverged(fmt::format("{} recorded commands were never carried out", _replay.Commands.size() - _next));
  }

  ReplayOutcome Outcome(MatchReport& report) const {
    ReplayOutcome outcome;
    outcome.summary = report.Summary();
    // The planners did not run here: what they spent is part of the recording.
    if (_replay.Summary.contains("decisions")) outcome.summary["decisions"] = _replay.Summary["decisions"];
    outcome.state = report.State();
    // The summary is compared before the early return below, so it binds every replay, including
    // one whose end was forced inside a frame.
    if (auto diff = ReplayPlayer::FirstDifference(outcome.summary, _replay.Summary, "end.summary"); !diff.empty())
      Diverged(diff);
    // An end raised inside a frame came at a point of it a replay cannot reach; the
    // rest of that last frame may differ, so only the summary is held to it.
    if (_replay.Forced && _replay.InFrame) return outcome;
    // The hand's fields are erased from copies; the caller still receives the full state line.
    Json state = outcome.state, recorded = _replay.State;
    EraseHand(state);
    EraseHand(recorded);
    if (auto diff = ReplayPlayer::FirstDifference(state, recorded, "end.state"); !diff.empty()) Diverged(diff);
    return outcome;
  }

  const Replay& _replay;
  const std::string& _name;
  GameWorld& _world;
  // Index of the first recorded command not yet submitted. It only moves forward, and at the end
  // it must equal the number of commands.
  size_t _next = 0;
  std::optional<std::string> _refusal;
};

}  // namespace

ReplayOutcome ReplayPlayer::Play(const Replay& replay, const std::string& contentDir, const std::string& name,
                                 engine::WorkerPool* workers) {
  // Checked before the world is built: on other content the same commands would play out a
  // different match.
  std::string hash = ContentHash::Of(contentDir);
  if (hash != replay.ContentHash)
    throw ReplayError(fmt::format("{}: contentHash: recorded on other content ({}); this content is {}", name,
                                  replay.ContentHash, hash));
  GameWorldOptions options;
  options.contentDir = contentDir;
  auto prefs = std::make_unique<engine::MemoryPrefs>();
  for (const auto& [key, value] : replay.Prefs) {
    // Each value is stored under its recorded type, because CheckPrefs compares type as well as
    // value: an int 0 and a float 0 count as different.
    if (auto* i = std::get_if<int>(&value)) prefs->SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value)) prefs->SetFloat(key, *f);
    else prefs->SetString(key, std::get<std::string>(value));
  }
  options.prefs = std::move(prefs);
  options.workers = workers;
  options.forcedLevel = replay.LevelTemplate;
  // With the bots off, the sends of all sides come from the recorded commands; planners running
  // here would add their own.
  options.botsEnabled = false;
  options.deterministicBots = true;
  options.seed = replay.Seed;
  GameWorld world(std::move(options));
  // Load failures are returned, not thrown, so a caller has to look at errors before using the
  // summary or state.
  if (!world.Ok()) {
    ReplayOutcome failed;
    failed.errors = world.Errors();
    return failed;
  }
  return Playback(replay, name, world).Run();
}

std::string ReplayPlayer::FirstDifference(const Json& got, const Json& recorded, const std::string& path) {
  // Numbers may differ in JSON type, as a value parsed from text can be unsigned where the one
  // built here is signed. They are still compared by value at the end.
  if (got.type() != recorded.type() && !(got.is_number() && recorded.is_number()))
    return fmt::format("{}: {} here, {} recorded", path, got.dump(), recorded.dump());
  if (got.is_object()) {
    // Members are looked up by key, so their order does not matter. Recorded keys are walked
    // first, then the keys found only here.
    for (auto it = recorded.begin(); it != recorded.end(); ++it) {
      if (!got.contains(it.key())) return fmt::format("{}.{}: missing here", path, it.key());
      if (auto diff = FirstDifference(got[it.key()], it.value(), path + "." + it.key()); !diff.empty()) return diff;
    }
    for (auto it = got.begin(); it != got.end(); ++it)
      if (!recorded.contains(it.key())) return fmt::format("{}.{}: not in the recording", path, it.key());
    return {};
  }
  if (got.is_array()) {
    if (got.size() != recorded.size())
      return fmt::format("{}: {} entries here, {} recorded", path, got.size(), recorded.size());
    for (size_t i = 0; i < got.size(); ++i)
      if (auto diff = FirstDifference(got[i], recorded[i], fmt::format("{}[{}]", path, i)); !diff.empty()) return diff;
    return {};
  }
  // Scalars must be exactly equal; there is no tolerance for floats.
  if (got != recorded) return fmt::format("{}: {} here, {} recorded", path, got.dump(), recorded.dump());
  return {};
}
