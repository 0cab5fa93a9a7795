#pragma once
// The texts of the help topics built from the records: index lines, name
// lines, labels, topic identifiers and browse codes.
#include <string>
#include <string_view>

#include "store/settings.h"
#include "store/store.h"

namespace brantovel {

// "pag" + the family number in seven digits: the topic of that family.
std::string FamilyTopicId(int family);
// "1" + the family number in six digits: the children section of its topic.
std::string ChildrenTopicId(int family);
// The family's group of 500 and its number: "0001:0000012", "0002:0000501".
std::string BrowseCode(int family);

// "Berg, J.P. van (12-03-1850)": surname and comma always, then the initials
// (outside parentheses), the prefix and the birth date when present. A
// hidden person is named by his standing text only; a birth marked not
// public gives no date.
std::string HlpIndexLine(const Settings& settings, const recPersoon& person);

// The title and first names, and " (alias)": the name in a heading.
std::string SpouseNameLine(const recPersoon& person);
// Prefix and surname: the label of a heading, a child or a spouse.
std::string SurnameLabel(const recPersoon& person);
// The title and first names: the name in a child or spouse line.
std::string FirstLine(const recPersoon& person);

// The keyword footnote: both index lines, lower case (letters A to Z).
std::string KeywordText(std::string_view husbandLine, std::string_view wifeLine);
// The browse sequence: "sorteren" + the character code of the line's first
// character in upper case + ":" + the line, all lower case (letters A to Z).
std::string BrowseText(std::string_view indexLine);

// The children's family that a person's heading jumps to ("0000012"), empty
// when he has none in the tree; the own family of a child ("pag0000012").
std::string ParentsPage(const Store& store, const recPersoon& person);
// "pag0000012" for a family that has a topic, else empty.
std::string FamilyPage(const Store& store, int family);
std::string OwnPage(const Store& store, const recPersoon& person);

// The other partner of a family: by the family itself when the person is
// one of its two, else by sex.
int SpouseIn(const Store& store, int person, const recFamilie& family);

}  // namespace brantovel
