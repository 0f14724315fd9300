/*
 * Shows a currency's amount in the text component on the same object and animates its changes.
 * Start depends on the manager from Inject and on the label and resting colour taken in Awake; it
 * then looks up the currency and subscribes to it. From there OnUpdated chooses between
 * ShowAtOnce, when the label can't animate, and AnimateTo. Count, colour flash and shake run under
 * separate tween ids, so one can be restarted without stopping the others.
 */
#include "ui/UICurrencyUpdater.h"

#include <cmath>

#include <fmt/format.h>

#include "economy/CurrencyManager.h"
#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/Transform.h"
#include "engine/TweenManager.h"

UICurrencyUpdater::UICurrencyUpdater(const UICurrencyUpdater& other)
    : ComponentT(other),
      _currencyId(other._currencyId),
      _useColorChanging(other._useColorChanging) {
  SetHooks(0);
}

void UICurrencyUpdater::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_currencyId", _currencyId).Field("_useColorChanging", _useColorChanging);
}

void UICurrencyUpdater::Inject(engine::Container& container) {
  _manager = container.Resolve<Quarnel::Currency::CurrencyManager>();
}

void UICurrencyUpdater::Awake() {
  _currencyText = GetComponent<engine::UIText>();
  if (_currencyText) _baseColor = _currencyText->color;
  _startPos = transform().localPosition();
}

void UICurrencyUpdater::Start() {
  _currency = _manager ? _manager->GetCurrency(_currencyId) : nullptr;
  _startScale = transform().localScale();
  if (!_currency) return;
  engine::Ref<UICurrencyUpdater> self(this);
  _updated = _currency->Updated.Subscribe([self](float delta) {
    if (self) self->OnUpdated(delta);
  });
  ShowAtOnce();
}

void UICurrencyUpdater::OnDisable() {
  if (!scene()) return;
  scene()->tweens().Kill(InstanceId());
  scene()->tweens().Kill(ColorId());
  scene()->tweens().Kill(ShakeId());
  // The kills can stop the pulse and the count midway, so the resting scale and the true amount
  // are put back by hand.
  transform().SetLocalScale(_startScale);
  if (_currency) ShowAtOnce();
}

void UICurrencyUpdater::OnDestroy() { _updated = {}; }

// Rounds rather than cuts: 12.6 gives "13".
std::string UICurrencyUpdater::Caption(float amount) { return fmt::format("{:.0f}", amount); }

void UICurrencyUpdater::ShowAtOnce() {
  // A running count would overwrite the text on its next step, so it is stopped first.
  if (scene()) scene()->tweens().Kill(InstanceId());
  _shown = _currency->Amount();
  if (_currencyText) _currencyText->SetText(Caption(_shown));
}

void UICurrencyUpdater::OnUpdated(float delta) {
  if (!_currency) return;
  if (!isActiveAndEnabled() || !scene()) {
    ShowAtOnce();
    return;
  }
  AnimateTo(_currency->Amount());
  if (_useColorChanging) FlashColor(delta < 0);
}

// Pulse up, count from the number shown now, pulse back.
void UICurrencyUpdater::AnimateTo(float amount) {
  auto& tweens = scene()->tweens();
  // _shown follows the number on screen, so if the count has reached 40 when a new amount of 120
  // arrives, it goes on from 40. Both ends of the pulse derive from _startScale, so restarts don't
  // add up. A full run takes 0.1 + 0.5 + 0.1 = 0.7 seconds.
  tweens.Kill(InstanceId());
  engine::Transform& t = transform();
  engine::Ref<UICurrencyUpdater> self(this);
  auto scale = [&t](engine::Vec3 s) { t.SetLocalScale(s); };
  auto current = [&t] { return t.localScale(); };
  auto sequence = tweens.Sequence(Life());
  sequence.Append(tweens.To(current, scale, _startScale * _scaleUp, _scaleChangeDuration, Life()))
      .Append(tweens.To([self] { return self ? self->_shown : 0.f; },
                        [self](float v) {
                          if (!self) return;
                          self->_shown = v;
                          if (self->_currencyText) self->_currencyText->SetText(Caption(v));
                        },
                        amount, _updatingDuration, Life()))
      .Append(tweens.To(current, scale, _startScale, _scaleChangeDuration, Life()))
      .SetId(InstanceId());
}

void UICurrencyUpdater::FlashColor(bool grew) {
  if (!_currencyText) return;
  auto& tweens = scene()->tweens();
  tweens.Kill(ColorId());
  engine::Ref<engine::UIText> text = _currencyText;
  auto get = [text] { return text ? text->color : engine::Color::White(); };
  auto set = [text](engine::Color c) {
    if (text) text->color = c;
  };
  // The last leg aims at the colour saved in Awake, not the one found now, so a flash that
  // replaces another still ends at the resting colour.
  tweens.Sequence(Life())
      .Append(tweens.To(get, set, grew ? _increaseColor : _decreaseColor, _updatingDuration, Life()))
      .Append(tweens.To(get, set, _baseColor, _updatingDuration, Life()))
      .SetId(ColorId());
}

void UICurrencyUpdater::Shake() {
  if (!scene()) return;
  auto& tweens = scene()->tweens();
  if (tweens.IsTweening(ShakeId())) {
    tweens.Kill(ShakeId());
    // A shake killed midway leaves the label off its place. Without this step the next shake would
    // start from that offset, and repeated calls could make the label drift.
    transform().SetLocalPosition(_startPos);
  }
  engine::Transform& t = transform();
  tweens.Shake([&t] { return t.localPosition(); }, [&t](engine::Vec3 p) { t.SetLocalPosition(p); }, _duration,
               _strength, _vibrato, _randomness, _fadeOut, _snapping, Life())
      .SetId(ShakeId());
}
