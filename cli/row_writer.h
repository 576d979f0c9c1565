#pragma once
// One row of a format written into the output's buffer at once, for the common case: short
// texts and the table's cells, without a check of room for each piece. A cell is copied as
// a block of its room (TRadiusTable::kCellRoom), of which only its own length counts: a
// fixed-size copy costs a fraction of one of varying length.
//
//   RowWriter row(out_, RowWriter::kMostText + 3 * (1 + RowWriter::kMostCell) + 1);
//   row.Text(first);  row.Put('\t');  row.Cell(table.Cell(0, r));  ...  row.Finish();

#include <cstddef>
#include <cstring>  // memcpy
#include <string_view>

#include "cli/output_writer.h"
#include "core/radius_table.h"

namespace race {

class RowWriter {
 public:
  static constexpr std::size_t kMostText = 32;  // a Text's bytes at most
  static constexpr std::size_t kMostCell = 32;  // what a Cell takes of the room
  static_assert(kMostCell <= TRadiusTable::kCellRoom && kMostCell >= 24);

  // Room for `most` bytes: the most that the pieces to come may take.
  RowWriter(OutputWriter& out, std::size_t most) : out_(out), start_(out.Room(most)), to_(start_) {}
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  void Text(std::string_view text) {
    OutputWriter::CopyShort(text, to_);
    to_ += text.size();
  }
  void Cell(std::string_view cell) {
    std::memcpy(to_, cell.data(), kMostCell);
    to_ += cell.size();
  }
  void Put(char c) { *to_++ = c; }
  // A literal's bytes, without its NUL.
  template <std::size_t N>
  void Literal(const char (&text)[N]) {
    std::memcpy(to_, text, N - 1);
    to_ += N - 1;
  }
  void Finish() { out_.Used(static_cast<std::size_t>(to_ - start_)); }

 private:
  OutputWriter& out_;
  char* const start_;
  char* to_;
};

}  // namespace race
