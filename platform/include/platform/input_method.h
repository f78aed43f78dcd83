// The contract between the input panel and the input method that it hosts.
#pragma once

#include "platform/com.h"
#include "platform/keys.h"

constexpr DWORD SIPF_ON = 1;
constexpr DWORD SIPF_DOCKED = 2;

// The panel's state. Rectangles are in screen coordinates.
struct SIPINFO {
    DWORD cbSize = 0;
    DWORD fdwFlags = 0;
    RECT rcVisibleDesktop;
    RECT rcSipRect;
};

// What an input method tells the panel about itself.
struct IMINFO {
    DWORD cbSize = 0;
    HIMAGELIST hImageNarrow = nullptr;
    HIMAGELIST hImageWide = nullptr;
    int iNarrow = 0;
    int iWide = 0;
    DWORD fdwFlags = 0;
    RECT rcSipRect;
};

constexpr IID IID_IInputMethod = { 0x42429666, 0xAE04, 0x11D0,
    { 0xA4, 0xF8, 0x00, 0xAA, 0x00, 0xA7, 0x49, 0xB9 } };

struct IIMCallback : IUnknown {
    virtual HRESULT SetImInfo(IMINFO* info) = 0;
    virtual HRESULT SendVirtualKey(BYTE virtual_key, DWORD flags) = 0;
    virtual HRESULT SendCharEvents(
        UINT virtual_key, UINT key_flags, UINT count, UINT* shift_states, UINT* characters) = 0;

protected:
    ~IIMCallback() = default;
};

struct IInputMethod : IUnknown {
    virtual HRESULT Select(HWND panel_window) = 0;
    virtual HRESULT Deselect() = 0;
    virtual HRESULT Showing() = 0;
    virtual HRESULT Hiding() = 0;
    virtual HRESULT GetInfo(IMINFO* info) = 0;
    virtual HRESULT ReceiveSipInfo(SIPINFO* info) = 0;
    virtual HRESULT RegisterCallback(IIMCallback* callback) = 0;
    virtual HRESULT GetImData(DWORD size, void* data) = 0;
    virtual HRESULT SetImData(DWORD size, void* data) = 0;
    virtual HRESULT UserOptionsDlg(HWND parent) = 0;

protected:
    ~IInputMethod() = default;
};
