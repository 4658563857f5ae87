/*
 * Registers a few small types under text names and checks that they can be looked up by base type
 * and built by name. The registrars are constants at namespace scope, so the registry is filled
 * before the tests that share it run, and the order of those constants is part of what the tests
 * expect. Lookups turn base type ids into registered entries. Creation takes a name and
 * constructor arguments, and gives a smart pointer to the requested type, or null.
 */
#include "game/core/config/ReflectionUtilities.h"

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

using game::ReflectionUtilities;

namespace {

struct ShapeBase {
  virtual ~ShapeBase() = default;
  virtual int Sides() const = 0;
};
struct Triangle final : ShapeBase {
  int Sides() const override { return 3; }
};
struct Square final : ShapeBase {
  explicit Square(int scale = 1) : scale(scale) {}
  int Sides() const override { return 4 * scale; }
  int scale;
};
struct OfferBase {
  virtual ~OfferBase() = default;
};
struct SomeOffer final : OfferBase {
  SomeOffer(int* a, const char* b) : a(a), b(b) {}
  int* a;
  const char* b;
};

// A deeper hierarchy: RaceCar -> Car -> Vehicle, and RaceCar -> Sponsor first, so that its Car part
// does not start at the object's address.
struct Vehicle {
  virtual ~Vehicle() = default;
  virtual int Wheels() const = 0;
};
struct Car : Vehicle {
  int Wheels() const override { return 4; }
};
struct Sponsor {
  virtual ~Sponsor() = default;
  int sponsorId = 42;
};
struct RaceCar final : Sponsor, Car {
  explicit RaceCar(int number = 7) : number(number) {}
  int number;
};

// Objects at namespace scope in one source file are initialised from top to bottom, so moving
// these lines changes the order the lookup tests expect.
const game::TypeRegistrar<Triangle, ShapeBase> kTriangle("test.Triangle");
const game::TypeRegistrar<Square, ShapeBase> kSquare("test.Square");
// The same name and base with another parameter list adds a constructor to test.Square, not a
// second type: a lookup for ShapeBase still lists it once.
const game::TypeRegistrar<Square, ShapeBase, int> kSquareScaled("test.Square");
const game::TypeRegistrar<SomeOffer, OfferBase, int*, const char*> kOffer("test.SomeOffer");
const game::TypeRegistrar<RaceCar, Car> kRaceCar("test.RaceCar");
const game::TypeRegistrar<RaceCar, Car, int> kRaceCarNumbered("test.RaceCar");
// Another base for the same name makes an entry of its own, so asking for Vehicle and Sponsor
// together lists test.RaceCar twice.
const game::TypeRegistrar<RaceCar, Sponsor> kRaceCarSponsored("test.RaceCar");
const game::TypeRegistrar<Car, Vehicle> kCar("test.Car");

// Keeps order and duplicates, since the tests compare both.
std::vector<std::string> Names(const std::vector<const game::RegisteredType*>& types) {
  std::vector<std::string> out;
  for (auto* t : types) out.push_back(t->fullName);
  return out;
}

TEST(ReflectionUtilities, DerivedTypesInRegistrationOrder) {
  EXPECT_EQ(Names(ReflectionUtilities::FindDerivedTypes(typeid(ShapeBase))),
            (std::vector<std::string>{"test.Triangle", "test.Square"}));
  // OfferBase is asked for first, yet SomeOffer comes last: the result follows registration, not
  // the order of the bases passed in.
  EXPECT_EQ(Names(ReflectionUtilities::GetInheritedClassTypes({typeid(OfferBase), typeid(ShapeBase)})),
            (std::vector<std::string>{"test.Triangle", "test.Square", "test.SomeOffer"}));
}

TEST(ReflectionUtilities, LookupsFollowTheClassHierarchy) {
  // No registrar names RaceCar together with Vehicle, so the match has to come through Car, which
  // is registered under Vehicle.
  EXPECT_EQ(Names(ReflectionUtilities::FindDerivedTypes(typeid(Vehicle))),
            (std::vector<std::string>{"test.RaceCar", "test.Car"}));
  EXPECT_EQ(Names(ReflectionUtilities::FindDerivedTypes(typeid(Car))), (std::vector<std::string>{"test.RaceCar"}));
  EXPECT_EQ(Names(ReflectionUtilities::GetInheritedClassTypes({typeid(Vehicle), typeid(Sponsor)})),
            (std::vector<std::string>{"test.RaceCar", "test.RaceCar", "test.Car"}));
}

TEST(ReflectionUtilities, CreatesAsTheConcreteTypeOrAnyOfItsBases) {
  auto asItself = ReflectionUtilities::CreateInstanceFromTypeName<RaceCar>("test.RaceCar");
  ASSERT_NE(asItself, nullptr);
  EXPECT_EQ(asItself->number, 7);
  // The extra 3 picks the registration that takes an int; without it the default number 7 is used,
  // as above.
  auto asBase = ReflectionUtilities::CreateInstanceFromTypeName<Car>("test.RaceCar", 3);
  ASSERT_NE(asBase, nullptr);
  // A dynamic_cast to a reference throws on a wrong type, so this also proves that the whole
  // object is a RaceCar.
  EXPECT_EQ(dynamic_cast<RaceCar&>(*asBase).number, 3);
  // Through the grand-base and the second base: each pointer lands on its own part of the object.
  auto asGrandBase = ReflectionUtilities::CreateInstanceFromTypeName<Vehicle>("test.RaceCar", 5);
  ASSERT_NE(asGrandBase, nullptr);
  EXPECT_EQ(asGrandBase->Wheels(), 4);
  EXPECT_EQ(dynamic_cast<RaceCar&>(*asGrandBase).number, 5);
  auto asSponsor = ReflectionUtilities::CreateInstanceFromTypeName<Sponsor>("test.RaceCar");
  ASSERT_NE(asSponsor, nullptr);
  EXPECT_EQ(asSponsor->sponsorId, 42);
  EXPECT_EQ(dynamic_cast<RaceCar&>(*asSponsor).number, 7);

  testing_support::LogCapture log;
  EXPECT_EQ(ReflectionUtilities::CreateInstanceFromTypeName<RaceCar>("test.Car"), nullptr);  // a base is no subclass
  EXPECT_TRUE(log.Contains("is not of the requested type", engine::LogLevel::Error));
}

TEST(ReflectionUtilities, CreatesByNameWithTheFittingConstructor) {
  EXPECT_EQ(ReflectionUtilities::CreateInstanceFromTypeName<ShapeBase>("test.Triangle")->Sides(), 3);
  EXPECT_EQ(ReflectionUtilities::CreateInstanceFromTypeName<ShapeBase>("test.Square")->Sides(), 4);
  EXPECT_EQ(ReflectionUtilities::CreateInstanceFromTypeName<ShapeBase>("test.Square", 3)->Sides(), 12);
  int value = 0;
  // The argument types must fit the registered int* and const char*, so the literal has to be
  // matched as a pointer, not as an array of two chars.
  auto offer = ReflectionUtilities::CreateInstanceFromTypeName<OfferBase>("test.SomeOffer", &value, "b");
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(static_cast<SomeOffer*>(offer.get())->a, &value);
}

TEST(ReflectionUtilities, MissingNamesGiveNothingAndMisfitsAreErrors) {
  testing_support::LogCapture log;
  EXPECT_EQ(ReflectionUtilities::CreateInstanceFromTypeName<ShapeBase>(""), nullptr);
  EXPECT_EQ(ReflectionUtilities::CreateInstanceFromTypeName<ShapeBase>("test.Circle"), nullptr);
  // Must stay ahead of the misfits below, which write errors to the same capture: an empty or
  // unknown name gives null without an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(ReflectionUtilities::CreateInstanceFromTypeName<OfferBase>("test.Triangle"), nullptr);
  EXPECT_TRUE(log.Contains("is not of the requested type", engine::LogLevel::Error));
  // Triangle is registered with a constructor without parameters only, so the 5 fits nothing.
  EXPECT_EQ(ReflectionUtilities::CreateInstanceFromTypeName<ShapeBase>("test.Triangle", 5), nullptr);
  EXPECT_TRUE(log.Contains("has no constructor for these parameters", engine::LogLevel::Error));
}

}  // namespace
