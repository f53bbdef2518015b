// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Checks the artwork that tools/make_artwork.py writes into the tree.
//
// The files are read back as raw bytes and decoded here, independently of the
// generator, so that a broken encoder or a slip in the drawing shows up
// before the resources are compiled into the program or installed.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef TINTORA_SOURCE_DIR
#error "TINTORA_SOURCE_DIR must name the repository root"
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins TINTORA_SOURCE_DIR and the relative path. An unreadable file gives an empty vector, which
// callers check before parsing, so a missing file is reported as such rather than as a parse
// error.
Bytes readFile(const std::string& relative) {
    std::ifstream in(std::string(TINTORA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    // The defaulted comparison lets EXPECT_EQ compare single colours, and whole std::vector<Rgb>
    // palettes in the GIF tests.
    bool operator==(const Rgb&) const = default;
};

// Prints #RRGGBB in upper-case hex so failure messages show the colour, for example kTeal prints
// as #008080.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    static const char digits[] = "0123456789ABCDEF";
    os << '#';
    for (std::uint8_t v : {c.r, c.g, c.b})
        os << digits[v >> 4] << digits[v & 15];
    return os;
}

constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kTeal{0x00, 0x80, 0x80};
constexpr Rgb kSilver{0xC0, 0xC0, 0xC0};
constexpr Rgb kRed{0xFF, 0x00, 0x00};
constexpr Rgb kLime{0x00, 0xFF, 0x00};
constexpr Rgb kYellow{0xFF, 0xFF, 0x00};
constexpr Rgb kBlue{0x00, 0x00, 0xFF};
constexpr Rgb kAqua{0x00, 0xFF, 0xFF};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

// The 16-colour palette both icons must carry, in index order.
const std::array<Rgb, 16> kStandardPalette = {{
    {0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00},
    {0x00, 0x80, 0x00},
    {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80},
    {0x00, 0x80, 0x80},
    {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

// Bounds-checked little-endian reader: a truncated file must fail the test,
// not read past the buffer.
class Reader {
public:
    // Keeps a reference, not a copy, so the byte vector must outlive the reader. In parseGif and
    // parseIcon the reader is local to the call, over the caller's vector.
    explicit Reader(const Bytes& data) : m_data(data) {}

    std::uint8_t u8() {
        // Every wider read goes through u8, so this single check turns a truncated file into an
        // exception that the fixtures' ASSERT_NO_THROW reports.
        if (m_pos >= m_data.size())
            throw std::runtime_error("unexpected end of file");
        return m_data[m_pos++];
    }
    std::uint16_t u16() {
        // The low byte is read in its own statement so it is consumed first. Bytes 0x34 0x12 give
        // 0x1234, and u32 stacks two such halves the same way.
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    std::string text(std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += static_cast<char>(u8());
        return s;
    }
    std::size_t pos() const { return m_pos; }
    // Seeking does no bounds check. A position past the end only fails at the next read, which is
    // how a bad image offset in an icon surfaces.
    void seek(std::size_t pos) { m_pos = pos; }
    // True only when every byte has been consumed. parseGif uses this to require the trailer to be
    // the file's last byte.
    bool atEnd() const { return m_pos == m_data.size(); }

private:
    const Bytes& m_data;
    std::size_t m_pos = 0;
};

// ---------------------------------------------------------------------------
// GIF
// ---------------------------------------------------------------------------

struct Gif {
    // The first six bytes as text, expected to be GIF89a.
    std::string signature;
    std::uint16_t screenWidth = 0, screenHeight = 0;
    bool globalTable = false;
    std::vector<Rgb> palette;
    int controlExtensions = 0;
    bool transparencyFlag = false;
    // Starts at 0xFF so that a file without a graphic control extension cannot pass the check that
    // expects index 0.
    std::uint8_t transparentIndex = 0xFF;
    int images = 0;
    // These describe the last image descriptor seen. images counts every descriptor, so the tests
    // assert exactly one before trusting these fields.
    std::uint16_t left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    bool localTable = false;
    int minCodeSize = 0;
    // Payloads of the image's data sub-blocks joined end to end, with the length bytes removed,
    // ready for lzwDecode.
    Bytes lzw;
    std::size_t largestSubBlock = 0;
    bool trailerLast = false;
};

// Reads GIF data sub-blocks: each starts with a length byte from 1 to 255, and a zero length ends
// the run. The payloads are concatenated. When largest is given, it is raised to the biggest
// length seen.
Bytes readSubBlocks(Reader& in, std::size_t* largest = nullptr) {
    Bytes out;
    for (std::uint8_t n = in.u8(); n != 0; n = in.u8()) {
        if (largest)
            *largest = std::max<std::size_t>(*largest, n);
        for (int i = 0; i < n; ++i)
            out.push_back(in.u8());
    }
    return out;
}

Gif parseGif(const Bytes& data) {
    Gif gif;
    Reader in(data);
    gif.signature = in.text(6);
    gif.screenWidth = in.u16();
    gif.screenHeight = in.u16();
    // Packed screen flags: bit 7 says a global colour table follows, and the low three bits give
    // its size.
    const std::uint8_t packed = in.u8();
    in.u8();  // background colour
    in.u8();  // aspect ratio
    gif.globalTable = packed & 0x80;
    if (gif.globalTable) {
        // The table holds 2 << n entries of three bytes each. For example, low bits 1 give 4
        // entries (the logo's palette), and low bits 0 give 2.
        const int entries = 2 << (packed & 7);
        for (int i = 0; i < entries; ++i) {
            Rgb c;
            c.r = in.u8();
            c.g = in.u8();
            c.b = in.u8();
            gif.palette.push_back(c);
        }
    }
    // Walks the blocks after the header until the trailer 0x3B. Any other leading byte throws, so
    // a corrupt stream cannot loop silently.
    for (;;) {
        const std::uint8_t block = in.u8();
        if (block == 0x3B) {
            gif.trailerLast = in.atEnd();
            return gif;
        }
        if (block == 0x21) {
            const std::uint8_t label = in.u8();
            // Every extension (introducer 0x21) is read as sub-blocks so it can be skipped. Only
            // the graphic control label 0xF9 is interpreted.
            const Bytes body = readSubBlocks(in);
            if (label == 0xF9) {
                ++gif.controlExtensions;
                // A graphic control body has four bytes: packed flags, two bytes of delay, and the
                // transparent index. Bit 0 of the flags enables transparency.
                if (body.size() != 4)
                    throw std::runtime_error("bad graphic control extension");
                gif.transparencyFlag = body[0] & 1;
                gif.transparentIndex = body[3];
            }
        } else if (block == 0x2C) {
            // Image descriptor (0x2C): position and size as little-endian 16-bit values, then
            // flags with interlace in bit 6 and local table in bit 7.
            ++gif.images;
            gif.left = in.u16();
            gif.top = in.u16();
            gif.width = in.u16();
            gif.height = in.u16();
            const std::uint8_t flags = in.u8();
            gif.interlaced = flags & 0x40;
            gif.localTable = flags & 0x80;
            if (gif.localTable)
                in.seek(in.pos() + 3 * (2 << (flags & 7)));
            // The minimum code size byte comes directly before the data sub-blocks, and lzwDecode
            // needs it to set up its code table.
            gif.minCodeSize = in.u8();
            gif.lzw = readSubBlocks(in, &gif.largestSubBlock);
        } else {
            throw std::runtime_error("unknown GIF block");
        }
    }
}

// Outcome of decoding. error is empty on success, and bytesAfterEnd counts whole bytes of data
// left once the end code has been read.
struct LzwResult {
    std::vector<std::uint8_t> indices;
    bool sawEndCode = false;
    std::size_t bytesAfterEnd = 0;
    std::string error;
};

LzwResult lzwDecode(const Bytes& data, int minCodeSize) {
    LzwResult result;
    // With minCodeSize 2, the clear code is 4, the end code is 5, the first free code is 6 and
    // codes start 3 bits wide.
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::vector<std::vector<std::uint8_t>> table;
    int width = 0;
    auto reset = [&] {
        // The table is sized end + 1, and the slots for the clear and end codes stay empty. The
        // lookup below therefore treats them as not in the table, and new entries start at end +
        // 1.
        table.assign(end + 1, {});
        for (int i = 0; i < clear; ++i)
            table[i] = {static_cast<std::uint8_t>(i)};
        width = minCodeSize + 1;
    };
    reset();

    std::size_t bitPos = 0;
    // Codes are packed least significant bit first across bytes. The lambda returns false, without
    // reading, when fewer than width bits remain.
    auto readCode = [&](int& code) {
        if (bitPos + width > data.size() * 8)
            return false;
        code = 0;
        for (int i = 0; i < width; ++i, ++bitPos)
            code |= ((data[bitPos / 8] >> (bitPos % 8)) & 1) << i;
        return true;
    };

    int prev = -1;
    int code = 0;
    while (readCode(code)) {
        // A clear code restarts the table and code width. Resetting prev stops the next code from
        // adding an entry built on a string from before the clear.
        if (code == clear) {
            reset();
            prev = -1;
            continue;
        }
        if (code == end) {
            result.sawEndCode = true;
            // (bitPos + 7) / 8 is the number of bytes touched so far. For example, after 21 bits,
            // 3 bytes are used, and anything beyond them is reported as trailing data.
            result.bytesAfterEnd = data.size() - (bitPos + 7) / 8;
            return result;
        }
        std::vector<std::uint8_t> entry;
        // A code already in the table stands for its stored string of palette indices.
        if (code < static_cast<int>(table.size()) && !table[code].empty()) {
            entry = table[code];
        } else if (prev >= 0 && code == static_cast<int>(table.size())) {
            entry = table[prev];
            entry.push_back(table[prev][0]);
        } else {
            // Any other code is invalid, for example one far past the table or one arriving
            // straight after a clear with nothing before it.
            result.error = "code " + std::to_string(code) + " not in table";
            return result;
        }
        result.indices.insert(result.indices.end(), entry.begin(), entry.end());
        // Each code after the first adds the previous string plus this entry's first index. Growth
        // stops at 4096 entries, the most that 12-bit codes can address.
        if (prev >= 0 && table.size() < 4096) {
            std::vector<std::uint8_t> added = table[prev];
            added.push_back(entry[0]);
            table.push_back(std::move(added));
            // Width grows when the table fills the current code space. Starting at width 3,
            // reaching 8 entries moves reading to 4 bits, and width never exceeds 12.
            if (table.size() == (std::size_t{1} << width) && width < 12)
                ++width;
        }
        prev = code;
    }
    // Running out of bits without an end code is an error, even if all pixels were already
    // produced.
    result.error = "image data ends before the end code";
    return result;
}

// Rows of a decoded image in picture order.
std::vector<std::vector<std::uint8_t>> deinterlace(const std::vector<std::uint8_t>& indices,
                                                   int width, int height) {
    // Stored rows come in four passes: every eighth row from 0, every eighth from 4, every fourth
    // from 2, then every second from 1. For height 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    std::vector<int> order;
    for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = start; y < height; y += step)
            order.push_back(y);
    std::vector<std::vector<std::uint8_t>> rows(height);
    // Stored row i goes to picture row order[i]. indices must hold at least width times height
    // entries; loadGifPicture checks for exact equality before calling.
    for (int i = 0; i < height; ++i)
        rows[order[i]].assign(indices.begin() + i * width, indices.begin() + (i + 1) * width);
    return rows;
}

struct GifCase {
    const char* name;
    const char* path;
    int width;
    int height;
    // The expected global colour table, in index order. Its order also fixes which indices the
    // picture tests treat as teal or black.
    std::vector<Rgb> palette;
};

// Gives gtest a readable parameter in failure output instead of raw struct bytes.
std::ostream& operator<<(std::ostream& os, const GifCase& c) {
    return os << c.path;
}

class GifFile : public ::testing::TestWithParam<GifCase> {
protected:
    void SetUp() override {
        const Bytes data = readFile(GetParam().path);
        ASSERT_FALSE(data.empty()) << "cannot read " << GetParam().path;
        // A failed assertion in SetUp stops the test body from running, so the tests never inspect
        // a half-filled Gif.
        ASSERT_NO_THROW(gif = parseGif(data)) << GetParam().path;
    }
    Gif gif;
};

TEST_P(GifFile, ScreenAndColourTable) {
    const GifCase& c = GetParam();
    EXPECT_EQ(gif.signature, "GIF89a");
    EXPECT_EQ(gif.screenWidth, c.width);
    EXPECT_EQ(gif.screenHeight, c.height);
    ASSERT_TRUE(gif.globalTable);
    EXPECT_EQ(gif.palette, c.palette);
}

TEST_P(GifFile, SingleInterlacedImageWithTransparentBackground) {
    const GifCase& c = GetParam();
    // Exactly one control extension must exist, because only the last one's values are kept by
    // parseGif.
    EXPECT_EQ(gif.controlExtensions, 1);
    EXPECT_TRUE(gif.transparencyFlag);
    EXPECT_EQ(gif.transparentIndex, 0);
    ASSERT_EQ(gif.images, 1);
    EXPECT_EQ(gif.left, 0);
    EXPECT_EQ(gif.top, 0);
    EXPECT_EQ(gif.width, c.width);
    EXPECT_EQ(gif.height, c.height);
    EXPECT_TRUE(gif.interlaced);
    EXPECT_FALSE(gif.localTable);
    EXPECT_TRUE(gif.trailerLast) << "the trailer must be the last byte";
}

TEST_P(GifFile, ImageDataDecodesToAFullPicture) {
    const GifCase& c = GetParam();
    // The GIF format allows minimum code sizes from 2 to 8. The power of two must cover every
    // palette entry, so that each index has its own root code.
    ASSERT_GE(gif.minCodeSize, 2);
    ASSERT_LE(gif.minCodeSize, 8);
    EXPECT_GE(1u << gif.minCodeSize, gif.palette.size());
    EXPECT_LE(gif.largestSubBlock, 255u);

    const LzwResult decoded = lzwDecode(gif.lzw, gif.minCodeSize);
    ASSERT_EQ(decoded.error, "");
    EXPECT_TRUE(decoded.sawEndCode);
    EXPECT_EQ(decoded.bytesAfterEnd, 0u) << "junk after the end code";
    // Interlacing only reorders rows, so the decoded count must still equal width times height.
    ASSERT_EQ(decoded.indices.size(), static_cast<std::size_t>(c.width) * c.height);

    std::size_t transparent = 0;
    for (std::uint8_t i : decoded.indices) {
        ASSERT_LT(i, gif.palette.size());
        // Counts pixels in the transparent colour. The picture must have some, but must not
        // consist only of them.
        transparent += (i == gif.transparentIndex);
    }
    EXPECT_GT(transparent, 0u) << "no background";
    EXPECT_LT(transparent, decoded.indices.size()) << "blank picture";
}

INSTANTIATE_TEST_SUITE_P(
    Artwork, GifFile,
    ::testing::Values(
        GifCase{"Logo", "helpabout/res/logo.gif", 259, 37, {kSilver, kTeal, kBlack, kBlack}},
        GifCase{"Copyright", "helpabout/res/copyright.gif", 10, 10, {kSilver, kBlack}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Throws instead of asserting, so callers can wrap it in ASSERT_NO_THROW. The rows come back in
// picture order, top to bottom.
std::vector<std::vector<std::uint8_t>> loadGifPicture(const char* path) {
    const Gif gif = parseGif(readFile(path));
    const LzwResult decoded = lzwDecode(gif.lzw, gif.minCodeSize);
    if (!decoded.error.empty() || decoded.indices.size() != std::size_t{gif.width} * gif.height)
        throw std::runtime_error(std::string(path) + " does not decode");
    return deinterlace(decoded.indices, gif.width, gif.height);
}

TEST(LogoGif, NameIsEightTealCapitalsOfTheRightHeight) {
    std::vector<std::vector<std::uint8_t>> rows;
    ASSERT_NO_THROW(rows = loadGifPicture("helpabout/res/logo.gif"));
    // Indices taken from the logo's expected palette in the instantiation above.
    const std::uint8_t teal = 1;
    const std::uint8_t black = 2;

    std::vector<int> tealRows;
    std::size_t tealCount = 0, blackCount = 0;
    // Sized from the first row; deinterlace gives every row the same width.
    std::vector<bool> tealColumn(rows[0].size(), false);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        bool any = false;
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == teal) {
                any = true;
                tealColumn[x] = true;
                ++tealCount;
            }
            blackCount += (rows[y][x] == black);
        }
        if (any)
            tealRows.push_back(static_cast<int>(y));
    }
    ASSERT_FALSE(tealRows.empty());
    // Rows put back in the wrong interlace order would scatter the letters.
    const int band = tealRows.back() - tealRows.front() + 1;
    EXPECT_EQ(band, static_cast<int>(tealRows.size()))
        << "letters are not one unbroken band of rows";
    EXPECT_GE(band, 25);
    EXPECT_LE(band, 30);

    int letters = 0;
    // Counts runs of columns that contain teal, by their left edges. Columns 0110110 give 2, so
    // letters must be separated by at least one column with no teal in any row.
    for (std::size_t x = 0; x < tealColumn.size(); ++x)
        letters += tealColumn[x] && (x == 0 || !tealColumn[x - 1]);
    EXPECT_EQ(letters, 8) << "VARNHOLT has eight letters";

    EXPECT_GT(blackCount, 0u) << "no underline or shadow";
    // Teal must outnumber black, so the name dominates and the black stays an accent.
    EXPECT_GT(tealCount, blackCount) << "the black accent outweighs the name";
}

TEST(CopyrightGif, SignIsAMirroredCircleWithAnOpenC) {
    std::vector<std::vector<std::uint8_t>> rows;
    ASSERT_NO_THROW(rows = loadGifPicture("helpabout/res/copyright.gif"));
    const std::size_t n = rows.size();
    ASSERT_EQ(n, 10u);

    // A C in a circle reads the same upside down; a misplaced interlace pass
    // breaks that at once.
    for (std::size_t y = 0; y < n / 2; ++y)
        EXPECT_EQ(rows[y], rows[n - 1 - y]) << "rows " << y << " and " << n - 1 - y;

    // ... but not mirrored left to right, or it would be an O.
    bool leftRightSymmetric = true;
    // A row equals its own reverse only if it is mirror-symmetric. The flag stays true only if
    // every row is.
    for (const auto& row : rows)
        leftRightSymmetric &= std::equal(row.begin(), row.end(), row.rbegin());
    EXPECT_FALSE(leftRightSymmetric);

    // The circle uses the whole cell: ink on every edge.
    auto inkInRow = [&](std::size_t y) {
        return std::count(rows[y].begin(), rows[y].end(), 1) > 0;
    };
    auto inkInColumn = [&](std::size_t x) {
        return std::any_of(rows.begin(), rows.end(), [x](const auto& row) { return row[x] == 1; });
    };
    EXPECT_TRUE(inkInRow(0));
    EXPECT_TRUE(inkInRow(n - 1));
    EXPECT_TRUE(inkInColumn(0));
    EXPECT_TRUE(inkInColumn(n - 1));
    // For n = 10 this checks rows[5][5], which must be background.
    EXPECT_EQ(rows[n / 2][n / 2], 0) << "the middle of the C must be open";
}

// ---------------------------------------------------------------------------
// ICO
// ---------------------------------------------------------------------------

constexpr int kIconSize = 32;

// reserved and compression start at all-ones so that an unparsed field cannot pass the checks that
// expect 0.
struct Icon {
    std::uint16_t reserved = 0xFFFF, type = 0, count = 0;
    std::uint8_t entryWidth = 0, entryHeight = 0, colourCount = 0;
    std::uint32_t bytesInRes = 0, imageOffset = 0;
    std::uint32_t headerSize = 0;
    std::int32_t dibWidth = 0, dibHeight = 0;
    std::uint16_t planes = 0, bitCount = 0;
    std::uint32_t compression = 0xFFFFFFFF, sizeImage = 0, coloursUsed = 0;
    std::vector<Rgb> palette;
    std::size_t fileSize = 0;
    // Both parts run bottom row first: the XOR bitmap has 4 bits per pixel and 16 bytes per row,
    // and the mask has 1 bit per pixel and 4 bytes per row.
    Bytes bitmap;  // XOR bitmap followed by the AND mask, as stored

    // 32 × 32 / 2 = 512 bytes of colour, and 32 rows × 4 bytes = 128 bytes of mask. Both row sizes
    // are already multiples of four, so there is no padding.
    static constexpr std::size_t kXorBytes = kIconSize * kIconSize / 2;
    static constexpr std::size_t kAndBytes = kIconSize * 4;

    bool transparent(int x, int y) const {
        // Flips y because the bitmap is stored bottom-up. For x = 10, y = 0, this reads byte 512 +
        // 31 × 4 + 1 = 637, bit 5, and a set bit means transparent.
        const std::size_t row = kIconSize - 1 - y;
        return (bitmap[kXorBytes + row * 4 + x / 8] >> (7 - x % 8)) & 1;
    }
    int index(int x, int y) const {
        const std::size_t row = kIconSize - 1 - y;
        // The high nibble holds the left pixel of each pair. For x = 5, y = 0, this reads byte 31
        // × 16 + 2 = 498 and takes the low nibble.
        const std::uint8_t pair = bitmap[row * (kIconSize / 2) + x / 2];
        return x % 2 == 0 ? pair >> 4 : pair & 15;
    }
    // Looks up kStandardPalette rather than the file's palette. CarriesTheStandardPalette is what
    // makes the two agree.
    Rgb colour(int x, int y) const { return kStandardPalette[index(x, y)]; }
    bool opaqueAs(int x, int y, Rgb c) const { return !transparent(x, y) && colour(x, y) == c; }
};

// Parses only the first directory entry and a 4-bit 32 × 32 image. Other shapes are left for the
// header tests to reject, or fail with a read past the end.
Icon parseIcon(const Bytes& data) {
    Icon icon;
    icon.fileSize = data.size();
    Reader in(data);
    // The 6-byte ICONDIR header comes first, then the first 16-byte directory entry.
    icon.reserved = in.u16();
    icon.type = in.u16();
    icon.count = in.u16();
    icon.entryWidth = in.u8();
    icon.entryHeight = in.u8();
    icon.colourCount = in.u8();
    in.u8();   // reserved
    in.u16();  // planes, informational in the directory
    in.u16();  // bit count, likewise
    icon.bytesInRes = in.u32();
    icon.imageOffset = in.u32();

    // Jumps to the image via the entry's offset instead of assuming it follows the directory.
    in.seek(icon.imageOffset);
    icon.headerSize = in.u32();
    icon.dibWidth = static_cast<std::int32_t>(in.u32());
    icon.dibHeight = static_cast<std::int32_t>(in.u32());
    icon.planes = in.u16();
    icon.bitCount = in.u16();
    icon.compression = in.u32();
    icon.sizeImage = in.u32();
    in.u32();  // horizontal resolution
    in.u32();  // vertical resolution
    icon.coloursUsed = in.u32();
    in.u32();  // important colours
    // The palette follows the header at its stated size, not at a fixed 40 bytes.
    in.seek(icon.imageOffset + icon.headerSize);
    for (int i = 0; i < 16; ++i) {
        Rgb c;
        // Palette entries are stored blue, green, red, then an unused byte that is dropped.
        c.b = in.u8();
        c.g = in.u8();
        c.r = in.u8();
        in.u8();
        icon.palette.push_back(c);
    }
    // Reads exactly 640 bytes. A short file throws here through u8.
    for (std::size_t i = 0; i < Icon::kXorBytes + Icon::kAndBytes; ++i)
        icon.bitmap.push_back(in.u8());
    return icon;
}

struct IconCase {
    const char* name;
    const char* path;
};

std::ostream& operator<<(std::ostream& os, const IconCase& c) {
    return os << c.path;
}

Icon loadIcon(const char* path) {
    const Bytes data = readFile(path);
    // An empty read is reported as unreadable, instead of failing later with an unexpected end of
    // file.
    if (data.empty())
        throw std::runtime_error(std::string("cannot read ") + path);
    return parseIcon(data);
}

class IconFile : public ::testing::TestWithParam<IconCase> {
protected:
    void SetUp() override { ASSERT_NO_THROW(icon = loadIcon(GetParam().path)); }
    Icon icon;
};

TEST_P(IconFile, DirectoryAndBitmapHeader) {
    EXPECT_EQ(icon.reserved, 0);
    EXPECT_EQ(icon.type, 1);
    EXPECT_EQ(icon.count, 1);
    EXPECT_EQ(icon.entryWidth, kIconSize);
    EXPECT_EQ(icon.entryHeight, kIconSize);
    EXPECT_EQ(icon.colourCount, 16);

    // 40 is the size of a BITMAPINFOHEADER.
    EXPECT_EQ(icon.headerSize, 40u);
    EXPECT_EQ(icon.dibWidth, kIconSize);
    // An icon's bitmap header gives twice the real height, because the AND mask is stacked on top
    // of the colour bitmap.
    EXPECT_EQ(icon.dibHeight, 2 * kIconSize) << "XOR bitmap plus mask";
    EXPECT_EQ(icon.planes, 1);
    EXPECT_EQ(icon.bitCount, 4);
    EXPECT_EQ(icon.compression, 0u);
    EXPECT_TRUE(icon.coloursUsed == 0 || icon.coloursUsed == 16);
}

TEST_P(IconFile, SizesAgreeWithTheData) {
    const std::size_t pixels = Icon::kXorBytes + Icon::kAndBytes;
    // 6-byte header plus one 16-byte entry puts the image at 22.
    EXPECT_EQ(icon.imageOffset, 6u + 16u);
    // 40 + 64 + 640 = 744 bytes, so the whole file must be 22 + 744 = 766 bytes.
    EXPECT_EQ(icon.bytesInRes, 40u + 16u * 4u + pixels);
    EXPECT_EQ(icon.fileSize, std::size_t{icon.imageOffset} + icon.bytesInRes);
    // Zero is accepted for uncompressed bitmaps.
    EXPECT_TRUE(icon.sizeImage == 0 || icon.sizeImage == pixels) << icon.sizeImage;
}

TEST_P(IconFile, CarriesTheStandardPalette) {
    ASSERT_EQ(icon.palette.size(), kStandardPalette.size());
    for (std::size_t i = 0; i < kStandardPalette.size(); ++i)
        EXPECT_EQ(icon.palette[i], kStandardPalette[i]) << "entry " << i;
}

TEST_P(IconFile, FrameIsLitFromTheTopLeft) {
    const int last = kIconSize - 1;
    // The corners are excluded, so the two colours may meet there either way.
    for (int i = 1; i < last; ++i) {
        EXPECT_TRUE(icon.opaqueAs(i, 0, kSilver)) << "top edge at x=" << i;
        EXPECT_TRUE(icon.opaqueAs(0, i, kSilver)) << "left edge at y=" << i;
        EXPECT_TRUE(icon.opaqueAs(last, i, kBlack)) << "right edge at y=" << i;
        EXPECT_TRUE(icon.opaqueAs(i, last, kBlack)) << "bottom edge at x=" << i;
    }
}

TEST_P(IconFile, TransparentPixelsUseIndexZero) {
    int transparent = 0;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (icon.transparent(x, y)) {
                ++transparent;
                // Transparent pixels must still carry index 0, not some leftover colour.
                EXPECT_EQ(icon.index(x, y), 0) << x << "," << y;
            }
    EXPECT_GT(transparent, 0);
}

INSTANTIATE_TEST_SUITE_P(Artwork, IconFile,
                         ::testing::Values(IconCase{"MainWindow", "mainwindow/res/tintora.ico"},
                                           IconCase{"HelpAbout", "helpabout/res/helpabout.ico"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The application icon: 12-pixel squares, red at 2..13, green at 10..21 and
// blue at 18..29 on both axes, lettering in the free upper-right corner.
struct Probe {
    int x, y;
    const char* region;
    bool transparent;
    Rgb colour;
};

std::ostream& operator<<(std::ostream& os, const Probe& p) {
    return os << p.region << " at " << p.x << "," << p.y;
}

class MainIconPixel : public ::testing::TestWithParam<Probe> {};

TEST_P(MainIconPixel, MatchesTheDesign) {
    Icon icon;
    ASSERT_NO_THROW(icon = loadIcon("mainwindow/res/tintora.ico"));
    const Probe& p = GetParam();
    // ASSERT, because a colour under a transparent mask bit is not part of the design.
    ASSERT_EQ(icon.transparent(p.x, p.y), p.transparent);
    if (!p.transparent) {
        EXPECT_EQ(icon.colour(p.x, p.y), p.colour);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Artwork, MainIconPixel,
    ::testing::Values(
        // Corners of each region, so an off-by-one in any edge shows.
        Probe{2, 2, "red only", false, kRed}, Probe{13, 9, "red only", false, kRed},
        Probe{9, 13, "red only", false, kRed}, Probe{10, 10, "red and green", false, kYellow},
        Probe{13, 13, "red and green", false, kYellow}, Probe{14, 14, "green only", false, kLime},
        Probe{21, 10, "green only", false, kLime}, Probe{10, 21, "green only", false, kLime},
        Probe{17, 17, "green only", false, kLime}, Probe{18, 18, "green and blue", false, kAqua},
        Probe{21, 21, "green and blue", false, kAqua}, Probe{22, 22, "blue only", false, kBlue},
        Probe{29, 18, "blue only", false, kBlue}, Probe{18, 29, "blue only", false, kBlue},
        Probe{29, 29, "blue only", false, kBlue}, Probe{1, 1, "inside the frame", true, {}},
        Probe{2, 14, "below red", true, {}}, Probe{14, 2, "right of red", true, {}},
        Probe{9, 22, "below green", true, {}}, Probe{30, 17, "above blue", true, {}},
        Probe{30, 30, "beside blue", true, {}}),
    [](const auto& tp) {
        // gtest parameter names may hold only letters, digits and underscores, and the coordinates
        // keep them unique. For example, red only at 2,2 becomes red_only_2_2.
        std::string name = tp.param.region;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name + "_" + std::to_string(tp.param.x) + "_" + std::to_string(tp.param.y);
    });

TEST(MainIcon, LetteringStandsInTheUpperRightCorner) {
    Icon icon;
    ASSERT_NO_THROW(icon = loadIcon("mainwindow/res/tintora.ico"));
    int inCorner = 0;
    for (int y = 1; y < kIconSize - 1; ++y)
        for (int x = 1; x < kIconSize - 1; ++x) {
            if (!icon.opaqueAs(x, y, kBlack))
                continue;
            // Inside the frame, black is allowed only at x ≥ 15 and y ≤ 9. Any other black pixel
            // fails, and pixels in the corner are counted.
            const bool corner = x >= 15 && y <= 9;
            EXPECT_TRUE(corner) << "stray black at " << x << "," << y;
            inCorner += corner;
        }
    // Three 3x5 letters need well over a dozen pixels to be legible.
    EXPECT_GE(inCorner, 15);
}

TEST(MainIcon, LowerLeftIsTransparent) {
    Icon icon;
    ASSERT_NO_THROW(icon = loadIcon("mainwindow/res/tintora.ico"));
    // Rows 16 to 30 and columns 1 to 8 lie below the red square and left of the green one.
    for (int y = 16; y < kIconSize - 1; ++y)
        for (int x = 1; x <= 8; ++x)
            EXPECT_TRUE(icon.transparent(x, y)) << x << "," << y;
}

TEST(HelpIcon, DarkMarkOnALightTealRimmedSign) {
    Icon help, main;
    ASSERT_NO_THROW(help = loadIcon("helpabout/res/helpabout.ico"));
    ASSERT_NO_THROW(main = loadIcon("mainwindow/res/tintora.ico"));
    std::set<int> colours;
    int black = 0, white = 0, teal = 0, differing = 0;
    for (int y = 1; y < kIconSize - 1; ++y)
        for (int x = 1; x < kIconSize - 1; ++x) {
            // Counts interior pixels where the mask bit or the colour index differs from the main
            // icon, so a near-copy fails.
            differing += help.transparent(x, y) != main.transparent(x, y) ||
                         help.index(x, y) != main.index(x, y);
            if (help.transparent(x, y))
                continue;
            black += help.colour(x, y) == kBlack;
            white += help.colour(x, y) == kWhite;
            teal += help.colour(x, y) == kTeal;
        }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, black) << "the mark should sit on a light ground";
    EXPECT_GT(teal, 0);
    EXPECT_GT(differing, 100) << "the Help icon must be its own picture";
}

// ---------------------------------------------------------------------------
// PNG desktop icons
// ---------------------------------------------------------------------------

std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    // Bitwise CRC-32 as PNG uses: start from all ones, reflected polynomial 0xEDB88320, and invert
    // at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Big-endian, as in PNG. at() throws std::out_of_range on short data instead of reading past the
// end.
std::uint32_t be32(const Bytes& d, std::size_t at) {
    return (std::uint32_t{d.at(at)} << 24) | (std::uint32_t{d.at(at + 1)} << 16) |
           (std::uint32_t{d.at(at + 2)} << 8) | std::uint32_t{d.at(at + 3)};
}

struct PngChunk {
    std::string type;
    Bytes payload;
    bool crcOk;
};

// Parameterised on the pixel size, which names the hicolor directory and must match the IHDR
// dimensions.
class DesktopIcon : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const int n = GetParam();
        path = "packaging/icons/hicolor/" + std::to_string(n) + "x" + std::to_string(n) +
               "/apps/tintora.png";
        data = readFile(path);
        ASSERT_FALSE(data.empty()) << "cannot read " << path;
    }

    // Walks the chunk list; false if it runs off the end of the file.
    bool chunks(std::vector<PngChunk>& out) const {
        // Chunks start after the 8-byte signature. Each is a 4-byte length, a 4-byte type, the
        // payload and a 4-byte CRC, so 12 bytes plus the payload.
        std::size_t at = 8;
        while (at + 12 <= data.size()) {
            const std::uint32_t len = be32(data, at);
            // A length reaching past the file makes the walk fail instead of reading a partial
            // chunk.
            if (at + 12 + len > data.size())
                return false;
            PngChunk c;
            c.type.assign(data.begin() + at + 4, data.begin() + at + 8);
            c.payload.assign(data.begin() + at + 8, data.begin() + at + 8 + len);
            // The CRC covers the type and payload but not the length, hence len + 4 bytes starting
            // at the type.
            c.crcOk = crc32(&data[at + 4], len + 4) == be32(data, at + 8 + len);
            out.push_back(std::move(c));
            at += 12 + len;
        }
        // Succeeds only when the walk lands exactly on the end. Fewer than 12 stray trailing bytes
        // leave at short of the size and fail.
        return at == data.size();
    }

    std::string path;
    Bytes data;
};

TEST_P(DesktopIcon, IsAnRgbaImageOfItsDirectorySize) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(data.size(), signature.size());
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), data.begin()));

    std::vector<PngChunk> list;
    ASSERT_TRUE(chunks(list)) << "truncated chunk in " << path;
    ASSERT_GE(list.size(), 3u);
    for (const PngChunk& c : list)
        EXPECT_TRUE(c.crcOk) << c.type << " chunk CRC";

    ASSERT_EQ(list.front().type, "IHDR");
    const Bytes& h = list.front().payload;
    // IHDR: width and height as 32-bit values, then bit depth, colour type, compression, filter
    // and interlace method.
    ASSERT_EQ(h.size(), 13u);
    const auto n = static_cast<std::uint32_t>(GetParam());
    EXPECT_EQ(be32(h, 0), n);
    EXPECT_EQ(be32(h, 4), n);
    EXPECT_EQ(h[8], 8) << "bit depth";
    EXPECT_EQ(h[9], 6) << "colour type RGBA";
    // Compression and filter method 0 are the only ones PNG defines.
    EXPECT_EQ(h[10], 0);
    EXPECT_EQ(h[11], 0);
    EXPECT_EQ(h[12], 0) << "not interlaced";

    EXPECT_EQ(list.back().type, "IEND");
    EXPECT_TRUE(list.back().payload.empty());

    const auto idat =
        std::find_if(list.begin(), list.end(), [](const PngChunk& c) { return c.type == "IDAT"; });
    ASSERT_NE(idat, list.end());
    ASSERT_GE(idat->payload.size(), 2u);
    // IDAT starts with a zlib header. The low nibble of CMF is the method, 8 means deflate, and
    // CMF × 256 + FLG must be a multiple of 31. For example, 0x78 0x9C gives 30876 = 31 × 996.
    const unsigned cmf = idat->payload[0], flg = idat->payload[1];
    EXPECT_EQ(cmf & 15, 8u) << "deflate";
    EXPECT_EQ((cmf * 256 + flg) % 31, 0u) << "zlib header check";
}

// Names the cases Size16, Size22 and so on.
INSTANTIATE_TEST_SUITE_P(Artwork, DesktopIcon, ::testing::Values(16, 22, 32, 48, 64, 128, 256),
                         [](const auto& tp) { return "Size" + std::to_string(tp.param); });

// ---------------------------------------------------------------------------
// Scalable icon
// ---------------------------------------------------------------------------

TEST(ScalableIcon, IsSelfContainedSvgOnTheIconGrid) {
    const Bytes raw = readFile("packaging/icons/hicolor/scalable/apps/tintora.svg");
    ASSERT_FALSE(raw.empty());
    const std::string svg(raw.begin(), raw.end());

    // rfind from position 0 can only match at the start, so this checks that the file begins with
    // an XML declaration.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
    // The last non-whitespace character, so trailing newlines do not hide a missing closing tag.
    const auto close = svg.find_last_not_of(" \t\r\n");
    ASSERT_NE(close, std::string::npos);
    // The six characters ending there must be the closing svg tag.
    EXPECT_EQ(svg.substr(0, close + 1).substr(close + 1 - 6), "</svg>");
    // Lettering drawn with a font would depend on what the desktop has.
    EXPECT_EQ(svg.find("<text"), std::string::npos);

    // Every rect is an empty element, or the XML would not be well formed.
    std::size_t rects = 0;
    for (auto at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1)) {
        ++rects;
        // The first closing bracket after the rect must be preceded by a slash, so the element
        // closes itself.
        const auto end = svg.find('>', at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(svg[end - 1], '/') << "unclosed rect at " << at;
    }
    EXPECT_GE(rects, 9u) << "frame, squares, overlaps and lettering";

    for (const char* fill :
         {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#c0c0c0", "#000000"}) {
        // Colours may be written in either case, so the upper-case form is searched as well.
        std::string upper = fill;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        EXPECT_TRUE(svg.find(fill) != std::string::npos || svg.find(upper) != std::string::npos)
            << "missing colour " << fill;
    }
}

}  // namespace
