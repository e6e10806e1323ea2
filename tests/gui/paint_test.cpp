// Painting the board, checked on the pixels of the window: colours, the exact extent
// of every kind of line and crossing, digits, the selection frame, partial repaints,
// other window sizes and the minimised window.
#include <QTest>

#include "tests/gui/support.h"

namespace {

const QColor kBlue(33, 105, 240);
const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 255, 128);
const QColor kBlack(0, 0, 0);
const QColor kFrame(242, 203, 80);
const QColor kGrey(106, 106, 106);
const QColor kEntered(0, 0, 255);

QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

// How many pixels of `color` lie in the rectangle.
int Count(const QImage& image, const QRect& rect, const QColor& color)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += QColor(image.pixel(x, y)) == color;
    return n;
}

// The 26 x 26 box a cell's digit is drawn into.
QRect DigitBox(int row, int col)
{
    const CRect box = DigitRect(row, col);
    return QRect(box.left, box.top, box.Width(), box.Height());
}

QColor DialogFace()
{
    const COLORREF c = GetSysColor(COLOR_3DFACE);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace

using PaintTest = MainDialogTest;

TEST_F(PaintTest, BackgroundStripAndEmptyBoard)
{
    const QImage image = Render();
    const int width = image.width();
    EXPECT_EQ(At(image, 5, 200), kBlue);
    EXPECT_EQ(At(image, width - 101, 370), kBlue) << "the blue fill ends 100 pixels from the right";
    EXPECT_EQ(At(image, width - 100, 370), DialogFace()) << "the rightmost 100 pixels keep the dialog's colour";
    EXPECT_EQ(At(image, width - 1, 370), DialogFace());
    // An empty board: white inside every cell, and nothing but white, green and black in the board.
    EXPECT_EQ(Count(image, QRect(15, 85, 280, 280), kWhite) + Count(image, QRect(15, 85, 280, 280), kGreen) +
                  Count(image, QRect(15, 85, 280, 280), kBlack),
              280 * 280);
    EXPECT_EQ(Count(image, QRect(16, 86, 30, 30), kWhite), 30 * 30);
}

TEST_F(PaintTest, GridLinesAndCrossings)
{
    const QImage image = Render();
    struct Pixel {
        int x, y;
        QColor colour;
        const char* what;
    };
    const Pixel pixels[] = {
        {20, 116, kGreen, "horizontal cell line"},
        {46, 100, kGreen, "vertical cell line"},
        {46, 116, kGreen, "two cell lines cross"},
        {108, 116, kBlack, "box line crosses a cell line"},
        {46, 178, kBlack, "cell line crosses a box line"},
        {108, 178, kBlack, "two box lines cross"},
        {15, 85, kBlack, "top-left corner"},
        {294, 85, kBlack, "top-right corner"},
        {15, 364, kBlack, "bottom-left corner"},
        {294, 364, kBlack, "bottom-right corner: the border is closed"},
        {294, 200, kBlack, "right border"},
        {200, 364, kBlack, "bottom border"},
        {294, 116, kBlack, "a cell line ends on the right border"},
        {46, 85, kBlack, "a vertical cell line starts below the top border"},
        {46, 363, kGreen, "and ends just above the bottom border"},
        {46, 364, kBlack, ""},
        {295, 116, kBlue, "nothing right of the border"},
        {295, 364, kBlue, ""},
        {46, 365, kBlue, "nothing below the border"},
        {14, 116, kBlue, "nothing left of the border"},
        {46, 84, kBlue, "nothing above the border"},
        {293, 363, kWhite, "the white fill ends inside the border"},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(At(image, p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
    // Every line is one pixel wide.
    EXPECT_EQ(At(image, 20, 115), kWhite);
    EXPECT_EQ(At(image, 20, 117), kWhite);
    EXPECT_EQ(At(image, 107, 100), kWhite);
    EXPECT_EQ(At(image, 109, 100), kWhite);
}

TEST_F(PaintTest, GivenDigitsAreGreyAndEnteredOnesBlueOnWhite)
{
    Deal(0);  // row 0 is 000600070: a given 6 in column 3
    ClickCell(0, 0);
    Key(Qt::Key_4);
    const QImage image = Render();
    // Text is antialiased: its core pixels have the exact colour, its edges blend with white.
    EXPECT_GT(Count(image, DigitBox(0, 3), kGrey), 5);
    EXPECT_EQ(Count(image, DigitBox(0, 3), kEntered), 0);
    EXPECT_GT(Count(image, DigitBox(0, 0), kEntered), 5);
    EXPECT_EQ(Count(image, DigitBox(0, 0), kGrey), 0);
    // The digit stays inside its box: the rest of the cell's inside is white (or the frame).
    for (int x = 16; x <= 17; ++x)
        for (int y = 88; y <= 113; ++y)
            EXPECT_NE(At(image, x + CELL_PITCH * 3, y), kGrey);
    // The keyboard overwrote nothing but the selected cell.
    EXPECT_EQ(Count(image, DigitBox(0, 1), kWhite), 26 * 26);
}

TEST_F(PaintTest, SelectionFrameIsTwoRingsInsideTheCell)
{
    ClickCell(4, 4);
    const QImage image = Render();
    const int x0 = GridLineX(4);
    const int y0 = GridLineY(4);
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(At(image, x0 + i, y0 + 1), kFrame);
        EXPECT_EQ(At(image, x0 + i, y0 + 30), kFrame);
        EXPECT_EQ(At(image, x0 + 1, y0 + i), kFrame);
        EXPECT_EQ(At(image, x0 + 30, y0 + i), kFrame);
    }
    for (int i = 2; i <= 29; ++i) {
        EXPECT_EQ(At(image, x0 + i, y0 + 2), kFrame);
        EXPECT_EQ(At(image, x0 + 29, y0 + i), kFrame);
    }
    // The grid lines around the cell and the digit's box are untouched.
    EXPECT_EQ(At(image, x0, y0 + 15), kGreen);
    EXPECT_EQ(At(image, x0 + 31, y0 + 15), kGreen);
    EXPECT_EQ(At(image, x0 + 15, y0), kGreen);
    EXPECT_EQ(Count(image, QRect(x0 + 3, y0 + 3, 26, 26), kWhite), 26 * 26);
    // Exactly one cell is framed.
    EXPECT_EQ(Count(image, QRect(15, 85, 280, 280), kFrame), 4 * 30 - 4 + 4 * 28 - 4);
}

TEST_F(PaintTest, OneCellRepaintLeavesThePictureAsAFullRepaint)
{
    Deal(3);
    Pump();
    // Each step repaints one or two cell rectangles only.
    ClickCell(2, 5);
    Key(Qt::Key_9);
    ClickCell(8, 8);
    Key(Qt::Key_0);
    ClickCell(0, 1);
    const QImage partial = Screen();
    const QImage full = Render();
    ASSERT_EQ(partial.size(), full.size());
    EXPECT_TRUE(partial == full);
}

TEST_F(PaintTest, ResizedWindowMovesTheFillButNotTheBoard)
{
    Window()->resize(600, 500);
    Pump();
    QImage image = Render();
    EXPECT_EQ(At(image, 499, 450), kBlue);
    EXPECT_EQ(At(image, 500, 450), DialogFace());
    EXPECT_EQ(At(image, 15, 85), kBlack);
    EXPECT_EQ(At(image, 295, 200), kBlue);
    EXPECT_EQ(Control(IDC_NEW_GAME)->geometry(), QRect(318, 123, 83, 20)) << "controls stay";

    Window()->resize(90, 500);  // narrower than the strip: no blue at all
    Pump();
    image = Render();
    EXPECT_EQ(Count(image, QRect(0, 0, 90, 500), kBlue), 0);
    EXPECT_EQ(At(image, 20, 200), kWhite) << "the board is still drawn";
}

TEST_F(PaintTest, MinimisedWindowShowsOnlyTheCentredIcon)
{
    Deal(1);
    dlg.ShowWindow(SW_MINIMIZE);
    Pump();
    ASSERT_TRUE(dlg.IsIconic());
    const QImage image = Render();
    CRect client;
    dlg.GetClientRect(&client);
    const QRect icon((client.Width() - 32 + 1) / 2, (client.Height() - 32 + 1) / 2, 32, 32);
    // Where the background and the board would be (left of the controls, below the
    // digit buttons): the dialog's colour only, apart from the icon.
    const QRect boardArea(0, 70, 311, image.height() - 70);
    ASSERT_TRUE(boardArea.contains(icon));
    EXPECT_EQ(Count(image, boardArea, DialogFace()), boardArea.width() * boardArea.height() - 32 * 32 +
                                                         Count(image, icon, DialogFace()));
    EXPECT_LT(Count(image, icon, DialogFace()), 32 * 32 / 2) << "the icon is drawn";
    EXPECT_EQ(Count(image, boardArea, kWhite), Count(image, icon, kWhite)) << "no board";
    dlg.ShowWindow(SW_RESTORE);
}
