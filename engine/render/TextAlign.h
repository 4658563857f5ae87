#pragma once
// How a text block sits against its anchor or inside its rectangle; one pair of words for world texts,
// the renderer's own labels and the UI.
namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

}  // namespace engine
