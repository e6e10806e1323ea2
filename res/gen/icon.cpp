// Draws the icon at pixel level: the images of res/tesrasudoku.ico, the theme
// icons of res/icons/ and, from the same drawing code, the scalable SVG. Every
// pixel is one of a handful of named inks; each ink maps to a fixed entry of
// the standard Windows 16-colour palette or of the 256-colour palette, so the
// 16-colour images need no dithering and stay crisp. Regenerate with
//   cmake -S res/gen -B /tmp/resgen && cmake --build /tmp/resgen
//   /tmp/resgen/tesra-resgen res
#include "icon.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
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

// A rounded square over the whole canvas with a rim and a bevel, each `width`
// pixels wide.
void drawTile(Canvas& c, int radius, bool bevel, int width = 1)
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
        for (int k = 1; k <= width; ++k)
            if (!inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k))
                return true;
        return false;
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
    // Just inside the rim: light where the rim is above or left of it, dark
    // where it is below or right.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (c.at(x, y) != Ink::Tile)
                continue;
            bool up = false, down = false;
            for (int k = 1; k <= width; ++k) {
                up = up || rim.at(x, y - k) == Ink::Rim || rim.at(x - k, y) == Ink::Rim;
                down = down || (y + k < n && rim.at(x, y + k) == Ink::Rim) ||
                       (x + k < n && rim.at(x + k, y) == Ink::Rim);
            }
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

// Each run of ink in a glyph row becomes one rectangle, `unit` pixels per
// glyph pixel.
template <typename Surface>
void drawGlyph(Surface& c, int x, int y, const Glyph& g, Ink ink, int unit)
{
    for (std::size_t row = 0; row < g.size(); ++row)
        for (std::size_t col = 0; col < g[row].size();) {
            if (g[row][col] != '#') {
                ++col;
                continue;
            }
            std::size_t end = col;
            while (end < g[row].size() && g[row][end] == '#')
                ++end;
            c.fill(x + static_cast<int>(col) * unit, y + static_cast<int>(row) * unit,
                   static_cast<int>(end - col) * unit, unit, ink);
            col = end;
        }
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

// The board: boxes of `box` pixels between black lines `unit` pixels wide
// (outer lines too when `frame`), a shadow `unit` pixels wide below and right.
struct BoardLayout {
    int origin;     // top-left pixel of the board
    int box;        // inner size of one box
    bool frame;     // outer black frame
    int cellLine1;  // cell lines inside empty boxes, offsets from the box's corner; -1: none
    int cellLine2;
    enum Digits { Dots, Small, Big } digits;  // one pixel, 4 x 6 or 7 x 9
    int unit = 1;   // width of lines and of one glyph pixel
};

// Draws on anything with fill(x, y, w, h, ink): the pixel canvas, or the SVG.
template <typename Surface>
void drawBoard(Surface& c, const BoardLayout& b)
{
    const int u = b.unit;
    const int lines = b.frame ? 4 : 2;
    const int span = 3 * b.box + lines * u;
    c.fill(b.origin + u, b.origin + u, span, span, Ink::Shadow);
    c.fill(b.origin, b.origin, span, span, Ink::White);
    const int first = b.frame ? u : 0;  // offset of the first box
    for (int k = 0; k < 4; ++k) {
        if (!b.frame && (k == 0 || k == 3))
            continue;
        const int at = b.origin + first + k * (b.box + u) - u;
        c.fill(at, b.origin, u, span, Ink::Black);
        c.fill(b.origin, at, span, u, Ink::Black);
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const BoxArt& art = kBoxes[static_cast<std::size_t>(row * 3 + col)];
            const int x = b.origin + first + col * (b.box + u);
            const int y = b.origin + first + row * (b.box + u);
            if (art.selected)
                c.fill(x, y, b.box, b.box, Ink::Select);
            if (art.digit == 0) {
                for (const int off : {b.cellLine1, b.cellLine2}) {
                    if (off < 0)
                        continue;
                    c.fill(x + off, y, u, b.box, Ink::Green);
                    c.fill(x, y + off, b.box, u, Ink::Green);
                }
                continue;
            }
            if (b.digits == BoardLayout::Dots) {
                c.fill(x + b.box / 2, y + b.box / 2, u, u, art.ink);
                continue;
            }
            const Glyph& g = b.digits == BoardLayout::Big ? bigDigit(art.digit) : smallDigit(art.digit);
            const int gw = static_cast<int>(g[0].size()) * u;
            const int gh = static_cast<int>(g.size()) * u;
            drawGlyph(c, x + (b.box - gw) / 2, y + (b.box - gh) / 2, g, art.ink, u);
        }
}

// The theme sizes above 48 are the 64-pixel design, `scale` pixels per pixel
// of it, with its tile drawn at full resolution.
constexpr int kDesignSize = 64;
constexpr int kDesignRadius = 9;
BoardLayout designBoard(int scale)
{
    return {8 * scale, 14 * scale, true, 4 * scale, 9 * scale, BoardLayout::Big, scale};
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
    case 24:
        drawTile(c, 4, bevel);
        drawBoard(c, {3, 5, false, -1, -1, BoardLayout::Dots});
        break;
    case 22:
        drawTile(c, 3, bevel);
        drawBoard(c, {2, 5, false, -1, -1, BoardLayout::Dots});
        break;
    case 16:
        // Too small for digits: a dot of ink in a box stands for one.
        drawTile(c, 3, bevel);
        drawBoard(c, {2, 3, false, -1, -1, BoardLayout::Dots});
        break;
    case kDesignSize:
    case 2 * kDesignSize:
    case 4 * kDesignSize: {
        const int scale = size / kDesignSize;
        drawTile(c, kDesignRadius * scale, bevel, scale);
        drawBoard(c, designBoard(scale));
        break;
    }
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

// Colours of each ink, in Ink order, for 16 and for 256 colours.
constexpr std::array<Rgb, kInkCount> k16 = {{
    {0, 0, 0},       {0, 0, 255},   {0, 0, 255},     {0, 0, 255},
    {0, 0, 128},     {0, 0, 128},   {255, 255, 255}, {0, 0, 0},
    {0, 255, 0},     {128, 128, 128}, {0, 0, 255},   {255, 255, 0},
}};
constexpr std::array<Rgb, kInkCount> k256 = {{
    {0, 0, 0},       {33, 105, 240},  {96, 152, 248},  {22, 80, 196},
    {12, 44, 140},   {8, 30, 96},     {255, 255, 255}, {0, 0, 0},
    {0, 255, 128},   {106, 106, 106}, {0, 0, 255},     {242, 203, 80},
}};

Rgb colour(Ink ink) { return k256[static_cast<std::size_t>(ink)]; }

IconImage toImage(const Canvas& c, int bitsPerPixel)
{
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

std::string hex(Rgb c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// Collects the board's rectangles as SVG elements.
class SvgSurface {
public:
    void fill(int x, int y, int w, int h, Ink ink)
    {
        out_ += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + hex(colour(ink)) +
                "\"/>\n";
    }
    const std::string& text() const { return out_; }

private:
    std::string out_;
};

}  // namespace

std::vector<IconImage> drawIcons()
{
    std::vector<IconImage> images;
    for (const int bits : {4, 8})
        for (const int size : {48, 32, 16})
            images.push_back(toImage(drawArt(size, bits == 8), bits));
    return images;
}

const std::vector<int>& themeIconSizes()
{
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QImage drawThemeIcon(int size)
{
    const Canvas c = drawArt(size, true);
    QImage img(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Ink ink = c.at(x, y);
            const Rgb rgb = colour(ink);
            img.setPixel(x, y, ink == Ink::Clear ? qRgba(0, 0, 0, 0) : qRgb(rgb.r, rgb.g, rgb.b));
        }
    return img;
}

QString themeIconName(int size)
{
    return size == 0 ? QStringLiteral("tesrasudoku.svg") : QStringLiteral("tesrasudoku-%1.png").arg(size);
}

std::string drawScalableIcon()
{
    // The tile as shapes: the pixel tile's rim is the outermost pixel ring,
    // the bevel the ring inside it, light above the diagonal, dark below.
    const int n = kDesignSize;
    const int r = kDesignRadius;
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(n) + "\" height=\"" +
           std::to_string(n) + "\" viewBox=\"0 0 " + std::to_string(n) + " " + std::to_string(n) + "\">\n";
    svg += "  <title>TesraSudoku</title>\n";
    svg += "  <defs>\n    <linearGradient id=\"bevel\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"" +
           std::to_string(n) + "\" y2=\"" + std::to_string(n) + "\">\n";
    svg += "      <stop offset=\"0.5\" stop-color=\"" + hex(colour(Ink::TileLight)) + "\"/>\n";
    svg += "      <stop offset=\"0.5\" stop-color=\"" + hex(colour(Ink::TileDark)) + "\"/>\n";
    svg += "    </linearGradient>\n  </defs>\n";
    const auto ring = [&](double inset, const std::string& fill, const std::string& stroke) {
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\" stroke=\"%s\" "
                      "stroke-width=\"1\"/>\n",
                      inset, inset, n - 2 * inset, n - 2 * inset, r - inset, fill.c_str(), stroke.c_str());
        svg += buf;
    };
    ring(0.5, hex(colour(Ink::Tile)), hex(colour(Ink::Rim)));
    ring(1.5, "none", "url(#bevel)");
    SvgSurface board;
    drawBoard(board, designBoard(1));
    svg += board.text();
    svg += "</svg>\n";
    return svg;
}

}  // namespace resgen
