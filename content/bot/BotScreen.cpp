/*
 * Turns the UI components of a scene into one ScreenReading, in two steps. Look gathers the shown
 * texts, buttons, coin pictures and the pointer into a Glance, and ReadScreen then sorts the
 * buttons by their labels and picks the screen kind by a fixed priority. The small readers for
 * cards, claim button, bar, counter and title work on that Glance alone. A Glance points into the
 * scene, so it lives only for one ReadScreen call, and nothing is remembered from one call to the
 * next.
 */
#include "content/bot/BotScreen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace content::bot {
namespace {

using engine::ui::Button;
using engine::ui::RectArea;

// What the groups above leave of an element's alpha: 0 is hidden, whatever is active.
float GroupAlpha(const engine::SceneObject& object) {
  // Alphas multiply up the parent chain, the object's own group included: 0.5 inside 0.5 leaves
  // 0.25, and a single 0 hides everything below it.
  float alpha = 1.f;
  for (const engine::SceneObject* o = &object; o; o = o->Parent())
    if (const auto* group = o->GetComponent<engine::ui::UIGroup>(); group && group->IsActiveAndEnabled())
      alpha *= group->Alpha();
  return alpha;
}

// The test is above zero, not fully opaque, so an element still fading in already counts as shown.
bool Shown(const engine::ui::Graphic& graphic) {
  return graphic.IsActiveAndEnabled() && graphic.color.a > 0.f && GroupAlpha(graphic.sceneObject()) > 0.f;
}

RectArea BoundsOf(const engine::SceneObject& object) {
  const auto* rect = object.GetComponent<engine::ui::UIRect>();
  return rect ? rect->SpaceBounds() : RectArea{};
}

// substr clamps its length, so a text shorter than the prefix compares unequal instead of reading
// past the end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \n");
  // A blank text has no first character to cut from; without this return, npos would go to substr
  // as a start and throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \n") - first + 1);
}

// The button a text or picture is drawn on, if any.
const Button* ButtonUnder(const engine::SceneObject& object) {
  // The walk starts at the object itself and stops at the nearest button above it.
  for (const engine::SceneObject* o = &object; o; o = o->Parent())
    if (const auto* button = o->GetComponent<Button>()) return button;
  return nullptr;
}

struct SeenText {
  std::string line;  // without tags and outer blanks
  bool coin = false;  // the coin is drawn in it
  RectArea bounds;
  const engine::SceneObject* object = nullptr;
};

// Everything a glance at the screen takes in, before it is made sense of.
struct Glance {
  std::vector<SeenText> loose;  // texts on no button
  // Ordered by address, which says nothing about place on screen, so anything needing left to
  // right must sort by position.
  std::map<const Button*, std::vector<SeenText>> buttons;  // shown buttons and their labels
  std::vector<RectArea> buttonBounds;
  std::vector<const engine::SceneObject*> coins;  // coin pictures on no button
  bool pointerSeen = false;
  glm::vec2 pointer{0.f};
};

Glance Look(const engine::Scene& scene) {
  Glance glance;
  const engine::ui::SpriteId coin = engine::ui::SpriteAtlas::Default().Find("coin");
  const engine::ui::SpriteId arrow = engine::ui::SpriteAtlas::Default().Find("arrow_down");
  scene.ForEachComponent([&](engine::Component* component) {
    if (auto* button = dynamic_cast<Button*>(component)) {
      if (button->IsActiveAndEnabled() && GroupAlpha(button->sceneObject()) > 0.f) {
        // Indexing alone makes the entry, so a button without labels is listed too.
        glance.buttons[button];
        glance.buttonBounds.push_back(BoundsOf(button->sceneObject()));
      }
      return;
    }
    if (const auto* image = dynamic_cast<engine::ui::Image*>(component)) {
      if (!Shown(*image)) return;
      if (image->sprite == arrow) {
        glance.pointerSeen = true;
        glance.pointer = BoundsOf(image->sceneObject()).Center();
      } else if (image->sprite == coin && !ButtonUnder(image->sceneObject())) {
        glance.coins.push_back(&image->sceneObject());
      }
      return;
    }
    const auto* text = dynamic_cast<engine::ui::Text*>(component);
    if (!text || !Shown(*text)) return;
    // The coin is looked for in the raw text, because WithoutTags removes the "<sprite" tag that
    // draws it.
    SeenText seen{Trimmed(WithoutTags(text->GetText())), text->GetText().find("<sprite") != std::string::npos,
                  BoundsOf(text->sceneObject()), &text->sceneObject()};
    if (const Button* button = ButtonUnder(text->sceneObject())) glance.buttons[button].push_back(std::move(seen));
    else glance.loose.push_back(std::move(seen));
  });
  // A label seen before its button was: the button is only counted when it is shown itself.
  std::erase_if(glance.buttons, [](const auto& entry) { return !entry.first->IsActiveAndEnabled() || GroupAlpha(entry.first->sceneObject()) <= 0.f; });
  return glance;
}

ButtonOnScreen Seen(const Button& button) {
  return {true, button.IsInteractable(), BoundsOf(button.sceneObject()).Center()};
}

// The whole line must match: "Claim" does not find a label that reads "Claim 60".
bool HasLabel(const std::vector<SeenText>& labels, std::string_view line) {
  return std::any_of(labels.begin(), labels.end(), [&](const SeenText& t) { return t.line == line; });
}

// A card: its title, "Level N" and the price ("60 <coin>" or "MAX").
bool ReadCard(const Button& button, const std::vector<SeenText>& labels, UpgradeOnScreen& card) {
  // Labels may come in any order. "Power", "Level 4" and "60" with the coin give that name, level
  // 4 and price 60, while "MAX" leaves the price at -1. A label that fits no pattern becomes the
  // name, the last one winning. On false the card may be half filled, so the caller must drop it.
  bool levelSeen = false, priceSeen = false;
  for (const SeenText& label : labels) {
    if (StartsWith(label.line, "Level ")) {
      card.level = std::atoi(label.line.c_str() + 6);
      levelSeen = true;
    } else if (label.line == "MAX") {
      priceSeen = true;
    } else if (label.coin && ReadMoney(label.line, card.price)) {
      priceSeen = true;
    } else {
      card.name = label.line;
    }
  }
  card.card = Seen(button);
  return levelSeen && priceSeen && !card.name.empty();
}

// The claim button: nothing on it but an amount with the coin, or the word that ads are not ready.
bool ReadClaim(const Button& button, const std::vector<SeenText>& labels, BonusOnScreen& bonus) {
  // `bonus` is written only when the button is accepted. ReadScreen passes the same one for button
  // after button, so a rejected button must not disturb what an earlier one stored.
  if (labels.size() != 1) return false;
  const SeenText& label = labels.front();
  const bool amount = label.coin && ReadMoney(label.line, bonus.offered);
  if (!amount && !StartsWith(label.line, "Ads Not")) return false;
  if (!amount) bonus.offered = -1.f;
  bonus.claim = Seen(button);
  return true;
}

// The bar is the row of multipliers ("x1.5 x2 3 x2 x1.5"); the pointer points at the one whose
// segment it stands over.
void ReadBar(const Glance& glance, BonusOnScreen& bonus) {
  // The first loose text starting with "x" and holding a multiplier fixes the row. The plain "3"
  // has no "x", so it is accepted by height: its centre must lie within that row, which keeps
  // other bare numbers on the screen out.
  const auto marked = std::find_if(glance.loose.begin(), glance.loose.end(),
                                   [](const SeenText& t) { return StartsWith(t.line, "x"); });
  float value = 0.f;
  if (marked == glance.loose.end() || !ReadMultiplier(marked->line, value)) return;
  const RectArea row = marked->bounds;
  for (const SeenText& text : glance.loose) {
    const float y = text.bounds.Center().y;
    if (y < row.min.y || y > row.max.y || !ReadMultiplier(text.line, value)) continue;
    bonus.best = std::max(bonus.best, value);
    // The segment is the rectangle of the text's parent, when it has one; the text's own bounds
    // are the fallback.
    const RectArea segment = text.object->Parent() ? BoundsOf(*text.object->Parent()) : text.bounds;
    if (glance.pointerSeen && glance.pointer.x >= segment.min.x && glance.pointer.x <= segment.max.x)
      bonus.underPointer = value;
  }
}

// The money counter: the number written beside the coin at the top.
float ReadCounter(const Glance& glance) {
  for (const engine::SceneObject* coin : glance.coins)
    for (const SeenText& text : glance.loose) {
      float amount = 0.f;
      // Sharing a direct parent is what ties a number to its coin; an amount elsewhere on the
      // screen is passed over.
      if (text.object->Parent() == coin->Parent() && ReadMoney(text.line, amount)) return amount;
    }
  return -1.f;
}

// Where a tap starts the run: the middle of the open game view, or the first place near it that
// no button covers.
glm::vec2 OffEveryButton(const Glance& glance) {
  // Places are fractions of the window. In a 1000 by 2000 window with a button over the middle
  // (500, 1000), the next try is (500, 1200).
  const glm::vec2 size(static_cast<float>(engine::Input::ScreenWidth()), static_cast<float>(engine::Input::ScreenHeight()));
  constexpr std::array<glm::vec2, 7> kPlaces{{{0.5f, 0.5f}, {0.5f, 0.6f}, {0.5f, 0.4f}, {0.3f, 0.5f},
                                              {0.7f, 0.5f}, {0.5f, 0.7f}, {0.5f, 0.3f}}};
  for (const glm::vec2 place : kPlaces) {
    const glm::vec2 at = place * size;
    if (std::none_of(glance.buttonBounds.begin(), glance.buttonBounds.end(),
                     [&](const RectArea& bounds) { return bounds.Contains(at); }))
      return at;
  }
  // With all seven places covered the middle is returned anyway, so the caller has a point in
  // every case.
  return kPlaces.front() * size;
}

void ReadFinishTitle(const Glance& glance, ScreenReading& out) {
  for (const SeenText& text : glance.loose) {
    const std::string& line = text.line;
    if (StartsWith(line, "Level ") && (line.ends_with("completed!") || line.ends_with("failed"))) {
      // "Level 3 completed!" or "Level 3 failed"
      out.levelNumber = std::atoi(line.c_str() + 6);
      out.completed = line.find("completed") != std::string::npos;
    } else if (StartsWith(line, "+") && text.coin) {
      // ReadMoney skips the plus sign; if no digit follows, `earned` keeps its 0.
      ReadMoney(line, out.earned);
    }
  }
}

}  // namespace

std::string WithoutTags(const std::string& richText) {
  std::string plain;
  // A '>' outside a tag is kept as text, while a '<' that is never closed drops the rest of the
  // line.
  bool inTag = false;
  for (char c : richText) {
    if (c == '<') inTag = true;
    else if (c == '>' && inTag) inTag = false;
    else if (!inTag) plain += c;
  }
  return plain;
}

bool ReadMoney(const std::string& text, float& amount) {
  // Whatever stands before the first digit is skipped, and `amount` stays untouched when there is
  // no digit.
  const auto start = std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (start == text.end()) return false;
  char* end = nullptr;
  // Needs a name of its own: `end` points into this string and is read after strtod returns.
  const std::string rest(start, text.end());
  double value = std::strtod(rest.c_str(), &end);
  // strtod stops at the suffix, which picks the scale: "1.23k" reads 1.23, stops at 'k' and
  // becomes 1230. Any other character there leaves the number as it is.
  if (*end == 'k') value *= 1e3;
  else if (*end == 'M') value *= 1e6;
  else if (*end == 'B') value *= 1e9;
  amount = static_cast<float>(value);
  return true;
}

bool ReadMultiplier(const std::string& text, float& value) {
  const std::string number = StartsWith(text, "x") ? text.substr(1) : text;
  // strtod by itself would accept leading blanks, a sign or words such as "inf", so the first
  // character has to be a digit.
  if (number.empty() || !std::isdigit(static_cast<unsigned char>(number.front()))) return false;
  char* end = nullptr;
  const double read = std::strtod(number.c_str(), &end);
  // The number must use up the whole text: "x1.5" passes, "2k" does not.
  if (*end != '\0') return false;
  value = static_cast<float>(read);
  return true;
}

ScreenReading ReadScreen(const engine::Scene& scene) {
  const Glance glance = Look(scene);
  ScreenReading out;
  ButtonOnScreen start, next, retry, offerClaim, getReward, closeAd;
  bool claimSeen = false;
  for (const auto& [button, labels] : glance.buttons) {
    // A fresh card for each button keeps a failed ReadCard from leaking fields into the next one.
    // Fixed labels are tried first, then the card pattern, and the bare amount last, so ReadClaim
    // sees only buttons nothing else recognised.
    UpgradeOnScreen card;
    if (HasLabel(labels, "Get reward")) getReward = Seen(*button);
    else if (HasLabel(labels, "Close")) closeAd = Seen(*button);
    else if (HasLabel(labels, "Tap to play")) start = Seen(*button);
    else if (HasLabel(labels, "Continue")) next = Seen(*button);
    else if (HasLabel(labels, "Retry")) retry = Seen(*button);
    else if (HasLabel(labels, "Claim")) offerClaim = Seen(*button);
    else if (HasLabel(labels, "No thanks")) out.bonus.noThanks = Seen(*button);
    else if (ReadCard(*button, labels, card)) out.upgrades.push_back(card);
    else claimSeen = ReadClaim(*button, labels, out.bonus) || claimSeen;
  }
  const bool bonusHeading = std::any_of(glance.loose.begin(), glance.loose.end(),
                                        [](const SeenText& t) { return t.line == "Multiply your money!"; });
  const bool offer = std::any_of(glance.loose.begin(), glance.loose.end(),
                                 [](const SeenText& t) { return t.line == "Special offer"; });
  const bool adShown = std::any_of(glance.loose.begin(), glance.loose.end(),
                                   [](const SeenText& t) { return t.line == "TEST AD"; });
  // The order runs from what covers to what is covered. An offer lies over the menu, whose "Tap to
  // play" may still count as shown, so testing for the menu first would hide the offer.
  if (adShown) {
    out.kind = ScreenKind::Ad;
    out.tap = getReward.shown ? getReward : closeAd;
  } else if (offer) {
    out.kind = ScreenKind::Offer;
    out.tap = offerClaim.ready ? offerClaim : out.bonus.noThanks;
  } else if (retry.shown) {
    out.kind = ScreenKind::Failed;
    out.tap = retry;
  } else if (bonusHeading || claimSeen) {
    // `tap` stays unset on this screen; the buttons to press are in out.bonus.
    out.kind = ScreenKind::Bonus;
    ReadBar(glance, out.bonus);
  } else if (next.shown) {
    out.kind = ScreenKind::Upgrades;
    out.tap = next;
  } else if (start.shown) {
    out.kind = ScreenKind::Menu;
    out.tap = {true, start.ready, OffEveryButton(glance)};  // lit once the menu has settled
  }
  // Under an advertisement the money therefore stays -1 and the level number 0, their "not shown"
  // values.
  if (out.kind == ScreenKind::Ad) return out;  // what stands behind the advertisement is hidden
  out.money = ReadCounter(glance);
  ReadFinishTitle(glance, out);
  // Cards belong to the menu and the upgrade stage; elsewhere a finger has no business with them.
  if (out.kind != ScreenKind::Menu && out.kind != ScreenKind::Upgrades) out.upgrades.clear();
  // Puts the cards in screen order, which the address-ordered map does not give.
  std::sort(out.upgrades.begin(), out.upgrades.end(),
            [](const UpgradeOnScreen& a, const UpgradeOnScreen& b) { return a.card.at.x < b.card.at.x; });
  return out;
}

}  // namespace content::bot
