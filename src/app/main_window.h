#pragma once
// The main window: the tool bar and banner, the tabs "开始", "采集", "配置", "帮助", and the
// commands of the work list. It hosts the copy job (through GuiJobHost) and the listing
// collection, which it runs on the GUI thread.

#include "app/gui_job_host.h"
#include "collect/collect_host.h"
#include "collect/listing_collector.h"
#include "job/copy_job.h"
#include "session/program_session.h"

#include <QMainWindow>

class QTabWidget;

namespace caskwell {

class Banner;
class BrowserProfile;
class CollectTab;
class HeaderToolBar;
class SettingsTab;

class MainWindow : public QMainWindow, public JobWindow, public CollectHost {
    Q_OBJECT
public:
    // `engines` makes the item engines of the copy job's workers.
    MainWindow(ProgramSession& session, BrowserProfile& browser, ItemEngineFactory engines,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // While the brand words are being fetched, no copy job can start.
    void setWaitingForBrandWords(bool waiting);

    // Tool-bar items 1 to 7.
    void chooseToolBarItem(int item);
    // "退出程序？": on "确 定" the window reports exitConfirmed.
    void askExit();
    // Picks tool-bar item `item` and puts `address` into the address box, as a user would.
    void prepareCollection(int item, const QString& address);
    // "添加到列表".
    void addToList();

    // The copy job's host operations, on the GUI thread.
    void appendLog(const QString& text) override;
    void setItemCount(std::size_t count) override;
    void setJobControls(bool running) override;
    void showCompletionWindow(const JobCounts& counts) override;
    void showSavePath(const QString& text) override;
    void showMessage(const QString& text, const QString& title) override;
    WizardOutcome showWizard() override;
    void showLoginBrowser() override;
    StopAnswer askStop() override;
    void clearPastedLines() override;

    // The listing collection's host operations.
    void appendLog(const std::string& text) override;
    std::optional<PageRange> askPageRange(int pageCount) override;
    void processEvents() override;

signals:
    void exitConfirmed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildHeader();
    void connectCommands();
    void generate();
    void chooseSavePath();
    void importList();
    void exportList();
    void deleteSelectedRows();
    void clearList();
    void showListMenu(const QPoint& position);
    void openAddress();
    void openSpreadsheet();
    void pastedLinesWindow();

    ProgramSession& session_;
    BrowserProfile& browser_;
    HeaderToolBar* toolBar_ = nullptr;
    Banner* banner_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    CollectTab* collect_ = nullptr;
    SettingsTab* settings_ = nullptr;
    bool waitingForBrandWords_ = false;
    bool collecting_ = false;
    GuiJobHost host_;
    ListingCollector collector_;
    // Last: the job's workers end before anything they report to goes away.
    CopyJob job_;
};

} // namespace caskwell
