#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "language/translator_actions.h"
#include "language/translator_view.h"
#include "platform/dialogs.h"
#include "win32/support/later.h"
#include "win32/support/unique_resource.h"
#include "win32/support/window_class.h"
#include "win32/windows/action_items.h"

namespace tessarin {
class Translator;
}  // namespace tessarin

namespace tessarin::win {

// The translator window "微软翻译" (TForm12): a tool bar, the source language list above the
// source box on the left and the target language list above the target box on the right, a
// status bar whose pop-up menu copies its text, and a menu bar. Kept on top of other windows;
// closing it hides it. The window itself is made the first time the logic reaches it. What it
// does is Translator's business.
class TranslatorWindow final : public TranslatorView {
public:
    // Control ids (automation and tests reach the controls by them). Every menu item and tool
    // button sends ActionBase + its TranslatorAction.
    static constexpr int SourceId = 1001, TargetId = 1002, SourceListId = 1003, TargetListId = 1004, StatusId = 1005,
                         ToolBarId = 1006;
    static constexpr int ActionBase = 2000;
    static constexpr wchar_t ClassName[] = L"TForm12";

    TranslatorWindow(Later<Translator> logic, Dialogs& dialogs);
    ~TranslatorWindow() override;
    TranslatorWindow(const TranslatorWindow&) = delete;
    TranslatorWindow& operator=(const TranslatorWindow&) = delete;
    // Null until the window has been made.
    HWND hwnd() const { return hwnd_; }

    // TranslatorView
    void show() override;
    void hide() override;
    bool minimised() const override;
    std::u16string text(TranslatorBox box) const override;
    void setText(TranslatorBox box, const std::u16string& text) override;
    std::u16string selection(TranslatorBox box) const override;
    std::optional<TranslatorBox> focusedBox() const override;
    void focus(TranslatorBox box) override;
    int languageIndex(TranslatorBox box) const override;
    void setLanguageIndexes(int source, int target) override;
    void setModeButtons(bool englishDown, bool chineseDown) override;
    std::u16string statusText() const override;
    void setStatusText(const std::u16string& text) override;
    void setBusy(bool busy) override;

private:
    friend TranslatorWindow* windowObject<TranslatorWindow>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<TranslatorWindow>(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK boxProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void make() const;
    void create();
    void createControls();
    void createMenus();
    void layout();
    HWND box(TranslatorBox which) const;

    Later<Translator> logic_;
    Dialogs& dialogs_;
    ActionItems actions_;
    HWND hwnd_ = nullptr;
    HWND source_ = nullptr, target_ = nullptr, sourceList_ = nullptr, targetList_ = nullptr, status_ = nullptr,
         toolBar_ = nullptr;
    UniqueFont uiFont_, boxFont_;
    UniqueMenu statusMenu_;
    bool placed_ = false;
    bool busy_ = false;
};

}  // namespace tessarin::win
