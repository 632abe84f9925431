#pragma once
// The list view of the work list: four columns over the ItemList, several rows selectable. The
// list's selection and the view's are one: the user's selection is written to the list (the copy
// job removes the selected rows), and rows a worker marks done show as selected. The list may
// change on any thread; the view follows on the GUI thread.

#include "job/item_list.h"

#include <QAbstractTableModel>
#include <QTreeView>

#include <atomic>
#include <vector>

namespace caskwell {

class ItemListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ItemListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Takes the rows as they stand now; rows appended at the end are inserted, anything else
    // resets the model.
    void setRows(std::vector<ItemEntry> rows);
    const std::vector<ItemEntry>& rows() const { return rows_; }

private:
    std::vector<ItemEntry> rows_;
};

class ItemListView : public QTreeView {
    Q_OBJECT
public:
    ItemListView(ItemList& list, QWidget* parent = nullptr);
    ~ItemListView() override;

    // The entry of the current row when it is selected; an empty entry otherwise.
    ItemEntry currentEntry() const;

    // Shows the list as it stands now, selection included.
    void refresh();

signals:
    void menuRequested(const QPoint& globalPosition);
    // The view has caught up with a change of the list.
    void listShown();

private:
    void takeUserSelection();

    ItemList& list_;
    ItemListModel model_;
    std::atomic<bool> refreshQueued_{false};
    bool showingList_ = false; // the selection is being set from the list, not by the user
};

} // namespace caskwell
