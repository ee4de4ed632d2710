#pragma once
// The template tree as the window shows it: the fixed root "我的目录" (number 0) and one node per
// row of the table, each under the node its parent number names. The tree is kept here, in
// memory, so that every operation finds its nodes directly (no walk over the whole tree, no
// query per node); the window's tree control is a picture of it.
#include <cstdint>
#include <string>
#include <vector>

namespace tessarin {

// A node of the tree, as the window's tree control knows it: an index that stays valid for the
// node's life (and is not reused while the tree lives).
using NodeKey = std::uint32_t;
inline constexpr NodeKey RootKey = 0;
inline constexpr NodeKey NoNode = 0xFFFFFFFFu;

inline constexpr std::u16string_view kTemplateRootCaption = u"我的目录";

// The tree images: the root; a node without children; a node with children; any node selected.
namespace template_image {
inline constexpr int Root = 0;
inline constexpr int Leaf = 1;
inline constexpr int Selected = 2;
inline constexpr int Branch = 3;
}  // namespace template_image

// One row of the table "Dir" as the tree needs it (the node data is read when it is shown).
struct TemplateRow {
    std::int64_t order = 0;  // the row's place in the table (rowid): siblings keep this order
    std::int64_t id = 0;
    std::int64_t pid = 0;
    std::u16string caption;
};

// Where each row goes: rows in pre-order (every parent before its children, children in table
// order), each with the index (into `rows`) of its parent, or -1 for the root. A row whose parent
// number names no row, and the rows of a parent cycle, hang under the root: every row is shown
// exactly once and nothing loops.
struct PlacedRow {
    std::uint32_t row;
    std::int32_t parent;
};
std::vector<PlacedRow> placeRows(const std::vector<TemplateRow>& rows);

class TemplateTree {
public:
    TemplateTree();

    // Only the root, with its caption.
    void clear();
    // Adds the rows where placeRows puts them; returns the keys in that (pre-)order.
    std::vector<NodeKey> build(std::vector<TemplateRow> rows, const std::vector<PlacedRow>& placed);

    bool alive(NodeKey key) const { return key < nodes_.size() && nodes_[key].alive; }
    std::int64_t id(NodeKey key) const { return nodes_[key].id; }
    std::int64_t order(NodeKey key) const { return nodes_[key].order; }
    const std::u16string& caption(NodeKey key) const { return nodes_[key].caption; }
    void setCaption(NodeKey key, std::u16string caption) { nodes_[key].caption = std::move(caption); }
    NodeKey parent(NodeKey key) const { return nodes_[key].parent; }
    NodeKey firstChild(NodeKey key) const { return nodes_[key].first; }
    NodeKey nextSibling(NodeKey key) const { return nodes_[key].next; }
    NodeKey previousSibling(NodeKey key) const { return nodes_[key].prev; }
    bool hasChildren(NodeKey key) const { return nodes_[key].first != NoNode; }
    int image(NodeKey key) const;
    // The number of nodes below the root.
    std::size_t size() const { return count_; }

    // A new node as the last child of `parent`.
    NodeKey add(NodeKey parent, std::int64_t id, std::int64_t order, std::u16string caption);
    // Takes the node and everything below it out; returns the row numbers of them all, the node's
    // own first.
    std::vector<std::int64_t> remove(NodeKey key);
    // Hangs the node (with everything below it) under `parent`, among its children by table
    // order (where a fill from the table would put it).
    void moveUnder(NodeKey key, NodeKey parent);
    // Whether `key` is `ancestor` or lies below it.
    bool within(NodeKey key, NodeKey ancestor) const;
    // The node and everything below it, in pre-order.
    std::vector<NodeKey> subtree(NodeKey key) const;

    // Whether the window's tree control holds the node (a fill adds the nodes in batches).
    bool inView(NodeKey key) const { return nodes_[key].inView; }
    void setInView(NodeKey key, bool shown) { nodes_[key].inView = shown; }

private:
    struct Node {
        std::int64_t id = 0;
        std::int64_t order = 0;
        std::u16string caption;
        NodeKey parent = NoNode, first = NoNode, last = NoNode, prev = NoNode, next = NoNode;
        bool alive = true;
        bool inView = false;
    };
    NodeKey newNode(std::int64_t id, std::int64_t order, std::u16string caption);
    void linkLast(NodeKey key, NodeKey parent);
    void linkBefore(NodeKey key, NodeKey sibling);
    void unlink(NodeKey key);

    std::vector<Node> nodes_;
    std::size_t count_ = 0;
};

}  // namespace tessarin
