/*
 * Builds one endless tween sequence, on the first enable only, that resets the star, grows it and
 * fades it. The sequence carries the component's instance id, by which OnDestroy kills it.
 */
#include "ui/UIStarsAnimation.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/UIImage.h"

using engine::Vec3;

void UIStarsAnimation::OnEnable() {
  if (!_started) StartLoop();
}

void UIStarsAnimation::OnDestroy() {
  if (scene()) scene()->tweens().Kill(InstanceId());
}

// Each round must undo the last one, which ended at full size and fully transparent; the new angle
// is a whole number of degrees from -30 to 29.
void UIStarsAnimation::Reset() {
  if (auto image = GetComponent<engine::UIImage>()) image->color = engine::Color::White();
  float angle = static_cast<float>(scene()->cosmeticRandom().Range(MIN_ANGLE, MAX_ANGLE));
  transform().SetLocalRotation(engine::Quat::Euler(0, 0, angle));
  transform().SetLocalScale({0, 0, 0});
}

void UIStarsAnimation::StartLoop() {
  _started = true;
  auto image = GetComponent<engine::UIImage>();
  if (!image) {
    engine::Log::Warning("UIStarsAnimation", "no UIImage on the object");
    return;
  }
  engine::TweenManager& tweens = scene()->tweens();
  engine::Transform& t = transform();
  engine::UIImage* star = image.Get();
  auto sequence = tweens.Sequence(Life());
  // The reset is a step of the sequence, so it runs again on every loop.
  sequence.AppendCallback([this] { Reset(); })
      .Append(tweens.To([&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, Vec3::One(),
                        GROW_SECONDS, Life()))
      .Append(tweens.Fade([star] { return star->color; }, [star](engine::Color c) { star->color = c; }, 0, FADE_SECONDS,
                          star->Life()))
      .SetLoops(-1)
      .SetId(InstanceId());
}
