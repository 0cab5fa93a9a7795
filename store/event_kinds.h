#pragma once
// The kinds of events a person or family holds, in the order of the GEDCOM
// record: one table that the import rows, the export and the event sentences
// walk. A kind says its tag, its Dutch name (its member in the record), the
// output text of the leading word of its sentence and which optional fields
// it has.
#include <array>
#include <string_view>

#include "store/store.h"

namespace brantovel {

// The value on the event's own line: none (BIRT), one line (NATI), or a text
// continued with CONC and CONT lines (OCCU).
enum class EventValue : unsigned char { None, Line, Lines };

// What a person record holds between two events, written out before the
// event that follows it.
enum class EventLead : unsigned char {
    None,
    Religion,        // RELI
    NoteAndAddress,  // NOTE, RESI
};

template <typename Record>
struct EventKind {
    std::string_view tag;   // "BIRT"
    std::string_view name;  // "Geboorte"
    int word;               // output text of the leading word of its sentence
    bool hasType;
    bool hasAge;
    EventValue value;
    recGebeurtenis Record::*event;  // null for the marriages, which are an array
    EventLead lead = EventLead::None;
    bool endsMarriage = false;  // a sentence that opens with it says "gehuwd" first

    const recGebeurtenis& Of(const Record& r) const { return r.*event; }
};

using PersonEventKind = EventKind<recPersoon>;
using FamilyEventKind = EventKind<recFamilie>;

inline constexpr std::array<PersonEventKind, 16> PersonEventKinds{{
    {"BIRT", "Geboorte", 91, false, false, EventValue::None, &recPersoon::Geboorte},
    {"CHR", "Doop", 5, false, true, EventValue::None, &recPersoon::Doop, EventLead::Religion},
    {"BAPM", "Bapm", 8, false, true, EventValue::None, &recPersoon::Bapm},
    {"BAPL", "Bapl", 11, false, true, EventValue::None, &recPersoon::Bapl},
    {"FCOM", "Communie", 16, false, true, EventValue::None, &recPersoon::Communie},
    {"OCCU", "Beroep", 18, false, true, EventValue::Lines, &recPersoon::Beroep, EventLead::NoteAndAddress},
    {"NATI", "Nationaliteit", 22, false, true, EventValue::Line, &recPersoon::Nationaliteit},
    {"NATU", "Naturalisatie", 93, false, true, EventValue::None, &recPersoon::Naturalisatie},
    {"EMIG", "Emigratie", 94, false, true, EventValue::None, &recPersoon::Emigratie},
    {"IMMI", "Immigratie", 95, false, true, EventValue::None, &recPersoon::Immigratie},
    {"ADOP", "Adoptie", 96, false, true, EventValue::None, &recPersoon::Adoptie},
    {"RETI", "Pensioen", 92, false, true, EventValue::None, &recPersoon::Pensioen},
    {"EVEN", "Gebeurtenis", 104, true, true, EventValue::None, &recPersoon::Gebeurtenis},
    {"DEAT", "Overlijden", 97, false, true, EventValue::None, &recPersoon::Overlijden},
    {"BURI", "Begrafenis", 33, false, true, EventValue::None, &recPersoon::Begrafenis},
    {"CREM", "Crematie", 98, false, true, EventValue::None, &recPersoon::Crematie},
}};

// The marriages (MARR) are Huwelijken[1..6]; their kind has no single member.
inline constexpr std::array<FamilyEventKind, 6> FamilyEventKinds{{
    {"ENGA", "Verloving", 99, false, false, EventValue::None, &recFamilie::Verloving},
    {"MARL", "Ondertrouw", 100, false, false, EventValue::None, &recFamilie::Ondertrouw},
    {"MARR", "Huwelijken", 53, true, false, EventValue::None, nullptr},
    {"MARB", "KerkHuwelijk", 46, true, false, EventValue::None, &recFamilie::KerkHuwelijk},
    {"DIV", "Scheiding", 48, false, false, EventValue::None, &recFamilie::Scheiding, EventLead::None, true},
    {"ANUL", "Nietigverklaring", 51, false, false, EventValue::None, &recFamilie::Nietigverklaring, EventLead::None,
     true},
}};

}  // namespace brantovel
