// The zodiac sign model: SignIndex 1..12 in the order Aries, Leo,
// Sagittarius, Taurus, Virgo, Capricorn, Gemini, Libra, Aquarius, Cancer,
// Scorpio, Pisces, and PlanetIndex 1..10 in the order Mars, The Sun,
// Jupiter, Venus, Mercury, Saturn, Uranus, The Moon, Pluto, Neptune.
// Everything attached to a number is a constant table; each lookup returns
// 0, -1 or null ("nothing") for index 0 or a value beyond its table.
#pragma once

#include <cstdint>

constexpr int kSignCount = 12;
constexpr int kPlanetCount = 10;

// The ruling planet's PlanetIndex, or 0.
int PlanetOfSign(int sign);

struct Colour {
  uint8_t Red, Green, Blue;
  bool operator==(const Colour&) const = default;
};

// The colour swatch of a sign: one colour, or two halves side by side
// (Virgo). For a single colour Right equals Left.
struct Swatch {
  Colour Left;
  Colour Right;
  bool Split;
};
const Swatch* SwatchOfSign(int sign);  // null for no sign

// The calendar month (1..12) of a sign's famous persons: which = 1 for the
// first month the sign spans, 2 for the second; 0 for nothing.
int FamousMonth(int sign, int which);

// Label slots (L numbers) of a sign's or planet's names; -1 for nothing.
int AboutTitleLabel(int sign);   // "About Aries"
int SymbolLabel(int sign);       // "Ram"
int ColourLabel(int sign);       // "Red"
int StoneLabel(int sign);        // "Diamond"
int PlanetLabel(int planet);     // "Mars"
int MonthLabel(int month);       // "JANUARY", month 1..12

// Rows of the sign profile set, each a run of twelve per sign (ten per
// planet), and the love and horoscope sets, twelve per aspect.
enum ProfileRows : int {
  ProfileGeneralRows = 0,
  ProfileLoveRows = 12,
  ProfileHealthRows = 24,
  ProfileLikesRows = 36,
  ProfileProblemsIntroRow = 48,
  ProfileProblemsRows = 49,
  ProfilePlanetRows = 61,
  ProfileSymbolRows = 71,
  ProfileColourRows = 83,
  ProfileStoneRows = 95,
};
int ProfileSignRow(int firstRow, int sign);  // firstRow + sign - 1, or -1
int ProfilePlanetRow(int planet);            // R61..R70, or -1
// Love set (aspect 1..4, partner sign) and horoscope (aspect 1..4, sign).
int AspectRow(int aspect, int sign);

// The selection screens show the signs row by row in SignIndex order: the
// love screen in grids of 6 x 2, the horoscope and profile screens in 3 x 4.
struct SignGrid {
  int Columns;
  int Rows;
};
constexpr SignGrid kLoveSignGrid{6, 2};
constexpr SignGrid kSignGrid{3, 4};
// The sign in a cell (column and row from 0), or 0 outside the grid.
int SignAtCell(const SignGrid& grid, int column, int row);
