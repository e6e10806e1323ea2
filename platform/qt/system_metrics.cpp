// What the desktop says about itself: the system colours, which follow Qt's palette
// (the dialog's background is the window colour of the active palette), and the
// system metrics the program asks for.
#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "platform/qt/conversions.h"
#include "platform/qt/internal.h"

using namespace platform::qt;

namespace platform::qt {

COLORREF DialogBackgroundColor()
{
    return ToCOLORREF(QApplication::palette().color(QPalette::Active, QPalette::Window));
}

}  // namespace platform::qt

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return 0;
        return index == SM_CXSCREEN ? screen->geometry().width() : screen->geometry().height();
    }
    default:
        return 0;
    }
}

COLORREF GetSysColor(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_WINDOW: return ToCOLORREF(palette.color(QPalette::Base));
    case COLOR_WINDOWTEXT: return ToCOLORREF(palette.color(QPalette::WindowText));
    case COLOR_BTNFACE: return DialogBackgroundColor();
    default: return ToCOLORREF(palette.color(QPalette::Window));
    }
}
