#pragma once
// The services' screen components, by the names content uses.
namespace engine {
class ComponentRegistry;
}

void RegisterServiceComponents(engine::ComponentRegistry& registry);
