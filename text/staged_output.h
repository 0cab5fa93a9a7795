#pragma once
// An output made whole or not at all: everything is written into a new
// temporary sibling of its final name, created exclusively, and renamed into
// place only when all of it was written, by a rename that never replaces
// anything. Until then the final name stays free; a temporary that was not
// committed is removed again.
#include <filesystem>
#include <string>

#include "text/result.h"

namespace brantovel {

class StagedOutput {
public:
    enum class Kind { Folder, File };

    StagedOutput() = default;
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;
    ~StagedOutput() { Discard(); }

    // Refused when the final name exists (a dangling link counts), with
    // `named` + "bestaat al." and what to do; Failed when the temporary
    // cannot be made. The parent folders are made as needed.
    Result Begin(const std::filesystem::path& finalPath, Kind kind, const std::string& named);
    Result Begin(const std::string&, Kind, const std::string&) = delete;  // a path is native
    // Where to write until Commit: the temporary folder or file.
    const std::filesystem::path& WorkPath() const { return work_; }
    const std::filesystem::path& FinalPath() const { return final_; }
    // A message about a file being written, naming it where the user will
    // look for it: the temporary's path replaced by the final one.
    std::string AsFinal(std::string message) const;
    // Renames the temporary into its final name; refused when another run
    // took that name meanwhile.
    Result Commit();
    // Takes the temporary away (also done when not committed).
    void Discard();

private:
    std::filesystem::path final_, work_;
    std::string named_;
    std::filesystem::path madeFrom_;  // the first parent folder this output made, removed again when not committed
    Kind kind_ = Kind::File;
};

// The refusal of an output whose final name is taken: `named` + "bestaat al."
std::string ExistingOutputMessage(const std::string& named);

}  // namespace brantovel
