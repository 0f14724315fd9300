// Pausing and the game speed never change a match: a minute held mid-match leaves it
// as it was and it plays on as if never paused; at x2 it ends exactly as at x1.
#include <gtest/gtest.h>

#include "SeededMatch.h"
#include "engine/GamePace.h"
#include "engine/Scene.h"
#include "ui/GameSpeedSetting.h"
#include "ui/MatchPause.h"

namespace {

struct MatchCase {
  int level;
  int stage;
  uint64_t seed;
  int pauseAtFrame;  // frames of play before the pause
};
constexpr MatchCase MATCHES[] = {{2, 0, 5, 300}, {3, 1, 3, 900}, {7, 1, 11, 1500}};
constexpr int MINUTE_OF_FRAMES = 60 * 60;

// What the screens show and the events they raised differ by design; the battle,
// clock, economy and bots must not. Sounds count since the previous line, and a
// line at x2 closes a frame of two steps, so they are left out too.
nlohmann::ordered_json Battle(nlohmann::ordered_json line) {
  for (const char* screenField : {"uiEvents", "screen", "texts", "paused", "sounds"}) {
    line.erase(screenField);
  }
  if (line.contains("prefs")) line["prefs"].erase(GameSpeedSetting::GAME_SPEED);
  return line;
}

std::vector<nlohmann::ordered_json> Battles(std::vector<nlohmann::ordered_json> lines) {
  for (auto& line : lines) line = Battle(line);
  return lines;
}

engine::Ref<MatchPause> PauseOf(SeededMatch& match) {
  return match.World().GetScene().FindObjectOfType<MatchPause>(true);
}

}  // namespace

TEST(MatchPace, AMinutePausedChangesNothingAndTheMatchGoesOnAsIfNeverPaused) {
  for (const MatchCase& c : MATCHES) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", stage " << c.stage << ", seed " << c.seed);
    auto plain = SeededMatch::Play(c.level, c.seed, c.stage);
    SeededMatch match(c.level, c.seed, c.stage);
    ASSERT_TRUE(match.Ok());
    StateReport report(match.World());
    while (!match.Over() && match.Frames() < c.pauseAtFrame) match.Step();
    ASSERT_FALSE(match.Over()) << "the match is still on when it pauses";
    auto pause = PauseOf(match);
    ASSERT_TRUE(pause);
    pause->Pause();
    ASSERT_TRUE(pause->IsPaused());
    report.State();  // what counts "since the last line" (analytics, sends) starts afresh
    auto before = Battle(report.State());
    auto botsBefore = match.World().BotDecisionReport();
    for (int i = 0; i < MINUTE_OF_FRAMES; ++i) match.World().Step(SeededMatch::DT);
    EXPECT_EQ(report.State()["paused"], true);
    EXPECT_EQ(Battle(report.State()), before) << "nothing of the match moved in a minute held";
    EXPECT_EQ(match.World().BotDecisionReport(), botsBefore) << "no bot decided while paused";
    pause->Resume();
    while (!match.Over()) match.Step();
    EXPECT_EQ(Battles(match.Trace()), Battles(plain));
  }
}

// The same minute unpaused does move the match: the comparison above can fail.
TEST(MatchPace, TheSameMinuteUnpausedMovesTheMatch) {
  const MatchCase& c = MATCHES[0];
  SeededMatch match(c.level, c.seed, c.stage);
  StateReport report(match.World());
  while (!match.Over() && match.Frames() < c.pauseAtFrame) match.Step();
  auto before = Battle(report.State());
  for (int i = 0; i < MINUTE_OF_FRAMES; ++i) match.World().Step(SeededMatch::DT);
  EXPECT_NE(Battle(report.State()), before);
}

TEST(MatchPace, AtDoubleSpeedAMatchEndsExactlyAsAtNormalSpeedInHalfTheFrames) {
  for (const MatchCase& c : MATCHES) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", stage " << c.stage << ", seed " << c.seed);
    SeededMatch normal(c.level, c.seed, c.stage);
    while (!normal.Over()) normal.Step();
    SeededMatch fast(c.level, c.seed, c.stage);
    fast.World().GetContainer().Resolve<GameSpeedSetting>()->SetSpeed(GameSpeedSetting::FAST);
    while (!fast.Over()) fast.Step();
    auto end = normal.Trace().back(), fastEnd = fast.Trace().back();
    ASSERT_NE(end["stop"], -1) << "the match ended";
    EXPECT_EQ(Battle(fastEnd), Battle(end));
    EXPECT_EQ(fastEnd["prefs"][GameSpeedSetting::GAME_SPEED], 2) << "the setting is stored";
    // The start delay runs at x1 (the speed is the running match's), the rest at x2.
    EXPECT_LT(fast.Frames(), normal.Frames() * 0.55);
    EXPECT_GT(fast.Frames(), normal.Frames() * 0.5);
  }
}

// The control: a speed made of longer steps (the clock scaled) is another match.
TEST(MatchPace, LongerStepsInsteadOfMoreStepsChangeTheMatch) {
  const MatchCase& c = MATCHES[1];
  SeededMatch normal(c.level, c.seed, c.stage);
  while (!normal.Over()) normal.Step();
  SeededMatch scaled(c.level, c.seed, c.stage);
  scaled.World().GetScene().mutableTime().timeScale = 2;
  while (!scaled.Over()) scaled.Step();
  EXPECT_NE(Battle(scaled.Trace().back()), Battle(normal.Trace().back()));
}
