/*
 * A table model holds a copy of the ItemList's entries as string columns, and a tree view shows it
 * while keeping the list's per-row selection flags and its own selection matched in both
 * directions. Changes to the list reach the view through an observer that queues at most one
 * pending refresh onto the GUI thread. refresh copies entries and selection in, while selection
 * changes made by the user are written back row by row. The showingList_ flag tells the two
 * directions apart, so a refresh never writes its own selection back to the list.
 */
#include "app/item_list_view.h"

#include "app/app_texts.h"

#include <QHeaderView>

#include <algorithm>
#include <iterator>

namespace caskwell {

namespace {

// The column "宝贝地址".
constexpr int addressColumn = 2;

} // namespace

ItemListModel::ItemListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ItemListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ItemListModel::columnCount(const QModelIndex& parent) const {
    // The column count follows the caption table, so data and headerData stay within it.
    return parent.isValid() ? 0 : static_cast<int>(std::size(apptext::columnCaptions));
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
    // Only display text is given; a row beyond the copy gives an empty value.
    if (role != Qt::DisplayRole || !index.isValid() ||
        index.row() >= static_cast<int>(rows_.size()))
        return {};
    const ItemEntry& entry = rows_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case 0:
        return QString::fromStdString(entry.title);
    case 1:
        return QString::fromStdString(entry.price);
    case 2:
        return QString::fromStdString(entry.address);
    case 3:
        return QString::fromStdString(entry.offerId);
    default:
        return {};
    }
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return QString::fromUtf8(apptext::columnCaptions[section]);
}

void ItemListModel::setRows(std::vector<ItemEntry> rows) {
    // Identical rows change nothing, so the view keeps its selection and scroll position.
    if (rows == rows_)
        return;
    // It counts as an append only when the new vector is longer and starts with every old row
    // unchanged. For example, 3 old rows and 5 new ones with the same first 3 insert rows 3 to 4;
    // a shorter or altered vector resets the model.
    const bool appended =
        rows.size() > rows_.size() && std::equal(rows_.begin(), rows_.end(), rows.begin());
    if (appended) {
        beginInsertRows({}, static_cast<int>(rows_.size()), static_cast<int>(rows.size()) - 1);
        rows_ = std::move(rows);
        endInsertRows();
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

ItemListView::ItemListView(ItemList& list, QWidget* parent) : QTreeView(parent), list_(list) {
    setModel(&model_);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setContextMenuPolicy(Qt::CustomContextMenu);
    header()->setStretchLastSection(false);
    // Column widths come from a width table indexed like the captions.
    for (int column = 0; column < model_.columnCount(); ++column)
        setColumnWidth(column, apptext::columnWidths[column]);
    // A larger window gives its room to the addresses.
    header()->setSectionResizeMode(addressColumn, QHeaderView::Stretch);
    // The stretched column never shrinks below its starting width.
    header()->setMinimumSectionSize(apptext::columnWidths[addressColumn]);

    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // The position is the viewport's, below the column headers.
        emit menuRequested(viewport()->mapToGlobal(position));
    });
    // Each selection change, by the user or by refresh, goes through takeUserSelection, which
    // skips the latter.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { takeUserSelection(); });

    // Called on whichever thread changed the list; the view catches up once on the GUI thread.
    list_.setObserver([this] {
        // exchange returns the previous value. The first change after a refresh queues one call,
        // and later ones are absorbed until it runs.
        if (!refreshQueued_.exchange(true))
            QMetaObject::invokeMethod(this, &ItemListView::refresh, Qt::QueuedConnection);
    });
    refresh();
}

ItemListView::~ItemListView() {
    // Removing the observer stops the list from queueing calls to a destroyed view.
    list_.setObserver(nullptr);
}

void ItemListView::refresh() {
    // The flag is cleared before the list is read, so a change arriving during the read queues
    // another refresh.
    refreshQueued_ = false;
    // A reset of the model clears the view's selection; that is no choice of the user's.
    showingList_ = true;
    model_.setRows(list_.entries());
    showingList_ = false;
    // When the selection vector is shorter than the entries, the rows past its end count as
    // unselected.
    const std::vector<bool> selected = list_.selection();

    QItemSelection selection;
    bool same = true;
    // Whole-row ranges are built while comparing each row with the view's current selection.
    for (int row = 0; row < model_.rowCount(); ++row) {
        const std::size_t index = static_cast<std::size_t>(row);
        const bool rowSelected = index < selected.size() && selected[index];
        if (rowSelected)
            selection.select(model_.index(row, 0), model_.index(row, model_.columnCount() - 1));
        same = same && rowSelected == selectionModel()->isRowSelected(row);
    }
    // The selection model is touched only when the two differ, which avoids needless
    // selectionChanged signals.
    if (!same) {
        showingList_ = true;
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        showingList_ = false;
    }
    emit listShown();
}

void ItemListView::takeUserSelection() {
    if (showingList_)
        return;
    // Only flags that differ are written; rows past the end of the list's selection vector are
    // skipped.
    const std::vector<bool> before = list_.selection();
    for (int row = 0; row < model_.rowCount(); ++row) {
        const bool selected = selectionModel()->isRowSelected(row);
        const std::size_t index = static_cast<std::size_t>(row);
        if (index < before.size() && before[index] != selected)
            list_.setSelected(index, selected);
    }
}

ItemEntry ItemListView::currentEntry() const {
    const QModelIndex current = selectionModel()->currentIndex();
    // The current row must also be selected; for example, after a Ctrl-click deselects it, an
    // empty entry is returned.
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row()))
        return {};
    return model_.rows()[static_cast<std::size_t>(current.row())];
}

} // namespace caskwell
