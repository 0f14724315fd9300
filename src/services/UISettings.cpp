/*
 * Connects the switches of the settings screen to the services that hold their values. Inject
 * fetches the services, Awake writes the version and subscribes the buttons, and Start does the
 * first refresh. A press changes the service first, then RequestUpdate reads the values back, so
 * the pictures follow the services. Inject has to come before Awake, which prints the version that
 * Inject stored.
 */
#include "services/UISettings.h"

#include "engine/Container.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "match/IApplication.h"
#include "services/UIPrivacyView.h"
#include "services/UISettingToggle.h"
#include "ui/GameSpeedSetting.h"
#include "ui/VibrationManager.h"

// The services and _appVersion are left out; the clone gets them from its own Inject.
UISettings::UISettings(const UISettings& other)
    : ComponentT(other),
      _soundSetting(other._soundSetting),
      _musicSetting(other._musicSetting),
      _vibroSettings(other._vibroSettings),
      _speedSetting(other._speedSetting),
      _rateUsButton(other._rateUsButton),
      _privacyButton(other._privacyButton),
      _versionText(other._versionText),
      _versionPrefix(other._versionPrefix) {
  SetHooks(0);
}

void UISettings::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_soundSetting", _soundSetting)
      .Field("_musicSetting", _musicSetting)
      .Field("_vibroSettings", _vibroSettings)
      .Field("_speedSetting", _speedSetting)
      .Field("_rateUsButton", _rateUsButton)
      .Field("_privacyButton", _privacyButton)
      .Field("_versionText", _versionText)
      .Field("_versionPrefix", _versionPrefix);
}

void UISettings::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_soundSetting);
  map.RemapInPlace(_musicSetting);
  map.RemapInPlace(_vibroSettings);
  map.RemapInPlace(_speedSetting);
  map.RemapInPlace(_rateUsButton);
  map.RemapInPlace(_privacyButton);
  map.RemapInPlace(_versionText);
}

void UISettings::Inject(engine::Container& container) {
  _vibrationManager = container.Resolve<VibrationManager>();
  _gameSpeed = container.Resolve<GameSpeedSetting>();
  _sound = container.Resolve<SoundSettings>();
  _rateUs = container.Resolve<IRateUs>();
  if (auto application = container.Resolve<IApplication>()) _appVersion = application->Version();
}

// Takes a member pointer so that switches and plain buttons share one way of subscribing. An
// object without a UIButton is skipped, and a press after this component has gone does nothing.
void UISettings::OnClick(const engine::Ref<engine::GameObject>& object, void (UISettings::*action)()) {
  auto button = object ? object->GetComponent<engine::UIButton>() : engine::Ref<engine::UIButton>();
  if (!button) return;
  engine::Ref<UISettings> self(this);
  _clicks.push_back(button->OnClick.Subscribe([self, action] {
    if (self) (self.Get()->*action)();
  }));
}

void UISettings::Awake() {
  // With the default prefix "v", a version of "1.2" reads "v1.2".
  if (_versionText) _versionText->SetText(_versionPrefix + _appVersion);
  // Switches are held as components, but OnClick needs the object carrying the button; a missing
  // switch becomes an empty Ref, which OnClick skips.
  auto objectOf = [](const engine::Ref<UISettingToggle>& t) {
    return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : engine::Ref<engine::GameObject>();
  };
  OnClick(objectOf(_soundSetting), &UISettings::ToggleSound);
  OnClick(objectOf(_musicSetting), &UISettings::ToggleMusic);
  OnClick(objectOf(_vibroSettings), &UISettings::ToggleVibro);
  OnClick(objectOf(_speedSetting), &UISettings::ToggleSpeed);
  OnClick(_rateUsButton, &UISettings::OnRateUsClicked);
  OnClick(_privacyButton, &UISettings::OnPrivacyClicked);
}

void UISettings::Start() {
  // Decided once, here: without a rating service the button is hidden, and RequestUpdate does not
  // look at it again.
  if (_rateUsButton) _rateUsButton->SetActive(_rateUs && _rateUs->CanShow());
  RequestUpdate();
}

void UISettings::RequestUpdate() {
  if (_vibroSettings && _vibrationManager) _vibroSettings->SetToggle(_vibrationManager->IsOn());
  if (_speedSetting && _gameSpeed) _speedSetting->SetToggle(_gameSpeed->IsFast());
  // Both switches below read _sound, so its absence ends the refresh after vibration and speed are
  // done.
  if (!_sound) return;
  if (_soundSetting) _soundSetting->SetToggle(_sound->IsSoundOn());
  if (_musicSetting) _musicSetting->SetToggle(_sound->IsMusicOn());
}

void UISettings::ToggleSpeed() {
  if (!_gameSpeed) return;
  _gameSpeed->Switch();
  RequestUpdate();
}

void UISettings::ToggleSound() {
  if (!_sound) return;
  _sound->ToggleSound();
  RequestUpdate();
}

void UISettings::ToggleMusic() {
  if (!_sound) return;
  _sound->ToggleMusic();
  RequestUpdate();
}

void UISettings::ToggleVibro() {
  if (!_vibrationManager) return;
  _vibrationManager->Switch();
  RequestUpdate();
}

void UISettings::OnRateUsClicked() {
  if (_rateUs) _rateUs->Request(RATE_PLACEMENT);
}

void UISettings::OnPrivacyClicked() {
  // Looked up at each press, so there is no reference to keep or remap; if none is found, the
  // press does nothing.
  if (auto privacy = scene()->FindObjectOfType<UIPrivacyView>(true)) privacy->OnOpenViewClicked();
}
