#pragma once
// A small battle scene built from code: the match state, the fighters' movement
// system and pool, a fighter template, and buildings placed where a test wants them.
// Frames are 1/64 s so that times like 0.25 s land exactly on a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/Building.h"
#include "battle/Fighter.h"
#include "battle/FighterGroupsSystem.h"
#include "battle/FighterMovementSystem.h"
#include "battle/FighterPool.h"
#include "battle/IBuildingSkinSetter.h"
#include "battle/ILevelHost.h"
#include "battle/IMatchState.h"
#include "battle/PathHolder.h"
#include "battle/Population.h"
#include "battle/Spawner.h"
#include "engine/Container.h"
#include "engine/Event.h"
#include "engine/Scene.h"

namespace battle_test {

constexpr float FRAME = 1.f / 64;

class FakeMatch : public IMatchState {
 public:
  bool started = true;
  bool IsGameStarted() const override { return started; }
};

class FakeLevelHost : public ILevelHost {
 public:
  engine::GameObject* level = nullptr;
  engine::Event<> changed;
  engine::Event<> destroyed;
  engine::GameObject* CurrentLevelObject() const override { return level; }
  engine::Subscription OnLevelChanged(std::function<void()> handler) override { return changed.Subscribe(handler); }
  engine::Subscription OnLevelDestroyed(std::function<void()> handler) override {
    return destroyed.Subscribe(handler);
  }
};

// Records every skin request of its building.
class RecordingBuildingSkin : public engine::ComponentT<RecordingBuildingSkin, IBuildingSkinSetter> {
 public:
  struct Call {
    PlayerType owner;
    bool inactive;
    float time;
  };
  void SelectSkin(PlayerType currentPlayer, bool isInactive) override {
    calls.push_back({currentPlayer, isInactive, scene() ? scene()->time().time : -1.f});
  }
  std::vector<Call> calls;
};

class BattleFixture : public ::testing::Test {
 protected:
  BattleFixture();
  ~BattleFixture() override;

  // A building with its population, spawner and path holder, injected and awake.
  Building& AddBuilding(const std::string& name, engine::Vec3 position, PlayerType owner, float scale = 1);
  // Clear and generate the path caches of all buildings added so far.
  void GeneratePaths();
  // The first frame: every building takes its start population (0 by default).
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(FRAME);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }
  float Now() const { return scene.time().time; }
  FighterGroupsSystem& Groups() { return FighterGroupsSystem::Of(scene); }

  // A fighter from the pool at `position`; speed 0 keeps it standing on its first waypoint.
  Fighter& SpawnFighter(PlayerType owner, engine::Vec3 position, Building* target = nullptr, PathArray path = {},
                        float speed = 0);
  // A path that keeps a fighter waiting: one waypoint far away.
  static PathArray FarPath();
  int CountRoots(const std::string& name) const;

  FakeMatch match;
  FakeLevelHost levelHost;
  engine::Container container;
  std::unique_ptr<engine::GameObject> fighterTemplate;
  std::unique_ptr<engine::GameObject> deathEffectTemplate;
  std::vector<engine::Ref<Building>> buildings;
  engine::Scene scene;
  FighterMovementSystem* movement = nullptr;
  FighterPool* pool = nullptr;
};

}  // namespace battle_test
