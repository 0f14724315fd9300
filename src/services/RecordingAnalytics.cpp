/*
 * Writes each event to the stream as it arrives, so a forced send only has to flush what the
 * stream still buffers. If no file was given or it could not be opened, the write is skipped
 * without an error.
 */
#include "services/RecordingAnalytics.h"

#include <nlohmann/json.hpp>

RecordingAnalytics::RecordingAnalytics(const std::string& jsonLinesFile) : _file(jsonLinesFile, std::ios::app) {}

void RecordingAnalytics::Send(const std::string& eventName, const AnalyticsParams& args) {
  AnalyticsRecord record{eventName, args};
  // Has to precede the move below, which gives the record's contents away.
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
  for (const auto& entry : record.params) {
    const auto& key = entry.first;  // a plain reference: clang 14 lambdas cannot capture a binding
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // An empty variant has no JSON value of its own, so its key is kept with null.
          if constexpr (std::is_same_v<V, std::monostate>) params[key] = nullptr;
          else params[key] = v;
        },
        entry.second);
  }
  nlohmann::ordered_json line = {{"name", record.name}, {"params", params}};
  return line.dump();
}
