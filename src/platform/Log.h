// Engine-wide logging: thin wrappers so the logging library stays behind one header.
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace engine::Log {

enum class Level { Debug, Info, Warning, Error, Off };

void Write(Level level, std::string_view message);
void SetLevel(Level level);
// Whether a message of this level would be written (skip costly reports nobody sees).
bool IsEnabled(Level level);
// Logs a message only the first time this key is seen (missing assets, repeated failures).
void WarnOnce(const std::string& key, std::string_view message);
// Called with every line written at or above the current level (the crash reporter keeps the
// last lines for its report). One observer; null removes it.
using LineObserver = void (*)(std::string_view line);
void SetLineObserver(LineObserver observer);

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) { Write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) { Write(Level::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) { Write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }

}  // namespace engine::Log
