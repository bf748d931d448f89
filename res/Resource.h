#pragma once

// Resource and command ids. The numbers are the ones the program has always used, so that
// the Windows resource script and the menu tables here agree.

#define IDR_MAINFRAME 128
#define IDR_TarvikTYPE 130
#define IDD_ABOUTBOX 100
#define IDC_STATIC (-1)
#define IDOK_BUTTON 1

#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_CLOSE 57602
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_MRU_FILE1 57616
#define ID_FILE_MRU_LAST 57631
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_UNDO 57643
#define ID_APP_ABOUT 57664
#define ID_HELP 57670
#define ID_APP_EXIT 57665
#define ID_NEXT_PANE 57680
#define ID_PREV_PANE 57681

#define IDS_APP_TITLE 57344
