#pragma once
// The copy job's host in the desktop program. Workers call it from their threads; everything that
// touches a window is carried out on the GUI thread, in call order, without the worker waiting
// for it.

#include "job/job_host.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace caskwell {

// What the host does on the GUI thread; the main window carries it out.
class JobWindow {
public:
    virtual ~JobWindow() = default;

    virtual void appendLog(const QString& text) = 0;
    virtual void setItemCount(std::size_t count) = 0;
    virtual void setJobControls(bool running) = 0;
    virtual void showCompletionWindow(const JobCounts& counts) = 0;
    virtual void showSavePath(const QString& text) = 0;
    // Modal: returns when the user closed the box.
    virtual void showMessage(const QString& text, const QString& title) = 0;
    virtual WizardOutcome showWizard() = 0;
    virtual void showLoginBrowser() = 0;
    virtual StopAnswer askStop() = 0;
    virtual void clearPastedLines() = 0;
    virtual void itemFinished(const ItemOutcome& outcome) = 0;
    virtual void securityCheckChanged(const std::optional<SecurityCheckSight>& check) = 0;
};

class GuiJobHost : public JobHost {
public:
    // `gui` lives on the GUI thread and outlives every call; `window` acts there.
    GuiJobHost(QObject& gui, JobWindow& window);

    void appendLog(const std::string& text) override;
    void setItemCount(std::size_t count) override;
    void setIdleControls() override;
    void setRunningControls() override;
    void showCompletionWindow(const JobCounts& counts) override;
    void showPackagePath(const std::optional<std::string>& path) override;
    void showMessage(const std::string& text, const std::string& title) override;
    WizardOutcome showWizard() override;
    void showLoginBrowser() override;
    StopAnswer askStop() override;
    void clearPastedLines() override;
    std::string desktopDirectory() override;
    void itemFinished(const ItemOutcome& outcome) override;
    void securityCheckChanged(const std::optional<SecurityCheckSight>& check) override;

private:
    bool onGuiThread() const;
    // Queued behind every earlier call, whichever thread made it.
    void post(std::function<void()> action);
    // Questions the user answers: asked at once on the GUI thread, else waited for.
    template <class Answer> Answer ask(std::function<Answer()> question);

    QObject& gui_;
    JobWindow& window_;
};

} // namespace caskwell
