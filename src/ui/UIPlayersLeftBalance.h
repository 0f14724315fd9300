#pragma once
// The count of enemies still in play, as a caption and a slider that fills as sides
// drop out. Reset whenever a level (stage) is built. The players are the human side
// and the bot sides in play; neutral buildings are nobody's, so they never count.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"

class ForcesBalance;
class ILevelLoader;
class LevelInfo;
namespace engine {
class TemplateFieldReader;
}

class UIPlayersLeftBalance : public engine::ComponentT<UIPlayersLeftBalance> {
 public:
  static constexpr const char* DEFAULT_STRING_FORMAT = "{0} ENEMY LEFT";

  UIPlayersLeftBalance() { SetHooks(0); }
  UIPlayersLeftBalance(const UIPlayersLeftBalance& other);

  void Inject(engine::Container& container) override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void OnLevelChanged(LevelInfo& level);
  // The count carries the neutral side too; the display reads the bots in play instead.
  void OnPlayerCountChanged(int count);
  // Used from the next update on.
  void OverrideStringFormat(std::string str) { _stringFormat = std::move(str); }

  int MaxPlayers() const { return _maxPlayers; }
  // The human side and the bot sides in play.
  int CurrentPlayers() const { return _currentPlayers; }
  void SetSlider(engine::Ref<engine::UISlider> slider) { _slider = std::move(slider); }
  void SetLabel(engine::Ref<engine::UIText> label) { _label = std::move(label); }

  // `format` with {0} replaced by `count`; a format the designer broke is logged and
  // shows the bare number.
  static std::string FormatCount(const std::string& format, int count);

 private:
  void Subscribe();
  void ShowPlayers(int players);

  engine::Ref<engine::UISlider> _slider;
  engine::Ref<engine::UIText> _label;
  std::string _stringFormat = DEFAULT_STRING_FORMAT;
  engine::Ref<ForcesBalance> _forcesBalance;
  engine::Ref<ILevelLoader> _levelController;
  int _maxPlayers = 0;
  int _currentPlayers = 0;
  bool _subscribed = false;
  engine::Subscription _levelChangedSubscription;
  engine::Subscription _playerCountSubscription;
};
