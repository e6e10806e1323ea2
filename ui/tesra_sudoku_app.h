// CTesraSudokuApp: the application object. It runs the main dialog modally and ends
// the program when the dialog closes.
#pragma once

#include "platform/mfc.h"

class CTesraSudokuApp : public CWinApp {
public:
    CTesraSudokuApp();
    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};

extern CTesraSudokuApp theApp;
