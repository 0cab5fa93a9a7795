#include "store/store.h"

Store& TheStore() {
    static Store store;
    return store;
}

void ClearStore() {
    Store& s = TheStore();
    s.PersoonTabel.Clear();
    s.GezinTabel.Clear();
    s.Kop = recHeader{};
    s.HoogstePersoonNr = s.LaagstePersoonNr = s.HoogsteGezinNr = s.LaagsteGezinNr = 0;
    ClearTextArena();
}

SavedStore TakeStore() {
    SavedStore saved{std::move(TheStore()), TakeTextArena()};
    ClearStore();
    return saved;
}

void PutBackStore(SavedStore saved) {
    TheStore() = std::move(saved.store);
    PutBackTextArena(std::move(saved.texts));
}

RunState& Run() {
    static RunState run;
    return run;
}
