#include "services/RecordingAnalytics.h"

#include <nlohmann/json.hpp>

RecordingAnalytics::RecordingAnalytics(const std::string& jsonLinesFile) : _file(jsonLinesFile, std::ios::app) {}

void RecordingAnalytics::Send(const std::string& eventName, const AnalyticsParams& args) {
  AnalyticsRecord record{eventName, args};
  if (_file.is_open()) _file << ToJsonLine(record) << '\n';
  _recent.push_back(std::move(record));
}

void RecordingAnalytics::SendBufferForce() {
  ++_flushes;
  if (_file.is_open()) _file.flush();
}

std::vector<AnalyticsRecord> RecordingAnalytics::TakeRecent() {
  std::vector<AnalyticsRecord> taken;
  taken.swap(_recent);
  return taken;
}

std::string RecordingAnalytics::ToJsonLine(const AnalyticsRecord& record) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& param : record.params) {
    auto& slot = params[param.first];  // a lambda may not capture a structured binding (clang 14)
    std::visit(
        [&slot](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::monostate>) slot = nullptr;
          else slot = v;
        },
        param.second);
  }
  nlohmann::ordered_json line = {{"name", record.name}, {"params", params}};
  return line.dump();
}
