// The configuration tab bound to the settings, saving the options file, the attribute map, and
// the generation wizard's confirm, cancel and close box.
#include "config/ini_file.h"
#include "config/options_file.h"
#include "window_fixture.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <fstream>
#include <sstream>

namespace caskwell::testing {

// Each slot gets a new fixture from init and loses it in cleanup, so settings, options files and
// wizard answers changed in one test never reach the next.
class SettingsWizardTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and before every data row, so each row of a
    // _data table also starts on a fresh home.
    void init() { f_ = std::make_unique<WindowFixture>(); }
    void cleanup() { f_.reset(); }

    void freshOptionsShowTheirDefaults() {
        QVERIFY(check("downloadImages").isChecked());
        QVERIFY(check("mobileDescription").isChecked());
        QVERIFY(!check("saleValueConversion").isChecked());
        QVERIFY(radio("removeLinks").isChecked());
        QVERIFY(!radio("keepLinks").isChecked() && !radio("replaceLinks").isChecked());
        QCOMPARE(f_->find<QLineEdit>("replacementLink").text(), QString());
        const QString map = f_->find<QPlainTextEdit>("attributeMap").toPlainText();
        QVERIFY(map.startsWith(u("2016==2016年\n颜色==颜色分类\n")));
        QVERIFY(map.endsWith(u("2017冬季==2017年冬季\n")));
        // 28 line breaks, with the map ending in one, means the default map has exactly 28 pairs.
        QCOMPARE(map.count('\n'), 28);
        QVERIFY(radio("taobaoOutput").isChecked());
        QVERIFY(!check("loginPromptShown").isChecked());
    }

    // The cap on page requests the program runs with, from services.ini.
    void pageRateIsShown() {
        // On a fresh home no rate is set, so the label shows 不限.
        QCOMPARE(f_->find<QLabel>("pageRate").text(),
                 u("每秒最多请求页面数：不限（services.ini 的 [PACING] page_per_second，"
                   "对每个1688页面服务器分别计算）"));
        // Writing straight into services.ini and then restarting shows that the label reflects the
        // file as read when the program starts.
        IniFile(f_->session->home.servicesFile(), IniEncoding::GbkOrUtf8)
            .write("PACING", "page_per_second", "0.5");
        // restart drops the window and session and opens new ones on the same home, keeping the
        // browser profile.
        f_->restart();
        QVERIFY(f_->find<QLabel>("pageRate").text().startsWith(u("每秒最多请求页面数：0.5（")));
    }

    // Each control writes to the session's settings as soon as it changes; no save is pressed
    // here.
    void controlsAreTheSettingsAtOnce() {
        check("downloadImages").setChecked(false);
        radio("replaceLinks").setChecked(true);
        // keyClicks types one character at a time, as a user would, rather than setting the text
        // in one step.
        QTest::keyClicks(&f_->find<QLineEdit>("replacementLink"), "http://mine.example/");
        f_->find<QPlainTextEdit>("attributeMap").setPlainText(u("颜色==颜色分类\n尺寸==尺码"));
        radio("bizOutput").setChecked(true);
        const Settings settings = f_->session->settings.snapshot();
        QVERIFY(!settings.downloadDescriptionImages);
        QCOMPARE(settings.linkHandling, LinkHandling::Replace);
        QCOMPARE(settings.replacementLink, std::string("http://mine.example/"));
        // The map box shows lines broken by \n, but the settings keep them as \r\n, and no final
        // break is added: the two typed lines become 颜色==颜色分类\r\n尺寸==尺码.
        QCOMPARE(settings.attributeMapText, std::string("颜色==颜色分类\r\n尺寸==尺码"));
        QVERIFY(settings.bizOutputTicked);
        // The output mode changes only when the options are saved.
        QCOMPARE(f_->session->settings.outputMode(), OutputMode::Taobao);
    }

    void saveReportsWhatItDid_data() {
        QTest::addColumn<bool>("replaceWithoutLink");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("mode");
        // Both rows tick bizOutput; the second also picks replaceLinks with the link box left
        // empty, and each expects its own message and output mode.
        QTest::newRow("saved") << false << u("提示|已经保存！") << 4;
        QTest::newRow("replacement link missing") << true << u("提示|请填写待替换链接！") << 5;
    }

    void saveReportsWhatItDid() {
        QFETCH(bool, replaceWithoutLink);
        radio("bizOutput").setChecked(true);
        if (replaceWithoutLink)
            radio("replaceLinks").setChecked(true);
        QString seen;
        // The answer is given before the click that opens the box; it records the title and text
        // joined by |, as in 提示|已经保存！, and presses 确定.
        whenModal("messageBox", [&](QWidget& box) {
            seen = box.windowTitle() + "|" + box.findChild<QLabel*>("qt_msgbox_label")->text();
            clickButton(box, u("确定"));
        });
        f_->find<QPushButton>("saveSettings").click();
        QTEST(seen, "message");
        // The output mode is compared as an int with the row's mode column.
        QTEST(static_cast<int>(f_->session->settings.outputMode()), "mode");

        // What was saved comes back at the next start.
        SettingsModel reloaded;
        // A new SettingsModel filled from the same home shows what the save wrote to the options
        // file, not what the window still holds.
        loadOptions(f_->session->home, reloaded);
        QTEST(static_cast<int>(reloaded.outputMode()), "mode");
    }

    // A pair with one empty name is refused and the filled name stays in its box; with both names
    // the pair is appended as a new line and both boxes are cleared.
    void attributePairsAreAdded() {
        QString seen;
        whenModal("messageBox", [&](QWidget& box) {
            seen = box.windowTitle() + "|" + box.findChild<QLabel*>("qt_msgbox_label")->text();
            clickButton(box, u("确定"));
        });
        f_->find<QLineEdit>("upperName").setText(u("材质"));
        f_->find<QPushButton>("addPair").click();
        QCOMPARE(seen, u("提示|上下属性名不能为空"));
        QCOMPARE(f_->find<QLineEdit>("upperName").text(), u("材质"));

        f_->find<QLineEdit>("lowerName").setText(u("面料"));
        f_->find<QPushButton>("addPair").click();
        QVERIFY(f_->find<QPlainTextEdit>("attributeMap")
                    .toPlainText()
                    .endsWith(u("2017冬季==2017年冬季\n材质==面料\n")));
        QVERIFY(f_->find<QLineEdit>("upperName").text().isEmpty());
        QVERIFY(f_->find<QLineEdit>("lowerName").text().isEmpty());
        // The appended pair reaches the settings at once, with its line ended by \r\n.
        QVERIFY(f_->session->settings.snapshot().attributeMapText.ends_with("材质==面料\r\n"));
    }

    // The operand is set to 7 beforehand to show that the wizard still opens with empty price
    // fields whatever the last run options hold.
    void wizardStoresTheConfirmedChoices() {
        f_->session->runOptions.priceOperand = 7;
        QString refusal;
        whenModal("wizard", [&](QWidget& wizard) {
            // Every showing starts empty.
            QVERIFY(!wizard.findChild<QCheckBox*>("adjustPrice")->isChecked());
            QCOMPARE(wizard.findChild<QComboBox*>("priceOperator")->currentText(), QString());
            QCOMPARE(wizard.findChild<QLineEdit*>("priceOperand")->text(), QString());
            QCOMPARE(wizard.size(), QSize(683, 530));
            wizard.findChild<QCheckBox*>("adjustPrice")->setChecked(true);
            wizard.findChild<QCheckBox*>("swapImages")->setChecked(true);
            wizard.findChild<QComboBox*>("priceOperator")->setCurrentText(u("乘"));
            // The first 确认, with an operation chosen but no operand, is refused; inside the
            // refusal's answer the operand and rounding are filled and 确认 is pressed again, so one
            // wizard showing covers both the refusal and the accepted confirm.
            whenModal("messageBox", [&](QWidget& box) {
                refusal = box.findChild<QLabel*>("qt_msgbox_label")->text();
                clickButton(box, u("确定"));
                // Still open: the operand is filled and confirmed again.
                wizard.findChild<QLineEdit*>("priceOperand")->setText(u("1.5"));
                // Rounding index 1 is what the checks below read as roundToWholeYuan being set.
                wizard.findChild<QComboBox*>("priceRounding")->setCurrentIndex(1);
                clickButton(wizard, u("确认"));
            });
            clickButton(wizard, u("确认"));
        });
        // showWizard returns only after the wizard's answer has run, so its outcome and the stored
        // run options can be checked straight after.
        QCOMPARE(f_->window->showWizard(), WizardOutcome::Confirmed);
        QCOMPARE(refusal, u("选择调整价格后，加减乘除后的空格不能为空！"));
        const RunOptions& options = f_->session->runOptions;
        QVERIFY(options.adjustPrice && options.swapImages);
        // Boxes left unticked in the wizard are stored as false.
        QVERIFY(!options.titleCleaning && !options.brandOther && !options.addSourceLink);
        QVERIFY(options.priceOperator == ArithmeticOperator::Multiply);
        QCOMPARE(options.priceOperand, 1.5);
        QVERIFY(options.roundToWholeYuan);
    }

    // A price adjustment that would write a wrong price into every row, or change none.
    void wizardRefusesAWrongPriceAdjustment_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("operand");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("operand not a number")
            << u("乘") << u("abc") << u("调整价格的数值必须是不带符号的数，例如 1.5：abc");
        QTest::newRow("no operation")
            << QString() << u("3") << u("选择调整价格后，请选择加、减、乘或除！");
    }

    // After a refusal the wizard is cancelled, so nothing from it is stored: adjustPrice stays
    // unset and the operand keeps the 7 set before it opened.
    void wizardRefusesAWrongPriceAdjustment() {
        QFETCH(QString, operation);
        QFETCH(QString, operand);
        f_->session->runOptions.priceOperand = 7;
        QString refusal;
        bool stayedOpen = false;
        whenModal("wizard", [&](QWidget& wizard) {
            wizard.findChild<QCheckBox*>("adjustPrice")->setChecked(true);
            if (!operation.isEmpty())
                wizard.findChild<QComboBox*>("priceOperator")->setCurrentText(operation);
            wizard.findChild<QLineEdit*>("priceOperand")->setText(operand);
            whenModal("messageBox", [&](QWidget& box) {
                refusal = box.findChild<QLabel*>("qt_msgbox_label")->text();
                clickButton(box, u("确定"));
                // Read after the message box is dismissed but before 取消, this shows that a refusal
                // leaves the wizard open.
                stayedOpen = wizard.isVisible();
                clickButton(wizard, u("取消"));
            });
            clickButton(wizard, u("确认"));
        });
        QCOMPARE(f_->window->showWizard(), WizardOutcome::Cancelled);
        QTEST(refusal, "refusal");
        QVERIFY(stayedOpen);
        QVERIFY(!f_->session->runOptions.adjustPrice);
        QCOMPARE(f_->session->runOptions.priceOperand, 7.0);
    }

    void wizardLeftWithoutConfirmStoresNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<int>("outcome");
        QTest::newRow("cancel") << false << static_cast<int>(WizardOutcome::Cancelled);
        QTest::newRow("close box") << true << static_cast<int>(WizardOutcome::Closed);
    }

    // Cancel and the close box give different outcomes, yet neither stores anything:
    // titleCleaning, set beforehand, stays set, and brandOther, ticked in the wizard, stays unset.
    void wizardLeftWithoutConfirmStoresNothing() {
        QFETCH(bool, closeBox);
        f_->session->runOptions.titleCleaning = true;
        whenModal("wizard", [closeBox](QWidget& wizard) {
            wizard.findChild<QCheckBox*>("brandOther")->setChecked(true);
            if (closeBox)
                wizard.close();
            else
                clickButton(wizard, u("取消"));
        });
        QTEST(static_cast<int>(f_->window->showWizard()), "outcome");
        QVERIFY(f_->session->runOptions.titleCleaning);
        QVERIFY(!f_->session->runOptions.brandOther);
    }

    // "修正可能被拒绝的数据" starts as last confirmed, and a confirm remembers it in the options
    // file.
    void mendChoiceIsRemembered() {
        // On a fresh home the mend box starts unticked; ticking it and confirming stores it both
        // in the run options and in the options file, which loadMendOption reads back.
        whenModal("wizard", [](QWidget& wizard) {
            auto* mend = wizard.findChild<QCheckBox*>("mend");
            QVERIFY(mend && !mend->isChecked());
            mend->setChecked(true);
            clickButton(wizard, u("确认"));
        });
        QCOMPARE(f_->window->showWizard(), WizardOutcome::Confirmed);
        QVERIFY(f_->session->runOptions.mend);
        QVERIFY(loadMendOption(f_->session->home));
        bool shownTicked = false;
        whenModal("wizard", [&shownTicked](QWidget& wizard) {
            shownTicked = wizard.findChild<QCheckBox*>("mend")->isChecked();
            clickButton(wizard, u("取消"));
        });
        // Only the ticked state seen when the wizard opens matters here, so the cancelled outcome
        // is not checked.
        f_->window->showWizard();
        QVERIFY(shownTicked);
    }

private:
    // find stops the whole run with qFatal when a name matches no widget, so a renamed control
    // fails loudly rather than as a null dereference.
    QCheckBox& check(const char* name) { return f_->find<QCheckBox>(name); }
    QRadioButton& radio(const char* name) { return f_->find<QRadioButton>(name); }

    std::unique_ptr<WindowFixture> f_;
};

// Registers the class under its own name, so the test program can run it alone by naming it as the
// first argument.
CASKWELL_TEST_CLASS(SettingsWizardTest)

} // namespace caskwell::testing

#include "settings_wizard_test.moc"
