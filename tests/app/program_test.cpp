// Start-up and shutdown of the desktop program: the splash window, the home made on the first
// start, the notification-area icon, the brand-word fetch that keeps jobs waiting but not the
// window, and the program's own arguments.
#include "app/brand_word_fetch.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/tray_icon.h"
#include "demo/demo_market.h"
#include "market/market.h"
#include "market/sample_services.h"
#include "web/fetch.h"
#include "web/web.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <filesystem>

namespace caskwell::testing {

namespace {

// Returns null when no top-level widget has that name, so it can report when the splash has gone.
QWidget* topLevel(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name)
            return top;
    return nullptr;
}

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartMakesTheHomeAndShowsTheWindow() {
        QTemporaryDir home;
        CommandLine line;
        line.home = home.path().toStdString();
        Program program(line);
        QVERIFY(program.start());
        // start() shows the splash at once, 460 by 334, while the main window is still hidden.
        QWidget* splash = topLevel("splash");
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(splash->size(), QSize(460, 334));
        QVERIFY(!program.window()->isVisible());

        QVERIFY(waitFor([&] { return program.window()->isVisible(); }));
        QVERIFY(waitFor([] { return topLevel("splash") == nullptr; }));
        // The first start on an empty home writes both the options and the services files.
        QVERIFY(std::filesystem::exists(home.filePath("options/options.ini").toStdString()));
        QVERIFY(std::filesystem::exists(home.filePath("options/services.ini").toStdString()));
        // The maker's service is not set: the brand words are in at once.
        QVERIFY(waitFor(
            [&] { return program.window()->findChild<QPushButton*>("generate")->isEnabled(); }));
    }

    // Two programs on one home would write the same files: the second start brings the first
    // window forward and ends.
    void aSecondStartOnTheSameHomeHandsOver() {
        QTemporaryDir home;
        CommandLine line;
        line.home = home.path().toStdString();
        Program first(line);
        QVERIFY(first.start());
        QVERIFY(waitFor([&] { return first.window()->isVisible(); }));
        // The first window is hidden so that the handover can be seen when it shows again.
        first.window()->hide();

        Program second(line);
        // The second start fails, reports a handover and makes no window of its own.
        QVERIFY(!second.start());
        QVERIFY(second.handedOver());
        QVERIFY(second.window() == nullptr);
        QVERIFY(waitFor([&] { return first.window()->isVisible(); }));

        // Another home is another program's.
        QTemporaryDir otherHome;
        CommandLine other;
        other.home = otherHome.path().toStdString();
        // A program on a different home starts normally and is not handed over.
        Program third(other);
        QVERIFY(third.start());
        QVERIFY(!third.handedOver());
        QVERIFY(waitFor([&] { return third.window()->isVisible(); }));
    }

    void demoHomePointsAtTheSampleMarketplace() {
        // The path is kept outside the scope so it can be checked after DemoMarket is destroyed.
        std::filesystem::path home;
        {
            DemoMarket demo;
            home = demo.home();
            const ServiceHosts hosts = loadServiceHosts(AppHome(home));
            // Both service hosts of the demo home are on the loopback address, each with its own
            // port.
            QVERIFY(hosts.itemDetailHost.starts_with("127.0.0.1:"));
            QVERIFY(hosts.makerServiceHost.starts_with("127.0.0.1:"));
            QVERIFY(std::filesystem::exists(hosts.caFile));
            // The sample shop the demo offers answers with its list.
            QVERIFY(
                !fetch(WebLimits{}, demo.sampleShopAddress() + "page/offerlist.htm").body.empty());
        }
        // The temporary home goes with the demo.
        QVERIFY(!std::filesystem::exists(home));
    }

    void noJobStartsWhileTheBrandWordsAreFetched() {
        WindowFixture f;
        auto& generate = f.find<QPushButton>("generate");
        // setJobControls(false) during the wait leaves generate disabled, and ending the wait
        // enables it, so the wait alone holds the button back here.
        f.window->setWaitingForBrandWords(true);
        QVERIFY(!generate.isEnabled());
        f.window->setJobControls(false);
        QVERIFY(!generate.isEnabled());
        f.window->setWaitingForBrandWords(false);
        QVERIFY(generate.isEnabled());
    }

    void brandWordsArriveOnTheWindowsThread() {
        market::Market market;
        BrandWordList received;
        bool done = false;
        WebClient web;
        // QCOMPARE inside the callback fails the test when the words arrive on any thread but the
        // application's, and returns only from the lambda.
        BrandWordFetch fetch(market::sampleServiceHosts(market), web, [&](BrandWordList words) {
            QCOMPARE(QThread::currentThread(), qApp->thread());
            received = std::move(words);
            done = true;
        });
        QVERIFY(waitFor([&] { return done; }));
        QVERIFY(!received.empty());
    }

    void endingTheProgramAbortsAStalledFetch() {
        market::MarketOptions options;
        // With a 60 second latency the fetch cannot finish within the test, so destroying it has
        // to cut it short.
        options.behaviour.latency = std::chrono::seconds(60);
        market::Market market(options);
        bool done = false;
        QElapsedTimer clock;
        WebClient web;
        {
            BrandWordFetch fetch(market::sampleServiceHosts(market), web,
                                 [&](BrandWordList) { done = true; });
            // The window goes on handling events meanwhile.
            QTest::qWait(300);
            // The clock starts just before the scope ends, so elapsed() measures only the fetch's
            // destruction, which must take under 5 seconds without calling the callback.
            clock.start();
        }
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(!done);
    }

    void trayIconBringsTheWindowBack() {
        WindowFixture f;
        TrayIcon tray(*f.window);
        QCOMPARE(tray.icon().toolTip(), u("Caskwell V2.22"));
        QCOMPARE(tray.menu().title(), u("系统菜单"));
        QCOMPARE(tray.menu().actions().size(), 2);
        QCOMPARE(tray.menu().actions()[0]->text(), u("显示主窗口"));
        QCOMPARE(tray.menu().actions()[1]->text(), u("退出程序"));
        // A single click is enough: some notification areas never report a double click.
        f.window->hide();
        // Trigger is what a single click reports; the window must come back shown and not
        // minimized.
        emit tray.icon().activated(QSystemTrayIcon::Trigger);
        QVERIFY(f.window->isVisible());
        QVERIFY(!f.window->isMinimized());
        f.window->hide();
        tray.menu().actions()[0]->trigger();
        QVERIFY(f.window->isVisible());
    }

    void commandLine_data() {
        using Outcome = CommandLineReading::Outcome;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("home");
        QTest::addColumn<bool>("demo");
        // The outcome is stored as an int so the data column needs no registered enum type.
        QTest::newRow("nothing") << QStringList{} << int(Outcome::Run) << QString() << false;
        QTest::newRow("home") << QStringList{"--home", "/tmp/h"} << int(Outcome::Run) << u("/tmp/h")
                              << false;
        QTest::newRow("home=") << QStringList{"--home=/tmp/h"} << int(Outcome::Run) << u("/tmp/h")
                               << false;
        QTest::newRow("demo") << QStringList{"--demo"} << int(Outcome::Run) << QString() << true;
        QTest::newRow("help") << QStringList{"--help"} << int(Outcome::Help) << QString() << false;
        QTest::newRow("version") << QStringList{"--version"} << int(Outcome::Version) << QString()
                                 << false;
        QTest::newRow("home without a folder")
            << QStringList{"--home"} << int(Outcome::UsageError) << QString() << false;
        QTest::newRow("home with an empty folder")
            << QStringList{"--home", ""} << int(Outcome::UsageError) << QString() << false;
        // --demo brings its own home, so adding --home is a usage error.
        QTest::newRow("demo has its own home") << QStringList{"--demo", "--home", "/tmp/h"}
                                               << int(Outcome::UsageError) << QString() << false;
        QTest::newRow("unknown") << QStringList{"--verbose"} << int(Outcome::UsageError)
                                 << QString() << false;
        QTest::newRow("stray word")
            << QStringList{"list.txt"} << int(Outcome::UsageError) << QString() << false;
    }

    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, outcome);
        // The program's name is put in front as the first argument, as on a real command line.
        const CommandLineReading reading =
            readCommandLine(QStringList{QStringLiteral("caskwell")} + arguments);
        QCOMPARE(int(reading.outcome), outcome);
        if (outcome == int(CommandLineReading::Outcome::UsageError)) {
            // A usage error carries a message that fits on one line once trimmed.
            QVERIFY(!reading.text.isEmpty());
            QVERIFY(!reading.text.trimmed().contains(u'\n'));
        }
        // The home and demo fields are compared only for outcomes that run the program.
        if (outcome != int(CommandLineReading::Outcome::Run))
            return;
        QTEST(QString::fromStdString(reading.line.home), "home");
        QTEST(reading.line.demo, "demo");
    }
};

CASKWELL_TEST_CLASS(ProgramTest)

} // namespace caskwell::testing

#include "program_test.moc"
