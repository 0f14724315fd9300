/*
 * Drives a slider and a caption from the number of bots still in play. A level change counts the
 * current stage's spawn points to set the slider's maximum, and each PlayerCountChanged then reads
 * the balance again. Both paths end in ShowPlayers, which relies on _maxPlayers having been set by
 * the level change.
 */
#include "ui/UIPlayersLeftBalance.h"

#include <fmt/format.h>

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/TemplateFieldReader.h"
#include "match/ForcesBalance.h"
#include "match/ILevelLoader.h"
#include "match/LevelInfo.h"
#include "match/SpawnPoint.h"
#include "match/Stage.h"

UIPlayersLeftBalance::UIPlayersLeftBalance(const UIPlayersLeftBalance& other)
    : ComponentT(other), _slider(other._slider), _label(other._label), _stringFormat(other._stringFormat) {
  SetHooks(0);
}

void UIPlayersLeftBalance::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_slider);
  map.RemapInPlace(_label);
}

void UIPlayersLeftBalance::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_slider", _slider).Field("_label", _label).Field("_stringFormat", _stringFormat);
}

void UIPlayersLeftBalance::Inject(engine::Container& container) {
  _forcesBalance = container.Resolve<ForcesBalance>();
  _levelController = container.Resolve<ILevelLoader>();
}

void UIPlayersLeftBalance::OnEnable() {
  // The flag keeps a second enable from subscribing again; it is not copied, so a clone subscribes
  // for itself.
  if (!_subscribed) Subscribe();
}

void UIPlayersLeftBalance::Subscribe() {
  _subscribed = true;
  if (_levelController)
    _levelChangedSubscription = _levelController->FollowLevels([this](LevelInfo& level) { OnLevelChanged(level); });
  if (_forcesBalance)
    _playerCountSubscription = _forcesBalance->PlayerCountChanged.Subscribe([this](int n) { OnPlayerCountChanged(n); });
}

void UIPlayersLeftBalance::OnDestroy() {
  // Both callbacks capture a raw this, so they must be dropped with the object.
  _levelChangedSubscription.Reset();
  _playerCountSubscription.Reset();
}

void UIPlayersLeftBalance::OnLevelChanged(LevelInfo& level) {
  const auto& stage = level.CurrentStage();
  int spawns = 0, bots = 0;
  // Without a stage both counts stay 0, which gives one player and a caption count of 0.
  if (stage)
    for (const auto& spawn : stage->Spawns()) {
      // A null spawn still counts towards the maximum, but not as a bot.
      ++spawns;
      if (spawn && spawn->Type() == SpawnPoint::SpawnType::Bot) ++bots;
    }
  _maxPlayers = spawns;
  // The new maximum has to be in place before ShowPlayers sets a value measured against it.
  if (_slider) _slider->SetRange(_slider->minValue, static_cast<float>(spawns));
  ShowPlayers(bots + 1);
}

void UIPlayersLeftBalance::OnPlayerCountChanged(int) {
  // The number sent with the event is ignored; the bots are read from the balance and the human
  // side added as 1.
  if (_forcesBalance) ShowPlayers(_forcesBalance->BotsInPlay() + 1);
}

// `players`: the human side and the bots in play, so the slider stands at 1 when a
// stage starts and at its maximum when the last bot is gone.
void UIPlayersLeftBalance::ShowPlayers(int players) {
  _currentPlayers = players;
  // With 8 spawns and 7 bots, 8 players give 1 and a caption of 7. With 4 bots left, 5 players
  // give 4 and a caption of 4; with none left it is 8 and 0.
  if (_slider) _slider->SetValue(static_cast<float>(_maxPlayers - players + 1));
  if (_label) _label->SetText(FormatCount(_stringFormat, players - 1));
}

std::string UIPlayersLeftBalance::FormatCount(const std::string& format, int count) {
  try {
    // The format is a template field, so it can only be checked at run time. A malformed one, such
    // as a lone "{", throws; it is then logged and the bare number shown.
    return fmt::format(fmt::runtime(format), count);
  } catch (const fmt::format_error& e) {
    engine::Log::Warning("UIPlayersLeftBalance", fmt::format("bad caption format \"{}\": {}", format, e.what()));
    return std::to_string(count);
  }
}
