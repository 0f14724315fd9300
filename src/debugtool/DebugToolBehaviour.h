#pragma once
// Base of the debug tool's components: log lines "[ClassName] message".
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {
class TemplateFieldReader;
}

namespace Quarnel::DebugTool {

class DebugToolBehaviour : public engine::Component {
 protected:
  void Log(const std::string& message) const { engine::Log::Info(true, TypeName(), message); }
  void Warn(const std::string& message) const { engine::Log::Warning(TypeName(), message); }
  void Err(const std::string& message) const { engine::Log::Error(TypeName(), message); }
};

}  // namespace Quarnel::DebugTool
