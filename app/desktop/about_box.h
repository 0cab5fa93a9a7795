#pragma once
// The about box: the program's name, version and date and the maker's
// contact details, which the "Email" and "HomePagina" buttons open too.
#include <QDialog>

inline constexpr char ProgrammaVersie[] = "6.00";
inline constexpr char ProgrammaDatum[] = "12-12-2026";
inline constexpr char MakerNaam[] = "Quenvar";
inline constexpr char MakerEmail[] = "brantovel@example.nl";
inline constexpr char MakerHomePage[] = "https://www.example.nl/brantovel/";

class TfrmInfo : public QDialog {
public:
    explicit TfrmInfo(QWidget* parent);
};
