/*
 * Keeps a slider, a row of stars and the rate button on one estimate. Awake finds the view and
 * slider and wires the buttons and stars; Start wires the slider and the RateUs events. A star
 * press moves the slider, and the slider's change leads to HandleRate, which rounds the value,
 * switches the rate button and paints the stars. Pressing the rate button hands the slider's value
 * to RateUs, whose Closed event then hides the view.
 */
#include "services/UIRateUs.h"

#include <cmath>

#include "engine/Container.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIImage.h"
#include "services/RateUs.h"

namespace {
const engine::Color STAR_ON{0.98f, 0.76f, 0.22f, 1};
const engine::Color STAR_OFF{1, 1, 1, 0.25f};
}  // namespace

UIRateUs::UIRateUs(const UIRateUs& other)
    : ComponentT(other), _rateButton(other._rateButton), _closeButton(other._closeButton), _stars(other._stars) {
  SetHooks(0);
}

void UIRateUs::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_rateButton", _rateButton).Field("_closeButton", _closeButton).Field("_stars", _stars);
}

void UIRateUs::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_rateButton);
  map.RemapInPlace(_closeButton);
  for (auto& star : _stars) map.RemapInPlace(star);
}

void UIRateUs::Inject(engine::Container& container) { _rateUs = container.Resolve<RateUs>(); }

void UIRateUs::Awake() {
  _rateUsView = GetComponent<engine::UIView>();
  if (_rateUsView) _rateUsView->Hide(true);  // hidden at start; the object keeps listening
  _rateSlider = gameObject().GetComponentInChildren<engine::UISlider>(true);
  engine::Ref<UIRateUs> self(this);
  if (_rateButton) _subscriptions.push_back(_rateButton->OnClick.Subscribe([self] { if (self) self->OnRateClicked(); }));
  if (_closeButton) _subscriptions.push_back(_closeButton->OnClick.Subscribe([self] { if (self) self->OnCloseClicked(); }));
  for (size_t i = 0; i < _stars.size(); ++i)
    if (_stars[i])
      _subscriptions.push_back(_stars[i]->OnClick.Subscribe([self, i] {
        // Indexes start at 0 and estimates at 1: the third star, i = 2, sets 3.
        if (self) self->SetEstimate(static_cast<int>(i) + 1);
      }));
}

void UIRateUs::Start() {
  engine::Ref<UIRateUs> self(this);
  if (_rateSlider) _subscriptions.push_back(_rateSlider->OnValueChanged.Subscribe([self](float v) { if (self) self->HandleRate(v); }));
  if (_rateUs) {
    _subscriptions.push_back(_rateUs->Requested.Subscribe([self] {
      if (!self) return;
      self->Reset();  // every prompt opens at the same estimate
      if (self->_rateUsView) self->_rateUsView->Show();
    }));
    _subscriptions.push_back(_rateUs->Closed.Subscribe([self] {
      if (self && self->_rateUsView) self->_rateUsView->Hide();
    }));
  }
  Reset();
}

void UIRateUs::OnDestroy() { _subscriptions.clear(); }

void UIRateUs::Reset() {
  if (!_rateSlider) return;
  // The false keeps this change silent, so HandleRate is called directly below, with the value the
  // slider actually took.
  _rateSlider->SetValue(static_cast<float>(_rateUs ? _rateUs->EstimateOnOpen() : 0), false);
  HandleRate(_rateSlider->Value());
}

void UIRateUs::HandleRate(float value) {
  // 3.2 becomes 4 and 0.1 becomes 1, so the smallest value above 0 already enables the button.
  float rounded = std::ceil(value);
  if (_rateButton) _rateButton->interactable = rounded > 0;
  // Written back silently, since a notification here would call HandleRate again from within
  // itself.
  if (_rateSlider) _rateSlider->SetValue(rounded, false);
  ShowStars(static_cast<int>(rounded));
}

void UIRateUs::SetEstimate(int stars) {
  if (_rateSlider) _rateSlider->SetValue(static_cast<float>(stars));
}

// With value 3, the stars at indexes 0, 1 and 2 get STAR_ON and later ones STAR_OFF; 0 leaves them
// all off.
void UIRateUs::ShowStars(int value) {
  for (size_t i = 0; i < _stars.size(); ++i)
    if (_stars[i])
      if (auto image = _stars[i]->GetComponent<engine::UIImage>())
        image->color = static_cast<int>(i) < value ? STAR_ON : STAR_OFF;
}

void UIRateUs::OnRateClicked() {
  if (_rateUs && _rateSlider) _rateUs->Rate(static_cast<int>(_rateSlider->Value()));
}

void UIRateUs::OnCloseClicked() {
  if (_rateUs) _rateUs->Close();
}
