#pragma once
// The full (28 columns) and short (9 columns) CSV tables of every person, each
// in UitvoerMap/BasisNaam/CSV (or CSVVerkort)/BasisNaam.csv, whole or not at all.
#include "store/output_run.h"
#include "text/result.h"

namespace brantovel {

Result WriteCsvFull(const OutputRun& run);
Result WriteCsvShort(const OutputRun& run);

}  // namespace brantovel
