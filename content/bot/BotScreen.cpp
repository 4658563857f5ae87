#include "content/bot/BotScreen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace content::bot {
namespace {

// What the groups above leave of an element's alpha: 0 is hidden, whatever is active.
float GroupAlpha(const engine::SceneObject& object) {
  float alpha = 1.f;
  for (const engine::SceneObject* o = &object; o; o = o->Parent())
    if (const auto* group = o->GetComponent<engine::ui::UIGroup>(); group && group->IsActiveAndEnabled())
      alpha *= group->Alpha();
  return alpha;
}

bool Shown(const engine::ui::Text& text) {
  return text.IsActiveAndEnabled() && text.color.a > 0.f && GroupAlpha(text.sceneObject()) > 0.f;
}

glm::vec2 CentreOf(const engine::SceneObject& object) {
  const auto* rect = object.GetComponent<engine::ui::UIRect>();
  return rect ? rect->SpaceBounds().Center() : glm::vec2(0.f);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \n") - first + 1);
}

void ReadFinishTitle(const std::string& line, ScreenReading& out) {
  // "Level 3 completed!" or "Level 3 failed"
  out.levelNumber = std::atoi(line.c_str() + 6);
  out.completed = line.find("completed") != std::string::npos;
}

void ReadUpgradeButton(const engine::ui::Button& button, ScreenReading& out) {
  const auto* label = button.sceneObject().GetComponentInChildren<engine::ui::Text>();
  if (!label || !Shown(*label)) return;
  const std::string text = WithoutTags(label->GetText());
  UpgradeOnScreen upgrade;
  upgrade.name = Trimmed(text.substr(0, text.find('\n')));
  upgrade.at = CentreOf(button.sceneObject());
  const std::string priceLine = Trimmed(text.substr(text.rfind('\n') + 1));
  if (priceLine != "MAX" && !ReadMoney(priceLine, upgrade.price)) upgrade.price = -1.f;
  out.upgrades.push_back(upgrade);
}

}  // namespace

std::string WithoutTags(const std::string& richText) {
  std::string plain;
  bool inTag = false;
  for (char c : richText) {
    if (c == '<') inTag = true;
    else if (c == '>' && inTag) inTag = false;
    else if (!inTag) plain += c;
  }
  return plain;
}

bool ReadMoney(const std::string& text, float& amount) {
  const auto start = std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (start == text.end()) return false;
  char* end = nullptr;
  const std::string rest(start, text.end());
  double value = std::strtod(rest.c_str(), &end);
  if (*end == 'k') value *= 1e3;
  else if (*end == 'M') value *= 1e6;
  else if (*end == 'B') value *= 1e9;
  amount = static_cast<float>(value);
  return true;
}

ScreenReading ReadScreen(const engine::Scene& scene) {
  ScreenReading out;
  scene.ForEachComponent([&](engine::Component* component) {
    if (auto* button = dynamic_cast<engine::ui::Button*>(component)) {
      if (button->IsInteractable() && GroupAlpha(button->sceneObject()) > 0.f) ReadUpgradeButton(*button, out);
      return;
    }
    const auto* text = dynamic_cast<engine::ui::Text*>(component);
    if (!text || !Shown(*text)) return;
    const std::string line = Trimmed(WithoutTags(text->GetText()));
    if (line == "Tap to play") {
      out.kind = ScreenKind::Menu;
      out.tapPoint = CentreOf(text->sceneObject());
    } else if (line == "Tap to continue") {
      out.kind = ScreenKind::Finish;
      out.tapPoint = CentreOf(text->sceneObject());
    } else if (StartsWith(line, "Level ") && (line.ends_with("completed!") || line.ends_with("failed"))) {
      ReadFinishTitle(line, out);
    } else if (StartsWith(line, "Earned ")) {
      ReadMoney(line, out.earned);
    } else if (StartsWith(text->GetText(), "<sprite=0>")) {
      ReadMoney(line, out.money);  // the menu's money line: the coin, then the amount
    }
  });
  // Buttons belong to the menu; elsewhere (a console, a panel of another kind) they are not upgrades.
  if (out.kind != ScreenKind::Menu) out.upgrades.clear();
  std::sort(out.upgrades.begin(), out.upgrades.end(),
            [](const UpgradeOnScreen& a, const UpgradeOnScreen& b) { return a.at.x < b.at.x; });
  return out;
}

}  // namespace content::bot
