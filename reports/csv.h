#pragma once
// The full (28 columns) and short (9 columns) CSV tables of every person.
bool WriteCsvFull();
bool WriteCsvShort();
