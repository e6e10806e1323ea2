// The window menu: the standard items (restore, move, size, minimise, maximise,
// close) in the user's language, what the program appends to them, and the popup that
// shows it and turns the choice into WM_SYSCOMMAND.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include <string>

#include "platform/qt/internal.h"

namespace platform::qt {

std::unique_ptr<CMenu> MakeStandardSystemMenu()
{
    // The standard items in the user's language: Qt's translations hold them under
    // the window menu of its MDI windows.
    const auto text = [](const char* source) {
        return QCoreApplication::translate("QMdiSubWindow", source).toStdWString();
    };
    auto menu = std::make_unique<CMenu>();
    menu->AppendMenu(MF_STRING, SC_RESTORE, text(QT_TRANSLATE_NOOP("QMdiSubWindow", "&Restore")).c_str());
    menu->AppendMenu(MF_STRING, SC_MOVE, text(QT_TRANSLATE_NOOP("QMdiSubWindow", "&Move")).c_str());
    menu->AppendMenu(MF_STRING, SC_SIZE, text(QT_TRANSLATE_NOOP("QMdiSubWindow", "&Size")).c_str());
    menu->AppendMenu(MF_STRING, SC_MINIMIZE, text(QT_TRANSLATE_NOOP("QMdiSubWindow", "Mi&nimize")).c_str());
    menu->AppendMenu(MF_STRING, SC_MAXIMIZE, text(QT_TRANSLATE_NOOP("QMdiSubWindow", "Ma&ximize")).c_str());
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, SC_CLOSE, (text(QT_TRANSLATE_NOOP("QMdiSubWindow", "&Close")) + L"\tAlt+F4").c_str());
    return menu;
}

void ShowSystemMenu(HWND hwnd, QPoint globalPos)
{
    CWnd* wnd = CWnd::FromHandle(hwnd);
    CMenu* menu = wnd ? wnd->GetSystemMenu(FALSE) : nullptr;
    if (!menu || !hwnd->widget)
        return;
    // The standard items are enabled as the window's state allows.
    QWidget* w = hwnd->widget;
    const bool minimized = w->isMinimized();
    const bool maximized = w->isMaximized();
    const auto enable = [menu](UINT id, bool on) { menu->EnableMenuItem(id, on ? MF_ENABLED : MF_GRAYED); };
    enable(SC_RESTORE, minimized || maximized);
    enable(SC_MOVE, !maximized);
    enable(SC_SIZE, (hwnd->style & WS_THICKFRAME) && !minimized && !maximized);
    enable(SC_MINIMIZE, (hwnd->style & WS_MINIMIZEBOX) && !minimized);
    enable(SC_MAXIMIZE, (hwnd->style & WS_MAXIMIZEBOX) && !maximized);

    QMenu popup(w);
    popup.setObjectName(QStringLiteral("systemMenu"));
    for (const CMenu::Item& item : menu->Items()) {
        if (item.flags & MF_SEPARATOR) {
            popup.addSeparator();
            continue;
        }
        // A tab separates the accelerator text, which the menu shows right-aligned.
        QAction* action = popup.addAction(QString::fromStdWString(item.text));
        action->setData(QVariant::fromValue<qulonglong>(item.id));
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    }
    QAction* chosen = popup.exec(globalPos);
    if (chosen)
        PostWindowMessage(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(chosen->data().toULongLong()), 0);
}

}  // namespace platform::qt

// A window's own menu, the standard items first; `revert` puts the standard menu back.
CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    if (!m_hWnd || !(m_hWnd->style & WS_SYSMENU))
        return nullptr;
    if (revert) {
        m_hWnd->systemMenu = platform::qt::MakeStandardSystemMenu();
        return nullptr;
    }
    if (!m_hWnd->systemMenu)
        m_hWnd->systemMenu = platform::qt::MakeStandardSystemMenu();
    return m_hWnd->systemMenu.get();
}
