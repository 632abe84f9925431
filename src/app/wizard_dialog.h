#pragma once
// "生成向导": the run options chosen before a Taobao Assistant package is made. A new window at
// every start, so every control starts unticked and empty, but for "修正可能被拒绝的数据", which
// shows the remembered choice.

#include "config/run_options.h"
#include "job/job_host.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace caskwell {

class BrowserProfile;

class WizardDialog : public QDialog {
    Q_OBJECT
public:
    // `options` receives the choices on "确认"; the browser of the second tab is made from
    // `profile` when that tab is first shown.
    WizardDialog(RunOptions& options, BrowserProfile& profile, QWidget* parent = nullptr);

    // How the window was left once exec() returned.
    WizardOutcome outcome() const { return outcome_; }

private:
    void confirm();
    void cancel();
    QWidget* firstStep();
    QWidget* secondStep();
    void showSecondStepBrowser();

    RunOptions& options_;
    BrowserProfile& profile_;
    WizardOutcome outcome_ = WizardOutcome::Closed;
    QTabWidget* tabs_;
    QWidget* browserPlace_ = nullptr;
    bool browserShown_ = false;
    QCheckBox* titleCleaning_;
    QCheckBox* addSourceLink_;
    QCheckBox* swapImages_;
    QCheckBox* brandOther_;
    QCheckBox* mend_;
    QCheckBox* adjustPrice_;
    QComboBox* priceOperator_;
    QLineEdit* priceOperand_;
    QComboBox* priceRounding_;
};

} // namespace caskwell
