#pragma once
// Picture files that a tree refers to. A GEDCOM file may come from anyone and
// name any file on this machine, so a reference is read only when it leads to
// a picture: a regular file with a picture extension (.jpg, .jpeg, .bmp, .gif,
// .png, any case) that begins with that format's signature. Anything else
// counts as a picture that is not there.
#include <filesystem>

#include "text/files.h"

namespace brantovel {

// The file opened for reading when it is a picture; closed when it is not.
// What the caller then reads is what was checked.
InputFile OpenPicture(const std::filesystem::path& file);
bool IsPicture(const std::filesystem::path& file);

}  // namespace brantovel
