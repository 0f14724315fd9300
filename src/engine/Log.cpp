/*
 * Sends formatted log lines either to a replaceable sink or to spdlog. The level methods all end
 * in Write, which hands the record to the sink if one is set and otherwise to the console unless
 * quiet. LogCapture installs itself as that sink for its lifetime and then puts the previous one
 * back.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {
// The one log sink of the process; tests swap it with LogCapture.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool& Quiet() {
  static bool quiet = false;
  return quiet;
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
  // The sink comes before the quiet check, so captured lines are recorded even when the console is
  // silenced.
  if (auto& sink = CurrentSink()) {
    sink({level, line});
    return;
  }
  if (Quiet()) return;
  switch (level) {
    case LogLevel::Debug: spdlog::debug("{}", line); break;
    case LogLevel::Info: spdlog::info("{}", line); break;
    case LogLevel::Warning: spdlog::warn("{}", line); break;
    case LogLevel::Error: spdlog::error("{}", line); break;
  }
}

void Log::Info(bool debugEnabled, const std::string& source, const std::string& message) {
  if (debugEnabled) Write(LogLevel::Info, Format(source, message));
}
void Log::Debug(const std::string& source, const std::string& message) {
  Write(LogLevel::Debug, Format(source, message));
}
void Log::Warning(const std::string& source, const std::string& message) {
  Write(LogLevel::Warning, Format(source, message));
}
void Log::Error(const std::string& source, const std::string& message) {
  Write(LogLevel::Error, Format(source, message));
}

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

void Log::SetQuiet(bool quiet) {
  Quiet() = quiet;
  spdlog::set_pattern("%^%l%$: %v");
  if (quiet) spdlog::set_level(spdlog::level::off);
  else spdlog::set_level(spdlog::level::info);
}

void Log::UseStderr() {
  // Creating a second logger under a registered name throws in spdlog, so a repeated call only
  // sets the pattern again.
  if (!spdlog::get("tarvo")) spdlog::set_default_logger(spdlog::stderr_color_mt("tarvo"));
  spdlog::set_pattern("%^%l%$: %v");
}

LogCapture::LogCapture() {
  // The sink holds `this`, so the capture must stay at its address until it is destroyed; nested
  // captures must end in reverse order.
  _previous = Log::SetSink([this](const LogRecord& r) { _records.push_back(r); });
}
LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
  for (const auto& r : _records)
    if (r.level == level && r.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& r : _records) n += r.level == level;
  return n;
}

}  // namespace engine
