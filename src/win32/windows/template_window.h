#pragma once
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "platform/dialogs.h"
#include "templates/template_actions.h"
#include "templates/template_view.h"
#include "win32/support/later.h"
#include "win32/support/unique_resource.h"
#include "win32/support/window_class.h"
#include "win32/windows/action_items.h"

namespace tessarin {
class Templates;
}  // namespace tessarin

namespace tessarin::win {

// The template window "分类模板": the tree "我的目录" on the left (labels editable in place, nodes
// moved by dragging), the name box and the data box on the right, the check box "始终显示数据"
// and three buttons below them, a tool bar, a menu bar, a pop-up menu on the tree and a status
// line. Kept on top of other windows; closing it hides it. Made the first time the logic reaches
// it. What it does is Templates' business.
class TemplateWindow final : public TemplateView {
public:
    // Control ids (automation and tests reach the controls by them). Every menu item, tool button
    // and button sends ActionBase + its TemplateAction.
    static constexpr int TreeId = 1001, NameId = 1002, DataId = 1003, DisplayCheckId = 1004, StatusId = 1005,
                         ToolBarId = 1006;
    static constexpr int ActionBase = 2000;
    static constexpr wchar_t ClassName[] = L"TessarinTemplateWindow";

    TemplateWindow(Later<Templates> logic, Dialogs& dialogs);
    ~TemplateWindow() override;
    TemplateWindow(const TemplateWindow&) = delete;
    TemplateWindow& operator=(const TemplateWindow&) = delete;
    // Null until the window has been made.
    HWND hwnd() const { return hwnd_; }

    // TemplateView
    void show() override;
    void hide() override;
    void clearTree() override;
    void insertNodes(std::span<const TemplateViewNode> nodes) override;
    void removeNode(NodeKey key) override;
    void setNodeCaption(NodeKey key, const std::u16string& caption) override;
    void setNodeImage(NodeKey key, int image) override;
    void selectNode(NodeKey key) override;
    void expandNode(NodeKey key, bool expand, bool all) override;
    bool nodeExpanded(NodeKey key) const override;
    void editNodeLabel(NodeKey key) override;
    std::u16string nameText() const override;
    void setNameText(const std::u16string& text) override;
    std::u16string dataText() const override;
    void setDataText(const std::u16string& text) override;
    void setDisplayCheck(bool checked) override;
    void setStatusText(const std::u16string& text) override;
    void setTreeFont(const FontChoice& font) override;
    void setDataFont(const FontChoice& font) override;
    std::optional<FontChoice> chooseFont(const FontChoice& preset) override;

private:
    friend TemplateWindow* windowObject<TemplateWindow>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<TemplateWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    // The window, made when the logic first reaches it.
    void made() const;
    void create();
    LRESULT onTreeNotify(NMHDR* header);
    void createControls();
    void createMenus();
    void createToolBar();
    void createImages();
    void layout();
    void showPopup(POINT screen);
    HTREEITEM item(NodeKey key) const;
    NodeKey keyOf(HTREEITEM item) const;
    HTREEITEM itemAt(POINT screen) const;
    void expandBranch(HTREEITEM item, bool expand);
    void dragTo(POINT screen);
    void endDrag(bool drop);

    Later<Templates> logic_;
    Dialogs& dialogs_;
    ActionItems actions_;
    HWND hwnd_ = nullptr;
    HWND tree_ = nullptr, name_ = nullptr, data_ = nullptr, check_ = nullptr, status_ = nullptr,
         toolBar_ = nullptr, tips_ = nullptr;
    std::vector<HWND> buttons_;
    UniqueFont uiFont_, treeFont_, dataFont_;
    UniqueImageList images_;
    UniqueMenu popup_;
    // The tree control's item of each node key.
    std::vector<HTREEITEM> items_;
    bool placed_ = false;
    bool dragging_ = false;
    HTREEITEM dropTarget_ = nullptr;
};

}  // namespace tessarin::win
