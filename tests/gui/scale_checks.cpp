#include "tests/gui/scale_checks.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "ui/board_geometry.h"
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
const QRect kBoard(BOARD_LEFT, BOARD_TOP, BOARD_RIGHT - BOARD_LEFT + 1, BOARD_BOTTOM - BOARD_TOP + 1);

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
        const double place = (origin + CELL_PITCH * k) * ratio;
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

// The device pixels of the inside of cell (row, col): those between its four grid
// lines, found on the image through the middle of the cell. Null when the lines
// there are not ten each way.
QRect CellInside(const QImage& image, qreal ratio, int row, int col)
{
    const int x0 = GridLineX(col);
    const int y0 = GridLineY(row);
    const auto columns = LineRuns(image, Device(10, ratio), Device(y0 + 15, ratio), 1, 0, Device(290, ratio));
    const auto rows = LineRuns(image, Device(x0 + 15, ratio), Device(80, ratio), 0, 1, Device(290, ratio));
    if (columns.size() != 10 || rows.size() != 10)
        return {};
    const Run& left = columns[static_cast<std::size_t>(col)];
    const Run& right = columns[static_cast<std::size_t>(col + 1)];
    const Run& top = rows[static_cast<std::size_t>(row)];
    const Run& bottom = rows[static_cast<std::size_t>(row + 1)];
    return QRect(QPoint(left.start + left.length, top.start + top.length), QPoint(right.start - 1, bottom.start - 1));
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
        const int middle = 15 + CELL_PITCH * i;  // the middle of row or column i: 15 pixels into its inside
        CheckRuns(LineRuns(image, Device(10, ratio), Device(BOARD_TOP + middle, ratio), 1, 0, Device(290, ratio)),
                  BOARD_LEFT, ratio, "row " + std::to_string(i), faults);
        CheckRuns(LineRuns(image, Device(BOARD_LEFT + middle, ratio), Device(80, ratio), 0, 1, Device(290, ratio)),
                  BOARD_TOP, ratio, "column " + std::to_string(i), faults);
    }
    return faults;
}

Faults CheckSelectionFrame(const QImage& image, qreal ratio, int row, int col)
{
    Faults faults;
    const int x0 = GridLineX(col);
    const int y0 = GridLineY(row);
    // The cell's inside, between the device pixels of its grid lines (found on the
    // image), and the digit's box, x0 + 3 ... x0 + 28.
    const QRect inside = CellInside(image, ratio, row, col);
    if (inside.isNull())
        return {"the grid lines through the selected cell are broken"};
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

namespace {

bool IsLine(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    const QColor c(image.pixel(x, y));
    return c == kGreen || c == kBlack;
}

std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// The ten vertical and the ten horizontal grid lines as runs of device pixels, found
// through the middle of row and column 4.
bool FindGrid(const QImage& image, qreal ratio, std::vector<Run>& columns, std::vector<Run>& rows)
{
    columns = LineRuns(image, Device(10, ratio), Device(GridLineY(4) + 15, ratio), 1, 0, Device(290, ratio));
    rows = LineRuns(image, Device(GridLineX(4) + 15, ratio), Device(80, ratio), 0, 1, Device(290, ratio));
    return columns.size() == 10 && rows.size() == 10;
}

}  // namespace

Faults CheckLinesMeet(const QImage& image, qreal ratio)
{
    std::vector<Run> columns, rows;
    if (!FindGrid(image, ratio, columns, rows))
        return {"the grid lines through the middle of the board are not ten each way"};
    Faults faults;
    // Each device line of a grid line, from the first device pixel of the border it
    // starts at to the last of the border it ends at; `across` steps to its next pixel.
    const auto whole = [&](const std::string& line, QPoint from, QPoint across, int length) {
        int gaps = 0;
        QPoint first;
        for (int n = 0; n < length; ++n)
            if (!IsLine(image, from.x() + n * across.x(), from.y() + n * across.y()) && gaps++ == 0)
                first = from + n * across;
        if (gaps)
            faults.push_back(line + ": " + std::to_string(gaps) + " device pixels between the borders are not the line's, the first at " +
                             At(first.x(), first.y()));
        const QPoint before = from - across, after = from + length * across;
        if (IsLine(image, before.x(), before.y()) || IsLine(image, after.x(), after.y()))
            faults.push_back(line + " reaches past the border at " + At(from.x(), from.y()));
    };
    const int top = rows[0].start;
    const int left = columns[0].start;
    const int height = rows[9].start + rows[9].length - top;
    const int width = columns[9].start + columns[9].length - left;
    for (int k = 0; k < 10; ++k) {
        const Run& c = columns[static_cast<std::size_t>(k)];
        for (int x = c.start; x < c.start + c.length; ++x)
            whole("vertical line " + std::to_string(k) + ", device column " + std::to_string(x), QPoint(x, top), QPoint(0, 1), height);
        const Run& r = rows[static_cast<std::size_t>(k)];
        for (int y = r.start; y < r.start + r.length; ++y)
            whole("horizontal line " + std::to_string(k) + ", device row " + std::to_string(y), QPoint(left, y), QPoint(1, 0), width);
    }
    // Crossings: black where a box line is one of the two, else green.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            const Run& c = columns[static_cast<std::size_t>(i)];
            const Run& r = rows[static_cast<std::size_t>(j)];
            const QColor expected = (i % 3 == 0 || j % 3 == 0) ? kBlack : kGreen;
            int wrong = 0;
            for (int y = r.start; y < r.start + r.length; ++y)
                for (int x = c.start; x < c.start + c.length; ++x)
                    wrong += QColor(image.pixel(x, y)) != expected;
            if (wrong)
                faults.push_back("the crossing of vertical line " + std::to_string(i) + " and horizontal line " + std::to_string(j) +
                                 " has " + std::to_string(wrong) + " device pixels of the wrong colour");
        }
    return faults;
}

Faults CheckSelectionRings(const QImage& image, qreal ratio, int row, int col)
{
    const QRect inside = CellInside(image, ratio, row, col);
    if (inside.isNull())
        return {"the grid lines through the selected cell are broken"};
    const auto frame = [&image](int x, int y) { return QColor(image.pixel(x, y)) == kFrame; };
    // The band on each side, measured through the middle of the side from the grid line inwards.
    const QPoint mid = inside.center();
    int widths[4] = {0, 0, 0, 0};  // left, right, top, bottom
    while (widths[0] < inside.width() && frame(inside.left() + widths[0], mid.y()))
        ++widths[0];
    while (widths[1] < inside.width() && frame(inside.right() - widths[1], mid.y()))
        ++widths[1];
    while (widths[2] < inside.height() && frame(mid.x(), inside.top() + widths[2]))
        ++widths[2];
    while (widths[3] < inside.height() && frame(mid.x(), inside.bottom() - widths[3]))
        ++widths[3];
    Faults faults;
    const char* names[] = {"left", "right", "top", "bottom"};
    std::ostringstream all;
    all << "bands " << widths[0] << " " << widths[1] << " " << widths[2] << " " << widths[3] << " device pixels wide";
    for (int s = 0; s < 4; ++s) {
        if (widths[s] == 0)
            faults.push_back(std::string("the frame does not touch the ") + names[s] + " grid line: " +
                             (s == 0   ? At(inside.left(), mid.y())
                              : s == 1 ? At(inside.right(), mid.y())
                              : s == 2 ? At(mid.x(), inside.top())
                                       : At(mid.x(), inside.bottom())) +
                             " is not the frame's");
        else if (std::abs(widths[s] - 2 * ratio) >= 1.0)
            faults.push_back(std::string("the frame's ") + names[s] + " band is not two logical pixels wide: " + all.str());
    }
    if (*std::max_element(widths, widths + 4) - *std::min_element(widths, widths + 4) > 1)
        faults.push_back("the frame's bands differ by more than one device pixel: " + all.str());
    if (!faults.empty())
        return faults;
    // The whole band, corners included, is the frame's; nothing else around the cell is.
    const QRect inner(QPoint(inside.left() + widths[0], inside.top() + widths[2]),
                      QPoint(inside.right() - widths[1], inside.bottom() - widths[3]));
    int open = 0, stray = 0;
    QPoint firstOpen, firstStray;
    const QRect around = inside.adjusted(-3 * qCeil(ratio), -3 * qCeil(ratio), 3 * qCeil(ratio), 3 * qCeil(ratio));
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            const bool band = inside.contains(x, y) && !inner.contains(x, y);
            if (band && !frame(x, y) && open++ == 0)
                firstOpen = QPoint(x, y);
            if (!band && frame(x, y) && stray++ == 0)
                firstStray = QPoint(x, y);
        }
    if (open)
        faults.push_back(std::to_string(open) + " device pixels of the frame's band are not the frame's (a gap between the rings or an open corner), the first at " +
                         At(firstOpen.x(), firstOpen.y()) + "; " + all.str());
    if (stray)
        faults.push_back(std::to_string(stray) + " device pixels of the frame's colour lie outside its band, the first at " +
                         At(firstStray.x(), firstStray.y()) + "; " + all.str());
    return faults;
}

Faults CheckGroupBoxes(QWidget* window, const QImage& image, qreal ratio)
{
    const DialogTemplate* t = AfxFindDialogTemplate(IDD_TESRASUDOKU_DIALOG);
    if (!t)
        return {"no main dialog template"};
    Faults faults;
    for (int i = 0; i < t->itemCount; ++i) {
        const DialogItemTemplate& item = t->items[i];
        if (item.windowClass != WC_BUTTON || (item.style & BS_TYPEMASK) != BS_GROUPBOX)
            continue;
        const QRect rect = Map(item.x, item.y, item.cx, item.cy);
        QWidget* group = nullptr;
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->geometry() == rect)
                group = child;
        const std::string name = "the group box at " + Str(rect);
        if (!group) {
            faults.push_back(name + " is not there");
            continue;
        }
        // (As plain RGB colours: the palette's may carry another colour model (QColor::Spec).)
        const QColor dark(group->palette().color(QPalette::Mid).rgb());
        const QColor light(group->palette().color(QPalette::Light).rgb());
        // The group box's rectangle in device pixels, and the device row of its top
        // edge, found down a column near its right side (away from the caption).
        const QRect device(QPoint(qFloor(rect.left() * ratio), qFloor(rect.top() * ratio)),
                           QPoint(qCeil((rect.right() + 1) * ratio) - 1, qCeil((rect.bottom() + 1) * ratio) - 1));
        int topEdge = -1;
        for (int y = device.top(); y <= device.center().y() && topEdge < 0; ++y)
            if (QColor(image.pixel(Device(rect.right() - 4, ratio), y)) == dark)
                topEdge = y;
        if (topEdge < 0) {
            faults.push_back(name + " has no top edge");
            continue;
        }
        // Across the edge, from outside the rectangle inwards, at every place along each
        // side (apart from the corners, where the lines cross): the background, then the
        // outer line, then the inner one. Top and left sides have the dark line outside,
        // right and bottom sides the light one.
        const QColor ground(group->palette().color(QPalette::Window).rgb());
        const int reach = 4 * qCeil(ratio);
        const auto etched = [&](QPoint p, QPoint step, bool darkOutside) {
            const QColor& outer = darkOutside ? dark : light;
            const QColor& inner = darkOutside ? light : dark;
            int seen = 0;  // 1: the outer line seen, 2: then the inner one
            for (int n = 0; n < reach && seen < 2; ++n, p += step) {
                const QColor c(image.pixel(p));
                if (seen == 0 && c == outer)
                    seen = 1;
                else if (seen == 0 && c != ground)
                    return false;
                else if (seen == 1 && c == inner)
                    seen = 2;
                else if (seen == 1 && c != outer)
                    return false;
            }
            return seen == 2;
        };
        const int corner = 2 * qCeil(ratio) + 1;
        struct Side {
            const char* name;
            QPoint start, along, across;
            int length;
            bool darkOutside;
        };
        const int height = device.bottom() - topEdge + 1 - 2 * corner;
        const int width = device.width() - 2 * corner;
        const Side sides[] = {
            {"left", QPoint(device.left() - 1, topEdge + corner), QPoint(0, 1), QPoint(1, 0), height, true},
            {"right", QPoint(device.right() + 1, topEdge + corner), QPoint(0, 1), QPoint(-1, 0), height, false},
            {"bottom", QPoint(device.left() + corner, device.bottom() + 1), QPoint(1, 0), QPoint(0, -1), width, false},
            {"top", QPoint(device.left() + corner, topEdge - 1), QPoint(1, 0), QPoint(0, 1), width, true},
        };
        for (const Side& side : sides) {
            // Places where the edge is not whole, as runs; the top side may have one: the caption.
            int breaks = 0, missing = 0;
            bool inBreak = false;
            QPoint first;
            for (int n = 0; n < side.length; ++n) {
                const QPoint from = side.start + n * side.along;
                const bool whole = etched(from, side.across, side.darkOutside);
                if (!whole && missing++ == 0)
                    first = from;
                if (!whole && !inBreak)
                    ++breaks;
                inBreak = !whole;
            }
            const int allowed = std::string(side.name) == "top" ? 1 : 0;
            if (breaks > allowed)
                faults.push_back(name + ": its " + side.name + " edge is not whole in " + std::to_string(breaks) +
                                 " places (" + std::to_string(missing) + " device pixels along it), the first across from " +
                                 At(first.x(), first.y()));
        }
    }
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
        const CRect box = DigitRect(row, col);
        const int left = Device(box.left, ratio);
        const int right = Device(box.right - 1, ratio);
        for (int y = Device(box.top, ratio); y <= Device(box.bottom - 1, ratio); ++y)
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
