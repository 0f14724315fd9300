/*
 * Subscribes to the level loader on the first enable and copies each reported level's title into
 * the UIText found in Awake.
 */
#include "ui/UILevelTitle.h"

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/UIText.h"
#include "match/ILevelLoader.h"
#include "match/LevelInfo.h"

void UILevelTitle::Inject(engine::Container& container) { _levelLoader = container.Resolve<ILevelLoader>(); }

void UILevelTitle::Awake() { _text = GetComponent<engine::UIText>(); }

void UILevelTitle::OnEnable() {
  if (_levelChanged || !_levelLoader) return;  // subscribed when first enabled
  _levelChanged = _levelLoader->FollowLevels([this](LevelInfo& level) { ShowTitleOf(level); });
}

// The callback captures a raw this, which must not be called once the object is destroyed.
void UILevelTitle::OnDestroy() { _levelChanged.Reset(); }

void UILevelTitle::ShowTitleOf(const LevelInfo& level) {
  if (_text) _text->text = level.Title();
}
