// The mediation adapter against a scripted SDK: what it loads when, and how the
// SDK's callbacks become the adapter contract's.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/MediationAdAdapter.h"

namespace {

// Stands in for the real SDK. It records the adapter's requests and answers readiness from plain
// fields that a test sets. No request raises an event by itself: a test invokes the inherited
// events by hand and so decides their order.
class ScriptedSdk : public IMediationSdk {
 public:
  void SetSdkKey(const std::string& key) override { sdkKey = key; }
  // Only counts the call and leaves initialized false. The adapter's own initialized state must
  // therefore come from the event that a test invokes.
  void InitializeSdk() override { ++initializations; }
  bool IsInitialized() const override { return initialized; }
  bool HasUserConsent() const override { return consent; }
  void SetHasUserConsent(bool value) override {
    consent = value;
    ++consentWrites;
  }
  void ShowMediationDebugger() override {}
  // Interstitial and rewarded loads share one list, so a test can check their relative order. The
  // unit id tells them apart.
  void LoadInterstitial(const std::string& id) override { loads.push_back(id); }
  bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
  void ShowInterstitial(const std::string& id) override { shows.push_back(id); }
  void LoadRewardedAd(const std::string& id) override { loads.push_back(id); }
  bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
  void ShowRewardedAd(const std::string& id) override { shows.push_back(id); }
  void CreateBanner(const std::string& id, BannerPosition position) override {
    bannerId = id;
    bannerPosition = position;
  }
  void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
  void ShowBanner(const std::string&) override { bannerShown = true; }
  void HideBanner(const std::string&) override { bannerShown = false; }

  std::string sdkKey, bannerId;
  BannerPosition bannerPosition = BannerPosition::TopCenter;
  int initializations = 0, consentWrites = 0;
  bool initialized = false, consent = false, interstitialReady = false, rewardedReady = false, bannerShown = false;
  std::vector<std::string> loads, shows;
};

constexpr const char* INTERSTITIAL = "i";
constexpr const char* REWARDED = "r";

// Builds an adapter that is set up, in a scene and already initializing. Every test therefore
// starts with one load of each ad kind on record, and with the SDK's initialized event still to
// come.
struct AdapterScene {
  AdapterScene() {
    auto root = std::make_unique<engine::GameObject>("Ads");
    adapter = &root->AddComponent<MediationAdAdapter>();
    MediationSettings settings{"the-key", INTERSTITIAL, REWARDED, "b", {1, 1, 1, 1}, true};
    // Setup comes before the scene adopts the object and before Initialize, so the SDK and the ids
    // are in place when the first loads are requested.
    adapter->Setup(sdk, settings, [this] { ++attribution; });
    // The scene owns the object from here on, and adapter still refers to the component inside it.
    scene.Adopt(std::move(root));
    adapter->Initialize([this] { ++initCallbacks; });
  }
  void Run(float seconds) {
    // Steps whole frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest frame: 1.9 s
    // gives 114 frames even if the float product falls just below 114.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) scene.Step(1.f / 60);
  }
  int Loads(const std::string& id) const {
    // Counts the requests for one id from the start, including the one made by Initialize. An
    // expected 2 thus means one further load.
    return static_cast<int>(std::count(sdk.loads.begin(), sdk.loads.end(), id));
  }

  engine::Scene scene;
  ScriptedSdk sdk;
  engine::Ref<MediationAdAdapter> adapter;
  int attribution = 0, initCallbacks = 0;
};

struct Log {
  std::vector<std::string> calls;
  AdAdapter::Callback Note(const char* what) {
    // The callback captures this, so the Log must stay in place and outlive every show it was
    // passed to.
    return [this, what] { calls.push_back(what); };
  }
};

}  // namespace

TEST(MediationAdAdapter, InitializingSetsTheKeyLoadsBothAdsAndPutsTheBannerAtTheBottom) {
  AdapterScene s;
  EXPECT_EQ(s.sdk.sdkKey, "the-key");
  EXPECT_EQ(s.sdk.initializations, 1);
  // Both loads are requested by Initialize itself, before the SDK has reported that it is ready.
  EXPECT_EQ(s.sdk.loads, (std::vector<std::string>{INTERSTITIAL, REWARDED}));
  EXPECT_EQ(s.sdk.bannerId, "b");
  EXPECT_EQ(s.sdk.bannerPosition, BannerPosition::BottomCenter);
  EXPECT_FALSE(s.adapter->IsInitialized());
  ConsentDialogState seen = ConsentDialogState::Unknown;
  auto sub = s.adapter->Initialized.Subscribe([&seen](ConsentDialogState state) { seen = state; });
  // This one event must produce four results: the adapter's flag, the callback given to
  // Initialize, the attribution callback from Setup, and the Initialized event with the dialog
  // state passed on.
  s.sdk.OnSdkInitializedEvent.Invoke({ConsentDialogState::Applies});
  EXPECT_TRUE(s.adapter->IsInitialized());
  EXPECT_EQ(s.initCallbacks, 1);
  EXPECT_EQ(s.attribution, 1);
  EXPECT_EQ(seen, ConsentDialogState::Applies);
}

TEST(MediationAdAdapter, FailedLoadsRetryAfterADoublingDelayThatASuccessResets) {
  AdapterScene s;
  // No success comes between the rounds, so the failures count as attempts 1, 2 and 3, and the
  // wait is 2 to the power of the attempt.
  for (float expected : {2.f, 4.f, 8.f}) {
    s.sdk.OnInterstitialLoadFailedEvent.Invoke(INTERSTITIAL);
    EXPECT_NEAR(s.adapter->InterstitialRetryIn(), expected, 1e-4f);
    int before = s.Loads(INTERSTITIAL);
    // Stops 0.1 s short of the retry, and the next run ends 0.1 s past it. For the 2 s wait that
    // is 114 frames and then 12 more, a margin wide enough to absorb the frame size.
    s.Run(expected - 0.1f);
    EXPECT_EQ(s.Loads(INTERSTITIAL), before) << "not before " << expected << " s";
    s.Run(0.2f);
    EXPECT_EQ(s.Loads(INTERSTITIAL), before + 1) << "again after " << expected << " s";
  }
  s.sdk.OnInterstitialLoadedEvent.Invoke(INTERSTITIAL);
  EXPECT_EQ(s.adapter->InterstitialRetryAttempt(), 0);
  // After the reset the first failure waits 2 s again. Without it this would be the fourth
  // attempt, with a wait of 16 s.
  s.sdk.OnInterstitialLoadFailedEvent.Invoke(INTERSTITIAL);
  EXPECT_NEAR(s.adapter->InterstitialRetryIn(), 2.f, 1e-4f);
  s.sdk.OnRewardedAdLoadFailedEvent.Invoke(REWARDED);
  // Two failures with no time between them bring the rewarded count to 2 and the wait to 4 s,
  // while the interstitial count stays at 1.
  s.sdk.OnRewardedAdLoadFailedEvent.Invoke(REWARDED);
  EXPECT_NEAR(s.adapter->RewardedRetryIn(), 4.f, 1e-4f) << "each kind keeps its own count";
  s.sdk.OnInterstitialLoadFailedEvent.Invoke("another unit");
  EXPECT_EQ(s.adapter->InterstitialRetryAttempt(), 1) << "callbacks of other units are not ours";
}

TEST(MediationAdAdapter, AnInterstitialNotReadyCompletesThenFailsAtOnceWithoutAnExtraLoad) {
  AdapterScene s;
  Log log;
  // Taken after construction, so it already includes the two loads from Initialize.
  size_t loads = s.sdk.loads.size();
  bool shown = s.adapter->ShowInterstitial([&log](bool) { log.calls.push_back("success"); }, log.Note("fail"),
                                           log.Note("completion"), log.Note("started"), std::nullopt);
  EXPECT_FALSE(shown);
  // Completion comes before fail when nothing was ready to show. An ad that fails while displaying
  // reports them the other way round, so callers can't rely on one order for both.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"completion", "fail"}));
  EXPECT_EQ(s.sdk.loads.size(), loads);
}

TEST(MediationAdAdapter, AShownInterstitialReportsItsStartThenSuccessAndCompletionAndLoadsTheNext) {
  AdapterScene s;
  s.sdk.interstitialReady = true;
  Log log;
  bool watchedFlag = false;
  EXPECT_TRUE(s.adapter->ShowInterstitial(
      [&](bool watched) {
        watchedFlag = watched;
        log.calls.push_back("success");
      },
      log.Note("fail"), log.Note("completion"), log.Note("started"), std::nullopt));
  s.sdk.OnInterstitialDisplayedEvent.Invoke(INTERSTITIAL);
  s.sdk.OnInterstitialHiddenEvent.Invoke(INTERSTITIAL);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"started", "success", "completion"}));
  EXPECT_TRUE(watchedFlag);
  // One load comes from Initialize and one from the hidden event, which requests the next ad as
  // soon as this one is closed.
  EXPECT_EQ(s.Loads(INTERSTITIAL), 2);
  Log failed;
  // The success and started callbacks are null here. The display failure that follows must reach
  // only the fail and completion callbacks.
  s.adapter->ShowInterstitial(nullptr, failed.Note("fail"), failed.Note("completion"), nullptr, std::nullopt);
  s.sdk.OnInterstitialAdFailedToDisplayEvent.Invoke(INTERSTITIAL);
  EXPECT_EQ(failed.calls, (std::vector<std::string>{"fail", "completion"}));
  // A failed display also requests a replacement, so the count goes from 2 to 3.
  EXPECT_EQ(s.Loads(INTERSTITIAL), 3);
}

TEST(MediationAdAdapter, ARewardedVideoClosedAfterItsRewardSucceedsAndBeforeItIsDismissed) {
  struct Case {
    bool rewarded;
    std::vector<std::string> calls;
  };
  for (const Case& c : {Case{true, {"success", "completion"}}, Case{false, {"dismiss", "completion"}}}) {
    // A new scene for each case keeps a reward from the first case out of the second and restarts
    // the load count at 1.
    AdapterScene s;
    s.sdk.rewardedReady = true;
    Log log;
    EXPECT_TRUE(s.adapter->ShowRewardedVideo(log.Note("success"), log.Note("dismiss"), log.Note("fail"),
                                             log.Note("completion"), nullptr, std::nullopt));
    // The reward, if there is one, arrives before the close. The hidden event then ends in success
    // if a reward came and in dismiss if not, and completion follows in both cases.
    if (c.rewarded) s.sdk.OnRewardedAdReceivedRewardEvent.Invoke(REWARDED);
    s.sdk.OnRewardedAdHiddenEvent.Invoke(REWARDED);
    EXPECT_EQ(log.calls, c.calls);
    EXPECT_EQ(s.Loads(REWARDED), 2) << "the next video loads";
  }
}

TEST(MediationAdAdapter, ARewardedVideoThatFailsToDisplayFailsThenCompletes) {
  AdapterScene s;
  s.sdk.rewardedReady = true;
  Log log;
  s.adapter->ShowRewardedVideo(log.Note("success"), log.Note("dismiss"), log.Note("fail"), log.Note("completion"),
                               nullptr, std::nullopt);
  s.sdk.OnRewardedAdFailedToDisplayEvent.Invoke(REWARDED);
  // Neither success nor dismiss may appear, since the player never got as far as closing the
  // video.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"fail", "completion"}));
}

TEST(MediationAdAdapter, TheBannerCallbacksComeForEveryLoad) {
  AdapterScene s;
  Log log;
  EXPECT_TRUE(s.adapter->ShowBanner(log.Note("loaded"), log.Note("failed"), log.Note("clicked"), std::nullopt));
  EXPECT_TRUE(s.sdk.bannerShown);
  s.sdk.OnBannerAdLoadedEvent.Invoke("b");
  // The same event is raised twice on purpose: the banner callbacks must stay registered after
  // their first use. The clicked callback is absent from the expected list because no click is
  // raised.
  s.sdk.OnBannerAdLoadedEvent.Invoke("b");
  s.sdk.OnBannerAdLoadFailedEvent.Invoke("b");
  EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded", "loaded", "failed"}));
  EXPECT_TRUE(s.adapter->HideBanner());
  EXPECT_FALSE(s.sdk.bannerShown);
}

TEST(MediationAdAdapter, ConsentIsTheSdksAndSettingItIsLogged) {
  AdapterScene s;
  // The capture has to exist before the consent is set, or the log line would be missed.
  engine::LogCapture log;
  EXPECT_FALSE(s.adapter->UserHasConsent());
  s.adapter->SetHasUserConsent(true);
  // Read back through the adapter, whose answer changes from false to true once the setter has
  // written to the SDK.
  EXPECT_TRUE(s.adapter->UserHasConsent());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[MediationAdAdapter] Set consent: True"));
}
