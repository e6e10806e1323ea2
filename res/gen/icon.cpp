// Draws the icon images of res/tesrasudoku.ico at pixel level. Every pixel is
// one of a handful of named inks; each ink maps to a fixed entry of the
// standard Windows 16-colour palette or of the 256-colour palette, so the
// 16-colour images need no dithering and stay crisp. Regenerate with
//   cmake -S res/gen -B /tmp/resgen && cmake --build /tmp/resgen
//   /tmp/resgen/tesra-resgen res
#include "icon.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace resgen {

namespace {

enum class Ink : std::uint8_t {
    Clear,      // outside the tile: transparent
    Tile,       // board background blue
    TileLight,  // bevel highlight, top and left
    TileDark,   // bevel shade, bottom and right
    Rim,        // tile outline
    Shadow,     // under the board
    White,      // board
    Black,      // box lines
    Green,      // cell lines
    Grey,       // given digits
    Blue,       // entered digits
    Select,     // selected cell
};
constexpr std::size_t kInkCount = 12;

class Canvas {
public:
    explicit Canvas(int size) : n_(size), ink_(static_cast<std::size_t>(size * size), Ink::Clear) {}
    int size() const { return n_; }
    Ink at(int x, int y) const { return ink_[static_cast<std::size_t>(y * n_ + x)]; }
    void set(int x, int y, Ink ink)
    {
        if (x >= 0 && y >= 0 && x < n_ && y < n_)
            ink_[static_cast<std::size_t>(y * n_ + x)] = ink;
    }
    void fill(int x, int y, int w, int h, Ink ink)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                set(i, j, ink);
    }

private:
    int n_;
    std::vector<Ink> ink_;
};

// A rounded square over the whole canvas with a one-pixel rim and a bevel.
void drawTile(Canvas& c, int radius, bool bevel)
{
    const int n = c.size();
    const auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= n || y >= n)
            return false;
        const double px = x + 0.5, py = y + 0.5;
        const double cx = px < radius ? radius : (px > n - radius ? n - radius : px);
        const double cy = py < radius ? radius : (py > n - radius ? n - radius : py);
        const double dx = px - cx, dy = py - cy;
        return dx * dx + dy * dy <= (radius - 0.2) * (radius - 0.2);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (inside(x, y))
                c.set(x, y, Ink::Tile);
    const auto edge = [&](int x, int y) {
        return !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
    };
    Canvas rim(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (inside(x, y) && edge(x, y))
                rim.set(x, y, Ink::Rim);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (rim.at(x, y) == Ink::Rim)
                c.set(x, y, Ink::Rim);
    if (!bevel)
        return;
    // One pixel inside the rim: light where the rim is above or left of it,
    // dark where it is below or right.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (c.at(x, y) != Ink::Tile)
                continue;
            const bool up = rim.at(x, y - 1) == Ink::Rim || rim.at(x - 1, y) == Ink::Rim;
            const bool down = (y + 1 < n && rim.at(x, y + 1) == Ink::Rim) ||
                              (x + 1 < n && rim.at(x + 1, y) == Ink::Rim);
            if (up && !down)
                c.set(x, y, Ink::TileLight);
            else if (down && !up)
                c.set(x, y, Ink::TileDark);
        }
}

// Pixel digits. '#' is ink; every row has the same width.
using Glyph = std::vector<std::string_view>;

const Glyph& bigDigit(int d)  // 7 x 9, two-pixel strokes
{
    static const std::array<Glyph, 10> glyphs = {{
        {".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."},
        {"...##..", "..###..", ".####..", "...##..", "...##..", "...##..", "...##..", "...##..", ".######"},
        {".#####.", "##...##", ".....##", "....##.", "...##..", "..##...", ".##....", "##.....", "#######"},
        {"######.", ".....##", ".....##", "..####.", ".....##", ".....##", ".....##", ".....##", "######."},
        {"....##.", "...###.", "..####.", ".##.##.", "##..##.", "#######", "....##.", "....##.", "....##."},
        {"#######", "##.....", "##.....", "######.", ".....##", ".....##", ".....##", "##...##", ".#####."},
        {".#####.", "##.....", "##.....", "######.", "##...##", "##...##", "##...##", "##...##", ".#####."},
        {"#######", ".....##", "....##.", "....##.", "...##..", "...##..", "..##...", "..##...", "..##..."},
        {".#####.", "##...##", "##...##", ".#####.", "##...##", "##...##", "##...##", "##...##", ".#####."},
        {".#####.", "##...##", "##...##", "##...##", ".######", ".....##", ".....##", ".....##", ".#####."},
    }};
    return glyphs.at(static_cast<std::size_t>(d));
}

const Glyph& smallDigit(int d)  // 4 x 6
{
    static const std::array<Glyph, 10> glyphs = {{
        {".##.", "#..#", "#..#", "#..#", "#..#", ".##."}, {"..#.", ".##.", "..#.", "..#.", "..#.", ".###"},
        {".##.", "#..#", "...#", "..#.", ".#..", "####"}, {"###.", "...#", ".##.", "...#", "...#", "###."},
        {"..#.", ".##.", "#.#.", "####", "..#.", "..#."}, {"####", "#...", "###.", "...#", "#..#", ".##."},
        {".##.", "#...", "###.", "#..#", "#..#", ".##."}, {"####", "...#", "..#.", "..#.", ".#..", ".#.."},
        {".##.", "#..#", ".##.", "#..#", "#..#", ".##."}, {".##.", "#..#", "#..#", ".###", "...#", ".##."},
    }};
    return glyphs.at(static_cast<std::size_t>(d));
}

void drawGlyph(Canvas& c, int x, int y, const Glyph& g, Ink ink)
{
    for (std::size_t row = 0; row < g.size(); ++row)
        for (std::size_t col = 0; col < g[row].size(); ++col)
            if (g[row][col] == '#')
                c.set(x + static_cast<int>(col), y + static_cast<int>(row), ink);
}

// What each of the board's nine boxes shows.
struct BoxArt {
    int digit;   // 0: empty box, cell lines shown
    Ink ink;     // digit colour
    bool selected;
};
constexpr std::array<BoxArt, 9> kBoxes = {{
    {5, Ink::Grey, false}, {0, Ink::Grey, false}, {3, Ink::Blue, false},
    {0, Ink::Grey, false}, {7, Ink::Blue, true},  {0, Ink::Grey, false},
    {9, Ink::Blue, false}, {0, Ink::Grey, false}, {1, Ink::Grey, false},
}};

// The board: boxes of `box` pixels between one-pixel black lines (outer lines
// too when `frame`), a one-pixel shadow below and right.
struct BoardLayout {
    int origin;     // top-left pixel of the board
    int box;        // inner size of one box
    bool frame;     // outer black frame
    int cellLine1;  // cell lines inside empty boxes, offsets from the box's corner; -1: none
    int cellLine2;
    enum Digits { Dots, Small, Big } digits;  // one pixel, 4 x 6 or 7 x 9
};

void drawBoard(Canvas& c, const BoardLayout& b)
{
    const int lines = b.frame ? 4 : 2;
    const int span = 3 * b.box + lines;
    c.fill(b.origin + 1, b.origin + 1, span, span, Ink::Shadow);
    c.fill(b.origin, b.origin, span, span, Ink::White);
    const int first = b.frame ? 1 : 0;  // offset of the first box
    for (int k = 0; k < 4; ++k) {
        if (!b.frame && (k == 0 || k == 3))
            continue;
        const int at = b.origin + first + k * (b.box + 1) - 1;
        c.fill(at, b.origin, 1, span, Ink::Black);
        c.fill(b.origin, at, span, 1, Ink::Black);
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const BoxArt& art = kBoxes[static_cast<std::size_t>(row * 3 + col)];
            const int x = b.origin + first + col * (b.box + 1);
            const int y = b.origin + first + row * (b.box + 1);
            if (art.selected)
                c.fill(x, y, b.box, b.box, Ink::Select);
            if (art.digit == 0) {
                for (const int off : {b.cellLine1, b.cellLine2}) {
                    if (off < 0)
                        continue;
                    c.fill(x + off, y, 1, b.box, Ink::Green);
                    c.fill(x, y + off, b.box, 1, Ink::Green);
                }
                continue;
            }
            if (b.digits == BoardLayout::Dots) {
                c.set(x + b.box / 2, y + b.box / 2, art.ink);
                continue;
            }
            const Glyph& g = b.digits == BoardLayout::Big ? bigDigit(art.digit) : smallDigit(art.digit);
            const int gw = static_cast<int>(g[0].size());
            const int gh = static_cast<int>(g.size());
            drawGlyph(c, x + (b.box - gw) / 2, y + (b.box - gh) / 2, g, art.ink);
        }
}

Canvas drawArt(int size, bool bevel)
{
    Canvas c(size);
    switch (size) {
    case 48:
        drawTile(c, 7, bevel);
        drawBoard(c, {5, 11, true, 3, 7, BoardLayout::Big});
        break;
    case 32:
        drawTile(c, 5, bevel);
        drawBoard(c, {3, 8, false, 2, 5, BoardLayout::Small});
        break;
    case 16:
        // Too small for digits: a dot of ink in a box stands for one.
        drawTile(c, 3, bevel);
        drawBoard(c, {2, 3, false, -1, -1, BoardLayout::Dots});
        break;
    default:
        throw std::invalid_argument("no icon art for this size");
    }
    return c;
}

std::uint8_t paletteIndex(const std::vector<Rgb>& palette, Rgb colour)
{
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == colour)
            return static_cast<std::uint8_t>(i);
    throw std::logic_error("icon colour missing from its palette");
}

IconImage toImage(const Canvas& c, int bitsPerPixel)
{
    // Colours of each ink, in Ink order, for 16 and for 256 colours.
    static constexpr std::array<Rgb, kInkCount> k16 = {{
        {0, 0, 0},       {0, 0, 255},   {0, 0, 255},     {0, 0, 255},
        {0, 0, 128},     {0, 0, 128},   {255, 255, 255}, {0, 0, 0},
        {0, 255, 0},     {128, 128, 128}, {0, 0, 255},   {255, 255, 0},
    }};
    static constexpr std::array<Rgb, kInkCount> k256 = {{
        {0, 0, 0},       {33, 105, 240},  {96, 152, 248},  {22, 80, 196},
        {12, 44, 140},   {8, 30, 96},     {255, 255, 255}, {0, 0, 0},
        {0, 255, 128},   {106, 106, 106}, {0, 0, 255},     {242, 203, 80},
    }};
    IconImage img;
    img.size = c.size();
    img.bitsPerPixel = bitsPerPixel;
    img.palette = bitsPerPixel == 4 ? windows16Palette() : palette256();
    const auto& colours = bitsPerPixel == 4 ? k16 : k256;
    for (int y = 0; y < c.size(); ++y)
        for (int x = 0; x < c.size(); ++x) {
            const Ink ink = c.at(x, y);
            img.transparent.push_back(ink == Ink::Clear);
            img.index.push_back(paletteIndex(img.palette, colours[static_cast<std::size_t>(ink)]));
        }
    return img;
}

}  // namespace

std::vector<IconImage> drawIcons()
{
    std::vector<IconImage> images;
    for (const int bits : {4, 8})
        for (const int size : {48, 32, 16})
            images.push_back(toImage(drawArt(size, bits == 8), bits));
    return images;
}

}  // namespace resgen
