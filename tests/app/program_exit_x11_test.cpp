// The real program on the sample marketplace (--demo), as a desktop runs it: leaving it with
// and without a notification area ends it at once and takes its temporary home away; the
// toolkit's own dialogs and menus read Chinese.
#include "app/address_box.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/program.h"
#include "fake_tray.h"
#include "window_test_support.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace caskwell::testing {

namespace {

CommandLine demoLine() {
    CommandLine line;
    line.demo = true;
    return line;
}

// Searches the top-level widgets by object name; returns null when no tray menu is open.
QMenu* trayMenu() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "trayMenu")
            return qobject_cast<QMenu*>(top);
    return nullptr;
}

QAction* actionNamed(QMenu& menu, const char* caption) {
    for (QAction* action : menu.actions())
        if (action->text() == u(caption))
            return action;
    return nullptr;
}

// Runs the application's event loop as the program's main does; its exit code, or -1 when the
// program did not end within the time a user waits.
int runUntilExit() {
    // When it fires, the watchdog closes any modal window left open and ends exec with -1. It is a
    // local, so it stops once exec returns.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        QCoreApplication::exit(-1);
    });
    watchdog.start(30000);
    return QApplication::exec();
}

// Answers every exit question with "确 定" and counts them.
class ExitAnswers : public QObject {
public:
    // Unlike whenModal, this watch never stops, so it answers and counts every exit dialog. It
    // must outlive the Program so it catches questions asked during shutdown.
    ExitAnswers() {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != "exitDialog" || !modal->isVisible())
                return;
            ++asked;
            clickButton(*modal, u("确 定"));
        });
        timer_.start();
    }
    int asked = 0;

private:
    QTimer timer_;
};

} // namespace

class ProgramExitTest : public QObject {
    Q_OBJECT
private slots:
    // Demo homes go to the temporary folder; each test has one of its own.
    void init() {
        // Each test gets a fresh folder, and TMPDIR points demo homes into it, so demoHomes sees
        // only this test's homes.
        temporary_ = std::make_unique<QTemporaryDir>();
        qputenv("TMPDIR", temporary_->path().toUtf8());
    }
    void cleanup() {
        qunsetenv("TMPDIR");
        temporary_.reset();
    }

    void withoutNotificationAreaTheCloseBoxAsksOnce() {
        // This case needs a desktop with no notification area.
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        ExitAnswers answers;
        {
            Program program(demoLine());
            QVERIFY(program.start());
            QVERIFY(waitFor([&] { return program.window()->isVisible(); }));
            QCOMPARE(demoHomes().size(), 1);
            // The close is queued with a zero delay so that it runs inside runUntilExit's event
            // loop, where the exit question is answered and exec returns 0.
            QTimer::singleShot(0, program.window(), [&] { program.window()->close(); });
            QCOMPARE(runUntilExit(), 0);
        }
        // Checked after the Program is destroyed: exactly one question was asked and the demo home
        // is removed.
        QCOMPARE(answers.asked, 1);
        QVERIFY(demoHomes().isEmpty());
    }

    void withNotificationAreaTheWindowHidesAndTheMenuEnds() {
        FakeTray tray;
        // The fake notification area may take a moment to be seen, so the test waits up to 5
        // seconds.
        QVERIFY(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
        ExitAnswers answers;
        {
            Program program(demoLine());
            QVERIFY(program.start());
            MainWindow& window = *program.window();
            QVERIFY(waitFor([&] { return window.isVisible(); }));

            // The close box only hides the window.
            window.close();
            QVERIFY(window.isHidden());
            QCOMPARE(answers.asked, 0);

            QMenu* menu = trayMenu();
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 2);
            QAction* show = actionNamed(*menu, "显示主窗口");
            QAction* exit = actionNamed(*menu, "退出程序");
            QVERIFY(show && exit);
            show->trigger();
            QVERIFY(window.isVisible());

            window.close();
            // Exit is triggered from inside the event loop, where the one exit question is asked.
            QTimer::singleShot(0, exit, &QAction::trigger);
            QCOMPARE(runUntilExit(), 0);
        }
        QCOMPARE(answers.asked, 1);
        // On failure, the message lists every file left under the temporary folder.
        QVERIFY2(demoHomes().isEmpty(), qPrintable(leftover()));
    }

    void toolkitTextsReadChinese() {
        Program program(demoLine());
        QVERIFY(program.start());
        MainWindow& window = *program.window();
        QVERIFY(waitFor([&] { return window.isVisible(); }));

        QString lookIn;
        QString cancel;
        // The import button opens the dialog modally; rejecting it lets click() return before the
        // captions are compared.
        whenModal("fileDialog", [&](QWidget& dialog) {
            lookIn = dialog.findChild<QLabel*>("lookInLabel")->text();
            cancel =
                dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
            static_cast<QDialog&>(dialog).reject();
        });
        window.findChild<QPushButton*>("importList")->click();
        QCOMPARE(lookIn, u("查找范围："));
        QCOMPARE(cancel, u("取消"));

        // The standard context menu is returned to the caller, and the unique_ptr deletes it.
        const std::unique_ptr<QMenu> menu(
            window.findChild<AddressBox*>("addressBox")->createStandardContextMenu());
        QStringList captions;
        for (const QAction* action : menu->actions())
            captions << action->text();
        // The captions are joined with '|' and searched, so the order of actions and any extra
        // entries do not matter.
        for (const char* caption : {"复制(&C)", "全选"})
            QVERIFY2(captions.join('|').contains(u(caption)), qPrintable(captions.join('|')));
    }

private:
    QStringList demoHomes() const {
        // Lists only the folders named "caskwell-demo-*" directly in the test's temporary folder.
        return QDir(temporary_->path()).entryList({"caskwell-demo-*"}, QDir::Dirs);
    }

    QString leftover() const {
        QStringList files;
        QDirIterator it(temporary_->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files.join('\n');
    }

    std::unique_ptr<QTemporaryDir> temporary_;
};

CASKWELL_TEST_CLASS(ProgramExitTest)

} // namespace caskwell::testing

#include "program_exit_x11_test.moc"
