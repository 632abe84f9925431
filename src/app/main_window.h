#pragma once
// The main window: the tool bar and banner, the tabs "开始", "采集", "配置", "帮助", and the
// commands of the work list. It hosts the copy job (through GuiJobHost) and the listing
// collection (through CollectWorker), and shows how far either has come.

#include "app/collect_worker.h"
#include "app/gui_job_host.h"
#include "app/tool_bar_choice.h"
#include "app/work_list_store.h"
#include "job/copy_job.h"
#include "session/program_session.h"

#include <QMainWindow>
#include <QPointer>

#include <set>
#include <string>

class QTabWidget;
class QUrl;

namespace caskwell {

class Banner;
class BrowserProfile;
class CollectTab;
class HeaderToolBar;
class LoginBrowser;
class SettingsTab;

class MainWindow : public QMainWindow, public JobWindow, public CollectWindow {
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
    // "退出程序？": on "确 定" a collection is stopped and the window reports exitConfirmed; from
    // then on the window closes without asking.
    void askExit();
    // Picks tool-bar item `item` and puts `address` into the address box, as a user would.
    void prepareCollection(int item, const QString& address);
    // "添加到列表": starts collecting; collectionFinished follows when it has ended.
    void addToList();
    // Looks for an unfinished job's journal in the package folder and offers to go on with it:
    // its package becomes the chosen one, and an empty list takes the rows the journal names.
    // Asked once per journal while the program runs.
    void offerUnfinishedJob();
    bool isCollecting() const { return collectWorker_.isRunning(); }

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
    void itemFinished(const ItemOutcome& outcome) override;
    // A security check the job waits for: the notice, the window raised and the browser opened
    // on the check's page; the progress line shows the wait until the job goes on.
    void securityCheckChanged(const std::optional<SecurityCheckSight>& check) override;

    // The listing collection's operations, on the GUI thread.
    std::optional<PageRange> askPageRange(int pageCount) override;
    void showCollectProgress(const CollectProgress& progress) override;
    void collectionEnded(bool stopped) override;

signals:
    void exitConfirmed();
    // For the notification area: the job waits for the user to pass a security check.
    void securityCheckNotice(const QString& title, const QString& text);
    void collectionFinished();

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
    void stop();
    void openAddress();
    void openSpreadsheet();
    void pastedLinesWindow();
    void showFailedItems();
    // Enables what the current activity allows.
    void updateControls();
    // Opens `address` (`shown` in the texts) with the desktop's program for it; says so in the
    // log and a message when none opened it: `noHandlerText` and `shown` when there is none,
    // `notOpenedText` with why and `shown` when xdg-open failed.
    void openWithHandler(const QUrl& address, const QString& shown, const char* noHandlerText,
                         const char* notOpenedText);
    // The work list of the last run, with a log line saying how many rows came back.
    void restoreWorkList();
    // The tool-bar item whose banner a tab shows.
    int bannerItemOf(MainTab tab);
    // Where a file dialog opens: the chosen package's folder, else the default package folder,
    // else the desktop.
    QString dialogFolder() const;
    void keepWorkList();

    ProgramSession& session_;
    BrowserProfile& browser_;
    HeaderToolBar* toolBar_ = nullptr;
    Banner* banner_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    CollectTab* collect_ = nullptr;
    SettingsTab* settings_ = nullptr;
    bool waitingForBrandWords_ = false;
    bool jobRunning_ = false;
    bool exiting_ = false;
    WorkListStore workList_;
    std::set<std::string> offeredJournals_; // unfinished journals already offered
    std::string acceptedJournal_;           // the one the user chose to go on with
    bool workListKept_ = true;              // the last keep worked; a failure is logged once
    QPointer<LoginBrowser> checkBrowser_;   // the browser opened on a security check, while open
    bool waitingForCheck_ = false;          // the job waits for a security check
    bool checkPageShown_ = false;           // that browser shows a page of the check's host
    GuiJobHost host_;
    // Last: the threads of the collection and the job end before anything they report to.
    CollectWorker collectWorker_;
    CopyJob job_;
};

} // namespace caskwell
