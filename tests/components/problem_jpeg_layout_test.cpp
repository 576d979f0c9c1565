// The committed problem picture, segment by segment: where each marker sits, how long it is,
// and that its tables are the standard ones. A small marker walker of its own reads the
// file, so that an encoder that moved, merged or optimised a table is caught here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A missing file yields no bytes, which SetUp's segment count then reports.
Bytes ReadProblemJpeg() {
  std::ifstream file(RACE_SOURCE_DIR "/resources/problem.jpg", std::ios::binary);
  // istreambuf_iterator keeps every byte, including whitespace values.
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

// One marker segment as it sits in the file, read by SegmentsUpToScan.
struct Segment {
  std::size_t offset;
  std::uint8_t marker;
  std::size_t length;  // the segment's own 16-bit length field; 0 for SOI
  Bytes body;          // the length - 2 bytes after the length field
};

// SOI and every marker segment up to and including the first SOS.
std::vector<Segment> SegmentsUpToScan(const Bytes& jpeg) {
  std::vector<Segment> segments;
  // Anything that does not start with SOI gives no segments.
  if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return segments;
  segments.push_back({0, 0xD8, 0, {}});
  std::size_t at = 2;
  // Each segment needs four bytes, the marker pair and a 2-byte length, and must start with 0xFF;
  // otherwise the walk stops.
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    // The big-endian length counts itself but not the marker; the JFIF segment at 2 has length 16,
    // so its body is 14 bytes and the next marker sits at 2 + 2 + 16 = 20.
    const std::size_t length = jpeg[at + 2] << 8 | jpeg[at + 3];
    // A length below 2 or one running past the file's end stops the walk instead of reading out of
    // range.
    if (length < 2 || at + 2 + length > jpeg.size()) break;
    const auto body = jpeg.begin() + static_cast<std::ptrdiff_t>(at + 4);
    segments.push_back({at, jpeg[at + 1], length, Bytes(body, body + (length - 2))});
    at += 2 + length;
    // Entropy-coded data follows SOS and is not built from length-prefixed segments, so walking
    // ends there.
    if (segments.back().marker == 0xDA) break;
  }
  return segments;
}

class ProblemJpegLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    jpeg_ = ReadProblemJpeg();
    segments_ = SegmentsUpToScan(jpeg_);
    // SOI, APP0, APP1, two DQT, SOF0, four DHT and SOS make eleven.
    ASSERT_EQ(segments_.size(), 11u) << "the file's markers could not be walked";
  }
  const Bytes& Body(std::size_t index) const { return segments_[index].body; }

  Bytes jpeg_;
  std::vector<Segment> segments_;
};

TEST_F(ProblemJpegLayout, SegmentsSitAtTheListedOffsetsWithTheirLengths) {
  struct Row {
    std::size_t offset;
    std::uint8_t marker;
    std::size_t length;
  };
  const Row expected[] = {
      {0, 0xD8, 0},    {2, 0xE0, 16},    {20, 0xE1, 22},  {44, 0xDB, 67},
      {113, 0xDB, 67}, {182, 0xC0, 17},  {201, 0xC4, 31}, {234, 0xC4, 181},
      {417, 0xC4, 31}, {450, 0xC4, 181}, {633, 0xDA, 12},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(::testing::Message() << "segment " << i);
    EXPECT_EQ(segments_[i].offset, expected[i].offset);
    EXPECT_EQ(segments_[i].marker, expected[i].marker);
    EXPECT_EQ(segments_[i].length, expected[i].length);
  }
  // 633 + 2 + 12 = 647, the same offset as kEntropyStart.
  EXPECT_EQ(segments_.back().offset + 2 + segments_.back().length, 647u) << "entropy data start";
}

TEST_F(ProblemJpegLayout, JfifSaysVersion101At96DotsPerInchWithoutThumbnail) {
  // "JFIF" and its NUL, version 1.01, units 1 (dots per inch), 96 by 96, and a 0 × 0 thumbnail.
  const Bytes jfif = {'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 96, 0, 96, 0, 0};
  EXPECT_EQ(Body(1), jfif);
}

TEST_F(ProblemJpegLayout, ExifBlockIsEmptyLittleEndianTiff) {
  // "Exif" with two NULs, then a TIFF header (II, 42, first IFD at 8), an IFD with zero entries
  // and a next-IFD offset of 0: 20 bytes, matching length 22.
  const Bytes exif = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Body(2), exif);
}

// The base tables of the JPEG standard (T.81 Annex K.1), in natural order.
constexpr std::array<int, 64> kLuminanceBase = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kChrominanceBase = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The IJG rule: quality 75 scales by 200 - 2·75 = 50 percent, rounded, kept in 1..255 for
// baseline; 16 becomes 8, 99 becomes 50.
Bytes AtQuality75InZigzagOrder(const std::array<int, 64>& base) {
  // Walks the anti-diagonals row + column = 0 to 14; low and high bound the row, even sums run
  // upward from the high row and odd sums downward from row low, so sum 1 gives (0,1) then (1,0)
  // and sum 2 gives (2,0), (1,1), (0,2).
  Bytes zigzag;
  for (int sum = 0; sum <= 14; ++sum) {
    const int low = sum < 8 ? 0 : sum - 7;
    const int high = sum < 8 ? sum : 7;
    for (int step = 0; step <= high - low; ++step) {
      const int row = sum % 2 == 0 ? high - step : low + step;
      // Adding 50 before dividing by 100 rounds halves up: 16 gives 850 / 100 = 8, 11 gives 600 /
      // 100 = 6, and 99 gives 5000 / 100 = 50.
      const int value = (base[row * 8 + (sum - row)] * 50 + 50) / 100;
      zigzag.push_back(static_cast<std::uint8_t>(std::clamp(value, 1, 255)));
    }
  }
  return zigzag;
}

TEST_F(ProblemJpegLayout, QuantisationTablesAreTheStandardOnesAtQuality75) {
  struct Row {
    std::size_t segment;
    std::uint8_t precision_and_id;
    const std::array<int, 64>* base;
  };
  for (const Row& row : {Row{3, 0x00, &kLuminanceBase}, Row{4, 0x01, &kChrominanceBase}}) {
    SCOPED_TRACE(::testing::Message() << "DQT at " << segments_[row.segment].offset);
    // The DQT body is one byte, precision in the high nibble and table id in the low, then 64
    // values: 65 bytes, length 67.
    Bytes expected = {row.precision_and_id};
    const Bytes values = AtQuality75InZigzagOrder(*row.base);
    expected.insert(expected.end(), values.begin(), values.end());
    EXPECT_EQ(Body(row.segment), expected);
  }
}

TEST_F(ProblemJpegLayout, FrameIsBaseline760By173WithLumaSampledTwoByTwo) {
  // Precision 8, height 173 and width 760 as big-endian pairs (0 173, 2 248), then three
  // components of id, sampling and table: component 1 is sampled 2×2 and uses table 0, components
  // 2 and 3 are 1×1 and use table 1; 15 bytes, length 17.
  const Bytes frame = {8, 0, 173, 760 >> 8, 760 & 0xFF, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
  EXPECT_EQ(Body(5), frame);
}

// T.81 Annex K.3: code counts for lengths 1..16, then the values in code order.
struct HuffmanTable {
  // Class in the high nibble (0 DC, 1 AC), table id in the low nibble.
  std::uint8_t class_and_id;
  Bytes counts;
  Bytes values;
};

Bytes Concat(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Ordered DC 0, AC 0, DC 1, AC 1 as segments 6 to 9; a DC table is 1 + 16 + 12 = 29 bytes (length
// 31), and an AC table's counts add up to 162 values, 179 bytes (length 181).
const HuffmanTable kStandardTables[] = {
    {0x00,
     {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {0x10,
     {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
     {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
      0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52,
      0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25,
      0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45,
      0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64,
      0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
      0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
      0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6,
      0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3,
      0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8,
      0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}},
    {0x01,
     {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {0x11,
     {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
     {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61,
      0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33,
      0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18,
      0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44,
      0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63,
      0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
      0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
      0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4,
      0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca,
      0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7,
      0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}},
};

TEST_F(ProblemJpegLayout, HuffmanTablesAreTheFourStandardOnesInOrder) {
  for (std::size_t i = 0; i < std::size(kStandardTables); ++i) {
    const HuffmanTable& table = kStandardTables[i];
    SCOPED_TRACE(::testing::Message() << "DHT at " << segments_[6 + i].offset);
    ASSERT_EQ(table.counts.size(), 16u);
    // Each DHT body is the class-and-id byte, the 16 counts and then the values.
    EXPECT_EQ(Body(6 + i), Concat(Concat({table.class_and_id}, table.counts), table.values));
  }
}

TEST_F(ProblemJpegLayout, OneInterleavedScanOverAllCoefficients) {
  // Three components with their DC and AC table selectors, then spectral range 0 to 63 and
  // successive approximation 0: 10 bytes, length 12.
  const Bytes scan = {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
  EXPECT_EQ(Body(10), scan);
}

// Inside entropy-coded data a 0xFF is followed by a stuffed 0x00, or starts a marker. With
// no restart interval the only marker left is the final EOI.
TEST_F(ProblemJpegLayout, EntropyDataHoldsNoMarkerUntilTheFinalEoi) {
  // At least the 647 bytes before the scan plus the two-byte EOI.
  ASSERT_GE(jpeg_.size(), 649u);
  // The loop stops before the last two bytes so the final EOI is not flagged, and the extra ++at
  // skips the stuffed 0x00 so it is never taken as the start of another pair.
  for (std::size_t at = 647; at + 1 < jpeg_.size() - 2; ++at) {
    if (jpeg_[at] == 0xFF) {
      ASSERT_EQ(jpeg_[at + 1], 0x00)
          << "marker 0xFF" << std::hex << int{jpeg_[at + 1]} << " at offset " << std::dec << at;
      ++at;
    }
  }
  EXPECT_EQ(jpeg_[jpeg_.size() - 2], 0xFF);
  EXPECT_EQ(jpeg_[jpeg_.size() - 1], 0xD9);
}

}  // namespace
