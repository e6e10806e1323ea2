// tesra-resgen: writes the program's artwork, res/banner.bmp (bitmap 133),
// res/tesrasudoku.ico (icon group 128) and the desktop theme's icons in
// res/icons/, and checks it. Output is the same
// bytes on every run on a given machine. From the repository root:
//   cmake -S res/gen -B /tmp/resgen && cmake --build /tmp/resgen
//   /tmp/resgen/tesra-resgen res                   # write every file
//   /tmp/resgen/tesra-resgen --verify res [pngdir] # check them, PNG previews
//   /tmp/resgen/tesra-resgen --differ A.png B.png 25 # pixels that differ
// Runs without a display: the offscreen platform is used unless
// QT_QPA_PLATFORM says otherwise. Needs fonts-liberation and fonts-noto-cjk.
#include "banner.h"
#include "dib.h"
#include "icon.h"
#include "verify.h"

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: tesra-resgen OUTDIR\n"
                 "       tesra-resgen --verify DIR [PNGDIR]\n"
                 "       tesra-resgen --differ IMAGE1 IMAGE2 LEVEL\n");
    return 2;
}

// Prints "N M": N of the M pixels of two pictures of one size differ by more than
// LEVEL (0-255) in a channel, transparency included (colours compared premultiplied,
// so that two fully transparent pixels are the same whatever colour they carry).
// scripts/check-dist compares the rasterised SVG icon with the PNGs so, the same way
// on every release (ImageMagick's own measures changed between its versions 6 and 7).
int differ(const QString& first, const QString& second, const QString& levelText)
{
    bool ok = false;
    const int level = levelText.toInt(&ok);
    if (!ok || level < 0 || level > 255)
        return usage();
    const QImage a = QImage(first).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = QImage(second).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        std::fprintf(stderr, "tesra-resgen: %s and %s are not two readable pictures of one size\n",
                     qPrintable(first), qPrintable(second));
        return 1;
    }
    long count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int off = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                      std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            count += off > level;
        }
    std::printf("%ld %lld\n", count, static_cast<long long>(a.width()) * a.height());
    return 0;
}

int generate(const QString& outDir)
{
    QString error;
    double stretch = 1.0;
    const QImage banner = resgen::drawBanner(&error, &stretch);
    if (banner.isNull()) {
        std::fprintf(stderr, "tesra-resgen: %s\n", qPrintable(error));
        return 1;
    }
    QDir().mkpath(outDir);
    const QString bannerPath = outDir + QStringLiteral("/banner.bmp");
    const QString iconPath = outDir + QStringLiteral("/tesrasudoku.ico");
    if (!resgen::writeFile(bannerPath, resgen::encodeBmp24(banner)) ||
        !resgen::writeFile(iconPath, resgen::encodeIco(resgen::drawIcons()))) {
        std::fprintf(stderr, "tesra-resgen: cannot write to %s\n", qPrintable(outDir));
        return 1;
    }
    const QRect box = resgen::inkBox(banner);
    std::printf("wrote %s (lettering x %d..%d, y %d..%d, width stretch %.3f)\n", qPrintable(bannerPath),
                box.left(), box.right(), box.top(), box.bottom(), stretch);
    std::printf("wrote %s\n", qPrintable(iconPath));

    const QString themeDir = outDir + QStringLiteral("/icons");
    QDir().mkpath(themeDir);
    for (const int size : resgen::themeIconSizes()) {
        const QString path = themeDir + QStringLiteral("/%1").arg(resgen::themeIconName(size));
        QImageWriter writer(path, "png");
        if (!writer.write(resgen::drawThemeIcon(size))) {
            std::fprintf(stderr, "tesra-resgen: cannot write %s: %s\n", qPrintable(path),
                         qPrintable(writer.errorString()));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(path));
    }
    const QString svgPath = themeDir + QStringLiteral("/%1").arg(resgen::themeIconName(0));
    const std::string svg = resgen::drawScalableIcon();
    if (!resgen::writeFile(svgPath, resgen::Bytes(svg.begin(), svg.end()))) {
        std::fprintf(stderr, "tesra-resgen: cannot write %s\n", qPrintable(svgPath));
        return 1;
    }
    std::printf("wrote %s\n", qPrintable(svgPath));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    try {
        if (args.size() >= 2 && args.size() <= 3 && args[0] == QStringLiteral("--verify"))
            return resgen::verifyResources(args[1], args.size() == 3 ? args[2] : QString()) == 0 ? 0 : 1;
        if (args.size() == 4 && args[0] == QStringLiteral("--differ"))
            return differ(args[1], args[2], args[3]);
        if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-')))
            return generate(args[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tesra-resgen: %s\n", e.what());
        return 1;
    }
    return usage();
}
