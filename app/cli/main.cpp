// brantovel-cli: the commands of the main window without a window.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "app/commands.h"
#include "app/settings.h"
#include "app/user_interface.h"
#include "text/encoding.h"
#include "text/files.h"

using namespace brantovel;

namespace {

// Printed on stdout for --help, and on stderr after the reason for every refused command line. The
// output and search names it lists are the ones the argument loop matches in kOutputs and
// kSearches.
const char kUsage[] =
    "Gebruik: brantovel-cli [--uitvoermap MAP] [--optie NAAM=WAARDE]... [--zoek NAAM=WAARDE]...\n"
    "                       BESTAND.ged [UITVOER]...\n"
    "\n"
    "Leest BESTAND.ged in (het verschillenbestand komt naast het invoerbestand) en schrijft\n"
    "daarna elke genoemde uitvoer, in de gegeven volgorde:\n"
    "  gezinsbladen  chm  hlp  csv-verkort  csv  gedcom\n"
    "  alles         elke uitvoer hierboven die het programma heeft, in de volgorde van de knoppen\n"
    "De uitvoer van de knop \"Zoeken\" (niet in alles; elk rapport komt in BASISNAAM/Zoeken):\n"
    "  zoeken-geboren  zoeken-huwelijken  zoeken-overleden  zoeken-afbeeldingen\n"
    "  controle-overlijden  controle-huwelijk  afbeeldingsmappen\n"
    "\n"
    "  --uitvoermap MAP      map voor de uitvoer (alleen voor deze keer)\n"
    "  --optie NAAM=WAARDE   zet een instelling voor deze keer, bijvoorbeeld --optie DatumAanpassen=1\n"
    "  --zoek NAAM=WAARDE    zet een parameter van de zoekrapporten: WelkeUitvoer (0 iedereen,\n"
    "                        1 zonder datum, 2 zonder plaats, 3 zonder datum/plaats), BeginJaar,\n"
    "                        EindJaar, AlleenAfwijkingen, AfbeeldingPad, ControleSamenstelling,\n"
    "                        ControleJpg, ControleBmp, ControleCode, CodeToevoeging\n"
    "  --help                toont deze tekst\n";

// Links a command-line word to an output button. Zoeken has no row, so that button can never be
// named on its own.
struct NamedOutput {
    const char* name;
    Uitvoer output;
};
// Used for lookup only, by NameOf and by the name match in main. "alles" takes its order from
// AlleUitvoer, so the order of this table does not decide the run order.
const NamedOutput kOutputs[] = {
    {"gezinsbladen", Uitvoer::GezinsBladen}, {"hlp", Uitvoer::HLPBestanden}, {"chm", Uitvoer::CHMBestanden},
    {"csv-verkort", Uitvoer::CSVVerkort},    {"csv", Uitvoer::CSVBestanden}, {"gedcom", Uitvoer::GedCom},
};

// What the search dialog would run, each by a name of its own.
struct NamedSearch {
    const char* name;
    SearchOutput output;
};
const NamedSearch kSearches[] = {
    {"zoeken-geboren", SearchOutput::Geboren},
    {"zoeken-huwelijken", SearchOutput::Huwelijken},
    {"zoeken-overleden", SearchOutput::Overleden},
    {"zoeken-afbeeldingen", SearchOutput::Afbeeldingen},
    {"controle-overlijden", SearchOutput::ControleOverlijden},
    {"controle-huwelijk", SearchOutput::ControleHuwelijk},
    {"afbeeldingsmappen", SearchOutput::Afbeeldingsmappen},
};

// Joins the search names, putting ", " before every name but the first. The first two give
// "zoeken-geboren, zoeken-huwelijken".
std::string SearchNames() {
    std::string names;
    for (const auto& n : kSearches) names += (names.empty() ? "" : ", ") + std::string(n.name);
    return names;
}

using Step = std::variant<Uitvoer, SearchOutput>;

// Finds the word for an output, for use in messages. A value without a row, such as Zoeken, gives
// "?".
const char* NameOf(Uitvoer output) {
    for (const auto& n : kOutputs)
        if (n.output == output) return n.name;
    return "?";
}

// Status texts on stdout as they are set, messages on stderr.
class ConsoleInterface : public UserInterface {
public:
    // The core's texts are CP1252 and are converted to UTF-8 for the terminal.
    void ShowMessage(const std::string& text) override {
        std::cerr << "Brantovel: " << Cp1252ToUtf8(text) << std::endl;
    }
    // There is no one to answer, so the question is printed with "ja" after it and the answer is
    // always yes; the HLP warning therefore never stops a run.
    bool AskYesNo(const std::string& text) override {
        std::cout << Cp1252ToUtf8(text) << "\nja" << std::endl;
        return true;
    }
    void SetBusy(bool) override {}
    // Keeps the last text of panel 0 and of every other panel number in the second slot, and
    // prints a text only when it differs from that panel's last one. A status set again with the
    // same text shows once. The placeholder words are remembered but not printed.
    void SetStatusPanel(int panel, const std::string& text) override {
        if (text == (panel == 0 ? last0_ : last1_)) return;
        (panel == 0 ? last0_ : last1_) = text;
        if (text == "berichten" || text == "dd:uu:mm") return;  // placeholders carry nothing
        std::cout << Cp1252ToUtf8(text) << std::endl;
    }

private:
    // Both start empty, so an empty first text is not printed either.
    std::string last0_, last1_;
};

// Exit code 2 marks a bad command line, apart from 1, which main returns when a run did not fully
// succeed.
int WrongCall(const std::string& why) {
    std::cerr << "brantovel-cli: " << why << "\n\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string outputFolder;
    bool outputFolderGiven = false;
    std::vector<std::pair<std::string, std::string>> options;
    std::string input;
    SearchInput search;
    std::vector<Step> outputs;

    // One pass over the arguments. The options may stand anywhere; the first word that is not an
    // option is the input, and every later word is an output, kept in the given order.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--uitvoermap") {
            // The ++i steps onto the option's value. Reaching args.size() means the option was the
            // last argument.
            if (++i == args.size()) return WrongCall("--uitvoermap verwacht een map.");
            outputFolder = args[i];
            outputFolderGiven = true;
        } else if (a == "--optie") {
            if (++i == args.size()) return WrongCall("--optie verwacht NAAM=WAARDE.");
            // The split is at the first '=', so a value may itself hold '=': "A=b=c" gives name
            // "A" and value "b=c".
            const auto eq = args[i].find('=');
            if (eq == std::string::npos) return WrongCall("--optie verwacht NAAM=WAARDE, niet '" + args[i] + "'.");
            options.emplace_back(args[i].substr(0, eq), args[i].substr(eq + 1));
        } else if (a == "--zoek") {
            if (++i == args.size()) return WrongCall("--zoek verwacht NAAM=WAARDE.");
            const auto eq = args[i].find('=');
            if (eq == std::string::npos) return WrongCall("--zoek verwacht NAAM=WAARDE, niet '" + args[i] + "'.");
            // Only the value is converted to CP1252 before it is handed on; the name stays as
            // typed.
            if (!SetSearchInputFromText(search, args[i].substr(0, eq), Utf8ToCp1252(args[i].substr(eq + 1))))
                return WrongCall("onbekende zoekparameter of waarde: " + args[i]);
        } else if (a.size() > 1 && a[0] == '-') {
            return WrongCall("onbekende optie '" + a + "'.");
        } else if (input.empty()) {
            input = a;
        } else if (a == "alles") {
            // Appends every available output except Zoeken. Given twice, "alles" appends the list
            // twice, so those outputs run twice.
            for (Uitvoer u : AlleUitvoer)
                if (OutputAvailable(u) && !AsksWhatToRun(u)) outputs.push_back(u);
        } else if (a == "zoeken") {
            // A bare "zoeken" is refused, because it stands for a dialog rather than for a report.
            return WrongCall("'zoeken' is de knop met het zoekvenster; noem op de opdrachtregel wat er moet\n"
                             "gebeuren: " + SearchNames() + ".");
        } else {
            // The same lambda serves both tables, since the rows of both have a name field.
            const auto named = [&](const auto& n) { return a == n.name; };
            const auto output = std::find_if(std::begin(kOutputs), std::end(kOutputs), named);
            const auto searchOutput = std::find_if(std::begin(kSearches), std::end(kSearches), named);
            // kOutputs is searched first. No name occurs in both tables, so at most one of the two
            // matches.
            if (output != std::end(kOutputs)) outputs.emplace_back(output->output);
            else if (searchOutput != std::end(kSearches)) outputs.emplace_back(searchOutput->output);
            else return WrongCall("onbekende uitvoer '" + a + "'.");
        }
    }
    // Checked after the loop, so --help anywhere on the line still wins over a missing input.
    if (input.empty()) return WrongCall("geen GedCom-bestand opgegeven.");
    // The CHM output writes the very site of "gezinsbladen" plus its project; asked for both,
    // the site is written once, by the CHM output, instead of the second refusing the first.
    const auto has = [&](Uitvoer u) { return std::find(outputs.begin(), outputs.end(), Step(u)) != outputs.end(); };
    // std::erase removes every GezinsBladen step, also the duplicates added by a repeated "alles".
    if (has(Uitvoer::GezinsBladen) && has(Uitvoer::CHMBestanden))
        std::erase(outputs, Step(Uitvoer::GezinsBladen));

    // The console is installed before StartUp, which already sets the status panels, and has to
    // live for every later call into the core.
    ConsoleInterface console;
    SetUserInterface(&console);
    std::error_code ec;
    // On failure ec takes the error and exe comes back empty, so StartUp then gets an empty
    // program folder.
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    StartUp(exe.parent_path());
    // Applied after StartUp has read the stored settings, so these values override them for this
    // run only.
    for (const auto& [name, value] : options)
        if (!SetOptionFromText(name, Utf8ToCp1252(value)))
            return WrongCall("onbekende instelling of waarde: " + name + "=" + value);
    // Paths stay as the command line gives them: any name can be read and written.
    if (outputFolderGiven) SetOutputFolder(std::filesystem::absolute(outputFolder));

    // The import comes before every output step. Failed ends the run with 1 and writes nothing.
    const ImportOutcome imported = ImportCommand(input);
    if (imported == ImportOutcome::Failed) return 1;
    // An incomplete import still runs the outputs, but the exit code becomes 1.
    bool allDone = imported == ImportOutcome::Read;  // what was left out is told, and the status says it
    for (const Step& step : outputs) {
        // Every search step uses the one SearchInput that all the --zoek options filled, wherever
        // they stood on the line.
        if (const SearchOutput* searchOutput = std::get_if<SearchOutput>(&step)) {
            // The placeholder tree always ends with its count: only the result tells failure.
            if (!SearchCommand(*searchOutput, search)) allDone = false;
            continue;
        }
        const Uitvoer u = std::get<Uitvoer>(step);
        // An output named directly that has no writer is reported and skipped, and the steps after
        // it still run.
        if (!OutputAvailable(u)) {
            console.ShowMessage("De uitvoer " + std::string(NameOf(u)) + " is in deze versie nog niet beschikbaar.");
            allDone = false;
            continue;
        }
        if (!OutputCommand(u)) allDone = false;
    }
    // 0 only when the import read everything and every step succeeded.
    return allDone ? 0 : 1;
}
