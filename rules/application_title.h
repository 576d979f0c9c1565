#pragma once
// The application title: the name the task bar shows and the caption of every error box,
// made from the executable's own path.
//
//   "/opt/Work/RACE.EXE"       -> "Race"    (after the last "/", cut at the first ".")
//   "/opt/race.calc.exe"       -> "race"
//   "Calc"                     -> "Calc"    (no separator: the whole text)
//
// Every character after the first is put in lower case; the first keeps its case. Texts are
// UTF-8. Lower case is known for ASCII, Latin-1 and Cyrillic letters, the letters of the
// program's two code pages; any other character, and any byte that is not valid UTF-8, stays
// as it is.
//
// A page takes the same rule on its address's path, where a folder's address names no file:
//
//   "/srv/RACE.HTML"           -> "Race"
//   "/srv/calc/"               -> "race"    (the program's own name)

#include <string>
#include <string_view>

namespace race {

inline constexpr std::string_view kProgramName = "race";

std::string ApplicationTitle(std::string_view executable_path);
// `path` as the address gives it, its escapes undone.
std::string PageTitle(std::string_view path);

}  // namespace race
