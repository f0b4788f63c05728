#pragma once

// A dialog with every kind of control, for the classes that the product's own templates do not use.
#define IDD_GALLERY 900

#define IDC_ACCEPT 101
#define IDC_DISMISS 102
#define IDC_BUTTON 103
#define IDC_CHECK 104
#define IDC_GROUP 105
#define IDC_RADIO1 106
#define IDC_RADIO2 107
#define IDC_RADIO3 108
#define IDC_TEXT 109
#define IDC_COMBO 110
#define IDC_EDITABLE_COMBO 111
#define IDC_DRAWN_COMBO 112
#define IDC_LIST 113
#define IDC_DRAWN_LIST 114
#define IDC_EDIT 115
#define IDC_SPIN 116
#define IDC_SCROLL 117
#define IDC_SLIDER 118
#define IDC_IMAGE 119
#define IDC_IMAGE_BUTTON 120
#define IDC_DRAWN_STATIC 121
#define IDC_DRAWN_BUTTON 122
#define IDC_TREE 123
#define IDC_HELP_BUTTON 1048
