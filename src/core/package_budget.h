#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "core/options.h"
#include "platform/types.h"

namespace tessarin {

// An entry's clipboard package stream, shared by the list, the archive and whatever else holds
// the entry. Null when the entry has none; see holdsPackage for a package the budget released.
using SharedPackage = std::shared_ptr<const Bytes>;

// Whether the package is there to be restored: a package the budget released keeps its place in
// the entries that hold it but has no bytes left (a real package is never empty: 01 00 at least).
inline bool holdsPackage(const SharedPackage& package) { return package && !package->empty(); }

// The clipboard packages of the session's captures, oldest first, bounded together: a new
// package that would exceed the budget releases the oldest ones first, so the newest formatted
// copies keep their formatting. Releasing frees a package's bytes in place; every entry that
// holds it then behaves as an entry without a package, and no list has to be searched for them.
// Packages that their entries dropped (deleted rows) leave the count by themselves.
class PackageBudget {
public:
    PackageBudget() = default;
    PackageBudget(const PackageBudget&) = delete;
    PackageBudget& operator=(const PackageBudget&) = delete;

    // Keeps `stream` as a package within `budgetBytes`, releasing older packages as needed.
    // Null when the stream alone is larger than the budget.
    SharedPackage admit(Bytes stream, std::size_t budgetBytes);

    // Formats of captures that no package kept (over the per-copy limit), for the user to see.
    void noteOmittedFormats(int count) { omittedFormats_ += count; }

    std::size_t bytesHeld() const { return ledger_->bytesHeld; }
    int omittedFormats() const { return omittedFormats_; }
    int releasedPackages() const { return released_; }

private:
    struct Ledger {
        std::size_t bytesHeld = 0;
        std::size_t live = 0;
    };
    struct Held;
    void releaseOldest();
    void forgetDropped();

    std::shared_ptr<Ledger> ledger_ = std::make_shared<Ledger>();
    std::deque<std::weak_ptr<Held>> order_;  // oldest first; dropped ones are skipped
    int omittedFormats_ = 0;
    int released_ = 0;
};

// The bounds from the options in bytes; values of 0 or less keep no packages.
std::size_t packageBudgetBytes(const Options& options);
// The per-copy limit, never above the session budget (a package larger than the budget could
// not be kept anyway).
std::size_t packageCopyLimitBytes(const Options& options);

// The bounds and what they cost this session, in the user's words (the property dialog's
// clipboard page shows it): "剪切板格式包：每次最多 16 MB，本次会话共 256 MB；已省略 0 个格式，已释放 0 个旧格式包".
std::u16string packageBoundsText(const Options& options, const PackageBudget& budget);

}  // namespace tessarin
