// Moving a node of the template tree by drag and drop.
#include "templates/templates.h"

namespace tessarin {

void Templates::dropOn(NodeKey target) {
    const NodeKey node = selected_;
    if (target == NoNode || !tree_.alive(target) || node == NoNode || !tree_.alive(node)) return;
    if (tree_.hasChildren(node) && c_.view.nodeExpanded(node)) {
        c_.dialogs.message(std::u16string(kCollapseBeforeMove));
        return;
    }
    // Onto the root, the node's own parent or itself: nothing to move.
    if (node == RootKey || target == tree_.parent(node) || target == node) return;
    if (tree_.within(target, node)) {
        c_.dialogs.message(std::u16string(kMoveIntoOwnBranch));
        return;
    }
    if (!storeUsable()) return;
    finishFill();
    const std::int64_t pid = target == RootKey ? 0 : tree_.id(target);
    if (write([&] { store_->move(tree_.id(node), pid); })) {
        // The branch moves as it is, with the open and closed state of its nodes.
        const NodeKey oldParent = tree_.parent(node);
        const std::vector<NodeKey> branch = tree_.subtree(node);
        std::vector<bool> open;
        open.reserve(branch.size());
        for (NodeKey k : branch) open.push_back(tree_.hasChildren(k) && c_.view.nodeExpanded(k));
        c_.view.removeNode(node);
        tree_.moveUnder(node, target);
        std::vector<TemplateViewNode> nodes;
        nodes.reserve(branch.size());
        for (std::size_t i = 0; i < branch.size(); ++i) nodes.push_back(viewNode(branch[i], open[i]));
        nodes.front().before = tree_.nextSibling(node);
        c_.view.insertNodes(nodes);
        updateImage(oldParent);
        updateImage(target);
        c_.view.expandNode(target, true, false);
        selected_ = node;
        c_.view.selectNode(node);
    }
    birdSound();
}

}  // namespace tessarin
