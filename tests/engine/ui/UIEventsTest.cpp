// Pointer routing: topmost target, blocking, pointer-over-UI, clicks, states and toggles.
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace engine::ui;
using ui_test::RectOf;
using glm::vec2;

// Canvas (x, y) in units to window pixels at 540x960.
vec2 Px(float x, float y) { return {270.f + x * 0.5f, 480.f - y * 0.5f}; }

class UIEventsTest : public ui_test::UiFixture {
 protected:
  void Clicks(Button* b) { subs.Add(b->onClick.Subscribe([this, b] { clicked.push_back(b); })); }
  std::vector<Button*> clicked;
  engine::SubscriptionBag subs;
};

TEST_F(UIEventsTest, TopmostTargetWinsAndGroupsCanLetPressesThrough) {
  Image* back = AddImage("Back", {0, 0}, {600, 600});
  Image* child = AddImage("Child", {0, 0}, {200, 200}, RectOf(back));
  Image* later = AddImage("LaterSibling", {250, 0}, {200, 200});  // overlaps Back's right edge
  ui->Layout();
  EXPECT_EQ(ui->Raycast(Px(0, 0)), child) << "a child is drawn over its parent";
  EXPECT_EQ(ui->Raycast(Px(280, 0)), later) << "a later sibling is drawn over an earlier one";
  EXPECT_EQ(ui->Raycast(Px(-200, 0)), back);
  EXPECT_EQ(ui->Raycast(Px(500, 800)), nullptr);

  child->raycastTarget = false;
  ui->Layout();
  EXPECT_EQ(ui->Raycast(Px(0, 0)), back);

  auto* group = back->sceneObject().AddComponent<UIGroup>();
  group->blocksPointer = false;  // lets presses through the whole subtree
  ui->Layout();
  EXPECT_EQ(ui->Raycast(Px(0, 0)), nullptr);
  EXPECT_EQ(ui->Raycast(Px(280, 0)), later);

  group->blocksPointer = true;
  group->alpha = 0.f;  // invisible but still blocking, as a panel that is fading
  ui->Layout();
  EXPECT_EQ(ui->Raycast(Px(0, 0)), back);

  later->sceneObject().SetActive(false);
  ui->Layout();
  EXPECT_EQ(ui->Raycast(Px(280, 0)), back);
}

TEST_F(UIEventsTest, CanvasWithoutARectSaysSoOnce) {
  scene.CreateObject("Bare")->AddComponent<Canvas>();
  ui->Layout();
  ui->Layout();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("Canvas 'Bare' has no UIRect"));
}

TEST_F(UIEventsTest, HigherSortOrderCanvasIsOnTop) {
  UIRect* top = CreateCanvas(scene, "Top", CanvasMode::Screen, 5);
  Image* high = AddImage("High", {0, 0}, {100, 100}, top);
  AddImage("Low", {0, 0}, {100, 100});  // on the default canvas, sort order 0, made later
  ui->Layout();
  EXPECT_EQ(ui->Raycast(Px(0, 0)), high);
}

TEST_F(UIEventsTest, PointerOverUIForTheMouseAndForTouchZero) {
  AddImage("Panel", {0, 0}, {200, 200});
  ui->Layout();
  ui->ProcessPointer({true, Px(0, 0), false, false, false}, {});
  EXPECT_TRUE(ui->IsPointerOverUI());
  ui->ProcessPointer({true, Px(400, 400), false, false, false}, {});
  EXPECT_FALSE(ui->IsPointerOverUI());
  ui->ProcessPointer({true, Px(400, 400), false, false, false}, {true, Px(10, 10)});
  EXPECT_TRUE(ui->IsPointerOverUI()) << "touch 0 over the panel";
}

TEST_F(UIEventsTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  Button* a = AddButton("A", {-200, 0}, {200, 100});
  Button* b = AddButton("B", {200, 0}, {200, 100});
  Clicks(a);
  Clicks(b);

  Click(Px(-200, 0));
  EXPECT_EQ(clicked, std::vector<Button*>{a});

  clicked.clear();
  Press(Px(-200, 0));
  Release(Px(200, 0));  // released over another button
  Press(Px(0, 300));
  Release(Px(200, 0));  // pressed over nothing
  Press(Px(-200, 0));
  Release(Px(0, 300));  // released outside
  EXPECT_TRUE(clicked.empty());

  // Leaving and coming back before the release still clicks; the state follows the pointer.
  Press(Px(-200, 0));
  EXPECT_EQ(a->State(), SelectionState::Pressed);
  Hold(Px(0, 300));
  EXPECT_EQ(a->State(), SelectionState::Normal);
  Hold(Px(-190, 10));
  EXPECT_EQ(a->State(), SelectionState::Pressed);
  Release(Px(-190, 10));
  EXPECT_EQ(clicked, std::vector<Button*>{a});
  EXPECT_EQ(a->State(), SelectionState::Normal);
}

TEST_F(UIEventsTest, NonInteractableButtonsSwallowPressesWithoutClicking) {
  Button* under = AddButton("Under", {0, 0}, {400, 400});
  Button* over = AddButton("Over", {0, 0}, {200, 200}, RectOf(under));
  Clicks(under);
  Clicks(over);
  over->SetInteractable(false);
  Click(Px(0, 0));
  EXPECT_TRUE(clicked.empty()) << "the press stops at the disabled button";
  EXPECT_EQ(over->State(), SelectionState::Disabled);

  // A non-interactable group above disables its buttons the same way.
  over->SetInteractable(true);
  auto* group = under->sceneObject().AddComponent<UIGroup>();
  group->interactable = false;
  Click(Px(0, 0));
  EXPECT_TRUE(clicked.empty());
  EXPECT_FALSE(over->IsInteractable());
  EXPECT_EQ(under->State(), SelectionState::Disabled);

  group->interactable = true;
  Click(Px(0, 0));
  EXPECT_EQ(clicked, std::vector<Button*>{over});
  // A button that turns non-interactable between press and release does not click.
  Press(Px(150, 150));
  under->SetInteractable(false);
  Release(Px(150, 150));
  EXPECT_EQ(clicked, std::vector<Button*>{over});
}

TEST_F(UIEventsTest, ColourTintAndTransitionHookFollowTheState) {
  Button* b = AddButton("B", {0, 0}, {200, 100});
  std::vector<std::pair<SelectionState, bool>> seen;
  b->onTransition = [&](SelectionState s, bool instant) { seen.push_back({s, instant}); };
  auto* image = b->GetComponent<Image>();
  Press(Px(0, 0));
  EXPECT_FLOAT_EQ(image->Tint().r, b->colors.pressed.r);
  EXPECT_FLOAT_EQ(image->Color().r, 1.f) << "the tint leaves the colour alone";
  Release(Px(0, 0));
  b->SetInteractable(false);
  Hold(Px(0, 0));
  EXPECT_FLOAT_EQ(image->Tint().a, b->colors.disabled.a);
  const std::vector<std::pair<SelectionState, bool>> expected = {
      {SelectionState::Pressed, true}, {SelectionState::Normal, false}, {SelectionState::Disabled, false}};
  EXPECT_EQ(seen, expected);

  // Sprite swap shows the pressed sprite and puts the normal one back.
  b->SetInteractable(true);
  b->transition = Transition::SpriteSwap;
  image->SetSprite("rounded_rect");
  b->pressedSprite = SpriteAtlas::Default().Find("circle");
  Press(Px(0, 0));
  EXPECT_EQ(image->sprite, b->pressedSprite);
  Release(Px(0, 0));
  EXPECT_EQ(image->sprite, SpriteAtlas::Default().Find("rounded_rect"));
}

// A selected toggle shows its selected-state sprite; a press on another selectable ends the selection
// and the toggle's own sprite comes back.
TEST_F(UIEventsTest, SelectedToggleShowsItsSelectedSprite) {
  Image* box = AddImage("Toggle", {0, 0}, {100, 100});
  box->SetSprite("rounded_rect");
  auto* toggle = box->sceneObject().AddComponent<Toggle>();
  toggle->transition = Transition::SpriteSwap;
  toggle->selectedSprite = SpriteAtlas::Default().Find("circle");
  Button* other = AddButton("Other", {300, 0}, {100, 100});
  Hold(Px(500, 500));
  EXPECT_EQ(toggle->State(), SelectionState::Normal);
  toggle->Select();
  EXPECT_TRUE(toggle->IsSelected());
  Hold(Px(500, 500));
  EXPECT_EQ(toggle->State(), SelectionState::Selected);
  EXPECT_EQ(box->sprite, toggle->selectedSprite);
  Press(Px(300, 0));
  EXPECT_FALSE(toggle->IsSelected());
  EXPECT_EQ(toggle->State(), SelectionState::Normal);
  EXPECT_EQ(box->sprite, SpriteAtlas::Default().Find("rounded_rect"));
  EXPECT_EQ(other->State(), SelectionState::Pressed);
}

TEST_F(UIEventsTest, ToggleFlipsOnClickAndReportsChanges) {
  Image* box = AddImage("Toggle", {0, 0}, {100, 100});
  auto* toggle = box->sceneObject().AddComponent<Toggle>();
  Image* check = AddImage("Check", {0, 0}, {60, 60}, RectOf(box));
  check->raycastTarget = false;
  toggle->graphic = check;
  std::vector<bool> values;
  auto sub = toggle->onValueChanged.Subscribe([&](bool v) { values.push_back(v); });

  Click(Px(0, 0));
  Click(Px(0, 0));
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  toggle->SetIsOn(false);  // no change, no event
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(values.size(), 2u);
  ui->Layout();
  ui->ProcessPointer({}, {});
  EXPECT_FLOAT_EQ(check->Tint().a, 1.f) << "the on graphic shows while on";
  toggle->SetIsOn(false);
  ui->ProcessPointer({}, {});
  EXPECT_FLOAT_EQ(check->Tint().a, 0.f);
  EXPECT_EQ(values.back(), false);
}

TEST_F(UIEventsTest, ClickHandlerMayDestroyItsButton) {
  Button* b = AddButton("B", {0, 0}, {200, 100});
  auto sub = b->onClick.Subscribe([&] { scene.DestroyNow(&b->sceneObject()); });
  Click(Px(0, 0));
  Step(1);
  EXPECT_EQ(scene.FindObject("B"), nullptr);
  Click(Px(0, 0));  // nothing left to press
  EXPECT_EQ(ui->Raycast(Px(0, 0)), nullptr);
}

// Hits follow the parents' rotation and scale: a corner child of a turned, doubled panel is hit
// where it is drawn, and over the parent it is on top of it.
TEST_F(UIEventsTest, HitsFollowRotatedAndScaledParents) {
  Image* panel = AddImage("Panel", {0, 0}, {200, 100});
  panel->transform().SetLocalEulerAngles({0, 0, 90});
  panel->transform().SetLocalScale({2, 2, 1});
  Image* corner = AddImage("Corner", {0, 0}, {20, 20}, RectOf(panel));
  RectOf(corner)->SetAnchors({1, 1}, {1, 1});
  RectOf(corner)->pivot = {1, 1};
  ui->Layout();
  // Local [80,100]x[30,50], doubled, then a quarter turn: canvas [-100,-60]x[160,200].
  EXPECT_EQ(ui->Raycast(Px(-80, 180)), corner);
  EXPECT_EQ(ui->Raycast(Px(-80, -180)), panel);
  EXPECT_EQ(ui->Raycast(Px(180, 80)), nullptr) << "where the corner would be unturned";
}

// A transition hook runs while the routing walks the selectables: destroying another button there
// (or between the layout and the routing) leaves nothing dangling.
TEST_F(UIEventsTest, TransitionHookMayDestroyAnotherButton) {
  Button* a = AddButton("A", {-200, 0}, {200, 100});
  Button* b = AddButton("B", {200, 0}, {200, 100});
  Clicks(a);
  a->onTransition = [&](SelectionState state, bool) {
    if (state == SelectionState::Pressed && scene.FindObject("B")) scene.DestroyNow(&b->sceneObject());
  };
  Click(Px(-200, 0));
  EXPECT_EQ(clicked, std::vector<Button*>{a});
  EXPECT_EQ(scene.FindObject("B"), nullptr);

  // The button being clicked destroyed by a hook on its release: no click, no crash.
  Button* d = AddButton("D", {200, 0}, {200, 100});
  Clicks(d);
  Press(Px(200, 0));
  a->SetInteractable(false);  // A changes state in the same pass as D's release, before D's click
  a->onTransition = [&](SelectionState state, bool) {
    if (state == SelectionState::Disabled && scene.FindObject("D")) scene.DestroyNow(&d->sceneObject());
  };
  Release(Px(200, 0));
  EXPECT_EQ(clicked, std::vector<Button*>{a});
  EXPECT_EQ(scene.FindObject("D"), nullptr);

  Button* c = AddButton("C", {200, 0}, {200, 100});
  ui->Layout();
  scene.DestroyNow(&c->sceneObject());
  ui->ProcessPointer({true, Px(200, 0), true, true, false}, {});
  EXPECT_EQ(ui->Pressed(), nullptr);
}

// The whole frame: scripted input, the input phase, the UI's routing, then the components' Update.
class PointerProbe final : public engine::Component {
 public:
  void Update() override { overUI.push_back(engine::Input::IsPointerOverUI()); }
  std::vector<bool> overUI;
};

TEST_F(UIEventsTest, ScriptedTapClicksAndComponentsSeePointerOverUIInTheSameFrame) {
  engine::Input::Reset();
  auto* input = engine::InputSystem::Install(scene);
  // The UI system was installed first; it still routes after the input phase.
  auto* script = input->AddSource(std::make_unique<engine::ScriptedInput>());
  script->Tap(2, Px(0, 0)).Tap(4, Px(400, 0));
  Button* b = AddButton("B", {0, 0}, {200, 100});
  Clicks(b);
  auto* probe = scene.CreateObject("Probe")->AddComponent<PointerProbe>();
  Step(5);
  EXPECT_EQ(clicked.size(), 1u);
  ASSERT_EQ(probe->overUI.size(), 5u);
  EXPECT_TRUE(probe->overUI[1]) << "frame 2: pressed over the button";
  EXPECT_FALSE(probe->overUI[3]) << "frame 4: pressed over the game view";
  engine::Input::Reset();
}

TEST_F(UIEventsTest, FingersGetTheirOwnPointerOverUIAnswers) {
  engine::Input::Reset();
  auto* input = engine::InputSystem::Install(scene);
  auto* script = input->AddSource(std::make_unique<engine::ScriptedInput>());
  script->TouchBegin(1, 7, Px(0, 0)).TouchBegin(2, 8, Px(400, 400));
  AddButton("B", {0, 0}, {200, 100});
  Step(2);
  ASSERT_EQ(engine::Input::TouchCount(), 2);
  const engine::Touch& first = engine::Input::GetTouch(0);
  const engine::Touch& second = engine::Input::GetTouch(1);
  EXPECT_TRUE(engine::Input::IsPointerOverUI(first.id));
  EXPECT_FALSE(engine::Input::IsPointerOverUI(second.id));
  EXPECT_TRUE(engine::Input::IsPointerOverUI()) << "touch 0 is over the button";
  engine::Input::Reset();
}

}  // namespace
