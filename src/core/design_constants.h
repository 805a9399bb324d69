#pragma once
// The constants of the design method that more than one place of the program uses: the shares
// of the pollutants that pass the primary settler and the start values the steps offer. Each is
// written here once; the steps, the seeds and the file reader take it from here.

#include <QString>

namespace tv::design {

// BZT5 left in the sewage after the primary settler: the settler takes about a fifth of it, so
// the reactor receives 0.8 of the raw sewage's BZT5.
inline constexpr double kBodShareAfterPrimarySettler = 0.8;
// Suspended solids reaching the reactor after the primary settler: 0.7 of the raw sewage's.
inline constexpr double kSolidsShareAfterPrimarySettler = 0.7;

// Start values the steps offer (the designer may type others).
// Activated sludge concentration X in the reactor, kg/m3.
inline const QString kReactorSludgeX = QStringLiteral("3.0");
// Activated sludge concentration Z in the aeration chamber and the secondary settler, kg/m3.
inline const QString kChamberSludgeZ = QStringLiteral("3.5");
// Oxygenation coefficient k of the aeration devices.
inline const QString kOxygenationK = QStringLiteral("2.2");
// Hourly peak factor Nh of the oxygen demand.
inline const QString kOxygenDemandNh = QStringLiteral("1.3");
// Oxygen transfer of the diffusers K, g O2/(m3·m).
inline const QString kDiffuserTransferK = QStringLiteral("3.5");
// Water content of the thickened excess sludge W22, %.
inline const QString kThickenedSludgeWater = QStringLiteral("97");

} // namespace tv::design
