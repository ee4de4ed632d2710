// The template tree's fill: a worker reads the table, then the tree control gets the nodes a
// batch per timer tick, so that the window answers the user while a large tree comes in.
#include "templates/templates.h"

#include <algorithm>

namespace tessarin {

// Fills the template tree in two stages so the window keeps answering: a background worker reads
// the table and places its rows into a FillResult, and the loop thread builds the tree model from
// it and then hands nodes to the tree control a batch per timer tick. fillGeneration_ ties each
// worker result to the fill that started it, so a newer refill or a finishFill makes an older
// result be dropped. finishFill ends a fill at once by reading on the calling thread and flushing
// the whole queue, so shape-changing edits always see a complete tree.
struct Templates::FillResult {
    std::vector<TemplateRow> rows;
    std::vector<PlacedRow> placed;
    std::optional<TemplateStoreError> error;
};

void Templates::refill() {
    // Any worker result still in flight now carries an old generation and is dropped when it
    // arrives.
    ++fillGeneration_;
    fillTimer_->stop();
    viewQueue_.clear();
    viewPos_ = 0;
    selected_ = NoNode;
    tree_.clear();
    c_.view.clearTree();
    // The root goes in first, open and marked as in view, so that feedView skips it when it meets
    // it in the queue.
    const TemplateViewNode root = viewNode(RootKey, true);
    c_.view.insertNodes({&root, 1});
    tree_.setInView(RootKey, true);
    // Without an open store the tree stays at the bare root.
    if (!store_) return;

    reading_ = true;
    auto result = std::make_shared<FillResult>();
    // Only a weak reference is captured; it expires once the Templates object and its alive_ are
    // destroyed.
    const std::weak_ptr<int> alive = alive_;
    const std::uint64_t generation = fillGeneration_;
    c_.background.run(
        [result, file = store_->file()] {
            // On the worker: nothing here touches the window or the logic.
            try {
                result->rows = TemplateStore::readRows(file);
                result->placed = placeRows(result->rows);
            } catch (const TemplateStoreError& e) {
                result->error = e;
            }
        },
        [this, alive, generation, result] {
            // Drops the result if the object is gone or a newer fill or finishFill has started
            // since.
            if (alive.expired() || generation != fillGeneration_) return;
            fillArrived(*result);
        });
}

void Templates::fillArrived(FillResult& result) {
    reading_ = false;
    if (result.error) {
        c_.view.setStatusText(databaseMessage(*result.error));
        c_.dialogs.message(databaseMessage(*result.error), u"出错");
        return;
    }
    viewQueue_ = tree_.build(std::move(result.rows), result.placed);
    viewPos_ = 0;
    // The first batch goes in at once; the timer runs only while nodes remain, e.g. 3500 nodes
    // leave 2500 for the ticks.
    if (feedView(FillBatch)) fillTimer_->start();
}

void Templates::fillTick() {
    const std::int64_t start = c_.loop.nowMs();
    // Batches follow each other until the queue is empty or 25 ms of this tick are spent; the
    // timer keeps running for the rest.
    while (feedView(FillBatch)) {
        if (c_.loop.nowMs() - start >= FillSliceMs) return;
    }
    fillTimer_->stop();
}

bool Templates::feedView(std::size_t limit) {
    std::vector<TemplateViewNode> batch;
    batch.reserve(std::min(limit, viewQueue_.size() - viewPos_));
    while (viewPos_ < viewQueue_.size() && batch.size() < limit) {
        const NodeKey key = viewQueue_[viewPos_++];
        // Keys removed meanwhile, or already in the control such as the root, are passed over but
        // still consume queue positions.
        if (!tree_.alive(key) || tree_.inView(key)) continue;
        batch.push_back(viewNode(key, true));
        tree_.setInView(key, true);
    }
    if (!batch.empty()) c_.view.insertNodes(batch);
    const bool more = viewPos_ < viewQueue_.size();
    if (!more) {
        viewQueue_.clear();
        // Releases the queue's memory once every node is in the control.
        viewQueue_.shrink_to_fit();
        viewPos_ = 0;
    }
    return more;
}

void Templates::finishFill() {
    if (reading_ && store_) {
        // The operation cannot wait for the worker: read here, and let the worker's rows go.
        ++fillGeneration_;
        auto result = std::make_shared<FillResult>();
        try {
            result->rows = TemplateStore::readRows(store_->file());
            result->placed = placeRows(result->rows);
        } catch (const TemplateStoreError& e) {
            result->error = e;
        }
        fillArrived(*result);
    }
    // The limit covers all that remains, so the queue is drained and feedView returns false.
    while (feedView(viewQueue_.size())) {
    }
    fillTimer_->stop();
}

TemplateViewNode Templates::viewNode(NodeKey key, bool expanded) const {
    TemplateViewNode node;
    node.key = key;
    node.parent = tree_.parent(key);
    node.caption = tree_.caption(key);
    node.image = tree_.image(key);
    node.selectedImage = key == RootKey ? template_image::Root : template_image::Selected;
    node.expanded = expanded;
    return node;
}

void Templates::updateImage(NodeKey key) {
    // Only nodes already in the control get a new image; NoNode and nodes still queued are
    // skipped.
    if (key != NoNode && tree_.inView(key)) c_.view.setNodeImage(key, tree_.image(key));
}

}  // namespace tessarin
