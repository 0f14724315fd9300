#pragma once
// The analytics SDK on this machine: every event is remembered (the headless
// runner prints them) and, when a file is given, appended to it as one JSON line
// {"time", "name", "params"}. Nothing is sent anywhere.
#include <fstream>
#include <string>
#include <vector>

#include "engine/IWallClock.h"
#include "services/IAnalyticsSdk.h"

struct AnalyticsRecord {
  std::string name;
  AnalyticsParams params;
};

class LocalAnalyticsSdk : public IAnalyticsSdk {
 public:
  LocalAnalyticsSdk() = default;
  // Lines stamped with the local time of `clock`.
  LocalAnalyticsSdk(const std::string& jsonLinesFile, engine::Ref<engine::IWallClock> clock);

  void ReportEvent(const std::string& eventName) override { ReportEvent(eventName, {}); }
  void ReportEvent(const std::string& eventName, const AnalyticsParams& params) override;
  void SendEventsBuffer() override;

  // Every event so far, oldest first; readers keep their own place in it.
  const std::vector<AnalyticsRecord>& Records() const { return _records; }
  int FlushCount() const { return _flushes; }
  bool Writing() const { return _file.is_open(); }

  static std::string ToJsonLine(const AnalyticsRecord& record);

 private:
  std::vector<AnalyticsRecord> _records;
  std::ofstream _file;
  engine::Ref<engine::IWallClock> _clock;
  int _flushes = 0;
};
