/*
 * Looks up the owner's colour scheme and fighter picture in the skin manager and writes them
 * straight onto a sprite renderer. Inject must run before the first SetSkin, which otherwise
 * returns without painting. The two halves of a setting are applied independently, so a missing
 * one leaves that part of the renderer as it was.
 */
#include "skins/FighterSkinSetter.h"

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldCodec.h"
#include "engine/TemplateFieldReader.h"
#include "skins/SkinManager.h"

FighterSkinSetter::FighterSkinSetter(const FighterSkinSetter& other) : ComponentT(other), _renderer(other._renderer) {
  SetHooks(0);
}

void FighterSkinSetter::Inject(engine::Container& container) { _skinManager = container.Resolve<SkinManager>(); }

void FighterSkinSetter::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_renderer); }

void FighterSkinSetter::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_renderer", _renderer); }

void FighterSkinSetter::SetSkin(PlayerType owner) {
  engine::SpriteRenderer* renderer = Renderer();
  if (!renderer || !_skinManager) return;
  SkinManager::SkinSetting setting = _skinManager->GetSkinByPlayer(owner);
  if (setting.Color) {
    const Palette& palette = setting.Color->Palette().SpawnerLevel2;
    // Nothing of the fighter's last side may stay: neither its material nor its tint.
    renderer->material = palette.UseMaterial ? palette.Material : std::string();
    renderer->color = palette.UseMaterial ? engine::Color::White() : palette.Color;
  }
  if (setting.Fighter) renderer->sprite = setting.Fighter->Skin();
}

engine::SpriteRenderer* FighterSkinSetter::Renderer() {
  // The result is kept, so the component search repeats only while no renderer has been found.
  if (!_renderer) _renderer = GetComponent<engine::SpriteRenderer>();
  return _renderer.Get();
}
