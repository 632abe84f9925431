#pragma once
// The toolkit's own texts (file dialogs, standard buttons, the menus of text boxes) and the
// embedded browser's pages in Chinese, whatever the system's language: the program speaks to
// its users in Chinese throughout.

class QCoreApplication;

namespace caskwell {

// Call once, before the first browser view is made.
void useChineseTexts(QCoreApplication& application);

} // namespace caskwell
