#pragma once
// The result, reward-box, store and upgrade screens' component types.
namespace engine {
class ComponentRegistry;
}

void RegisterProgressionComponents(engine::ComponentRegistry& registry);
