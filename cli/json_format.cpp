#include "cli/json_format.h"

#include "cli/output_writer.h"
#include "cli/row_writer.h"
#include "cli/utf8_repair.h"
#include "core/decimal_mark.h"

namespace race {
namespace {

// Whether a byte must be escaped inside a JSON string: the quote, the backslash and the
// control characters. Bytes from 0x80 are UTF-8 and pass.
bool NeedsEscape(char c) {
  return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

}  // namespace

JsonFormat::JsonFormat(OutputWriter& out)
    : TableFormat(out), radii_need_escapes_(NeedsEscape(DecimalMark())) {}

void JsonFormat::WriteStart(const TRadiusTable&) {}

void JsonFormat::WriteDiameter(const DiameterOutcome& outcome) {
  out_.Write("{\"D\":");
  WriteString(outcome.text);
  out_.Write(",\"rows\":[");
  for (int row = 1; row <= outcome.rows; ++row) {
    if (row > 1) out_.Put(',');
    WriteRow(outcome.table, row);
  }
  out_.Write("],\"error\":");
  if (outcome.error != nullptr) {
    out_.Put('"');
    WriteStringPart(outcome.error->message);
    WriteStringPart(outcome.error->full_stop);
    out_.Put('"');
  } else {
    out_.Write("null");
  }
  out_.Write("}\n");
}

void JsonFormat::WriteRow(const TRadiusTable& table, int row) {
  if (radii_need_escapes_) {
    out_.Write("{\"N\":");
    out_.Write(table.Cell(0, row));
    out_.Write(",\"inner\":");
    WriteString(table.Cell(1, row));
    out_.Write(",\"outer\":");
    WriteString(table.Cell(2, row));
    out_.Put('}');
    return;
  }
  RowWriter object(out_, 28 + 3 * RowWriter::kMostCell);  // the literals' 28 bytes and three cells
  object.Literal("{\"N\":");
  object.Cell(table.Cell(0, row));
  object.Literal(",\"inner\":\"");
  object.Cell(table.Cell(1, row));
  object.Literal("\",\"outer\":\"");
  object.Cell(table.Cell(2, row));
  object.Literal("\"}");
  object.Finish();
}

void JsonFormat::WriteString(std::string_view text) {
  out_.Put('"');
  WriteStringPart(text);
  out_.Put('"');
}

// Text that is not UTF-8 is repaired a piece at a time, so that a long one is not copied.
void JsonFormat::WriteStringPart(std::string_view text) {
  if (IsValidUtf8(text)) {
    WriteEscaped(text);
    return;
  }
  constexpr std::size_t kPiece = 65536;
  while (!text.empty()) {
    const std::size_t cut = RepairCut(text, kPiece);
    repaired_.clear();
    AppendRepairedUtf8(text.substr(0, cut), repaired_);
    WriteEscaped(repaired_);
    text.remove_prefix(cut);
  }
}

void JsonFormat::WriteEscaped(std::string_view text) {
  std::size_t plain = 0;  // the bytes before `plain` are written
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!NeedsEscape(c)) continue;
    out_.Write(text.substr(plain, i - plain));
    plain = i + 1;
    out_.Put('\\');
    switch (c) {
      case '"':
      case '\\':
        out_.Put(c);
        break;
      case '\n':
        out_.Put('n');
        break;
      case '\r':
        out_.Put('r');
        break;
      case '\t':
        out_.Put('t');
        break;
      default: {
        constexpr char kHex[] = "0123456789abcdef";
        const auto code = static_cast<unsigned char>(c);
        out_.Write("u00");
        out_.Put(kHex[code >> 4]);
        out_.Put(kHex[code & 0xF]);
      }
    }
  }
  out_.Write(text.substr(plain));
}

}  // namespace race
