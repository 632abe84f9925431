#pragma once
// "失败的宝贝": the items of the last job that are not in its package, each with its reason, and
// a button that puts the whole list on the clipboard.

#include "job/job_host.h"

#include <QDialog>
#include <QString>

#include <vector>

namespace caskwell {

// One line per item: number, offer id, title and reason, separated by tabs.
QString failedItemsText(const std::vector<ItemOutcome>& items);

class FailedItemsDialog : public QDialog {
    Q_OBJECT
public:
    FailedItemsDialog(const std::vector<ItemOutcome>& items, QWidget* parent = nullptr);
};

} // namespace caskwell
