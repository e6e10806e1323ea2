// Checks the generated artwork files (see verify.h). Run with
//   /tmp/resgen/tesra-resgen --verify res [pngdir]
#include "verify.h"

#include "banner.h"
#include "dib.h"
#include "icon.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

#include <cstdio>
#include <exception>

namespace resgen {

namespace {

// Reads the committed artwork back, decodes it by hand from raw bytes, and compares it with Qt's
// decode and with a fresh drawing. One Checker passes by reference through the banner, icon and
// theme icon checks, so its two counters cover the whole run. A failed comparison is counted and
// the run goes on; a step gives up only where later reads would have nothing sound to work on. The
// icon check runs before the theme icon check, because the images it decodes are what the small
// theme PNGs are held against. An exception ends the remaining checks and counts as one more
// failure.
class Checker {
public:
    void check(bool ok, const QString& what)
    {
        // The text from qPrintable is a temporary that lives until the end of this statement, so
        // it may be passed straight to printf but not kept in a pointer.
        std::printf("%s: %s\n", ok ? "ok" : "FAIL", qPrintable(what));
        (ok ? passed_ : failed_)++;
    }
    // Both values must deduce the same T, which is why callers write std::uint16_t{1} or cast a
    // field to int before they compare it.
    template <typename T>
    void equal(const QString& what, T got, T want)
    {
        check(got == want, QStringLiteral("%1 = %2 (want %3)").arg(what).arg(got).arg(want));
    }
    void fail(const QString& what) { check(false, what); }
    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    int passed_ = 0;
    int failed_ = 0;
};

// A checkerboard behind transparent pixels, then nearest-neighbour enlarged.
QImage preview(const QImage& image, int scale)
{
    // A new QImage holds undefined pixels. The 4 x 4 squares below cover all of it, with any
    // overhang at the right and bottom clipped by the painter.
    QImage out(image.width() * scale, image.height() * scale, QImage::Format_RGB32);
    QPainter p(&out);
    for (int y = 0; y < out.height(); y += 4)
        for (int x = 0; x < out.width(); x += 4)
            p.fillRect(x, y, 4, 4, ((x + y) / 4) % 2 ? QColor(204, 204, 204) : QColor(240, 240, 240));
    // The target rectangle is scale times the source, and without a smoothing hint the painter
    // repeats source pixels, so single pixels stay sharp. Transparent ones leave the checkerboard
    // visible.
    p.drawImage(out.rect(), image);
    // The painter must let go of the image before it is handed back to the caller.
    p.end();
    return out;
}

// The banner's lettering is the fonts' outlines, anti-aliased by Qt: both come from
// the system, and their output moves by a few levels along the letters' edges from
// one release to the next (Debian 12, 13 and testing each draw it a little
// differently). So what is drawn now is held to the committed file thus: every
// solid pixel of the file (its eight neighbours all of its colour: the white ground,
// and the fill, outline and shadow away from their edges, which this program's own
// code decides) is drawn exactly so; an edge pixel may differ in any channel by at
// most kEdgeMost, and at most kEdgeFarPercent % of them by more than kEdgeNear. A
// changed colour, a moved or resized lettering or shadow fails the first rule; a
// different outline fails the second.
constexpr int kEdgeNear = 32;
// The limit is inclusive: a channel that is off by exactly 128 still passes.
constexpr int kEdgeMost = 128;
// Compared in whole numbers as edgeFar * 100 <= edge * 2: of 1000 edge pixels, 20 may be far off
// and 21 fail.
constexpr int kEdgeFarPercent = 2;

// Counts over one comparison, except edgeMost, which is the largest channel difference met on an
// edge pixel. solid + edge is the pixel count of the file's image, and edgeFar never exceeds
// edgeDiffer, since a far pixel also differs.
struct BannerDifference {
    int solid = 0, solidDiffer = 0;
    int edge = 0, edgeDiffer = 0, edgeFar = 0, edgeMost = 0;
};

// Walks the committed image and sorts its pixels into solid and edge by their neighbours, then
// measures how far the new drawing is off at the same place. It only counts; checkBanner applies
// the limits.
BannerDifference compareBanner(const QImage& file, const QImage& now)
{
    BannerDifference d;
    // Coordinates outside the image are pulled to the nearest border pixel, so the neighbour (-1,
    // -1) of the corner reads the corner itself and plain ground along the border still counts as
    // solid. The mask drops alpha, leaving only colour to compare.
    const auto at = [](const QImage& image, int x, int y) {
        return image.pixel(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1)) & 0xffffffu;
    };
    for (int y = 0; y < file.height(); ++y) {
        for (int x = 0; x < file.width(); ++x) {
            const QRgb p = at(file, x, y);
            // Solidity is judged on the file alone, so the split into solid and edge pixels does
            // not shift with what is drawn now.
            bool solid = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    solid = solid && at(file, x + dx, y + dy) == p;
            const QRgb q = at(now, x, y);
            // The worst single channel counts, not the sum: (10, 20, 30) against (12, 50, 30)
            // gives 30, which is still within kEdgeNear.
            const int off = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                      std::abs(qBlue(p) - qBlue(q))});
            if (solid) {
                ++d.solid;
                d.solidDiffer += off != 0;
            } else {
                ++d.edge;
                d.edgeDiffer += off != 0;
                d.edgeFar += off > kEdgeNear;
                d.edgeMost = std::max(d.edgeMost, off);
            }
        }
    }
    return d;
}

// Goes from header fields to pixels to a new drawing, and returns early wherever the next stage
// would index past the data.
void checkBanner(Checker& c, const QString& path, const QString& pngDir)
{
    Bytes f;
    if (!readFile(path, f)) {
        c.fail(path + " cannot be read");
        return;
    }
    // Rows of a DIB are padded to a multiple of four bytes, so the stride can be larger than three
    // times the width.
    const std::size_t stride = dibStride(kBannerWidth, 24);
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(stride * kBannerHeight);
    // The size test comes first, so the two signature bytes are read only when they exist.
    c.check(f.size() >= 54 && f[0] == 'B' && f[1] == 'M', QStringLiteral("banner: starts with BM"));
    if (f.size() < 54)
        return;
    // The expected length is the 14-byte file header plus the 40-byte info header, 54 in all, and
    // then the pixels with nothing after them.
    c.equal(QStringLiteral("banner: file size"), static_cast<quint64>(f.size()), quint64{54} + pixelBytes);
    c.equal(QStringLiteral("banner: bfSize"), get32(f, 2), 54u + pixelBytes);
    c.equal(QStringLiteral("banner: bfReserved"), get32(f, 6), 0u);
    c.equal(QStringLiteral("banner: bfOffBits"), get32(f, 10), 54u);
    c.equal(QStringLiteral("banner: biSize"), get32(f, 14), 40u);
    c.equal(QStringLiteral("banner: biWidth"), static_cast<qint32>(get32(f, 18)), kBannerWidth);
    // The height is read as signed because a negative value in a BMP means top-down rows, which
    // would not fit the bottom-up decode below.
    c.equal(QStringLiteral("banner: biHeight (bottom-up)"), static_cast<qint32>(get32(f, 22)), kBannerHeight);
    c.equal(QStringLiteral("banner: biPlanes"), get16(f, 26), std::uint16_t{1});
    c.equal(QStringLiteral("banner: biBitCount"), get16(f, 28), std::uint16_t{24});
    c.equal(QStringLiteral("banner: biCompression (BI_RGB)"), get32(f, 30), 0u);
    c.equal(QStringLiteral("banner: biSizeImage"), get32(f, 34), pixelBytes);
    c.equal(QStringLiteral("banner: biClrUsed"), get32(f, 46), 0u);
    // The decode below uses unchecked indexes up to the last pixel, so it may run only on a file
    // of exactly this length.
    if (f.size() != 54 + pixelBytes)
        return;

    // Own decode, bottom-up.
    QImage own(kBannerWidth, kBannerHeight, QImage::Format_RGB32);
    for (int y = 0; y < kBannerHeight; ++y) {
        // The top row is stored last: y = 0 starts at 54 + stride * (kBannerHeight - 1), and the
        // last row at byte 54.
        const std::size_t row = 54 + stride * static_cast<std::size_t>(kBannerHeight - 1 - y);
        for (int x = 0; x < kBannerWidth; ++x) {
            const std::size_t at = row + static_cast<std::size_t>(x) * 3;
            // A 24-bit pixel is stored blue, green, red, hence the reversed offsets.
            own.setPixel(x, y, qRgb(f[at + 2], f[at + 1], f[at]));
        }
    }
    // If loading fails, this stays a null image; the size and pixel checks then fail too instead
    // of stopping the run.
    QImage qt;
    c.check(qt.load(path, "BMP"), QStringLiteral("banner: QImage loads it as BMP"));
    c.check(qt.size() == QSize(kBannerWidth, kBannerHeight),
            QStringLiteral("banner: QImage size %1 x %2").arg(qt.width()).arg(qt.height()));
    // QImage equality also compares the pixel format, so Qt's image is brought to the format of
    // the own decode first.
    c.check(qt.convertToFormat(QImage::Format_RGB32) == own, QStringLiteral("banner: QImage pixels match own decode"));

    // The box is taken from the file's pixels, not from the new drawing, and also places the crops
    // at the end.
    const QRect box = inkBox(own);
    std::printf("banner: lettering box x %d..%d, y %d..%d (%d x %d)\n", box.left(), box.right(), box.top(),
                box.bottom(), box.width(), box.height());
    // QRect's right and bottom are inclusive, so 59..340 is 282 pixels wide and 4..40 is 37 high.
    // Each side is tested by itself, which catches a shift as well as a change of size.
    c.check(std::abs(box.left() - 59) <= 2 && std::abs(box.right() - 340) <= 2 && std::abs(box.top() - 4) <= 2 &&
                std::abs(box.bottom() - 40) <= 2,
            QStringLiteral("banner: lettering box within 2 px of x 59..340, y 4..40"));

    QString error;
    const QImage fresh = drawBanner(&error);
    if (fresh.isNull()) {
        c.fail(QStringLiteral("banner: cannot be drawn now: %1").arg(error));
    } else if (encodeBmp24(fresh) == f) {
        c.check(true, QStringLiteral("banner: file matches what is drawn now, byte for byte"));
    } else {
        // Reached only when the bytes differ. The counts are printed before the two rules are
        // applied, so the output shows by how much even when both pass.
        const BannerDifference d = compareBanner(own, fresh.convertToFormat(QImage::Format_RGB32));
        std::printf("banner: drawn now differs from the file in %d pixels: %d of %d solid pixels; "
                    "%d of %d edge pixels, %d of them by more than %d, at most by %d\n",
                    d.solidDiffer + d.edgeDiffer, d.solidDiffer, d.solid, d.edgeDiffer, d.edge, d.edgeFar,
                    kEdgeNear, d.edgeMost);
        c.check(d.solidDiffer == 0, QStringLiteral("banner: every solid pixel of the file is drawn so now"));
        // Multiplying both sides avoids the rounding of an integer percentage, and an image
        // without edge pixels passes as 0 <= 0.
        c.check(d.edgeMost <= kEdgeMost && d.edgeFar * 100 <= d.edge * kEdgeFarPercent,
                QStringLiteral("banner: the letters' edges are drawn now within the tolerance (no channel off by "
                               "more than %1, at most %2 % of edge pixels by more than %3)")
                    .arg(kEdgeMost)
                    .arg(kEdgeFarPercent)
                    .arg(kEdgeNear));
    }

    // Previews are an extra for the eye: an empty pngDir skips them and they add nothing to the
    // counts.
    if (!pngDir.isEmpty()) {
        own.save(pngDir + QStringLiteral("/banner.png"));
        preview(own, 3).save(pngDir + QStringLiteral("/banner-x3.png"));
        // The two crops meet in the middle of the lettering and leave a small margin outside it.
        // With a box of x 59..340 the left one covers 55..199 and the right one 199..343.
        preview(own.copy(QRect(box.left() - 4, 0, box.width() / 2 + 4, kBannerHeight)), 8)
            .save(pngDir + QStringLiteral("/banner-left-x8.png"));
        preview(own.copy(QRect(box.center().x(), 0, box.width() / 2 + 4, kBannerHeight)), 8)
            .save(pngDir + QStringLiteral("/banner-right-x8.png"));
    }
}

// Decodes one BMP-in-ICO image; the AND mask becomes alpha.
QImage decodeIconImage(Checker& c, const Bytes& f, std::size_t at, int size, int bits, const QString& name)
{
    c.equal(name + QStringLiteral(": biSize"), get32(f, at), 40u);
    c.equal(name + QStringLiteral(": biWidth"), static_cast<qint32>(get32(f, at + 4)), size);
    // The height field counts the colour rows and the mask rows together, so a 48 pixel image
    // states 96.
    c.equal(name + QStringLiteral(": biHeight (doubled)"), static_cast<qint32>(get32(f, at + 8)), 2 * size);
    c.equal(name + QStringLiteral(": biPlanes"), get16(f, at + 12), std::uint16_t{1});
    c.equal(name + QStringLiteral(": biBitCount"), static_cast<int>(get16(f, at + 14)), bits);
    c.equal(name + QStringLiteral(": biCompression (BI_RGB)"), get32(f, at + 16), 0u);
    // Both bitmaps pad their rows to four bytes. At 48 pixels and 4 bits, a colour row takes 24
    // bytes and a mask row 6 padded to 8, so the image data is 32 * 48 = 1536 bytes.
    const std::size_t xorStride = dibStride(size, bits);
    const std::size_t andStride = dibStride(size, 1);
    const auto pixelBytes = static_cast<std::uint32_t>((xorStride + andStride) * static_cast<std::size_t>(size));
    c.equal(name + QStringLiteral(": biSizeImage"), get32(f, at + 20), pixelBytes);
    c.equal(name + QStringLiteral(": biClrUsed"), get32(f, at + 32), 0u);

    // The palette is always full size here: 16 entries at 4 bits, 256 at 8 bits. That agrees with
    // biClrUsed being 0.
    const std::size_t colours = std::size_t{1} << bits;
    const std::size_t pal = at + 40;
    std::vector<Rgb> palette;
    bool reservedZero = true;
    for (std::size_t i = 0; i < colours; ++i) {
        // Palette entries are stored blue, green, red, reserved, four bytes each. The checked at()
        // makes a read past the end throw, which verifyResources reports as a malformed file.
        palette.push_back({f.at(pal + 4 * i + 2), f.at(pal + 4 * i + 1), f.at(pal + 4 * i)});
        reservedZero = reservedZero && f.at(pal + 4 * i + 3) == 0;
    }
    c.check(reservedZero, name + QStringLiteral(": palette reserved bytes are 0"));
    c.check(palette == (bits == 4 ? windows16Palette() : palette256()),
            name + QStringLiteral(": %1-entry palette is the expected one").arg(colours));

    // The parts follow each other without gaps: header, palette, colour rows, mask rows.
    const std::size_t xorAt = pal + 4 * colours;
    const std::size_t andAt = xorAt + xorStride * static_cast<std::size_t>(size);
    QImage img(size, size, QImage::Format_ARGB32);
    bool maskedBlack = true;
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
        // Both bitmaps are stored bottom-up, so one row number serves for the two.
        const std::size_t row = static_cast<std::size_t>(size - 1 - y);
        for (int x = 0; x < size; ++x) {
            const auto xx = static_cast<std::size_t>(x);
            // At 4 bits two pixels share a byte, the left one in the high half: x = 5 is the low
            // half of byte 2.
            std::uint8_t v = f.at(xorAt + row * xorStride + (bits == 8 ? xx : xx / 2));
            if (bits == 4)
                v = (x % 2 == 0) ? (v >> 4) : (v & 0x0f);
            // The mask holds one bit per pixel, leftmost in the highest bit: x = 10 is bit 5 of
            // byte 1. A set bit means transparent.
            const bool clear = (f.at(andAt + row * andStride + xx / 8) >> (7 - x % 8)) & 1;
            // The index cannot leave the palette: a 4-bit value is at most 15 of 16 entries and an
            // 8-bit one at most 255 of 256.
            const Rgb& rgb = palette[v];
            img.setPixel(x, y, clear ? qRgba(0, 0, 0, 0) : qRgb(rgb.r, rgb.g, rgb.b));
            // Classic icon drawing XORs the colour onto the screen where the mask is set, so a
            // masked pixel must have index 0 or it would show.
            maskedBlack = maskedBlack && (!clear || v == 0);
            opaque += clear ? 0 : 1;
        }
    }
    c.check(maskedBlack, name + QStringLiteral(": XOR bitmap is black under the AND mask"));
    // Guards against an inverted or empty mask: of 2304 pixels at 48 x 48, more than 1728 but not
    // all must be opaque.
    c.check(opaque > size * size * 3 / 4 && opaque < size * size,
            name + QStringLiteral(": %1 of %2 pixels opaque").arg(opaque).arg(size * size));
    return img;
}

// Returns the decoded images, in file order (empty when the file is unusable).
std::vector<QImage> checkIcon(Checker& c, const QString& path, const QString& pngDir)
{
    Bytes f;
    if (!readFile(path, f)) {
        c.fail(path + " cannot be read");
        return {};
    }
    struct Expect {
        int size, bits;
    };
    // File order, 16-colour images first. checkThemeIcons relies on this order for its indexes 3,
    // 4 and 5.
    const Expect expect[] = {{48, 4}, {32, 4}, {16, 4}, {48, 8}, {32, 8}, {16, 8}};
    c.equal(QStringLiteral("icon: idReserved"), get16(f, 0), std::uint16_t{0});
    c.equal(QStringLiteral("icon: idType (icon)"), get16(f, 2), std::uint16_t{1});
    c.equal(QStringLiteral("icon: idCount"), static_cast<int>(get16(f, 4)), 6);
    // With another count the fixed table above would not line up with the directory, so nothing
    // further is decoded.
    if (get16(f, 4) != 6)
        return {};

    std::vector<QImage> own;
    // The directory is 6 bytes plus six 16-byte entries, so the first image must start at byte
    // 102.
    std::size_t next = 6 + 16 * 6;
    for (int i = 0; i < 6; ++i) {
        const std::size_t e = 6 + 16 * static_cast<std::size_t>(i);
        const Expect& x = expect[i];
        const QString name = QStringLiteral("icon %1 (%2 px, %3 colours)").arg(i).arg(x.size).arg(1 << x.bits);
        const std::size_t colours = std::size_t{1} << x.bits;
        // For the first image this is 40 + 64 + 1536 = 1640 bytes, which puts the second one at
        // 102 + 1640 = 1742.
        const std::uint32_t bytes = static_cast<std::uint32_t>(
            40 + 4 * colours + (dibStride(x.size, x.bits) + dibStride(x.size, 1)) * static_cast<std::size_t>(x.size));
        c.equal(name + QStringLiteral(": bWidth"), static_cast<int>(f.at(e)), x.size);
        c.equal(name + QStringLiteral(": bHeight"), static_cast<int>(f.at(e + 1)), x.size);
        // The field is one byte and cannot hold 256, so 0 stands for it.
        c.equal(name + QStringLiteral(": bColorCount"), static_cast<int>(f.at(e + 2)), x.bits == 4 ? 16 : 0);
        c.equal(name + QStringLiteral(": bReserved"), static_cast<int>(f.at(e + 3)), 0);
        c.equal(name + QStringLiteral(": wPlanes"), get16(f, e + 4), std::uint16_t{1});
        c.equal(name + QStringLiteral(": wBitCount"), static_cast<int>(get16(f, e + 6)), x.bits);
        c.equal(name + QStringLiteral(": dwBytesInRes"), get32(f, e + 8), bytes);
        c.equal(name + QStringLiteral(": dwImageOffset"), static_cast<quint64>(get32(f, e + 12)),
                static_cast<quint64>(next));
        // Decoding follows the file's own offset, even if the check above failed, and the next
        // image is expected right behind this one.
        const std::size_t at = get32(f, e + 12);
        next = at + get32(f, e + 8);
        // Giving up here also drops the images decoded so far, so the theme icons that need them
        // fail as well.
        if (next > f.size()) {
            c.fail(name + QStringLiteral(": runs past the end of the file"));
            return {};
        }
        own.push_back(decodeIconImage(c, f, at, x.size, x.bits, name));
    }
    c.equal(QStringLiteral("icon: file size"), static_cast<quint64>(f.size()), static_cast<quint64>(next));

    // Qt's ICO reader must see the same six images.
    QFile file(path);
    QImageReader reader(&file, "ico");
    c.check(reader.canRead(), QStringLiteral("icon: QImageReader(\"ico\") can read it"));
    c.equal(QStringLiteral("icon: QImageReader imageCount"), reader.imageCount(), 6);
    for (int i = 0; i < 6 && i < reader.imageCount(); ++i) {
        // The position is set explicitly so that index i of Qt's images is compared with entry i
        // of the directory.
        reader.jumpToImage(i);
        const QImage qt = reader.read().convertToFormat(QImage::Format_ARGB32);
        const QString name = QStringLiteral("icon %1").arg(i);
        c.check(!qt.isNull() && qt.size() == own[static_cast<std::size_t>(i)].size(),
                name + QStringLiteral(": Qt reads %1 x %2").arg(qt.width()).arg(qt.height()));
        c.check(qt == own[static_cast<std::size_t>(i)], name + QStringLiteral(": Qt's pixels and mask match own decode"));
    }

    // Unlike the banner, the icon gets no tolerance: one different byte fails.
    c.check(encodeIco(drawIcons()) == f, QStringLiteral("icon: file matches what is drawn now"));

    if (!pngDir.isEmpty()) {
        for (int i = 0; i < 6; ++i) {
            const QImage& img = own[static_cast<std::size_t>(i)];
            const QString base = QStringLiteral("%1/icon-%2-%3bit").arg(pngDir).arg(img.width()).arg(expect[i].bits);
            img.save(base + QStringLiteral(".png"));
            // The factors are 8, 12 and 24 for 48, 32 and 16 pixels, so all previews come out 384
            // pixels wide.
            preview(img, 384 / img.width()).save(base + QStringLiteral("-big.png"));
        }
        // All six at true size and at 4x, on a light and a dark ground.
        QImage sheet(2 * (48 + 32 + 16 + 40) + 4 * (48 + 32 + 16 + 40), 2 * (48 + 8) + 8, QImage::Format_RGB32);
        sheet.fill(QColor(240, 240, 240));
        QPainter p(&sheet);
        p.fillRect(0, sheet.height() / 2, sheet.width(), sheet.height() / 2, QColor(60, 60, 60));
        for (int half = 0; half < 2; ++half) {
            int x = 8;
            // The sheet is 120 high, so the rows start at 8 on the light half and 68 on the dark
            // one.
            const int y = 8 + half * (sheet.height() / 2);
            for (int i = 0; i < 6; ++i) {
                p.drawImage(x, y, own[static_cast<std::size_t>(i)]);
                x += own[static_cast<std::size_t>(i)].width() + 8;
            }
        }
        p.end();
        sheet.save(pngDir + QStringLiteral("/icon-sheet.png"));
        QImage big(6 * (4 * 48 + 16), 4 * 48 + 16, QImage::Format_RGB32);
        big.fill(QColor(240, 240, 240));
        QPainter q(&big);
        for (int i = 0; i < 6; ++i) {
            const QImage& img = own[static_cast<std::size_t>(i)];
            // Cells are 208 pixels apart, wide enough for a 48 pixel icon at four times its size;
            // smaller icons sit at the top left of their cell.
            q.drawImage(QRect(8 + i * (4 * 48 + 16), 8, img.width() * 4, img.height() * 4), img);
        }
        q.end();
        big.save(pngDir + QStringLiteral("/icon-sheet-x4.png"));
    }
    return own;
}

// The theme icons: each PNG holds what is drawn now, the 16, 32 and 48 pixel
// ones the very pixels of the .ico's 256-colour images; the SVG is what is
// written now, byte for byte.
void checkThemeIcons(Checker& c, const QString& dir, const std::vector<QImage>& ico, const QString& pngDir)
{
    for (const int size : themeIconSizes()) {
        const QString name = QStringLiteral("theme icon %1 px").arg(size);
        const QString path = dir + QStringLiteral("/icons/") + themeIconName(size);
        QImage png;
        if (!png.load(path, "PNG")) {
            c.fail(name + QStringLiteral(": %1 cannot be read as PNG").arg(path));
            continue;
        }
        // The alpha test must come before the conversion below, which gives any image an alpha
        // channel.
        c.check(png.size() == QSize(size, size) && png.hasAlphaChannel(),
                name + QStringLiteral(": %1 x %2 with alpha").arg(png.width()).arg(png.height()));
        png = png.convertToFormat(QImage::Format_ARGB32);
        const QImage fresh = drawThemeIcon(size);
        c.check(png == fresh, name + QStringLiteral(": file matches what is drawn now"));
        c.check(qAlpha(png.pixel(0, 0)) == 0 && qAlpha(png.pixel(size / 2, size / 2)) == 255,
                name + QStringLiteral(": corner transparent, centre opaque"));
        // The .ico's 256-colour images come after its three 16-colour ones.
        const int icoIndex = size == 48 ? 3 : size == 32 ? 4 : size == 16 ? 5 : -1;
        // A missing .ico image counts as a failure instead of being skipped, so a broken icon file
        // cannot hide an untested PNG. Sizes with index -1 have no counterpart there.
        if (icoIndex >= 0 && static_cast<std::size_t>(icoIndex) < ico.size())
            c.check(png == ico[static_cast<std::size_t>(icoIndex)],
                    name + QStringLiteral(": same pixels as the program's own %1 px icon").arg(size));
        else if (icoIndex >= 0)
            c.fail(name + QStringLiteral(": no .ico image to compare with"));
        if (!pngDir.isEmpty())
            preview(png, std::max(1, 512 / size)).save(pngDir + QStringLiteral("/theme-%1-big.png").arg(size));
    }
    Bytes svg;
    const std::string fresh = drawScalableIcon();
    const QString path = dir + QStringLiteral("/icons/") + themeIconName(0);
    // An unreadable file and a different one both end as this single failure, since the comparison
    // runs only after a successful read.
    c.check(readFile(path, svg) && svg == Bytes(fresh.begin(), fresh.end()),
            QStringLiteral("theme icon SVG: %1 matches what is drawn now").arg(path));
}

}  // namespace

// Expects the resource directory without a trailing slash. The result is the number of failures,
// so 0 means that all checks passed.
int verifyResources(const QString& dir, const QString& pngDir)
{
    Checker c;
    if (!pngDir.isEmpty())
        QDir().mkpath(pngDir);
    // An exception skips the checks after it, but the counts gathered so far stay and are still
    // printed.
    try {
        checkBanner(c, dir + QStringLiteral("/banner.bmp"), pngDir);
        const std::vector<QImage> ico = checkIcon(c, dir + QStringLiteral("/tesrasudoku.ico"), pngDir);
        checkThemeIcons(c, dir, ico, pngDir);
    } catch (const std::exception& e) {
        c.fail(QStringLiteral("malformed file: %1").arg(QString::fromUtf8(e.what())));
    }
    std::printf("%d passed, %d failed\n", c.passed(), c.failed());
    return c.failed();
}

}  // namespace resgen
