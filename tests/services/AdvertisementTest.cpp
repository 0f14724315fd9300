// The advertising manager's gates and outcomes over the local ad network.
#include "AdsFixture.h"
#include "engine/Log.h"

using namespace servicestest;

namespace {

// Each argument bends one behaviour: a fill of 0 offers no ad, a fail rate of 1 fails every load,
// and a huge load time amounts to a network that never answers. Fields not set here keep their own
// defaults.
LocalAdNetworkSettings Network(float fill = 1, float loadSeconds = 0.5f, float failRate = 0, bool closeEarly = false) {
  LocalAdNetworkSettings n;
  n.Fill = fill;
  n.LoadSeconds = loadSeconds;
  n.FailRate = failRate;
  n.CloseEarly = closeEarly;
  return n;
}

}  // namespace

// Checks startup in two steps of 36 frames each. The adapter is already chosen when the
// constructor returns, but initialization needs scene time, and the ads are expected to be loaded
// only by the end of the second step.
TEST(Advertisement, StartsTheMediationAdapterAndTheAttributionWhenTheNetworkIsUp) {
  AdsFixture f;
  EXPECT_EQ(f.ads->CurrentAdapter().Get(), f.mediation.Get());
  EXPECT_FALSE(f.ads->IsInitialized());
  f.Run(0.6f);
  EXPECT_TRUE(f.ads->IsInitialized());
  EXPECT_EQ(f.attributionLaunches, 1);
  f.Run(0.6f);
  EXPECT_TRUE(f.adNetwork.IsInterstitialReady(AdsFixture::INTERSTITIAL));
  EXPECT_TRUE(f.adNetwork.IsRewardedAdReady(AdsFixture::REWARDED));
}

// Three fixtures cover the order of precedence: the empty flag first, then a forced type, then a
// forced type that has no adapter. None of them calls Run, so the choice has to be settled during
// construction.
TEST(Advertisement, TheAdapterChoiceFollowsTheFlags) {
  AdvertisementSettings emptyOn;
  emptyOn.EnableEmptyAdapter = true;
  emptyOn.IsForceSetupAdapter = true;
  emptyOn.ForceSetupAdapter = AdvType::Mediation;
  AdsFixture a({}, emptyOn);
  EXPECT_EQ(a.ads->CurrentAdapter().Get(), a.empty.Get()) << "the empty flag wins over forcing";
  EXPECT_TRUE(a.ads->IsInitialized()) << "the empty adapter answers at once";

  AdvertisementSettings forced;
  forced.IsForceSetupAdapter = true;
  forced.ForceSetupAdapter = AdvType::Empty;
  AdsFixture b({}, forced);
  EXPECT_EQ(b.ads->CurrentAdapter().Get(), b.empty.Get());

  AdvertisementSettings missing;
  missing.IsForceSetupAdapter = true;
  missing.ForceSetupAdapter = AdvType::SecondaryNetwork;
  // Must exist before the fixture, since the error is logged while the fixture is being
  // constructed.
  engine::LogCapture log;
  AdsFixture c({}, missing);
  EXPECT_FALSE(c.ads->CurrentAdapter());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no adapter of type SecondaryNetwork"));
  // One counter is shared by all four requests, so a total of 4 means that none of them was
  // swallowed.
  Calls calls;
  c.Interstitial(calls, 10);
  c.Interstitial(calls, 10);
  c.Interstitial(calls, 10);
  c.Interstitial(calls, 10);
  EXPECT_EQ(calls.act, 4) << "without an adapter the flow still goes on";
}

// Level threshold, request count and cooldown, request by request.
TEST(Advertisement, InterstitialGatesOverARunOfRequests) {
  AdsFixture f;
  f.Run(1.2f);  // loaded
  struct Row {
    int level;
    float waitBefore;
    bool shows;
    int countAfter;
  };
  // The rows share one fixture, so count and clock carry over and their order matters. The clock
  // stands at about 1.2 s in the fourth row and 31.2 s in the fifth. After the first ad closes,
  // 0.6 s pass before the ninth row blocks, and the 30 s wait of the tenth brings that to 30.6 s.
  const Row rows[] = {
      {1, 0, false, 1},   // level 1 and 2 are counted but never show
      {2, 0, false, 2},
      {3, 0, false, 3},   // level 3, count 2 < 3
      {3, 0, false, 3},   // count reached, but 30 s of game clock have not passed: not counted
      {5, 30, true, 0},   // due: shown, and the count starts over when it closes
      {5, 0, false, 1},
      {5, 0, false, 2},
      {5, 0, false, 3},
      {5, 0, false, 3},   // cooldown since the ad closed
      {5, 30, true, 0},
  };
  int index = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(index++);
    f.Run(row.waitBefore);
    // Fresh for each row, so act has to reach exactly 1 per request, whether an ad shows or not.
    Calls calls;
    f.Interstitial(calls, row.level);
    EXPECT_EQ(static_cast<bool>(f.adNetwork.Playing()), row.shows);
    if (row.shows) {
      EXPECT_EQ(calls.act, 0) << "act waits for the ad";
      // Ends the ad inside this row, before calls goes out of scope and before the count is read,
      // because the reset to 0 happens on closing.
      f.adNetwork.Watch();
      f.Run(0.6f);  // the next one loads
    }
    EXPECT_EQ(calls.act, 1);
    EXPECT_EQ(f.ads->InterstitialRequestsCount(), row.countAfter);
  }
}

// Brings an interstitial to the point of being due, then puts a rewarded video in between. The
// next request is blocked by time alone, as the count stays at 3, and the one after it shows once
// the cooldown has run out.
TEST(Advertisement, AWatchedRewardedVideoStartsTheCooldownButLeavesTheCount) {
  AdsFixture f;
  // Passes the initial 30 s, so that time cannot be what holds back the three setup requests; they
  // find counts of 0, 1 and 2, all below the threshold of 3.
  f.Run(31);
  Calls setup;
  for (int i = 0; i < 3; ++i) f.Interstitial(setup, 5);
  Calls rewarded;
  f.Rewarded(rewarded);
  f.adNetwork.Watch();
  EXPECT_EQ(rewarded.success, 1);
  Calls blocked;
  f.Interstitial(blocked, 5);
  EXPECT_FALSE(f.adNetwork.Playing()) << "the reward restarted the cooldown";
  EXPECT_EQ(blocked.act, 1);
  EXPECT_EQ(f.ads->InterstitialRequestsCount(), 3);
  // Time counts from the watched reward, and 0.1 s is added as a margin over the 30 s limit.
  f.Run(30.1f);
  Calls due;
  f.Interstitial(due, 5);
  EXPECT_TRUE(f.adNetwork.Playing());
}

// Whatever the network does, act runs once and nothing is granted.
TEST(Advertisement, ActRunsExactlyOnceUnderEveryNetworkBehaviour) {
  struct Case {
    const char* name;
    LocalAdNetworkSettings network;
    const char* availability;
  };
  const Case cases[] = {
      {"fills", Network(), "success"},
      {"never answers", Network(1, 1e9f), "not_available"},
      {"no fill", Network(0), "not_available"},
      {"every load fails", Network(1, 0.5f, 1), "not_available"},
      {"closes every video early", Network(1, 0.5f, 0, true), "success"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdsFixture f(c.network);
    f.Run(31);
    Calls counted;
    // These raise the count to 3 without showing an ad, which makes the fourth request the one
    // that reaches the network.
    for (int i = 0; i < 3; ++i) f.Interstitial(counted, 5);
    Calls due;
    f.Interstitial(due, 5);
    f.Run(20);  // any ad has ended by now, by the viewer or by the network
    EXPECT_EQ(counted.act, 3);
    EXPECT_EQ(due.act, 1);
    ASSERT_FALSE(f.analytics.sent.empty());
    bool reported = false;
    // Scanned before the rewarded request below, so a matching row can only come from the
    // interstitials.
    for (const auto& s : f.analytics.sent) {
      reported = reported || (s.name == "video_ads_available" && s.Text("result") == c.availability);
    }
    EXPECT_TRUE(reported);
    Calls reward;
    f.Rewarded(reward);
    f.Run(20);
    EXPECT_EQ(reward.completion, 1);
    // Success and fail exclude each other: the sum of 1 rules out both running as well as neither
    // running.
    EXPECT_EQ(reward.success + reward.fail, 1);
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address. A video closed early counts as available, so it needs the second condition to be
    // held to no reward.
    if (std::string(c.availability) == "not_available" || c.network.CloseEarly) {
      EXPECT_EQ(reward.success, 0) << "no reward without a video watched to the end";
    }
  }
}

// Each block has its own fixture, so its analytics start empty and whole row lists can be
// compared.
TEST(Advertisement, RewardedSuccessDismissalAndNoFillWithTheirAnalyticsRows) {
  {
    AdsFixture f;
    f.Run(1.2f);
    Calls calls;
    f.Rewarded(calls);
    // No call to Watch here: the video plays out on scene time and the network itself ends it.
    f.Run(15.1f);  // watched to the end
    EXPECT_EQ(calls.success, 1);
    EXPECT_EQ(calls.fail, 0);
    EXPECT_EQ(calls.completion, 1);
    EXPECT_EQ(f.analytics.Rows(),
              (std::vector<std::string>{"video_ads_started/rewarded/start", "video_ads_available/rewarded/success",
                                        "video_ads_watch/rewarded/watched"}));
    EXPECT_EQ(f.analytics.sent[0].Text("placement"), "multiply_soft_on_win");
    EXPECT_TRUE(f.analytics.sent[0].Flag("connection"));
  }
  {
    // Reachability is off but the local network still serves the ad, so being offline changes the
    // reported connection flag and does not stop the video.
    AdsFixture f({}, {}, false);
    f.Run(1.2f);
    Calls calls;
    f.Rewarded(calls);
    f.Run(4);
    f.adNetwork.Close();  // the viewer closes it before the reward
    EXPECT_EQ(calls.success, 0);
    EXPECT_EQ(calls.fail, 1);
    EXPECT_EQ(calls.completion, 1);
    EXPECT_EQ(f.analytics.Rows().back(), "video_ads_watch/rewarded/canceled");
    EXPECT_FALSE(f.analytics.sent.back().Flag("connection")) << "offline";
  }
  {
    AdsFixture f(Network(0));
    f.Run(1.2f);
    Calls calls;
    engine::LogCapture log;
    f.Rewarded(calls);
    EXPECT_EQ(calls.fail, 1);
    EXPECT_EQ(calls.completion, 1);
    // Without an ad there is neither a start row nor a watch row, just the failed availability.
    EXPECT_EQ(f.analytics.Rows(), std::vector<std::string>{"video_ads_available/rewarded/not_available"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Advertisement] Cant show rewarded ad"));
  }
}

TEST(Advertisement, EveryAnalyticsRowHasItsFourParameters) {
  AdsFixture f;
  f.ads->ShowBanner("game_launch");
  f.Run(1.2f);
  Calls calls;
  f.Rewarded(calls);
  f.adNetwork.Watch();
  // One banner row plus the start, available and watch rows of the rewarded video make four. The
  // lower bound also keeps the loop below from passing on an empty list.
  ASSERT_GE(f.analytics.sent.size(), 4u);
  for (const auto& s : f.analytics.sent) {
    // An assertion that stops the test, because the indexes 0 to 3 below need all four entries.
    // The order of the parameters is checked along with their names.
    ASSERT_EQ(s.params.size(), 4u) << s.name;
    EXPECT_EQ(s.params[0].first, "ad_type");
    EXPECT_EQ(s.params[1].first, "placement");
    EXPECT_EQ(s.params[2].first, "result");
    EXPECT_EQ(s.params[3].first, "connection");
  }
}

TEST(Advertisement, TheBannerReportsEveryLoadWithTheNewestPlacement) {
  LocalAdNetworkSettings network;
  // Short enough for a refresh to fall inside the test: the first load is done by 1.2 s, so the
  // next one is due by 11.2 s, within the 11.3 s run in total.
  network.BannerRefreshSeconds = 10;
  AdsFixture f(network);
  f.ads->ShowBanner("game_launch");
  f.Run(1.2f);
  EXPECT_TRUE(f.adNetwork.BannerVisible());
  ASSERT_EQ(f.analytics.Rows(), std::vector<std::string>{"video_ads_watch/banner/watched"});
  EXPECT_EQ(f.analytics.sent[0].Text("placement"), "game_launch");
  f.ads->ShowBanner("second");
  f.Run(10.1f);
  // Exactly one row is added across the second ShowBanner and the refresh together, and it carries
  // the new placement.
  ASSERT_EQ(f.analytics.sent.size(), 2u);
  EXPECT_EQ(f.analytics.sent[1].Text("placement"), "second");
  f.ads->HideBanner();
  EXPECT_FALSE(f.adNetwork.BannerVisible());
  EXPECT_FALSE(f.ads->HasBanner());
}

// The same run of four requests goes to a working and a non-working empty adapter. Neither needs
// Watch or further frames after the last request, since act is expected to have run by the time
// the call returns.
TEST(Advertisement, TheEmptyAdapterAnswersAtOnceOrNotAtAll) {
  AdvertisementSettings settings;
  settings.EnableEmptyAdapter = true;
  AdsFixture working({}, settings);
  working.Run(31);
  Calls counted, due;
  for (int i = 0; i < 3; ++i) working.Interstitial(counted, 5);
  working.Interstitial(due, 5);
  EXPECT_EQ(due.act, 1);
  // The full list is compared, so it also shows that the three counted requests sent no analytics.
  EXPECT_EQ(working.analytics.Rows(),
            (std::vector<std::string>{"video_ads_started/interstitial/start", "video_ads_watch/interstitial/watched",
                                      "video_ads_available/interstitial/success"}))
      << "with the empty adapter the watch row comes before the available row";

  // The settings are reused with EnableEmptyAdapter still on, so the two fixtures differ in this
  // flag alone.
  settings.EmptyIsNotWorking = true;
  AdsFixture broken({}, settings);
  broken.Run(31);
  Calls brokenCounted, brokenDue, reward;
  for (int i = 0; i < 3; ++i) broken.Interstitial(brokenCounted, 5);
  broken.Interstitial(brokenDue, 5);
  EXPECT_EQ(brokenDue.act, 1);
  EXPECT_EQ(broken.analytics.Rows().back(), "video_ads_available/interstitial/not_available");
  EXPECT_EQ(broken.ads->InterstitialRequestsCount(), 3) << "an ad that was not shown leaves the count";
  broken.Rewarded(reward);
  EXPECT_EQ(reward.success, 0);
  EXPECT_EQ(reward.fail, 1);
  EXPECT_EQ(reward.completion, 1);
}
