// The family topic and the overview as the word processor would have saved
// them, against golden documents written by hand from the topic's steps;
// and the parts of a topic that depend on the options.
#include "hlp/hlp_topics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/settings.h"
#include "hlp/hlp_overviews.h"
#include "store/store.h"
#include "tests/hlp/hlp_test_support.h"
#include "tests/support/test_support.h"
#include "text/names.h"

namespace fs = std::filesystem;
using hlp_testing::AddFamily;
using hlp_testing::AddPerson;
using hlp_testing::Count;
using hlp_testing::ExpectGolden;
using testing_support::ReadBytes;

namespace {

class FamilyTopic : public hlp_testing::HlpTest {
protected:
    void SetUp() override {
        HlpTest::SetUp();
        hlp_testing::BuildFamilyTwelve(out.path());
        fs::create_directories(Folder());
    }

    // The topic of `family` alone in a new document.
    std::string Topic(int family) {
        const OutputRun run = MakeRun();
        HlpRun hlp(run, Folder().string(), RtfPageSetup{});
        HlpDocument doc(hlp);
        WriteFamilyTopic(hlp, doc, family, 1);
        return doc.Rtf().Rtf();
    }
};

TEST_F(FamilyTopic, WithFootnotesMatchesTheHandWrittenDocument) {
    ExpectGolden(Topic(12), "gezin12_voetnoten.rtf");
    // The picture step copied the bitmap under its letter.
    EXPECT_EQ(ReadBytes(Folder() / "Afbeeldingen" / "J" / "Jan.bmp"), ReadBytes(out / "fotos" / "J" / "Jan.bmp"));
}

TEST_F(FamilyTopic, WithoutFootnotesShowsThePageReferencesAsText) {
    Opties().GeenVoetnootBijUitvoerNaarHLPbestanden = true;
    ExpectGolden(Topic(12), "gezin12_zonder_voetnoten.rtf");
}

TEST_F(FamilyTopic, LeavingOutSourcesDropsTheReferenceAndEverySentenceSource) {
    TheStore().GezinTabel.Open(12).Huwelijken[1].Bron = "Akte 41";
    TheStore().PersoonTabel.Open(4).Adres = "Kerkstraat 1";
    TheStore().PersoonTabel.Open(4).AdresBron = "Adresboek";
    const std::string with = Topic(12);
    EXPECT_NE(with.find("adres: Kerkstraat 1 [Adresboek]"), std::string::npos);
    EXPECT_NE(with.find("[Doopboek Utrecht]"), std::string::npos);
    EXPECT_NE(with.find("[Akte 41]"), std::string::npos);
    EXPECT_NE(with.find("bron : R-12"), std::string::npos);
    Opties().BronNietVermelden = true;
    fs::remove_all(Folder());
    const std::string without = Topic(12);
    EXPECT_EQ(without.find("Doopboek"), std::string::npos);
    EXPECT_EQ(without.find("Akte 41"), std::string::npos);
    EXPECT_EQ(without.find("R-12"), std::string::npos);
    EXPECT_EQ(without.find("Adresboek"), std::string::npos);
    EXPECT_NE(without.find("adres: Kerkstraat 1}"), std::string::npos);
    EXPECT_NE(without.find("{\\fs20 geboren op 12-03-1850 te Utrecht}"), std::string::npos);
    EXPECT_NE(without.find("{\\fs20 gehuwd op 1875 te Delft}"), std::string::npos);
}

TEST_F(FamilyTopic, FooterDateIsTheChangeDateOrTheMomentOfTheRun) {
    const struct {
        const char* changed;
        const char* shown;
    } cases[] = {
        {"3 APR 2001", "03-04-2001"},
        {"", "05-03-2024"},           // no change date: the moment of the run
        {"ABT 1900", "ca 1900"},      // not a date: as it stands, translated
        {"31 FEB 2001", "31 FEB 2001"},
    };
    for (const auto& c : cases) {
        TheStore().GezinTabel.Open(12).WijzigingDatum = c.changed;
        EXPECT_NE(Topic(12).find(std::string("{\\fs16 laatst bijgewerkt : ") + c.shown + "}"), std::string::npos)
            << c.changed;
    }
}

// NOINDI is tested before LIVING; either option shows the person after all.
TEST_F(FamilyTopic, HiddenPersonsAreNamedOnlyByTheirStandingText) {
    recPersoon& jan = TheStore().PersoonTabel.Open(2);
    const std::string noIndi = "-- Deze persoon wenst niet opgenomen te worden --";
    const std::string living = "-- Deze persoon is nog in leven --";
    const struct {
        const char* noindi;
        const char* levend;
        bool hdNoIndi, hdLiving;
        std::string shownAs;  // empty: his own name
    } cases[] = {
        {"TRUE", "FALSE", false, false, noIndi}, {"true ", "TRUE", false, false, noIndi},
        {"FALSE", "TRUE", false, false, living}, {"TRUE", "TRUE", false, true, noIndi},
        {"TRUE", "TRUE", true, false, living},   {"TRUE", "TRUE", true, true, ""},
    };
    for (const auto& c : cases) {
        jan.NoIndi = c.noindi;
        jan.Levend = c.levend;
        Opties().hdNoIndi = c.hdNoIndi;
        Opties().hdLiving = c.hdLiving;
        fs::remove_all(Folder());
        const std::string topic = Topic(12);
        SCOPED_TRACE(std::string(c.noindi) + "/" + c.levend + " " + std::to_string(c.hdNoIndi) +
                     std::to_string(c.hdLiving));
        if (c.shownAs.empty()) {
            EXPECT_NE(topic.find("Dr. Jan Hendrik"), std::string::npos);
            continue;
        }
        // Not in the heading, the title, the keywords, the browse sequence, nor a picture or a sentence.
        for (const char* secret : {"Jan", "Hendrik", "J.H.", "j.h.", "1850", "Utrecht", "Afbeelding"})
            EXPECT_EQ(topic.find(secret), std::string::npos) << secret;
        EXPECT_NE(topic.find("{\\fs24\\b " + c.shownAs + " }"), std::string::npos);
        EXPECT_NE(topic.find("{\\super $} " + c.shownAs + "}"), std::string::npos);
        EXPECT_NE(topic.find("{\\super +} sorteren45:" + LowerAscii(c.shownAs) + "}"), std::string::npos);
        EXPECT_FALSE(fs::exists(Folder() / "Afbeeldingen" / "J" / "Jan.bmp"));
    }
}

// The browse sequence and the keywords change the letters A to Z only.
TEST_F(FamilyTopic, KeywordsAndBrowseSequenceLowerOnlyTheLettersAToZ) {
    TheStore().PersoonTabel.Open(2).Achternaam = "\xC9mile";       // É
    TheStore().PersoonTabel.Open(3).Achternaam = "\xD6zt\xFCrk";   // Öztürk
    const std::string topic = Topic(12);
    EXPECT_NE(topic.find("{\\super K} \\'c9mile, j.h. van den (12-03-1850);\\'d6zt\\'fcrk, m. de}"), std::string::npos);
    EXPECT_NE(topic.find("{\\super +} sorteren201:\\'c9mile, j.h. van den (12-03-1850)}"), std::string::npos);
}

TEST_F(FamilyTopic, MarriagesOfChildrenAreNumberedWhenTheyHaveSeveral) {
    AddPerson(8, "Bep", "", "Smit", "F");
    recFamilie& second = AddFamily(14, 4, 8);
    second.Huwelijken[1].Datum = "1910";
    TheStore().GezinTabel.Open(13).Huwelijken[1].Datum = "1905";
    const std::string topic = Topic(12);
    EXPECT_NE(topic.find("{\\fs20 gehuwd (1) op 1905}"), std::string::npos);
    EXPECT_NE(topic.find("{\\fs20 gehuwd (2) op 1910}"), std::string::npos);
    EXPECT_NE(topic.find("{\\fs20 Bep }{\\fs20\\b\\uldb\\cf9 Smit}{\\fs16\\v pag0000014}"), std::string::npos);
    // A family without children says so.
    const std::string childless = Topic(14);
    EXPECT_NE(childless.find("\\pard\\li566\\nowidctlpar{\\fs20 onbekend}\\par"), std::string::npos);
}

TEST_F(FamilyTopic, HusbandsOverviewMatchesTheHandWrittenDocument) {
    const OutputRun run = MakeRun();
    HlpRun hlp(run, Folder().string(), RtfPageSetup{});
    Opties().AfbeeldingWeergeven = false;
    WriteOverviews(hlp);
    EXPECT_EQ(hlp.documents, 2);
    ExpectGolden(DocumentText(1), "overzicht_man.rtf");
    // Wives: Anna, without surname, is not listed; her husband's family slot stays empty.
    const std::string wives = DocumentText(2);
    EXPECT_NE(wives.find("{\\fs20 Vries, M. de\\tab }{\\fs20\\ul\\cf11 pagina 0001:0000012}{\\fs16\\v %pag0000012}"),
              std::string::npos);
    EXPECT_EQ(Count(wives, "\\tab }"), 1);
}

}  // namespace
