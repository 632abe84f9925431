#pragma once
// The collect tab "采集": the address row, the save-path row, the work list with the buttons
// beside it and the item count, and the operation log. The main window gives the controls
// their commands.

#include "job/item_list.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace caskwell {

class AddressBox;
class ItemListView;
class OperationLog;

class CollectTab : public QWidget {
    Q_OBJECT
public:
    CollectTab(ItemList& list, QWidget* parent = nullptr);

    // The controls a copy job disables while it runs, and the two it enables.
    void setJobControls(bool running);

    QLabel* addressLabel;
    AddressBox* addressBox;
    QPushButton* addToList;
    QLineEdit* savePath;
    QPushButton* changeSavePath;
    ItemListView* listView;
    QPushButton* deleteRows;
    QPushButton* clearList;
    QPushButton* importList;
    QPushButton* exportList;
    QPushButton* generate;
    QPushButton* pause;
    QPushButton* stop;
    QLabel* itemCount;
    OperationLog* log;
};

} // namespace caskwell
