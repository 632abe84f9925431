#pragma once
// "请按照提示输入": many item addresses at once, one a line, for single-item collection.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace caskwell {

class PasteDialog : public QDialog {
    Q_OBJECT
public:
    // `pastedLines`: the lines confirmed before; `itemDetailHost` names the example address.
    PasteDialog(const std::string& pastedLines, const std::string& itemDetailHost,
                QWidget* parent = nullptr);

    // The box's text after "确定保存", with CR LF line breaks.
    std::string boxText() const;

private:
    QPlainTextEdit* box_;
    QLabel* lineCount_;
};

} // namespace caskwell
