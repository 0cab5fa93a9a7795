#pragma once
// Helpers of the site assembly tests: golden files and a site in a temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "site/site.h"
#include "store/output_run.h"
#include "store/store.h"
#include "tests/support/test_support.h"
#include "tests/support/tree_builder.h"
#include "text/result.h"

namespace site_testing {

using testing_support::FixedOutputTime;

inline std::filesystem::path AssemblyFixture(const std::string& name) {
    return testing_support::FixtureDir() / "site" / "assembly" / name;
}

// Compares a written file with its golden copy, line by line so that a
// difference names its line. BRANTOVEL_UPDATE_GOLDEN=1 writes the golden
// copy instead (to be reviewed before it is committed).
inline void ExpectGolden(const std::filesystem::path& written, const std::string& golden) {
    const std::string actual = testing_support::ReadBytes(written);
    ASSERT_FALSE(actual.empty()) << written << " is missing or empty";
    if (std::getenv("BRANTOVEL_UPDATE_GOLDEN")) {
        testing_support::WriteBytes(AssemblyFixture(golden), actual);
        return;
    }
    const std::string expected = testing_support::ReadBytes(AssemblyFixture(golden));
    ASSERT_FALSE(expected.empty()) << "golden file " << golden << " is missing";
    if (actual == expected) return;
    const auto a = testing_support::ReadLines(written);
    const auto e = testing_support::ReadLines(AssemblyFixture(golden));
    for (std::size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
        const std::string got = i < a.size() ? a[i] : "<no line>";
        const std::string want = i < e.size() ? e[i] : "<no line>";
        if (got != want) {
            ADD_FAILURE() << golden << " line " << i + 1 << "\n  written: " << got << "\n  golden:  " << want;
            return;
        }
    }
    ADD_FAILURE() << golden << ": same lines, different bytes (line ends?)";
}


// A fresh program state whose outputs go to a temporary folder as "stamboom",
// on the fixed date; every status text of the run is kept in `progress`.
class SiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetProgramState();
        progress.clear();
        run.progress = [this](const std::string& text) { progress.push_back(text); };
    }
    void TearDown() override { testing_support::ResetProgramState(); }

    testing_support::TempDir out;
    OutputRun run = testing_support::RunInto(out.path(), "stamboom", FixedOutputTime());
    std::vector<std::string> progress;
};

// A step that was done, or its outcome with its message.
inline ::testing::AssertionResult Done(const Result& result) {
    if (result.ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (result.outcome == Result::Outcome::Refused ? "refused: " : "failed: ")
                                         << result.message;
}

// The message of the SiteFailure a write throws, or "<no failure>".
inline std::string FailureOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const SiteFailure& failure) {
        return failure.what();
    }
    return "<no failure>";
}

}  // namespace site_testing

#include <map>
#include <regex>
#include <vector>

#include "gedcom/import.h"
#include "text/encoding.h"
#include "text/files.h"

namespace site_testing {

// Imports a GEDCOM file from a copy in its own folder (the differences file
// goes beside the input), as the "GedCom" input button does.
inline Result ImportTree(const std::filesystem::path& ged, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(ged, folder / ged.filename(), std::filesystem::copy_options::overwrite_existing);
    return testing_support::ImportTree(folder / ged.filename());
}

// Every file below a folder with its bytes.
inline std::map<std::filesystem::path, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::filesystem::path, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files[entry.path()] = entry.is_regular_file() ? testing_support::ReadBytes(entry.path()) : "<map>";
    return files;
}

inline std::string DecodeEntities(std::string text) {
    static const std::pair<std::string, std::string> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, character] : kEntities)
            if (text.compare(i, entity.size(), entity) == 0) {
                out += character;
                i += entity.size();
                replaced = true;
                break;
            }
        if (!replaced) out += text[i++];
    }
    return out;
}

inline std::string DecodePercent(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Every reference of the site's pages (HREF, SRC, BACKGROUND and the
// window.open of picture buttons) that names no existing file with exactly
// that case, as "page -> reference".
inline std::vector<std::string> BrokenLinks(const std::filesystem::path& root, int* checked = nullptr) {
    static const std::regex kReference(
        R"re((?:HREF|SRC|BACKGROUND)\s*=\s*"([^"]*)"|window\.open\(\s*"([^"]*)")re", std::regex::icase);
    std::vector<std::string> broken;
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".htm") continue;
        const std::string page = testing_support::ReadBytes(entry.path());
        for (std::sregex_iterator m(page.begin(), page.end(), kReference), end; m != end; ++m) {
            std::string link = (*m)[1].matched ? (*m)[1].str() : (*m)[2].str();
            if (link.empty() || link[0] == '#' || link.find(':') != std::string::npos) continue;
            link = link.substr(0, link.find('#'));
            // A windows-1252 page: the browser asks for the file by its UTF-8 name.
            const std::string onDisk = Cp1252ToUtf8(DecodePercent(DecodeEntities(link)));
            const std::filesystem::path target = entry.path().parent_path() / std::filesystem::path(onDisk);
            ++count;
            if (!std::filesystem::is_regular_file(target))
                broken.push_back(std::filesystem::relative(entry.path(), root).string() + " -> " + link);
        }
    }
    if (checked) *checked = count;
    return broken;
}

}  // namespace site_testing
