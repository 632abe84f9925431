/*
 * Builds the collect tab's widgets in one vertical layout. It holds a grid for the address and
 * save-path rows, the item list beside a column of command buttons and the item count, a tabbed
 * operation log, and the progress line. Each control that other code reaches gets an object name.
 * The constructor ends by putting the controls in the idle state, and setActivity is where this
 * file enables or disables the command buttons.
 */
#include "app/collect_tab.h"
#include "app/qt_text.h"

#include "app/address_box.h"
#include "app/app_texts.h"
#include "app/item_list_view.h"
#include "app/operation_log.h"
#include "app/progress_line.h"
#include "collect/collect_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace caskwell {

namespace {

// Makes a push button with a UTF-8 caption and an object name, parented to the tab.
QPushButton* button(const char* caption, const char* name, QWidget* parent) {
    auto* made = new QPushButton(QString::fromUtf8(caption), parent);
    made->setObjectName(name);
    return made;
}

} // namespace

CollectTab::CollectTab(ItemList& list, QWidget* parent) : QWidget(parent) {
    // Tight margins, so that the window's first size leaves the log room for more lines.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 2);
    layout->setSpacing(4);
    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(4);
    addressLabel = new QLabel(QString::fromUtf8(apptext::addressLabel), this);
    addressLabel->setObjectName("addressLabel");
    addressBox = new AddressBox(this);
    addressBox->setObjectName("addressBox");
    // The address box starts out showing the collector's placeholder text rather than being empty.
    addressBox->setText(qText(collecttext::singleItemPlaceholder));
    addToList = button(apptext::addToList, "addToList", this);
    rows->addWidget(addressLabel, 0, 0);
    rows->addWidget(addressBox, 0, 1);
    rows->addWidget(addToList, 0, 2);

    // The save-path box likewise starts with its placeholder text until a path is chosen.
    savePath = new QLineEdit(qText(apptext::savePathPlaceholder), this);
    savePath->setObjectName("savePath");
    changeSavePath = button(apptext::changeSavePath, "changeSavePath", this);
    rows->addWidget(new QLabel(QString::fromUtf8(apptext::savePathLabel), this), 1, 0);
    rows->addWidget(savePath, 1, 1);
    rows->addWidget(changeSavePath, 1, 2);
    layout->addLayout(rows);

    auto* listRow = new QHBoxLayout;
    listView = new ItemListView(list, this);
    listView->setObjectName("itemList");
    // Stretch 1 gives the list all the spare width; the button column keeps its natural width.
    listRow->addWidget(listView, 1);
    auto* buttons = new QVBoxLayout;
    deleteRows = button(apptext::deleteRows, "deleteRows", this);
    clearList = button(apptext::clearList, "clearList", this);
    importList = button(apptext::importList, "importList", this);
    exportList = button(apptext::exportList, "exportList", this);
    generate = button(apptext::generate, "generate", this);
    pause = button(apptext::pauseCaption, "pause", this);
    stop = button(apptext::stop, "stop", this);
    // Close together, so that the list needs less height and the log gets more lines.
    buttons->setSpacing(2);
    for (QPushButton* each : {deleteRows, clearList, importList, exportList, generate, pause, stop})
        buttons->addWidget(each);
    // The stretch pushes the item count to the bottom of the button column.
    buttons->addStretch();
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QString::fromUtf8(apptext::itemCountLabel), this));
    itemCount = new QLabel(QStringLiteral("0"), this);
    itemCount->setObjectName("itemCount");
    countRow->addWidget(itemCount, 1);
    buttons->addLayout(countRow);
    listRow->addLayout(buttons);
    // Stretch factors of 3 here and 2 for the log split extra height 3:2, so from 100 spare pixels
    // the list gets 60 and the log 40.
    layout->addLayout(listRow, 3);

    auto* logTabs = new QTabWidget(this);
    logTabs->setDocumentMode(true);
    // The log is parented to the tab widget, whose only page it becomes.
    log = new OperationLog(logTabs);
    log->setObjectName("operationLog");
    logTabs->addTab(log, QString::fromUtf8(apptext::logTab));
    // A larger window shares its height between the list and the log.
    layout->addWidget(logTabs, 2);
    progress = new ProgressLine(this);
    progress->setObjectName("progressLine");
    layout->addWidget(progress);

    // Starting in the idle state means every control starts out enabled by the same rules that
    // later changes use.
    setActivity(Activity::Idle);
}

void CollectTab::setActivity(Activity activity) {
    const bool idle = activity == Activity::Idle;
    for (QWidget* control : std::initializer_list<QWidget*>{generate, addToList, importList,
                                                            listView, deleteRows, clearList})
        control->setEnabled(idle);
    // The save path stays changeable while idle or collecting; only a copy job locks it.
    changeSavePath->setEnabled(activity != Activity::Copying);
    // Pause works only during a copy, while stop works during either a copy or a collection.
    pause->setEnabled(activity == Activity::Copying);
    stop->setEnabled(!idle);
}

} // namespace caskwell
