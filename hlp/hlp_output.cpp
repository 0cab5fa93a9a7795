/*
 * Drives the HLP output. It reads the page setup from the template, then writes everything into a
 * staged work folder that is committed only when every part succeeds. Family topics come first,
 * spread over numbered RTF documents, followed by the overviews and the project files;
 * run.documents counts the documents across all of them. A failure inside arrives as HlpFailure or
 * bad_alloc and becomes a failed Result, and the staged folder is then not committed.
 */
#include "hlp/hlp_output.h"

#include <filesystem>
#include <memory>
#include <new>

#include "hlp/hlp_files.h"
#include "hlp/hlp_overviews.h"
#include "hlp/hlp_topics.h"
#include "text/files.h"
#include "text/names.h"
#include "text/staged_output.h"

namespace brantovel {

namespace fs = std::filesystem;

namespace {

// The 501st family in use starts a new document, so 1200 families fill documents of 500, 500 and
// 200 topics.
constexpr int kTopicsPerDocument = 500;

// The template's page setup when it is an RTF file; A4 with 2.5 cm margins
// for any other file.
Result ReadTemplate(const std::string& path, RtfDocument::PageSetup& page) {
    // A blank name, or a path that is not a regular file, is refused with kHlpTemplateMissing.
    // Because the template is read before the staged folder is begun, nothing is created on disk
    // in that case.
    std::error_code ec;
    if (TrimView(path).empty() || !fs::is_regular_file(ToPath(path), ec)) return Result::Refused(kHlpTemplateMissing);
    std::string bytes;
    if (!ReadWholeFile(ToPath(path), bytes)) return Result::Failed("Het sjabloon " + path + " kan niet gelezen worden.");
    ReadTemplatePageSetup(bytes, page);
    return Result::Done();
}

// Document numbers come from run.documents, so the overview documents written after these continue
// the same count. A full document is saved, and its buffer is released into the next document, so
// the 1 MiB reservation is made only once. With no family in use, one document is still saved.
void WriteFamilyDocuments(HlpRun& run) {
    const Store& store = run.store;
    int written = 0, inDocument = 0;
    int document = ++run.documents;
    std::string buffer;
    buffer.reserve(std::size_t(1) << 20);
    auto doc = std::make_unique<HlpDocument>(run, std::move(buffer));
    for (int j = std::max(1, store.LaagsteGezinNr); j <= store.HoogsteGezinNr; ++j) {
        if (!IsInUse(store.GezinTabel[j])) continue;
        run.run.progress("HLP bestanden schrijven... : " + std::to_string(++written));
        if (inDocument == kTopicsPerDocument) {
            run.Save(doc->Rtf(), document);
            document = ++run.documents;
            doc = std::make_unique<HlpDocument>(run, doc->Rtf().ReleaseBuffer());
            inDocument = 0;
        }
        WriteFamilyTopic(run, *doc, j, document);
        ++inDocument;
    }
    run.Save(doc->Rtf(), document);
}

}  // namespace

Result WriteHlpFiles(const OutputRun& run) {
    RtfDocument::PageSetup page;
    if (Result read = ReadTemplate(run.settings.SjabloonRTFBestanden, page); !read) return read;

    const std::filesystem::path folder = run.Folder("HLPBestanden");
    StagedOutput staged;
    if (Result begun = staged.Begin(folder, StagedOutput::Kind::Folder, "De directorie " + FromPath(folder) + " ");
        !begun)
        return begun;
    // Afbeeldingen is made up front because PictureOf copies pictures into letter folders beneath
    // it while the topics are being written.
    try {
        if (run.settings.AfbeeldingWeergeven)
            if (Result made = MakeFolders(staged.WorkPath() / "Afbeeldingen"); !made) throw HlpFailure(made.message);
        HlpRun hlp(run, staged.WorkPath(), page);
        WriteFamilyDocuments(hlp);
        WriteOverviews(hlp);
        WriteProjectFiles(hlp);
    } catch (const HlpFailure& failure) {
        return Result::Failed(staged.AsFinal(failure.what()));
    } catch (const std::bad_alloc&) {
        return Result::Failed("Er is niet genoeg geheugen om de HLP bestanden te schrijven.");
    }
    return staged.Commit();
}

}  // namespace brantovel
