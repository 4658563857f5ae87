#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

struct Icon {
  int index = 0;
};
struct Size {
  float length = 0.f;
};

class TemplateTest : public testing_support::SceneFixture {};

TEST_F(TemplateTest, DataIsReadWithoutSpawningAndOnlyAsItsOwnType) {
  int built = 0;
  Template<SceneObject> tmpl{"sword", [&built](Scene& s, SceneObject* parent) {
                               ++built;
                               return s.CreateObject("sword", parent);
                             }};
  EXPECT_EQ(tmpl.Data<Icon>(), nullptr);
  tmpl.data = TemplateData::Of(Icon{7});
  ASSERT_NE(tmpl.Data<Icon>(), nullptr);
  EXPECT_EQ(tmpl.Data<Icon>()->index, 7);
  EXPECT_EQ(tmpl.Data<Size>(), nullptr);
  EXPECT_EQ(built, 0);

  // Copies share the record; a copy given a new record leaves the original alone.
  Template<SceneObject> copy = tmpl;
  EXPECT_EQ(copy.Data<Icon>(), tmpl.Data<Icon>());
  copy.data = TemplateData::Of(Size{2.5f});
  EXPECT_EQ(copy.Data<Icon>(), nullptr);
  EXPECT_FLOAT_EQ(copy.Data<Size>()->length, 2.5f);
  EXPECT_EQ(tmpl.Data<Icon>()->index, 7);

  // A template with data but no factory still spawns nothing.
  Template<SceneObject> dataOnly{"icon only", {}, TemplateData::Of(Icon{1})};
  EXPECT_EQ(dataOnly.Data<Icon>()->index, 1);
  EXPECT_FALSE(dataOnly);
}

}  // namespace
