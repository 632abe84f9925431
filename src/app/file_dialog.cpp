/*
 * Opens the toolkit's non-native file dialog with a proxy model between the file system model and
 * the view. The proxy passes every role and column through except the display text of the size,
 * type and date columns and the four horizontal header captions, which it writes in Chinese.
 * chooseFile sets the mode, filter, suffix and folder, runs the dialog modally, and returns the
 * first selected path or an empty string.
 */
#include "app/file_dialog.h"
#include "app/qt_text.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace caskwell {

namespace {

// The file model writes sizes, types and dates in the system's language ("KiB", "Folder",
// "12/14/26 3:40 AM"); these are written here in Chinese instead.
class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Other roles, an invalid index, or a source that is not a QFileSystemModel get the
        // toolkit's own value.
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        // The file model's queries take source indexes, so the proxy's index is mapped first.
        const QModelIndex source = mapToSource(index);
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        switch (index.column()) {
        case sizeColumn:
            // Folders show no size.
            return files->isDir(source) ? QString() : sizeText(files->size(source));
        case typeColumn:
            // E.g. "report.csv" shows as "CSV 文件". A file without a suffix shows " 文件" alone.
            return files->isDir(source)
                       ? qText("文件夹")
                       : files->fileInfo(source).suffix().toUpper() + qText(" 文件");
        case dateColumn:
            // Month, day and hour are written without leading zeros; minutes always have two
            // digits.
            return chinese.toString(files->lastModified(source), QStringLiteral("yyyy/M/d H:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char* captions[] = {"名称", "大小", "类型", "修改日期"};
        // Only horizontal sections 0 to 3 are replaced; anything else falls through to the base
        // model.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return qText(captions[section]);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    static constexpr int sizeColumn = 1;
    static constexpr int typeColumn = 2;
    static constexpr int dateColumn = 3;

    // E.g. 500 gives "500 字节", 1536 gives "1.5 KB" and 3 × 1024³ gives "3.0 GB". The loop stops at
    // TB, so larger sizes are shown as many TB.
    static QString sizeText(qint64 bytes) {
        if (bytes < 1024)
            return QString::number(bytes) + qText(" 字节");
        const char* units[] = {"KB", "MB", "GB", "TB"};
        double value = static_cast<double>(bytes) / 1024;
        int unit = 0;
        while (value >= 1024 && unit < 3) {
            value /= 1024;
            ++unit;
        }
        return QString::number(value, 'f', 1) + " " + units[unit];
    }
};

} // namespace

QString chooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const char* filter,
                   const char* suffix, const QString& folder) {
    QFileDialog dialog(parent);
    dialog.setObjectName("fileDialog");
    // A proxy model takes effect only in the toolkit's own dialog, so the native one is turned
    // off.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The proxy has the dialog as its parent and is deleted with it.
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
    dialog.setAcceptMode(mode);
    // Opening requires an existing file; saving also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(qText(filter));
    dialog.setDefaultSuffix(qText(suffix));
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // Cancelling, or accepting with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace caskwell
