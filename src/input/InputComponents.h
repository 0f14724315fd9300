#pragma once
// Template names of the input and camera components, for the game assembly's registry.
namespace engine {
class ComponentRegistry;
}

void RegisterInputComponents(engine::ComponentRegistry& registry);
