/*
 * A read-only, width-wrapped text box; appendText turns CR LF into line feeds, inserts at the end
 * and scrolls to the bottom.
 */
#include "app/operation_log.h"

#include <QScrollBar>
#include <QTextCursor>

namespace caskwell {

OperationLog::OperationLog(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void OperationLog::appendText(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Inserting through a cursor adds no extra paragraph break between appends.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(lines);
    setTextCursor(cursor);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

} // namespace caskwell
