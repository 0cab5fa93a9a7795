#pragma once
// The running Dutch sentences of the family sheets (and the HLP topics): one
// per person listing the life events, one per family for the marriage.
// The texts are plain tree text; a page escapes them where it writes them.
#include <string>
#include <string_view>

// A flag stored as text ("TRUE"/"FALSE", or a NOPUBL value) is set when its
// trimmed, upper-cased value is "TRUE".
bool FlagSet(std::string_view value);

// The person events in the order of the sentence.
enum class PersonEvent {
    Birth, Christening, Baptism, LdsBaptism, Communion, Note, Address, Occupation, Nationality,
    Naturalisation, Emigration, Immigration, Adoption, Retirement, OtherEvent, Death, Burial, Cremation,
};
// The family events in the order of the marriage line.
enum class FamilyEvent { Engagement, MarriageLicence, Marriages, ChurchMarriage, Divorce, Annulment, Note };

// One phrase ("geboren op 12-03-1850 te Utrecht"), empty when there is
// nothing to say or the event is not public (and hdNoPubl is off).
std::string PersonPhrase(PersonEvent event, int person);
// position (1 .. 6) and several only matter for the marriage records: they
// number "gehuwd (2)" when the person has more than one partner family.
std::string FamilyPhrase(FamilyEvent event, int family, int position = 0, bool several = false);

// All phrases of a person joined with "; ". Empty, and *shown false, for a
// person marked NOINDI or LIVING while the matching option is off.
std::string PersonEventText(int person, bool* shown = nullptr);

// The family phrases joined with "; ", or "relatie met" when nothing is
// known. A family marked NOFAM while hdNoFam is off gives "relatie met" and
// *shown false.
std::string MarriageLine(int family, int position, bool several, bool* shown = nullptr);
