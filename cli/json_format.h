#pragma once
// JSON Lines: one object a diameter, its text, the rows computed for it and the error box's
// message, or null. N is a number, the radii are the grid's texts as strings. Every string
// is valid UTF-8 whatever the bytes typed: an ill-formed sequence becomes U+FFFD.
//
//   {"D":"2,5","rows":[{"N":21,"inner":"7,1056345123245","outer":"9,6056345123245"},...],
//    "error":null}                                                   (on one line)
//   {"D":"x","rows":[],"error":"'x' is not a valid floating point value."}

#include <string>

#include "cli/table_format.h"

namespace race {

class JsonFormat final : public TableFormat {
 public:
  // Reads the decimal mark: construct it after the mark is loaded.
  explicit JsonFormat(OutputWriter& out);
  void WriteStart(const TRadiusTable& table) override;
  void WriteDiameter(const DiameterOutcome& outcome) override;

 private:
  void WriteRow(const TRadiusTable& table, int row);
  void WriteString(std::string_view text);  // quoted
  void WriteStringPart(std::string_view text);
  void WriteEscaped(std::string_view utf8);

  // A radius holds digits, "-", "E" and the mark only, so it needs escaping only when the
  // mark does; checking once spares a scan of every radius.
  bool radii_need_escapes_;
  std::string repaired_;  // a piece at a time, kept so that its storage is reused
};

}  // namespace race
