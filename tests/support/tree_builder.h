#pragma once
// A small tree built in the process-wide store by hand, for the tests of the
// outputs, and the fixed moment their pages show.
#include <chrono>
#include <ctime>
#include <initializer_list>
#include <string_view>

#include "store/store.h"

namespace testing_support {

using namespace brantovel;

inline recPersoon& AddPerson(int n, std::string_view given, std::string_view prefix, std::string_view surname,
                             std::string_view sex = "M") {
    Store& store = TheStore();
    recPersoon& p = store.PersoonTabel.Open(n);
    p.PersoonNr = n;
    p.Voornamen = given;
    p.Voorvoegsel = prefix;
    p.Achternaam = surname;
    p.Geslacht = sex;
    if (n > store.HoogstePersoonNr) store.HoogstePersoonNr = n;
    if (store.LaagstePersoonNr == 0 || n < store.LaagstePersoonNr) store.LaagstePersoonNr = n;
    return p;
}

// A family with its links both ways: the partners list it among their
// families, the children have it as their parents' family.
inline recFamilie& AddFamily(int n, int husband, int wife, std::initializer_list<int> children = {}) {
    Store& store = TheStore();
    recFamilie& f = store.GezinTabel.Open(n);
    f.GezinNr = n;
    f.ManNr = husband;
    f.VrouwNr = wife;
    int k = 0;
    for (const int child : children) {
        f.KindNr[++k] = child;
        store.PersoonTabel.Open(child).OudersGezinNr = n;
    }
    for (const int partner : {husband, wife}) {
        if (partner <= 0) continue;
        recPersoon& p = store.PersoonTabel.Open(partner);
        for (int s = 1; s <= MaxPartnerGezinnen; ++s)
            if (p.PartnerGezinNr[s] == 0) {
                p.PartnerGezinNr[s] = n;
                break;
            }
    }
    if (n > store.HoogsteGezinNr) store.HoogsteGezinNr = n;
    if (store.LaagsteGezinNr == 0 || n < store.LaagsteGezinNr) store.LaagsteGezinNr = n;
    return f;
}

// 5 March 2024, noon local time: the date a page shows without a change date.
inline std::chrono::system_clock::time_point FixedOutputTime() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

}  // namespace testing_support
