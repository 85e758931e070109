#pragma once

// Resource and control ids of the control window, shared by the resource scripts and the code.
// Plain macros: the resource compiler reads this file too.

#define IDD_MAIN 102
#define IDD_CHECK_LOGS 103
#define IDI_MAIN 128

#define IDC_NUMBER 1000
#define IDC_START 1001
#define IDC_STOP 1002
#define IDC_LOG 1003
#define IDC_TARGET 1004
#define IDC_RANDOMBAND 1007
#define IDC_RANDOMMODE 1008
#define IDC_NOSYNC 1009
#define IDC_CLEARLOGNOW 1010
#define IDC_SYNC 1011
#define IDC_EXIT 1012
#define IDC_RATE 1014
#define IDC_COMMAND 1015
#define IDC_SEND 1016
#define IDC_MIX 1017
#define IDC_SUMMARY 1030
#define IDC_BOARD 1031
#define IDC_VERSION 1032
#define IDC_BOARD_LABEL 1033
#define IDC_CHECK_LOGS 1034

// The "Check logs" dialog.
#define IDC_CHECK_JOURNALS 1100
#define IDC_CHECK_ADD_JOURNAL 1101
#define IDC_CHECK_REMOVE_JOURNAL 1102
#define IDC_CHECK_LOG_LIST 1103
#define IDC_CHECK_ADD_LOG 1104
#define IDC_CHECK_REMOVE_LOG 1105
#define IDC_CHECK_STATION 1106
#define IDC_CHECK_OWN 1107
#define IDC_CHECK_ALL 1108
#define IDC_CHECK_TOLERANCE 1109
#define IDC_CHECK_REPORT 1110
#define IDC_CHECK_RUN 1111
#define IDC_CHECK_PROGRESS 1112
#define IDC_CHECK_SUMMARY 1113
#define IDC_CHECK_RESULT 1114
#define IDC_CHECK_MESSAGES 1115
#define IDC_CHECK_OPEN_REPORT 1116
#define IDC_CHECK_RESULT_LABEL 1117
#define IDC_CHECK_JOURNAL_NOTE 1118
