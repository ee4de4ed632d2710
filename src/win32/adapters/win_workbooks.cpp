#include "win32/adapters/win_workbooks.h"

#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace tessarin::win {

namespace {

using Microsoft::WRL::ComPtr;

// COM on this thread for the time of one reading. A thread that has COM already keeps it as it
// is; one in the other apartment model can still make the calls.
class ComApartment {
public:
    ComApartment() noexcept : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    bool usable() const noexcept { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

// A VARIANT that frees what it holds.
class Variant {
public:
    Variant() noexcept { VariantInit(&v_); }
    explicit Variant(long value) noexcept : Variant() {
        v_.vt = VT_I4;
        v_.lVal = value;
    }
    explicit Variant(bool value) noexcept : Variant() {
        v_.vt = VT_BOOL;
        v_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    explicit Variant(const std::wstring& text) : Variant() {
        v_.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (!v_.bstrVal) throw std::bad_alloc();
        v_.vt = VT_BSTR;
    }
    Variant(Variant&& other) noexcept : v_(other.v_) { VariantInit(&other.v_); }
    Variant& operator=(Variant&&) = delete;
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&v_); }

    VARIANT* get() noexcept { return &v_; }
    const VARIANT& value() const noexcept { return v_; }

private:
    VARIANT v_;
};

// An automation call that failed: the workbook or Excel did not do what was asked.
struct AutomationFailed {
    HRESULT result;
};

void check(HRESULT result) {
    if (FAILED(result)) throw AutomationFailed{result};
}

// Calls a member of an automation object by name. The arguments are given in their order; a
// property put takes the value as its one argument.
HRESULT tryInvoke(IDispatch* object, const wchar_t* name, WORD kind, std::vector<Variant*> args, Variant* result) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    // Invoke takes the arguments last to first; it reads them without taking them over.
    std::vector<VARIANT> reversed;
    reversed.reserve(args.size());
    for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back((*it)->value());
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    if (kind == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, result ? result->get() : nullptr, nullptr,
                          nullptr);
}

Variant invoke(IDispatch* object, const wchar_t* name, WORD kind, std::vector<Variant*> args = {}) {
    Variant result;
    check(tryInvoke(object, name, kind, std::move(args), kind == DISPATCH_PROPERTYPUT ? nullptr : &result));
    return result;
}

Variant get(IDispatch* object, const wchar_t* name, std::vector<Variant*> args = {}) {
    return invoke(object, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, std::move(args));
}

ComPtr<IDispatch> objectOf(Variant&& v) {
    Variant held(std::move(v));
    if (held.value().vt != VT_DISPATCH || !held.value().pdispVal) throw AutomationFailed{DISP_E_TYPEMISMATCH};
    return ComPtr<IDispatch>(held.value().pdispVal);
}

ComPtr<IDispatch> getObject(IDispatch* object, const wchar_t* name, std::vector<Variant*> args = {}) {
    return objectOf(get(object, name, std::move(args)));
}

long numberOf(Variant&& v) {
    Variant held(std::move(v));
    Variant number;
    check(VariantChangeType(number.get(), held.get(), 0, VT_I4));
    return number.value().lVal;
}

std::u16string textOf(Variant&& v) {
    Variant held(std::move(v));
    if (held.value().vt == VT_EMPTY || held.value().vt == VT_NULL) return {};
    Variant text;
    check(VariantChangeType(text.get(), held.get(), 0, VT_BSTR));
    const BSTR b = text.value().bstrVal;
    return b ? std::u16string(reinterpret_cast<const char16_t*>(b), SysStringLen(b)) : std::u16string();
}

// A hidden Excel with at most one workbook open; the workbook closes without saving and Excel
// quits when it goes, also after a failed call.
class ExcelSession {
public:
    explicit ExcelSession(ComPtr<IDispatch> excel) : excel_(std::move(excel)) {}
    ~ExcelSession() {
        // Closing and quitting are the last calls: when Excel no longer answers there is nothing
        // more to do, so their results are not looked at.
        if (workbook_) {
            Variant dontSave(false);
            tryInvoke(workbook_.Get(), L"Close", DISPATCH_METHOD, {&dontSave}, nullptr);
            workbook_.Reset();
        }
        tryInvoke(excel_.Get(), L"Quit", DISPATCH_METHOD, {}, nullptr);
    }
    ExcelSession(const ExcelSession&) = delete;
    ExcelSession& operator=(const ExcelSession&) = delete;

    IDispatch* excel() const { return excel_.Get(); }
    IDispatch* open(const std::filesystem::path& path) {
        Variant hidden(false);
        invoke(excel(), L"Visible", DISPATCH_PROPERTYPUT, {&hidden});
        Variant noAlerts(false);
        invoke(excel(), L"DisplayAlerts", DISPATCH_PROPERTYPUT, {&noAlerts});
        ComPtr<IDispatch> books = getObject(excel(), L"Workbooks");
        // Filename, UpdateLinks (0: leave links alone), ReadOnly.
        Variant file(path.wstring()), noLinks(0L), readOnly(true);
        workbook_ = objectOf(invoke(books.Get(), L"Open", DISPATCH_METHOD, {&file, &noLinks, &readOnly}));
        return workbook_.Get();
    }

private:
    ComPtr<IDispatch> excel_;
    ComPtr<IDispatch> workbook_;
};

}  // namespace

LegacyReadStatus WinWorkbooks::readActiveSheet(const std::filesystem::path& path, LegacySheet& sheet) {
    const ComApartment com;
    if (!com.usable()) return LegacyReadStatus::NoSpreadsheetProgram;
    CLSID excelClass{};
    // Without Excel the name is not registered (CO_E_CLASSSTRING; so it is under Wine).
    if (FAILED(CLSIDFromProgID(L"Excel.Application", &excelClass))) return LegacyReadStatus::NoSpreadsheetProgram;
    ComPtr<IDispatch> excel;
    if (FAILED(CoCreateInstance(excelClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(excel.GetAddressOf()))))
        return LegacyReadStatus::NoSpreadsheetProgram;
    try {
        ExcelSession session(std::move(excel));
        IDispatch* workbook = session.open(path);
        ComPtr<IDispatch> active = getObject(workbook, L"ActiveSheet");
        ComPtr<IDispatch> used = getObject(active.Get(), L"UsedRange");
        // From A1 to the used range's last row and column, wherever the used range starts.
        const long firstRow = numberOf(get(used.Get(), L"Row"));
        const long firstColumn = numberOf(get(used.Get(), L"Column"));
        const long rowCount = numberOf(get(getObject(used.Get(), L"Rows").Get(), L"Count"));
        const long columnCount = numberOf(get(getObject(used.Get(), L"Columns").Get(), L"Count"));
        const long rows = firstRow + rowCount - 1, columns = firstColumn + columnCount - 1;
        if (rows < 1 || columns < 1) throw AutomationFailed{E_UNEXPECTED};
        LegacySheet read;
        read.rows = static_cast<std::uint32_t>(rows);
        read.columns = static_cast<std::uint32_t>(columns);
        // A sheet may claim millions of cells: room for what a list holds, the rest as it comes.
        read.cells.reserve(std::min<std::size_t>(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns),
                                                 std::size_t{1} << 17));
        ComPtr<IDispatch> cells = getObject(active.Get(), L"Cells");
        for (long r = 1; r <= rows; ++r)
            for (long c = 1; c <= columns; ++c) {
                Variant row(r), column(c);
                // "Text": the cell as the sheet shows it (number formats, dates). A number in a
                // column too narrow for it shows as "###", so its value stands in then.
                ComPtr<IDispatch> cell = getObject(cells.Get(), L"Item", {&row, &column});
                std::u16string shown = textOf(get(cell.Get(), L"Text"));
                if (!shown.empty() && shown.find_first_not_of(u'#') == std::u16string::npos)
                    shown = textOf(get(cell.Get(), L"Value"));
                read.cells.push_back(std::move(shown));
            }
        sheet = std::move(read);
        return LegacyReadStatus::Ok;
    } catch (const AutomationFailed&) {
        return LegacyReadStatus::Failed;
    }
}

}  // namespace tessarin::win
