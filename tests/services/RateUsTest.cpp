// The rating prompt's gates over simulated days, its answers and what it stores.
#include "AdsFixture.h"
#include "engine/FixedWallClock.h"
#include "engine/Log.h"
#include "engine/RecordingUrlOpener.h"
#include "extensions/PrefsExtensions.h"
#include "services/RateUs.h"

using namespace servicestest;

namespace {

constexpr const char* STORE = "https://store.example/app";
constexpr double DAY = 86400;

// Baseline for the tests, which copy it and change one field where they need to.
RateUsSettings Settings() {
  RateUsSettings s;
  s.StoreUrl = STORE;
  s.EstimateOnOpen = 5;
  // The border is inclusive: ratings 4 and 5 open the store page, 3 does not.
  s.PositiveEstimateBorder = 4;
  s.IsDebug = false;
  s.CooldownBetweenShowingsInDays = 3;
  s.ShowAgainAfterApplicationUpdate = false;
  // Each entry holds a name, the count needed and whether the count is kept in the prefs. Here
  // game_ended needs 2 and survives a relaunch, while session_wins needs 1 and starts again from
  // 0.
  s.Constraints = {{"game_ended", 2, true}, {"session_wins", 1, false}};
  return s;
}

// The prefs, clock, browser and analytics belong to this struct and not to the service, so they
// carry over when a relaunch replaces the service.
struct Prompt {
  explicit Prompt(RateUsSettings settings = Settings(), std::string version = "1.0.0")
      : _settings(settings), _version(version) {
    // Called in the body because it reads the settings and the version, which are declared last
    // and so are initialized after all the other members.
    Open();
  }
  // A new launch on the same store.
  void Open() {
    rateUs = std::make_unique<RateUs>(_settings, RateUs::Services{prefs, &clock, &browser, &analytics, _version});
    // The new service has its own event, so the subscription is renewed each time. The opened
    // counter is not reset and adds up over all launches.
    requested = rateUs->Requested.Subscribe([this] { ++opened; });
  }
  void Relaunch(std::string version) {
    _version = std::move(version);
    Open();
  }
  void MeetConstraints() {
    // Reports exactly the counts that Settings asks for, 2 and 1, so one less of either would keep
    // the automatic prompt shut.
    rateUs->HandleConstraint("game_ended", 2);
    rateUs->HandleConstraint("session_wins", 1);
  }

  engine::MemoryPrefs prefs;
  engine::FixedWallClock clock{engine::DateTime::FromParts(2026, 12, 24, 10, 0, 0, engine::DateTimeKind::Local)};
  engine::RecordingUrlOpener browser;
  CapturingAnalytics analytics;
  std::unique_ptr<RateUs> rateUs;
  engine::Subscription requested;
  int opened = 0;

 private:
  RateUsSettings _settings;
  std::string _version;
};

}  // namespace

TEST(RateUs, TheFirstAutomaticRequestOpensOnceEveryConstraintIsMet) {
  Prompt p;
  p.rateUs->TryRequest("win_not_rated");
  EXPECT_EQ(p.opened, 0);
  p.rateUs->HandleConstraint("game_ended", 2);
  p.rateUs->TryRequest("win_not_rated");
  EXPECT_EQ(p.opened, 0) << "one constraint still short";
  p.rateUs->HandleConstraint("session_wins", 1);
  p.rateUs->TryRequest("win_not_rated");
  EXPECT_EQ(p.opened, 1) << "a fresh profile has no cooldown to wait for";
  EXPECT_TRUE(p.rateUs->IsOpen());
}

TEST(RateUs, ACloseBlocksAutomaticRequestsForTheCooldownInDays) {
  Prompt p;
  p.MeetConstraints();
  p.rateUs->TryRequest("win_not_rated");
  p.rateUs->Close();
  ASSERT_EQ(p.analytics.sent.size(), 1u);
  EXPECT_EQ(p.analytics.sent[0].name, "rate_us");
  EXPECT_EQ(p.analytics.sent[0].Text("show_reason"), "win_not_rated");
  // The value is picked by position, the second parameter of the event. A prompt closed without an
  // answer reports a rating of 0.
  EXPECT_EQ(std::get<int>(p.analytics.sent[0].params[1].second), 0);
  // Closing does not mark the player as rated. That is why the prompt can come back after the
  // cooldown below.
  EXPECT_FALSE(Quarnel::Extensions::PrefsExtensions::GetBool(p.prefs, RateUs::WAS_RATED_KEY, false));
  struct Step {
    double days;
    int openedAfter;
  };
  // The days add up from one step to the next: 1, then 2.99, then 3.00 since the close. The second
  // number is the total of openings so far, not those of the step.
  for (const Step& s : {Step{1, 1}, Step{1.99, 1}, Step{0.01, 2}}) {  // 3 days exactly opens it again
    p.clock.Advance(s.days * DAY);
    p.rateUs->TryRequest("win_not_rated");
    EXPECT_EQ(p.opened, s.openedAfter) << "after another " << s.days << " days";
  }
  // Comes straight after the second opening, with no close and no time in between, and still opens
  // the prompt.
  p.rateUs->Request("settings_not_rated");
  EXPECT_EQ(p.opened, 3) << "the settings button has no gates";
}

TEST(RateUs, ARatingAtTheBorderOpensTheStorePageAndBelowItOnlyRecords) {
  for (int rating : {3, 4, 5}) {
    Prompt p;
    int closed = 0;
    auto sub = p.rateUs->Closed.Subscribe([&closed] { ++closed; });
    p.rateUs->Request("settings_not_rated");
    p.rateUs->Rate(rating);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(p.browser.Opened().size(), rating >= 4 ? 1u : 0u) << rating;
    if (rating >= 4) {
      EXPECT_EQ(p.browser.Opened()[0], STORE);
    }
    // A rating of 3 is stored just like 4 or 5; only the visit to the store page depends on the
    // border.
    EXPECT_TRUE(Quarnel::Extensions::PrefsExtensions::GetBool(p.prefs, RateUs::WAS_RATED_KEY, false));
    EXPECT_EQ(p.prefs.GetString(RateUs::VERSION_KEY, ""), "1.0.0");
    EXPECT_EQ(std::get<int>(p.analytics.sent.at(0).params[1].second), rating);
    // The fixed clock moves only when told to, so the stored time can be compared for equality.
    EXPECT_EQ(Quarnel::Extensions::PrefsExtensions::GetDateTime(p.prefs, RateUs::LAST_TIMESTAMP_KEY), p.clock.Now());
  }
}

TEST(RateUs, ARatedPlayerIsAskedAgainOnlyAfterAnUpdateWhenThatIsAllowed) {
  for (bool again : {false, true}) {
    RateUsSettings settings = Settings();
    settings.ShowAgainAfterApplicationUpdate = again;
    Prompt p(settings);
    p.rateUs->Request("settings_not_rated");
    p.rateUs->Rate(5);
    EXPECT_FALSE(p.rateUs->CanShow());
    p.clock.Advance(30 * DAY);
    // After 30 days the 3 day cooldown is over, and the constraints are met here too, so only the
    // stored rating can still hold the prompt back.
    p.MeetConstraints();
    p.rateUs->TryRequest("win_not_rated");
    EXPECT_EQ(p.opened, 1) << "same version: never again";
    p.Relaunch("1.1.0");
    EXPECT_EQ(p.rateUs->CanShow(), again);
    // Needed again after the relaunch because the session_wins count was not kept.
    p.MeetConstraints();
    p.rateUs->TryRequest("win_not_rated");
    EXPECT_EQ(p.opened, again ? 2 : 1);
  }
}

TEST(RateUs, OnlyConstraintsWithPrefsSurviveARelaunch) {
  Prompt p;
  p.MeetConstraints();
  // The stored key is the constraint's name with rate_ in front.
  EXPECT_EQ(p.prefs.GetInt("rate_game_ended", 0), 2);
  EXPECT_FALSE(p.prefs.HasKey("rate_session_wins"));
  p.Relaunch("1.0.0");
  EXPECT_EQ(p.rateUs->ConstraintCount("game_ended"), 2);
  EXPECT_EQ(p.rateUs->ConstraintCount("session_wins"), 0);
  p.rateUs->HandleConstraint("unknown", 5);  // ignored with its log line
  EXPECT_EQ(p.rateUs->ConstraintCount("unknown"), 0);
}

TEST(RateUs, WithoutAStorePageTheRatingIsStillRecordedAndThePromptCloses) {
  RateUsSettings settings = Settings();
  settings.StoreUrl.clear();
  Prompt p(settings);
  // Starts before the rating, since the warning is logged while Rate looks for a page to open.
  engine::LogCapture log;
  p.rateUs->Request("settings_not_rated");
  p.rateUs->Rate(5);
  EXPECT_TRUE(p.browser.Opened().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[RateUs] Unable to open URL, invalid OS"));
  EXPECT_FALSE(p.rateUs->IsOpen());
  EXPECT_TRUE(Quarnel::Extensions::PrefsExtensions::GetBool(p.prefs, RateUs::WAS_RATED_KEY, false));
}
