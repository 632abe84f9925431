#pragma once
// The operation log box: text is only ever appended at its end, and every append shows the end.

#include <QPlainTextEdit>

namespace caskwell {

class OperationLog : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit OperationLog(QWidget* parent = nullptr);

    // Appends log text whose lines end in "\r\n".
    void appendText(const QString& text);
};

} // namespace caskwell
