/*
 * Builds the header tool bar, banner and four tabs, wires the collect tab's controls to commands,
 * and drives the collect worker and the copy job that share the session's item list. Three states
 * steer most commands: jobRunning_ set through setJobControls, collectWorker_.isRunning() for a
 * collection, and exiting_ once exit is confirmed. The work list is restored at startup, written
 * back each time the list view reports listShown, and written once more on exit. Methods such as
 * setJobControls, itemFinished, securityCheckChanged, showCompletionWindow and collectionEnded
 * turn progress and end reports into the progress line, log, controls and windows.
 */
#include "app/main_window.h"
#include "app/qt_text.h"

#include "app/address_box.h"
#include "app/app_texts.h"
#include "app/banner.h"
#include "app/browser_profile.h"
#include "app/collect_tab.h"
#include "app/completion_window.h"
#include "app/desktop_open.h"
#include "app/exit_dialog.h"
#include "app/failed_items_dialog.h"
#include "app/file_dialog.h"
#include "app/header_tool_bar.h"
#include "app/item_list_view.h"
#include "app/login_browser.h"
#include "app/message_boxes.h"
#include "app/operation_log.h"
#include "app/package_check_dialog.h"
#include "app/package_check_note.h"
#include "app/page_range_dialog.h"
#include "app/paste_dialog.h"
#include "app/progress_line.h"
#include "app/resume_question.h"
#include "app/save_path.h"
#include "app/settings_tab.h"
#include "app/spreadsheet_export.h"
#include "app/start_and_help_pages.h"
#include "app/tool_bar_choice.h"
#include "app/tool_icons.h"
#include "app/wizard_dialog.h"
#include "collect/address_prompt.h"
#include "collect/pasted_lines.h"
#include "config/options_file.h"
#include "job/default_package_path.h"
#include "job/list_file.h"
#include "text/log_time.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <algorithm>

namespace caskwell {

// The collect worker is given the window itself, and the job gets the host built on it; both share
// the session's item list.
MainWindow::MainWindow(ProgramSession& session, BrowserProfile& browser, ItemEngineFactory engines,
                       QWidget* parent)
    : QMainWindow(parent), session_(session), browser_(browser),
      workList_(workListFile(session.home)), host_(*this, *this),
      collectWorker_(session.list, session.hosts, session.web, *this),
      job_(host_, session.list, session.settings, session.runOptions, std::move(engines)) {
    setObjectName("mainWindow");
    setWindowTitle(qText(apptext::windowTitle));
    // The collector and the run heading share the session's rules. The heading is computed at each
    // call, so a later change of rules shows.
    collectWorker_.collector().setRules(session_.rules);
    job_.setRunHeading([this] { return session_.rules->summary(); });
    setWindowIcon(programIcon());

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());

    tabs_ = new QTabWidget(central);
    tabs_->setObjectName("mainTabs");
    collect_ = new CollectTab(session_.list, tabs_);
    settings_ =
        new SettingsTab(session_.settings, session_.home, session_.pacing.pagesPerSecond, tabs_);
    // Tabs are added in the order of MainTab's values, because tab indexes are cast to MainTab
    // when the tab changes and at startup.
    tabs_->addTab(makeStartPage(browser_, session_.hosts, tabs_), qText(apptext::startTab));
    tabs_->addTab(collect_, qText(apptext::collectTab));
    tabs_->addTab(settings_, qText(apptext::settingsTab));
    tabs_->addTab(makeHelpPage(browser_, session_.hosts, tabs_), qText(apptext::helpTab));
    auto* browserButton = new QToolButton(tabs_);
    browserButton->setObjectName("browserButton");
    browserButton->setIcon(browserIcon());
    browserButton->setAutoRaise(true);
    tabs_->setCornerWidget(browserButton, Qt::TopRightCorner);
    connect(browserButton, &QToolButton::clicked, this, &MainWindow::showLoginBrowser);
    layout->addWidget(tabs_, 1);
    setCentralWidget(central);

    auto* version = new QLabel(qText(apptext::versionText), this);
    version->setObjectName("versionText");
    version->setFixedWidth(150);
    statusBar()->addWidget(version);

    connectCommands();
    // A tab chosen by its own tab shows its banner, as its tool-bar item does.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // chooseToolBarItem sets the banner before switching tabs, so when its change arrives here
        // the banner already belongs to this tab and stays. For example, item 3 keeps its banner
        // instead of falling back to item 2's.
        if (toolBarChoice(banner_->picture()).tab == static_cast<MainTab>(index))
            return;
        const int item = bannerItemOf(static_cast<MainTab>(index));
        banner_->setPicture(item);
        banner_->setPrompt(QString::fromStdString(toolBarChoice(item).bannerPrompt));
    });
    job_.setResumeQuestion([this](const std::string& journalPath, int rows) {
        // A journal the user already accepted in offerUnfinishedJob is resumed without asking
        // again.
        if (journalPath == acceptedJournal_)
            return ResumeAnswer::Resume;
        return askResumeQuestion(this, rows);
    });
    // The window resumes a job with the options its journal recorded, as the wizard is not asked.
    job_.setResumeWithRecordedOptions(true);
    job_.setExistingPackageQuestion([this](const std::string& packagePath) {
        return askExistingPackage(this, QString::fromStdString(packagePath));
    });
    resize(703, 625);
    tabs_->setCurrentIndex(static_cast<int>(MainTab::Start));
    restoreWorkList();
    // From here on the work list file is rewritten each time the view catches up with a change of
    // the list.
    connect(collect_->listView, &ItemListView::listShown, this, &MainWindow::keepWorkList);
}

// Maps a tab to the tool-bar item whose banner it shows: 1 for Start, 2 to 4 for Collect depending
// on the mode, 5 for Settings and 6 for Help. The final return covers values outside the enum.
int MainWindow::bannerItemOf(MainTab tab) {
    switch (tab) {
    case MainTab::Start:
        return 1;
    case MainTab::Collect:
        // The item of the collect mode in effect; "单个采集" before one was chosen.
        switch (collectWorker_.collector().mode()) {
        case CollectMode::List:
            return 3;
        case CollectMode::Shop:
            return 4;
        default:
            return 2;
        }
    case MainTab::Settings:
        return 5;
    case MainTab::Help:
        return 6;
    }
    return 1;
}

void MainWindow::restoreWorkList() {
    Result<std::vector<ItemEntry>> restored = workList_.restore();
    // An unreadable file is logged and the list stays empty; an empty restore leaves the list and
    // count untouched.
    if (!restored) {
        appendLog(qText(logTime()) +
                  QString::fromUtf8(apptext::workListUnreadable).arg(qText(restored.reason())));
        return;
    }
    if (restored->empty())
        return;
    session_.list.assign(std::move(*restored));
    setItemCount(session_.list.size());
    appendLog(qText(logTime()) +
              QString::fromUtf8(apptext::workListRestored).arg(session_.list.size()));
}

void MainWindow::keepWorkList() {
    const Result<void> kept = workList_.keep(session_.list.entries());
    // A failure is logged only when the previous keep succeeded, so a run of failures writes one
    // line until a keep succeeds again.
    if (!kept && workListKept_)
        appendLog(qText(logTime()) +
                  QString::fromUtf8(apptext::workListNotKept).arg(qText(kept.reason())));
    workListKept_ = kept.ok();
}

MainWindow::~MainWindow() {
    // The address box loses its focus when the child widgets go, after the members it would
    // report to.
    disconnect(collect_->addressBox, nullptr, this, nullptr);
}

QWidget* MainWindow::buildHeader() {
    auto* header = new QWidget(this);
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = new HeaderToolBar(header);
    toolBar_->setObjectName("toolBar");
    banner_ = new Banner(header);
    banner_->setObjectName("banner");
    layout->addWidget(toolBar_);
    layout->addWidget(banner_);
    // Tool-bar clicks arrive only for enabled items, and go to chooseToolBarItem.
    connect(toolBar_, &HeaderToolBar::itemChosen, this, &MainWindow::chooseToolBarItem);
    return header;
}

void MainWindow::connectCommands() {
    CollectTab& tab = *collect_;
    connect(tab.generate, &QPushButton::clicked, this, &MainWindow::generate);
    connect(tab.pause, &QPushButton::clicked, this, [this] {
        // The caption follows the toggled state even without a running job; the log line and the
        // progress line change only while a job runs.
        const bool paused = job_.togglePause();
        collect_->pause->setText(qText(paused ? apptext::continueCaption : apptext::pauseCaption));
        if (!jobRunning_)
            return;
        appendLog(qText(logTime() + (paused ? apptext::jobPaused : apptext::jobContinued)));
        collect_->progress->setPaused(paused);
    });
    connect(tab.stop, &QPushButton::clicked, this, &MainWindow::stop);
    connect(tab.addToList, &QPushButton::clicked, this, &MainWindow::addToList);
    connect(tab.changeSavePath, &QPushButton::clicked, this, &MainWindow::chooseSavePath);
    connect(tab.savePath, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Each edit of the save-path box sets the job's package path from the typed text.
        job_.setPackagePath(packagePathInBox(text.toStdString()));
    });
    connect(tab.importList, &QPushButton::clicked, this, &MainWindow::importList);
    connect(tab.exportList, &QPushButton::clicked, this, &MainWindow::exportList);
    connect(tab.deleteRows, &QPushButton::clicked, this, &MainWindow::deleteSelectedRows);
    connect(tab.clearList, &QPushButton::clicked, this, &MainWindow::clearList);
    connect(tab.listView, &ItemListView::menuRequested, this, &MainWindow::showListMenu);
    connect(tab.progress, &ProgressLine::failedItemsRequested, this, &MainWindow::showFailedItems);

    AddressBox* box = tab.addressBox;
    connect(box, &AddressBox::leftPressed, this, [box] {
        const QString after =
            QString::fromStdString(addressBoxAfterPress(box->text().toStdString()));
        // The text is replaced only when the rewrite changes it.
        if (after != box->text())
            box->setText(after);
    });
    // Releasing the left button selects the whole box.
    connect(box, &AddressBox::leftReleased, box, &QLineEdit::selectAll);
    connect(box, &AddressBox::focusLost, this, [this, box] {
        const QString after = QString::fromStdString(
            addressBoxAfterFocusLost(box->text().toStdString(), collectWorker_.collector().mode()));
        if (after != box->text())
            box->setText(after);
    });
    connect(box, &AddressBox::doubleClicked, this, &MainWindow::pastedLinesWindow);
    // Return in the box acts like the add-to-list button.
    connect(box, &QLineEdit::returnPressed, this, &MainWindow::addToList);
}

void MainWindow::setWaitingForBrandWords(bool waiting) {
    waitingForBrandWords_ = waiting;
    updateControls();
}

void MainWindow::updateControls() {
    const bool collecting = collectWorker_.isRunning();
    collect_->setActivity(jobRunning_  ? CollectTab::Activity::Copying
                          : collecting ? CollectTab::Activity::Collecting
                                       : CollectTab::Activity::Idle);
    // Waiting for brand words keeps generate disabled whatever setActivity chose.
    if (waitingForBrandWords_)
        collect_->generate->setEnabled(false);
    // A collection keeps the mode it started in.
    for (const int item : {2, 3, 4})
        toolBar_->setItemEnabled(item, !collecting);
}

void MainWindow::chooseToolBarItem(int item) {
    // The last item asks to exit and changes no tab, banner or mode.
    if (item == HeaderToolBar::itemCount) {
        askExit();
        return;
    }
    const ToolBarChoice change = toolBarChoice(item);
    banner_->setPicture(item);
    banner_->setPrompt(QString::fromStdString(change.bannerPrompt));
    tabs_->setCurrentIndex(static_cast<int>(change.tab));
    if (change.addressLabel)
        collect_->addressLabel->setText(QString::fromStdString(*change.addressLabel));
    // The box is rewritten from the old mode, the new mode and the pasted lines before the
    // collector switches, so the old mode can still be read.
    if (change.collectMode) {
        ListingCollector& collector = collectWorker_.collector();
        const QString after = QString::fromStdString(
            addressBoxAfterModeSwitch(collect_->addressBox->text().toStdString(), collector.mode(),
                                      *change.collectMode, collector.pastedLines()));
        if (after != collect_->addressBox->text())
            collect_->addressBox->setText(after);
        collector.setMode(*change.collectMode);
    }
}

void MainWindow::askExit() {
    // Once exit is confirmed, further requests, such as the close that follows, open no second
    // dialog.
    if (exiting_)
        return;
    QString jobNote;
    // During a job the dialog tells how many items are finished out of the total.
    if (jobRunning_) {
        const JobCounts counts = job_.counts();
        jobNote =
            QString::fromUtf8(apptext::exitDuringJob).arg(job_.finishedItems()).arg(counts.total);
    }
    ExitDialog dialog(jobNote, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    exiting_ = true;
    // The list is written once more here, as the program ends before another listShown could
    // arrive.
    keepWorkList();
    // The program ends at once, not after the download in flight.
    collectWorker_.stop();
    emit exitConfirmed();
}

void MainWindow::prepareCollection(int item, const QString& address) {
    chooseToolBarItem(item);
    collect_->addressBox->setText(address);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Without exit confirmed, the window hides to the notification area or asks to exit. askExit
    // may set exiting_, so the flag is read again below.
    if (!exiting_) {
        // Without a notification area a hidden window could not be brought back.
        if (QSystemTrayIcon::isSystemTrayAvailable())
            hide();
        else
            askExit();
    }
    if (exiting_)
        event->accept();
    else
        event->ignore();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The tool bar's background depends on whether the window is active, so it is repainted on
    // every activation change.
    if (event->type() == QEvent::ActivationChange)
        toolBar_->update();
}

void MainWindow::generate() {
    // Ignored while brand words are awaited or a collection runs.
    if (waitingForBrandWords_ || collectWorker_.isRunning())
        return;
    // The unfinished package is offered before the start, so its path and list are in place when
    // the job begins.
    offerUnfinishedJob();
    job_.start();
    // The start ticks the login-prompt box when it showed the prompt.
    settings_->showSettings();
}

void MainWindow::offerUnfinishedJob() {
    // A chosen package's own journal is asked about when the job starts.
    if (jobRunning_ || job_.packagePath())
        return;
    // Only the default package folder on the desktop is searched, and each journal is offered at
    // most once per run through offeredJournals_.
    std::optional<UnfinishedPackage> found =
        findUnfinishedPackage(defaultPackageFolder(desktopDirectory()));
    if (!found || !offeredJournals_.insert(found->journalPath).second)
        return;
    const std::vector<JournalRecord>& records = found->contents.records;
    const int rows = static_cast<int>(records.size());
    const QString package = QString::fromStdString(found->packagePath);
    if (!askToGoOnWith(this, QFileInfo(package).fileName(), rows))
        return;
    acceptedJournal_ = found->journalPath;
    job_.setPackagePath(found->packagePath);
    showSavePath(package);
    // An empty list is rebuilt from the journal, ordered by item number; the stable sort keeps
    // equal numbers in journal order. Records numbered 3, 1, 2 give entries in the order 1, 2, 3.
    if (session_.list.size() == 0) {
        std::vector<JournalRecord> inOrder = records;
        std::ranges::stable_sort(inOrder, {}, &JournalRecord::itemNumber);
        std::vector<ItemEntry> entries;
        for (JournalRecord& record : inOrder)
            entries.push_back(std::move(record.entry));
        session_.list.assign(std::move(entries));
        setItemCount(session_.list.size());
    }
    appendLog(qText(logTime()) + QString::fromUtf8(apptext::goingOnWithJob).arg(package).arg(rows));
}

void MainWindow::addToList() {
    // Ignored during a collection, a job or the exit.
    if (collectWorker_.isRunning() || jobRunning_ || exiting_)
        return;
    if (collectWorker_.collector().mode() == CollectMode::None) {
        showMessage(qText(apptext::noCollectMode), qText(apptext::hintTitle));
        return;
    }
    // The user goes on pasting addresses; the button about to be disabled must not pass the
    // focus on to the save-path box.
    collect_->addressBox->setFocus();
    // The progress line switches to the collection before the worker starts, and updateControls
    // then shows the collection as running.
    collect_->progress->startCollection();
    collectWorker_.start(collect_->addressBox->text().toStdString());
    updateControls();
}

void MainWindow::stop() {
    // A running collection is stopped first; the job is only considered when no collection runs.
    if (collectWorker_.isRunning()) {
        collectWorker_.stop();
        return;
    }
    if (!job_.isRunning())
        return;
    // The workers are held while the question is open: what "是" writes is what the user saw.
    const bool wasPaused = collect_->pause->text() == qText(apptext::continueCaption);
    if (!wasPaused)
        job_.pause();
    const StopAnswer answer = askStop();
    const bool stopped = job_.stop(answer);
    // The job resumes only when it was running before the question; togglePause undoes the pause
    // made above.
    if (!wasPaused)
        job_.togglePause();
    // Only a stop answered "No" is logged and shown as stopped without writing.
    if (stopped && answer == StopAnswer::No) {
        appendLog(qText(logTime() + apptext::jobStoppedUnwritten));
        collect_->progress->jobStoppedUnwritten();
    }
}

void MainWindow::chooseSavePath() {
    const QString chosen = chooseFile(this, QFileDialog::AcceptSave, apptext::packageFileFilter,
                                      "csv", dialogFolder());
    if (chosen.isEmpty())
        return;
    // The qualified name calls the free function of that name, not this member.
    const SavePathChoice choice = caskwell::chooseSavePath(chosen.toStdString());
    // A refused name keeps the path chosen before.
    if (choice.refused) {
        showMessage(qText(apptext::badFileName), qText(apptext::hintTitle));
        return;
    }
    collect_->savePath->setText(QString::fromStdString(choice.boxText));
    job_.setPackagePath(choice.boxText);
}

QString MainWindow::dialogFolder() const {
    // Folders are tried in order: the chosen package's folder, the default package folder, then
    // the desktop. The checks use an error code, so a failing check falls through instead of
    // throwing.
    if (const std::optional<std::string> chosen = job_.packagePath()) {
        const std::filesystem::path folder = std::filesystem::path(*chosen).parent_path();
        std::error_code error;
        if (std::filesystem::is_directory(folder, error))
            return QString::fromStdString(folder.string());
    }
    const std::filesystem::path packages = defaultPackageFolder(desktopDirectory());
    std::error_code error;
    if (std::filesystem::is_directory(packages, error))
        return QString::fromStdString(packages.string());
    return QString::fromStdString(desktopDirectory());
}

void MainWindow::importList() {
    const QString chosen =
        chooseFile(this, QFileDialog::AcceptOpen, apptext::listFileFilter, "txt", dialogFolder());
    if (chosen.isEmpty())
        return;
    // A file that cannot be read or is no list leaves the list as it was.
    const Result<ListFileImport> read = importListFile(chosen.toStdString());
    if (!read) {
        showMessage(qText(read.reason()), qText(apptext::hintTitle));
        return;
    }
    // Confirmation is asked only when the list has rows; declining keeps the old list.
    if (session_.list.size() > 0 &&
        !askToConfirm(this, qText(apptext::clearQuestion), qText(apptext::hintTitle)))
        return;
    session_.list.assign(read->entries);
    setItemCount(session_.list.size());
    QString message = qText(apptext::imported);
    if (!read->unreadLines.empty())
        message += qText(apptext::skippedLines) + QString::number(read->unreadLines.size());
    // The first lines named; a long list of them would not fit the message box.
    constexpr std::size_t namedLines = 10;
    for (std::size_t i = 0; i < std::min(read->unreadLines.size(), namedLines); ++i)
        message += "\r\n" + qText(unreadLineMessage(read->unreadLines[i]));
    showMessage(message, qText(apptext::importedTitle));
}

void MainWindow::exportList() {
    // An empty list gets a message and no file dialog.
    if (session_.list.size() == 0) {
        showMessage(qText(apptext::nothingToExport), qText(apptext::hintTitle));
        return;
    }
    const QString chosen =
        chooseFile(this, QFileDialog::AcceptSave, apptext::listFileFilter, "txt", dialogFolder());
    if (chosen.isEmpty())
        return;
    if (const Result<void> written = exportListFile(chosen.toStdString(), session_.list.entries());
        !written) {
        showMessage(qText(written.reason()), qText(apptext::hintTitle));
        return;
    }
    showMessage(qText(apptext::exported), qText(apptext::hintTitle));
}

void MainWindow::deleteSelectedRows() {
    // removeSelected uses the list's selection flags, which the list view keeps in step with the
    // user's selection.
    session_.list.removeSelected();
    setItemCount(session_.list.size());
}

void MainWindow::clearList() {
    // As with an import, confirmation is asked only when there is something to lose.
    if (session_.list.size() > 0 &&
        !askToConfirm(this, qText(apptext::clearQuestion), qText(apptext::hintTitle)))
        return;
    session_.list.clear();
    setItemCount(0);
}

void MainWindow::showListMenu(const QPoint& position) {
    QMenu menu(this);
    menu.setObjectName("listMenu");
    menu.addAction(qText(apptext::menuExportList));
    menu.addAction(qText(apptext::menuOpenAddress), this, &MainWindow::openAddress);
    menu.addAction(qText(apptext::menuSpreadsheet), this, &MainWindow::openSpreadsheet);
    menu.addSeparator();
    // Without a selected current row, currentEntry is empty, so an empty text is copied.
    menu.addAction(qText(apptext::menuCopyAddress), this, [this] {
        QApplication::clipboard()->setText(
            QString::fromStdString(collect_->listView->currentEntry().address));
    });
    menu.addAction(qText(apptext::menuCopyTitle), this, [this] {
        QApplication::clipboard()->setText(
            QString::fromStdString(collect_->listView->currentEntry().title));
    });
    menu.addAction(qText(apptext::menuDeleteSelected), this, &MainWindow::deleteSelectedRows);
    menu.addSeparator();
    menu.addAction(QString::fromUtf8("检查数据包"), this, [this] { runPackageCheckCommand(this); });
    // The position is already global, mapped by the list view before menuRequested.
    menu.exec(position);
}

void MainWindow::openAddress() {
    // The address is parsed tolerantly; any other scheme, or an empty address, does nothing.
    const QUrl address(QString::fromStdString(collect_->listView->currentEntry().address),
                       QUrl::TolerantMode);
    // Only web addresses go to the default handler: a list file could name anything.
    if (address.scheme() == "http" || address.scheme() == "https")
        openWithHandler(address, address.toString(), apptext::noAddressHandler,
                        apptext::addressNotOpened);
}

void MainWindow::openSpreadsheet() {
    const std::filesystem::path file = session_.home.spreadsheetFile();
    const QString shown = QString::fromStdString(file.string());
    // The spreadsheet is rewritten from the current list before each opening, and processing
    // events during the write keeps the window responsive.
    if (!writeItemSheet(file, session_.list.entries(), [] { QApplication::processEvents(); })) {
        showMessage(qText(apptext::unwritableFile) + shown, qText(apptext::hintTitle));
        return;
    }
    appendLog(qText(logTime()) + QString::fromUtf8(apptext::spreadsheetWritten).arg(shown));
    openWithHandler(QUrl::fromLocalFile(shown), shown, apptext::noSpreadsheetHandler,
                    apptext::spreadsheetNotOpened);
}

void MainWindow::openWithHandler(const QUrl& address, const QString& shown,
                                 const char* noHandlerText, const char* notOpenedText) {
    // When openWithDesktop reports back, an empty reason selects the no-handler text and any other
    // reason the not-opened text. The text is both logged and shown.
    openWithDesktop(address, this, [this, shown, noHandlerText, notOpenedText](const QString& why) {
        const QString text = why.isEmpty() ? QString::fromUtf8(noHandlerText) + shown
                                           : QString::fromUtf8(notOpenedText).arg(why, shown);
        appendLog(qText(logTime()) + "  " + text + "\r\n");
        showMessage(text, qText(apptext::hintTitle));
    });
}

void MainWindow::pastedLinesWindow() {
    // The running collection reads the pasted lines it started with.
    if (collectWorker_.isRunning())
        return;
    ListingCollector& collector = collectWorker_.collector();
    // The dialog starts from the collector's current pasted lines. On acceptance,
    // confirmPastedLines gives both the new lines and the new box text.
    PasteDialog dialog(collector.pastedLines(), session_.hosts.itemDetailHost, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PasteConfirmation confirmed =
        confirmPastedLines(dialog.boxText(), collect_->addressBox->text().toStdString());
    collector.setPastedLines(confirmed.pastedLines);
    collect_->addressBox->setText(QString::fromStdString(confirmed.addressBox));
}

void MainWindow::showFailedItems() {
    FailedItemsDialog dialog(collect_->progress->failedItems(), this);
    dialog.exec();
}

void MainWindow::appendLog(const QString& text) {
    // Every log line goes both to the session's log and to the visible log.
    session_.log.append(text.toStdString());
    collect_->log->appendText(text);
}

void MainWindow::setItemCount(std::size_t count) {
    collect_->itemCount->setText(QString::number(count));
}

void MainWindow::setJobControls(bool running) {
    jobRunning_ = running;
    // A job stopped during a check is told no end of it.
    waitingForCheck_ = false;
    collect_->progress->setSecurityCheck(false);
    // A starting job sets the progress line to the job's total.
    if (running)
        collect_->progress->startJob(job_.counts().total);
    updateControls();
}

void MainWindow::itemFinished(const ItemOutcome& outcome) {
    collect_->progress->itemFinished(outcome);
}

void MainWindow::securityCheckChanged(const std::optional<SecurityCheckSight>& check) {
    // A present check means the job is waiting. Its absence ends the wait, clears the progress
    // mark and tells the check browser, if open, that the check was passed.
    waitingForCheck_ = check.has_value();
    if (!check) {
        collect_->progress->setSecurityCheck(false);
        if (checkBrowser_)
            checkBrowser_->securityCheckPassed();
        return;
    }
    collect_->progress->setSecurityCheck(true);
    emit securityCheckNotice(qText(apptext::securityCheckTitle),
                             qText(apptext::securityCheckNotice));
    // The main window is brought forward before the check browser opens over it.
    showNormal();
    raise();
    activateWindow();
    // The check browser is created on the first check and deletes itself on close; while it
    // exists, it is reused.
    if (!checkBrowser_) {
        checkBrowser_ = new LoginBrowser(browser_, {}, marketplaceHosts(session_.hosts), this);
        checkBrowser_->setAttribute(Qt::WA_DeleteOnClose);
        // Leaving the check's page (for the page it leads back to) may mean it was passed: the
        // job need not wait for its next try.
        connect(&checkBrowser_->view(), &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
            // The configured host is lower-cased because hostOf lower-cases the URL's host.
            const bool onCheck =
                hostOf(url) == QString::fromStdString(session_.hosts.securityCheckHost).toLower();
            // A probe is made only when the view leaves the check page while the job still waits.
            // checkPageShown_ records whether the previous URL was on the check host.
            if (waitingForCheck_ && checkPageShown_ && !onCheck)
                job_.probeSecurityCheck();
            checkPageShown_ = onCheck;
        });
    }
    checkBrowser_->showSecurityCheck(QUrl(QString::fromStdString(check->checkAddress)));
    checkBrowser_->show();
    checkBrowser_->raise();
    checkBrowser_->activateWindow();
}

void MainWindow::showCompletionWindow(const JobCounts& counts) {
    // One count in the progress line and the window: the failed items are those told failed,
    // the rest of the job's items were never finished.
    JobCounts shown = counts;
    int notStarted = 0;
    // With the package written, the failed count comes from the progress line and the rest are
    // counted as never started. For example, total 10, succeeded 6 and failed 3 give 1, floored at
    // 0. Otherwise the job's counts stand and nothing counts as not started.
    if (counts.packageWritten) {
        shown.failed = collect_->progress->failedCount();
        notStarted = std::max(0, counts.total - counts.succeeded - shown.failed);
    }
    collect_->progress->jobEnded(shown, notStarted);
    // The completion window is not modal; it lists the failed items in list order and gets a
    // package-check note from the flagged and mended counts.
    auto* window = new CompletionWindow(shown, notStarted,
                                        failedInListOrder(collect_->progress->failedItems()), this);
    addPackageCheckNote(*window, counts.flagged, counts.mended);
    window->show();
}

void MainWindow::showSavePath(const QString& text) {
    collect_->savePath->setText(text);
}

void MainWindow::showMessage(const QString& text, const QString& title) {
    showMessageBox(this, text, title);
}

WizardOutcome MainWindow::showWizard() {
    WizardDialog wizard(session_.runOptions, browser_, this);
    wizard.exec();
    // The mend option is saved only when the wizard was confirmed.
    if (wizard.outcome() == WizardOutcome::Confirmed)
        saveMendOption(session_.home, session_.runOptions.mend);
    return wizard.outcome();
}

void MainWindow::showLoginBrowser() {
    // A modal login browser opens at the login address; with no login host configured it stays
    // blank.
    LoginBrowser browser(browser_, loginAddress(session_.hosts), marketplaceHosts(session_.hosts),
                         this);
    browser.exec();
}

StopAnswer MainWindow::askStop() {
    return askStopQuestion(this);
}

void MainWindow::clearPastedLines() {
    collectWorker_.collector().setPastedLines({});
}

std::optional<PageRange> MainWindow::askPageRange(int pageCount) {
    PageRangeDialog dialog(pageCount, this);
    // A cancelled dialog is logged and gives no range.
    if (dialog.exec() != QDialog::Accepted) {
        appendLog(qText(logTime() + apptext::pageRangeCancelled));
        return std::nullopt;
    }
    return dialog.range();
}

void MainWindow::showCollectProgress(const CollectProgress& progress) {
    collect_->progress->showCollection(progress);
}

void MainWindow::collectionEnded(bool stopped) {
    // Only a stopped collection is logged, but in both cases the controls are refreshed and
    // collectionFinished is emitted.
    if (stopped)
        appendLog(qText(logTime() + apptext::collectionStopped));
    collect_->progress->collectionEnded(stopped);
    updateControls();
    emit collectionFinished();
}

} // namespace caskwell
