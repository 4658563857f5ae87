#pragma once
// Comparisons shared by the tests.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

namespace testing_support {

// Each component within `eps`.
inline void ExpectVecNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x of (" << a.x << ", " << a.y << ", " << a.z << ")";
  EXPECT_NEAR(a.y, b.y, eps) << "y of (" << a.x << ", " << a.y << ", " << a.z << ")";
  EXPECT_NEAR(a.z, b.z, eps) << "z of (" << a.x << ", " << a.y << ", " << a.z << ")";
}

}  // namespace testing_support
