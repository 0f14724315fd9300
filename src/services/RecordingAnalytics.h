#pragma once
// Analytics kept on this machine: every event is remembered (the headless runner
// prints them) and, when a file is given, appended to it as one JSON line.
#include <fstream>
#include <string>
#include <vector>

#include "match/IAnalytics.h"

struct AnalyticsRecord {
  std::string name;
  AnalyticsParams params;
};

class RecordingAnalytics : public IAnalytics {
 public:
  RecordingAnalytics() = default;
  explicit RecordingAnalytics(const std::string& jsonLinesFile);

  void Send(const std::string& eventName, const AnalyticsParams& args) override;
  void SendBufferForce() override;

  // Every event so far, oldest first; readers keep their own place in it.
  const std::vector<AnalyticsRecord>& Records() const { return _records; }
  int FlushCount() const { return _flushes; }

  static std::string ToJsonLine(const AnalyticsRecord& record);

 private:
  std::vector<AnalyticsRecord> _records;
  std::ofstream _file;
  int _flushes = 0;
};
