#pragma once
// Dresses a fighter for its side: the side's fighter picture in the tint (or the
// material) its colour scheme gives fighters. Pooled fighters change sides, so every
// call sets the whole look.
#include "battle/IFighterSkinSetter.h"
#include "engine/SpriteRenderer.h"

class SkinManager;
namespace engine {
class TemplateFieldReader;
}

class FighterSkinSetter : public engine::ComponentT<FighterSkinSetter, IFighterSkinSetter> {
 public:
  FighterSkinSetter() { SetHooks(0); }
  FighterSkinSetter(const FighterSkinSetter& other);

  void Inject(engine::Container& container) override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void SetSkin(PlayerType owner) override;

  // Editor-set; without one the renderer on the same object is used.
  void SetRenderer(engine::Ref<engine::SpriteRenderer> renderer) { _renderer = std::move(renderer); }

 private:
  engine::SpriteRenderer* Renderer();

  engine::Ref<SkinManager> _skinManager;
  engine::Ref<engine::SpriteRenderer> _renderer;
};
