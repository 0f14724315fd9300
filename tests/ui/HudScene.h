#pragma once
// A battle scene for the HUD: the UI event channel and hub, the balance of forces,
// the match controller (tests raise its events themselves), a level loader fake and
// side colours. Frames are 1/64 s.
#include <memory>

#include "battle/BuildingBalanceService.h"
#include "battle/ForcesBalance.h"
#include "battle/IMatchState.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UIEventChannel.h"
#include "match/GameplayController.h"
#include "match/MatchFixture.h"
#include "ui/EventUIDispatcher.h"
#include "ui/IPlayerColorSource.h"

namespace hudtest {

constexpr float FRAME = 1.f / 64;

class FakeMatch : public IMatchState {
 public:
  bool started = true;
  bool IsGameStarted() const override { return started; }
};

class FixedColors : public IPlayerColorSource {
 public:
  engine::Color PlayerColor(PlayerType player) const override {
    return {0.1f * static_cast<float>(player), 0.5f, 0.25f, 1};
  }
};

class HudScene {
 public:
  HudScene() {
    container.Bind(channel);
    container.Bind<IMatchState>(match);
    container.Bind<ILevelLoader>(loader);
    container.Bind<IPlayerColorSource>(colors);
    container.Bind(balanceService);
    auto services = std::make_unique<engine::GameObject>("Services");
    dispatcher = &services->AddComponent<EventUIDispatcher>();
    forces = &services->AddComponent<ForcesBalance>();
    gameplay = &services->AddComponent<GameplayController>();
    container.Bind(*dispatcher);
    container.Bind(*forces);
    container.Bind<GameplayController>(*gameplay);
    scene.Adopt(std::move(services), nullptr, &container);
  }

  engine::GameObject& Place(std::unique_ptr<engine::GameObject> object) {
    return scene.Adopt(std::move(object), nullptr, &container);
  }
  // What level loading does: place the level, set it up for stage 0, announce it.
  LevelInfo& Load(std::unique_ptr<engine::GameObject> tree) {
    LevelInfo& level = *Place(std::move(tree)).GetComponent<LevelInfo>();
    level.Init(0);
    loader.Announce(level);
    return level;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(FRAME);
  }
  float Now() const { return scene.time().time; }

  engine::LogCapture logs;  // the controller's warnings about services the HUD doesn't need
  FakeMatch match;
  matchtest::FakeLevelLoader loader;
  FixedColors colors;
  matchtest::FixedBalance balance;  // start population 10
  BuildingBalanceService balanceService{balance};
  engine::UIEventChannel channel;
  engine::Container container;
  engine::Scene scene;  // last: goes first, while the services above still stand
  EventUIDispatcher* dispatcher = nullptr;
  ForcesBalance* forces = nullptr;
  GameplayController* gameplay = nullptr;
};

}  // namespace hudtest
