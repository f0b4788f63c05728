#pragma once

// The module's own resources and commands. The resource compiler reads this too.

#define IDR_PREVIEW_MENU 20
#define IDB_PREVIEW_TOOLBAR 21
#define IDI_PREVIEW 22

#define IDS_ERROR_CAPTION 11
#define IDS_SAVE_TITLE 16
#define IDS_IMAGE_FILES 17

#define IDM_ZOOM_1000 23
#define IDM_ZOOM_500 24
#define IDM_ZOOM_250 25
#define IDM_ZOOM_125 26
#define IDM_ZOOM_100 27
#define IDM_ZOOM_50 28
#define IDM_ZOOM_25 29
#define IDM_ZOOM_10 30
#define IDM_ZOOM_PAGE_WIDTH 31
#define IDM_ZOOM_WHOLE_PAGE 32
#define IDM_ZOOM_TWO_PAGES 33
#define IDM_ENHANCE_IMAGES 34
#define IDM_CANCEL_PRINTING 35
#define IDM_SAVE_AS 36
#define IDM_SAVE_BITMAPS 37
#define IDM_PRINT 38
#define IDM_PREVIOUS_PAGE 39
#define IDM_NEXT_PAGE 40
#define IDM_LAST_PAGE 41
#define IDM_FIRST_PAGE 42
#define IDM_EXIT 44
#define IDM_COLOR_UTILITY 40033

#define IDC_TOOLBAR 101
#define IDC_STATUS_BAR 102
#define IDC_ZOOM_LIST 200
