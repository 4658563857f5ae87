/*
 * Assembles small HUD pieces from kit boxes, labels and rects, then attaches the game components
 * that drive them and hands those the images, texts and objects they work on. The note templates
 * only describe how to build an item, and their build functions run later, while the other
 * builders create their objects at once. The code here sets the starting look and leaves later
 * changes to the components. The pieces are kept from catching the pointer, since they lie over
 * the game.
 */
#include "content/scene/HudLooks.h"

#include "content/scene/InterfaceKit.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/WorldTextLayout.h"
#include "game/core/GameManager.h"
#include "game/core/level/GameplayController.h"
#include "game/core/level/LevelManager.h"
#include "game/ui/EvolveProgressUIPanel.h"
#include "game/ui/FadingNotificationCreator.h"
#include "game/ui/ImageCursorWidget.h"
#include "game/ui/LevelTutorialPresenter.h"
#include "game/ui/TutorialWidgets.h"

namespace content {

using engine::ui::Image;
using engine::ui::UIRect;

namespace {

constexpr float kTop = 960.f;  // the column's top edge, from its centre
constexpr engine::vec4 kNoteColor{1.f, 0.86f, 0.25f, 1.f};
// A note fades as it rises (its alpha is one less its progress): it starts slowly, so that it is read
// while still near where the money was, then speeds away.
const engine::EaseCurve kNoteMotion({{0.f, 0.f, 0.5f, 0.5f}, {1.f, 1.f, 1.6f, 1.6f}});

// Nothing is created in the scene yet: the build function captures nothing, so the template can be
// kept and run after this call returns. Its data marks it as the World kind among the creator's
// items.
engine::Template<game::FadingNotificationItemBase> WorldNoteTemplate() {
  engine::Template<game::FadingNotificationItemBase> tmpl;
  tmpl.name = "FadingNotificationItemWorld";
  tmpl.data = engine::TemplateData::Of(game::CreationSpace::World);
  tmpl.build = [](engine::Scene& scene, engine::SceneObject* parent) -> game::FadingNotificationItemBase* {
    engine::SceneObject* object = scene.CreateObject("FadingNotificationItemWorld", parent);
    auto* text = object->AddComponent<engine::Text3D>();
    text->richText = true;
    text->faceCamera = true;
    text->fontSize = 5.f;  // about a runner wide up close: it never hides him
    text->color = kNoteColor;
    auto* item = object->AddComponent<game::FadingNotificationItemWorld>();
    item->text = text;
    item->motionCurve = kNoteMotion;
    item->motionDuration = 1.1f;
    return item;
  };
  return tmpl;
}

engine::Template<game::FadingNotificationItemBase> UINoteTemplate() {
  engine::Template<game::FadingNotificationItemBase> tmpl;
  tmpl.name = "FadingNotificationItemUI";
  tmpl.data = engine::TemplateData::Of(game::CreationSpace::UI);
  tmpl.build = [](engine::Scene&, engine::SceneObject* parent) -> game::FadingNotificationItemBase* {
    // A UI note is laid out inside its parent, so a parent that is null or has no UIRect yields
    // null, and no object is created.
    auto* container = parent ? parent->GetComponent<UIRect>() : nullptr;
    if (!container) return nullptr;
    UIRect* rect = kit::Place(*container, "FadingNotificationItemUI", {420.f, 110.f}, {0.f, 0.f});
    // The item receives this group as its canvasGroup. With input switched off on it, a note
    // floating over a button does not swallow the press meant for that button.
    auto* group = rect->sceneObject().AddComponent<engine::ui::UIGroup>();
    group->interactable = false;
    group->blocksPointer = false;
    engine::ui::Text* text = kit::Label(*rect, "Text", "", {420.f, 110.f}, {0.f, 0.f}, 72.f, kNoteColor);
    text->raycastTarget = false;
    auto* item = rect->sceneObject().AddComponent<game::FadingNotificationItemUI>();
    item->text = text;
    item->canvasGroup = group;
    item->motionCurve = kNoteMotion;
    item->motionDuration = 1.f;
    return item;
  };
  return tmpl;
}

}  // namespace

game::FadingNotificationCreator* BuildFadingNotificationCreator(engine::Scene& scene, UIRect* itemContainer,
                                                                 game::GameManager* gameManager) {
  engine::ui::InstallWorldTextLayout();  // the coin tag of a note shows as the coin sprite
  auto* creator = scene.CreateObject("FadingNotificationCreator")->AddComponent<game::FadingNotificationCreator>();
  creator->canvasItemContainer = itemContainer;
  creator->hoverDistance = 1.6f;  // metres: a note rises about a runner's height
  creator->hoverDistanceUI = 120.f;
  creator->fadingNotificationItems = {WorldNoteTemplate(), UINoteTemplate()};
  // The manager gets a callback that holds the raw creator pointer, so the creator must outlive
  // every use of it. With a null manager nothing here arranges the call, and the caller has to run
  // Initialize on the returned creator.
  if (gameManager) gameManager->initializeFadingNotificationCreator = [creator] { creator->Initialize(); };
  return creator;
}

game::EvolveProgressUIPanel* BuildEvolveProgressPanel(UIRect& column, game::GameplayController& controller) {
  UIRect* root = kit::Panel(column, "EvolveProgressPanel");
  // Panel stretches its rect over the parent, so the anchors go back to the centre before a fixed
  // size is given. The centre then lands at 960 - 250 = 710, and the 130-high panel spans 645 to
  // 775 above the column's middle.
  root->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  root->SetSize({720.f, 130.f});
  root->anchoredPosition = {0.f, kTop - 250.f};
  root->sceneObject().GetComponent<engine::ui::UIGroup>()->blocksPointer = false;
  kit::Box(*root, "Track", {500.f, 56.f}, {0.f, 0.f}, {0.05f, 0.07f, 0.12f, 0.55f});
  // The null sprite keeps Dress from slicing the image, and the fill set below reveals it from the
  // left: a fillAmount of 0.5 shows 240 of the 480 units. The track behind leaves a rim of 10
  // units at each end.
  Image* bar = kit::Box(*root, "Bar", {480.f, 38.f}, {0.f, 0.f}, kit::kGreen, nullptr);
  bar->type = engine::ui::ImageType::Filled;
  bar->fillMethod = engine::ui::FillMethod::Horizontal;
  bar->fillOrigin = engine::ui::FillOrigin::Left;
  bar->fillAmount = 0.f;
  // The dark disc is made before the picture so that it lies underneath. A 124-wide disc at 300
  // begins 238 from the centre while the track runs to 250, so each disc covers 12 units of the
  // track's end.
  const auto icon = [&](const char* name, float x) {
    kit::Box(*root, std::string(name) + "Back", {124.f, 124.f}, {x, 0.f}, {0.05f, 0.07f, 0.12f, 0.7f}, "circle");
    return kit::Box(*root, name, {96.f, 96.f}, {x, 0.f}, kit::kWhite, nullptr);
  };
  Image* current = icon("CurrentEvolve", -300.f);
  Image* next = icon("NextEvolve", 300.f);
  next->color = {1.f, 1.f, 1.f, 0.6f};  // not reached yet
  auto* panel = root->sceneObject().AddComponent<game::EvolveProgressUIPanel>();
  panel->gameplayController = &controller;
  panel->currentEvolveImage = current;
  panel->nextEvolveImage = next;
  panel->evolveProgressBar = bar;
  panel->progressFillColor = kit::kGold;
  panel->shakeDuration = 0.25f;
  return panel;
}

void BuildDragTutorial(UIRect& panelRoot, game::UIPanel& panel, game::LevelManager& levels) {
  // Below the runner and the swords trailing behind it (so that neither is covered), the words on a
  // dark band to read over the road, the hand under them.
  UIRect* root = kit::Place(panelRoot, "DragTutorial", {900.f, 420.f}, {0.f, -700.f});
  auto* group = root->sceneObject().AddComponent<engine::ui::UIGroup>();
  group->blocksPointer = false;
  kit::Box(*root, "Band", {640.f, 120.f}, {0.f, 110.f}, kit::kDim);
  kit::Label(*root, "Words", "Drag to steer", {600.f, 110.f}, {0.f, 110.f}, 80.f, kit::kWhite)->raycastTarget = false;
  // The hand starts at the stage's origin, left of centre, and drags to the right.
  UIRect* stage = kit::Place(*root, "Hand", {10.f, 10.f}, {-220.f, -70.f});
  // The target is a child of the stage, so its 440 counts from there: in the tutorial's frame the
  // hand's path runs from -220 to 220, even about the middle.
  UIRect* right = kit::Place(*stage, "DropTarget", {10.f, 10.f}, {440.f, 0.f});
  Image* tap = kit::Box(*stage, "TapMark", {150.f, 150.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.5f}, "circle");
  Image* hand = kit::Box(*stage, "HandImage", {190.f, 190.f}, {0.f, 0.f}, kit::kWhite, "hand_open");
  auto* widget = stage->sceneObject().AddComponent<game::TutorialDragDropWidget>();
  widget->handImage = hand;
  widget->tapImage = tap;
  widget->dropTarget = right;
  // The presenter sits on the panel's root rather than on the tutorial it is given, so switching
  // the tutorial object off does not switch off the presenter too.
  auto* presenter = panelRoot.sceneObject().AddComponent<game::LevelTutorialPresenter>();
  presenter->panel = &panel;
  presenter->levelManager = &levels;
  presenter->tutorial = &root->sceneObject();
  presenter->animation = &stage->sceneObject();
}

// The layer covers the whole canvas, yet its images are not pointer targets because Box leaves
// blocking off; otherwise they would take presses from the buttons beneath. The click mark is made
// first so that it lies under the hands.
game::ImageCursorWidget* BuildCursorHand(UIRect& canvas) {
  UIRect* layer = engine::ui::CreateRect(canvas, "CursorHand");
  layer->SetStretch();
  Image* click = kit::Box(*layer, "Click", {160.f, 160.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.6f}, "circle");
  Image* open = kit::Box(*layer, "Open", {150.f, 150.f}, {0.f, 0.f}, kit::kWhite, "hand_open");
  Image* closed = kit::Box(*layer, "Closed", {150.f, 150.f}, {0.f, 0.f}, kit::kWhite, "hand_open");
  for (Image* image : {click, open, closed}) image->sceneObject().SetActive(false);  // until the flag says
  auto* widget = layer->sceneObject().AddComponent<game::ImageCursorWidget>();
  widget->cursorImageOpen = open;
  widget->cursorImageClosed = closed;
  widget->clickImage = click;
  widget->clickColor = {0.8f, 0.8f, 0.8f, 1.f};
  return widget;
}

}  // namespace content
