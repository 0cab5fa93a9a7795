#pragma once
// The placeholder tree: under UitvoerMap/BasisNaam/Zoeken/Uitvoer, a folder
// per first letter with a desktop.ini and an empty file named after each
// picture, for the genealogist to put the pictures in.
#include <string>

#include "store/output_run.h"
#include "text/result.h"

namespace brantovel {

struct PlaceholderCount {
    int made = 0;        // persons whose placeholder is in place
    int leftAlone = 0;   // files of a placeholder's name that were there already, kept as they are
};

// "12", and a line about the files left alone when there were any.
std::string PlaceholderCountText(const PlaceholderCount& count);

// Writes the tree and counts it, also up to an error. A picture reference
// gives only its file-name part ("\" and "/" both separate), so nothing is
// made outside the tree; an existing file of a placeholder's name is never
// emptied, as it may be the user's picture. Failed with the one message when
// a folder or file cannot be made.
Result WritePictureFolders(const OutputRun& run, PlaceholderCount& count);

}  // namespace brantovel
