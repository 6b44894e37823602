// The message boxes behind Prompt for the desktop program.
#pragma once

#include "session/prompt.h"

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

}  // namespace shell
