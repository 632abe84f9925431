/*
 * Builds the settings tab in three groups and keeps its controls and the SettingsModel in step.
 * showSettings copies a snapshot into the controls. Any toggle or edit writes every control back
 * through takeControls, which showing_ silences while showSettings fills them. "保存配置" writes the
 * options through saveOptions, and "添加一个新属性匹配" adds a pair to the attribute map.
 */
#include "app/settings_tab.h"
#include "app/qt_text.h"

#include "app/app_texts.h"
#include "app/message_boxes.h"
#include "config/attribute_map.h"
#include "config/options_file.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace caskwell {

namespace {

// The map box shows line feeds; the settings keep the map's lines ended by CR LF.
QString boxLines(const std::string& mapText) {
    return QString::fromStdString(mapText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Converting to LF first keeps existing CR LF from being doubled: "a\r\nb\nc" becomes
// "a\r\nb\r\nc".
std::string mapLines(const QString& boxText) {
    QString lines = boxText;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
}

// Names the control and hands it back, so a control can be named where it is created.
template <class Control> Control* named(Control* control, const char* name) {
    control->setObjectName(name);
    return control;
}

QLabel* heading(const char* caption, QWidget* parent) {
    auto* label = new QLabel(qText(caption), parent);
    // Copies the label's own font, so only the weight changes.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

SettingsTab::SettingsTab(SettingsModel& model, const AppHome& home, double pagesPerSecond,
                         QWidget* parent)
    : QWidget(parent), model_(model), home_(home) {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(qText("宝贝采集设置"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(pictureOptions());
    // Stretch 1 sends the spare height to the special options, which hold the attribute map box.
    groupLayout->addWidget(specialOptions(), 1);
    groupLayout->addWidget(outputOptions());
    layout->addWidget(group, 1);

    auto* note = new QLabel(
        qText("说明：1."
              "生成阿里巴巴商机助理数据包时，建议不要下载描述图片，因为商机助理不支持本地图片。"
              "\n2.导入淘宝助理数据包后，部分属性可能需要手工填写，因为1688与淘宝的宝贝结构不同。"),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    loginPromptShown_ = named(
        new QCheckBox(qText("登陆窗口只弹出一次，未关闭软件前不再弹出"), this), "loginPromptShown");
    layout->addWidget(loginPromptShown_);
    // A rate of zero or less shows the "none" text instead of a number.
    auto* rate = named(new QLabel(QString::fromUtf8(apptext::pageRate)
                                      .arg(pagesPerSecond > 0 ? QString::number(pagesPerSecond)
                                                              : qText(apptext::pageRateNone)),
                                  this),
                       "pageRate");
    rate->setWordWrap(true);
    layout->addWidget(rate);

    // These connections need every control to exist, so they come after the part builders that
    // create them. Each change writes all settings, not only the control that changed.
    for (QCheckBox* box :
         {downloadImages_, mobileDescription_, saleValueConversion_, loginPromptShown_})
        connect(box, &QCheckBox::toggled, this, &SettingsTab::takeControls);
    // In an exclusive group, the button turned off and the one turned on both emit toggled.
    // takeControls runs for each, writing the controls as they stand at that moment.
    for (QRadioButton* button :
         {keepLinks_, removeLinks_, replaceLinks_, bizOutput_, taobaoOutput_})
        connect(button, &QRadioButton::toggled, this, &SettingsTab::takeControls);
    connect(replacementLink_, &QLineEdit::textChanged, this, &SettingsTab::takeControls);
    connect(attributeMap_, &QPlainTextEdit::textChanged, this, &SettingsTab::takeControls);
    // Filling the controls after connecting is harmless, because showing_ keeps the fills from
    // writing back.
    showSettings();
}

QWidget* SettingsTab::pictureOptions() {
    auto* part = new QWidget;
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading("图片选项", part));
    downloadImages_ = named(new QCheckBox(qText("下载描述图片"), part), "downloadImages");
    mobileDescription_ = named(
        new QCheckBox(qText("自动生成手机详（仅在下载描述图片及生成淘宝数据包时有效）"), part),
        "mobileDescription");
    auto* row = new QHBoxLayout;
    row->addWidget(downloadImages_);
    row->addWidget(mobileDescription_);
    row->addStretch();
    layout->addLayout(row);
    return part;
}

QWidget* SettingsTab::specialOptions() {
    auto* part = new QWidget;
    auto* layout = new QGridLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading("特殊选项", part), 0, 0, 1, 3);
    saleValueConversion_ = named(
        new QCheckBox(qText("自定义销售属性自动转标准属性（发现采集的宝贝没有销售属性的情况下用）"),
                      part),
        "saleValueConversion");
    layout->addWidget(saleValueConversion_, 1, 0, 1, 3);

    keepLinks_ = named(new QRadioButton(qText("不处理描述中的超链接"), part), "keepLinks");
    removeLinks_ = named(new QRadioButton(qText("自动去除描述中超链接"), part), "removeLinks");
    replaceLinks_ = named(new QRadioButton(qText("将描述中超链接替换为："), part), "replaceLinks");
    replacementLink_ = named(new QLineEdit(part), "replacementLink");
    // The group makes the three link choices exclusive; the two output choices get their own
    // group.
    auto* links = new QButtonGroup(part);
    auto* linkRow = new QHBoxLayout;
    for (QRadioButton* button : {keepLinks_, removeLinks_, replaceLinks_}) {
        links->addButton(button);
        linkRow->addWidget(button);
    }
    linkRow->addWidget(replacementLink_, 1);
    layout->addLayout(linkRow, 2, 0, 1, 3);

    attributeMap_ = named(new QPlainTextEdit(part), "attributeMap");
    // The map box spans rows 3 to 5 of column 0, with the two name boxes and the add button beside
    // it.
    layout->addWidget(attributeMap_, 3, 0, 3, 1);
    layout->addWidget(new QLabel(qText("1688属性名"), part), 3, 1);
    upperName_ = named(new QLineEdit(part), "upperName");
    layout->addWidget(upperName_, 3, 2);
    layout->addWidget(new QLabel(qText("淘宝属性名"), part), 4, 1);
    lowerName_ = named(new QLineEdit(part), "lowerName");
    layout->addWidget(lowerName_, 4, 2);
    auto* add = named(new QPushButton(qText("添加一个新属性匹配"), part), "addPair");
    layout->addWidget(add, 5, 1, 1, 2, Qt::AlignTop);
    layout->setColumnStretch(0, 1);
    // Row 5 takes the spare height, so the add button stays at its top.
    layout->setRowStretch(5, 1);
    connect(add, &QPushButton::clicked, this, &SettingsTab::addPair);
    return part;
}

QWidget* SettingsTab::outputOptions() {
    auto* part = new QWidget;
    auto* layout = new QHBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading("生成选项", part));
    bizOutput_ = named(new QRadioButton(qText("生成阿里巴巴商机助理数据包"), part), "bizOutput");
    taobaoOutput_ = named(new QRadioButton(qText("生成淘宝助理5.X数据"), part), "taobaoOutput");
    auto* outputs = new QButtonGroup(part);
    outputs->addButton(bizOutput_);
    outputs->addButton(taobaoOutput_);
    layout->addWidget(bizOutput_);
    layout->addWidget(taobaoOutput_);
    layout->addStretch();
    auto* save = named(new QPushButton(qText("保存配置"), part), "saveSettings");
    layout->addWidget(save);
    connect(save, &QPushButton::clicked, this, &SettingsTab::save);
    return part;
}

void SettingsTab::showSettings() {
    const Settings settings = model_.snapshot();
    showing_ = true;
    downloadImages_->setChecked(settings.downloadDescriptionImages);
    mobileDescription_->setChecked(settings.buildMobileDescription);
    saleValueConversion_->setChecked(settings.saleValueConversion);
    keepLinks_->setChecked(settings.linkHandling == LinkHandling::Keep);
    removeLinks_->setChecked(settings.linkHandling == LinkHandling::Remove);
    replaceLinks_->setChecked(settings.linkHandling == LinkHandling::Replace);
    replacementLink_->setText(QString::fromStdString(settings.replacementLink));
    // The map box is replaced only when its converted text differs from the settings. A refresh
    // that follows the box's own edit therefore leaves its text and cursor alone.
    if (mapLines(attributeMap_->toPlainText()) != settings.attributeMapText)
        attributeMap_->setPlainText(boxLines(settings.attributeMapText));
    bizOutput_->setChecked(settings.bizOutputTicked);
    // Exactly one output is ticked: the Taobao one whenever the Alibaba one is not.
    taobaoOutput_->setChecked(!settings.bizOutputTicked);
    loginPromptShown_->setChecked(settings.loginPromptShown);
    showing_ = false;
}

void SettingsTab::takeControls() {
    if (showing_)
        return;
    model_.update([this](Settings& settings) {
        settings.downloadDescriptionImages = downloadImages_->isChecked();
        settings.buildMobileDescription = mobileDescription_->isChecked();
        settings.saleValueConversion = saleValueConversion_->isChecked();
        // If no link button is checked, linkHandling keeps the value it held.
        if (keepLinks_->isChecked())
            settings.linkHandling = LinkHandling::Keep;
        else if (removeLinks_->isChecked())
            settings.linkHandling = LinkHandling::Remove;
        else if (replaceLinks_->isChecked())
            settings.linkHandling = LinkHandling::Replace;
        settings.replacementLink = replacementLink_->text().toStdString();
        // The map is stored with CR LF line ends.
        settings.attributeMapText = mapLines(attributeMap_->toPlainText());
        settings.bizOutputTicked = bizOutput_->isChecked();
        settings.loginPromptShown = loginPromptShown_->isChecked();
    });
}

void SettingsTab::save() {
    // The message from saveOptions is shown whether or not the save worked.
    showMessageBox(this, saveOptions(home_, model_).message);
}

void SettingsTab::addPair() {
    // The current map goes in CR LF form together with the two names. On a refusal the box and the
    // name fields stay as they were.
    const AddPairOutcome outcome =
        addAttributePair(mapLines(attributeMap_->toPlainText()), upperName_->text().toStdString(),
                         lowerName_->text().toStdString());
    if (outcome.refusal) {
        showMessageBox(this, *outcome.refusal);
        return;
    }
    // setPlainText emits textChanged, so takeControls also stores the new map in the model.
    attributeMap_->setPlainText(boxLines(outcome.mapText));
    upperName_->clear();
    lowerName_->clear();
}

} // namespace caskwell
