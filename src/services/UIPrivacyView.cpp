/*
 * Decides when the consent screen appears and what an answer writes. Awake hides the view and
 * wires the four buttons; Start subscribes to the adapter's Initialized and also checks whether
 * that point has already passed. Accepting writes to both the adapter and the prefs, while the
 * back control just hides the view. Both links pass through Open, which checks the address before
 * the browser is called.
 */
#include "services/UIPrivacyView.h"

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIButton.h"
#include "extensions/PrefsExtensions.h"
#include "services/HttpsAddress.h"
#include "services/MediationAdAdapter.h"
#include "services/PrivacyAddresses.h"

namespace {
using Quarnel::Extensions::PrefsExtensions;
}

UIPrivacyView::UIPrivacyView(const UIPrivacyView& other)
    : ComponentT(other),
      _privacyUrl(other._privacyUrl),
      _termUrl(other._termUrl),
      _backButton(other._backButton),
      _acceptButton(other._acceptButton),
      _privacyButton(other._privacyButton),
      _termButton(other._termButton) {
  SetHooks(0);
}

void UIPrivacyView::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_backButton", _backButton)
      .Field("_acceptButton", _acceptButton)
      .Field("_privacyButton", _privacyButton)
      .Field("_termButton", _termButton);
}

// The copy constructor took the source's button references as they were; the clone map replaces
// them with the clone's counterparts.
void UIPrivacyView::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_backButton);
  map.RemapInPlace(_acceptButton);
  map.RemapInPlace(_privacyButton);
  map.RemapInPlace(_termButton);
}

void UIPrivacyView::Inject(engine::Container& container) {
  _adapter = container.Resolve<MediationAdAdapter>();
  _prefs = container.Resolve<engine::Prefs>();
  _browser = container.Resolve<engine::IUrlOpener>();
  // Without a PrivacyAddresses in the container, both strings keep the values they had.
  if (auto addresses = container.Resolve<PrivacyAddresses>()) SetAddresses(addresses->PrivacyUrl, addresses->TermUrl);
}

void UIPrivacyView::SetAddresses(std::string privacyUrl, std::string termUrl) {
  _privacyUrl = std::move(privacyUrl);
  _termUrl = std::move(termUrl);
}

// An object that is missing or has no UIButton is skipped, so a screen may leave out any of the
// four. The subscription is stored in _clicks, and the handler tests its Ref before calling the
// member.
void UIPrivacyView::Bind(const engine::Ref<engine::GameObject>& object, void (UIPrivacyView::*action)()) {
  auto button = object ? object->GetComponent<engine::UIButton>() : engine::Ref<engine::UIButton>();
  if (!button) return;
  engine::Ref<UIPrivacyView> self(this);
  _clicks.push_back(button->OnClick.Subscribe([self, action] {
    if (self) (self.Get()->*action)();
  }));
}

void UIPrivacyView::Awake() {
  _view = GetComponent<engine::UIView>();
  if (_view) _view->Hide(true);  // hidden at start; the object keeps listening
  if (_backButton) _backButton->SetActive(false);
  Bind(_backButton, &UIPrivacyView::OnExitClick);
  Bind(_acceptButton, &UIPrivacyView::OnAcceptClick);
  Bind(_privacyButton, &UIPrivacyView::OnPrivacyClick);
  Bind(_termButton, &UIPrivacyView::OnTermClick);
}

void UIPrivacyView::Start() {
  if (!_adapter) return;
  engine::Ref<UIPrivacyView> self(this);
  _initialized = _adapter->Initialized.Subscribe([self](ConsentDialogState state) {
    if (self) self->OnInitialized(state);
  });
  // The adapter may be initialized before this runs, so its present state is read as well as
  // waiting for the event. This path asks the adapter about consent, while OnInitialized looks at
  // the saved flag.
  if (_adapter->IsInitialized() && !_adapter->UserHasConsent()) ShowAsked();
}

void UIPrivacyView::OnDestroy() { _initialized = {}; }

// With no prefs the flag counts as not accepted, so the player is asked whenever the dialog
// applies.
void UIPrivacyView::OnInitialized(ConsentDialogState state) {
  bool accepted = _prefs && PrefsExtensions::GetBool(*_prefs, PRIVACY_ACCEPTED, false);
  if (state == ConsentDialogState::Applies && !accepted) ShowAsked();
}

// Asked at start: no way back but to answer or leave.
void UIPrivacyView::ShowAsked() {
  if (_backButton) _backButton->SetActive(false);
  if (_view) _view->Show();
}

void UIPrivacyView::OnOpenViewClicked() {
  if (_backButton) _backButton->SetActive(true);
  if (_view) _view->Show();
}

void UIPrivacyView::OnAcceptClick() {
  // Consent is set when the adapter lacks it, but the flag below is saved on every accept, which
  // keeps OnInitialized from asking again.
  if (_adapter && !_adapter->UserHasConsent()) _adapter->SetHasUserConsent(true);
  if (_prefs) PrefsExtensions::SetBool(*_prefs, PRIVACY_ACCEPTED, true);
  if (_view) _view->Hide();
}

void UIPrivacyView::OnPrivacyClick() { Open(_privacyUrl); }
void UIPrivacyView::OnTermClick() { Open(_termUrl); }

void UIPrivacyView::OnExitClick() {
  if (_view) _view->Hide();
}

void UIPrivacyView::Open(const std::string& url) const {
  if (!IsHttpsAddress(url)) {
    engine::Log::Warning("UIPrivacyView", "refused to open '" + url + "': not an https:// address");
    return;
  }
  if (_browser) _browser->OpenUrl(url);
}
