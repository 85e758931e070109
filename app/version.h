#pragma once

// The program's version, in the form the version record needs it. Plain macros: the resource
// compiler reads this file too.

#define VORKAPLE_VERSION_NUMBERS 1, 0, 0, 1
#define VORKAPLE_VERSION_TEXT "1.0.0.1"
