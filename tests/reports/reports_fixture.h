#pragma once
// A tree read into the store and a run of the search reports into a
// temporary output folder, with the status texts they hand back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "gedcom/import.h"
#include "store/output_run.h"
#include "store/store.h"
#include "tests/support/test_support.h"

namespace reports_test {

class ReportsTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetProgramState(); }
    void TearDown() override { testing_support::ResetProgramState(); }

    // Reads GEDCOM text as the import command does; false when it failed.
    bool Import(const std::string& gedcom) {
        testing_support::WriteBytes(dir / "invoer" / "boom.ged", gedcom);
        return testing_support::ImportTree(dir / "invoer" / "boom.ged").ok();
    }
    bool ImportFixture(const std::string& name) {
        return Import(testing_support::ReadBytes(testing_support::FixtureDir() / "reports" / name));
    }

    // Outputs go to dir/uit/zoeken/...
    OutputRun Output() {
        return OutputRun{TheStore(), Opties(), (dir / "uit").string(), "zoeken", {}, {},
                         [this](const std::string& text) { progress.push_back(text); }};
    }
    std::filesystem::path Folder() const { return dir / "uit" / "zoeken" / "Zoeken"; }

    testing_support::TempDir dir;
    std::vector<std::string> progress;
};

}  // namespace reports_test
