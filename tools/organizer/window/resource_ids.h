// Identifiers shared by the organizer's resources, its code and the programs that drive it
// in tests (which find controls by these numbers).
#pragma once

#define IDR_MAIN_MENU 100
#define IDR_ACCELERATORS 101
#define IDD_ENTRY 102
#define IDR_CONTEXT_MENU 103  // the rows' menu
#define IDD_HELP 104
#define IDD_FIND 105  // find in both lists

// Controls of the main window.
#define IDC_TABS 1000
#define IDC_MAIN_LIST 1001   // list 1
#define IDC_OTHER_LIST 1002  // list 2
#define IDC_STATUS 1003
#define IDC_FINDINGS 1004    // the bar that names what check found
#define IDC_REPAIR 1005      // its Repair button
#define IDC_FILTER_LABEL 1006
#define IDC_FILTER 1007      // the filter box (Ctrl+F)
#define IDC_CHECK_DETAILS 1008  // and its Details button

// Controls of the entry dialog.
#define IDC_NAME 1100
#define IDC_CABIPATH 1101
#define IDC_PATH 1102
#define IDC_URL 1103
#define IDC_TAG 1104
#define IDC_HAS_CABIPATH 1111  // the check boxes that tell a text from no text
#define IDC_HAS_PATH 1112
#define IDC_HAS_URL 1113
#define IDC_HAS_TAG 1114
#define IDC_CODEPAGE_WARNING 1120
#define IDC_TEXT_HINT 1121  // what a cleared box means

// The dialog that finds entries in both lists.
#define IDC_FIND_TEXT 1300
#define IDC_FIND_MATCHES 1301
#define IDC_FIND_COUNT 1302

// The help window.
#define IDC_HELP_TEXT 1200

// Commands.
#define IDM_IMPORT 2000
#define IDM_EXPORT 2001
#define IDM_EXIT 2002
#define IDM_IMPORT_REPLACE 2003
#define IDM_UNDO 2010
#define IDM_REDO 2018
#define IDM_ADD 2011
#define IDM_EDIT 2012
#define IDM_RENAME 2013
#define IDM_REMOVE 2014
#define IDM_MOVE_UP 2015
#define IDM_MOVE_DOWN 2016
#define IDM_COPY_TO_OTHER 2017
#define IDM_MOVE_TO_OTHER 2019
// Ctrl+N, Alt+Up and Alt+Down: Add and the moves from keys of their own, which no greyed menu
// item silences (Windows drops the key of a greyed item), so that the key still says why a
// full list or a sorted view refuses it.
#define IDM_ADD_BY_KEY 2025
#define IDM_MOVE_UP_BY_KEY 2026
#define IDM_MOVE_DOWN_BY_KEY 2027
#define IDM_SHOW_MAIN 2020
#define IDM_SHOW_OTHER 2021
#define IDM_NEXT_LIST 2022
#define IDM_REFRESH 2023
#define IDM_REPAIR 2024
#define IDM_ABOUT 2030
#define IDM_HELP 2031
#define IDM_CUT 2040
#define IDM_COPY 2041
#define IDM_PASTE 2042
#define IDM_SELECT_ALL 2043
#define IDM_FIND 2044
#define IDM_FIND_NEXT 2045
#define IDM_FIND_PREVIOUS 2046
#define IDM_OPEN 2047       // the URL, else the Path
#define IDM_OPEN_URL 2048
#define IDM_OPEN_PATH 2049
#define IDM_SORT_BY_COLUMN 2050  // the context menu's column
// Sort the list by Name, CabiPath, Path, URL, TAG: IDM_SORT_BY_NAME + the field's place.
#define IDM_SORT_BY_NAME 2051
#define IDM_SORT_BY_CABIPATH 2052
#define IDM_SORT_BY_PATH 2053
#define IDM_SORT_BY_URL 2054
#define IDM_SORT_BY_TAG 2055
#define IDM_FIT_COLUMNS 2060  // forget the widths the user set
#define IDM_FIND_BOTH 2061    // find in both lists

// The main window's timer that looks at the lock; a test fires it by hand with WM_TIMER to see
// what a tick does, instead of waiting for one.
#define IDT_LOCK_PROBE 1
