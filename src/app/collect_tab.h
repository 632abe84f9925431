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
class ProgressLine;

class CollectTab : public QWidget {
    Q_OBJECT
public:
    CollectTab(ItemList& list, QWidget* parent = nullptr);

    // What is under way decides which controls work: a copy job freezes the list and every
    // command that would change it or start other work; a collection does the same, lets the
    // save path be changed and offers only "停止" of the job buttons.
    enum class Activity { Idle, Copying, Collecting };
    void setActivity(Activity activity);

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
    ProgressLine* progress;
};

} // namespace caskwell
