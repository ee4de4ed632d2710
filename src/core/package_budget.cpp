#include "core/package_budget.h"

#include <algorithm>

#include "base/text.h"

namespace tessarin {

// A package's bytes with the ledger they are counted in. The ledger is shared, so a package that
// outlives the budget (held by a test or a late copy) still leaves it safely.
struct PackageBudget::Held {
    Bytes bytes;
    std::weak_ptr<Ledger> ledger;

    Held(Bytes stream, const std::shared_ptr<Ledger>& l) : bytes(std::move(stream)), ledger(l) {
        l->bytesHeld += bytes.size();
        ++l->live;
    }
    ~Held() {
        if (auto l = ledger.lock()) {
            l->bytesHeld -= bytes.size();
            --l->live;
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

SharedPackage PackageBudget::admit(Bytes stream, std::size_t budgetBytes) {
    if (stream.size() > budgetBytes) return nullptr;
    while (ledger_->bytesHeld + stream.size() > budgetBytes && !order_.empty()) releaseOldest();
    forgetDropped();
    auto held = std::make_shared<Held>(std::move(stream), ledger_);
    order_.push_back(held);
    // The entries see the bytes only; the holder keeps them counted for as long as any entry
    // holds the package.
    return SharedPackage(held, &held->bytes);
}

void PackageBudget::releaseOldest() {
    const std::shared_ptr<Held> oldest = order_.front().lock();
    order_.pop_front();
    if (!oldest || oldest->bytes.empty()) return;  // dropped with its entries, or released
    ledger_->bytesHeld -= oldest->bytes.size();
    Bytes().swap(oldest->bytes);  // frees the memory, not just the size
    ++released_;
}

void PackageBudget::forgetDropped() {
    while (!order_.empty() && order_.front().expired()) order_.pop_front();
    // Deleted entries leave holes anywhere in the order; sweep them out once they outnumber the
    // live packages, so the order stays proportional to what is held.
    if (order_.size() > 2 * ledger_->live + 64)
        order_.erase(std::remove_if(order_.begin(), order_.end(), [](const auto& w) { return w.expired(); }),
                     order_.end());
}

namespace {

constexpr std::size_t Megabyte = 1024 * 1024;

std::size_t megabytes(int mb) { return mb > 0 ? static_cast<std::size_t>(mb) * Megabyte : 0; }

}  // namespace

std::size_t packageBudgetBytes(const Options& options) { return megabytes(options.packageBudgetMb); }

std::size_t packageCopyLimitBytes(const Options& options) {
    return std::min(megabytes(options.packageCopyLimitMb), packageBudgetBytes(options));
}

std::u16string packageBoundsText(const Options& options, const PackageBudget& budget) {
    return u"剪切板格式包：每次最多 " + toU16(std::max(options.packageCopyLimitMb, 0)) + u" MB，本次会话共 " +
           toU16(std::max(options.packageBudgetMb, 0)) + u" MB；已省略 " + toU16(budget.omittedFormats()) +
           u" 个格式，已释放 " + toU16(budget.releasedPackages()) + u" 个旧格式包";
}

}  // namespace tessarin
