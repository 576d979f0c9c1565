#include "cli/diameter_message.h"

#include "cli/control_escape.h"
#include "cli/utf8_repair.h"

namespace race {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

// Where the first `count` characters of valid UTF-8 end.
std::size_t EndOfCharacters(std::string_view utf8, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < utf8.size(); ++at) {
    if (!ContinuesUtf8(utf8[at]) && seen++ == count) break;
  }
  return at;
}

// The text's first kNameLength characters, and "…" when there are more. Each character
// comes from at most four bytes, so a few more than four times as many bytes of the text
// hold more than enough of them: the rest of a long text is never repaired.
std::string Name(std::string_view text) {
  constexpr std::size_t kEnoughBytes = 4 * DiameterMessage::kNameLength + 4;
  const bool cut_short = text.size() > kEnoughBytes;
  std::string name;
  AppendRepairedUtf8(text.substr(0, RepairCut(text, kEnoughBytes)), name);
  const std::size_t end = EndOfCharacters(name, DiameterMessage::kNameLength);
  if (end == name.size() && !cut_short) return name;
  name.resize(end);
  name += kEllipsis;
  return name;
}

}  // namespace

DiameterMessage::DiameterMessage(const MessageStyle& style, std::string_view text,
                                 std::string_view message, std::string_view full_stop) {
  const bool repair = !style.bare && !IsValidUtf8(message);
  const bool escape = style.terminal && HasControls(message);
  std::string_view shown = message;
  if (repair || escape) {
    std::string repaired = repair ? RepairedUtf8(message) : std::string();
    const std::string_view source = repair ? std::string_view(repaired) : message;
    if (escape) {
      AppendEscapedControls(source, shown_message_);
    } else {
      shown_message_ = std::move(repaired);
    }
    shown = shown_message_;
  }
  if (!style.bare) {
    prefix_ = "race-table: '";
    const std::string name = Name(text);
    if (style.terminal) {
      AppendEscapedControls(name, prefix_);
    } else {
      prefix_ += name;
    }
    prefix_ += "': ";
    Add(prefix_);
  }
  Add(shown);
  Add(full_stop);
  Add("\n");
}

}  // namespace race
