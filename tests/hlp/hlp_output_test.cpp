// The whole HLP command: which files it writes and where, the split into
// documents, the overviews with their codes, pictures, the contents and
// project files, refusals and failures.
#include "hlp/hlp_output.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/settings.h"
#include "store/store.h"
#include "tests/hlp/hlp_test_support.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using hlp_testing::AddFamily;
using hlp_testing::AddPerson;
using hlp_testing::Count;
using hlp_testing::ExpectGolden;
using testing_support::ReadBytes;

namespace {

// Write(), inherited from HlpTest, runs WriteHlpFiles into out/stamboom/HLPBestanden and collects
// each progress line in `progress`.
class HlpOutput : public hlp_testing::HlpTest {
protected:
    // Every file below the output folder with its bytes.
    std::map<fs::path, std::string> Snapshot() const {
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(out.path()))
            files[entry.path()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<map>";
        return files;
    }
    // Only regular files are listed, relative to Folder() and sorted, so the expected lists do not
    // depend on the order of directory iteration.
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(Folder()))
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), Folder()).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Families n .. n + count - 1, each with a husband "Man<n>" of its own.
    void AddFamilies(int first, int count) {
        for (int n = first; n < first + count; ++n) {
            AddPerson(n, "Jan", "", "Man" + std::to_string(n));
            // Family n has person n as husband and wife id 0, for which no person is ever added.
            AddFamily(n, n, 0);
        }
    }
};

TEST_F(HlpOutput, WritesTheDocumentsPictureAndProjectFilesWithPictures) {
    hlp_testing::BuildFamilyTwelve(out.path());
    ASSERT_TRUE(Write()) << "";
    // Documents 1 to 3 hold the family topics and the husband and wife overviews, and documents 4
    // and 5 hold the pictures. Jan.bmp is copied under Afbeeldingen/J, the letter it had in fotos.
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{
                                   "Afbeeldingen/J/Jan.bmp", "GezinsBladen.cnt", "GezinsBladen.hpj",
                                   "HLPBestand001.rtf", "HLPBestand002.rtf", "HLPBestand003.rtf",
                                   "HLPBestand004.rtf", "HLPBestand005.rtf"}));
    ExpectGolden(ReadBytes(Folder() / "GezinsBladen.cnt"), "GezinsBladen_afbeeldingen.cnt");
    ExpectGolden(ReadBytes(Folder() / "GezinsBladen.hpj"), "GezinsBladen_afbeeldingen.hpj");
    ExpectGolden(DocumentText(2), "overzicht_man.rtf");
    // Three topics in the first document, each ended by a page break.
    EXPECT_EQ(Count(DocumentText(1), "\\page"), 3);
    // A topic id is "pag" followed by the family number padded to seven digits: family 12 gives
    // pag0000012.
    for (const char* id : {"pag0000001", "pag0000012", "pag0000013"})
        EXPECT_EQ(Count(DocumentText(1), std::string("{\\super #} ") + id + "}"), 1) << id;
    // The picture overview and the picture topic.
    EXPECT_NE(DocumentText(4).find("{\\fs20\\ul\\cf11 Berg, J.H. van den (12-03-1850)}{\\fs16\\v %Jan}{\\fs20 \\tab }"
                                   "{\\fs20\\uldb pagina 0001:0000012}{\\fs16\\v pag0000012}"),
              std::string::npos);
    // The picture topic embeds the bitmap with a bmc reference whose path separators are written
    // as doubled backslashes.
    EXPECT_NE(DocumentText(5).find("{\\super #} Jan}}{\\fs20 \\{bmc Afbeeldingen\\\\J\\\\Jan.bmp\\}}\\par\r\n"),
              std::string::npos);
    // The counter counts written families 1 to 3, not the family numbers 1, 12 and 13. A line per
    // overview follows, then a last line without a count.
    EXPECT_EQ(progress, (std::vector<std::string>{"HLP bestanden schrijven... : 1", "HLP bestanden schrijven... : 2",
                                                  "HLP bestanden schrijven... : 3", "Inhoudpagina schrijven man...",
                                                  "Inhoudpagina schrijven vrouw...",
                                                  "Inhoudpagina schrijven afbeeldingen...",
                                                  "HLP bestanden schrijven..."}));
}

TEST_F(HlpOutput, WithoutPicturesOnlyTheTwoOverviewsFollowAndNothingMentionsPictures) {
    hlp_testing::BuildFamilyTwelve(out.path());
    // Turning pictures off after BuildFamilyTwelve drops documents 4 and 5 and the picture entries
    // of the contents and project files.
    Opties().AfbeeldingWeergeven = false;
    ASSERT_TRUE(Write());
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"GezinsBladen.cnt", "GezinsBladen.hpj", "HLPBestand001.rtf",
                                                         "HLPBestand002.rtf", "HLPBestand003.rtf"}));
    ExpectGolden(ReadBytes(Folder() / "GezinsBladen.cnt"), "GezinsBladen.cnt");
    ExpectGolden(ReadBytes(Folder() / "GezinsBladen.hpj"), "GezinsBladen.hpj");
    EXPECT_EQ(DocumentText(1).find("Afbeelding"), std::string::npos);
}

TEST_F(HlpOutput, FamiliesAreSplitFiveHundredToADocumentAndTheOverviewsFollow) {
    AddFamilies(1, 1200);
    // No picture reference exists, so even with pictures on no picture documents are written.
    Opties().AfbeeldingWeergeven = true;  // no pictures found: no picture documents
    ASSERT_TRUE(Write());
    // 1200 families at 500 per document give 500, 500 and 200 topics, so the overviews become
    // documents 4 and 5.
    const int topics[] = {500, 500, 200};
    for (int d = 1; d <= 3; ++d) {
        const std::string text = DocumentText(d);
        EXPECT_EQ(Count(text, "{\\super #} pag"), topics[d - 1]) << d;
        EXPECT_EQ(Count(text, "\\page"), topics[d - 1]) << d;
        // The top line names the document the topic sits in.
        EXPECT_EQ(Count(text, "{\\fs16\\uldb\\cf11 pagina " + std::string("000") + std::to_string(d) + ":"),
                  topics[d - 1]);
    }
    // Family 501 is the first topic of document 2.
    EXPECT_NE(DocumentText(2).find("pagina 0002:0000501}"), std::string::npos);
    EXPECT_NE(DocumentText(4).find("{\\super #} GesorteerdMan}"), std::string::npos);
    EXPECT_NE(DocumentText(5).find("{\\super #} GesorteerdVrouw}"), std::string::npos);
    EXPECT_FALSE(fs::exists(Document(6)));
    // Husbands all 1200, sorted as text: Man1, Man10, Man100, Man1000, Man1001 ...
    const std::string husbands = DocumentText(4);
    // Every husband line ends in "\\tab }", so the count equals the 1200 husbands.
    EXPECT_EQ(Count(husbands, "\\tab }"), 1200);
    EXPECT_LT(husbands.find("{\\fs20 Man1000, J.\\tab }"), husbands.find("{\\fs20 Man1001, J.\\tab }"));
    // Sorting is by text, not by number: Man100 precedes Man1000, which precedes Man1001.
    EXPECT_LT(husbands.find("{\\fs20 Man100, J.\\tab }"), husbands.find("{\\fs20 Man1000, J.\\tab }"));
    // The project file lists HLPBestand005.rtf as the last document, directly before the [WINDOWS]
    // section.
    EXPECT_NE(ReadBytes(Folder() / "GezinsBladen.hpj").find("HLPBestand005.rtf\r\n\r\n[WINDOWS]"), std::string::npos);
}

TEST_F(HlpOutput, OverviewCodesCountFamilyNumbersWhileTopicsCountDocuments) {
    // Families 501 to 503 fit in document 1, yet an overview code takes its document part from the
    // family number: family 501 belongs to the second block of 500, so the code reads 0002.
    AddFamilies(501, 3);
    ASSERT_TRUE(Write());
    // The topic's own top line uses the real document, so family 501 in document 1 reads
    // 0001:0000501.
    EXPECT_NE(DocumentText(1).find("{\\fs16\\uldb\\cf11 pagina 0001:0000501}{\\fs16\\v %pag0000501}"),
              std::string::npos);
    EXPECT_NE(DocumentText(2).find("{\\fs20\\ul\\cf11 pagina 0002:0000501}{\\fs16\\v %pag0000501}"), std::string::npos);
    // The overview code 0002 must never leak into the topic document.
    EXPECT_EQ(DocumentText(1).find("pagina 0002"), std::string::npos);
}

TEST_F(HlpOutput, HiddenPersonsAreNamedOnlyByTheirStandingTextInEveryFile) {
    recPersoon& husband = AddPerson(1, "Geheim", "", "Verborgen");
    husband.NoIndi = "TRUE";
    husband.AfbeeldingBestand = "Geheim.jpg";
    // The wife is marked as living and the husband as hidden; neither may be named anywhere.
    AddPerson(2, "Openbaar", "", "Zichtbaar", "F").Levend = "TRUE";
    AddFamily(1, 1, 2);
    Opties().AfbeeldingWeergeven = true;
    Opties().AfbeeldingBestanden = (out / "fotos").string();
    hlp_testing::WriteBmp(out / "fotos" / "G" / "Geheim.bmp");
    ASSERT_TRUE(Write());
    for (const auto& [path, bytes] : Snapshot()) {
        // Files outside the HLP folder are skipped, because the picture source under fotos carries
        // the hidden name.
        if (path.string().find("HLPBestanden") == std::string::npos) continue;
        // Both spellings of each name are checked, so a lowercased copy of a name in a file or
        // folder is caught too.
        for (const char* secret : {"Geheim", "geheim", "Verborgen", "verborgen", "Openbaar", "Zichtbaar", "zichtbaar"})
            EXPECT_EQ(bytes.find(secret), std::string::npos) << path << " names " << secret;
    }
    EXPECT_NE(DocumentText(2).find("{\\fs20 -- Deze persoon wenst niet opgenomen te worden --\\tab }"),
              std::string::npos);
    EXPECT_NE(DocumentText(3).find("{\\fs20 -- Deze persoon is nog in leven --\\tab }"), std::string::npos);
    // The hidden person's picture is not copied, so no picture documents are written.
    EXPECT_FALSE(fs::exists(Document(4)));  // no picture of a hidden person
}

TEST_F(HlpOutput, PicturesAreCopiedOnceFromTheirFileNamePartAndOnlyWhenTheyAreBitmaps) {
    // References lie in the picture folder under their first character.
    const fs::path pictures = out / "fotos" / "map";
    Opties().AfbeeldingWeergeven = true;
    Opties().AfbeeldingBestanden = pictures.string();
    // Two persons share one picture; one of them has no family at all.
    AddPerson(1, "Jan", "", "Berg").AfbeeldingBestand = "Samen.jpg";
    AddPerson(2, "Els", "", "Berg", "F").AfbeeldingBestand = "Samen.gif";
    // The extension of a reference is replaced by .bmp before the file is looked up, so Samen.jpg
    // and Samen.gif both find Samen.bmp.
    AddPerson(3, "Kees", "", "Vos").AfbeeldingBestand = "Vos.jpg";      // a GIF under a .bmp name
    AddPerson(4, "Bep", "", "Vos", "F").AfbeeldingBestand = "Weg.jpg";  // no file
    // A reference that climbs out of the picture folder: the copy is named by
    // its file-name part only and stays in the HLP folder.
    AddPerson(5, "Piet", "", "Bos").AfbeeldingBestand = "..\\..\\buiten.jpg";
    // The reference holds Latin-1 bytes and backslash separators, while the file on disk is named
    // in UTF-8 under folders C and C:.
    AddPerson(6, "Loes", "", "Bos", "F").AfbeeldingBestand = "C:\\Foto's\\\xE9t\xE9.jpg";
    AddFamily(1, 1, 3);
    AddFamily(2, 5, 6);
    hlp_testing::WriteBmp(pictures / "S" / "Samen.bmp");
    testing_support::WriteBytes(pictures / "V" / "Vos.bmp", "GIF89a not a bitmap");
    hlp_testing::WriteBmp(out / "buiten.bmp");  // fotos/map/./../../buiten.bmp
    hlp_testing::WriteBmp(pictures / "C" / "C:" / "Foto's" / "\xC3\xA9t\xC3\xA9.bmp");  // été, UTF-8 on disk
    // The desktop.ini in out/Tool is copied byte for byte into every letter folder of
    // Afbeeldingen.
    testing_support::WriteBytes(out / "Tool" / "desktop.ini", "[.ShellClassInfo]\r\n");
    ASSERT_TRUE(Write());

    // The letter folder is the copy's first character in upper case (buiten goes under B), while é
    // keeps its own folder. Vos.bmp holds GIF bytes and Weg has no file, so neither is copied.
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{
                                   "Afbeeldingen/B/buiten.bmp", "Afbeeldingen/B/desktop.ini",
                                   "Afbeeldingen/S/Samen.bmp", "Afbeeldingen/S/desktop.ini",
                                   "Afbeeldingen/\xC3\xA9/desktop.ini", "Afbeeldingen/\xC3\xA9/\xC3\xA9t\xC3\xA9.bmp",
                                   "GezinsBladen.cnt", "GezinsBladen.hpj", "HLPBestand001.rtf", "HLPBestand002.rtf",
                                   "HLPBestand003.rtf", "HLPBestand004.rtf", "HLPBestand005.rtf"}));
    EXPECT_EQ(ReadBytes(Folder() / "Afbeeldingen" / "S" / "desktop.ini"), "[.ShellClassInfo]\r\n");
    const std::string overview = DocumentText(4);
    // Both persons of the shared picture are listed; Els, without family, without a jump.
    EXPECT_NE(overview.find("{\\fs20\\ul\\cf11 Berg, J.}{\\fs16\\v %Samen}{\\fs20 \\tab }{\\fs20\\uldb pagina "
                            "0001:0000001}{\\fs16\\v pag0000001}\\par"),
              std::string::npos);
    // Els belongs to no family, so her entry has no page link, and no link to a family 0 appears.
    EXPECT_NE(overview.find("{\\fs20\\ul\\cf11 Berg, E.}{\\fs16\\v %Samen}\\par"), std::string::npos);
    EXPECT_EQ(overview.find("pag0000000"), std::string::npos);
    // Both Vos persons are left out of the overview, since neither picture was copied.
    EXPECT_EQ(overview.find("Vos"), std::string::npos);
    // One topic per picture, in order.
    const std::string topics = DocumentText(5);
    EXPECT_EQ(Count(topics, "{\\super #} Samen}"), 1);
    // buiten comes before Samen, so the order is not plain byte order, in which the upper-case S
    // would sort first.
    EXPECT_LT(topics.find("{\\super #} buiten}"), topics.find("{\\super #} Samen}"));
    // In the RTF the é of the copied folder and file is written as \'e9 escapes, with the
    // separators doubled.
    EXPECT_NE(topics.find("\\{bmc Afbeeldingen\\\\\\'e9\\\\\\'e9t\\'e9.bmp\\}"), std::string::npos);
    // Nothing was written outside the HLP folder.
    for (const auto& [path, bytes] : Snapshot()) {
        const std::string p = fs::relative(path, out.path()).string();
        // Apart from the run's own stamboom output, only the files the test prepared may exist
        // under out.
        EXPECT_TRUE(p.rfind("stamboom", 0) == 0 || p.rfind("fotos", 0) == 0 || p == "buiten.bmp" ||
                    p.rfind("Tool", 0) == 0 || p == "sjabloon.rtf")
            << p;
    }
}

TEST_F(HlpOutput, RefusesAMissingTemplateAndAnEarlierOutputWithoutWriting) {
    AddFamilies(1, 2);
    Opties().SjabloonRTFBestanden = (out / "weg.rtf").string();
    // Each Write() call is a separate run, and the refusal repeats without writing anything.
    EXPECT_EQ(Write().outcome, Result::Outcome::Refused);
    EXPECT_EQ(Write().message, "Het sjabloon ontbreekt.");
    // A folder at the template path is refused like a missing file.
    Opties().SjabloonRTFBestanden = out.str();  // a folder is no template
    EXPECT_EQ(Write().message, "Het sjabloon ontbreekt.");
    EXPECT_FALSE(fs::exists(out / "stamboom"));

    Opties().SjabloonRTFBestanden = Template().string();
    ASSERT_TRUE(Write());
    const auto before = Snapshot();
    // Once a complete output exists, a second run is refused with the folder named in the message,
    // and the snapshot proves nothing was touched.
    const Result second = Write();
    EXPECT_EQ(second.outcome, Result::Outcome::Refused);
    EXPECT_EQ(second.message, "De directorie " + Folder().string() +
                                  " bestaat al.\nDeze moet eerst verwijderd of verplaatst worden,\n"
                                  "voordat er weer een uitvoer kan plaatsvinden.");
    EXPECT_EQ(Snapshot(), before);
    // A dangling link in its place counts as an earlier output too.
    fs::remove_all(Folder());
    // A symbolic link to a folder that does not exist counts as an existing output, and the
    // refused run does not create its target.
    fs::create_directory_symlink(out / "nergens", Folder());
    EXPECT_EQ(Write().outcome, Result::Outcome::Refused);
    EXPECT_FALSE(fs::exists(out / "nergens"));
}

TEST_F(HlpOutput, AnRtfTemplateGivesItsPaperAndMarginsAnyOtherFileA4) {
    AddFamilies(1, 1);
    const struct {
        std::string bytes;
        const char* page;
    } cases[] = {
        {"{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440\\pard Tekst van het "
         "sjabloon\\par}",
         "\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440\\deftab566\r\n"},
        {"Een sjabloon van een ander soort", "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1417"
                                             "\\deftab566\r\n"},
    };
    for (const auto& c : cases) {
        testing_support::WriteBytes(Template(), c.bytes);
        // The earlier output is removed first, because a run into an existing HLP folder is
        // refused.
        fs::remove_all(out / "stamboom");
        ASSERT_TRUE(Write());
        for (int d = 1; d <= 3; ++d) {
            EXPECT_NE(DocumentText(d).find(c.page), std::string::npos) << d << ": " << c.page;
            // Only page controls are taken from the template; its body text never reaches a
            // document.
            EXPECT_EQ(DocumentText(d).find("sjabloon"), std::string::npos);  // its text is not copied
        }
    }
}

// A document that cannot be written completely ends the command with one
// message naming it, and no half-written HLP folder stays behind.
TEST_F(HlpOutput, AFileThatCannotBeWrittenFailsTheCommandAndLeavesNothing) {
    // Forty family topics make document 1 larger than the 16 KiB limit set below.
    AddFamilies(1, 40);
    // Limit saves the current file-size limit and SIGXFSZ handler, ignores the signal so the
    // oversized write returns an error instead of ending the test process, and lowers only the
    // soft limit. The destructor restores both.
    struct Limit {
        rlimit old{};
        void (*handler)(int);
        Limit() {
            getrlimit(RLIMIT_FSIZE, &old);
            handler = signal(SIGXFSZ, SIG_IGN);
            rlimit small = old;
            small.rlim_cur = 16 * 1024;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        ~Limit() {
            setrlimit(RLIMIT_FSIZE, &old);
            signal(SIGXFSZ, handler);
        }
    };
    Result result;
    {
        Limit limit;
        result = Write();
    }
    EXPECT_EQ(result.outcome, Result::Outcome::Failed);
    EXPECT_EQ(result.message, "Verwerking afgebroken omdat het bestand\n" + Document(1).string() +
                                  "\nniet aangemaakt kon worden.\nHet bestand wordt te groot.");
    EXPECT_FALSE(fs::exists(Folder()));
    // The next run is not refused and writes everything.
    ASSERT_TRUE(Write());
    EXPECT_EQ(Count(DocumentText(1), "\\page"), 40);
}

TEST_F(HlpOutput, AFolderThatCannotBeMadeFailsTheCommand) {
    AddFamilies(1, 1);
    // A regular file at out/stamboom keeps the output folder from being made.
    testing_support::WriteBytes(out / "stamboom", "een bestand waar een map moet komen");
    const Result result = Write();
    EXPECT_EQ(result.outcome, Result::Outcome::Failed);
    // A Failed result, unlike a refusal, carries the reason in parentheses; rfind at position 0
    // tests only the message's beginning.
    EXPECT_EQ(result.message.rfind("De directorie " + (out / "stamboom").string() + " kon niet aangemaakt worden (", 0),
              0u)
        << result.message;
}

}  // namespace
