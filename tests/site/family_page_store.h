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
#include "text/files.h"

namespace family_page_testing {

inline recPersoon& AddPerson(int n, std::string_view given, std::string_view prefix, std::string_view surname,
                             std::string_view sex) {
    Store& store = TheStore();
    recPersoon& p = store.PersoonTabel.Open(n);
    p.PersoonNr = n;
    p.Voornamen = given;
    p.Voorvoegsel = prefix;
    p.Achternaam = surname;
    p.Geslacht = sex;
    if (n > store.HoogstePersoonNr) store.HoogstePersoonNr = n;
    return p;
}

// A family with its links both ways: the partners list it among their
// families, the children have it as their parents' family.
inline recFamilie& AddFamily(int n, int husband, int wife, std::initializer_list<int> children = {}) {
    Store& store = TheStore();
    recFamilie& f = store.GezinTabel.Open(n);
    f.GezinNr = n;
    f.ManNr = husband;
    f.VrouwNr = wife;
    int k = 0;
    for (const int child : children) {
        f.KindNr[++k] = child;
        store.PersoonTabel.Open(child).OudersGezinNr = n;
    }
    for (const int partner : {husband, wife}) {
        if (partner <= 0) continue;
        recPersoon& p = store.PersoonTabel.Open(partner);
        for (int s = 1; s <= MaxPartnerGezinnen; ++s)
            if (p.PartnerGezinNr[s] == 0) { p.PartnerGezinNr[s] = n; break; }
    }
    if (n > store.HoogsteGezinNr) store.HoogsteGezinNr = n;
    return f;
}

// 5 March 2024, noon local time: the date a page shows without a change date.
inline std::chrono::system_clock::time_point FixedOutputTime() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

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
