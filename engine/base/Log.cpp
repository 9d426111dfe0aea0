/*
 * Turns a message into one text line for stderr and an optional file, then passes the message
 * itself to the registered sinks. The level shorthands all end in Write, which reads the single
 * state object returned by State(). LogCapture is one such sink, storing what it receives for
 * later searching. Nothing here takes a lock, so callers must not log from several threads at
 * once.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <map>

namespace Engine {
namespace {

// Ids count up from 1 and the map is ordered by id, so sinks run in the order they were added.
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
    std::FILE* file = nullptr;
    bool dispatching = false;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

std::string Format(const LogMessage& m) {
    std::string line = "[";
    line += LevelName(m.level);
    line += "] ";
    line += m.text;
    if (!m.context.empty()) {
        line += " (";
        line += m.context;
        line += ")";
    }
    return line;
}

}  // namespace

void Log::Info(std::string_view text, std::string_view context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, std::string_view context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, std::string_view context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    LogState& s = State();
    LogMessage message{level, std::string(text), std::string(context)};
    if (s.stderrEnabled || s.file) {
        const std::string line = Format(message);
        if (s.stderrEnabled) std::fprintf(stderr, "%s\n", line.c_str());
        if (s.file) {
            std::fprintf(s.file, "%s\n", line.c_str());
            // Flushed per message so that the line has left the process's buffer even if the
            // program crashes right after.
            std::fflush(s.file);
        }
    }
    // The nested message has already reached stderr and the file by now; only the sinks miss it.
    if (s.dispatching) return;  // a sink that logs must not recurse
    s.dispatching = true;
    // Copy so that a sink may remove itself while we dispatch.
    const auto sinks = s.sinks;
    for (const auto& [id, sink] : sinks) sink(message);
    s.dispatching = false;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

bool Log::OpenFile(const std::string& path) {
    CloseFile();
    if (path.empty()) return true;
    State().file = std::fopen(path.c_str(), "a");
    if (!State().file) {
        // The file is null here, so this error goes to stderr and the sinks.
        Error("Could not open the log file: " + path);
        return false;
    }
    return true;
}

void Log::CloseFile() {
    if (State().file) {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why copying is deleted and the destructor
    // must remove it.
    sink_ = Log::AddSink([this](const LogMessage& m) { messages_.push_back(m); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

// Searches the text but not the context; an empty fragment matches as soon as one message exists.
bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& m : messages_)
        if (m.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& m : messages_)
        if (m.level == level && m.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& m : messages_)
        if (m.level == level) ++n;
    return n;
}

}  // namespace Engine
