#pragma once
// The engine's log: levels, fixed texts and an optional context name. Messages go to every
// sink; stderr and a log file are the usual ones, tests add a capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogMessage {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;  // name of the object the message is about, may be empty
};

class Log {
public:
    using Sink = std::function<void(const LogMessage&)>;

    static void Info(std::string_view text, std::string_view context = {});
    static void Warning(std::string_view text, std::string_view context = {});
    static void Error(std::string_view text, std::string_view context = {});
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});

    // Sinks are kept in the order they were added; the returned id removes one.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Standard error is on by default; a headless tool or test may turn it off.
    static void SetStderrEnabled(bool enabled);
    // Appends every message to the file at path; an empty path closes it.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

// Collects messages while it lives (tests read them back).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogMessage>& Messages() const { return messages_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { messages_.clear(); }

private:
    int sink_ = 0;
    std::vector<LogMessage> messages_;
};

}  // namespace Engine
