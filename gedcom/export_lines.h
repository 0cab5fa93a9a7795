#pragma once
// The line form every section of the GEDCOM export shares: fixed prefixes
// with three blanks of indentation per level, trimmed values, long values
// spread over CONT and CONC lines, and the sub-lines of an event.
#include <exception>
#include <string>
#include <string_view>

#include "store/event_kinds.h"
#include "store/settings.h"
#include "store/store.h"
#include "text/names.h"
#include "text/text_file.h"

namespace brantovel {

namespace gedcom_export {

// Runs one section of the file; false when it raised an error or a write
// failed. What was written before stays in the file.
template <typename Body>
bool Section(TextFile& out, Body body) {
    try {
        body();
    } catch (const std::exception&) {
        return false;
    }
    return !out.Failed();
}

// Given names, prefix, surname, birth date and place, trimmed and joined:
// what the IDINDI and IDFAM digests are made of.
std::string IdentityText(const recPersoon& person);

// No death, burial or cremation date or place: taken as still alive by the
// options that add NOINDI and NOFAM.
bool WithoutDeath(const recPersoon& person);

inline void Line(TextFile& out, std::string_view prefix, std::string_view value) {
    out.Write(prefix);
    out.Line(value);
}
inline void LineIfAny(TextFile& out, std::string_view prefix, std::string_view value) {
    if (!value.empty()) Line(out, prefix, value);
}

// prefix + "@I00007@" (or "@F00012@") + suffix: the record's own number, five digits.
void PersonRef(TextFile& out, std::string_view prefix, int number, std::string_view suffix = {});
void FamilyRef(TextFile& out, std::string_view prefix, int number, std::string_view suffix = {});

// The CONT and CONC prefixes one level below a multi-line value's first line.
struct Continuation {
    std::string_view cont, conc;
};
inline constexpr Continuation kBelowLevel1{"      2 CONT ", "      2 CONC "};
inline constexpr Continuation kBelowLevel2{"         3 CONT ", "         3 CONC "};

void MultiLine(TextFile& out, std::string_view prefix, std::string_view value, Continuation next);

// The general note of a person or family with its NOPUBL, when either has a value.
void Note(TextFile& out, const Text& aantekening, const Text& noPubl, const Settings& options);

// The trimmed fields of one event; leeftijd stays empty where the event has
// no age, type where it has no type.
struct Event {
    std::string_view noPubl, type, datum, plaats, leeftijd, aantekening, bron;
    bool Any() const {
        return !(noPubl.empty() && type.empty() && datum.empty() && plaats.empty() && leeftijd.empty() &&
                 aantekening.empty() && bron.empty());
    }
};

enum class TypeLine {
    None,
    BeforeNoPubl,  // date words turned into GEDCOM
    AfterNoPubl,   // as stored
};

// The level-2 lines below an event's level-1 line: TYPE, NOPUBL, DATE, PLAC,
// AGE, NOTE, SOUR, each only when it has a value.
void EventLines(TextFile& out, const Event& event, TypeLine type, const Settings& options);

Event EventOf(const recGebeurtenis& event);

// "   1 BIRT": the level-1 line of an event without its value.
template <typename Kind>
void EventHead(TextFile& out, const Kind& kind) {
    out.Write("   1 ");
    out.Line(kind.tag);
}

// One event with its level-1 line (and the value on it: the occupation, the
// nationality) and the lines below; nothing when all its fields are empty.
template <typename Kind>
void EventBlock(TextFile& out, const Kind& kind, const recGebeurtenis& stored, const Settings& options) {
    const Event event = EventOf(stored);
    const std::string_view value = TrimView(stored.Waarde);
    if (value.empty() && !event.Any()) return;
    if (value.empty() && kind.value != EventValue::Line) {
        EventHead(out, kind);
    } else {
        out.Write("   1 ");
        out.Write(kind.tag);
        if (kind.value == EventValue::Lines)
            MultiLine(out, " ", value, kBelowLevel1);
        else
            Line(out, " ", value);
    }
    EventLines(out, event, kind.hasType ? TypeLine::BeforeNoPubl : TypeLine::None, options);
}

}  // namespace gedcom_export

}  // namespace brantovel
