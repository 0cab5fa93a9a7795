#pragma once
// After the family topics: the overviews of husbands, wives and persons with
// a picture, the picture topics, and the help compiler's contents and
// project files.
#include <string>
#include <vector>

#include "hlp/hlp_topics.h"

namespace brantovel {

// The three overview documents (the third with pictures on) and the document
// of picture topics; an empty overview writes no document.
void WriteOverviews(HlpRun& run);

// GezinsBladen.cnt and GezinsBladen.hpj of the HLP folder, as texts.
std::string ContentsFileText(const std::string& baseName, bool pictures);
std::string ProjectFileText(const std::string& baseName, int documents, bool pictures);
void WriteProjectFiles(const HlpRun& run);

}  // namespace brantovel
