/*
 * Records analytics events in memory and, when the file could be opened, also as one JSON object
 * per line. ReportEvent writes the line and then keeps the record, while SendEventsBuffer pushes
 * buffered lines out and counts the call. ParamsJson serves both the file lines and ToJsonLine.
 */
#include "services/LocalAnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

// The ordered type keeps parameters in the order given; the default json type would sort them by
// key.
nlohmann::ordered_json ParamsJson(const AnalyticsParams& params) {
  nlohmann::ordered_json all = nlohmann::ordered_json::object();
  for (const auto& entry : params) {
    const std::string& key = entry.first;
    std::visit(
        [&all, &key](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // A value without content becomes JSON null, so its key still appears in the line.
          if constexpr (std::is_same_v<V, std::monostate>) all[key] = nullptr;
          else all[key] = v;
        },
        entry.second);
  }
  return all;
}

}  // namespace

LocalAnalyticsSdk::LocalAnalyticsSdk(const std::string& jsonLinesFile, engine::Ref<engine::IWallClock> clock)
    : _file(jsonLinesFile, std::ios::app), _clock(std::move(clock)) {
  // Only a warning: later events are still kept in _records.
  if (!_file.is_open()) engine::Log::Warning("LocalAnalyticsSdk", "cannot write " + jsonLinesFile);
}

void LocalAnalyticsSdk::ReportEvent(const std::string& eventName, const AnalyticsParams& params) {
  AnalyticsRecord record{eventName, params};
  if (_file.is_open()) {
    nlohmann::ordered_json line;
    line["time"] = _clock ? _clock->Now().ToIsoString() : "";
    line["name"] = eventName;
    line["params"] = ParamsJson(params);
    // Ends with a plain newline, not a flush, so lines may stay in the stream's buffer until
    // SendEventsBuffer.
    _file << line.dump() << '\n';
  }
  _records.push_back(std::move(record));
}

void LocalAnalyticsSdk::SendEventsBuffer() {
  ++_flushes;
  if (_file.is_open()) _file.flush();
}

std::string LocalAnalyticsSdk::ToJsonLine(const AnalyticsRecord& record) {
  // Leaves out the time, so equal records give equal text whenever they were reported.
  nlohmann::ordered_json line = {{"name", record.name}, {"params", ParamsJson(record.params)}};
  return line.dump();
}
