// Message maps: each class that handles messages declares a static table that names,
// for each message or control notification, the member function that handles it.
//
// Dispatch walks the table of the object's own class first and then the tables of its
// base classes; the first matching entry wins. Each entry stores a small function (a
// "thunk") generated from the member-function pointer, which unpacks wParam and
// lParam into the handler's typed arguments. A handler with the wrong signature
// therefore fails to compile instead of being called with garbage.
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_PAINT()                                   // void OnPaint()
//       ON_BN_CLICKED(IDC_GO, &CMyDlg::OnGo)           // void OnGo()
//       ON_CONTROL_RANGE(BN_CLICKED, 10, 19, &CMyDlg::OnDigit)   // void OnDigit(UINT id)
//   END_MESSAGE_MAP()
#pragma once

#include <type_traits>

#include "platform/geometry.h"
#include "platform/windef.h"

// Marks message handlers in class declarations; it has no effect on the code.
#define afx_msg

class CCmdTarget;

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_* number; WM_COMMAND for command and notification entries
    UINT nCode;     // WM_COMMAND entries: the notification code (BN_CLICKED, ...)
    UINT nID;       // WM_COMMAND entries: first control or command id
    UINT nLastID;   // WM_COMMAND entries: last id of the range (nID for a single id)
    LRESULT (*pfn)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);  // nullptr ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // nullptr for the root of the hierarchy
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CObject {
public:
    virtual ~CObject() = default;
};

class CCmdTarget : public CObject {
public:
    // Runs the handler of command `nID` with notification `nCode`, if the message map
    // of this object's class or of one of its bases has one. TRUE if one ran.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);
    // Finds the first entry in the map chain that matches, or nullptr.
    static const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();               \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                             \
            {0, 0, 0, 0, nullptr}};                                                   \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,       \
                                              &messageEntries[0]};                    \
        return &messageMap;                                                           \
    }

// Thunks: one per handler signature. T is the class of the map, F the member function.
namespace afxmsg {

template <class T>
T* Target(CCmdTarget* t) { return static_cast<T*>(t); }

template <class T, auto F>
LRESULT Void(CCmdTarget* t, WPARAM, LPARAM)
{
    static_assert(std::is_invocable_r_v<void, decltype(F), T*>, "handler must be void f()");
    (Target<T>(t)->*F)();
    return 0;
}

template <class T, auto F>
LRESULT CommandRange(CCmdTarget* t, WPARAM wParam, LPARAM)
{
    static_assert(std::is_invocable_r_v<void, decltype(F), T*, UINT>, "handler must be void f(UINT id)");
    (Target<T>(t)->*F)(static_cast<UINT>(LOWORD(wParam)));
    return 0;
}

template <class T, auto F>
LRESULT SysCommand(CCmdTarget* t, WPARAM wParam, LPARAM lParam)
{
    static_assert(std::is_invocable_r_v<void, decltype(F), T*, UINT, LPARAM>,
                  "handler must be void OnSysCommand(UINT nID, LPARAM lParam)");
    (Target<T>(t)->*F)(static_cast<UINT>(wParam), lParam);
    return 0;
}

template <class T, auto F>
LRESULT QueryDragIcon(CCmdTarget* t, WPARAM, LPARAM)
{
    static_assert(std::is_invocable_r_v<HCURSOR, decltype(F), T*>, "handler must be HCURSOR OnQueryDragIcon()");
    return reinterpret_cast<LRESULT>((Target<T>(t)->*F)());
}

// Key messages: wParam is the virtual-key code; lParam holds the repeat count in its
// low word and the scan code and flags in its high word.
template <class T, auto F>
LRESULT Key(CCmdTarget* t, WPARAM wParam, LPARAM lParam)
{
    static_assert(std::is_invocable_r_v<void, decltype(F), T*, UINT, UINT, UINT>,
                  "handler must be void f(UINT nChar, UINT nRepCnt, UINT nFlags)");
    const auto lp = static_cast<UINT_PTR>(lParam);
    (Target<T>(t)->*F)(static_cast<UINT>(wParam), LOWORD(lp), HIWORD(lp));
    return 0;
}

// Mouse messages: wParam holds the MK_* flags; lParam the client position.
template <class T, auto F>
LRESULT Mouse(CCmdTarget* t, WPARAM wParam, LPARAM lParam)
{
    static_assert(std::is_invocable_r_v<void, decltype(F), T*, UINT, CPoint>,
                  "handler must be void f(UINT nFlags, CPoint point)");
    (Target<T>(t)->*F)(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    return 0;
}

template <class T, auto F>
LRESULT Timer(CCmdTarget* t, WPARAM wParam, LPARAM)
{
    static_assert(std::is_invocable_r_v<void, decltype(F), T*, UINT_PTR>, "handler must be void OnTimer(UINT_PTR id)");
    (Target<T>(t)->*F)(static_cast<UINT_PTR>(wParam));
    return 0;
}

template <class T, auto F>
LRESULT Message(CCmdTarget* t, WPARAM wParam, LPARAM lParam)
{
    static_assert(std::is_invocable_r_v<LRESULT, decltype(F), T*, WPARAM, LPARAM>,
                  "handler must be LRESULT f(WPARAM, LPARAM)");
    return (Target<T>(t)->*F)(wParam, lParam);
}

}  // namespace afxmsg

// Window messages
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, &afxmsg::Void<ThisClass, &ThisClass::OnPaint>},
#define ON_WM_SYSCOMMAND() {WM_SYSCOMMAND, 0, 0, 0, &afxmsg::SysCommand<ThisClass, &ThisClass::OnSysCommand>},
#define ON_WM_QUERYDRAGICON() {WM_QUERYDRAGICON, 0, 0, 0, &afxmsg::QueryDragIcon<ThisClass, &ThisClass::OnQueryDragIcon>},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, 0, &afxmsg::Key<ThisClass, &ThisClass::OnKeyDown>},
#define ON_WM_KEYUP() {WM_KEYUP, 0, 0, 0, &afxmsg::Key<ThisClass, &ThisClass::OnKeyUp>},
#define ON_WM_LBUTTONDOWN() {WM_LBUTTONDOWN, 0, 0, 0, &afxmsg::Mouse<ThisClass, &ThisClass::OnLButtonDown>},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, 0, 0, &afxmsg::Mouse<ThisClass, &ThisClass::OnLButtonUp>},
#define ON_WM_RBUTTONUP() {WM_RBUTTONUP, 0, 0, 0, &afxmsg::Mouse<ThisClass, &ThisClass::OnRButtonUp>},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, &afxmsg::Timer<ThisClass, &ThisClass::OnTimer>},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, &afxmsg::Void<ThisClass, &ThisClass::OnClose>},
#define ON_MESSAGE(message, memberFxn) {message, 0, 0, 0, &afxmsg::Message<ThisClass, memberFxn>},

// Commands and control notifications (WM_COMMAND)
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), &afxmsg::Void<ThisClass, memberFxn>},
#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), &afxmsg::Void<ThisClass, memberFxn>},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CONTROL_RANGE(code, idFirst, idLast, memberFxn)                                  \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(idFirst), static_cast<UINT>(idLast), \
     &afxmsg::CommandRange<ThisClass, memberFxn>},
