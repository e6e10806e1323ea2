#include "tests/gui/scale_checks.h"

#include <QColor>
#include <QRect>

#include <cmath>
#include <set>
#include <sstream>

#include "platform/mfc.h"
#include "platform/qt/testing_qt.h"
#include "res/resource.h"

namespace scale_checks {

namespace {

const QColor kGreen(0, 255, 128);
const QColor kBlack(0, 0, 0);
const QColor kFrame(242, 203, 80);
const QColor kLettering(153, 204, 255);

// The board in logical pixels, its border included.
const QRect kBoard(15, 85, 280, 280);

std::string Str(const QRect& r)
{
    std::ostringstream s;
    s << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return s.str();
}

// A device pixel inside logical pixel v (its middle).
int Device(double v, qreal ratio) { return static_cast<int>(std::floor((v + 0.5) * ratio)); }

// Dialog units to pixels with the 96-dpi base units of 8-point Arial: 6 x 12.
int MapX(int x) { return static_cast<int>((2LL * x * 6 + 4) / 8); }
int MapY(int y) { return static_cast<int>((2LL * y * 12 + 8) / 16); }
QRect Map(int x, int y, int cx, int cy) { return QRect(MapX(x), MapY(y), MapX(x + cx) - MapX(x), MapY(y + cy) - MapY(y)); }

struct Run {
    int start;
    int length;
    QColor colour;
};

// Runs of grid-line colours along a scan of `count` pixels from (x, y) in steps (dx, dy).
std::vector<Run> LineRuns(const QImage& image, int x, int y, int dx, int dy, int count)
{
    // Run starts are device coordinates along the scan (x across, y down).
    std::vector<Run> runs;
    for (int i = 0; i < count; ++i, x += dx, y += dy) {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            break;
        const QColor c(image.pixel(x, y));
        if (c != kGreen && c != kBlack)
            continue;
        const int at = dx ? x : y;
        if (!runs.empty() && runs.back().start + runs.back().length == at && runs.back().colour == c)
            ++runs.back().length;
        else
            runs.push_back({at, 1, c});
    }
    return runs;
}

void CheckRuns(const std::vector<Run>& runs, int origin, qreal ratio, const std::string& where, Faults& faults)
{
    if (runs.size() != 10) {
        std::ostringstream s;
        s << where << ": " << runs.size() << " grid lines instead of 10 (widths";
        for (const Run& r : runs)
            s << " " << r.length;
        s << ")";
        faults.push_back(s.str());
        return;
    }
    for (int k = 0; k < 10; ++k) {
        const Run& r = runs[static_cast<std::size_t>(k)];
        const double place = (origin + 31 * k) * ratio;
        std::ostringstream s;
        if (r.length != runs[0].length)
            s << where << ": line " << k << " is " << r.length << " device pixels wide, line 0 " << runs[0].length;
        else if (std::abs(r.start - place) > 1.0)
            s << where << ": line " << k << " starts at device pixel " << r.start << ", the design puts it at " << place;
        else if (r.colour != (k % 3 == 0 ? kBlack : kGreen))
            s << where << ": line " << k << " has the wrong colour";
        if (!s.str().empty())
            faults.push_back(s.str());
    }
    if (runs[0].length < 1 || runs[0].length > std::ceil(ratio))
        faults.push_back(where + ": lines are " + std::to_string(runs[0].length) + " device pixels wide");
}

}  // namespace

Faults CheckLayout(QWidget* window)
{
    Faults faults;
    if (window->size() != QSize(411, 380))
        faults.push_back("client area " + std::to_string(window->width()) + "x" + std::to_string(window->height()) +
                         " instead of 411x380");
    const DialogTemplate* t = AfxFindDialogTemplate(IDD_TESRASUDOKU_DIALOG);
    CWnd* dialog = platform::qt::WndOf(window);
    if (!t || !dialog)
        return {"no main dialog template or window"};
    for (int i = 0; i < t->itemCount; ++i) {
        const DialogItemTemplate& item = t->items[i];
        CWnd* control = item.id == IDC_STATIC ? nullptr : dialog->GetDlgItem(item.id);
        if (!control || item.id == IDC_SOLVE || item.id == IDC_CLEAR)
            continue;  // Solve and Clear are moved onto New game and Hint
        const QRect actual = platform::qt::WidgetOf(control)->geometry();
        const QRect expected = Map(item.x, item.y, item.cx, item.cy);
        if (actual != expected)
            faults.push_back("control " + std::to_string(item.id) + " at " + Str(actual) + " instead of " + Str(expected));
    }
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child->geometry().intersects(kBoard))
            faults.push_back("a control at " + Str(child->geometry()) + " lies over the board");
    }
    // The banner: 412 x 45 and its sunken edge, lower right corner at the template's.
    QWidget* banner = window->childAt(200, 20);
    const QRect templateRect = Map(-5, 0, 276, 29);
    if (!banner || banner->size() != QSize(414, 47) || banner->geometry().bottomRight() != templateRect.bottomRight())
        faults.push_back("the banner is at " + (banner ? Str(banner->geometry()) : std::string("nowhere")));
    return faults;
}

Faults CheckGridLines(const QImage& image, qreal ratio)
{
    Faults faults;
    for (int i : {0, 4, 8}) {
        const int middle = 15 + 31 * i;  // the middle of row or column i: 15 pixels into its inside
        CheckRuns(LineRuns(image, Device(10, ratio), Device(85 + middle, ratio), 1, 0, Device(290, ratio)), 15, ratio,
                  "row " + std::to_string(i), faults);
        CheckRuns(LineRuns(image, Device(15 + middle, ratio), Device(80, ratio), 0, 1, Device(290, ratio)), 85, ratio,
                  "column " + std::to_string(i), faults);
    }
    return faults;
}

Faults CheckSelectionFrame(const QImage& image, qreal ratio, int row, int col)
{
    Faults faults;
    const int x0 = 15 + 31 * col;
    const int y0 = 85 + 31 * row;
    // The cell's inside, between the device pixels of its grid lines (found on the
    // image), and the digit's box, x0 + 3 ... x0 + 28.
    const auto runsX = LineRuns(image, Device(10, ratio), Device(y0 + 15, ratio), 1, 0, Device(290, ratio));
    const auto runsY = LineRuns(image, Device(x0 + 15, ratio), Device(80, ratio), 0, 1, Device(290, ratio));
    if (runsX.size() != 10 || runsY.size() != 10)
        return {"the grid lines through the selected cell are broken"};
    const auto& left = runsX[static_cast<std::size_t>(col)];
    const auto& right = runsX[static_cast<std::size_t>(col + 1)];
    const auto& top = runsY[static_cast<std::size_t>(row)];
    const auto& bottom = runsY[static_cast<std::size_t>(row + 1)];
    const QRect inside(QPoint(left.start + left.length, top.start + top.length), QPoint(right.start - 1, bottom.start - 1));
    const QRect digitBox(QPoint(static_cast<int>(std::ceil((x0 + 3) * ratio)), static_cast<int>(std::ceil((y0 + 3) * ratio))),
                         QPoint(static_cast<int>(std::floor((x0 + 29) * ratio)) - 1,
                                static_cast<int>(std::floor((y0 + 29) * ratio)) - 1));
    int outside = 0, inDigitBox = 0;
    int sides[4] = {0, 0, 0, 0};  // left, right, top, bottom bands
    const QRect around = inside.adjusted(-2 * static_cast<int>(ratio) - 2, -2 * static_cast<int>(ratio) - 2,
                                         2 * static_cast<int>(ratio) + 2, 2 * static_cast<int>(ratio) + 2);
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            if (QColor(image.pixel(x, y)) != kFrame)
                continue;
            if (!inside.contains(x, y))
                ++outside;
            if (digitBox.contains(x, y))
                ++inDigitBox;
            if (x < digitBox.left())
                ++sides[0];
            if (x > digitBox.right())
                ++sides[1];
            if (y < digitBox.top())
                ++sides[2];
            if (y > digitBox.bottom())
                ++sides[3];
        }
    if (outside)
        faults.push_back(std::to_string(outside) + " frame pixels outside the cell's inside " + Str(inside));
    if (inDigitBox)
        faults.push_back(std::to_string(inDigitBox) + " frame pixels in the digit's box " + Str(digitBox));
    const char* names[] = {"left", "right", "top", "bottom"};
    for (int s = 0; s < 4; ++s)
        if (sides[s] < inside.height())
            faults.push_back(std::string("the frame's ") + names[s] + " side is missing");
    return faults;
}

Faults CheckBanner(QWidget* window, const QImage& image, qreal ratio)
{
    QWidget* banner = window->childAt(200, 20);
    if (!banner)
        return {"no banner"};
    // The lettering spans picture columns 61 to 336; the picture starts inside the
    // one-pixel sunken edge.
    const int pictureLeft = banner->x() + 1;
    const auto lettered = [&](int from, int to) {
        int n = 0;
        for (int x = Device(pictureLeft + from, ratio); x <= Device(pictureLeft + to, ratio); ++x)
            for (int y = Device(banner->y() + 6, ratio); y <= Device(banner->y() + 37, ratio); ++y) {
                if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                    continue;
                const QColor c(image.pixel(x, y));
                n += std::abs(c.red() - kLettering.red()) < 30 && std::abs(c.green() - kLettering.green()) < 30 &&
                     std::abs(c.blue() - kLettering.blue()) < 30;
            }
        return n;
    };
    Faults faults;
    if (pictureLeft + 61 < 0)
        faults.push_back("the banner's lettering begins left of the window");
    if (lettered(61, 70) == 0)
        faults.push_back("the first letter of the banner is not there");
    if (lettered(327, 336) == 0)
        faults.push_back("the last character of the banner is not there");
    return faults;
}

Faults CheckDigitsSharp(const QImage& image, qreal ratio, const std::vector<std::pair<int, int>>& cells)
{
    int changes[2] = {0, 0};
    for (const auto& [row, col] : cells) {
        const int left = Device(18 + 31 * col, ratio);
        const int right = Device(43 + 31 * col, ratio);
        for (int y = Device(88 + 31 * row, ratio); y <= Device(113 + 31 * row, ratio); ++y)
            for (int x = left + 1; x <= right; ++x)
                if (image.pixel(x, y) != image.pixel(x - 1, y))
                    ++changes[x % 2];
    }
    if (changes[0] == 0 || changes[1] == 0)
        return {"digits change colour only every second device column: an enlarged picture (" +
                std::to_string(changes[0]) + " even, " + std::to_string(changes[1]) + " odd)"};
    return {};
}

std::string Describe(const Faults& faults)
{
    std::string all;
    for (const std::string& f : faults)
        all += "\n  " + f;
    return all;
}

}  // namespace scale_checks
