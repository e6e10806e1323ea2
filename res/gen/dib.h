// Byte-level writers and readers for the two classic Windows picture formats
// the program's artwork ships in: a 24-bit BMP file and a BMP-in-ICO icon
// file with 4- and 8-bit images. tesra-resgen uses them to write
// res/banner.bmp and res/tesrasudoku.ico; regenerate both with
//   cmake -S res/gen -B /tmp/resgen && cmake --build /tmp/resgen
//   /tmp/resgen/tesra-resgen res
#pragma once

#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace resgen {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Little-endian field access.
void put16(Bytes& out, std::uint16_t v);
void put32(Bytes& out, std::uint32_t v);
std::uint16_t get16(const Bytes& in, std::size_t at);
std::uint32_t get32(const Bytes& in, std::size_t at);

// Bytes in one stored row of a bitmap, padded to a multiple of 4.
std::size_t dibStride(int width, int bitsPerPixel);

// A whole BMP file: BITMAPFILEHEADER, BITMAPINFOHEADER (BI_RGB, 24 bits per
// pixel, positive height so rows run bottom-up), then the padded rows.
Bytes encodeBmp24(const QImage& image);

// The standard Windows 16-colour palette, in its usual index order.
const std::vector<Rgb>& windows16Palette();
// 256 colours: a 6x6x6 cube (index 36r+6g+b), 24 greys, the eight dark
// Windows colours, then eight colours the program and its icon use.
const std::vector<Rgb>& palette256();

// One image of an icon file, as palette indices.
struct IconImage {
    int size = 0;          // width and height in pixels
    int bitsPerPixel = 0;  // 4 or 8
    std::vector<Rgb> palette;          // 16 or 256 entries
    std::vector<std::uint8_t> index;   // size*size, top row first
    std::vector<bool> transparent;     // size*size, top row first
};

// A whole .ico file: ICONDIR, one ICONDIRENTRY per image, then each image as
// BITMAPINFOHEADER (doubled height), palette, XOR bitmap and 1-bit AND mask.
Bytes encodeIco(const std::vector<IconImage>& images);

bool writeFile(const QString& path, const Bytes& bytes);
bool readFile(const QString& path, Bytes& bytes);

}  // namespace resgen
