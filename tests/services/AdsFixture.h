/*
 * Builds a whole advertising stack in the constructor and leaves it started, so a test picks
 * settings, moves time with Run and makes requests. Results come back by two routes: callbacks
 * bump counters in a Calls object owned by the test, and analytics events pile up in sending order
 * as Sent records, which Row shortens for comparison. Ads end on their own as time passes, or at
 * once when a test acts on adNetwork directly.
 */
#pragma once
// A scene with the local ad network, the mediation and empty adapters and the
// advertising manager over them, as the game builds it, with analytics captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/IReachability.h"
#include "engine/MemoryPrefs.h"
#include "engine/Scene.h"
#include "match/IAnalytics.h"
#include "services/Advertisement.h"
#include "services/EmptyAdAdapter.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAdNetworkClock.h"
#include "services/MediationAdAdapter.h"

namespace servicestest {

struct Sent {
  std::string name;
  AnalyticsParams params;
  std::string Text(const std::string& key) const {
    for (const auto& p : params)
      if (p.first == key) return std::get<std::string>(p.second);
    return "<none>";
  }
  // A missing key reads the same as a stored false, so a false answer does not tell the two apart.
  bool Flag(const std::string& key) const {
    for (const auto& p : params)
      if (p.first == key) return std::get<bool>(p.second);
    return false;
  }
  // "event/ad_type/result", the row a reader of the analytics looks for.
  std::string Row() const { return name + "/" + Text("ad_type") + "/" + Text("result"); }
};

class CapturingAnalytics : public IAnalytics {
 public:
  void Send(const std::string& eventName, const AnalyticsParams& args) override { sent.push_back({eventName, args}); }
  void SendBufferForce() override {}
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& s : sent) rows.push_back(s.Row());
    return rows;
  }
  std::vector<Sent> sent;
};

// Counts of the callbacks one request got.
struct Calls {
  int act = 0, success = 0, fail = 0, completion = 0;
};

class AdsFixture {
 public:
  // Not exact in binary, so the summed clock can drift a little; waits run slightly past a limit,
  // for example 30.1 s for one of 30 s.
  static constexpr float FRAME = 1.f / 60.f;
  static constexpr const char* INTERSTITIAL = "unit-interstitial";
  static constexpr const char* REWARDED = "unit-rewarded";
  static constexpr const char* BANNER = "unit-banner";

  explicit AdsFixture(LocalAdNetworkSettings network = {}, AdvertisementSettings settings = {}, bool online = true)
      : reachability(online), adNetwork(network, prefs) {
    auto root = std::make_unique<engine::GameObject>("Ads");
    root->AddComponent<LocalAdNetworkClock>().SetNetwork(adNetwork);
    auto& m = root->AddComponent<MediationAdAdapter>();
    MediationSettings mediationSettings;
    mediationSettings.SdkKey = "key";
    mediationSettings.InterstitialAdUnitId = INTERSTITIAL;
    mediationSettings.RewardedAdUnitId = REWARDED;
    mediationSettings.BannerAdUnitId = BANNER;
    // The callback captures this fixture's address, so the fixture must stay where it was
    // constructed.
    m.Setup(adNetwork, mediationSettings, [this] { ++attributionLaunches; });
    mediation = &m;
    empty = &root->AddComponent<EmptyAdAdapter>(false, settings.EmptyIsNotWorking);
    std::vector<Adapters> adapters{{mediation, AdvType::Mediation}, {empty, AdvType::Empty}};
    ads = std::make_unique<Advertisement>(settings, adapters, scene.time(), engine::Ref<IAnalytics>(&analytics),
                                          engine::Ref<engine::IReachability>(&reachability));
    scene.Adopt(std::move(root));
    ads->Start();
  }

  void Run(float seconds) {
    // Adding a half rounds to the nearest frame: 0.6 s gives 36 frames and 0 s gives none. Plain
    // truncation could lose a frame to float error.
    int frames = static_cast<int>(seconds / FRAME + 0.5f);
    for (int i = 0; i < frames; ++i) scene.Step(FRAME);
  }

  // The callback refers to calls, so that object must outlive the last callback of the request.
  void Interstitial(Calls& calls, int level, const std::string& placement = "lose") {
    ads->TryShowInterstitial([&calls] { ++calls.act; }, placement, level);
  }
  void Rewarded(Calls& calls, const std::string& placement = "multiply_soft_on_win") {
    ads->ShowRewardedVideo([&calls] { ++calls.success; }, [&calls] { ++calls.fail; },
                           [&calls] { ++calls.completion; }, placement);
  }

  engine::Scene scene;
  engine::MemoryPrefs prefs;
  engine::FixedReachability reachability;
  CapturingAnalytics analytics;
  // Takes prefs, so it is declared after it: members are constructed in declaration order, not in
  // the order of the initializer list.
  LocalAdNetwork adNetwork;
  engine::Ref<MediationAdAdapter> mediation;
  engine::Ref<EmptyAdAdapter> empty;
  std::unique_ptr<Advertisement> ads;
  int attributionLaunches = 0;
};

}  // namespace servicestest
