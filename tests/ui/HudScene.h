#pragma once
// A battle scene for the HUD: the UI event channel and hub, the balance of forces,
// the match controller (tests raise its events themselves), a level loader fake and
// the skin manager with a colour for every side. Frames are 1/64 s.
#include <memory>

#include "battle/BuildingBalanceService.h"
#include "battle/IMatchState.h"
#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "engine/Scene.h"
#include "engine/UIEventChannel.h"
#include "match/ForcesBalance.h"
#include "match/GameplayController.h"
#include "match/MatchFixture.h"
#include "skins/SideLooksFixture.h"
#include "skins/SkinManager.h"

namespace hudtest {

constexpr float FRAME = 1.f / 64;

class FakeMatch : public IMatchState {
 public:
  bool started = true;
  bool IsGameStarted() const override { return started; }
};

class HudScene {
 public:
  HudScene() {
    container.Bind(channel);
    container.Bind<IMatchState>(match);
    container.Bind<ILevelLoader>(loader);
    container.Bind(balanceService);
    container.Bind<Quarnel::SkinSystem::SkinSystem>(skinSystem);
    container.Bind<ISkinProgress>(skinProgress);
    auto services = std::make_unique<engine::GameObject>("Services");
    dispatcher = &services->AddComponent<EventUIDispatcher>();
    forces = &services->AddComponent<ForcesBalance>();
    gameplay = &services->AddComponent<GameplayController>();
    container.Bind(*dispatcher);
    container.Bind(*forces);
    container.Bind<GameplayController>(*gameplay);
    skins = &services->AddComponent<SkinManager>();
    skins->SetNeutralColor(*sidelooks::NeutralColor());
    skins->BindTo(container);
    scene.Adopt(std::move(services), nullptr, &container);
    skins->SelectSkins();
  }

  // The main colour the skins gave a side.
  engine::Color ColorOf(PlayerType side) const {
    return skins->GetSkinByPlayer(side).Color->Palette().SpawnerLevel0.Color;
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
  engine::MemoryPrefs prefs;
  sidelooks::FakeProgress skinProgress;
  sidelooks::Definitions skinDefinitions = sidelooks::Catalogue();
  Quarnel::SkinSystem::SkinSystem skinSystem{prefs, skinDefinitions, {"keep", "round", "c0"}};
  matchtest::FixedBalance balance;  // start population 10
  BuildingBalanceService balanceService{balance};
  engine::UIEventChannel channel;
  engine::Container container;
  engine::Scene scene;  // last: goes first, while the services above still stand
  EventUIDispatcher* dispatcher = nullptr;
  ForcesBalance* forces = nullptr;
  GameplayController* gameplay = nullptr;
  SkinManager* skins = nullptr;
};

}  // namespace hudtest
