/*
 * Decodes a stored window description in one pass into a StoredObject tree, throwing Exception at
 * the first malformed byte. StreamDecoder keeps a byte position into the borrowed stream. Every
 * read goes through ReadBytes, which checks how many bytes remain, and Fail reports that position.
 * Decode checks the signature, reads one root object recursively and requires the stream to end
 * exactly there.
 */
#include "components/stored/form_stream.h"

#include "components/stored/stored_form_format.h"
#include "core/errors.h"

#include <QStringDecoder>

#include <cstdint>

namespace race {
namespace {

using namespace stored_form;

class StreamDecoder {
 public:
  explicit StreamDecoder(const QByteArray& stream) : stream_(stream) {}

  StoredObject Decode() {
    if (!stream_.startsWith(kSignature)) Fail("no signature");
    // sizeof counts the literal's terminating NUL, so the position lands just past the four
    // signature bytes.
    pos_ = sizeof kSignature - 1;
    StoredObject root = ReadObject();
    if (pos_ != stream_.size()) Fail("bytes after the end");
    return root;
  }

 private:
  StoredObject ReadObject() {
    StoredObject object;
    object.class_name = ReadShortString();
    object.name = ReadShortString();
    // Properties run until a zero-length name; each name is followed by its type byte and its
    // value.
    for (QString name = ReadShortString(); !name.isEmpty(); name = ReadShortString()) {
      object.properties.append({name, ReadValue(ReadByte())});
    }
    while (PeekByte() != kEndOfList)
      object.children.push_back(ReadObject());
    // Consumes the kEndOfList byte that PeekByte left in place, which ends this object's children.
    ++pos_;
    return object;
  }

  StoredValue ReadValue(std::uint8_t type) {
    switch (type) {
      case kIntegerList:
        return ReadIntegerList();
      case kInt8:
        return ReadSigned(1);
      case kInt16:
        return ReadSigned(2);
      case kInt32:
        return ReadSigned(4);
      case kInt64:
        return ReadSigned(8);
      case kString:
        return DecodeUtf8(ReadBytes(ReadUint32()));
      case kIdentifier:
        return Identifier{ReadShortString()};
      case kFalse:
        return false;
      case kTrue:
        return true;
      case kBytes:
        return ReadBytes(ReadUint32());
      case kIdentifierSet:
        return ReadIdentifierSet();
      default:
        Fail("unknown value type " + std::to_string(type));
    }
  }

  QList<std::int64_t> ReadIntegerList() {
    QList<std::int64_t> list;
    // Elements are typed integers of any width, up to a kEndOfList byte; a bool, string,
    // identifier or nested list element fails.
    for (std::uint8_t type = ReadByte(); type != kEndOfList; type = ReadByte()) {
      const StoredValue element = ReadValue(type);
      const auto* integer = std::get_if<std::int64_t>(&element);
      if (integer == nullptr) Fail("a list element that is not an integer");
      list.append(*integer);
    }
    return list;
  }

  IdentifierSet ReadIdentifierSet() {
    IdentifierSet set;
    for (QString name = ReadShortString(); !name.isEmpty(); name = ReadShortString()) {
      set.names.append(name);
    }
    return set;
  }

  // Little-endian: the last byte is shifted in first, so the two bytes 0x34 0x12 give 0x1234,
  // which is 4660.
  std::int64_t ReadSigned(int bytes) {
    const QByteArray raw = ReadBytes(bytes);
    std::uint64_t bits = 0;
    for (int i = bytes - 1; i >= 0; --i)
      bits = bits << 8 | static_cast<std::uint8_t>(raw[i]);
    // Sign-extend from the stored width: 0xF5 as one byte is -11.
    const int unused = 64 - 8 * bytes;
    return static_cast<std::int64_t>(bits << unused) >> unused;
  }

  // Four bytes, little-endian; a length larger than what remains fails in ReadBytes, not here.
  qsizetype ReadUint32() {
    const QByteArray raw = ReadBytes(4);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = value << 8 | static_cast<std::uint8_t>(raw[i]);
    return static_cast<qsizetype>(value);
  }

  // A single length byte, so a short string holds at most 255 bytes of UTF-8.
  QString ReadShortString() { return DecodeUtf8(ReadBytes(ReadByte())); }

  QString DecodeUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) Fail("a text that is not UTF-8");
    return text;
  }

  QByteArray ReadBytes(qsizetype count) {
    // Compared with what remains rather than pos_ + count, so a huge 32-bit length cannot overflow
    // the sum.
    if (count > stream_.size() - pos_) Fail("it ends early");
    const QByteArray bytes = stream_.mid(pos_, count);
    pos_ += count;
    return bytes;
  }

  std::uint8_t ReadByte() { return static_cast<std::uint8_t>(ReadBytes(1)[0]); }

  std::uint8_t PeekByte() {
    if (pos_ == stream_.size()) Fail("it ends early");
    return static_cast<std::uint8_t>(stream_[pos_]);
  }

  // A failed read has not advanced pos_, so the reported byte is where that read began.
  [[noreturn]] void Fail(const std::string& what) const {
    throw Exception("Broken window description: " + what + " at byte " + std::to_string(pos_));
  }

  // Borrowed: the stream must outlive the decoder, as it does inside DecodeFormStream.
  const QByteArray& stream_;
  qsizetype pos_ = 0;
};

}  // namespace

StoredObject DecodeFormStream(const QByteArray& stream) {
  return StreamDecoder(stream).Decode();
}

}  // namespace race
