#pragma once
// "失败的宝贝": the items of the last job that are not in its package, each with its reason, and
// a button that puts the whole list on the clipboard.

#include "job/job_host.h"

#include <QDialog>
#include <QString>

#include <vector>

namespace caskwell {

// The failed items in list order, whatever order they ended in.
std::vector<ItemOutcome> failedInListOrder(std::vector<ItemOutcome> items);

// One line per item: number, reason, offer id and title, separated by tabs, in list order.
QString failedItemsText(const std::vector<ItemOutcome>& items);

class FailedItemsDialog : public QDialog {
    Q_OBJECT
public:
    FailedItemsDialog(const std::vector<ItemOutcome>& items, QWidget* parent = nullptr);
};

} // namespace caskwell
