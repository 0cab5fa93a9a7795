#pragma once
// The help topics in RTF: the paragraph styles and character switches of the
// topics, their building blocks, the topic of a family and the picture step.
#include <stdexcept>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hlp/rtf_document.h"
#include "store/output_run.h"

namespace brantovel {

// A file that could not be written ends the command; WriteHlpFiles turns
// this into its result.
struct HlpFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One run of the HLP command: where it writes and what it has written.
struct HlpRun {
    HlpRun(const OutputRun& run, std::filesystem::path folder, const RtfDocument::PageSetup& page);

    const OutputRun& run;
    const Settings& settings;
    const Store& store;
    std::filesystem::path folder;  // the HLP folder being written
    RtfDocument::PageSetup page;
    bool footnotes;      // topic footnotes; page references as text without them
    int documents = 0;   // the number of the last document begun

    std::filesystem::path DocumentPath(int number) const;  // folder/HLPBestandNNN.rtf
    void Save(const RtfDocument& document, int number) const;  // throws HlpFailure

    // The picture step: the picture name of a person whose .bmp is found
    // (copied into Afbeeldingen/<letter>/ once), else empty. Throws
    // HlpFailure when a copy cannot be made.
    const std::string& PictureOf(int person);

    // The event sentence of a person (PersonEventText), made once per run:
    // a person is listed in up to three topics.
    const std::string& EventsOf(int person);

private:
    std::vector<signed char> pictureDone_;
    std::vector<std::string> pictureNames_;
    std::vector<signed char> eventsDone_;
    std::vector<std::string> events_;
};

struct HlpStyle;

// A document of the help file with the topic conventions: styles, switches
// and the building blocks of a topic, each as the word processor is driven.
class HlpDocument {
public:
    // A new document from the template; buffer: memory of an earlier one to reuse.
    explicit HlpDocument(const HlpRun& run, std::string buffer = {}) : run_(run), rtf_(run.page, std::move(buffer)) {
        StyleNormal();
    }

    RtfDocument& Rtf() { return rtf_; }
    const RtfDocument& Rtf() const { return rtf_; }

    void StyleNormal();
    void StyleTopLine();
    void StyleHeading();
    void StyleEvents();
    void StyleChild();
    void StyleChildSpouse();
    void StyleChildMarriage();
    void StyleFooter();

    void SetJump(bool on);    // double underline: a jump
    void SetPopup(bool on);   // single underline: a popup
    void SetHidden(bool on);  // on: hidden, 8 point, not bold; off: shown, 10 point
    void SetBold(bool on) { rtf_.SetBold(on); }
    void Green() { rtf_.SetColorIndex(11); }
    void Pink() { rtf_.SetColorIndex(5); }
    void DarkRed() { rtf_.SetColorIndex(13); }
    void DarkBlue() { rtf_.SetColorIndex(9); }
    void Automatic() { rtf_.SetColorIndex(0); }

    void Type(std::string_view text) { rtf_.TypeText(text); }
    void ParagraphEnd() { rtf_.TypeParagraph(); }
    void PageBreak() { rtf_.InsertPageBreak(); }

    void AddFootnote(std::string_view mark, std::string_view text, bool keep);
    void WriteTopLine(std::string_view label, std::string_view target);
    void WritePersonHeading(std::string_view nameLine, std::string_view label, std::string_view page);
    void WritePictureLink(std::string_view pictureName);
    void WriteEvents(std::string_view text);
    void WriteChildLine(std::string_view line, std::string_view label, std::string_view page,
                        std::string_view pictureName, std::string_view events);
    void WriteChildSpouse(std::string_view line, std::string_view label, std::string_view page,
                          std::string_view pictureName, std::string_view events);
    void WriteChildMarriage(std::string_view text);
    void WriteNoChildren();
    void WriteFooter(const recFamilie& family);

private:
    void Apply(const HlpStyle& style);
    void WriteListedPerson(std::string_view line, std::string_view label, std::string_view page,
                           std::string_view pictureName, std::string_view events);

    const HlpRun& run_;
    RtfDocument rtf_;
};

// The topic of family j in the document with number `document`.
void WriteFamilyTopic(HlpRun& run, HlpDocument& doc, int family, int document);

}  // namespace brantovel
