#pragma once
// The privacy screen: asks for consent to personalised ads and records it with the
// ad SDK (through the mediation adapter) and in "privacy_accepted". It opens by
// itself at start while consent is needed; the settings screen opens it with a back
// control. Its view keeps listening while hidden.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/IUrlOpener.h"
#include "engine/Prefs.h"
#include "engine/UIView.h"
#include "services/IMediationSdk.h"

class MediationAdAdapter;
namespace engine {
class TemplateFieldReader;
}

class UIPrivacyView : public engine::ComponentT<UIPrivacyView> {
 public:
  static constexpr const char* PRIVACY_ACCEPTED = "privacy_accepted";

  UIPrivacyView() { SetHooks(0); }
  UIPrivacyView(const UIPrivacyView& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);
  // The addresses come from the services' settings, not from the screen.
  void SetAddresses(std::string privacyUrl, std::string termUrl);

  void OnOpenViewClicked();
  void OnAcceptClick();
  void OnPrivacyClick();
  void OnTermClick();
  void OnExitClick();

 private:
  void OnInitialized(ConsentDialogState state);
  void ShowAsked();
  void Open(const std::string& url) const;
  void Bind(const engine::Ref<engine::GameObject>& object, void (UIPrivacyView::*action)());

  std::string _privacyUrl;
  std::string _termUrl;
  engine::Ref<engine::GameObject> _backButton;
  engine::Ref<engine::GameObject> _acceptButton;
  engine::Ref<engine::GameObject> _privacyButton;
  engine::Ref<engine::GameObject> _termButton;
  engine::Ref<MediationAdAdapter> _adapter;
  engine::Ref<engine::UIView> _view;
  engine::Ref<engine::Prefs> _prefs;
  engine::Ref<engine::IUrlOpener> _browser;
  engine::Subscription _initialized;
  std::vector<engine::Subscription> _clicks;
};
