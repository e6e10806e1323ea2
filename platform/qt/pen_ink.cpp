#include "platform/qt/pen_ink.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "platform/qt/scaling.h"

namespace platform::qt {

namespace {

constexpr std::uint8_t kInked = 1;
constexpr std::uint8_t kAlongX = 2;
constexpr std::uint8_t kAlongY = 4;

// Whether logical pixels at this scale are sometimes wider than a pen line.
bool Seams(qreal scale)
{
    const qreal whole = std::floor(scale + 1e-6);
    return scale > 1 && scale - whole > 1e-6;
}

// The device pixels of a run's pens: its pixels' W x W squares and what lies between them.
QRect RunCores(const DeviceGrid& grid, QPoint start, QPoint end)
{
    const int w = grid.LineWidth();
    return QRect(QPoint(grid.X(start.x()), grid.Y(start.y())), QPoint(grid.X(end.x()) + w - 1, grid.Y(end.y()) + w - 1));
}

QPoint StepOf(PenAxis axis) { return axis == PenAxis::Vertical ? QPoint(0, 1) : QPoint(1, 0); }

}  // namespace

DeviceGrid::DeviceGrid(const QPainter* painter)
{
    if (painter && painter->isActive()) {
        const QTransform t = painter->deviceTransform();
        m_sx = t.m11();
        m_sy = t.m22();
        m_dx = t.dx();
        m_dy = t.dy();
    }
    m_lineWidth = ::platform::qt::LineWidth(std::min(m_sx, m_sy));
    m_seams = Seams(m_sx) || Seams(m_sy);
}

int DeviceGrid::X(int x) const { return SnapToDevice(x * m_sx + m_dx); }

int DeviceGrid::Y(int y) const { return SnapToDevice(y * m_sy + m_dy); }

QRect DeviceGrid::Span(const QRect& logical) const
{
    return QRect(QPoint(X(logical.left()), Y(logical.top())),
                 QPoint(X(logical.left() + logical.width()) - 1, Y(logical.top() + logical.height()) - 1));
}

void DeviceGrid::Fill(QPainter* painter, const QRect& device, const QColor& color) const
{
    if (!painter || device.isEmpty())
        return;
    const QTransform toDevice = painter->deviceTransform();
    if (toDevice.isIdentity()) {
        painter->fillRect(device, color);
        return;
    }
    // Undo the device scaling (and the control's place) for this fill: the rectangle
    // lands on exactly the device pixels it names.
    const QTransform world = painter->worldTransform();
    painter->setWorldTransform(toDevice.inverted() * world);
    painter->fillRect(device, color);
    painter->setWorldTransform(world);
}

void FillPenRun(QPainter* painter, const DeviceGrid& grid, QPoint start, PenAxis axis, int count, const QColor& color)
{
    if (count > 0)
        grid.Fill(painter, RunCores(grid, start, start + StepOf(axis) * (count - 1)), color);
}

PenInk::PenInk(const QRect& area)
    : m_area(area), m_pixels(static_cast<std::size_t>(std::max(0, area.width())) * static_cast<std::size_t>(std::max(0, area.height())))
{
}

PenInk::Pixel* PenInk::At(QPoint p)
{
    const auto x = static_cast<unsigned>(p.x() - m_area.left());
    const auto y = static_cast<unsigned>(p.y() - m_area.top());
    if (x >= static_cast<unsigned>(m_area.width()) || y >= static_cast<unsigned>(m_area.height()))
        return nullptr;
    return &m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_area.width()) + x];
}

bool PenInk::Inked(QPoint p)
{
    const Pixel* pixel = At(p);
    return pixel && (pixel->marks & kInked);
}

std::uint8_t PenInk::PaletteIndex(QRgb color)
{
    const auto found = std::find(m_palette.begin(), m_palette.end(), color);
    if (found != m_palette.end())
        return static_cast<std::uint8_t>(found - m_palette.begin() + 1);
    if (m_palette.size() >= 255)
        return 0;  // more colours than one paint ever uses: the seam takes the later line's
    m_palette.push_back(color);
    return static_cast<std::uint8_t>(m_palette.size());
}

void PenInk::Cover(const QRect& logical)
{
    const QRect r = logical & m_area;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            At(QPoint(x, y))->marks = 0;
}

void PenInk::Run(QPainter* painter, const DeviceGrid& grid, QPoint start, PenAxis axis, int count, const QColor& color)
{
    if (count <= 0)
        return;
    if (axis == PenAxis::Point)
        count = 1;
    FillPenRun(painter, grid, start, axis, count, color);
    if (!grid.HasSeams())
        return;

    const QPoint step = StepOf(axis);
    const std::uint8_t along = axis == PenAxis::Horizontal ? kAlongX : axis == PenAxis::Vertical ? kAlongY : 0;
    const std::uint8_t index = PaletteIndex(color.rgb());
    // The pixels that no pen had before: their seams are settled now. (A seam between
    // two pixels that were both inked already was settled when the later came.)
    std::vector<bool> fresh(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Pixel* pixel = At(start + step * i);
        if (!pixel)
            continue;
        fresh[static_cast<std::size_t>(i)] = !(pixel->marks & kInked);
        pixel->marks |= kInked | along;
        if (along == kAlongX)
            pixel->colourX = index;
        else if (along == kAlongY)
            pixel->colourY = index;
    }

    const int w = grid.LineWidth();
    // Whether logical column (row) m is wider than a line, leaving a seam after it;
    // remembered for the last two asked, as a run asks about the same ones again.
    struct Widths {
        int m[2] = {0, 0};
        bool wide[2] = {false, false};
        int known = 0;
    } columns, rows;
    const auto wider = [w](Widths& memo, int m, auto edge) {
        for (int k = 0; k < memo.known; ++k)
            if (memo.m[k] == m)
                return memo.wide[k];
        const bool wide = edge(m + 1) - edge(m) > w;
        memo.m[1] = memo.m[0];
        memo.wide[1] = memo.wide[0];
        memo.m[0] = m;
        memo.wide[0] = wide;
        memo.known = std::min(memo.known + 1, 2);
        return wide;
    };
    const auto wideColumn = [&](int m) { return wider(columns, m, [&grid](int x) { return grid.X(x); }); };
    const auto wideRow = [&](int m) { return wider(rows, m, [&grid](int y) { return grid.Y(y); }); };
    const QPoint sides[] = {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)};
    for (int i = 0; i < count; ++i) {
        if (!fresh[static_cast<std::size_t>(i)])
            continue;
        const QPoint p = start + step * i;
        for (const QPoint& side : sides) {
            const bool acrossX = side.x() != 0;  // the seam lies between two columns
            const bool runsThatWay = acrossX ? along == kAlongX : along == kAlongY;
            // Its neighbours within the run: the run itself covers the seam.
            if (runsThatWay && i + (side == step ? 1 : -1) >= 0 && i + (side == step ? 1 : -1) < count)
                continue;
            const QPoint q = p + side;
            // The seam lies in the lower of the two logical pixels, if that is wider than a line.
            if (!(acrossX ? wideColumn(std::min(p.x(), q.x())) : wideRow(std::min(p.y(), q.y()))))
                continue;
            const Pixel* neighbour = At(q);
            if (!neighbour || !(neighbour->marks & kInked))
                continue;
            // The line that runs across the seam closes it: this run when it ends here,
            // else the neighbour's line when that ends there; two lines side by side
            // close it with the later.
            QColor seam = color;
            if (!runsThatWay) {
                const std::uint8_t theirs = acrossX ? ((neighbour->marks & kAlongX) ? neighbour->colourX : 0)
                                                    : ((neighbour->marks & kAlongY) ? neighbour->colourY : 0);
                if (theirs)
                    seam = QColor::fromRgb(m_palette[theirs - 1u]);
            }
            QRect device;
            if (acrossX) {
                const int m = std::min(p.x(), q.x());
                device = QRect(QPoint(grid.X(m) + w, grid.Y(p.y())), QPoint(grid.X(m + 1) - 1, grid.Y(p.y()) + w - 1));
            } else {
                const int m = std::min(p.y(), q.y());
                device = QRect(QPoint(grid.X(p.x()), grid.Y(m) + w), QPoint(grid.X(p.x()) + w - 1, grid.Y(m + 1) - 1));
            }
            grid.Fill(painter, device, seam);
        }
        // The corner seam of a 2 x 2 square of pen pixels.
        for (const QPoint& diagonal : {QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)}) {
            const int mx = std::min(p.x(), p.x() + diagonal.x());
            const int my = std::min(p.y(), p.y() + diagonal.y());
            const bool wide = along == kAlongX ? wideRow(my) && wideColumn(mx) : wideColumn(mx) && wideRow(my);
            if (!wide || !Inked(p + QPoint(diagonal.x(), 0)) || !Inked(p + QPoint(0, diagonal.y())) || !Inked(p + diagonal))
                continue;
            grid.Fill(painter, QRect(QPoint(grid.X(mx) + w, grid.Y(my) + w), QPoint(grid.X(mx + 1) - 1, grid.Y(my + 1) - 1)),
                      color);
        }
    }
}

}  // namespace platform::qt
