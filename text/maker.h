#pragma once
// Who made the program and which version this is: shown in the about box and
// written into the header of every exported GEDCOM file.
namespace brantovel {

inline constexpr char ProgrammaVersie[] = "6.00";
inline constexpr char ProgrammaDatum[] = "12-12-2026";
inline constexpr char MakerNaam[] = "Quenvar";
inline constexpr char MakerEmail[] = "brantovel@quenvar.example";
inline constexpr char MakerHomePage[] = "https://www.quenvar.example/brantovel/";

}  // namespace brantovel
