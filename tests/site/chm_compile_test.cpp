// The CHM project of the example tree through a real HTML Help compiler
// (chmcmd of Free Pascal); skipped where it is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "app/settings.h"
#include "site/site.h"
#include "tests/site/site_assembly_support.h"

using namespace brantovel;

namespace fs = std::filesystem;

namespace {

bool Installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

class ChmCompile : public site_testing::SiteTest {};

TEST_F(ChmCompile, CompiledBookHoldsEverySheetPicturePageAndPicture) {
    if (!Installed("chmcmd") || !Installed("chmls")) GTEST_SKIP() << "chmcmd and chmls (Debian fp-utils) are not installed";
    Opties().AfbeeldingWeergeven = true;
    Opties().AfbeeldingBestanden = (testing_support::SourceDir() / "data" / "voorbeeld" / "afbeeldingen").string();
    ASSERT_TRUE(site_testing::Done(site_testing::ImportTree(testing_support::ExampleTree(), out.path() / "invoer")));
    ASSERT_TRUE(site_testing::Done(WriteSite(run, true)));

    // As a user does: the project beside the site folder, then compile it there.
    const fs::path base = out.path() / "stamboom";
    for (const char* file : {"GezinsBladen.hhp", "GezinsBladen.hhk", "GezinsBladen.hhc"})
        fs::copy_file(base / "CHMBestanden" / file, base / file);
    const std::string quoted = "'" + base.string() + "'";
    ASSERT_EQ(std::system(("cd " + quoted + " && chmcmd GezinsBladen.hhp >chmcmd.log 2>&1").c_str()), 0)
        << testing_support::ReadBytes(base / "chmcmd.log");
    ASSERT_TRUE(fs::is_regular_file(base / "GezinsBladen.chm"));
    ASSERT_EQ(std::system(("cd " + quoted + " && chmls list GezinsBladen.chm >chmls.txt 2>&1").c_str()), 0);

    // chmls ends its lines with LF alone; each file line ends in the file's name.
    std::set<std::string> inBook;
    std::istringstream listing(testing_support::ReadBytes(base / "chmls.txt"));
    for (std::string line; std::getline(listing, line);)
        if (const auto at = line.find(" /GezinsBladen/"); at != std::string::npos) inBook.insert(line.substr(at + 1));
    int sheets = 0, pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(base / "GezinsBladen")) {
        const fs::path inSite = fs::relative(entry.path(), base);
        const std::string folder = inSite.begin()->string() + "/" + std::next(inSite.begin())->string();
        const bool sheet = folder == "GezinsBladen/Paginas" && entry.path().extension() == ".htm" &&
                           entry.path().filename() != "index.htm";
        const bool picture = folder == "GezinsBladen/Afbeeldingen" && entry.is_regular_file() &&
                             entry.path().filename() != "index.htm";
        if (!sheet && !picture) continue;
        (sheet ? sheets : pictures)++;
        EXPECT_TRUE(inBook.count("/" + inSite.string())) << inSite << " is not in the compiled book";
    }
    EXPECT_EQ(sheets, 9);    // one sheet per family of the example tree
    EXPECT_EQ(pictures, 2);  // Hendrik's picture page and his picture
}

}  // namespace
