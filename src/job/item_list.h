#pragma once
// The work list: the items the user collected, in order. Workers read rows by number and mark
// them done while the host shows the list, so every access is guarded; the list is frozen
// (no rows added or removed) while a job runs.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

struct ItemEntry {
    std::string title;   // "名称"
    std::string price;   // "价格": filled only by list and shop collection
    std::string address; // "宝贝地址"
    std::string offerId; // "ID": the marketplace offer id, the only field a job needs

    bool operator==(const ItemEntry&) const = default;
};

// An offer id is digits only, as the marketplace's are: any other text would be requested as part
// of an address and written into a row, so every way into the list refuses it.
bool isOfferId(std::string_view text);

class ItemList {
public:
    // Told after every change; called on the thread that made it, without the list's lock held.
    using Observer = std::function<void()>;

    void setObserver(Observer observer);

    std::size_t size() const;
    ItemEntry at(std::size_t row) const; // an empty entry for a row out of range
    std::vector<ItemEntry> entries() const;
    std::vector<bool> selection() const;

    void append(ItemEntry entry);
    void setSelected(std::size_t row, bool selected);
    void clearSelection();
    void clear();
    // Removes exactly the selected rows, whatever their titles; returns how many went.
    std::size_t removeSelected();
    // Removes every row whose offer id is empty; returns how many went.
    std::size_t removeEmptyIds();
    void assign(std::vector<ItemEntry> entries);

private:
    struct Row {
        ItemEntry entry;
        bool selected = false;
    };
    template <class Change> void change(Change&& apply);

    mutable std::mutex mutex_;
    std::vector<Row> rows_;
    Observer observer_;
};

} // namespace caskwell
