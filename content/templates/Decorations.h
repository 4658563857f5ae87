#pragma once
// Roadside decoration looks (trees, rocks, bushes, lamps) built from primitive shapes, by name, in
// the world materials of their roles, so a level theme recolours them.
#include <string>
#include <vector>

#include "engine/scene/Template.h"

namespace content {

// The template of a decoration name; an empty template (no factory) for an unknown name.
engine::ObjectTemplate DecorationTemplate(const std::string& name);
std::vector<std::string> DecorationNames();

}  // namespace content
