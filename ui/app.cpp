// The application object and its start-up.
#include "ui/tesra_sudoku_app.h"

#include "ui/tesra_sudoku_dlg.h"

BEGIN_MESSAGE_MAP(CTesraSudokuApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CTesraSudokuApp::CTesraSudokuApp() = default;

// The one application object.
CTesraSudokuApp theApp;

BOOL CTesraSudokuApp::InitInstance()
{
    INITCOMMONCONTROLSEX initControls;
    initControls.dwSize = sizeof(initControls);
    initControls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&initControls);

    CWinApp::InitInstance();
    AfxEnableControlContainer();
    // Names the settings key only: nothing is read or stored under it.
    SetRegistryKey(_T("Local AppWizard-Generated Applications"));

    CTesraSudokuDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;  // the dialog is gone with this scope

    // FALSE: the program ends instead of starting a message loop of its own.
    return FALSE;
}
