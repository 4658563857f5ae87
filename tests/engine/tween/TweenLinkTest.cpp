// Tweens bound to their object's disabling or destruction.
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {

class TweenLinkTest : public TweenFixture {};

// Destroy leaves the object to be removed by the scene's next step, while DestroyNow removes it
// during the call. The table needs both, since completing on destroy gives different results for
// them.
enum class Happens { Disable, Destroy, DestroyNow };

struct LinkCase {
  const char* name;
  tween::LinkBehaviour behaviour;
  Happens happens;
  bool completes;  // OnComplete and OnKill ran, the value reached its end
  bool dies;       // the tween is gone afterwards
};

}  // namespace

TEST_F(TweenLinkTest, EachBehaviourKillsOrCompletesOnItsEvent) {
  using B = tween::LinkBehaviour;
  // Completing needs an owner that still exists when the tween is stepped. An owner already gone,
  // or one destroyed under a behaviour that completes on disable, just ends the tween without
  // callbacks.
  const LinkCase cases[] = {
      {"kill on destroy, disabled", B::KillOnDestroy, Happens::Disable, false, false},
      {"kill on destroy, destroyed", B::KillOnDestroy, Happens::Destroy, false, true},
      {"complete on destroy, destroyed", B::CompleteOnDestroy, Happens::Destroy, true, true},
      {"complete on destroy, already gone", B::CompleteOnDestroy, Happens::DestroyNow, false, true},
      {"complete on destroy, disabled", B::CompleteOnDestroy, Happens::Disable, false, false},
      {"kill on disable, disabled", B::KillOnDisable, Happens::Disable, false, true},
      {"kill on disable, destroyed", B::KillOnDisable, Happens::Destroy, false, true},
      {"complete on disable, disabled", B::CompleteOnDisable, Happens::Disable, true, true},
      {"complete on disable, destroyed", B::CompleteOnDisable, Happens::Destroy, false, true},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* owner = scene.CreateObject("owner");
    float value = 0.f;
    events.clear();
    tween::Tween t = tween::To([&] { return value; }, [&](float v) { value = v; }, 10.f, 2.f)
                         .SetEase(Ease::Linear)
                         .SetLink(owner, c.behaviour)
                         .OnComplete([this] { events.push_back("complete"); })
                         .OnKill([this] { events.push_back("kill"); });
    Frames(2);
    // Half a second of 2 s towards 10, so 2.5: far enough from both ends to tell stopping from
    // completing.
    const float midway = value;
    switch (c.happens) {
      case Happens::Disable: owner->SetActive(false); break;
      case Happens::Destroy: scene.Destroy(owner); break;
      case Happens::DestroyNow: scene.DestroyNow(owner); break;
    }
    // The link takes effect in this frame, not inside the calls above.
    Frames(1);
    EXPECT_EQ(t.IsActive(), !c.dies);
    if (c.completes) {
      EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
      EXPECT_FLOAT_EQ(value, 10.f);
    } else {
      EXPECT_TRUE(events.empty());
      // A kept tween on a disabled object goes on; a killed one stays where it was.
      if (c.dies) {
        EXPECT_FLOAT_EQ(value, midway);
      }
    }
    // A surviving tween still refers to the local value, so it has to go before this round ends.
    // Its kill event is cleared at the start of the next round.
    t.Kill();
    // A disabled owner still exists; the other two events have already removed theirs.
    if (c.happens == Happens::Disable) scene.DestroyNow(owner);
    Frames(1);
  }
}

TEST_F(TweenLinkTest, TweenMadeForAnInactiveObjectWithKillOnDisableNeverPlays) {
  object->SetActive(false);
  tween::Tween t = tween::MoveX(transform, 5.f, 1.f).SetLink(object, tween::LinkBehaviour::KillOnDisable).OnUpdate(Mark("u"));
  Frames(1);
  // The object was inactive before the link was made, so no change of state happens. The state
  // itself has to be enough to kill the tween before it writes or reports anything.
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(transform.Position().x, 0.f);
}
