// The main dialog at one device-pixel ratio, set for the whole process by the test's
// environment (QT_SCALE_FACTOR, or a screen with another font dpi): the 96-dpi
// design scaled as one piece. TESRA_EXPECTED_RATIO names the ratio the environment
// gives, so that a run at the wrong scale fails instead of passing at 1.
#include <QScreen>

#include "tests/gui/scale_checks.h"
#include "tests/gui/support.h"

namespace {

qreal ExpectedRatio()
{
    bool ok = false;
    const qreal ratio = qEnvironmentVariable("TESRA_EXPECTED_RATIO").toDouble(&ok);
    return ok ? ratio : 1.0;
}

}  // namespace

class ScaleTest : public MainDialogTest {
protected:
    qreal Ratio() const { return Window()->devicePixelRatioF(); }
    // The window's pixels in device pixels, painted afresh. (The offscreen screen
    // hands back its contents in logical pixels only.)
    QImage Device() { return Render(); }
};

TEST_F(ScaleTest, RunsAtTheRatioOfItsEnvironment)
{
    EXPECT_DOUBLE_EQ(Ratio(), ExpectedRatio());
    const QImage image = Device();
    EXPECT_EQ(image.width(), qRound(411 * ExpectedRatio()));
}

TEST_F(ScaleTest, LayoutIsTheDesignInLogicalPixels)
{
    const auto faults = scale_checks::CheckLayout(Window());
    EXPECT_TRUE(faults.empty()) << scale_checks::Describe(faults);
    // The dialog units themselves: 274 x 211 units are 411 x 317 pixels at every scale.
    RECT r{0, 0, 274, 211};
    dlg.MapDialogRect(&r);
    EXPECT_EQ(r.right, 411);
    EXPECT_EQ(r.bottom, 317);
}

TEST_F(ScaleTest, GridLinesHaveOneWidthAtTheirScaledPlaces)
{
    Deal(2);
    const auto faults = scale_checks::CheckGridLines(Device(), Ratio());
    EXPECT_TRUE(faults.empty()) << scale_checks::Describe(faults);
}

TEST_F(ScaleTest, GridLinesMeetTheLinesTheyCrossOrEndOn)
{
    Deal(2);
    const auto faults = scale_checks::CheckLinesMeet(Device(), Ratio());
    EXPECT_TRUE(faults.empty()) << scale_checks::Describe(faults);
}

TEST_F(ScaleTest, SelectionFrameStaysInsideItsCellAndTouchesItsGridLines)
{
    Deal(2);  // digits in the cells too
    // Cells fall differently on the device pixels: each one is looked at.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            ClickCell(row, col);
            const QImage image = Device();
            auto faults = scale_checks::CheckSelectionFrame(image, Ratio(), row, col);
            for (const auto& more : {scale_checks::CheckSelectionRings(image, Ratio(), row, col),
                                     scale_checks::CheckGridLines(image, Ratio()), scale_checks::CheckLinesMeet(image, Ratio())})
                faults.insert(faults.end(), more.begin(), more.end());
            EXPECT_TRUE(faults.empty()) << scale_checks::Describe(faults);
        }
}

TEST_F(ScaleTest, GroupBoxesAreWhole)
{
    const auto faults = scale_checks::CheckGroupBoxes(Window(), Device(), Ratio());
    EXPECT_TRUE(faults.empty()) << scale_checks::Describe(faults);
}

TEST_F(ScaleTest, BannerLetteringIsWhole)
{
    const auto faults = scale_checks::CheckBanner(Window(), Device(), Ratio());
    EXPECT_TRUE(faults.empty()) << scale_checks::Describe(faults);
}

TEST_F(ScaleTest, DigitsAreDrawnAtDeviceResolution)
{
    if (Ratio() < 2)
        GTEST_SKIP() << "at ratios below 2 an enlarged picture cannot be told by its columns";
    Deal(0);  // givens in row 0 at columns 3 and 7, row 1 at columns 2 and 3
    const auto faults = scale_checks::CheckDigitsSharp(Device(), Ratio(), {{0, 3}, {0, 7}, {1, 2}, {1, 3}});
    EXPECT_TRUE(faults.empty()) << scale_checks::Describe(faults);
}

TEST_F(ScaleTest, EnlargedWindowKeepsTheGreyBehindTextGroupBoxesAndRadioButtons)
{
    Window()->resize(640, 520);
    Pump();
    const QImage image = Device();
    const QColor blue(33, 105, 240);
    // The blue fill now reaches under the right-hand column; the controls that do not
    // paint a face of their own still stand on the dialog's grey.
    for (int id : {IDC_CLOCK, IDC_MODE_HUMAN, IDC_MODE_COMPUTER}) {
        const QRect r = Control(id)->geometry();
        int blues = 0;
        for (int y = qCeil(r.top() * Ratio()); y < qFloor((r.bottom() + 1) * Ratio()); ++y)
            for (int x = qCeil(r.left() * Ratio()); x < qFloor((r.right() + 1) * Ratio()); ++x)
                blues += QColor(image.pixel(x, y)) == blue;
        EXPECT_EQ(blues, 0) << "blue pixels behind control " << id;
    }
    // The group boxes: the whole rectangle of each, found where the template puts them.
    for (const QRect& group : {QRect(317, 45, 84, 27), QRect(317, 77, 84, 43)}) {
        int blues = 0;
        for (int y = qCeil(group.top() * Ratio()); y < qFloor((group.bottom() + 1) * Ratio()); ++y)
            for (int x = qCeil(group.left() * Ratio()); x < qFloor((group.right() + 1) * Ratio()); ++x)
                blues += QColor(image.pixel(x, y)) == blue;
        EXPECT_EQ(blues, 0) << "blue pixels in the group box at " << group.x() << "," << group.y();
    }
    EXPECT_EQ(QColor(image.pixel(qRound(500 * Ratio()) - 2, qRound(300 * Ratio()))), blue) << "the fill itself";
    // And what stands in them is still seen: the clock's text lies inside its group box.
    const QRect clock = Control(IDC_CLOCK)->geometry();
    int ink = 0;
    for (int y = qCeil(clock.top() * Ratio()); y < qFloor((clock.bottom() + 1) * Ratio()); ++y)
        for (int x = qCeil(clock.left() * Ratio()); x < qFloor((clock.right() + 1) * Ratio()); ++x)
            ink += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(ink, 10) << "the clock's text \"" << Text(IDC_CLOCK) << "\" is not seen";
}
