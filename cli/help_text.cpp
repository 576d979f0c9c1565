/*
 * Returns the fixed texts race-table prints about itself, each a view of a string literal, so it
 * has static storage and stays valid for the whole run. main writes the help or the version to
 * standard output and exits 0. After a UsageError it writes the reason and then the usage text to
 * standard error and exits 2.
 */
#include "cli/help_text.h"

namespace race {

// Its first line must match the help's first line. The second points to --help, so a wrong command
// line ends with a short reminder instead of the whole help.
std::string_view UsageText() {
  return "Usage: race-table [--format tsv|csv|json] [--decimal-mark C] [--] [TEXT...]\n"
         "Try 'race-table --help' for more.\n";
}

// The exit statuses listed here are the ones main returns: kFailedDiameter for 1,
// kWrongCommandLine for 2 and kUnwritable for 3, so a change to either side must be made to both.
std::string_view HelpText() {
  // The JSON row shown is the one for D = 2.5 and N = 21: R = 2.5·21/(2π) ≈ 8.3556345, so the
  // inner radius is R − 1.25 ≈ 7.1056345 and the outer is R + 1.25 ≈ 9.6056345. The adjacent
  // literals are joined by the compiler, so each "\n" ends one printed line.
  return "Usage: race-table [--format tsv|csv|json] [--decimal-mark C] [--] [TEXT...]\n"
         "\n"
         "Prints the radii of a ball-bearing race that holds N balls of diameter D without\n"
         "gaps, for N = 21 to 27: the inner radius R - D/2 and the outer radius R + D/2, where\n"
         "R = D*N/(2*pi), in 80-bit extended precision, with at most 15 significant digits.\n"
         "\n"
         "Each TEXT is one diameter. With no TEXT, or with the TEXT \"-\", the diameters come\n"
         "from standard input, one a line: the line as typed, blanks included, without its\n"
         "line end (LF or CR LF). Read from a terminal, each line's rows appear as soon as it\n"
         "is typed.\n"
         "\n"
         "Output is UTF-8, one row a line. A diameter that is not a number, or whose radii\n"
         "leave the double range, gets the rows computed before the error; its message goes\n"
         "to standard error as  race-table: 'TEXT': MESSAGE.  and the next diameter follows.\n"
         "\n"
         "Options:\n"
         "  --format tsv      the default: one header row (D, N and the grid's headers of the\n"
         "                    inner and the outer radius), then each computed row, the cells\n"
         "                    separated by a TAB. For one TEXT, the table alone, as it has\n"
         "                    always been printed: the grid's header row and all seven rows,\n"
         "                    a row not computed as empty cells, and the bare message.\n"
         "  --format csv      RFC 4180: the same rows as TSV with the D column, separated by\n"
         "                    \",\", lines ended by CR LF, a field quoted when it holds a \",\",\n"
         "                    a quote or a line break.\n"
         "  --format json     JSON Lines, one object a diameter: \"D\" its text, \"rows\" the\n"
         "                    rows computed, each as {\"N\":21,\"inner\":\"7.1056345123245\",\n"
         "                    \"outer\":\"9.6056345123245\"}, the radii as printed, and \"error\"\n"
         "                    the message with its full stop, or null. Bytes of a TEXT that\n"
         "                    are not UTF-8 become U+FFFD, in \"D\" and in the message alike.\n"
         "  --decimal-mark C  the character between integer and fractional digits, typed and\n"
         "                    printed: exactly one printable ASCII character that is not a\n"
         "                    digit, \"+\", \"-\", \"e\", \"E\" or a blank. Without it, the\n"
         "                    decimal separator of the user's numeric locale (LC_ALL,\n"
         "                    LC_NUMERIC, LANG) if it passes the same rule, or \".\".\n"
         "  --                ends the options: a TEXT that begins with \"-\" follows it.\n"
         "  --help            prints this help, wherever it stands before \"--\".\n"
         "  --version         prints the version, wherever it stands before \"--\".\n"
         "\n"
         "An option is given at most once; its value may also be joined with \"=\"\n"
         "(--format=csv).\n"
         "\n"
         "Exit status:\n"
         "  0  every diameter was computed in full\n"
         "  1  a diameter was not a number or a radius left the double range, or standard\n"
         "     input could not be read\n"
         "  2  the command line is wrong; the reason goes to standard error\n"
         "  3  the output could not be written: the reason goes to standard error, except\n"
         "     for a closed pipe (as with | head), which ends the program quietly\n"
         "\n"
         "Environment:\n"
         "  LC_ALL, LC_NUMERIC, LANG  the numeric locale, the first of them that is set:\n"
         "                            its decimal separator is the decimal mark without\n"
         "                            --decimal-mark, by the rule given there.\n";
}

// RACE_VERSION is pasted between two literals at compile time, so it must expand to a string
// literal; the result is one line ending in LF.
std::string_view VersionText() {
  return "race-table " RACE_VERSION "\n";
}

}  // namespace race
