/*
 * Ties the bot on the same object to the level and match events. Awake subscribes only to sources
 * that Inject has already resolved, and each handler looks the bot up afresh, doing nothing when
 * there is none.
 */
#include "game/FirstSideBot.h"

#include "bot/BotV3.h"
#include "engine/Container.h"
#include "engine/GameObject.h"
#include "match/GameplayController.h"
#include "match/ILevelLoader.h"
#include "match/LevelInfo.h"

void FirstSideBot::Inject(engine::Container& container) {
  _gameplay = container.Resolve<GameplayController>();
  _levels = container.Resolve<ILevelLoader>();
}

engine::Ref<Quarnel::Bot::V3::BotV3> FirstSideBot::Bot() const { return GetComponent<Quarnel::Bot::V3::BotV3>(); }

void FirstSideBot::Awake() {
  if (_levels)
    _levelChanged = _levels->OnLevelChanged([this](LevelInfo& level) {
      if (auto bot = Bot()) bot->SetBuildings(level.Buildings());
    });
  if (!_gameplay) return;
  _started = _gameplay->GameStarted.Subscribe([this] {
    auto bot = Bot();
    // The preset is read here, not in Awake, so SetPreset may still come after Awake.
    if (!bot || !_preset) return;
    bot->SetPreset(*_preset);
    bot->Initialize();
  });
  _stopped = _gameplay->GameStopped.Subscribe([this](StopType) {
    if (auto bot = Bot()) bot->Stop();
  });
}
