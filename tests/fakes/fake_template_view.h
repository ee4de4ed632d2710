/*
 * FakeTemplateView models the template tree as a map from node key to record, plus an ordered list
 * of root keys. Each record holds its parent key and the ordered keys of its children. insertNodes
 * and removeNode keep the map and the sibling lists consistent with each other. Every call that
 * names a key looks it up with map::at, so an unknown key throws std::out_of_range instead of
 * being created. The text boxes, font and status setters simply store values, and chooseFont
 * answers from a queue the test fills. captionsUnder and childNamed let a test read the tree back
 * by caption.
 */
#pragma once
// The template window as a tree of records: it keeps what a tree control keeps (parents, children
// in order, captions, images, open state) and the boxes, and records what it was asked.
#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "templates/template_view.h"

namespace tessarin::fakes {

class FakeTemplateView final : public TemplateView {
public:
    // parent is NoNode for a root; children keeps the display order among siblings.
    struct Item {
        NodeKey parent = NoNode;
        std::vector<NodeKey> children;
        std::u16string caption;
        int image = 0;
        int selectedImage = 0;
        bool expanded = false;
    };

    void show() override {
        visible = true;
        ++shows;
    }
    void hide() override {
        visible = false;
        ++hides;
    }
    void clearTree() override {
        items.clear();
        top.clear();
        ++clears;
    }
    // Nodes are handled in span order, so a node's parent must appear earlier in the same span or
    // in an earlier call. An unknown parent throws from at.
    void insertNodes(std::span<const TemplateViewNode> nodes) override {
        ++insertCalls;
        for (const TemplateViewNode& n : nodes) {
            Item item{n.parent, {}, n.caption, n.image, n.selectedImage, n.expanded};
            std::vector<NodeKey>& siblings = n.parent == NoNode ? top : items.at(n.parent).children;
            // If before is NoNode, or is not among the siblings, find yields end and the node is
            // appended. For example, siblings [A, C] plus B before C gives [A, B, C].
            const auto at = n.before == NoNode ? siblings.end() : std::find(siblings.begin(), siblings.end(), n.before);
            siblings.insert(at, n.key);
            // Reusing an existing key replaces its record, while its earlier place in a sibling
            // list stays.
            items[n.key] = std::move(item);
        }
    }
    // The node is first unlinked from its parent's child list, or from top for a root. drop then
    // erases it together with its whole subtree from the map.
    void removeNode(NodeKey key) override {
        const Item& item = items.at(key);
        std::vector<NodeKey>& siblings = item.parent == NoNode ? top : items.at(item.parent).children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), key));
        drop(key);
    }
    void setNodeCaption(NodeKey key, const std::u16string& caption) override { items.at(key).caption = caption; }
    void setNodeImage(NodeKey key, int image) override { items.at(key).image = image; }
    void selectNode(NodeKey key) override { selectedKey = key; }
    // With all set, the same state is pushed down to every descendant recursively. Without it,
    // only this node changes and its children keep their own state.
    void expandNode(NodeKey key, bool expand, bool all) override {
        items.at(key).expanded = expand;
        if (all)
            for (NodeKey child : items.at(key).children) expandNode(child, expand, true);
    }
    bool nodeExpanded(NodeKey key) const override { return items.at(key).expanded; }
    // Only records which node was asked to go into label editing; no caption changes here.
    void editNodeLabel(NodeKey key) override { editing = key; }

    std::u16string nameText() const override { return name; }
    void setNameText(const std::u16string& text) override { name = text; }
    std::u16string dataText() const override { return data; }
    void setDataText(const std::u16string& text) override { data = text; }
    void setDisplayCheck(bool checked) override { displayChecked = checked; }
    void setStatusText(const std::u16string& text) override { status = text; }
    void setTreeFont(const FontChoice& font) override { treeFont = font; }
    void setDataFont(const FontChoice& font) override { dataFont = font; }
    // Each preset is logged. Answers are taken from the front of the queue, and both an empty
    // queue and a queued nullopt mean the user cancelled.
    std::optional<FontChoice> chooseFont(const FontChoice& preset) override {
        fontPresets.push_back(preset);
        if (fontAnswers.empty()) return std::nullopt;
        auto a = fontAnswers.front();
        fontAnswers.pop_front();
        return a;
    }

    // The captions of a node's children, in order.
    std::vector<std::u16string> captionsUnder(NodeKey key) const {
        std::vector<std::u16string> out;
        for (NodeKey child : items.at(key).children) out.push_back(items.at(child).caption);
        return out;
    }
    // The child of `parent` with this caption (NoNode when there is none).
    NodeKey childNamed(NodeKey parent, std::u16string_view caption) const {
        for (NodeKey child : items.at(parent).children)
            if (items.at(child).caption == caption) return child;
        return NoNode;
    }

    std::map<NodeKey, Item> items;
    std::vector<NodeKey> top;
    bool visible = false;
    int shows = 0, hides = 0, clears = 0, insertCalls = 0;
    // Neither clearTree nor removeNode resets this, so it can keep naming a node that is gone.
    NodeKey selectedKey = NoNode;
    NodeKey editing = NoNode;
    std::u16string name, data, status;
    bool displayChecked = false;
    FontChoice treeFont, dataFont;
    std::vector<FontChoice> fontPresets;
    std::deque<std::optional<FontChoice>> fontAnswers;

private:
    // Children are dropped before the node itself. std::map::erase invalidates only the erased
    // element, so the children vector being looped over stays valid while the descendants are
    // removed.
    void drop(NodeKey key) {
        for (NodeKey child : items.at(key).children) drop(child);
        items.erase(key);
    }
};

}  // namespace tessarin::fakes
