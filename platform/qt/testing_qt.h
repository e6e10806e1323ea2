// What tests and benchmarks need to reach the Qt side of the platform: the Qt
// application made the way the program makes it, and the widgets behind windows.
#pragma once

#include <memory>

class CWnd;
class QApplication;
class QObject;
class QWidget;

namespace platform::qt {

// The Qt application with the program's settings and input routing. Uses the
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
std::unique_ptr<QApplication> CreateTestApplication(int& argc, char** argv);
QWidget* WidgetOf(const CWnd* wnd);
CWnd* WndOf(const QObject* object);

}  // namespace platform::qt
