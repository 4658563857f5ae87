#include "content/demo/UiDemo.h"

namespace content {

// Filled in with the UI toolkit's widgets; the scene part of the demo stands without it.
void BuildUiDemo(engine::Scene& /*scene*/) {}

}  // namespace content
