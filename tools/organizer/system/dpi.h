// The screen resolution a window is shown at, and sizes scaled to it. The per-monitor calls
// arrived with Windows 10; on older systems (and where they are missing) the system's
// resolution is used.
#pragma once
#include <windows.h>

UINT WindowDpi(HWND window);
// `pixels` at 96 DPI, scaled to `dpi`.
int Scaled(int pixels, UINT dpi);
// The font that message boxes and dialogs use, at `dpi`; the caller deletes it.
HFONT CreateMessageFont(UINT dpi, bool italic = false);
// The font of window captions, at `dpi`; the caller deletes it.
HFONT CreateCaptionFont(UINT dpi);
// GetSystemMetrics at `dpi`.
int SystemMetric(int index, UINT dpi);
