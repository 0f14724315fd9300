#pragma once
// Template names of the debug tool's components (and of the bot debugger's, which the
// tool's content files use).
namespace engine {
class ComponentRegistry;
}

void RegisterDebugToolComponents(engine::ComponentRegistry& registry);
