// A replay file handed to --replay: read, never trusted.
#include <string>

#include "content/replay/ReplayFile.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  content::replay::Replay replay;
  std::string error;
  (void)content::replay::ReadReplay(fuzz::WriteInput(data, size, "run.replay"), replay, error);
  return 0;
}
