// What a window paints itself, for screen readers: the window's accessible interface
// with the painted parts as one more child, a table of cells (the board), and the
// events of their changes. Places are told in the desktop's pixels (scaling.h). Every answer comes from the window's own get_acc...
// operations (wnd.h), asked anew each time, so that what a screen reader hears is the
// window's state as it is now; Qt's accessibility bridge carries it to the desktop's
// accessibility bus.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QVersionNumber>
#include <QWidget>

#include <map>
#include <vector>

#include "platform/qt/internal.h"

namespace platform::qt {
namespace {

QAccessible::Role RoleOf(LONG role)
{
    switch (role) {
    case ROLE_SYSTEM_TABLE: return QAccessible::Table;
    case ROLE_SYSTEM_CELL: return QAccessible::Cell;
    case ROLE_SYSTEM_GROUPING: return QAccessible::Grouping;
    case ROLE_SYSTEM_STATICTEXT: return QAccessible::StaticText;
    case ROLE_SYSTEM_PUSHBUTTON: return QAccessible::Button;
    default: return QAccessible::Client;
    }
}

// Whether the window takes input now, as a click would find it: shown, enabled and
// not behind a modal window.
bool TakesInput(QWidget* window)
{
    if (!window || !window->isVisible() || !window->isEnabled())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == window->window();
}

class PaintedTable;

// One part of the painted area: a cell of the table.
class PaintedCell : public QAccessibleInterface,
                    public QAccessibleTableCellInterface,
                    public QAccessibleActionInterface {
public:
    PaintedCell(PaintedTable* table, long child) : m_table(table), m_child(child) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    // QAccessibleActionInterface: the part's default action, as "Press".
    QStringList actionNames() const override;
    QString localizedActionName(const QString& name) const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    PaintedTable* m_table;
    long m_child;  // 1 ...
};

// The painted area as a whole: a table of the window's parts, row by row.
class PaintedTable : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    explicit PaintedTable(QWidget* window) : m_window(window) {}
    ~PaintedTable() override
    {
        for (const auto& cell : m_cells)
            QAccessible::deleteAccessibleInterface(cell.second);
    }

    CWnd* Wnd() const
    {
        HWND h = m_window ? HwndFromObject(m_window) : nullptr;
        return h ? h->wnd : nullptr;
    }
    QWidget* Window() const { return m_window; }
    long Parts() const
    {
        long count = 0;
        CWnd* wnd = Wnd();
        return wnd && wnd->get_accChildCount(&count) == S_OK && count > 0 ? count : 0;
    }
    long Columns() const
    {
        long rows = 0;
        long columns = 0;
        CWnd* wnd = Wnd();
        return wnd && wnd->get_accTableSize(&rows, &columns) == S_OK && columns > 0 ? columns : 1;
    }
    // The cell of part `child` (1 ...), made once and kept: screen readers know it by its id.
    QAccessibleInterface* Cell(long child) const
    {
        if (child < 1 || child > Parts())
            return nullptr;
        auto it = m_cells.find(child);
        if (it == m_cells.end()) {
            auto* cell = new PaintedCell(const_cast<PaintedTable*>(this), child);
            it = m_cells.emplace(child, QAccessible::registerAccessibleInterface(cell)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    // Part `child` as a new object in place of the one screen readers know: the old
    // one leaves the table and a new one joins it. Screen readers speak the focus
    // when it moves to another object, and not when the focused object is renamed
    // (Orca passes over a renamed table cell as noise), so the focused cell whose
    // content changed is told as a new cell that takes the focus.
    QAccessibleInterface* Renew(long child) const
    {
        auto it = m_cells.find(child);
        if (it != m_cells.end()) {
            // Qt tells a deleted interface's end itself from 6.11 on; before, it is
            // told here, so that screen readers hear of it once either way.
            static const bool qtTellsTheEnd = QLibraryInfo::version() >= QVersionNumber(6, 11);
            QAccessibleInterface* old = QAccessible::accessibleInterface(it->second);
            if (old && !qtTellsTheEnd) {
                QAccessibleEvent gone(old, QAccessible::ObjectDestroyed);
                QAccessible::updateAccessibility(&gone);
            }
            QAccessible::deleteAccessibleInterface(it->second);
            m_cells.erase(it);
        }
        QAccessibleInterface* cell = Cell(child);
        if (cell) {
            QAccessibleEvent created(cell, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        }
        return cell;
    }
    // Part `child` told focused (CHILDID_SELF: the table itself): what its name is then.
    QAccessibleInterface* Focused(long child) const
    {
        m_focusChild = child;
        m_focusName = Name(child);
        return child == CHILDID_SELF ? const_cast<PaintedTable*>(this) : Cell(child);
    }
    // Part `child` told renamed: a new object for it when it is the part last told
    // focused, still says it has the focus, and its name is no longer the one it had
    // then (the focus told on it next goes to the new object).
    // Only while a screen reader listens: in-process clients hold the object itself.
    QAccessibleInterface* Renamed(long child) const
    {
        LONG bits = 0;
        CWnd* wnd = Wnd();
        if (!QAccessible::isActive() || child != m_focusChild || !wnd || wnd->get_accState(child, &bits) != S_OK ||
            !(bits & STATE_SYSTEM_FOCUSED))
            return Cell(child);
        const QString name = Name(child);
        if (name == m_focusName)
            return Cell(child);
        m_focusName = name;
        return Renew(child);
    }
    long ChildOf(const QAccessibleInterface* cell) const
    {
        for (const auto& [child, id] : m_cells)
            if (QAccessible::accessibleInterface(id) == cell)
                return child;
        return 0;
    }

    bool isValid() const override { return Wnd() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (long child = 1; child <= Parts(); ++child)
            if (QAccessibleInterface* cell = Cell(child); cell && cell->rect().contains(x, y))
                return cell;
        return nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QAccessibleInterface* child(int index) const override { return Cell(index + 1); }
    int childCount() const override { return static_cast<int>(Parts()); }
    int indexOfChild(const QAccessibleInterface* cell) const override { return static_cast<int>(ChildOf(cell)) - 1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? Name(CHILDID_SELF) : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return Location(CHILDID_SELF); }
    QAccessible::Role role() const override { return Role(CHILDID_SELF); }
    QAccessible::State state() const override { return State(CHILDID_SELF); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    // QAccessibleTableInterface: cells alone are selected, never whole rows or columns.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
            return nullptr;
        return Cell(row * Columns() + column + 1);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (long child = 1; child <= Parts(); ++child)
            if (State(child).selected)
                cells.append(Cell(child));
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return static_cast<int>(Columns()); }
    int rowCount() const override { return static_cast<int>((Parts() + Columns() - 1) / Columns()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The window's answers about part `child`.
    QString Name(long child) const
    {
        CString name;
        CWnd* wnd = Wnd();
        return wnd && wnd->get_accName(child, name) == S_OK ? QString::fromStdWString(name.str()) : QString();
    }
    QAccessible::Role Role(long child) const
    {
        LONG role = 0;
        CWnd* wnd = Wnd();
        return RoleOf(wnd && wnd->get_accRole(child, &role) == S_OK ? role : 0);
    }
    QAccessible::State State(long child) const
    {
        QAccessible::State state;
        LONG bits = 0;
        CWnd* wnd = Wnd();
        if (!wnd || wnd->get_accState(child, &bits) != S_OK)
            bits = STATE_SYSTEM_NORMAL;
        state.disabled = (bits & STATE_SYSTEM_UNAVAILABLE) || !m_window || !m_window->isEnabled();
        state.invisible = (bits & STATE_SYSTEM_INVISIBLE) || !m_window || !m_window->isVisible();
        state.readOnly = (bits & STATE_SYSTEM_READONLY) != 0;
        state.selectable = (bits & STATE_SYSTEM_SELECTABLE) != 0;
        state.selected = (bits & STATE_SYSTEM_SELECTED) != 0;
        state.focusable = (bits & STATE_SYSTEM_FOCUSABLE) != 0;
        // The part has the focus only while its window is the active one.
        state.focused = (bits & STATE_SYSTEM_FOCUSED) && m_window && m_window->isActiveWindow();
        return state;
    }
    QRect Location(long child) const
    {
        long left = 0, top = 0, width = 0, height = 0;
        CWnd* wnd = Wnd();
        if (!wnd || wnd->accLocation(&left, &top, &width, &height, child) != S_OK)
            return {};
        return ToDesktopPixels(QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                                     static_cast<int>(height)),
                               m_window);
    }
    QString DefaultAction(long child) const
    {
        CString action;
        CWnd* wnd = Wnd();
        return wnd && wnd->get_accDefaultAction(child, action) == S_OK ? QString::fromStdWString(action.str()) : QString();
    }
    void DoDefaultAction(long child) const
    {
        if (CWnd* wnd = Wnd(); wnd && TakesInput(m_window))
            wnd->accDoDefaultAction(child);
    }

private:
    QPointer<QWidget> m_window;
    mutable std::map<long, QAccessible::Id> m_cells;
    // The part last told focused, and its name then.
    mutable long m_focusChild = 0;
    mutable QString m_focusName;
};

// A notification for screen readers, where Qt has no announcement to carry it (before
// Qt 6.8): an object of the notification role named by the message, which shows for
// the moment of the announcement. Screen readers speak a notification that shows
// (Orca: its role and its name). It stands in no window's children: neither the flat
// review of a screen reader nor a walk of the tree finds it.
class Notice : public QAccessibleInterface {
public:
    explicit Notice(QWidget* window) : m_window(window) {}

    void Show(const QString& text)
    {
        m_text = text;
        m_shown = true;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
        m_shown = false;
    }

    bool isValid() const override { return !m_window.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_text : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_shown;
        state.readOnly = true;
        return state;
    }

private:
    QPointer<QWidget> m_window;
    QString m_text;
    bool m_shown = false;
};

bool PaintedCell::isValid() const { return m_table->isValid() && m_child <= m_table->Parts(); }
QWindow* PaintedCell::window() const { return m_table->window(); }
QAccessibleInterface* PaintedCell::parent() const { return m_table; }
QString PaintedCell::text(QAccessible::Text t) const { return t == QAccessible::Name ? m_table->Name(m_child) : QString(); }
QRect PaintedCell::rect() const { return m_table->Location(m_child); }
QAccessible::Role PaintedCell::role() const { return m_table->Role(m_child); }
QAccessible::State PaintedCell::state() const { return m_table->State(m_child); }
int PaintedCell::columnIndex() const { return static_cast<int>((m_child - 1) % m_table->Columns()); }
int PaintedCell::rowIndex() const { return static_cast<int>((m_child - 1) / m_table->Columns()); }
QAccessibleInterface* PaintedCell::table() const { return m_table; }

QStringList PaintedCell::actionNames() const
{
    return m_table->DefaultAction(m_child).isEmpty() ? QStringList() : QStringList{pressAction()};
}

QString PaintedCell::localizedActionName(const QString& name) const
{
    return name == pressAction() ? m_table->DefaultAction(m_child) : QString();
}

void PaintedCell::doAction(const QString& name)
{
    if (name == pressAction())
        m_table->DoDefaultAction(m_child);
}

// A window of the layer: its controls in template order (the tab order, where Qt
// would give them in their stacking order), and after them, when the window paints
// parts of its own, the table of those parts.
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}
    ~WindowAccessible() override
    {
        if (m_table)
            QAccessible::deleteAccessibleInterface(m_table);
        if (m_notice)
            QAccessible::deleteAccessibleInterface(m_notice);
    }

    // The window's notification for screen readers (Notice), made when first asked for.
    Notice* NoticeOf() const
    {
        if (!m_notice)
            m_notice = QAccessible::registerAccessibleInterface(new Notice(widget()));
        return static_cast<Notice*>(QAccessible::accessibleInterface(m_notice));
    }

    // The table of painted parts, or nullptr when the window paints none.
    PaintedTable* Table() const
    {
        if (!m_table) {
            PaintedTable probe(widget());
            if (probe.Parts() == 0)
                return nullptr;
            m_table = QAccessible::registerAccessibleInterface(new PaintedTable(widget()));
        }
        auto* table = static_cast<PaintedTable*>(QAccessible::accessibleInterface(m_table));
        return table && table->Parts() > 0 ? table : nullptr;
    }

    QRect rect() const override { return ToDesktopPixels(QAccessibleWidget::rect(), widget()); }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->isValid() && !c->state().invisible && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    int childCount() const override { return static_cast<int>(Controls().size()) + (Table() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<HWND> controls = Controls();
        if (index >= 0 && static_cast<std::size_t>(index) < controls.size())
            return QAccessible::queryAccessibleInterface(controls[static_cast<std::size_t>(index)]->widget);
        return index == static_cast<int>(controls.size()) ? Table() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<HWND> controls = Controls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (child->object() && child->object() == controls[i]->widget)
                return static_cast<int>(i);
        return child == Table() ? static_cast<int>(controls.size()) : -1;
    }

private:
    std::vector<HWND> Controls() const
    {
        HWND h = HwndFromObject(widget());
        std::vector<HWND> controls;
        if (h)
            for (HWND c : h->children)
                if (c->widget)
                    controls.push_back(c);
        return controls;
    }

    mutable QAccessible::Id m_table = 0;
    mutable QAccessible::Id m_notice = 0;
};

}  // namespace

QAccessibleInterface* MakeWindowAccessible(QWidget* window, bool owned)
{
    return new WindowAccessible(window, owned ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace platform::qt

using namespace platform::qt;

void CWnd::NotifyWinEvent(DWORD event, LONG objectType, LONG child)
{
    if (objectType != OBJID_CLIENT || !m_hWnd || !m_hWnd->widget)
        return;
    QAccessible::Event type;
    switch (event) {
    case EVENT_OBJECT_FOCUS: type = QAccessible::Focus; break;
    case EVENT_OBJECT_SELECTION: type = QAccessible::Selection; break;
    case EVENT_OBJECT_SELECTIONADD: type = QAccessible::SelectionAdd; break;
    case EVENT_OBJECT_SELECTIONREMOVE: type = QAccessible::SelectionRemove; break;
    case EVENT_OBJECT_NAMECHANGE: type = QAccessible::NameChanged; break;
    default: return;
    }
    auto* window = dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(m_hWnd->widget));
    PaintedTable* table = window ? window->Table() : nullptr;
    QAccessibleInterface* target = nullptr;
    if (table)
        target = type == QAccessible::Focus     ? table->Focused(child)
                 : child == CHILDID_SELF          ? table
                 : type == QAccessible::NameChanged ? table->Renamed(child)
                                                    : table->Cell(child);
    if (!target)
        return;
    QAccessibleEvent notice(target, type);
    QAccessible::updateAccessibility(&notice);
}

void CWnd::RaiseNotification(const CString& text)
{
    if (!m_hWnd || !m_hWnd->widget || text.IsEmpty() || !QAccessible::isActive())
        return;
    auto* window = dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(m_hWnd->widget));
    if (!window)
        return;
    const QString message = QString::fromStdWString(text.str());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's announcement: the message alone, as the screen reader's own words.
    QAccessibleAnnouncementEvent announcement(window, message);
    QAccessible::updateAccessibility(&announcement);
#else
    window->NoticeOf()->Show(message);
#endif
}
