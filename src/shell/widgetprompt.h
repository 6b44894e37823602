// The message boxes behind Prompt for the desktop program.
#pragma once

#include "session/prompt.h"

#include <QPointer>

class QWidget;

namespace shell {

class WidgetPrompt : public session::Prompt {
public:
    explicit WidgetPrompt(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }
    void information(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    void message(const QString &text) override;
    bool confirm(const QString &text) override;
    bool textInput(const QString &title, const QString &label, QString &value) override;

private:
    QWidget *m_parent;
};

// Passes every question and message on to another prompt, first hiding the busy window of a long
// run, so a progress window never stays over the message that ends (or stops) the run.
class BusyAwarePrompt : public session::Prompt {
public:
    explicit BusyAwarePrompt(session::Prompt &inner) : m_inner(inner) {}
    // The window to hide before the next message; null when nothing runs.
    void setBusyWindow(QWidget *window) { m_busy = window; }
    void information(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    void message(const QString &text) override;
    bool confirm(const QString &text) override;
    bool textInput(const QString &title, const QString &label, QString &value) override;

private:
    void endBusy();
    session::Prompt &m_inner;
    QPointer<QWidget> m_busy;
};

}  // namespace shell
