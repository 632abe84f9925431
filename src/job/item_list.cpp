/*
 * Implements the guarded work list. Reads copy rows out under the mutex, so callers never hold
 * references into the vector. Every edit goes through change(), which applies it and copies the
 * observer under the lock, then calls that copy after releasing it; an observer that reads the
 * list again therefore does not block on the non-recursive mutex.
 */
#include "job/item_list.h"

#include "text/numbers.h"

#include <algorithm>

namespace caskwell {

bool isOfferId(std::string_view text) {
    return isDigits(text);
}

template <class Change> void ItemList::change(Change&& apply) {
    Observer observer;
    {
        std::lock_guard lock(mutex_);
        apply();
        // Copying the observer while locked keeps a concurrent setObserver from replacing it
        // during the call.
        observer = observer_;
    }
    if (observer)
        observer();
}

void ItemList::setObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

std::size_t ItemList::size() const {
    std::lock_guard lock(mutex_);
    return rows_.size();
}

ItemEntry ItemList::at(std::size_t row) const {
    std::lock_guard lock(mutex_);
    return row < rows_.size() ? rows_[row].entry : ItemEntry{};
}

std::vector<ItemEntry> ItemList::entries() const {
    std::lock_guard lock(mutex_);
    std::vector<ItemEntry> out;
    out.reserve(rows_.size());
    for (const Row& r : rows_)
        out.push_back(r.entry);
    return out;
}

std::vector<bool> ItemList::selection() const {
    std::lock_guard lock(mutex_);
    std::vector<bool> out;
    out.reserve(rows_.size());
    for (const Row& r : rows_)
        out.push_back(r.selected);
    return out;
}

void ItemList::append(ItemEntry entry) {
    // New rows start unselected.
    change([&] { rows_.push_back({std::move(entry), false}); });
}

void ItemList::setSelected(std::size_t row, bool selected) {
    change([&] {
        if (row < rows_.size())
            rows_[row].selected = selected;
    });
}

void ItemList::clearSelection() {
    change([&] {
        for (Row& r : rows_)
            r.selected = false;
    });
}

void ItemList::clear() {
    change([&] { rows_.clear(); });
}

std::size_t ItemList::removeSelected() {
    std::size_t removed = 0;
    change([&] {
        // std::erase_if returns how many rows went and keeps the remaining rows in their order, so
        // later row numbers shift down.
        removed =
            static_cast<std::size_t>(std::erase_if(rows_, [](const Row& r) { return r.selected; }));
    });
    return removed;
}

std::size_t ItemList::removeEmptyIds() {
    std::size_t removed = 0;
    change([&] {
        removed = static_cast<std::size_t>(
            std::erase_if(rows_, [](const Row& r) { return r.entry.offerId.empty(); }));
    });
    return removed;
}

void ItemList::assign(std::vector<ItemEntry> entries) {
    change([&] {
        // Assigning drops every old selection; each moved-in entry starts unselected.
        rows_.clear();
        rows_.reserve(entries.size());
        for (ItemEntry& e : entries)
            rows_.push_back({std::move(e), false});
    });
}

} // namespace caskwell
