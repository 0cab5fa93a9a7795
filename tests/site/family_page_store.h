#pragma once
// A small tree put straight into the store for the family sheet tests, and a
// fresh program state whose site goes to a temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/settings.h"
#include "site/site.h"
#include "store/output_run.h"
#include "store/store.h"
#include "tests/support/test_support.h"
#include "tests/support/tree_builder.h"
#include "text/files.h"

namespace family_page_testing {

using testing_support::AddPerson;
using testing_support::AddFamily;
using testing_support::FixedOutputTime;




inline std::filesystem::path PagesFixture(const std::string& name) {
    return testing_support::FixtureDir() / "site" / "pages" / name;
}

// The pages are written straight into out/stamboom/GezinsBladen, as "stamboom"
// of a run on the fixed date over the process-wide tree and options.
class PagesTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetProgramState(); }
    void TearDown() override { testing_support::ResetProgramState(); }

    std::filesystem::path Site() const { return out / "stamboom" / "GezinsBladen"; }

    testing_support::TempDir out;
    const OutputRun run = testing_support::RunInto(out.path(), "stamboom", FixedOutputTime());
    const SiteRun site{run, FromPath(Site()), false};
};

}  // namespace family_page_testing
