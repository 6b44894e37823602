// Every question and message a screen's logic puts to the user goes through this, so tests answer them.
#pragma once

#include <QString>

namespace session {

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual void information(const QString &text) = 0;
    virtual void warning(const QString &text) = 0;
    virtual void error(const QString &text) = 0;
    // A plain message box with one button.
    virtual void message(const QString &text) = 0;
    // Warning with Yes and No; true for Yes.
    virtual bool confirm(const QString &text) = 0;
    // A line of text; false when cancelled.
    virtual bool textInput(const QString &title, const QString &label, QString &value) = 0;
};

}  // namespace session
