#pragma once
// GunType: which gun a collection describes. Only Main has a collection.
#include <string_view>

namespace game {

enum class GunType { None = 0, Main = 1 };

// The enum name ("None", "Main"); it prefixes the stored keys.
constexpr std::string_view GunTypeName(GunType type) { return type == GunType::Main ? "Main" : "None"; }

}  // namespace game
