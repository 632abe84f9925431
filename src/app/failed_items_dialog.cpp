/*
 * Lists the failed items, sorted by item number, in a four-column table, and puts the same rows on
 * the clipboard as tab-separated text. Both the table and the text are built from cells, so each
 * row and each line carry the same columns in the same order. The dialog sorts once and builds the
 * text when it is constructed, so every click copies that same snapshot.
 */
#include "app/failed_items_dialog.h"
#include "app/qt_text.h"

#include "app/app_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace caskwell {

namespace {

// Columns in the order of the captions in apptext::failedItemsColumns: number, reason, offer id,
// title.
QStringList cells(const ItemOutcome& item) {
    return {QString::number(item.itemNumber), qText(item.reason), qText(item.offerId),
            qText(item.title)};
}

} // namespace

std::vector<ItemOutcome> failedInListOrder(std::vector<ItemOutcome> items) {
    // The sort is stable, so items with the same number keep their arrival order: numbers 7, 2, 7′
    // become 2, 7, 7′.
    std::ranges::stable_sort(items, {}, &ItemOutcome::itemNumber);
    return items;
}

QString failedItemsText(const std::vector<ItemOutcome>& items) {
    QString text;
    for (const ItemOutcome& item : failedInListOrder(items))
        text += cells(item).join('\t') + '\n';
    return text;
}

FailedItemsDialog::FailedItemsDialog(const std::vector<ItemOutcome>& unordered, QWidget* parent)
    : QDialog(parent) {
    const std::vector<ItemOutcome> items = failedInListOrder(unordered);
    setObjectName("failedItemsDialog");
    setWindowTitle(QString::fromUtf8(apptext::failedItemsTitle));
    resize(640, 320);
    auto* layout = new QVBoxLayout(this);
    auto* table = new QTreeWidget(this);
    table->setObjectName("failedItemsTable");
    table->setRootIsDecorated(false);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList captions;
    for (const char* caption : apptext::failedItemsColumns)
        captions << QString::fromUtf8(caption);
    table->setHeaderLabels(captions);
    for (const ItemOutcome& item : items)
        table->addTopLevelItem(new QTreeWidgetItem(cells(item)));
    table->header()->setStretchLastSection(true);
    // The first three columns get fixed widths; the title column stretches to fill the rest.
    table->setColumnWidth(0, 50);
    table->setColumnWidth(1, 260);
    table->setColumnWidth(2, 110);
    layout->addWidget(table, 1);

    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(QString::fromUtf8(apptext::failedItemsCopy), this);
    copy->setObjectName("copyFailedItems");
    auto* close = new QPushButton(QString::fromUtf8(apptext::failedItemsClose), this);
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this,
            [text = failedItemsText(items)] { QApplication::clipboard()->setText(text); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace caskwell
