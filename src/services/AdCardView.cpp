/*
 * Draws the local network's current ad as a card and passes a click on the close button back to
 * the network. It keeps no ad state of its own: Refresh reads what is playing each frame and sets
 * the view, texts and button from that.
 */
#include "services/AdCardView.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Container.h"
#include "engine/TemplateFieldReader.h"
#include "services/LocalAdNetwork.h"

// Copies only the references read from the template. The copy gets its network from Inject, and
// its view and click subscription from Awake.
AdCardView::AdCardView(const AdCardView& other)
    : ComponentT(other),
      _kindText(other._kindText),
      _countdownText(other._countdownText),
      _hintText(other._hintText),
      _closeButton(other._closeButton) {
  SetHooks(engine::HOOK_UPDATE);
}

void AdCardView::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_kindText", _kindText)
      .Field("_countdownText", _countdownText)
      .Field("_hintText", _hintText)
      .Field("_closeButton", _closeButton);
}

void AdCardView::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_kindText);
  map.RemapInPlace(_countdownText);
  map.RemapInPlace(_hintText);
  map.RemapInPlace(_closeButton);
}

void AdCardView::Inject(engine::Container& container) { _network = container.Resolve<LocalAdNetwork>(); }

void AdCardView::Awake() {
  _view = GetComponent<engine::UIView>();
  if (_view) _view->Hide(true);  // hidden at start; the object keeps listening
  engine::Ref<AdCardView> self(this);
  if (_closeButton)
    _close = _closeButton->OnClick.Subscribe([self] {
      // The handler checks its reference to this card as well as the network before closing the
      // ad.
      if (self && self->_network) self->_network->Close();
    });
}

void AdCardView::Update() { Refresh(); }

void AdCardView::Refresh() {
  // Points into the network's own optional, so it is used within this call and not kept.
  const auto* playing = _network && _network->Playing() ? &*_network->Playing() : nullptr;
  if (_view) {
    // Show and Hide are called only when the state differs, not on every frame.
    if (playing && !_view->IsShown()) _view->Show(true);
    if (!playing && _view->IsShown()) _view->Hide(true);
  }
  if (!playing) return;
  bool rewarded = playing->Kind == LocalAdKind::Rewarded;
  // Rounded up, so 2.1 seconds left reads as 3 and 0 appears only once no time remains.
  int seconds = static_cast<int>(std::ceil(playing->Remaining()));
  if (_kindText) _kindText->SetText(rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT");
  if (_countdownText)
    _countdownText->SetText(rewarded ? fmt::format("Reward in {}", seconds) : fmt::format("Ends in {}", seconds));
  if (_hintText)
    _hintText->SetText(rewarded ? "Watch to the end to earn the reward." : "The game goes on after this ad.");
  if (_closeButton) _closeButton->gameObject().SetActive(playing->CloseOffered());
}
