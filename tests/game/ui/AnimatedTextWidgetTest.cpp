/*
 * Steps a typewriter text frame by frame and compares what it shows with a timetable of one
 * character per 0.1 s. The fixture builds the text and its widget, and Record keeps one string per
 * frame so that exact moments can be checked afterwards. One test covers endless looping, the
 * other a single delayed round and a restart.
 */
#include "game/ui/AnimatedTextWidget.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/game/ui/WidgetFixture.h"

namespace {

class Typewriter : public widget_testing::WidgetFixture {
 protected:
  game::AnimatedTextWidget* Make(const std::string& content, bool loop, float startDelay = 0.f) {
    engine::Scene::BuildScope build(scene);
    engine::ui::UIRect* rect = engine::ui::CreateRect(*canvas, "Text", glm::vec2(600.f, 100.f));
    text = rect->sceneObject().AddComponent<engine::ui::Text>();
    // The content goes in before the widget is added, because the widget takes its fullText from
    // the text component and then blanks what is shown.
    text->SetText(content);
    auto* widget = rect->sceneObject().AddComponent<game::AnimatedTextWidget>();
    widget->loop = loop;
    widget->startDelay = startDelay;
    return widget;
  }
  // What the text shows at the end of each of `frames` frames.
  std::vector<std::string> Record(int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      // The step comes before the reading, so index i holds the end of frame i + 1: shown[5] is
      // frame 6, at 6 / 60 = 0.1 s.
      Step();
      shown.push_back(text->GetText());
    }
    return shown;
  }
  engine::ui::Text* text = nullptr;
};

TEST_F(Typewriter, TenCharactersTypeOutInOneSecondAndLoopRaisingFinishedEachTime) {
  // Created and enabled at game time 0; frame n ends at n / 60 s.
  game::AnimatedTextWidget* widget = Make("0123456789", true);
  EXPECT_EQ(widget->fullText, "0123456789");
  EXPECT_EQ(text->GetText(), "");
  int finished = 0;
  auto sub = widget->OnAnimationFinished.Subscribe([&] { ++finished; });

  const std::vector<std::string> shown = Record(140);
  EXPECT_EQ(shown[4], "") << "at 0.083 s";
  EXPECT_EQ(shown[5], "0") << "from 0.1 s";
  EXPECT_EQ(shown[11], "01") << "from 0.2 s";
  // Frame 59 ends at 0.983 s, one frame before the tenth character is due.
  EXPECT_EQ(shown[58], "012345678");
  EXPECT_EQ(shown[59], "0123456789") << "complete from 1.0 s";
  EXPECT_EQ(shown[64], "0123456789");
  EXPECT_EQ(shown[65], "") << "finished at 1.1 s and started again";
  // The 140 frames cover 2.33 s, which takes in the second finish but not a third at 3.3 s.
  EXPECT_EQ(finished, 2) << "once per round: at 1.1 s and 2.2 s";
  EXPECT_GE(widget->animationStartTime, 0.f);
}

TEST_F(Typewriter, WithoutLoopItStopsAfterOneRoundAndStartAnimationRunsItAgain) {
  game::AnimatedTextWidget* widget = Make("abc", false, 0.5f);
  int finished = 0;
  auto sub = widget->OnAnimationFinished.Subscribe([&] { ++finished; });
  const std::vector<std::string> shown = Record(120);
  EXPECT_EQ(shown[34], "") << "the start delay";
  EXPECT_EQ(shown[35], "a") << "from 0.6 s";
  EXPECT_EQ(finished, 1);
  // A negative start time marks a stopped animation, while the looping test above expects zero or
  // more.
  EXPECT_LT(widget->animationStartTime, 0.f);
  EXPECT_EQ(text->GetText(), "abc") << "a stopped text keeps what it showed";

  widget->StartAnimation();
  EXPECT_EQ(text->GetText(), "");
  // The start delay applies again: 38 frames are 0.633 s, after the "a" at 0.6 s and before the
  // "b" at 0.7 s.
  Record(38);
  EXPECT_EQ(text->GetText(), "a");
}

}  // namespace
