/*
 * Builds the two-tab options window shown before a package is made and turns its controls into run
 * options on confirm. The first tab holds the reshaping choices and a price row (operator,
 * operand, rounding). The second holds picture-space choices and a browser that is made only when
 * that tab is first opened. Confirm hands the control states to applyWizardChoices, which either
 * accepts them and replaces the caller's options or refuses them and leaves the dialog open.
 */
#include "app/wizard_dialog.h"
#include "app/qt_text.h"

#include "app/browser_profile.h"
#include "app/message_boxes.h"
#include "config/wizard_choices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <utility>

namespace caskwell {

namespace {

// The entries of the price operator list, in their order.
constexpr std::pair<const char*, ArithmeticOperator> priceOperators[] = {
    {"加", ArithmeticOperator::Add},
    {"减", ArithmeticOperator::Subtract},
    {"乘", ArithmeticOperator::Multiply},
    {"除", ArithmeticOperator::Divide}};
// The entry of the rounding list that rounds to whole yuan; the one before it does not round.
constexpr int wholeYuanEntry = 1;
// The explanation shown in the panel under the first tab's choices, numbered in the same order as
// those choices.
constexpr char wizardNote[] =
    "说明：\n"
    "1.去除标题中的品牌及违规词：按品牌词库去掉标题中的品牌词和违规词，减少上架被拒。\n"
    "2.在描述末尾加上原宝贝链接：链接透明隐藏，买家看不到，方便以后找到原宝贝。\n"
    "3.第1张主图与第3张主图交换：首图与原宝贝不同。\n"
    "4.品牌改为“other/其他”：宝贝的品牌属性填为other/其他。\n"
    "5.调整价格：所有价格按所选的加、减、乘、除和后面的数值计算，可选元以下四舍五入。";

// A drop-down list with nothing chosen yet.
QComboBox* choiceList(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    // Index -1 leaves the list blank, so a list the user never touched reads back as no choice in
    // confirm.
    list->setCurrentIndex(-1);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumWidth(64);
    return list;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(qText(caption), parent);
    box->setObjectName(name);
    return box;
}

} // namespace

WizardDialog::WizardDialog(RunOptions& options, BrowserProfile& profile, QWidget* parent)
    : QDialog(parent), options_(options), profile_(profile) {
    setObjectName("wizard");
    setWindowTitle(qText("生成向导"));
    setFixedSize(683, 530);

    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->addTab(firstStep(), qText("第一步，宝贝重组选项设置"));
    tabs_->addTab(secondStep(), qText("第二步，图片空间上传设置"));
    // The browser is made lazily: only a switch to the second tab (index 1) creates it, and
    // showSecondStepBrowser ignores later switches.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            showSecondStepBrowser();
    });
    layout->addWidget(tabs_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancelButton = new QPushButton(qText("取消"), this);
    cancelButton->setObjectName("wizardCancel");
    auto* confirmButton = new QPushButton(qText("确认"), this);
    confirmButton->setObjectName("wizardConfirm");
    confirmButton->setDefault(true);
    buttons->addWidget(cancelButton);
    buttons->addWidget(confirmButton);
    layout->addLayout(buttons);
    // Each button records its outcome before closing; closing the window any other way, Escape
    // included, leaves the outcome at Closed.
    connect(cancelButton, &QPushButton::clicked, this, &WizardDialog::cancel);
    connect(confirmButton, &QPushButton::clicked, this, &WizardDialog::confirm);
}

QWidget* WizardDialog::firstStep() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    titleCleaning_ = checkBox(page, "titleCleaning", "去除标题中的品牌及违规词");
    addSourceLink_ = checkBox(page, "addSourceLink", "在描述末尾加上原宝贝链接（透明方式隐藏）");
    swapImages_ = checkBox(page, "swapImages", "第1张主图与第3张主图交换");
    brandOther_ = checkBox(page, "brandOther", "品牌改为“other/其他”");
    adjustPrice_ = checkBox(page, "adjustPrice", "调整价格");
    mend_ = checkBox(page, "mend", "修正可能被拒绝的数据");
    // Of all the controls, only this one starts from the existing options; the rest start unticked
    // or blank.
    mend_->setChecked(options_.mend);
    mend_->setToolTip(
        qText("标题超长、数量与 SKU 不符、价格超出 SKU 价格、SKU 重复、主图过多时自动修正"));
    grid->addWidget(titleCleaning_, 0, 0);
    grid->addWidget(addSourceLink_, 0, 1);
    grid->addWidget(swapImages_, 0, 2);
    grid->addWidget(brandOther_, 1, 0);
    grid->addWidget(mend_, 1, 1);

    auto* priceRow = new QHBoxLayout;
    QStringList operatorCaptions;
    // The captions follow the order of priceOperators, so a list index maps straight back to its
    // operator in confirm.
    for (const auto& [caption, op] : priceOperators)
        operatorCaptions << qText(caption);
    priceOperator_ = choiceList(page, "priceOperator", operatorCaptions);
    priceOperand_ = new QLineEdit(page);
    priceOperand_->setObjectName("priceOperand");
    // Entry 0 is blank for no rounding and entry 1 is wholeYuanEntry; with nothing chosen the
    // index is -1, which also means no rounding.
    priceRounding_ = choiceList(page, "priceRounding", {QString(), qText("元以下四舍五入")});
    priceRow->addWidget(adjustPrice_);
    priceRow->addWidget(priceOperator_);
    priceRow->addWidget(priceOperand_);
    priceRow->addWidget(priceRounding_);
    priceRow->addStretch();
    grid->addLayout(priceRow, 2, 0, 1, 3);
    // What each choice does, in a panel that takes the room below them: the dialog keeps the
    // size the second step's browser needs.
    auto* notePanel = new QFrame(page);
    notePanel->setFrameShape(QFrame::StyledPanel);
    auto* noteLayout = new QVBoxLayout(notePanel);
    auto* note = new QLabel(qText(wizardNote), notePanel);
    note->setObjectName("wizardNote");
    note->setWordWrap(true);
    noteLayout->addWidget(note);
    noteLayout->addStretch();
    grid->setVerticalSpacing(14);
    grid->addWidget(notePanel, 3, 0, 1, 3);
    // Only the note row stretches, so extra height goes to the panel rather than spreading the
    // choices apart.
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* WizardDialog::secondStep() {
    // Choices for putting pictures into an online picture space; nothing reads them.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QCheckBox(qText("将宝贝图片上传到图片空间"), page));
    auto* refresh = new QPushButton(qText("刷新"), page);
    refresh->setObjectName("wizardRefresh");
    row->addStretch();
    row->addWidget(refresh);
    layout->addLayout(row);
    // An empty holder with a margin-free layout, waiting for the browser that
    // showSecondStepBrowser adds.
    browserPlace_ = new QWidget(page);
    browserPlace_->setLayout(new QVBoxLayout);
    browserPlace_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browserPlace_, 1);
    return page;
}

void WizardDialog::showSecondStepBrowser() {
    // This guard makes repeated visits to the second tab keep the one browser instead of stacking
    // new views.
    if (browserShown_)
        return;
    browserShown_ = true;
    // The profile makes the view, given the holder; the view then gets a fixed local page rather
    // than loading a site.
    QWebEngineView* view = profile_.createView(browserPlace_);
    view->setObjectName("wizardBrowser");
    view->setHtml(
        qText("<html><body><p>图片空间：登陆后可在此查看已上传的图片。</p></body></html>"));
    browserPlace_->layout()->addWidget(view);
}

void WizardDialog::confirm() {
    // The control states are gathered here as they are; all checking of them, such as of the
    // operand text, is left to applyWizardChoices.
    WizardChoices controls;
    controls.adjustPrice = adjustPrice_->isChecked();
    if (const int chosen = priceOperator_->currentIndex(); chosen >= 0)
        controls.priceOperator = priceOperators[chosen].second;
    controls.operandText = priceOperand_->text().toStdString();
    controls.roundToWholeYuan = priceRounding_->currentIndex() == wholeYuanEntry;
    controls.titleCleaning = titleCleaning_->isChecked();
    controls.swapImages = swapImages_->isChecked();
    controls.addSourceLink = addSourceLink_->isChecked();
    controls.brandOther = brandOther_->isChecked();
    controls.mend = mend_->isChecked();
    const WizardChoicesOutcome confirmed = applyWizardChoices(controls, options_);
    // On refusal the dialog stays open so the user can correct the controls; a message appears
    // only when a reason came back.
    if (!confirmed.accepted) {
        if (confirmed.refusal)
            showMessageBox(this, *confirmed.refusal);
        return;
    }
    // Only now is the caller's options object replaced, so a refused or cancelled dialog leaves it
    // untouched.
    options_ = confirmed.options;
    outcome_ = WizardOutcome::Confirmed;
    accept();
}

void WizardDialog::cancel() {
    outcome_ = WizardOutcome::Cancelled;
    reject();
}

} // namespace caskwell
