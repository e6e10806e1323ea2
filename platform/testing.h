// Seams for tests and benchmarks. The program itself never installs any of these;
// with none installed the platform shows real message boxes and draws random values
// from the operating system.
#pragma once

#include <functional>
#include <optional>

#include "platform/cstring.h"
#include "platform/windef.h"

class CWnd;

namespace platform::testing {

struct MessageBoxCall {
    HWND owner;
    CString text;
    CString caption;
    UINT type;  // MB_* buttons and icon
};

// Answers message boxes instead of showing them: the responder gets what the box
// would have shown and returns the button (IDOK, IDYES, IDNO, ...). Pass an empty
// function to show real boxes again.
void SetMessageBoxResponder(std::function<int(const MessageBoxCall&)> responder);

// Replaces the secure random source behind rand_s. A source that returns no value
// fails, as the operating system's can: rand_s then reports an error. Pass an empty
// function to go back to the operating system's source.
void SetRandomSource(std::function<std::optional<unsigned int>()> source);

// Called after each WM_PAINT of a top-level window has been handled.
void SetPaintObserver(std::function<void(CWnd*)> observer);

}  // namespace platform::testing
