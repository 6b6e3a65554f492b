#include "system/dpi.h"

namespace {
template <typename Function>
Function User32Function(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT SystemDpi()
{
    HDC screen = GetDC(nullptr);
    UINT dpi = screen ? static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY)) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi ? dpi : 96;
}
}  // namespace

UINT WindowDpi(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow && window)
        if (UINT dpi = getDpiForWindow(window)) return dpi;
    return SystemDpi();
}

int Scaled(int pixels, UINT dpi)
{
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

namespace {
// One of the fonts of the system's non-client metrics, at `dpi`.
HFONT CreateMetricsFont(UINT dpi, LOGFONTW NONCLIENTMETRICSW::*which, bool italic)
{
    using ForDpiFunction = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    static const auto forDpi = User32Function<ForDpiFunction>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    bool read = forDpi ? forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)
                       : SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.*which;
    if (!read) {
        font = LOGFONTW{};
        font.lfHeight = -MulDiv(8, static_cast<int>(dpi), 72);
        lstrcpyW(font.lfFaceName, L"Tahoma");
    } else if (!forDpi) {
        // The system's metrics are at the system's resolution.
        font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    }
    font.lfItalic = italic ? TRUE : FALSE;
    return CreateFontIndirectW(&font);
}
}  // namespace

HFONT CreateMessageFont(UINT dpi, bool italic)
{
    return CreateMetricsFont(dpi, &NONCLIENTMETRICSW::lfMessageFont, italic);
}

HFONT CreateCaptionFont(UINT dpi)
{
    return CreateMetricsFont(dpi, &NONCLIENTMETRICSW::lfCaptionFont, false);
}

int SystemMetric(int index, UINT dpi)
{
    using ForDpiFunction = int(WINAPI*)(int, UINT);
    static const auto forDpi = User32Function<ForDpiFunction>("GetSystemMetricsForDpi");
    if (forDpi) return forDpi(index, dpi);
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}
