#pragma once
namespace engine {
class ComponentRegistry;
}

// Every component type the templates may name, from every subsystem.
void RegisterAllComponents(engine::ComponentRegistry& registry);
