#pragma once
// Log lines "[Source] message": info only when the caller's debug flag is on,
// warnings and errors always.
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogRecord {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(bool debugEnabled, const std::string& source, const std::string& message);
  // Below info: only seen when the console is turned to debug level.
  static void Debug(const std::string& source, const std::string& message);
  static void Warning(const std::string& source, const std::string& message);
  static void Error(const std::string& source, const std::string& message);
  // A line already formatted by the caller.
  static void Write(LogLevel level, const std::string& line);

  static std::string Format(const std::string& source, const std::string& message) {
    return fmt::format("[{0}] {1}", source, message);
  }

  // Tests capture lines; the sink is replaced, not stacked. Returns the old sink.
  using Sink = std::function<void(const LogRecord&)>;
  static Sink SetSink(Sink sink);
  // Silence the default console sink (headless runs print JSON on stdout).
  static void SetQuiet(bool quiet);
  // Console lines go to stderr, leaving stdout to the program's own output.
  static void UseStderr();
};

// Collects log lines for a test's lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogRecord>& Records() const { return _records; }
  bool Contains(LogLevel level, const std::string& fragment) const;
  int Count(LogLevel level) const;
  void Clear() { _records.clear(); }

 private:
  std::vector<LogRecord> _records;
  Log::Sink _previous;
};

}  // namespace engine
