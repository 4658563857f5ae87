#pragma once
// The marketing layer's own log levels (its SDKLog filters by them; they are not the engine's).
namespace TarselGames::Marketing {

enum class LogLevel : int { None = 0, Error = 1, Warning = 2, Info = 4, Debug = 8 };

}  // namespace TarselGames::Marketing
