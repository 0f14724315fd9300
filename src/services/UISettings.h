#pragma once
// The settings screen: the app version, the vibration switch, the rate-us button
// (shown while the player may be asked), the way to the privacy screen, the
// sound and music switches (SoundSettings keeps them) and the game speed switch,
// which shows x2 when on (GameSpeedSetting).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "audio/SoundSettings.h"
#include "engine/UIText.h"
#include "match/IRateUs.h"

class UISettingToggle;
class UIPrivacyView;
class VibrationManager;
class GameSpeedSetting;
namespace engine {
class TemplateFieldReader;
}

class UISettings : public engine::ComponentT<UISettings> {
 public:
  static constexpr const char* SOUND_VOLUME = SoundSettings::SOUND_VOLUME;
  static constexpr const char* MUSIC_VOLUME = SoundSettings::MUSIC_VOLUME;
  static constexpr const char* RATE_PLACEMENT = "settings_not_rated";

  UISettings() { SetHooks(0); }
  UISettings(const UISettings& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void RequestUpdate();
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibro();
  void ToggleSpeed();
  void OnRateUsClicked();
  void OnPrivacyClicked();

 private:
  void OnClick(const engine::Ref<engine::GameObject>& object, void (UISettings::*action)());

  engine::Ref<UISettingToggle> _soundSetting;
  engine::Ref<UISettingToggle> _musicSetting;
  engine::Ref<UISettingToggle> _vibroSettings;
  engine::Ref<UISettingToggle> _speedSetting;
  engine::Ref<engine::GameObject> _rateUsButton;
  engine::Ref<engine::GameObject> _privacyButton;
  engine::Ref<engine::UIText> _versionText;
  std::string _versionPrefix = "v";
  std::string _appVersion;
  engine::Ref<VibrationManager> _vibrationManager;
  engine::Ref<GameSpeedSetting> _gameSpeed;
  engine::Ref<SoundSettings> _sound;
  engine::Ref<IRateUs> _rateUs;
  std::vector<engine::Subscription> _clicks;
};
