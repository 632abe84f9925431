/*
 * Implements the job host by forwarding each call to a JobWindow on the thread of the `gui`
 * object. Notices are posted as queued calls that carry copies of their data, so the worker goes
 * on at once and the window sees them in call order. Questions go through ask, which answers
 * directly on the GUI thread or else blocks the worker until the GUI thread has answered.
 * showMessage mixes the two: it waits on the GUI thread and is only posted from a worker.
 */
#include "app/gui_job_host.h"
#include "app/qt_text.h"

#include "app/save_path.h"
#include "job/default_package_path.h"

#include <QThread>

namespace caskwell {

GuiJobHost::GuiJobHost(QObject& gui, JobWindow& window) : gui_(gui), window_(window) {}

bool GuiJobHost::onGuiThread() const {
    return QThread::currentThread() == gui_.thread();
}

void GuiJobHost::post(std::function<void()> action) {
    // The call is queued even from the GUI thread, so it runs after the current event and in order
    // with earlier posts.
    QMetaObject::invokeMethod(&gui_, std::move(action), Qt::QueuedConnection);
}

template <class Answer> Answer GuiJobHost::ask(std::function<Answer()> question) {
    // A blocking queued call made from the GUI thread to itself would never run, so there the
    // question is answered directly.
    if (onGuiThread())
        return question();
    // Answer must be default-constructible. `answer` is captured by reference, which the blocking
    // call keeps alive until the lambda has run.
    Answer answer{};
    QMetaObject::invokeMethod(
        &gui_, [&] { answer = question(); }, Qt::BlockingQueuedConnection);
    return answer;
}

void GuiJobHost::appendLog(const std::string& text) {
    // The text is converted now, so the queued call holds its own QString and not a reference to
    // the caller's string.
    post([this, line = qText(text)] { window_.appendLog(line); });
}

void GuiJobHost::setItemCount(std::size_t count) {
    post([this, count] { window_.setItemCount(count); });
}

void GuiJobHost::setIdleControls() {
    post([this] { window_.setJobControls(false); });
}

void GuiJobHost::setRunningControls() {
    post([this] { window_.setJobControls(true); });
}

void GuiJobHost::showCompletionWindow(const JobCounts& counts) {
    post([this, counts] { window_.showCompletionWindow(counts); });
}

void GuiJobHost::showPackagePath(const std::optional<std::string>& path) {
    post([this, shown = qText(savePathBoxText(path))] { window_.showSavePath(shown); });
}

void GuiJobHost::showMessage(const std::string& text, const std::string& title) {
    // On the GUI thread the caller waits for the answer (the start of a job goes on only after
    // the box); a worker only asks for it to be shown.
    if (onGuiThread()) {
        window_.showMessage(qText(text), qText(title));
        return;
    }
    post([this, shownText = qText(text), shownTitle = qText(title)] {
        window_.showMessage(shownText, shownTitle);
    });
}

WizardOutcome GuiJobHost::showWizard() {
    return ask<WizardOutcome>([this] { return window_.showWizard(); });
}

void GuiJobHost::showLoginBrowser() {
    // The bool exists only so that ask makes the worker wait until showLoginBrowser has returned
    // on the GUI thread; the value is discarded.
    ask<bool>([this] {
        window_.showLoginBrowser();
        return true;
    });
}

StopAnswer GuiJobHost::askStop() {
    return ask<StopAnswer>([this] { return window_.askStop(); });
}

void GuiJobHost::clearPastedLines() {
    post([this] { window_.clearPastedLines(); });
}

void GuiJobHost::itemFinished(const ItemOutcome& outcome) {
    post([this, outcome] { window_.itemFinished(outcome); });
}

void GuiJobHost::securityCheckChanged(const std::optional<SecurityCheckSight>& check) {
    post([this, check] { window_.securityCheckChanged(check); });
}

std::string GuiJobHost::desktopDirectory() {
    // The qualified name calls the free function of the same name, not this member.
    return caskwell::desktopDirectory();
}

} // namespace caskwell
