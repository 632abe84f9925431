// The program's file dialog reads Chinese in its columns whatever the system's language.
#include "app/file_dialog.h"
#include "window_test_support.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <fstream>

namespace caskwell::testing {

// Opens the dialog through chooseFile on a folder holding one file and one subfolder, then reads
// the captions and cell texts from the dialog's own tree view while it is still up.
class FileDialogTest : public QObject {
    Q_OBJECT
private slots:
    void columnsReadChinese() {
        QTemporaryDir folder;
        // 1536 bytes is 1.5 × 1024, so the size column is expected to read "1.5 KB".
        std::ofstream(folder.filePath("goods.txt").toStdString()) << std::string(1536, 'x');
        QDir(folder.path()).mkdir("packages");

        QStringList header;
        QString folderType;
        QString fileSize;
        QString fileType;
        QString fileDate;
        // Registered before chooseFile is called: the dialog is modal, so chooseFile only returns
        // after the handler has closed it.
        whenModal("fileDialog", [&](QWidget& window) {
            auto& dialog = static_cast<QFileDialog&>(window);
            auto* view = dialog.findChild<QTreeView*>("treeView");
            QAbstractItemModel* model = view->model();
            // Gives the row of `name` under the view's root, or -1 while the background read has
            // not listed it yet.
            const auto row = [&](const QString& name) {
                const QModelIndex root = view->rootIndex();
                for (int r = 0; r < model->rowCount(root); ++r)
                    if (model->index(r, 0, root).data().toString() == name)
                        return r;
                return -1;
            };
            // The folder is read in the background.
            waitFor([&] { return row("goods.txt") >= 0 && row("packages") >= 0; });
            const QModelIndex root = view->rootIndex();
            for (int column = 0; column < 4; ++column)
                header << model->headerData(column, Qt::Horizontal).toString();
            folderType = model->index(row("packages"), 2, root).data().toString();
            fileSize = model->index(row("goods.txt"), 1, root).data().toString();
            fileType = model->index(row("goods.txt"), 2, root).data().toString();
            fileDate = model->index(row("goods.txt"), 3, root).data().toString();
            // Rejecting makes chooseFile return an empty string, which is checked below.
            dialog.reject();
        });
        const QString chosen = chooseFile(nullptr, QFileDialog::AcceptOpen, "宝贝列表文件(*.txt)",
                                          "txt", folder.path());
        QVERIFY(chosen.isEmpty());
        QCOMPARE(header, (QStringList{u("名称"), u("大小"), u("类型"), u("修改日期")}));
        QCOMPARE(folderType, u("文件夹"));
        QCOMPARE(fileSize, u("1.5 KB"));
        QCOMPARE(fileType, u("TXT 文件"));
        // Only the shape year/month/day hour:minute is checked, because the file's time is
        // whenever the test ran.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{2}$"))
                     .match(fileDate)
                     .hasMatch(),
                 qPrintable(fileDate));
    }
};

CASKWELL_TEST_CLASS(FileDialogTest)

} // namespace caskwell::testing

#include "file_dialog_test.moc"
