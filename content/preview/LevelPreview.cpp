/*
 * Draws a level from above as a PNG with a numbered key. The level is built and initialised in a
 * temporary scene, because the road's shape and the breakable blocks are read from the live
 * objects, while the element markers come from the level description placed on that road.
 * Everything is gathered in world metres first, then one Mapping fitted to the road and markers
 * turns it into pixels. Drawing runs from back to front, and the caller's current scene is
 * restored at the end. The command wraps this with loading, writing and a text report.
 */
#include "content/preview/LevelPreview.h"

// Sections: the level built in a scene of its own; what is drawn (road, blocks, markers) gathered in
// world metres; the picture (bounds, scale, drawing, the key); the command.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include <glm/vec2.hpp>

#include "content/load/GameConfigsFile.h"
#include "content/scene/LevelBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Font.h"
#include "engine/render/ImageDraw.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/runner/roads/EndingAreaBase.h"
#include "game/ending/PreEndingSplineRoad.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerLevel.h"

namespace content {

namespace {

using glm::vec2;
using glm::vec4;
using engine::vec3;

constexpr float kPreferredPixelsPerMetre = 10.f;
constexpr float kMaxPictureSide = 4000.f;  // longer levels are drawn smaller (and the picture stays a few tens of MB)
constexpr float kMargin = 40.f;
constexpr float kKeyWidth = 300.f;  // at least
constexpr float kKeyText = 14.f;
constexpr float kKeyLine = 18.f;
constexpr float kSampleMetres = 0.5f;
constexpr float kDistanceMarkMetres = 50.f;

const vec4 kGround(0.3f, 0.55f, 0.32f, 1.f);
const vec4 kRoad(0.42f, 0.44f, 0.5f, 1.f);
const vec4 kPreEndingRoad(0.3f, 0.32f, 0.42f, 1.f);
const vec4 kEndingArea(0.95f, 0.78f, 0.25f, 1.f);
const vec4 kBlock(0.85f, 0.45f, 0.2f, 1.f);
const vec4 kBlockEdge(0.35f, 0.15f, 0.05f, 1.f);
const vec4 kWhite(1.f);
const vec4 kInk(0.08f, 0.08f, 0.1f, 1.f);
const vec4 kKeyPanel(0.12f, 0.13f, 0.16f, 1.f);

// A quad in world metres on the ground plane (x, z), corners in order.
struct GroundQuad {
  vec2 corners[4];
  vec4 color;
};

// Quads run from the start of the road to its end, so where they overlap the later stretch is
// painted on top.
struct RoadStrip {
  std::vector<GroundQuad> quads;
  std::vector<std::pair<vec2, vec2>> distanceMarks;  // left and right edge every kDistanceMarkMetres
};

// One breakable of the pre-ending road, in metres on the ground plane; health is the number
// written on it.
struct Block {
  vec2 centre, forward;
  float width = 1.f, length = 1.f;
  int health = 0;
};

// The quad and centre are in metres. The pixel and badge positions inside info are filled in
// later, while the marker is drawn.
struct Marker {
  PreviewMarker info;
  GroundQuad quad;
  vec2 centre;
};

// Drops the height. From here on the y of a vec2 in metres is the world's z.
vec2 Ground(const vec3& p) { return {p.x, p.z}; }

// Kinds take colours in the order they first appear in the level, from a set chosen to tell apart
// on road and grass alike, so no two kinds of one picture look the same (up to the set's size).
vec4 KindColor(std::vector<std::string>& kindsSeen, const std::string& label) {
  // Gold (the ending area) and orange (the blocks) come late, so few pictures use them for a kind.
  static const vec4 kColors[] = {{0.98f, 0.3f, 0.3f, 1.f}, {0.25f, 0.75f, 1.f, 1.f}, {0.75f, 0.4f, 1.f, 1.f},
                                 {0.2f, 0.95f, 0.6f, 1.f}, {1.f, 0.45f, 0.8f, 1.f}, {0.6f, 1.f, 0.2f, 1.f},
                                 {0.3f, 0.35f, 1.f, 1.f},  {0.95f, 0.95f, 0.95f, 1.f}, {1.f, 0.85f, 0.2f, 1.f},
                                 {1.f, 0.55f, 0.1f, 1.f}};
  // Either way `it` ends at the label's own entry, whose index picks the colour. The set has ten
  // colours, so an eleventh kind has index 10 and takes the first colour again.
  auto it = std::find(kindsSeen.begin(), kindsSeen.end(), label);
  if (it == kindsSeen.end()) it = kindsSeen.insert(kindsSeen.end(), label);
  return kColors[static_cast<std::size_t>(it - kindsSeen.begin()) % std::size(kColors)];
}

// A rectangle `width` across and `length` along the direction `forward`, centred on `centre`.
GroundQuad Rectangle(const vec2& centre, const vec2& forward, float width, float length, const vec4& color) {
  // A direction with no length, such as one pointing straight up, would divide by zero; it falls
  // back to +z.
  const vec2 f = glm::length(forward) > 0.f ? forward / glm::length(forward) : vec2(0.f, 1.f);
  // The right-hand side of f: forward (0, 1) gives (1, 0). With width 4 and length 2 at the origin
  // the corners are (-2, -1), (-2, 1), (2, 1), (2, -1), in order round the outline.
  const vec2 r(f.y, -f.x);
  const vec2 a = f * (length * 0.5f), b = r * (width * 0.5f);
  return {{centre - a - b, centre + a - b, centre + a + b, centre - a + b}, color};
}

// Walks the whole road in half-metre steps and joins the edges of neighbouring samples into quads,
// which follows bends without knowing how each road is shaped.
RoadStrip SampleRoad(const game::RoadManager& roads) {
  RoadStrip strip;
  const float total = roads.CalculateTotalRoadLength();
  const auto colorOf = [&](const game::RoadBase* road) {
    if (road && road == roads.EndingRoad()) return kEndingArea;
    if (road && road == roads.PreEndingRoad()) return kPreEndingRoad;
    return kRoad;
  };
  game::RoadBase::RoadPoint previous = roads.GetRoadPoint(0.f, 0.f);
  float nextMark = 0.f;
  for (float d = kSampleMetres;; d += kSampleMetres) {
    // The last step is cut to the road's end: a length of 1.2 is sampled at 0.5, 1.0 and 1.2. The
    // loop stops after that sample, so even a road of no length gives one quad.
    const float at = std::min(d, total);
    const game::RoadBase::RoadPoint point = roads.GetRoadPoint(at, 0.f);
    // Each quad is coloured by the road at its far end, so one that straddles a join takes the
    // colour of the road being entered.
    strip.quads.push_back({{Ground(previous.GetLeftEdgePosition()), Ground(point.GetLeftEdgePosition()),
                            Ground(point.GetRightEdgePosition()), Ground(previous.GetRightEdgePosition())},
                           colorOf(point.Road())});
    if (at - kSampleMetres < nextMark && nextMark <= at) {
      strip.distanceMarks.emplace_back(Ground(point.GetLeftEdgePosition()), Ground(point.GetRightEdgePosition()));
      nextMark += kDistanceMarkMetres;
    }
    previous = point;
    if (at >= total) break;
  }
  return strip;
}

// Reads the blocks from the built level, so it gives an empty list when there is no pre-ending
// road. References that no longer lead to a block are passed over.
std::vector<Block> GridBlocks(const game::RoadManager& roads) {
  std::vector<Block> blocks;
  const game::PreEndingSplineRoad* preEnding = roads.PreEndingRoad();
  if (!preEnding) return blocks;
  for (const auto& ref : preEnding->PreEndingRoadBreakables) {
    const game::PreEndingRoadBreakable* block = ref.Get();
    if (!block) continue;
    const engine::Transform& t = block->transform();
    blocks.push_back({Ground(t.Position()), Ground(t.Forward()), block->objectWidth, block->objectLength,
                      block->CurrentHealth()});
  }
  return blocks;
}

// Works from the level description rather than the spawned objects; the road only turns an
// element's distance and offset into a position and direction.
std::vector<Marker> ElementMarkers(const LevelDesc& level, const game::RoadManager& roads) {
  std::vector<Marker> markers;
  std::vector<std::string> kindsSeen;
  int number = 0;
  for (const ManagerDesc& manager : level.managers)
    for (const ElementDesc& element : manager.elements) {
      Marker m;
      // Counts on across managers: with three elements in the first and two in the second, the
      // second's are 4 and 5. The same number appears on the badge, in the key and in the
      // command's output.
      m.info.number = ++number;
      // The manager's kind is part of the label, so the same element kind under two kinds of
      // manager gets two colours.
      m.info.label = manager.kind + " " + element.kind;
      m.info.roadDistance = ElementRoadDistance(roads, element);
      const game::RoadBase::RoadPoint point = roads.GetRoadPoint(m.info.roadDistance, element.offset);
      m.info.position = point.Position();
      m.centre = Ground(point.Position());
      // A marker is never smaller than a metre, so a point-sized element still shows.
      m.quad = Rectangle(m.centre, Ground(point.Forward()), std::max(element.width, 1.f), std::max(element.length, 1.f),
                         KindColor(kindsSeen, m.info.label));
      markers.push_back(std::move(m));
    }
  return markers;
}

// World metres (x right, z up the picture) to picture pixels.
struct Mapping {
  vec2 min{0.f}, max{0.f};
  float scale = kPreferredPixelsPerMetre;
  // Image rows count downwards, so z is flipped: with max.y 100 and scale 10, z = 100 lands on row
  // 40 and z = 0 on row 1040.
  vec2 operator()(const vec2& p) const { return {kMargin + (p.x - min.x) * scale, kMargin + (max.y - p.y) * scale}; }
};

Mapping Fit(const RoadStrip& road, const std::vector<Marker>& markers) {
  Mapping m;
  // min and max start at zero, so the first point has to replace them. Otherwise a level lying far
  // from the origin would be stretched to include it.
  bool first = true;
  const auto grow = [&](const vec2& p) {
    m.min = first ? p : glm::min(m.min, p);
    m.max = first ? p : glm::max(m.max, p);
    first = false;
  };
  for (const GroundQuad& q : road.quads)
    for (const vec2& p : q.corners) grow(p);
  for (const Marker& marker : markers)
    for (const vec2& p : marker.quad.corners) grow(p);
  // At least a metre each way keeps the division below away from zero.
  const vec2 extent = glm::max(m.max - m.min, vec2(1.f));
  // The margins come off the limit first: 392 m still fits at 10 pixels a metre, and 800 m is
  // drawn at 3920 / 800 = 4.9. The key is added beside this area and is not counted in the limit.
  m.scale = std::min(kPreferredPixelsPerMetre, (kMaxPictureSide - 2.f * kMargin) / std::max(extent.x, extent.y));
  return m;
}

void Fill(engine::ImageRGBA& image, const Mapping& map, const GroundQuad& quad) {
  vec2 pixels[4];
  for (int i = 0; i < 4; ++i) pixels[i] = map(quad.corners[i]);
  engine::FillPolygon(image, pixels, quad.color);
}

// A number on a disc, readable on any colour.
void Badge(engine::ImageRGBA& image, const engine::Font& font, const std::string& text, const vec2& at, float height,
           const vec4& disc, const vec4& ink) {
  // Short numbers share one disc size; a longer one widens it to half the text plus 3 pixels.
  const float radius = std::max(height * 0.62f, engine::TextWidth(font, text, height) * 0.5f + 3.f);
  engine::FillCircle(image, at, radius + 1.5f, kInk);
  engine::FillCircle(image, at, radius, disc);
  engine::DrawTextCentred(image, font, text, at, height, ink);
}

// Used both to measure the key and to draw it, so the two cannot drift apart. Distances are
// rounded to whole metres here, while the command prints one decimal.
std::string KeyLine(const PreviewMarker& m) {
  std::ostringstream text;
  text << m.number << "  " << m.label << " at " << std::fixed << std::setprecision(0) << m.roadDistance << " m";
  return text.str();
}

// Wide enough for the longest line of the key.
float KeyWidth(const engine::Font& font, const std::vector<Marker>& markers) {
  float widest = 0.f;
  for (const Marker& m : markers) widest = std::max(widest, engine::TextWidth(font, KeyLine(m.info), kKeyText));
  // The 60 pixels hold the 38 to the left of a line's text (dot and gap) and 22 to its right.
  // Change them together with the offsets in DrawKey.
  return std::max(kKeyWidth, widest + 60.f);
}

// Fills everything from `left` to the image's right edge, covering any drawing that ran over into
// it, so it has to come after the map.
void DrawKey(engine::ImageRGBA& image, const engine::Font& font, const LevelDesc& level,
             const std::vector<Marker>& markers, int blockCount, float left) {
  const vec2 panel[4] = {{left, 0.f},
                         {static_cast<float>(image.width), 0.f},
                         {static_cast<float>(image.width), static_cast<float>(image.height)},
                         {left, static_cast<float>(image.height)}};
  engine::FillPolygon(image, panel, kKeyPanel);
  float y = kMargin;
  const auto line = [&](const std::string& text, const vec4& color) {
    // Text is drawn around its centre, so half its width is added to x to line up the left edges.
    const float width = engine::TextWidth(font, text, 15.f);
    engine::DrawTextCentred(image, font, text, {left + 16.f + width * 0.5f, y}, 15.f, color);
    y += kKeyLine;
  };
  line(engine::Str("Level ", level.id, level.name.empty() ? "" : " \"" + level.name + "\""), kWhite);
  std::ostringstream length;
  length << std::fixed << std::setprecision(0) << level.Length() << " m, " << markers.size() << " elements, "
         << blockCount << " blocks";
  line(length.str(), vec4(0.8f, 0.8f, 0.85f, 1.f));
  y += kKeyLine * 0.5f;
  for (const Marker& m : markers) {
    engine::FillCircle(image, {left + 24.f, y}, 7.f, m.quad.color);
    const std::string text = KeyLine(m.info);
    const float width = engine::TextWidth(font, text, kKeyText);
    engine::DrawTextCentred(image, font, text, {left + 38.f + width * 0.5f, y}, kKeyText, kWhite);
    y += kKeyLine;
    if (y > static_cast<float>(image.height) - kMargin) break;  // a picture shorter than its key keeps what fits
  }
}

}  // namespace

LevelPreview RenderLevelPreview(const LevelDesc& level) {
  LevelPreview preview;
  // Building the level makes another scene current, so the caller's is remembered here; it may be
  // null.
  engine::Scene* previous = engine::Scene::Current();
  // Elements read the tuning when their level initialises; a copy installed here goes again after.
  const std::shared_ptr<game::GameConfigs> tuning = InstallShippedTuningIfNone();
  {
    // Building a level outside a game says what that game would have set up (saves, weapons); none
    // of it is news to someone looking at a picture of the level.
    engine::SetLogToStderr(false);
    // Lives only in this inner block, so the level is gone before the log, tuning and current
    // scene are put back below.
    engine::Scene scene;
    scene.MakeCurrent();
    engine::PhysicsWorld::Install(scene);
    game::RunnerLevel* runnerLevel = engine::Spawn(MakeLevelTemplate(level), nullptr, vec3(0.f), engine::Identity());
    // Without a level or a road the image stays empty, which PreviewLevelFile reports as nothing
    // to draw.
    if (runnerLevel && runnerLevel->roadManager) {
      // Comes before anything is sampled, so the road and blocks are read as the initialised level
      // has them.
      runnerLevel->Initialize();
      const game::RoadManager& roads = *runnerLevel->roadManager;
      const RoadStrip road = SampleRoad(roads);
      const std::vector<Block> blocks = GridBlocks(roads);
      std::vector<Marker> markers = ElementMarkers(level, roads);
      const Mapping map = Fit(road, markers);
      const vec2 size = (map.max - map.min) * map.scale + 2.f * kMargin;
      // A straight road 8 m wide and 300 m long needs 8 * 10 + 80 = 160 pixels across and 3080
      // down. The width is raised to 240, which is also where the key begins; the least height of
      // 400 leaves a short level room for its key.
      const float pictureWidth = std::max(size.x, 240.f);
      const engine::Font& font = engine::Font::Default();
      preview.image = engine::ImageRGBA(static_cast<int>(std::ceil(pictureWidth + KeyWidth(font, markers))),
                                        static_cast<int>(std::ceil(std::max(size.y, 400.f))));
      preview.pixelsPerMetre = map.scale;
      engine::Clear(preview.image, kGround);
      for (const GroundQuad& q : road.quads) Fill(preview.image, map, q);
      for (std::size_t i = 0; i < road.distanceMarks.size(); ++i) {
        const vec2 a = map(road.distanceMarks[i].first), b = map(road.distanceMarks[i].second);
        engine::DrawLine(preview.image, a, b, 1.5f, vec4(1.f, 1.f, 1.f, 0.6f));
        const std::string text = engine::Str(static_cast<int>(i * kDistanceMarkMetres), " m");
        engine::DrawTextCentred(preview.image, font, text, b + vec2(engine::TextWidth(font, text, 13.f) * 0.5f + 6.f, 0.f),
                                13.f, kWhite);
      }
      for (const Block& block : blocks) {
        // Blocks touch their neighbours in the grid: a dark rim keeps each one apart.
        Fill(preview.image, map, Rectangle(block.centre, block.forward, block.width, block.length, kBlockEdge));
        // The smaller face leaves 7.5% of the block's size as rim on each side.
        Fill(preview.image, map, Rectangle(block.centre, block.forward, block.width * 0.85f, block.length * 0.85f, kBlock));
        const float height = std::clamp(map.scale * 0.6f, 8.f, 14.f);
        engine::DrawTextCentred(preview.image, font, std::to_string(block.health), map(block.centre), height, kWhite);
      }
      std::vector<vec2> badges;
      for (Marker& m : markers) {
        GroundQuad rim = m.quad;
        rim.color = kInk;
        const vec2 centre = m.centre;
        // Grows the outline by a quarter from the centre, plus 0.1 m on each axis so that small
        // markers get a visible rim too: a corner 0.5 m out on both axes moves to 0.725.
        for (vec2& corner : rim.corners) corner = centre + (corner - centre) * 1.25f + glm::sign(corner - centre) * 0.1f;
        Fill(preview.image, map, rim);
        Fill(preview.image, map, m.quad);
        const vec2 at = map(m.centre);
        m.info.pixelX = static_cast<int>(at.x);
        m.info.pixelY = static_cast<int>(at.y);
        // The number sits just right of its marker, so the marker stays in sight.
        float right = at.x;
        // Measured in pixels over the rim's corners, since a turned marker can have any of them
        // furthest right.
        for (const vec2& corner : rim.corners) right = std::max(right, map(corner).x);
        // A badge's smallest outer radius is 13 * 0.62 + 1.5, about 9.6 pixels, so 11 keeps a
        // short number clear of the rim. One badge is added per marker, in the same order, as the
        // loop below pairs them by index.
        badges.push_back({right + 11.f, at.y});
        m.info.badgeX = static_cast<int>(badges.back().x);
        m.info.badgeY = static_cast<int>(badges.back().y);
      }
      // Numbers last, so no marker covers another's number.
      for (std::size_t i = 0; i < markers.size(); ++i)
        Badge(preview.image, font, std::to_string(markers[i].info.number), badges[i], 13.f, kWhite, kInk);
      preview.blockCount = static_cast<int>(blocks.size());
      DrawKey(preview.image, font, level, markers, preview.blockCount, pictureWidth);
      // Moves the labels out of the markers, so it must stay after the badges and the key, which
      // still read them.
      for (Marker& m : markers) preview.markers.push_back(std::move(m.info));
    }
  }
  engine::SetLogToStderr(true);
  // Only a copy installed by this call is cleared; tuning the caller already had stays in place.
  if (tuning) game::GameConfigs::ClearInstance();
  if (previous) previous->MakeCurrent();
  return preview;
}

// Returns 0 once the picture is written, and 1 when the level cannot be loaded, has no road to
// draw or the PNG cannot be written.
int PreviewLevelFile(const std::filesystem::path& levelFile, const std::filesystem::path& png, std::ostream& out) {
  const LevelParse parsed = LoadLevelFile(levelFile);
  // Printed before the level is checked, so problems that did not stop the load are shown as well.
  for (const DataProblem& p : parsed.problems) out << p.ToString() << '\n';
  if (!parsed.level) {
    out << levelFile.string() << ": no preview (the level has problems)\n";
    return 1;
  }
  const LevelPreview preview = RenderLevelPreview(*parsed.level);
  if (preview.image.Empty()) {
    out << levelFile.string() << ": no preview (the level has no road to draw)\n";
    return 1;
  }
  std::string why;
  if (!engine::WritePng(preview.image, png, &why)) {
    out << png.string() << ": the preview could not be written: " << why << '\n';
    return 1;
  }
  out << levelFile.filename().string() << ": preview written to " << png.string() << " (" << preview.image.width
      << "x" << preview.image.height << " px, " << preview.markers.size() << " element(s), " << preview.blockCount
      << " block(s))\n";
  for (const PreviewMarker& m : preview.markers)
    out << "  " << m.number << ": " << m.label << " at " << std::fixed << std::setprecision(1) << m.roadDistance
        << " m\n";
  return 0;
}

}  // namespace content
