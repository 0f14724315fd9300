/*
 * Plays whole matches and short scripted ones, and checks which sound effects they count. A match
 * is stepped at a fixed rate from a fixed seed and clock, while subscriptions note each effect,
 * each send of the human side and the way the match stops. The sounds are then compared from
 * several sides: the running totals, the state lines written along the way, and the calls a
 * recording player received. Further tests check the gap between repeats of an effect and that a
 * match goes the same way without a player.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameWorldFixture.h"
#include "battle/SendCommandQueue.h"
#include "engine/EventUIDispatcher.h"
#include "game/BattleSounds.h"
#include "game/StateReport.h"
#include "match/GameplayController.h"
#include "match/LevelSystem.h"

namespace {

constexpr float DT = 1.f / 60.f;
// 18000 frames, which is 300 seconds of game time at 60 frames a second; it keeps a match that
// does not end from looping forever.
constexpr int MAX_FRAMES = 60 * 300;

// Stands in for the speaker and counts each request by effect. It reports success every time and
// ignores the volumes, so its counts can be compared directly with the totals of BattleSounds.
class RecordingPlayer : public ISoundPlayer {
 public:
  bool Play(SoundEffect effect) override {
    ++played[SoundEffectIndex(effect)];
    return true;
  }
  void SetSoundVolume(float) override {}
  void SetMusicVolume(float) override {}
  BattleSounds::Counts played{};
};

struct PlayedMatch {
  std::vector<nlohmann::ordered_json> lines;  // one every second of the match, then the end
  BattleSounds::Counts totals{};
  std::map<SoundEffect, std::vector<float>> times;  // game time of every effect played
  int firstSends = 0;                               // commands of the human side carried out
  // Empty when the match was still running at the frame limit, or when the world failed to load
  // and nothing was played.
  std::optional<StopType> stop;
};

// A bot-vs-bot match with a bot on the human side, as tarvo-sim plays it.
PlayedMatch Play(int level, int stage, uint64_t seed, ISoundPlayer* player) {
  GameWorldOptions options;
  options.contentDir = ContentDir();
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  // The saved numbers count from 0 while the level argument counts from 1: level 15 is stored as
  // 14. The stage is stored as given, so stage 1 is the second one.
  options.prefs->SetInt(LevelSystem::SAVED_LEVEL_RAW_NUM_PREFIX, level - 1);
  options.prefs->SetInt(LevelSystem::SAVED_LEVEL_NUM_PREFIX, level - 1);
  options.prefs->SetInt(GameplayController::CURRENT_STAGE_PREFS, stage);
  options.deterministicBots = true;
  options.seed = seed;
  options.firstBot = "auto";
  options.platform.fixedNow = engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Local);
  options.platform.sound = player;
  GameWorld world(std::move(options));
  PlayedMatch match;
  EXPECT_TRUE(world.Ok());
  if (!world.Ok()) return match;
  StateReport report(world);
  auto& scene = world.GetScene();
  // All three subscriptions are made before the first Step, so nothing the match raises is missed.
  // The times come from the event and not from the player, so they are also collected when player
  // is null.
  auto timing = world.Sounds()->Played.Subscribe([&](SoundEffect e) { match.times[e].push_back(scene.time().time); });
  auto stopped = world.Gameplay().GameStopped.Subscribe([&](StopType type) { match.stop = type; });
  auto sends = world.GetContainer().Resolve<SendCommandQueue>()->Applied.Subscribe([&](const SendCommand& c) {
    if (c.Side == PlayerType::First) ++match.firstSends;
  });
  bool started = false;
  // The GameStopped handler fills match.stop during a Step, and that ends the loop.
  for (int frame = 0; frame < MAX_FRAMES && !match.stop; ++frame) {
    world.Step(DT);
    // The level appears only after some steps, so the start is raised once, on the first frame
    // that has one. The state is recorded before raising it, which makes the first line a silent
    // baseline.
    if (!started && world.Levels().CurrentLevel()) {
      started = true;
      match.lines.push_back(report.State());  // the level is laid out: nothing has sounded
      world.GetContainer().Resolve<EventUIDispatcher>()->Raise("Started");
    }
    if (started && frame % 60 == 0) match.lines.push_back(report.State());
  }
  // Takes in whatever sounded after the last full second; without this line the sums over the
  // lines could fall short of the totals.
  match.lines.push_back(report.State());
  match.totals = world.Sounds()->Totals();
  return match;
}

int Count(const BattleSounds::Counts& counts, SoundEffect effect) { return counts[SoundEffectIndex(effect)]; }

// The sums of the state lines' "sounds", by effect.
std::map<std::string, int> SumOfLines(const std::vector<nlohmann::ordered_json>& lines) {
  // Each state line holds the effects counted since the line before it, so adding them up gives
  // the whole match.
  std::map<std::string, int> sums;
  for (const auto& line : lines)
    for (auto& [name, count] : line["sounds"].items()) sums[name] += count.get<int>();
  return sums;
}

}  // namespace

// Level 15's second stage has towers and two bots; with this seed both sides capture and the towers shoot often.
TEST(BattleSounds, AMatchSoundsItsSendsArrivalsCapturesShotsAndEnd) {
  RecordingPlayer player;
  PlayedMatch match = Play(15, 1, 2, &player);
  ASSERT_TRUE(match.stop.has_value()) << "the match ends";
  EXPECT_EQ(Count(match.totals, SoundEffect::Send), match.firstSends) << "one sound per send of the player";
  for (SoundEffect effect : {SoundEffect::Arrival, SoundEffect::CaptureOwn, SoundEffect::CaptureEnemy,
                             SoundEffect::TowerShot})
    EXPECT_GT(Count(match.totals, effect), 0) << SoundEffectName(effect);
  // Compared with the actual result instead of a fixed one: exactly one of win and lose may sound,
  // and neither if the match stopped in another way.
  EXPECT_EQ(Count(match.totals, SoundEffect::Win), *match.stop == StopType::Win ? 1 : 0);
  EXPECT_EQ(Count(match.totals, SoundEffect::Lose), *match.stop == StopType::Lose ? 1 : 0);
  EXPECT_EQ(player.played, match.totals) << "the speaker was asked for every effect counted";
  // The state lines count the same effects between them, none before the start.
  for (auto& [name, count] : match.lines.front()["sounds"].items()) EXPECT_EQ(count, 0) << name;
  auto sums = SumOfLines(match.lines);
  for (SoundEffect effect : ALL_SOUND_EFFECTS)
    EXPECT_EQ(sums[std::string(SoundEffectName(effect))], Count(match.totals, effect)) << SoundEffectName(effect);
}

TEST(BattleSounds, AWinAndALossEachSoundOnceAndALeaveIsSilent) {
  struct Case {
    const char* step;
    const char* sounded;  // the only effect of the end, or none
  };
  for (Case c : {Case{R"({"key": "W"})", "win"}, Case{R"({"key": "L"})", "lose"}, Case{R"({"raise": "Break"})", ""}}) {
    // The first query comes before the ending step, so the second line's counts cover only the
    // ending. Bots are off, so no send or capture of theirs gets mixed in.
    auto run = RunScenarioText(std::string(R"({"prefs": {"privacy_accepted": 1}, "bots": false, "steps": [
      {"raise": "Started"}, {"wait": 1.0}, {"query": "state"}, )") + c.step + R"(, {"wait": 0.5}, {"query": "state"}]})");
    ASSERT_EQ(run.lines.size(), 2u) << run.error;
    ASSERT_FALSE(run.lines[1]["running"]) << c.step << " ended the match";
    for (auto& [name, count] : run.lines[1]["sounds"].items())
      EXPECT_EQ(count, name == c.sounded ? 1 : 0) << c.step << ": " << name;
  }
}

TEST(BattleSounds, EffectsThatComeThickAndFastKeepTheirGap) {
  PlayedMatch match = Play(15, 1, 2, nullptr);
  for (const auto& [effect, times] : match.times) {
    float gap = BattleSounds::MinimumGap(effect);
    for (std::size_t i = 1; i < times.size(); ++i)
      ASSERT_GE(times[i] - times[i - 1], gap) << SoundEffectName(effect) << " #" << i;
  }
  // Enough repeats must have occurred, or the gap check above would pass without having compared
  // anything.
  EXPECT_GT(match.times[SoundEffect::Arrival].size(), 10u);
  EXPECT_GT(match.times[SoundEffect::TowerShot].size(), 10u);
}

TEST(BattleSounds, AMatchPlaysTheSameWithOrWithoutASpeaker) {
  RecordingPlayer player;
  // Level, stage and seed are the same in both runs, so a difference in any state line can only
  // come from the player being there.
  PlayedMatch heard = Play(15, 1, 2, &player);
  PlayedMatch silent = Play(15, 1, 2, nullptr);
  ASSERT_EQ(heard.lines.size(), silent.lines.size());
  for (std::size_t i = 0; i < heard.lines.size(); ++i) ASSERT_EQ(heard.lines[i], silent.lines[i]) << "line " << i;
  EXPECT_EQ(heard.stop, silent.stop);
}
