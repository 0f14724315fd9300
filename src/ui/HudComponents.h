#pragma once
// Template names of the battle HUD components, for the game assembly's registry.
namespace engine {
class ComponentRegistry;
}

void RegisterHudComponents(engine::ComponentRegistry& registry);
