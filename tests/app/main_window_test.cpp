// The main window's own commands: the tool bar and mode switch, the address box, list files, the
// list menu, the save path, and leaving the program.
#include "app/address_box.h"
#include "app/banner.h"
#include "app/header_tool_bar.h"
#include "app/item_list_view.h"
#include "app/operation_log.h"
#include "app/save_path.h"
#include "app/spreadsheet_export.h"
#include "bytes/zip_member.h"
#include "url_recorder.h"
#include "window_fixture.h"
#include "window_test_support.h"
#include "xdg_open_stand_in.h"

#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace caskwell::testing {

namespace {

// Clicks the centre of the rectangle itemRect reports. The items used below are 1 start page, 2
// single, 3 list, 4 shop, 5 settings, 6 help and 7 exit.
void clickToolBar(HeaderToolBar& bar, int item) {
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.itemRect(item).center());
}

// Picks `path` in the next file dialog.
void chooseInFileDialog(const QString& path) {
    // Acts on the next file dialog, so it must be called before the click that opens one.
    whenModal("fileDialog", [path](QWidget& window) {
        auto& dialog = static_cast<QFileDialog&>(window);
        // Typed, as a user would: the dialog may not have read the folder yet.
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(path);
        // Closes the dialog as accepted, so the command goes on with the typed path.
        static_cast<QDialog&>(dialog).done(QDialog::Accepted);
    });
}

// Records the text and title of the next message box and closes it.
struct SeenMessage {
    QString text;
    QString title;
};
// `seen` is captured by reference, so the caller's variable must outlive the box; each caller
// keeps it on its stack across the click.
void closeNextMessage(SeenMessage& seen) {
    whenModal("messageBox", [&seen](QWidget& box) {
        seen = {box.findChild<QLabel*>("qt_msgbox_label")->text(), box.windowTitle()};
        clickButton(box, u("确定"));
    });
}

// Answers the next "确定"/"取消" question with `caption`.
void answerNextQuestion(const char* caption) {
    // `caption` must match the button's text exactly.
    whenModal("question", [caption](QWidget& box) { clickButton(box, u(caption)); });
}

// Runs `action` on the next popup menu once it shows.
void whenMenu(std::function<void(QMenu&)> act) {
    // Polls every 20 ms for an active popup. The timer stops only once a menu is found, so `act`
    // runs at most once, and polling goes on until a popup appears.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer->stop();
        // deleteLater rather than delete, because the timer is still running its own timeout
        // handler.
        timer->deleteLater();
        act(*menu);
    });
    timer->start();
}

// Opens the list menu, notes its items (separators as "-") and chooses `caption`.
QStringList chooseFromListMenu(ItemListView& view, const char* caption) {
    QStringList shown;
    // The captions are read before any action fires, so `shown` lists the whole menu even when the
    // chosen action changes the list.
    whenMenu([&shown, caption](QMenu& menu) {
        for (QAction* action : menu.actions())
            shown << (action->isSeparator() ? u("-") : action->text());
        for (QAction* action : menu.actions())
            if (action->text() == u(caption)) {
                action->trigger();
                // Only the first action with a matching caption fires.
                break;
            }
        menu.close();
    });
    // Opens the menu as a right click at (10, 10) would. `shown` is read after the emit returns,
    // so the menu must have been shown and handled within this call.
    emit view.customContextMenuRequested(QPoint(10, 10));
    return shown;
}

// Three of the four rows share the title 连衣裙 and one has an empty price. The deletion test uses
// this to show that rows go by position, not by title.
std::vector<ItemEntry> sampleRows() {
    return {{"连衣裙", "12.50", "http://detail.example/offer/1.html", "1"},
            {"连衣裙", "", "http://detail.example/offer/2.html", "2"},
            {"T恤", "9.9", "http://detail.example/offer/3.html", "3"},
            {"连衣裙", "30", "http://detail.example/offer/4.html", "4"}};
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Checks the state of a fresh window: titles, tabs, list columns, placeholder texts and which
    // buttons are on.
    void startsWithItsCaptionsAndAnEmptyList() {
        WindowFixture f;
        QCOMPARE(f.window->windowTitle(), u("Caskwell V2.22"));
        QCOMPARE(f.find<QLabel>("versionText").text(), u("版本号：V2.22"));
        auto& tabs = f.find<QTabWidget>("mainTabs");
        QCOMPARE(tabs.count(), 4);
        const QStringList captions{u("开始"), u("采集"), u("配置"), u("帮助")};
        for (int i = 0; i < tabs.count(); ++i)
            QCOMPARE(tabs.tabText(i), captions[i]);
        QCOMPARE(tabs.currentIndex(), 0);

        auto& list = f.find<ItemListView>("itemList");
        const QStringList columns{u("名称"), u("价格"), u("宝贝地址"), u("ID")};
        // Width of each column, in the same order as `columns`.
        const int widths[] = {500, 100, 50, 100};
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(list.model()->headerData(column, Qt::Horizontal).toString(), columns[column]);
            QCOMPARE(list.columnWidth(column), widths[column]);
        }
        QCOMPARE(list.selectionMode(), QAbstractItemView::ExtendedSelection);

        QCOMPARE(f.find<QLabel>("itemCount").text(), u("0"));
        QCOMPARE(f.find<QLineEdit>("savePath").text(),
                 u("点‘更改’可设置数据包保存位置，如不设置，默认保存在桌面！"));
        QCOMPARE(f.find<AddressBox>("addressBox").text(),
                 u("请粘贴宝贝地址，双击可粘贴多个宝贝地址！"));
        QCOMPARE(f.find<QPushButton>("pause").text(), u("暂停"));
        QVERIFY(!f.find<QPushButton>("pause").isEnabled());
        QVERIFY(!f.find<QPushButton>("stop").isEnabled());
        // All the list and job commands are on while nothing runs; pause and stop above are off.
        for (const char* name : {"generate", "addToList", "importList", "exportList",
                                 "changeSavePath", "deleteRows", "clearList"})
            QVERIFY2(f.find<QPushButton>(name).isEnabled(), name);
    }

    // The window opens at its first size; enlarged, the addresses and the log take the room.
    void anEnlargedWindowGivesItsRoomToTheAddressesAndTheLog() {
        WindowFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The first size, before the test resizes the window.
        QCOMPARE(f.window->size(), QSize(703, 625));
        f.find<QTabWidget>("mainTabs").setCurrentIndex(1);
        QApplication::processEvents();
        auto& list = f.find<ItemListView>("itemList");
        auto& log = f.find<OperationLog>("operationLog");
        // Taken at the first size so the growth after resizing can be measured.
        const int logHeight = log.height();
        QVERIFY2(logHeight >= 5 * log.fontMetrics().lineSpacing(), "five log lines at least");

        f.window->resize(1400, 950);
        // QTRY because the resize is applied through later events. The address column takes the
        // new width while the title column keeps its 500.
        QTRY_VERIFY(list.columnWidth(2) > 400);
        QCOMPARE(list.columnWidth(0), 500);
        QVERIFY(log.height() > logHeight + 100);
    }

    // `items` are the tool bar items clicked in order, and `typedBeforeLast` is typed into the
    // address box just before the last click. The other columns are the expected tab, address
    // label, box text and banner prompt.
    void toolBarSwitchesModes_data() {
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<QString>("typedBeforeLast");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("addressLabel");
        QTest::addColumn<QString>("addressBox");
        QTest::addColumn<QString>("prompt");
        const QString single =
            u("【单个模式】 就是指定采集一个点宝贝 输入该宝贝地址即可进行采集 可以添加多个");
        const QString list =
            u("【列表模式】 就是仅仅采集某个店铺的一个分类 输入分类的网页地址即可进行采集");
        const QString shop =
            u("【店铺模式】 就是采集整个店铺的所有宝贝 只需输入店铺的首页地址即可进行采集");
        QTest::newRow("single item") << QList<int>{2} << QString() << 1 << u("宝贝地址：")
                                     << u("请粘贴宝贝地址，双击可粘贴多个宝贝地址！") << single;
        // Clicking single mode (2) again keeps the typed address; switching to list mode (3)
        // replaces it with that mode's placeholder.
        QTest::newRow("the same mode keeps what was typed")
            << QList<int>{2, 2} << u("http://a/offer/1.html") << 1 << u("宝贝地址：")
            << u("http://a/offer/1.html") << single;
        QTest::newRow("another mode replaces it")
            << QList<int>{2, 3} << u("http://a/offer/1.html") << 1 << u("列表地址：")
            << u("请输入列表地址") << list;
        QTest::newRow("shop") << QList<int>{4} << QString() << 1 << u("店铺地址：")
                              << u("请输入店铺地址") << shop;
        // Settings (5) after list mode (3) shows tab 2, but the address label and text stay as
        // list mode left them.
        QTest::newRow("settings leave the address alone")
            << QList<int>{3, 5} << u("http://shop/x") << 2 << u("列表地址：") << u("http://shop/x")
            << u("可以对采集的一些信息进行设置");
        // Help (6) and the start page (1) show no prompt at all.
        QTest::newRow("help") << QList<int>{4, 6} << QString() << 3 << u("店铺地址：")
                              << u("请输入店铺地址") << QString();
        QTest::newRow("start page") << QList<int>{3, 1} << QString() << 0 << u("列表地址：")
                                    << u("请输入列表地址") << QString();
    }

    void toolBarSwitchesModes() {
        QFETCH(QList<int>, items);
        QFETCH(QString, typedBeforeLast);
        WindowFixture f;
        auto& bar = f.find<HeaderToolBar>("toolBar");
        auto& box = f.find<AddressBox>("addressBox");
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Typed only before the last click, so the earlier clicks see an untouched box.
            if (i == items.size() - 1 && !typedBeforeLast.isEmpty())
                box.setText(typedBeforeLast);
            clickToolBar(bar, items[i]);
        }
        QTEST(f.find<QTabWidget>("mainTabs").currentIndex(), "tab");
        QTEST(f.find<QLabel>("addressLabel").text(), "addressLabel");
        QTEST(box.text(), "addressBox");
        QTEST(f.find<Banner>("banner").prompt(), "prompt");
        // The banner's picture number equals the last tool bar item clicked.
        QCOMPARE(f.find<Banner>("banner").picture(), items.back());
    }

    // A tab chosen by its own tab shows its banner; the collect tab the collect mode's.
    void theBannerFollowsTheTabChosen() {
        WindowFixture f;
        auto& tabs = f.find<QTabWidget>("mainTabs");
        auto& banner = f.find<Banner>("banner");
        // Choosing the settings tab directly gives picture 5. After the shop item (4), the start
        // tab gives picture 1 and the collect tab gives the shop mode's 4.
        tabs.setCurrentIndex(2);
        QCOMPARE(banner.picture(), 5);
        QCOMPARE(banner.prompt(), u("可以对采集的一些信息进行设置"));
        clickToolBar(f.find<HeaderToolBar>("toolBar"), 4);
        tabs.setCurrentIndex(0);
        QCOMPARE(banner.picture(), 1);
        QCOMPARE(banner.prompt(), QString());
        tabs.setCurrentIndex(1);
        QCOMPARE(banner.picture(), 4);
        QVERIFY(banner.prompt().startsWith(u("【店铺模式】")));
    }

    // Pressing on item 2 and releasing on item 3 chooses neither: the pressed item goes back to 0
    // and the tab stays at 0.
    void toolBarChoosesOnlyTheItemPressedAndReleasedOn() {
        WindowFixture f;
        auto& bar = f.find<HeaderToolBar>("toolBar");
        QTest::mouseMove(&bar, bar.itemRect(4).center());
        QCOMPARE(bar.hoveredItem(), 4);
        QTest::mousePress(&bar, Qt::LeftButton, {}, bar.itemRect(2).center());
        QCOMPARE(bar.pressedItem(), 2);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, bar.itemRect(3).center());
        QCOMPARE(bar.pressedItem(), 0);
        QCOMPARE(f.find<QTabWidget>("mainTabs").currentIndex(), 0);
    }

    void addressBoxMakesWayForTheUser() {
        WindowFixture f;
        auto& box = f.find<AddressBox>("addressBox");
        // The single-item placeholder stays when pressed, so it can be double-clicked.
        QTest::mousePress(&box, Qt::LeftButton);
        QCOMPARE(box.text(), u("请粘贴宝贝地址，双击可粘贴多个宝贝地址！"));
        QTest::mouseRelease(&box, Qt::LeftButton);

        clickToolBar(f.find<HeaderToolBar>("toolBar"), 3);
        QTest::mousePress(&box, Qt::LeftButton);
        QCOMPARE(box.text(), QString());
        QTest::mouseRelease(&box, Qt::LeftButton);
        // Sent straight to the box, so no real change of focus is needed.
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(&box, &focusOut);
        QCOMPARE(box.text(), u("请输入列表地址"));

        box.setText(u("http://shop.example/page/offerlist.htm"));
        QTest::mouseClick(&box, Qt::LeftButton);
        QCOMPARE(box.selectedText(), box.text());
        QApplication::sendEvent(&box, &focusOut);
        QCOMPARE(box.text(), u("http://shop.example/page/offerlist.htm"));
    }

    void pastedLinesWindowKeepsTheLines() {
        WindowFixture f;
        auto& box = f.find<AddressBox>("addressBox");
        QString countShown;
        whenModal("pasteDialog", [&](QWidget& dialog) {
            auto* lines = dialog.findChild<QPlainTextEdit*>("pasteBox");
            // Five lines: the first address, an empty line, a line of two spaces, the second
            // address, and the empty line after the final newline. The count shows all five, but
            // only the two addresses are kept.
            lines->setPlainText(u("http://a/offer/1.html\n\n  \nhttp://a/offer/2.html\n"));
            countShown = dialog.findChild<QLabel*>("lineCount")->text();
            clickButton(dialog, u("确定保存"));
        });
        QTest::mouseDClick(&box, Qt::LeftButton);
        QCOMPARE(countShown, u("当前共：[5]行"));
        QCOMPARE(box.text(), u("已粘贴多行地址"));

        // Reopened, the window shows the lines as they were kept; cancelling changes nothing.
        QString shownAgain;
        whenModal("pasteDialog", [&](QWidget& dialog) {
            shownAgain = dialog.findChild<QPlainTextEdit*>("pasteBox")->toPlainText();
            dialog.findChild<QPlainTextEdit*>("pasteBox")->clear();
            clickButton(dialog, u("取消退出"));
        });
        QTest::mouseDClick(&box, Qt::LeftButton);
        // Blank and space-only lines are dropped, and no newline follows the last address.
        QCOMPARE(shownAgain, u("http://a/offer/1.html\nhttp://a/offer/2.html"));
        QCOMPARE(box.text(), u("已粘贴多行地址"));

        // Leaving single-item mode and coming back shows that lines are waiting.
        auto& bar = f.find<HeaderToolBar>("toolBar");
        // List mode (3), then single mode (2) again.
        clickToolBar(bar, 3);
        clickToolBar(bar, 2);
        QCOMPARE(box.text(), u("已粘贴多行地址"));
    }

    // Round trip: export the four rows, clear, then import them back. A second import into the
    // filled list asks first.
    void listFilesGoOutAndComeBack() {
        WindowFixture f;
        for (const ItemEntry& entry : sampleRows())
            f.session->list.append(entry);
        const QString file = QString::fromStdString(f.path("list.txt"));

        SeenMessage exported;
        chooseInFileDialog(file);
        closeNextMessage(exported);
        f.find<QPushButton>("exportList").click();
        QCOMPARE(exported.text, u("宝贝列表已经成功导出！"));
        // The export message is titled 提示, while the import message below is titled 温馨提示：.
        QCOMPARE(exported.title, u("提示"));

        answerNextQuestion("确定");
        f.find<QPushButton>("clearList").click();
        QCOMPARE(f.find<QLabel>("itemCount").text(), u("0"));
        QCOMPARE(f.session->list.size(), std::size_t{0});

        SeenMessage imported;
        // The list is empty here, so this import does not ask before filling it.
        chooseInFileDialog(file);
        closeNextMessage(imported);
        f.find<QPushButton>("importList").click();
        QCOMPARE(imported.text, u("已经成功导入宝贝列表！"));
        QCOMPARE(imported.title, u("温馨提示："));
        QVERIFY(f.session->list.entries() == sampleRows());
        QCOMPARE(f.find<QLabel>("itemCount").text(), u("4"));
        QCOMPARE(f.find<ItemListView>("itemList").model()->rowCount(), 4);

        // An import that would replace the rows asks first; "取消" keeps them.
        chooseInFileDialog(file);
        answerNextQuestion("取消");
        f.find<QPushButton>("importList").click();
        QVERIFY(f.session->list.entries() == sampleRows());
    }

    void importOfAFileThatIsNoListKeepsTheList() {
        WindowFixture f;
        f.session->list.append(sampleRows()[0]);
        const std::string file = f.path("broken.txt");
        // Neither line yields a row, so the import is refused as a whole and the one existing row
        // stays.
        std::ofstream(file) << "no separators here\r\na||b||c||\r\n";
        SeenMessage refused;
        chooseInFileDialog(QString::fromStdString(file));
        closeNextMessage(refused);
        f.find<QPushButton>("importList").click();
        QVERIFY(refused.text.startsWith(u("列表文件不是有效的宝贝列表：")));
        QCOMPARE(f.session->list.size(), std::size_t{1});
    }

    void importCountsTheLinesItSkipped() {
        WindowFixture f;
        const std::string file = f.path("mixed.txt");
        // One good line and one without separators. The message counts the skipped line and quotes
        // it with its line number, 2.
        std::ofstream(file) << "a||1||2||addr\r\nno separators here\r\n";
        SeenMessage imported;
        chooseInFileDialog(QString::fromStdString(file));
        answerNextQuestion("确定");
        closeNextMessage(imported);
        f.find<QPushButton>("importList").click();
        QCOMPARE(imported.text,
                 u("已经成功导入宝贝列表！\n跳过的无效行：1\n"
                   "列表第 2 行无法读取（不是用“||”分开的四段）：no separators here"));
        QCOMPARE(f.session->list.size(), std::size_t{1});
    }

    // Commands that have nothing to act on say so instead of doing nothing.
    void commandsWithNothingToDoSaySo_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("export of an empty list")
            << u("exportList") << u("列表中没有宝贝，没有可导出的内容！");
        QTest::newRow("add without a collect mode")
            << u("addToList")
            << u("请先点上方的“单个采集”、“列表采集”或“店铺采集”选择采集方式，再点“添加到列表”！");
    }

    void commandsWithNothingToDoSaySo() {
        QFETCH(QString, button);
        WindowFixture f;
        bool asked = false;
        // Shows that neither command opens a file dialog. The watch is deleted at the end so a
        // handler that never fired cannot act in a later case.
        QPointer<QTimer> watch = whenModal("fileDialog", [&](QWidget& dialog) {
            asked = true;
            static_cast<QDialog&>(dialog).reject();
        });
        SeenMessage seen;
        closeNextMessage(seen);
        // Each command ends with a 提示 message instead, and no collecting starts.
        f.find<QPushButton>(button.toUtf8().constData()).click();
        QTEST(seen.text, "message");
        QCOMPARE(seen.title, u("提示"));
        QVERIFY(!asked);
        QVERIFY(!f.window->isCollecting());
        delete watch;
    }

    void deleteRemovesExactlyTheSelectedRows() {
        WindowFixture f;
        for (const ItemEntry& entry : sampleRows())
            f.session->list.append(entry);
        auto& view = f.find<ItemListView>("itemList");
        QVERIFY(waitFor([&] { return view.model()->rowCount() == 4; }));
        // Rows 1 and 4 have the same title as row 2, which stays.
        view.selectionModel()->select(view.model()->index(0, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view.selectionModel()->select(view.model()->index(3, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f.find<QPushButton>("deleteRows").click();
        const std::vector<ItemEntry> rows = f.session->list.entries();
        QCOMPARE(rows.size(), std::size_t{2});
        QCOMPARE(rows[0].offerId, std::string("2"));
        QCOMPARE(rows[1].offerId, std::string("3"));
        QCOMPARE(f.find<QLabel>("itemCount").text(), u("2"));
        // The view follows the list change through later events, hence the wait.
        QVERIFY(waitFor([&] { return view.model()->rowCount() == 2; }));
        QVERIFY(view.selectionModel()->selectedRows().isEmpty());
    }

    void rowsMarkedInTheListShowAsSelected() {
        WindowFixture f;
        for (const ItemEntry& entry : sampleRows())
            f.session->list.append(entry);
        // A selection set on the list itself must show up in the view.
        f.session->list.setSelected(2, true);
        auto& view = f.find<ItemListView>("itemList");
        QVERIFY(waitFor([&] { return view.selectionModel()->isRowSelected(2, {}); }));
        QCOMPARE(view.selectionModel()->selectedRows().size(), 1);
    }

    void savePathRule_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        // No extension gets ".csv" added, and an own extension is kept. A dot only in a folder
        // name and a name that is only ".csv" are refused, with empty box text.
        QTest::newRow("no extension gets .csv") << u("/data/pkg") << u("/data/pkg.csv") << false;
        QTest::newRow("own extension") << u("/data/pkg.txt") << u("/data/pkg.txt") << false;
        QTest::newRow("a dot in the folder only") << u("/data/v1.2/pkg") << QString() << true;
        QTest::newRow("nothing before the dot") << u("/data/.csv") << QString() << true;
    }

    void savePathRule() {
        QFETCH(QString, chosen);
        const SavePathChoice choice = chooseSavePath(chosen.toStdString());
        QTEST(QString::fromStdString(choice.boxText), "shown");
        QTEST(choice.refused, "refused");
    }

    // A refused name leaves the box as it was: the placeholder at first, and later the path chosen
    // before.
    void refusedSavePathKeepsTheBox() {
        WindowFixture f;
        SeenMessage refused;
        chooseInFileDialog(QString::fromStdString(f.path(".csv")));
        closeNextMessage(refused);
        f.find<QPushButton>("changeSavePath").click();
        QCOMPARE(refused.text, u("请检查文件名是否正确！"));
        QCOMPARE(refused.title, u("提示"));
        const QString placeholder = u("点‘更改’可设置数据包保存位置，如不设置，默认保存在桌面！");
        QCOMPARE(f.find<QLineEdit>("savePath").text(), placeholder);

        chooseInFileDialog(QString::fromStdString(f.path("package")));
        f.find<QPushButton>("changeSavePath").click();
        QCOMPARE(f.find<QLineEdit>("savePath").text(),
                 QString::fromStdString(f.path("package.csv")));

        // A refused name keeps the path chosen before.
        chooseInFileDialog(QString::fromStdString(f.path(".csv")));
        closeNextMessage(refused);
        f.find<QPushButton>("changeSavePath").click();
        QCOMPARE(refused.text, u("请检查文件名是否正确！"));
        QCOMPARE(f.find<QLineEdit>("savePath").text(),
                 QString::fromStdString(f.path("package.csv")));
    }

    void listMenuCopiesTheCurrentRow() {
        WindowFixture f;
        for (const ItemEntry& entry : sampleRows())
            f.session->list.append(entry);
        auto& view = f.find<ItemListView>("itemList");
        QVERIFY(waitFor([&] { return view.model()->rowCount() == 4; }));

        QStringList shown;
        const auto useMenu = [&](const char* caption) {
            shown = chooseFromListMenu(view, caption);
        };

        // Preset so that an empty clipboard afterwards proves the copy ran and copied empty text.
        QApplication::clipboard()->setText(u("before"));
        useMenu("复制宝贝地址");
        QCOMPARE(shown,
                 (QStringList{u("导出宝贝列表"), u("用IE打开宝贝链接"), u("用EXCEL打开宝贝列表"),
                              u("-"), u("复制宝贝地址"), u("复制宝贝名称"), u("删除选中宝贝"),
                              u("-"), u("检查数据包")}));
        // No current row: the text is empty.
        QCOMPARE(QApplication::clipboard()->text(), QString());

        // Row 2 is id 3, so its address and title are copied. Deleting it leaves three rows.
        view.selectionModel()->setCurrentIndex(view.model()->index(2, 0),
                                               QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
        useMenu("复制宝贝地址");
        QCOMPARE(QApplication::clipboard()->text(), u("http://detail.example/offer/3.html"));
        useMenu("复制宝贝名称");
        QCOMPARE(QApplication::clipboard()->text(), u("T恤"));
        useMenu("删除选中宝贝");
        QCOMPARE(f.session->list.size(), std::size_t{3});
        QCOMPARE(f.find<QLabel>("itemCount").text(), u("3"));
    }

    void listMenuOpensAddressesAndTheSpreadsheet() {
        WindowFixture f;
        for (const ItemEntry& entry : sampleRows())
            f.session->list.append(entry);
        // A fifth row with a file address, used to show that only web addresses are opened.
        f.session->list.append({"本地文件", "", "file:///etc/passwd", "5"});
        auto& view = f.find<ItemListView>("itemList");
        QVERIFY(waitFor([&] { return view.model()->rowCount() == 5; }));
        const XdgOpenStandIn noXdgOpen;
        // Records the addresses handed to handlers for these schemes, in `opened`.
        UrlRecorder handlers({"http", "https", "file"});

        const auto makeCurrent = [&](int row) {
            view.selectionModel()->setCurrentIndex(view.model()->index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
        };
        makeCurrent(1);
        chooseFromListMenu(view, "用IE打开宝贝链接");
        QCOMPARE(handlers.opened, QList<QUrl>{QUrl("http://detail.example/offer/2.html")});
        // Only web addresses go to the default handler.
        makeCurrent(4);
        chooseFromListMenu(view, "用IE打开宝贝链接");
        // Still one: the file address of row 4 was not handed on.
        QCOMPARE(handlers.opened.size(), 1);

        chooseFromListMenu(view, "用EXCEL打开宝贝列表");
        // The sheet is written to the home's spreadsheet file, temp.xlsx, and that file is then
        // handed to the "file" handler.
        const std::filesystem::path sheet = f.session->home.spreadsheetFile();
        QCOMPARE(sheet.filename().string(), std::string("temp.xlsx"));
        QVERIFY(std::filesystem::exists(sheet));
        QCOMPARE(handlers.opened.last(), QUrl::fromLocalFile(QString::fromStdString(sheet)));
        // The log says where the sheet went.
        QVERIFY(f.find<QPlainTextEdit>("operationLog")
                    .toPlainText()
                    .contains(u("宝贝列表已保存为表格：") + QString::fromStdString(sheet)));
    }

    void listMenuOpensAtThePointer() {
        WindowFixture f;
        auto& view = f.find<ItemListView>("itemList");
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The view reports positions in its viewport, below the column headers.
        const QPoint pointer = view.viewport()->mapToGlobal(QPoint(10, 10));
        QVERIFY(pointer != view.mapToGlobal(QPoint(10, 10)));
        QSignalSpy requests(&view, &ItemListView::menuRequested);
        whenMenu([](QMenu& menu) { menu.close(); });
        emit view.customContextMenuRequested(QPoint(10, 10));
        // menuRequested carries the global point of that viewport position.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().first().toPoint(), pointer);
    }

    void aMissingHandlerIsReported() {
        WindowFixture f;
        f.session->list.append(sampleRows()[0]);
        auto& view = f.find<ItemListView>("itemList");
        QVERIFY(waitFor([&] { return view.model()->rowCount() == 1; }));
        view.selectionModel()->setCurrentIndex(view.model()->index(0, 0),
                                               QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
        // No handler is registered for web addresses here, and there is no xdg-open.
        const XdgOpenStandIn noXdgOpen;
        SeenMessage seen;
        closeNextMessage(seen);
        chooseFromListMenu(view, "用IE打开宝贝链接");
        QCOMPARE(seen.title, u("提示"));
        // The message names the address that could not be opened.
        QCOMPARE(seen.text,
                 u("系统中没有可以打开网页地址的程序：http://detail.example/offer/1.html"));
    }

    // xdg-open is run with the address or file as its one argument; the toolkit would count its
    // start as opened, so its exit status is what tells.
    void xdgOpenFailureIsReported_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // %1: the address or the sheet; empty: none
        // Exit code 0 gives no message and no log line. Codes 3 and 4 come with a reason, and 9
        // comes with none. %1 is replaced by the address or the sheet's path.
        QTest::newRow("address opened") << u("用IE打开宝贝链接") << 0 << QString();
        QTest::newRow("no program for the address")
            << u("用IE打开宝贝链接") << 3
            << u("无法打开网页地址（xdg-open 退出码 3：找不到打开它的程序）：%1");
        QTest::newRow("sheet opened") << u("用EXCEL打开宝贝列表") << 0 << QString();
        QTest::newRow("no program for the sheet")
            << u("用EXCEL打开宝贝列表") << 4
            << u("表格已保存，但无法打开它（xdg-open 退出码 4：打开失败）：%1");
        QTest::newRow("unknown status") << u("用EXCEL打开宝贝列表") << 9
                                        << u("表格已保存，但无法打开它（xdg-open 退出码 9）：%1");
    }
    void xdgOpenFailureIsReported() {
        QFETCH(QString, command);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        WindowFixture f;
        // Characters a shell would act on reach xdg-open as they are.
        const QString address = u("http://detail.example/offer/1.html?a=1&b=$(x)");
        f.session->list.append({"连衣裙", "", address.toStdString(), "1"});
        auto& view = f.find<ItemListView>("itemList");
        QVERIFY(waitFor([&] { return view.model()->rowCount() == 1; }));
        view.selectionModel()->setCurrentIndex(view.model()->index(0, 0),
                                               QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
        const XdgOpenStandIn xdgOpen(exitCode);
        SeenMessage seen;
        // Kept as a watch so it can be deleted in the success cases, where no box may appear.
        QPointer<QTimer> watch = whenModal("messageBox", [&seen](QWidget& box) {
            seen = {box.findChild<QLabel*>("qt_msgbox_label")->text(), box.windowTitle()};
            clickButton(box, u("确定"));
        });
        chooseFromListMenu(view, command.toUtf8().constData());

        const bool sheet = command == u("用EXCEL打开宝贝列表");
        const QString opened =
            sheet ? QString::fromStdString(f.session->home.spreadsheetFile()) : address;
        // Exactly one argument, equal to the address or the sheet's path.
        QVERIFY(waitFor([&] { return xdgOpen.arguments() == QStringList{opened}; }));
        auto& log = f.find<QPlainTextEdit>("operationLog");
        if (message.isEmpty()) {
            // Gives a late message box time to appear before proving that none did.
            QTest::qWait(300);
            QVERIFY(seen.text.isEmpty());
            delete watch;
            QVERIFY(!log.toPlainText().contains(u("无法打开")));
            return;
        }
        QVERIFY(waitFor([&] { return !seen.text.isEmpty(); }));
        QCOMPARE(seen.text, message.arg(opened));
        QVERIFY(log.toPlainText().contains(message.arg(opened)));
    }

    void unwritableSpreadsheetIsReportedNotOpened() {
        WindowFixture f;
        f.session->list.append(sampleRows()[0]);
        // A folder where the file should go.
        std::filesystem::create_directories(f.session->home.spreadsheetFile());
        const XdgOpenStandIn noXdgOpen;
        UrlRecorder handlers({"file"});
        SeenMessage seen;
        closeNextMessage(seen);
        chooseFromListMenu(f.find<ItemListView>("itemList"), "用EXCEL打开宝贝列表");
        QCOMPARE(seen.text,
                 u("无法写入文件：") + QString::fromStdString(f.session->home.spreadsheetFile()));
        QVERIFY(handlers.opened.isEmpty());
    }

    void spreadsheetHoldsTheListAsText() {
        QTemporaryDir folder;
        const std::filesystem::path file = folder.filePath("list.xlsx").toStdString();
        int rowsDone = 0;
        // The callback runs once per row written, so four rows give four calls.
        QVERIFY(writeItemSheet(file, sampleRows(), [&] { ++rowsDone; }));
        QCOMPARE(rowsDone, 4);

        const std::string strings = zipMemberBytes(file, "xl/sharedStrings.xml").value_or("");
        // Headers, then each row's title, price, address and id, in the list's order.
        std::size_t at = 0;
        for (const char* cell : {"宝贝名称", "宝贝价格", "宝贝地址", "id", "连衣裙", "12.50",
                                 "http://detail.example/offer/1.html", "T恤", "9.9"}) {
            at = strings.find(">" + std::string(cell) + "<", at);
            QVERIFY2(at != std::string::npos, cell);
        }
        const std::string sheet = zipMemberBytes(file, "xl/worksheets/sheet1.xml").value_or("");
        const std::string styles = zipMemberBytes(file, "xl/styles.xml").value_or("");
        QVERIFY(styles.find("formatCode=\"@\"") != std::string::npos);
        // Every cell, empty ones included, carries the text format.
        QVERIFY(sheet.find("<c ") != std::string::npos);
        std::size_t cells = 0;
        // Each cell's opening tag, up to its '>', must carry s="1", the text style.
        for (std::size_t found = sheet.find("<c "); found != std::string::npos;
             found = sheet.find("<c ", found + 1), ++cells)
            QVERIFY(sheet.substr(found, sheet.find('>', found) - found).find(" s=\"1\"") !=
                    std::string::npos);
        // A header row plus four rows, four columns each: 5 × 4 = 20 cells, with the empty price
        // among them.
        QCOMPARE(cells, std::size_t{20});
    }

    void logOnlyGrowsAndShowsItsEnd() {
        WindowFixture f;
        auto& log = f.find<OperationLog>("operationLog");
        QVERIFY(log.isReadOnly());
        f.find<QTabWidget>("mainTabs").setCurrentIndex(1);
        // Each line ends in "\r\n". The split on '\n' must give exactly 200 lines, with no "\r"
        // left in them.
        for (int line = 1; line <= 200; ++line)
            f.window->appendLog(QString("line %1\r\n").arg(line));
        const QStringList lines = log.toPlainText().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 200);
        QCOMPARE(lines.first(), u("line 1"));
        QCOMPARE(lines.last(), u("line 200"));
        QVERIFY(log.verticalScrollBar()->maximum() > 0);
        // After the appends the log is scrolled to its end.
        QCOMPARE(log.verticalScrollBar()->value(), log.verticalScrollBar()->maximum());
    }

    void leavingTheProgramIsConfirmed() {
        WindowFixture f;
        QSignalSpy exits(f.window.get(), &MainWindow::exitConfirmed);
        whenModal("exitDialog", [](QWidget& dialog) {
            QCOMPARE(dialog.windowTitle(), u("退出程序？"));
            clickButton(dialog, u("取 消"));
        });
        // Tool bar item 7 asks, and "取 消" sends no exitConfirmed.
        clickToolBar(f.find<HeaderToolBar>("toolBar"), 7);
        QCOMPARE(exits.count(), 0);

        whenModal("exitDialog", [](QWidget& dialog) { clickButton(dialog, u("确 定")); });
        f.window->close();
        // With "确 定" ready, closing the window emits exitConfirmed only when no notification area
        // exists. Otherwise the window is just hidden.
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            // The close box only hides the window in the notification area.
            QVERIFY(f.window->isHidden());
            QCOMPARE(exits.count(), 0);
        } else {
            // Without a notification area a hidden window could not come back: it asks.
            QCOMPARE(exits.count(), 1);
        }
    }
};

CASKWELL_TEST_CLASS(MainWindowTest)

} // namespace caskwell::testing

#include "main_window_test.moc"
