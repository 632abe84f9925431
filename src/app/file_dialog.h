#pragma once
// The program's file dialogs: the toolkit's own dialog everywhere, so that it reads the same on
// every desktop, with its type, size and date columns in Chinese whatever the system's language.

#include <QFileDialog>
#include <QString>

namespace caskwell {

// A file chosen in a dialog opened in `folder`; empty when the user cancelled. `filter` is the
// dialog's name filter, `suffix` the one a typed name without one gets.
QString chooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const char* filter,
                   const char* suffix, const QString& folder);

} // namespace caskwell
