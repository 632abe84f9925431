#pragma once
// The configuration tab "配置": its controls are the settings while the program runs. Every
// change is written to the settings model at once, where the copy job's workers read it;
// "保存配置" writes the options file.

#include "config/app_home.h"
#include "config/settings.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace caskwell {

class SettingsTab : public QWidget {
    Q_OBJECT
public:
    // `pagesPerSecond`: the cap on page requests the program runs with (services.ini), shown
    // beside the settings.
    SettingsTab(SettingsModel& model, const AppHome& home, double pagesPerSecond,
                QWidget* parent = nullptr);

    // Shows the model's values in the controls.
    void showSettings();

private:
    void takeControls();
    void save();
    void addPair();
    QWidget* pictureOptions();
    QWidget* specialOptions();
    QWidget* outputOptions();

    SettingsModel& model_;
    const AppHome& home_;
    bool showing_ = false; // the controls are being set from the model
    QCheckBox* downloadImages_;
    QCheckBox* mobileDescription_;
    QCheckBox* saleValueConversion_;
    QRadioButton* keepLinks_;
    QRadioButton* removeLinks_;
    QRadioButton* replaceLinks_;
    QLineEdit* replacementLink_;
    QPlainTextEdit* attributeMap_;
    QLineEdit* upperName_;
    QLineEdit* lowerName_;
    QRadioButton* bizOutput_;
    QRadioButton* taobaoOutput_;
    QCheckBox* loginPromptShown_;
};

} // namespace caskwell
