// <windows.h> for the Win32 front end. <commdlg.h> defines ChooseFont as ChooseFontA, which would
// rename the dialog interface's method in every file that sees both.
#pragma once

#include <windows.h>
#undef ChooseFont
