// CAboutDlg: the About box, which names the program, explains the puzzle and the two
// play modes, and credits the developers. It does nothing but close.
#pragma once

#include "platform/mfc.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
