#pragma once
// TurretVisualLevel: which look every turret of a level shows, from the player's fire-rate progress.
//
// ratio = (rate upgrade effect + the main gun's rate percent) / GunStatMaxPercent; the level is the
// number of leading entries of TurretVisualLevelRatioProgress that the ratio reaches (ratio >=
// entry), counting up to the first entry above it or the end of the table. Turrets clamp it to the
// looks they have.
namespace game::TurretVisualLevel {

int FromRateProgress(float rateUpgradeEffect, float gunRatePercent);

}  // namespace game::TurretVisualLevel
