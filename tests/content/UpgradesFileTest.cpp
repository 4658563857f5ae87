/*
 * Checks how the upgrade item file is read: each test writes a JSON text to a temporary directory,
 * or takes the shipped file, reads it through content::ReadUpgradeItems and compares the items and
 * the collected problems with what the text should give. FileWith builds a valid text with one
 * field changed, so a reported problem can be traced to that field. Items from
 * game::MakeBuiltInUpgradeItems are the yardstick, because a value that cannot be used must leave
 * the built-in one in place. One test goes through LoadUpgradeItems instead, which takes no
 * problem list, and looks for its error in the log.
 */
#include "content/load/UpgradesFile.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/economy/UpgradeItems.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::UpgradeItemBase;
using Items = std::vector<std::shared_ptr<UpgradeItemBase>>;

// The reference points into an item owned by the list, so the list must outlive it. An unknown key
// throws, which fails the running test instead of handing back a dangling reference.
const UpgradeItemBase& Find(const Items& items, const std::string& key) {
  for (const auto& item : items)
    if (item->Key() == key) return *item;
  throw std::runtime_error("no item " + key);
}

// A whole valid file in which `key`'s object has `field` replaced by `value` (raw JSON; an empty
// value removes the field).
std::string FileWith(const std::string& key, const std::string& field, const std::string& value) {
  // Item names come from the built-in list, so the text holds each built-in item once, in that
  // order.
  std::string text = "{";
  const auto builtIns = game::MakeBuiltInUpgradeItems();
  for (std::size_t i = 0; i < builtIns.size(); ++i) {
    const std::string& name = builtIns[i]->Key();
    // Rebuilt for each item, so a replacement made for one key never leaks into the next. Values
    // are raw JSON, which is why texts carry their own escaped quotes.
    std::vector<std::pair<std::string, std::string>> fields = {
        {"Enabled", "true"},         {"Display", "\"OnStart\""},
        {"DisplayName", "\"Name\""},  {"Priority", "0"},
        {"BackgroundPrimaryColor", "[1, 0, 0, 1]"}, {"BackgroundSecondaryColor", "[0, 0, 1, 1]"},
        {"Icon", "\"\""},             {"Prices", "[5, 10]"},
        {"Effects", "[1, 2]"}};
    text += (i ? ", \"" : "\"") + name + "\": {";
    bool first = true;
    for (auto& [k, v] : fields) {
      // The value is pasted in unchecked, so it may be of the wrong type or even bring further
      // fields after a comma.
      if (name == key && k == field) v = value;
      if (v.empty()) continue;
      text += (first ? "\"" : ", \"") + k + "\": " + v;
      // Cleared only once a field is written: if the first field is removed, the next one still
      // starts without a comma.
      first = false;
    }
    text += "}";
  }
  return text + "}";
}

class UpgradesFile : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    const auto file = dir.path() / "upgrades.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Each call overwrites the same file.
    std::ofstream(file) << text;
    return file;
  }
  testing_support::TempDir dir;
};

TEST_F(UpgradesFile, TheShippedFileIsCompleteAndEveryTableUsable) {
  content::ConfigProblems problems(content::UpgradesPath());
  const Items items = content::ReadUpgradeItems(content::UpgradesPath(), problems);
  // Warnings count as well as errors: any problem at all in the shipped file fails the test, with
  // its printed line as the message.
  for (const auto& p : problems.All()) ADD_FAILURE() << problems.Line(p);
  ASSERT_EQ(items.size(), 5u);
  for (const auto& item : items) {
    EXPECT_FALSE(item->PricesProblem(item->Prices)) << item->Key();
    EXPECT_FALSE(item->EffectsProblem(item->Effects)) << item->Key();
    EXPECT_NE(item->DisplayName, "Item Name") << item->Key();
  }
  EXPECT_GT(Find(items, "IncomeUpgradeItem").Effects.front(), 0.f);
}

TEST_F(UpgradesFile, AGoodFileSetsEveryField) {
  const auto file = Write(FileWith("RateUpgradeItem", "Display", "\"OnEnd\""));
  content::ConfigProblems problems(file);
  const Items items = content::ReadUpgradeItems(file, problems);
  EXPECT_TRUE(problems.Empty());
  const UpgradeItemBase& rate = Find(items, "RateUpgradeItem");
  EXPECT_EQ(rate.Display, UpgradeItemBase::DisplayOrder::OnEnd);
  EXPECT_EQ(rate.DisplayName, "Name");
  EXPECT_EQ(rate.Priority, 0);
  EXPECT_EQ(rate.BackgroundPrimaryColor, engine::vec4(1, 0, 0, 1));
  EXPECT_EQ(rate.Prices, (std::vector<int>{5, 10}));
  EXPECT_EQ(rate.Effects, (std::vector<float>{1.f, 2.f}));
  // Only the rate item was given OnEnd; another item keeping OnStart shows that the values are not
  // mixed up between items.
  EXPECT_EQ(Find(items, "PowerUpgradeItem").Display, UpgradeItemBase::DisplayOrder::OnStart);
}

TEST_F(UpgradesFile, EachBadValueIsNamedByItsPointerAndTheBuiltInValueStays) {
  struct Case {
    std::string key, field, value, pointer, reason;
  };
  // A wrong type or range inside an array is reported at the element, as in /Prices/1 for 2.5. A
  // rule about the table's content is reported at the table itself, so [5, -1] gives /Prices and
  // names index 1 in the reason.
  const Case cases[] = {
      {"PowerUpgradeItem", "Prices", "[5, -1]", "/PowerUpgradeItem/Prices", "price 1 is negative"},
      {"PowerUpgradeItem", "Prices", "[]", "/PowerUpgradeItem/Prices", "the price table is empty"},
      {"RateUpgradeItem", "Prices", "[50, 20]", "/RateUpgradeItem/Prices", "the last step falls"},
      {"RateUpgradeItem", "Prices", "[5, 2.5]", "/RateUpgradeItem/Prices/1", "expected a whole number"},
      {"RangeUpgradeItem", "Effects", "\"3_4\"", "/RangeUpgradeItem/Effects", "expected an array"},
      {"RangeUpgradeItem", "Effects", "[]", "/RangeUpgradeItem/Effects", "the effect table is empty"},
      {"IncomeUpgradeItem", "Effects", "[0]", "/IncomeUpgradeItem/Effects", "income multiplier 0 is 0"},
      {"IncomeUpgradeItem", "Effects", "[1, -0.5]", "/IncomeUpgradeItem/Effects", "income multiplier 1 is -0.5"},
      {"IncomeUpgradeItem", "Effects", "[1.5, 1.2]", "/IncomeUpgradeItem/Effects", "the last step falls"},
      {"EvolveUpgradeItem", "Effects", "[-10]", "/EvolveUpgradeItem/Effects", "evolve effect 0 is negative"},
      {"EvolveUpgradeItem", "Display", "\"Sometimes\"", "/EvolveUpgradeItem/Display", "unknown display"},
      {"EvolveUpgradeItem", "Display", "1", "/EvolveUpgradeItem/Display", "expected a text"},
      {"PowerUpgradeItem", "Priority", "\"first\"", "/PowerUpgradeItem/Priority", "expected a whole number"},
      {"PowerUpgradeItem", "Enabled", "1", "/PowerUpgradeItem/Enabled", "expected true or false"},
      {"PowerUpgradeItem", "BackgroundPrimaryColor", "[2, 0, 0, 1]", "/PowerUpgradeItem/BackgroundPrimaryColor/0",
       "within 0..1, got 2"},
      {"PowerUpgradeItem", "BackgroundSecondaryColor", "[1, 0, 0]", "/PowerUpgradeItem/BackgroundSecondaryColor",
       "expected an array of 4 numbers"},
      {"RateUpgradeItem", "DisplayName", "7", "/RateUpgradeItem/DisplayName", "expected a text"},
  };
  const auto builtIns = game::MakeBuiltInUpgradeItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer + " = " + c.value);
    const auto file = Write(FileWith(c.key, c.field, c.value));
    content::ConfigProblems problems(file);
    const Items items = content::ReadUpgradeItems(file, problems);
    // Exactly one error, so a bad field neither hides nor triggers others. The assert also stops
    // the test before front() could be called on an empty list.
    ASSERT_EQ(problems.ErrorCount(), 1u);
    const auto& problem = problems.All().front();
    EXPECT_EQ(problem.pointer, c.pointer);
    EXPECT_NE(problem.reason.find(c.reason), std::string::npos) << problem.reason;
    EXPECT_NE(problems.Line(problem).find("upgrades.json: " + c.pointer), std::string::npos) << problems.Line(problem);
    // The field that was wrong keeps the item's built-in value; the rest of the file is still read.
    const UpgradeItemBase& read = Find(items, c.key);
    const UpgradeItemBase& builtIn = Find(builtIns, c.key);
    EXPECT_EQ(read.Prices, (c.field == "Prices" ? builtIn.Prices : std::vector<int>{5, 10}));
    EXPECT_EQ(read.Effects, (c.field == "Effects" ? builtIn.Effects : std::vector<float>{1.f, 2.f}));
    EXPECT_EQ(read.Priority, c.field == "Priority" ? builtIn.Priority : 0);
    // Needs no switch on the field: the file writes OnStart wherever Display is not the bad field,
    // so this also requires each item tested here to have OnStart built in.
    EXPECT_EQ(read.Display, builtIn.Display);
    EXPECT_EQ(read.DisplayName, c.field == "DisplayName" ? builtIn.DisplayName : "Name");
  }
}

TEST_F(UpgradesFile, MissingItemsAndUnreadableFilesGiveTheBuiltInItems) {
  struct Case {
    std::string text, pointer, reason;
  };
  // An empty pointer means the whole document, used when the text does not parse or its root is
  // not an object. In the third text only one item has the wrong type, so the pointer names it.
  const Case cases[] = {
      {"{\n  \"PowerUpgradeItem\": {\n  oops\n}", "", "line 3"},
      {"[1, 2]", "", "expected an object of upgrade items"},
      {R"({"PowerUpgradeItem": {}, "RateUpgradeItem": [], "RangeUpgradeItem": {}, "IncomeUpgradeItem": {}})",
       "/RateUpgradeItem", "expected an object"},
  };
  const auto builtIns = game::MakeBuiltInUpgradeItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto file = Write(c.text);
    content::ConfigProblems problems(file);
    const Items items = content::ReadUpgradeItems(file, problems);
    ASSERT_EQ(items.size(), 5u);
    const auto& all = problems.All();
    // Searches for the first error rather than taking the first entry, since warnings about
    // missing fields can come before it.
    const auto error = std::find_if(all.begin(), all.end(), [](const auto& p) { return p.level == engine::LogLevel::Error; });
    ASSERT_NE(error, all.end());
    EXPECT_EQ(error->pointer, c.pointer);
    EXPECT_NE(error->reason.find(c.reason), std::string::npos) << error->reason;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Compared index by index, so the order of the built-in list must survive too.
      EXPECT_EQ(items[i]->Key(), builtIns[i]->Key());
      EXPECT_EQ(items[i]->Prices, builtIns[i]->Prices);
      EXPECT_EQ(items[i]->Effects, builtIns[i]->Effects);
    }
  }
  // The third file also misses the evolve item altogether, and its empty items miss every field.
  const auto file = Write(cases[2].text);
  content::ConfigProblems problems(file);
  content::ReadUpgradeItems(file, problems);
  bool evolveMissing = false, warnedMissingField = false;
  for (const auto& p : problems.All()) {
    // A missing item is an error, while a missing field within a present item is only a warning.
    evolveMissing |= p.pointer == "/EvolveUpgradeItem" && p.level == engine::LogLevel::Error;
    warnedMissingField |= p.pointer == "/PowerUpgradeItem/Prices" && p.level == engine::LogLevel::Warning;
  }
  EXPECT_TRUE(evolveMissing);
  EXPECT_TRUE(warnedMissingField);

  // Must exist before the load, or the message about the absent file would not be captured.
  testing_support::LogCapture log;
  const Items none = content::LoadUpgradeItems(dir.path() / "nothing.json");
  EXPECT_EQ(none.size(), 5u);
  EXPECT_TRUE(log.Contains("nothing.json", engine::LogLevel::Error));
}

TEST_F(UpgradesFile, UnknownItemsAndFieldsAreWarnedAbout) {
  // The value closes the price array and adds a second, misspelled field, giving "Prices": [5,
  // 10], "Pricez": [1] in the power item.
  std::string text = FileWith("PowerUpgradeItem", "Prices", "[5, 10], \"Pricez\": [1]");
  // Position 1 is just after the opening brace, so the unknown item becomes the first in the file.
  text.insert(1, "\"LuckUpgradeItem\": {}, ");
  const auto file = Write(text);
  content::ConfigProblems problems(file);
  content::ReadUpgradeItems(file, problems);
  EXPECT_EQ(problems.ErrorCount(), 0u);
  std::vector<std::string> warned;
  for (const auto& p : problems.All()) warned.push_back(p.pointer);
  // The order matters: the unknown item is reported last although it stands first in the text,
  // after the problems within known items.
  EXPECT_EQ(warned, (std::vector<std::string>{"/PowerUpgradeItem/Pricez", "/LuckUpgradeItem"}));
}

}  // namespace
