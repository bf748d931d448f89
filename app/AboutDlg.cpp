/*
 * Builds the about box from its dialog template and adds no behaviour of its own.
 */
#include "app/AboutDlg.h"

#include "res/Resource.h"

namespace tarvik {

CAboutDlg::CAboutDlg()
    : Dialog(IDD_ABOUTBOX)
{
}

}
