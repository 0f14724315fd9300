#pragma once
// Stand-ins for the services the match controller talks to, recording what they hear.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "match/NullAdvertisement.h"
#include "match/NullRateUs.h"
#include "match/IAnalytics.h"
#include "match/ILevelCatalogue.h"
#include "match/ILevelLoader.h"
#include "match/IRateUs.h"
#include "match/ISkinService.h"
#include "match/LevelInfo.h"

namespace matchtest {

struct SentEvent {
  std::string name;
  AnalyticsParams args;

  // The value of `key`, none when absent; Int and Text throw then, which fails the test.
  std::optional<AnalyticsValue> Get(const std::string& key) const {
    for (const auto& [k, v] : args)
      if (k == key) return v;
    return std::nullopt;
  }
  int Int(const std::string& key) const { return std::get<int>(Get(key).value()); }
  std::string Text(const std::string& key) const { return std::get<std::string>(Get(key).value()); }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& arg : args) keys.push_back(arg.first);
    return keys;
  }
};

class FakeAnalytics : public IAnalytics {
 public:
  void Send(const std::string& eventName, const AnalyticsParams& args) override {
    sent.push_back({eventName, args});
    journal.push_back(eventName);
  }
  void SendBufferForce() override { journal.push_back("flush"); }

  std::vector<const SentEvent*> Named(const std::string& name) const {
    std::vector<const SentEvent*> found;
    for (const auto& e : sent)
      if (e.name == name) found.push_back(&e);
    return found;
  }

  std::vector<SentEvent> sent;
  std::vector<std::string> journal;  // event names and "flush", in order
};

class FakeAdvertisement : public NullAdvertisement {
 public:
  void ShowBanner(const std::string& placement) override { banners.push_back(placement); }
  std::vector<std::string> banners;
};

class FakeRateUs : public NullRateUs {
 public:
  void HandleConstraint(const std::string& id, int amount) override { constraints[id] += amount; }
  std::map<std::string, int> constraints;
};

class FakeSkinService : public ISkinService {
 public:
  std::optional<std::string> FirstCurrentSkinId(Quarnel::SkinSystem::SkinType type) const override {
    auto it = ids.find(type);
    return it == ids.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::map<Quarnel::SkinSystem::SkinType, std::string> ids;
};

// A catalogue of `size` levels that wraps to the first one after the last.
class FakeLevelCatalogue : public ILevelCatalogue {
 public:
  void LoadLast() override { ++loadLastCalls; }
  void IncreaseLevelNum() override {
    ++levelNum;
    rawLevelNum = (rawLevelNum + 1) % size;
  }
  int RawLevelNum() const override { return rawLevelNum; }
  int LoopNum() const override { return levelNum / size + 1; }

  int size = 3;
  int rawLevelNum = 0;
  int levelNum = 0;
  int loadLastCalls = 0;
};

class FakeLevelLoader : public ILevelLoader {
 public:
  engine::Ref<LevelInfo> CurrentLevel() const override { return current; }
  bool HasLoadedFirstLevel() const override { return firstLoaded; }
  engine::Subscription OnLevelChanged(std::function<void(LevelInfo&)> handler) override {
    return levelChanged.Subscribe(std::move(handler));
  }

  // What level loading does once a level object is built and set up.
  void Announce(LevelInfo& level) {
    current = &level;
    levelChanged.Invoke(level);
    firstLoaded = true;
  }

  engine::Ref<LevelInfo> current;
  bool firstLoaded = false;
  engine::Event<LevelInfo&> levelChanged;
};

}  // namespace matchtest
