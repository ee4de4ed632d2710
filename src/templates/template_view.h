#pragma once
// What the template logic asks of the template window "分类模板". The window keeps a tree control
// whose items carry the logic's node keys, the name box, the data box, the display check box and
// a status line.
#include <optional>
#include <span>
#include <string>

#include "templates/template_tree.h"

namespace tessarin {

// A node for the tree control: appended as the last child of its parent (the root has no
// parent and comes first).
struct TemplateViewNode {
    NodeKey key = NoNode;
    NodeKey parent = NoNode;
    NodeKey before = NoNode;  // NoNode: the last child; otherwise inserted before this sibling
    std::u16string caption;
    int image = 0;
    int selectedImage = 0;
    bool expanded = false;    // shown open once it has children
};

// A font as the settings keep it: a face and a size in points.
struct FontChoice {
    std::u16string face;
    int size = 0;
    bool operator==(const FontChoice&) const = default;
};

class TemplateView {
public:
    TemplateView() = default;
    TemplateView(const TemplateView&) = delete;
    TemplateView& operator=(const TemplateView&) = delete;
    virtual ~TemplateView() = default;

    // The window: shown on top of other windows and in front (centred the first time), or hidden.
    virtual void show() = 0;
    virtual void hide() = 0;

    // The tree control.
    virtual void clearTree() = 0;
    // Adds the nodes in order (a parent before its children).
    virtual void insertNodes(std::span<const TemplateViewNode> nodes) = 0;
    // Removes the node and everything below it.
    virtual void removeNode(NodeKey key) = 0;
    virtual void setNodeCaption(NodeKey key, const std::u16string& caption) = 0;
    virtual void setNodeImage(NodeKey key, int image) = 0;
    virtual void selectNode(NodeKey key) = 0;
    // Opens or closes the node, and with `all` everything below it.
    virtual void expandNode(NodeKey key, bool expand, bool all) = 0;
    virtual bool nodeExpanded(NodeKey key) const = 0;
    // Starts editing the node's label in place; the window reports the end (labelEdited).
    virtual void editNodeLabel(NodeKey key) = 0;

    // The name box, the data box, the display check box and the status line.
    virtual std::u16string nameText() const = 0;
    virtual void setNameText(const std::u16string& text) = 0;
    virtual std::u16string dataText() const = 0;
    virtual void setDataText(const std::u16string& text) = 0;
    virtual void setDisplayCheck(bool checked) = 0;
    virtual void setStatusText(const std::u16string& text) = 0;

    // Fonts of the tree and of the data box; the font dialog preset with a font (nothing: Cancel).
    virtual void setTreeFont(const FontChoice& font) = 0;
    virtual void setDataFont(const FontChoice& font) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice& preset) = 0;
};

}  // namespace tessarin
