#include "win32/adapters/win_screen_text.h"

#include <oleauto.h>

#include "language/word_at.h"
#include "win32/support/com.h"

namespace tessarin::win {

namespace {

// UI Automation's client interfaces, declared here as far as the program calls them (the MinGW
// headers do not carry them); the slots before a called method keep the documented order.
struct IUIAutomationTextRange : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Clone(IUIAutomationTextRange**) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compare(IUIAutomationTextRange*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(int, IUIAutomationTextRange*, int, int*) = 0;
    virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(int unit) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAttribute(int, VARIANT, BOOL, IUIAutomationTextRange**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindText(BSTR, BOOL, BOOL, IUIAutomationTextRange**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttributeValue(int, VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement(IUnknown**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* text) = 0;
};

struct IUIAutomationTextPattern : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE RangeFromPoint(POINT pt, IUIAutomationTextRange** range) = 0;
};

struct IUIAutomationElement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(int, IUnknown*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAll(int, IUnknown*, IUnknown**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(int, IUnknown*, IUnknown*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(int, IUnknown*, IUnknown*, IUnknown**) = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(IUnknown*, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int, VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(int, BOOL, VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue(int, VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx(int, BOOL, VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs(int patternId, REFIID riid, void** pattern) = 0;
};

struct IUIAutomation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CompareElements(IUIAutomationElement*, IUIAutomationElement*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY*, SAFEARRAY*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT pt, IUIAutomationElement** element) = 0;
};

constexpr CLSID CLSID_CUIAutomation = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr IID IID_IUIAutomation = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
constexpr IID IID_IUIAutomationTextPattern = {0x32eba289, 0x3583, 0x42c9, {0x9c, 0x59, 0x3b, 0x6d, 0x9a, 0x1e, 0x9b, 0x6a}};
constexpr int UIA_TextPatternId = 10014;
constexpr int TextUnit_Word = 2;
constexpr UINT MessageTimeoutMs = 500;

bool isEdit(HWND window) {
    wchar_t cls[32] = {};
    // The base class: programs' own edit classes (TEdit, TMemo...) that are edit controls inside.
    if (!RealGetWindowClassW(window, cls, 32)) return false;
    return lstrcmpiW(cls, L"Edit") == 0;
}

bool isPassword(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & ES_PASSWORD) != 0; }

// Another program's window may hang: every message has a time limit.
bool ask(HWND window, UINT msg, WPARAM wparam, LPARAM lparam, DWORD_PTR& result) {
    return SendMessageTimeoutW(window, msg, wparam, lparam, SMTO_ABORTIFHUNG | SMTO_BLOCK, MessageTimeoutMs, &result) != 0;
}

std::optional<std::u16string> windowText(HWND window) {
    DWORD_PTR length = 0;
    if (!ask(window, WM_GETTEXTLENGTH, 0, 0, length)) return std::nullopt;
    std::u16string text(length + 1, u'\0');
    DWORD_PTR copied = 0;
    if (!ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), copied)) return std::nullopt;
    text.resize(copied < text.size() ? copied : text.size() - 1);
    return text;
}

}  // namespace

struct WinScreenText::Automation {
    ComPtr<IUIAutomation> client;
};

WinScreenText::WinScreenText() = default;
WinScreenText::~WinScreenText() = default;

WinScreenText::Automation* WinScreenText::automation() {
    if (!automationTried_) {
        automationTried_ = true;
        ComPtr<IUIAutomation> client;
        if (SUCCEEDED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                       client.putVoid())) &&
            client)
            automation_ = std::make_unique<Automation>(Automation{std::move(client)});
    }
    return automation_.get();
}

std::optional<std::u16string> WinScreenText::editSelection(WindowId id) {
    const HWND window = reinterpret_cast<HWND>(id);
    if (!IsWindow(window) || !isEdit(window) || isPassword(window)) return std::nullopt;
    DWORD_PTR selection = 0;
    if (!ask(window, EM_GETSEL, 0, 0, selection)) return std::nullopt;
    const std::size_t start = LOWORD(selection), end = HIWORD(selection);
    std::optional<std::u16string> text = windowText(window);
    // Positions beyond 65535 do not fit the answer: the copy takes over then.
    if (!text || end <= start || text->size() > 0xFFFF || end > text->size()) return std::nullopt;
    return text->substr(start, end - start);
}

UiaStage WinScreenText::automationWord(POINT screen, std::u16string& word) {
    Automation* a = automation();
    if (!a) return UiaStage::NoAutomation;
    ComPtr<IUIAutomationElement> element;
    if (FAILED(a->client->ElementFromPoint(screen, element.put())) || !element) return UiaStage::NoElement;
    ComPtr<IUIAutomationTextPattern> pattern;
    if (FAILED(element->GetCurrentPatternAs(UIA_TextPatternId, IID_IUIAutomationTextPattern, pattern.putVoid())) ||
        !pattern)
        return UiaStage::NoTextPattern;
    ComPtr<IUIAutomationTextRange> range;
    if (FAILED(pattern->RangeFromPoint(screen, range.put())) || !range) return UiaStage::NoRange;
    BSTR text = nullptr;
    if (FAILED(range->ExpandToEnclosingUnit(TextUnit_Word)) || FAILED(range->GetText(100, &text)) || !text)
        return UiaStage::NoText;
    word.assign(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
    SysFreeString(text);
    return UiaStage::Word;
}

std::optional<std::u16string> WinScreenText::editWord(POINT screen) {
    const HWND window = WindowFromPoint(screen);
    if (!window || !isEdit(window) || isPassword(window)) return std::nullopt;
    POINT client = screen;
    if (!ScreenToClient(window, &client)) return std::nullopt;
    DWORD_PTR found = 0;
    if (!ask(window, EM_CHARFROMPOS, 0, MAKELPARAM(client.x, client.y), found)) return std::nullopt;
    const std::size_t index = LOWORD(found);
    std::optional<std::u16string> text = windowText(window);
    if (!text || text->size() > 0xFFFF || index >= text->size()) return std::nullopt;
    // The nearest character may lie left of the point (past the end of a line): the point must be
    // on it, before the next character begins.
    DWORD_PTR at = 0, next = 0;
    if (!ask(window, EM_POSFROMCHAR, index, 0, at)) return std::nullopt;
    const int left = static_cast<short>(LOWORD(at));
    int right = left + 2 * GetSystemMetrics(SM_CXVSCROLL);
    if (index + 1 < text->size() && ask(window, EM_POSFROMCHAR, index + 1, 0, next) &&
        static_cast<short>(HIWORD(next)) == static_cast<short>(HIWORD(at)))
        right = static_cast<short>(LOWORD(next));
    if (client.x < left || client.x > right) return std::nullopt;
    std::u16string word = wordAround(*text, index);
    if (word.empty()) return std::nullopt;
    return word;
}

std::optional<std::u16string> WinScreenText::wordAt(Point p) {
    const POINT screen{p.x, p.y};
    std::u16string word;
    if (automationWord(screen, word) == UiaStage::Word && !word.empty()) return word;
    return editWord(screen);
}

bool WinScreenText::ownWindow(WindowId id) {
    DWORD process = 0;
    return GetWindowThreadProcessId(reinterpret_cast<HWND>(id), &process) && process == GetCurrentProcessId();
}

}  // namespace tessarin::win
