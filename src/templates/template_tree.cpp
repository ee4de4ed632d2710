#include "templates/template_tree.h"

#include <unordered_map>

namespace tessarin {

std::vector<PlacedRow> placeRows(const std::vector<TemplateRow>& rows) {
    const std::size_t n = rows.size();
    constexpr std::int32_t None = -1;
    // The row each parent number names (the first row of a number that occurs twice).
    std::unordered_map<std::int64_t, std::uint32_t> byId;
    byId.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) byId.emplace(rows[i].id, i);
    // parentRow[i]: the row that row i names as its parent; None for the root or a number that
    // names no row. The number 0 is always the root, even when a row carries it.
    std::vector<std::int32_t> parentRow(n, None);
    std::vector<bool> orphan(n, false);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (rows[i].pid == 0) continue;
        const auto it = byId.find(rows[i].pid);
        if (it == byId.end() || it->second == i) {
            orphan[i] = true;
            continue;
        }
        parentRow[i] = static_cast<std::int32_t>(it->second);
    }
    // Children lists in table order, as index ranges into one array.
    std::vector<std::uint32_t> childStart(n + 2, 0);
    auto slot = [&](std::uint32_t i) -> std::size_t {
        if (orphan[i]) return n + 1;  // no list: placed on their own below
        return parentRow[i] == None ? 0 : static_cast<std::size_t>(parentRow[i]) + 1;
    };
    for (std::uint32_t i = 0; i < n; ++i)
        if (!orphan[i]) ++childStart[slot(i) + 1];
    for (std::size_t s = 1; s < childStart.size(); ++s) childStart[s] += childStart[s - 1];
    std::vector<std::uint32_t> children(childStart.back());
    {
        std::vector<std::uint32_t> fill(childStart.begin(), childStart.end() - 1);
        for (std::uint32_t i = 0; i < n; ++i)
            if (!orphan[i]) children[fill[slot(i)]++] = i;
    }

    std::vector<PlacedRow> placed;
    placed.reserve(n);
    std::vector<bool> done(n, false);
    // Depth first from a list slot, without recursion (a deep chain must not exhaust the stack).
    struct Frame {
        std::size_t slot;
        std::uint32_t next;
        std::int32_t placedParent;
    };
    std::vector<Frame> stack;
    auto walk = [&](std::size_t startSlot, std::int32_t placedParent) {
        stack.push_back({startSlot, childStart[startSlot], placedParent});
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next == childStart[f.slot + 1]) {
                stack.pop_back();
                continue;
            }
            const std::uint32_t row = children[f.next++];
            if (done[row]) continue;  // a cycle closing on itself
            done[row] = true;
            placed.push_back({row, f.placedParent});
            stack.push_back({static_cast<std::size_t>(row) + 1, childStart[row + 1],
                             static_cast<std::int32_t>(placed.size() - 1)});
        }
    };
    auto placeUnderRoot = [&](std::uint32_t row) {
        done[row] = true;
        placed.push_back({row, None});
        walk(static_cast<std::size_t>(row) + 1, static_cast<std::int32_t>(placed.size() - 1));
    };

    walk(0, None);
    // What the root does not reach hangs under an orphan (its parent number names no row) or in a
    // parent cycle. Go up from each such row to the orphan at the top, or to the row at which the
    // cycle closes, and hang that under the root with everything below it.
    std::vector<std::uint32_t> seenOnClimb(n, 0);
    std::uint32_t climb = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (done[i]) continue;
        ++climb;
        std::uint32_t top = i;
        while (!orphan[top] && parentRow[top] != None) {
            seenOnClimb[top] = climb;
            const auto up = static_cast<std::uint32_t>(parentRow[top]);
            if (seenOnClimb[up] == climb) {
                top = up;
                break;
            }
            top = up;
        }
        placeUnderRoot(top);
    }
    return placed;
}

TemplateTree::TemplateTree() { clear(); }

void TemplateTree::clear() {
    nodes_.clear();
    count_ = 0;
    nodes_.push_back(Node{0, 0, std::u16string(kTemplateRootCaption)});
}

std::vector<NodeKey> TemplateTree::build(std::vector<TemplateRow> rows, const std::vector<PlacedRow>& placed) {
    std::vector<NodeKey> keys;
    keys.reserve(placed.size());
    nodes_.reserve(nodes_.size() + placed.size());
    for (const PlacedRow& p : placed) {
        TemplateRow& row = rows[p.row];
        const NodeKey parent = p.parent < 0 ? RootKey : keys[static_cast<std::size_t>(p.parent)];
        keys.push_back(add(parent, row.id, row.order, std::move(row.caption)));
    }
    return keys;
}

int TemplateTree::image(NodeKey key) const {
    if (key == RootKey) return template_image::Root;
    return hasChildren(key) ? template_image::Branch : template_image::Leaf;
}

NodeKey TemplateTree::newNode(std::int64_t id, std::int64_t order, std::u16string caption) {
    Node node;
    node.id = id;
    node.order = order;
    node.caption = std::move(caption);
    nodes_.push_back(std::move(node));
    ++count_;
    return static_cast<NodeKey>(nodes_.size() - 1);
}

void TemplateTree::linkLast(NodeKey key, NodeKey parent) {
    Node& n = nodes_[key];
    Node& p = nodes_[parent];
    n.parent = parent;
    n.next = NoNode;
    n.prev = p.last;
    if (p.last != NoNode) nodes_[p.last].next = key;
    else p.first = key;
    p.last = key;
}

void TemplateTree::linkBefore(NodeKey key, NodeKey sibling) {
    Node& n = nodes_[key];
    Node& s = nodes_[sibling];
    n.parent = s.parent;
    n.next = sibling;
    n.prev = s.prev;
    if (s.prev != NoNode) nodes_[s.prev].next = key;
    else nodes_[s.parent].first = key;
    s.prev = key;
}

void TemplateTree::unlink(NodeKey key) {
    Node& n = nodes_[key];
    Node& p = nodes_[n.parent];
    if (n.prev != NoNode) nodes_[n.prev].next = n.next;
    else p.first = n.next;
    if (n.next != NoNode) nodes_[n.next].prev = n.prev;
    else p.last = n.prev;
    n.parent = n.prev = n.next = NoNode;
}

NodeKey TemplateTree::add(NodeKey parent, std::int64_t id, std::int64_t order, std::u16string caption) {
    const NodeKey key = newNode(id, order, std::move(caption));
    linkLast(key, parent);
    return key;
}

std::vector<NodeKey> TemplateTree::subtree(NodeKey key) const {
    std::vector<NodeKey> out{key};
    // Pre-order through the sibling links: down to the first child, else on to the next sibling of
    // the nearest ancestor that has one, stopping at the node itself.
    NodeKey at = key;
    for (;;) {
        if (nodes_[at].first != NoNode) {
            at = nodes_[at].first;
        } else {
            while (at != key && nodes_[at].next == NoNode) at = nodes_[at].parent;
            if (at == key) break;
            at = nodes_[at].next;
        }
        out.push_back(at);
    }
    return out;
}

std::vector<std::int64_t> TemplateTree::remove(NodeKey key) {
    std::vector<std::int64_t> ids;
    if (key == RootKey || !alive(key)) return ids;
    const std::vector<NodeKey> keys = subtree(key);
    unlink(key);
    ids.reserve(keys.size());
    for (NodeKey k : keys) {
        Node& n = nodes_[k];
        ids.push_back(n.id);
        n.alive = false;
        n.inView = false;
        n.caption = {};
        --count_;
    }
    return ids;
}

void TemplateTree::moveUnder(NodeKey key, NodeKey parent) {
    unlink(key);
    // From the last child back to the first one that the table keeps before this node.
    NodeKey after = nodes_[parent].last;
    while (after != NoNode && nodes_[after].order > nodes_[key].order) after = nodes_[after].prev;
    if (after == NoNode && nodes_[parent].first != NoNode) {
        linkBefore(key, nodes_[parent].first);
    } else if (after == NoNode || nodes_[after].next == NoNode) {
        linkLast(key, parent);
    } else {
        linkBefore(key, nodes_[after].next);
    }
}

bool TemplateTree::within(NodeKey key, NodeKey ancestor) const {
    for (NodeKey at = key; at != NoNode; at = nodes_[at].parent)
        if (at == ancestor) return true;
    return false;
}

}  // namespace tessarin
