#pragma once
// Helpers of the HLP tests: a small tree put straight into the store, a run
// into a temporary folder, golden files and a look inside RTF documents.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "hlp/hlp_output.h"
#include "store/output_run.h"
#include "store/store.h"
#include "tests/support/test_support.h"
#include "tests/support/tree_builder.h"

namespace hlp_testing {

using testing_support::AddPerson;
using testing_support::AddFamily;
using testing_support::FixedOutputTime;



// A file that starts like a Windows bitmap.
inline void WriteBmp(const std::filesystem::path& file) {
    testing_support::WriteBytes(file, std::string("BM") + std::string(60, '\x01'));
}

// Families 1, 12 and 13. Family 12: a husband with title, alias, parents, a
// picture (folder/fotos/J/Jan.bmp) and a sourced birth; a wife with prefix; a
// married child whose wife has no surname, a living child and a child
// without family; a reference and a change date. Pictures are on.
inline void BuildFamilyTwelve(const std::filesystem::path& folder) {
    AddPerson(1, "Pieter", "", "Berg");
    recPersoon& jan = AddPerson(2, "Jan Hendrik (Joop)", "van den", "Berg");
    jan.Titel = "Dr.";
    jan.Alias = "Hein";
    jan.Geboorte.Datum = "12-03-1850";
    jan.Geboorte.Plaats = "Utrecht";
    jan.Geboorte.Bron = "Doopboek Utrecht";
    jan.AfbeeldingBestand = "Jan.jpg";
    recPersoon& maria = AddPerson(3, "Maria", "de", "Vries", "F");
    maria.Overlijden.Datum = "1900";
    maria.Overlijden.Plaats = "Delft";
    AddPerson(4, "Kees", "", "Berg").Geboorte.Datum = "01-01-1880";
    AddPerson(5, "Anna", "", "", "F");
    AddPerson(6, "Piet", "", "Berg").Levend = "TRUE";
    AddPerson(7, "Lies", "", "Berg", "F");
    AddFamily(1, 1, 0, {2});
    recFamilie& twelve = AddFamily(12, 2, 3, {4, 6, 7});
    twelve.Huwelijken[1].Datum = "1875";
    twelve.Huwelijken[1].Plaats = "Delft";
    twelve.Referentie = "R-12";
    twelve.WijzigingDatum = "3 APR 2001";
    AddFamily(13, 4, 5);

    Opties().AfbeeldingWeergeven = true;
    Opties().AfbeeldingBestanden = (folder / "fotos").string();
    WriteBmp(folder / "fotos" / "J" / "Jan.bmp");
}


inline std::filesystem::path HlpFixture(const std::string& name) {
    return testing_support::FixtureDir() / "hlp" / name;
}

// Compares bytes with a golden file, showing the first line that differs
// (lines end in CR LF).
inline void ExpectGolden(const std::string& actual, const std::string& golden) {
    const std::string expected = testing_support::ReadBytes(HlpFixture(golden));
    ASSERT_FALSE(expected.empty()) << "golden file " << golden << " is missing";
    if (actual == expected) return;
    std::size_t a = 0, e = 0;
    for (int line = 1;; ++line) {
        const std::size_t an = actual.find("\r\n", a), en = expected.find("\r\n", e);
        const std::string got = actual.substr(a, an == std::string::npos ? std::string::npos : an - a);
        const std::string want = expected.substr(e, en == std::string::npos ? std::string::npos : en - e);
        if (got != want || an == std::string::npos || en == std::string::npos) {
            ADD_FAILURE() << golden << " line " << line << "\n  written: " << got << "\n  golden:  " << want;
            return;
        }
        a = an + 2;
        e = en + 2;
    }
}

// A fresh program state whose HLP output goes to a temporary folder as
// "stamboom", with a template and the fixed moment of the run.
class HlpTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetProgramState();
        testing_support::WriteBytes(Template(), "{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Arial;}}\\pard sjabloon\\par}");
        Opties().SjabloonRTFBestanden = Template().string();
    }
    void TearDown() override { testing_support::ResetProgramState(); }

    std::filesystem::path Template() const { return out / "sjabloon.rtf"; }
    std::filesystem::path Folder() const { return out / "stamboom" / "HLPBestanden"; }
    std::filesystem::path Document(int n) const {
        std::string name = "HLPBestand" + std::string(n < 10 ? "00" : n < 100 ? "0" : "") + std::to_string(n) + ".rtf";
        return Folder() / name;
    }
    std::string DocumentText(int n) const { return testing_support::ReadBytes(Document(n)); }

    OutputRun MakeRun() {
        OutputRun run{TheStore(), Opties(), out.str(), "stamboom", out.str(), FixedOutputTime()};
        run.progress = [this](const std::string& text) { progress.push_back(text); };
        return run;
    }
    Result Write() { return WriteHlpFiles(MakeRun()); }

    testing_support::TempDir out;
    std::vector<std::string> progress;
};

// How often `what` occurs in `text`.
inline int Count(std::string_view text, std::string_view what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace hlp_testing

#include "gedcom/import.h"
#include "text/files.h"

namespace hlp_testing {

// Imports a GEDCOM file from a copy in its own folder (the differences file
// goes beside the input), as the "GedCom" input button does.
inline bool ImportTree(const std::filesystem::path& ged, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(ged, folder / ged.filename(), std::filesystem::copy_options::overwrite_existing);
    return testing_support::ImportTree(folder / ged.filename()).ok();
}

}  // namespace hlp_testing
