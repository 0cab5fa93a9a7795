#pragma once
// Writes the store as a GEDCOM 5.5 file UitvoerMap/BasisNaam/GedCom/BasisNaam.ged.
bool WriteGedComFile();
