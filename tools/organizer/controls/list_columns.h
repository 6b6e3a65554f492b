// The widths of the lists' columns: they share the width of the view, each as wide as its texts
// within its bounds and the URL taking the room left over, and follow the window as it is
// resized. A width the user sets by dragging a header divider (or fits to the texts with a
// double click on it) is kept for both lists, and from one run to the next beside the window's
// placement.
#pragma once
#include <windows.h>

#include <array>
#include <optional>
#include <vector>

#include "core/entry.h"
#include "controls/list_view.h"

class ListColumns {
public:
    ListColumns() = default;
    ListColumns(const ListColumns&) = delete;
    ListColumns& operator=(const ListColumns&) = delete;

    // Watches the view's header for the user's widths.
    void Attach(HWND view);
    // The widths the user set in an earlier run, scaled to `dpi`, the resolution from now on.
    void Restore(UINT dpi);
    // Keeps the widths the user set for the next run; with none, keeps nothing.
    void Save() const;
    // The resolution changed: the user's widths are scaled to it, the texts measured again.
    void SetDpi(UINT dpi);
    // Measures what the view's texts need, after its rows or its font changed, and fits it.
    void Measure(HWND view, const std::vector<FavoEntry>& entries);
    // Shares the view's width among its columns, after it was resized.
    void Fit(HWND view);
    // Forgets the widths the user set: every column follows the window and its texts again.
    void FollowWindow();

private:
    using Widths = std::array<int, kListColumns>;
    struct View {
        HWND view = nullptr;
        Widths needed{};  // by the title and the widest text, measured as far as the column's most
    };
    static LRESULT CALLBACK WatchHeader(HWND view, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self);
    View* Find(HWND view);
    int RowsNeed(HWND view, int column) const;
    void Choose(int column, int width);
    void FitAll();

    std::vector<View> views_;
    std::array<std::optional<int>, kListColumns> chosen_{};
    UINT dpi_ = 96;
    bool fitting_ = false;   // the widths that change meanwhile are the window's own
    bool tracking_ = false;  // a divider is being dragged
    int trackedFrom_ = 0;    // the width it had when the drag began
};
