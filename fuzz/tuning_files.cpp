// A tuning file (content/data/config/*.json) read by every tuning reader: each must refuse what is
// not its own shape with problems, never crash on it.
#include "content/load/AudioConfigsFile.h"
#include "content/load/CameraShakeConfigsFile.h"
#include "content/load/GameConfigsFile.h"
#include "content/load/MarketingConfigsFile.h"
#include "content/load/UpgradesFile.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzz::WriteInput(data, size, "tuning.json");
  const auto read = [&](auto reader) {
    content::ConfigProblems problems(file);
    auto result = reader(file, problems);
    for (const content::ConfigProblem& problem : problems.All()) (void)problems.Line(problem);
    return result;
  };
  read(content::ReadGameConfigs);
  read(content::ReadUpgradeItems);
  read(content::ReadAudioConfigs);
  read(content::ReadCameraShakeConfigs);
  read(content::ReadMarketingConfigs);
  return 0;
}
