// The heroine parameter table: 21 rows x 3 heroines, kept in the system file
// and edited by the editor. Heroine h's value of row r sits at 3r + h - 1.
// Rows 3, 4 and 10 hold ints, the others floats.
#pragma once

#include <cstdint>

union HeroParameterValue {
  float asFloat;
  int32_t asInt;
};

constexpr int kHeroParameterRows = 21;
constexpr int kHeroParameterCount = kHeroParameterRows * 3;

extern HeroParameterValue HeroParameterTable[kHeroParameterCount];

// True for the rows held as int32.
constexpr bool IsIntegerHeroRow(int row) { return row == 3 || row == 4 || row == 10; }

// Writes the built-in defaults into the whole table.
void SetDefaultHeroParameters();

// Entry 48 (row 16, Veskara's normal speed) at 0.0 marks a table never written.
bool HeroParameterTableIsEmpty();
