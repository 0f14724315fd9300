#pragma once
// What the match and the balance of forces need from level loading: the live level
// object and the news that a new one is ready.
#include <functional>

#include "engine/Event.h"
#include "engine/Ref.h"

class LevelInfo;

class ILevelLoader : public engine::Object {
 public:
  // None while no level is live.
  virtual engine::Ref<LevelInfo> CurrentLevel() const = 0;
  // A level object has been created at least once since the application started.
  virtual bool HasLoadedFirstLevel() const = 0;
  // A new level object is set up and ready.
  [[nodiscard]] virtual engine::Subscription OnLevelChanged(std::function<void(LevelInfo&)> handler) = 0;

  // OnLevelChanged, and the live level at once if there is one: a level can be built
  // before a listener's first frame (the developer level is built at once).
  [[nodiscard]] engine::Subscription FollowLevels(const std::function<void(LevelInfo&)>& handler) {
    auto subscription = OnLevelChanged(handler);
    if (auto level = CurrentLevel()) handler(*level);
    return subscription;
  }
};
