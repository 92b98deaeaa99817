/* Resource identifiers, shared by the resource script and the code. */
#pragma once

#define IDI_JACASSINE 1
#define IDI_OK_GLYPH 101
#define IDI_CANCEL_GLYPH 102
#define IDI_FONT_GLYPH 103
