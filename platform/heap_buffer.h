// A block of the process heap that frees itself; allocation failure leaves it empty.
#pragma once
#include <windows.h>

class HeapBuffer {
public:
    explicit HeapBuffer(SIZE_T size) noexcept
        : data_(static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, size ? size : 1))) {}
    HeapBuffer(const HeapBuffer&) = delete;
    HeapBuffer& operator=(const HeapBuffer&) = delete;
    ~HeapBuffer()
    {
        if (data_) HeapFree(GetProcessHeap(), 0, data_);
    }

    BYTE* get() const noexcept { return data_; }
    char* chars() const noexcept { return reinterpret_cast<char*>(data_); }
    explicit operator bool() const noexcept { return data_ != nullptr; }

private:
    BYTE* data_;
};
