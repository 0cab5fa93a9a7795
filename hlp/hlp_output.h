#pragma once
// The "HLP bestanden" output: the sources of a Windows Help file in
// UitvoerMap/BasisNaam/HLPBestanden: RTF documents of family topics (500
// per document), the overviews and picture topics, GezinsBladen.cnt and
// GezinsBladen.hpj.
#include "store/output_run.h"
#include "text/result.h"

namespace brantovel {

// The message when the template SjabloonRTFBestanden is not there; the
// command then shows its general failure message too.
inline constexpr char kHlpTemplateMissing[] = "Het sjabloon ontbreekt.";

// Refuses when the template is missing or the HLP folder exists (nothing is
// written then); fails with one message naming the file when a file cannot
// be written, and leaves no HLP folder behind.
Result WriteHlpFiles(const OutputRun& run);

}  // namespace brantovel
